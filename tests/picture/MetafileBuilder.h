// SPDX-License-Identifier: MIT
// Writers of small enhanced and Windows metafiles, record by record, the way
// GDI lays them out, for pictures and damaged files of known content.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QRgb>
#include <initializer_list>
#include <vector>

namespace vorb::test {

inline void Put16(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8 & 0xFF));
}

inline void Put32(QByteArray& b, qint64 v) {
    for (int k = 0; k < 4; ++k) b.append(static_cast<char>(v >> (8 * k) & 0xFF));
}

inline void Set32(QByteArray& b, int at, qint64 v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>(v >> (8 * k) & 0xFF);
}

inline void Set16(QByteArray& b, int at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}

inline qint64 Get32(const QByteArray& b, int at) {
    qint64 v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<uchar>(b[at + k]);
    return v;
}

// GDI colours are 0x00BBGGRR.
inline qint64 ColorRef(QRgb c) {
    return qRed(c) | qGreen(c) << 8 | qBlue(c) << 16;
}

// An EMF whose reference device is 1000 x 1000 pixels on 100 x 100 mm and
// whose bounds and frame are the given rectangle of device pixels.
class TEmfBuilder {
public:
    explicit TEmfBuilder(QRect bounds) : m_bounds(bounds) {}

    TEmfBuilder& Record(quint32 type, std::initializer_list<qint64> words) {
        QByteArray r;
        Put32(r, type);
        Put32(r, 8 + 4 * static_cast<qint64>(words.size()));
        for (qint64 w : words) Put32(r, w);
        m_records.push_back(r);
        return *this;
    }
    TEmfBuilder& Raw(const QByteArray& record) {
        m_records.push_back(record);
        return *this;
    }

    TEmfBuilder& SelectStock(quint32 object) { return Record(37, {object}); }
    TEmfBuilder& Brush(int handle, QRgb colour) {
        Record(39, {handle, 0, ColorRef(colour), 0});  // EMR_CREATEBRUSHINDIRECT, BS_SOLID
        return Record(37, {handle});                   // EMR_SELECTOBJECT
    }
    TEmfBuilder& Pen(int handle, int width, QRgb colour) {
        Record(38, {handle, 0, width, 0, ColorRef(colour)});  // EMR_CREATEPEN, PS_SOLID
        return Record(37, {handle});
    }
    TEmfBuilder& Rectangle(QRect r) {
        return Record(43, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    TEmfBuilder& Ellipse(QRect r) {
        return Record(42, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    TEmfBuilder& IntersectClip(QRect r) {
        return Record(30, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    TEmfBuilder& SaveDC() { return Record(33, {}); }
    TEmfBuilder& RestoreDC() { return Record(34, {-1}); }

    // The header and the records, with EMR_EOF unless left out.
    QByteArray Bytes(bool withEof = true) const {
        QByteArray body;
        for (const QByteArray& r : m_records) body += r;
        if (withEof) {
            Put32(body, 14);  // EMR_EOF
            Put32(body, 20);
            Put32(body, 0);
            Put32(body, 16);
            Put32(body, 20);
        }
        constexpr int kHeader = 108;
        QByteArray h;
        Put32(h, 1);
        Put32(h, kHeader);
        for (qint64 v : {m_bounds.left(), m_bounds.top(), m_bounds.right(), m_bounds.bottom()}) {
            Put32(h, v);
        }
        // The frame in 0.01 mm: 10 device pixels to the millimetre.
        for (qint64 v : {m_bounds.left() * 10, m_bounds.top() * 10, m_bounds.right() * 10 + 9,
                         m_bounds.bottom() * 10 + 9}) {
            Put32(h, v);
        }
        Put32(h, 0x464D4520);  // " EMF"
        Put32(h, 0x10000);
        Put32(h, kHeader + body.size());
        Put32(h, static_cast<qint64>(m_records.size()) + (withEof ? 2 : 1));
        Put16(h, 16);  // handles
        Put16(h, 0);
        for (qint64 v : {0, 0, 0, 1000, 1000, 100, 100, 0, 0, 0, 100000, 100000}) Put32(h, v);
        return h + body;
    }

private:
    QRect m_bounds;
    std::vector<QByteArray> m_records;
};

// A WMF, placeable (with a frame of the given logical rectangle at the given
// units per inch) or not, whose window is set to the frame.
class TWmfBuilder {
public:
    TWmfBuilder(QRect frame, bool placeable, int unitsPerInch = 1440)
        : m_frame(frame), m_placeable(placeable), m_inch(unitsPerInch) {
        Record(0x0103, {8});                              // SETMAPMODE MM_ANISOTROPIC
        Record(0x020B, {frame.top(), frame.left()});      // SETWINDOWORG y, x
        Record(0x020C, {frame.height(), frame.width()});  // SETWINDOWEXT y, x
        Record(0x02FA, {5, 0, 0, 0, 0});                  // CREATEPENINDIRECT PS_NULL, object 0
        Record(0x012D, {0});                              // SELECTOBJECT
    }

    TWmfBuilder& Record(int function, std::initializer_list<int> params) {
        QByteArray r;
        Put32(r, 3 + static_cast<qint64>(params.size()));
        Put16(r, function);
        for (int p : params) Put16(r, p);
        return Raw(r);
    }
    TWmfBuilder& Raw(const QByteArray& record) {
        m_records.push_back(record);
        return *this;
    }

    // A solid brush is created and selected as a new object; it is deleted
    // again afterwards with DeleteLast, so the object slots stay few.
    TWmfBuilder& Brush(QRgb colour) {
        const qint64 c = ColorRef(colour);
        Record(0x02FC, {0, static_cast<int>(c & 0xFFFF), static_cast<int>(c >> 16), 0});
        return Record(0x012D, {1});
    }
    TWmfBuilder& DeleteBrush() { return Record(0x01F0, {1}); }
    TWmfBuilder& Rectangle(QRect r) {  // bottom, right, top, left
        return Record(0x041B, {r.bottom() + 1, r.right() + 1, r.top(), r.left()});
    }
    TWmfBuilder& Ellipse(QRect r) {
        return Record(0x0418, {r.bottom() + 1, r.right() + 1, r.top(), r.left()});
    }
    TWmfBuilder& Pie(QRect r, QPoint start, QPoint end) {
        return Record(0x081A, {end.y(), end.x(), start.y(), start.x(), r.bottom() + 1,
                               r.right() + 1, r.top(), r.left()});
    }

    QByteArray Bytes(bool withEof = true) const {
        QByteArray body;
        for (const QByteArray& r : m_records) body += r;
        int largest = 3;
        for (const QByteArray& r : m_records) largest = std::max(largest, int(r.size() / 2));
        if (withEof) {
            Put32(body, 3);
            Put16(body, 0);
        }
        QByteArray out;
        if (m_placeable) {
            Put32(out, 0x9AC6CDD7);
            Put16(out, 0);
            for (int v : {m_frame.left(), m_frame.top(), m_frame.right() + 1, m_frame.bottom() + 1,
                          m_inch}) {
                Put16(out, v);
            }
            Put32(out, 0);
            int checksum = 0;
            for (int i = 0; i < 20; i += 2) {
                checksum ^= static_cast<uchar>(out[i]) | static_cast<uchar>(out[i + 1]) << 8;
            }
            Put16(out, checksum);
        }
        Put16(out, 1);  // in memory
        Put16(out, 9);
        Put16(out, 0x0300);
        Put32(out, 9 + body.size() / 2);
        Put16(out, 2);  // objects: the pen and one brush at a time
        Put32(out, largest);
        Put16(out, 0);
        return out + body;
    }

private:
    QRect m_frame;
    bool m_placeable;
    int m_inch;
    std::vector<QByteArray> m_records;
};

}  // namespace vorb::test
