// SPDX-License-Identifier: MIT
// Pictures of known content and helpers shared by the picture tests.
#pragma once

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace vorb::test {

// Top left, top right, bottom left, bottom right.
inline const QRgb kQuadrant[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                  qRgb(0, 255, 255)};
inline const QRgb kYellow = qRgb(255, 255, 0);

// The bottom half adds 2 to the colour index and the right half adds 1. For odd sizes the right
// and bottom parts are larger: w = 5 gives columns 0 and 1 to the left, 2 to 4 to the right.
inline QImage Quadrants(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, kQuadrant[(y >= h / 2) * 2 + (x >= w / 2)]);
    }
    return image;
}

// Encoded with libjpeg itself, so no image plugin is needed.
inline QByteArray EncodeJpeg(const QImage& source, bool gray = false, int quality = 95,
                             bool progressive = false) {
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // The standard handler ends the process on a fatal error, so a libjpeg failure does not come
    // back as an empty array.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output itself and may move it while it grows; buffer and size are
    // final only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = gray ? 1 : 3;
    cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so it is set before; quality and progression come
    // after, or this call would overwrite them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // Sized for RGB; a gray row uses just the first third.
    std::vector<JSAMPLE> line(static_cast<std::size_t>(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* src = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (gray) {
                line[x] = static_cast<JSAMPLE>(qGray(src[3 * x], src[3 * x + 1], src[3 * x + 2]));
            } else {
                for (int k = 0; k < 3; ++k) line[3 * x + k] = src[3 * x + k];
            }
        }
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The bytes are copied here, so the buffer from libjpeg can be freed before returning.
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

inline QByteArray EncodeQt(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The tolerance is inclusive and applies to each channel by itself; alpha is ignored.
inline bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A file that cannot be opened and an empty one give the same result.
inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lets PeakKilobytes measure from now on.
inline void ResetPeak() {
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    // Without access to clear_refs the old peak stands, and PeakKilobytes then also counts what
    // came before this call.
    if (!f) return;
    std::fputs("5", f);
    std::fclose(f);
}

// The most memory this process has held since the last ResetPeak, in KiB.
inline long PeakKilobytes() {
    const QByteArray status = ReadAll(QStringLiteral("/proc/self/status"));
    for (const QByteArray& line : status.split('\n')) {
        // In "VmHWM:  1234 kB" the label is 6 characters long; trimming and splitting the rest
        // leaves 1234.
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

}  // namespace vorb::test
