// SPDX-License-Identifier: MIT
#include "MetafileLoader.h"

#include <unistd.h>

#include <QFile>
#include <algorithm>

#include "MetafilePainter.h"
#include "PictureSandbox.h"
#include "QtFileNames.h"
#include "RegularFile.h"

namespace vorb {

namespace {

// Recognises EMF and WMF data, walks its records to check their structure, and paints what passes
// through a sandbox. LoadMetafile reads the file, SniffMetafile picks the kind from the first 44
// bytes, and CheckedMetafile returns the bytes to paint: an EMF as it is, a WMF as a corrected
// copy. An empty array or a null image means refused. Numbers are little-endian, and the small
// readers test no bounds, so each caller must check the length before it reads.
quint32 U32(const QByteArray& b, qint64 at) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<quint32>(p[3]) << 24;
}

quint16 U16(const QByteArray& b, qint64 at) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
    return static_cast<quint16>(p[0] | p[1] << 8);
}

// The step through qint32 gives the sign: FF FF FF FF reads as -1, not 4294967295.
qint64 I32(const QByteArray& b, qint64 at) {
    return static_cast<qint32>(U32(b, at));
}

void PutU32(QByteArray& b, qint64 at, quint32 v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>(v >> (8 * k) & 0xFF);
}

// ---- EMF ---------------------------------------------------------------------

constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;
constexpr quint32 kEmfSignature = 0x464D4520;  // " EMF"
// Covers the fixed offsets EmfIsSound reads without a further test, the last being 84 to 87.
constexpr qint64 kEmfHeaderMin = 88;

// Four signed numbers of 4 bytes each from at on. An empty or reversed rectangle fails, as do
// coordinates beyond the limit.
bool SaneRect(const QByteArray& b, qint64 at) {
    const qint64 left = I32(b, at), top = I32(b, at + 4);
    const qint64 right = I32(b, at + 8), bottom = I32(b, at + 12);
    const auto inRange = [](qint64 v) {
        return v >= -kMaxMetafileCoordinate && v <= kMaxMetafileCoordinate;
    };
    return inRange(left) && inRange(top) && inRange(right) && inRange(bottom) && right > left &&
           bottom > top;
}

// True only if the header holds together and an unbroken chain of records leads from it to an end
// record within the declared size. Bytes after the declared size are allowed and not looked at.
bool EmfIsSound(const QByteArray& b) {
    const qint64 size = b.size();
    if (size < kEmfHeaderMin || U32(b, 0) != kEmrHeader || U32(b, 40) != kEmfSignature) {
        return false;
    }
    const qint64 headerSize = U32(b, 4);
    const qint64 declared = U32(b, 48);  // nBytes
    if (headerSize < kEmfHeaderMin || headerSize % 4 != 0 || declared < headerSize ||
        declared > size) {
        return false;
    }
    // libemf2svg maps the bounds onto the picture, Windows the frame; both
    // must be real rectangles. The reference device must have a size.
    if (!SaneRect(b, 8) || !SaneRect(b, 24)) return false;
    for (qint64 at : {72, 76, 80, 84}) {
        if (I32(b, at) <= 0 || I32(b, at) > kMaxMetafileCoordinate) return false;
    }
    // The description and the pixel format, when there, lie inside the header;
    // the pixel format's fields exist only when the fixed part, which ends
    // where a description begins, is long enough for them.
    const auto inHeader = [&](qint64 offset, qint64 length) {
        // Compared by subtraction, so an offset past the header gives a negative room and fails
        // for any length above 0.
        return length == 0 || (offset >= kEmfHeaderMin && length <= headerSize - offset);
    };
    // The count is in UTF-16 units of 2 bytes; widened first, as doubling could overflow 32 bits.
    const qint64 descriptionLength = 2 * static_cast<qint64>(U32(b, 60));
    if (!inHeader(U32(b, 64), descriptionLength)) return false;
    // With a header of 108 bytes and a description at 88, the fixed part is 88: what follows is
    // text and must not be read as the fields at 88 and 92.
    const qint64 fixedPart =
        descriptionLength > 0 ? std::min<qint64>(headerSize, U32(b, 64)) : headerSize;
    if (fixedPart >= 100 && !inHeader(U32(b, 92), U32(b, 88))) return false;
    // Starts at the header, which is itself the first record and has its length at offset 4.
    qint64 at = 0;
    for (int records = 1; records <= kMaxMetafileRecords; ++records) {
        if (declared - at < 8) return false;
        const quint32 type = U32(b, at);
        const qint64 length = U32(b, at + 4);
        // A length of at least 8 moves each round forward, and none may reach past the declared
        // end. The end record must pass this too.
        if (length < 8 || length % 4 != 0 || length > declared - at) return false;
        if (type == kEmrEof) return true;
        at += length;
    }
    return false;
}

// ---- WMF ---------------------------------------------------------------------

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qint64 kPlaceableSize = 22;
constexpr qint64 kWmfHeaderSize = 18;

// The header states its own length in 16-bit words, and 9 of them are the 18 bytes of
// kWmfHeaderSize. A placeable file has this header after its first 22 bytes, hence at.
bool WmfHeaderAt(const QByteArray& b, qint64 at) {
    if (b.size() - at < kWmfHeaderSize) return false;
    const quint16 type = U16(b, at), words = U16(b, at + 2), version = U16(b, at + 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

// Returns a copy that ends right after the end record, with the header's sizes set to the real
// ones, or an empty array if the structure fails.
QByteArray SoundWmf(const QByteArray& b) {
    qint64 header = 0;
    if (b.size() >= 4 && U32(b, 0) == kPlaceableKey) {
        if (b.size() < kPlaceableSize) return {};
        const auto left = static_cast<qint16>(U16(b, 6)), top = static_cast<qint16>(U16(b, 8));
        const auto right = static_cast<qint16>(U16(b, 10));
        const auto bottom = static_cast<qint16>(U16(b, 12));
        // The rectangle may run backwards but must have an extent both ways, and the units per
        // inch may not be 0.
        if (left == right || top == bottom || U16(b, 14) == 0) return {};
        header = kPlaceableSize;
    }
    if (!WmfHeaderAt(b, header)) return {};
    const qint64 size = b.size();
    qint64 at = header + kWmfHeaderSize;
    // The smallest record, 3 words or 6 bytes: a 4-byte size and a 2-byte function.
    quint32 largest = 3;
    // Counts from 2, as the header is the first record.
    for (int records = 2; records <= kMaxMetafileRecords; ++records) {
        if (size - at < 6) return {};
        const qint64 words = U32(b, at);
        const quint16 function = U16(b, at + 4);
        // Sizes are in words. At least 3 keeps the walk moving, and half the bytes left is the
        // most a record can hold.
        if (words < 3 || words > (size - at) / 2) return {};
        largest = std::max(largest, static_cast<quint32>(words));
        at += 2 * words;
        if (function == 0) {  // META_EOF
            // libwmf sizes its record buffer by the header's largest record
            // and refuses any record beyond it; not every writer fills the
            // sizes in right, so they are set to what the records are.
            QByteArray checked = b.left(at);
            // Counted from the WMF header, without the placeable part: if only the end record
            // follows, at is 22 + 18 + 6 = 46, and (46 - 22) / 2 gives 12 words.
            PutU32(checked, header + 6, static_cast<quint32>((at - header) / 2));
            PutU32(checked, header + 12, largest);
            return checked;
        }
    }
    return {};
}

}  // namespace

// Needs 44 bytes to tell an EMF, as its signature lies at offset 40. A plain WMF has no signature
// and is told by its header fields alone, so it comes last.
TMetafileKind SniffMetafile(const QByteArray& head) {
    if (head.size() >= 44 && U32(head, 0) == kEmrHeader && U32(head, 40) == kEmfSignature) {
        return TMetafileKind::Enhanced;
    }
    if (head.size() >= 4 && U32(head, 0) == kPlaceableKey) return TMetafileKind::Windows;
    if (WmfHeaderAt(head, 0)) return TMetafileKind::Windows;
    return TMetafileKind::None;
}

// kind should come from SniffMetafile on the same bytes. The size is tested before any record is
// walked.
QByteArray CheckedMetafile(TMetafileKind kind, const QByteArray& bytes) {
    if (bytes.size() > kMaxMetafileBytes) return {};
    switch (kind) {
        case TMetafileKind::Enhanced:
            return EmfIsSound(bytes) ? bytes : QByteArray();
        case TMetafileKind::Windows:
            return SoundWmf(bytes);
        case TMetafileKind::None:
            break;
    }
    return {};
}

QImage LoadMetafile(const QString& path, QSize size) {
    if (size.isEmpty()) return {};
    // Opened without blocking, and only a regular file; read in one piece
    // of the file's size, since the check below takes a copy of its own.
    const int fd = files::OpenRegularFile(NativePath(path));
    if (fd < 0) return {};
    QFile file;
    // Once open, the file owns the descriptor and closes it on each return below; if opening fails
    // it is closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return {};
    }
    // Tested before reading, so that an oversized file is not loaded. CheckedMetafile tests the
    // bytes actually read.
    if (file.size() > kMaxMetafileBytes) return {};
    const QByteArray bytes = file.readAll();
    const TMetafileKind kind = SniffMetafile(bytes.left(44));
    const QByteArray checked = CheckedMetafile(kind, bytes);
    if (checked.isEmpty()) return {};
    const bool enhanced = kind == TMetafileKind::Enhanced;
    // Both callbacks use checked, never the raw bytes, and hold it by reference, so it has to live
    // until PaintInSandbox returns. The same flag picks the preparation and the painter, which
    // must match.
    const TSandboxInput input{-1, [&] { enhanced ? PrepareEmf(checked) : PrepareWmf(checked); }};
    return PaintInSandbox(
        size, TSandboxLimits{},
        [&](QImage& image) {
            return enhanced ? PaintEmf(checked, image) : PaintWmf(checked, image);
        },
        input);
}

}  // namespace vorb
