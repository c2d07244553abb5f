// SPDX-License-Identifier: MIT
#include "PictureLoader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <QFile>
#include <QImageReader>

#include "MetafileLoader.h"
#include "NearestSample.h"
#include "PictureSandbox.h"
#include "QtFileNames.h"
#include "RegularFile.h"

// libjpeg's headers need FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace vorb {

namespace {

QImage StretchNearest(const QImage& source, QSize size, const TCanvas& canvas) {
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    if (src.isNull()) return {};
    if (src.size() == size) return src;
    QImage out = canvas(size);
    if (out.isNull()) return {};
    const std::vector<int> cols = NearestSampleMap(size.width(), src.width());
    for (int y = 0; y < size.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(
            src.constScanLine(CentreSample(y, size.height(), src.height())));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) dst[x] = in[cols[x]];
    }
    return out;
}

// ---- JPEG through libjpeg ----------------------------------------------------

// libjpeg reports a fatal error by calling error_exit, which must not return.
// Each libjpeg call is made from a tiny wrapper that holds only plain data and
// sets its own jump point, so the longjmp never skips a C++ destructor.
struct TJpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<TJpegError*>(cinfo->err)->jump, 1);
}

// Warnings about missing or damaged data leave grey or garbled areas; such a
// file counts as unreadable. Other warnings (stray bytes between markers, odd
// but harmless tables) are common in real photographs and are let through.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC) {
        std::longjmp(reinterpret_cast<TJpegError*>(cinfo->err)->jump, 1);
    }
}

TJpegError* ErrorOf(j_decompress_ptr cinfo) {
    return reinterpret_cast<TJpegError*>(cinfo->err);
}

// Real progressive files have about ten scans, and every scan is a pass over
// the whole picture: a file of thousands of tiny scans is refused here rather
// than keeping the decoder busy until the sandbox's time is up.
constexpr int kMaxJpegScans = 200;

void JpegProgress(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        (*cinfo->err->error_exit)(cinfo);
    }
}

bool JpegReadHeader(j_decompress_ptr cinfo) {
    if (setjmp(ErrorOf(cinfo)->jump)) return false;
    return jpeg_read_header(cinfo, TRUE) == JPEG_HEADER_OK;
}

bool JpegCalcOutput(j_decompress_ptr cinfo, unsigned num) {
    if (setjmp(ErrorOf(cinfo)->jump)) return false;
    cinfo->scale_num = num;
    cinfo->scale_denom = 8;
    jpeg_calc_output_dimensions(cinfo);
    return true;
}

bool JpegStart(j_decompress_ptr cinfo) {
    if (setjmp(ErrorOf(cinfo)->jump)) return false;
    return jpeg_start_decompress(cinfo) == TRUE;
}

bool JpegReadLine(j_decompress_ptr cinfo, JSAMPROW row) {
    if (setjmp(ErrorOf(cinfo)->jump)) return false;
    return jpeg_read_scanlines(cinfo, &row, 1) == 1;
}

bool JpegFinish(j_decompress_ptr cinfo) {
    if (setjmp(ErrorOf(cinfo)->jump)) return false;
    return jpeg_finish_decompress(cinfo) == TRUE;
}

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct TDecompressor {
    jpeg_decompress_struct cinfo{};
    TJpegError error{};
    jpeg_progress_mgr progress{};
    TDecompressor() {
        cinfo.err = jpeg_std_error(&error.mgr);
        error.mgr.error_exit = JpegErrorExit;
        error.mgr.emit_message = JpegEmitMessage;
        progress.progress_monitor = JpegProgress;
    }
    bool Create() {
        if (setjmp(error.jump)) return false;
        jpeg_create_decompress(&cinfo);
        created = true;
        cinfo.progress = &progress;  // creating clears the field
        return true;
    }
    ~TDecompressor() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
    bool created = false;
};

// Whole-image buffers (progressive and multi-scan files) may use this much;
// beyond it libjpeg fails instead of allocating, so a forged header cannot
// make it claim gigabytes.
constexpr long kJpegWorkMemory = 128L * 1024 * 1024;

QRgb JpegPixel(const JSAMPLE* p, int components, bool adobeInverted) {
    switch (components) {
        case 1:
            return qRgb(p[0], p[0], p[0]);
        case 4: {
            // CMYK: Adobe writes the inks inverted, others plain.
            const int c = adobeInverted ? p[0] : 255 - p[0];
            const int m = adobeInverted ? p[1] : 255 - p[1];
            const int y = adobeInverted ? p[2] : 255 - p[2];
            const int k = adobeInverted ? p[3] : 255 - p[3];
            return qRgb(c * k / 255, m * k / 255, y * k / 255);
        }
        default:
            return qRgb(p[0], p[1], p[2]);
    }
}

// From the start of the open file fd; meant to run in the sandbox.
QImage LoadJpeg(int fd, QSize target, const TCanvas& canvas) {
    if (lseek(fd, 0, SEEK_SET) != 0) return {};
    const int own = dup(fd);
    if (own < 0) return {};
    std::unique_ptr<std::FILE, TFileCloser> file(fdopen(own, "rb"));
    if (!file) {
        close(own);
        return {};
    }
    TDecompressor d;
    if (!d.Create()) return {};
    d.cinfo.mem->max_memory_to_use = kJpegWorkMemory;
    jpeg_stdio_src(&d.cinfo, file.get());
    if (!JpegReadHeader(&d.cinfo)) return {};

    const QSize natural(static_cast<int>(d.cinfo.image_width),
                        static_cast<int>(d.cinfo.image_height));
    const QSize size = PictureLoadSize(natural, target);
    if (size.isEmpty()) return {};

    switch (d.cinfo.jpeg_color_space) {
        case JCS_GRAYSCALE:
            d.cinfo.out_color_space = JCS_GRAYSCALE;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            d.cinfo.out_color_space = JCS_CMYK;
            break;
        default:
            d.cinfo.out_color_space = JCS_RGB;
            break;
    }
    // The DCT scaling shrinks the picture almost for free while decoding: take
    // the smallest eighth that still covers the size wanted.
    for (unsigned num = 1; num <= 8; ++num) {
        if (!JpegCalcOutput(&d.cinfo, num)) return {};
        if (static_cast<int>(d.cinfo.output_width) >= size.width() &&
            static_cast<int>(d.cinfo.output_height) >= size.height()) {
            break;
        }
    }
    if (!JpegStart(&d.cinfo)) return {};
    const int decodedW = static_cast<int>(d.cinfo.output_width);
    const int decodedH = static_cast<int>(d.cinfo.output_height);
    const int components = d.cinfo.output_components;
    if (decodedW < size.width() || decodedH < size.height()) return {};

    QImage out = canvas(size);
    if (out.isNull()) return {};
    std::vector<JSAMPLE> line(static_cast<std::size_t>(decodedW) * components);
    const std::vector<int> cols = NearestSampleMap(size.width(), decodedW);
    const bool inverted = d.cinfo.saw_Adobe_marker != 0;
    // Scan lines arrive in order; each output row takes the one under its
    // centre. Every line is read, so truncation anywhere is noticed.
    int outRow = 0;
    for (int y = 0; y < decodedH; ++y) {
        if (!JpegReadLine(&d.cinfo, line.data())) return {};
        while (outRow < size.height() && CentreSample(outRow, size.height(), decodedH) == y) {
            auto* dst = reinterpret_cast<QRgb*>(out.scanLine(outRow));
            for (int x = 0; x < size.width(); ++x) {
                dst[x] = JpegPixel(line.data() + static_cast<std::size_t>(cols[x]) * components,
                                   components, inverted);
            }
            ++outRow;
        }
    }
    if (!JpegFinish(&d.cinfo)) return {};
    return out;
}

// ---- Windows bitmaps through Qt ------------------------------------------------

quint32 Le(const QByteArray& b, int at, int bytes) {
    quint32 v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(b[at + k]);
    return v;
}

// Qt's reader shows a bitmap cut short with its missing rows unset. An
// uncompressed bitmap's header says exactly how long the file must be, so a
// short one is refused here; compressed (RLE) bitmaps cannot be told.
bool BitmapIsComplete(QFile& f) {
    const QByteArray h = f.read(54);
    if (h.size() < 26) return false;
    const qint64 offBits = Le(h, 10, 4);
    const quint32 headerSize = Le(h, 14, 4);
    qint64 width = 0, height = 0, bits = 0, compression = 0;
    if (headerSize == 12) {  // OS/2 core header
        width = Le(h, 18, 2);
        height = Le(h, 20, 2);
        bits = Le(h, 24, 2);
    } else if (h.size() >= 34) {
        width = static_cast<qint32>(Le(h, 18, 4));
        height = static_cast<qint32>(Le(h, 22, 4));
        bits = Le(h, 28, 2);
        compression = Le(h, 30, 4);
    } else {
        return false;
    }
    constexpr qint64 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) {
        return true;
    }
    const qint64 stride = (std::abs(width) * bits + 31) / 32 * 4;
    // Compared by division: a forged width and height multiply past 64 bits.
    const qint64 available = f.size() - offBits;
    if (available < 0) return false;
    return stride == 0 || std::abs(height) <= available / stride;
}

// From the start of the open file fd; meant to run in the sandbox.
QImage LoadBitmap(int fd, QSize target, const TCanvas& canvas) {
    QFile file;
    if (lseek(fd, 0, SEEK_SET) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) ||
        !BitmapIsComplete(file) || !file.seek(0)) {
        return {};
    }
    QImageReader reader(&file, "bmp");
    // Qt's own bound can be raised from the environment; this one cannot.
    reader.setAllocationLimit(static_cast<int>(kMaxBitmapPixels * 4 / (1024 * 1024)));
    // A bitmap stored top row first has a negative height in its header, and
    // Qt passes that on as the size while reading it the right way up.
    QSize natural = reader.size();
    natural.setHeight(std::abs(natural.height()));
    if (!natural.isValid() || natural.isEmpty() ||
        static_cast<qint64>(natural.width()) * natural.height() > kMaxBitmapPixels) {
        return {};
    }
    QImage image;
    if (!reader.read(&image) || image.size() != natural) return {};
    return StretchNearest(image, PictureLoadSize(natural, target), canvas);
}

enum class TPictureKind { Unknown, Jpeg, Bitmap, Metafile };

TPictureKind Sniff(int fd) {
    char bytes[44];
    const ssize_t got = pread(fd, bytes, sizeof bytes, 0);
    if (got <= 0) return TPictureKind::Unknown;
    const QByteArray head(bytes, static_cast<qsizetype>(got));
    if (head.size() >= 3 && static_cast<unsigned char>(head[0]) == 0xFF &&
        static_cast<unsigned char>(head[1]) == 0xD8 &&
        static_cast<unsigned char>(head[2]) == 0xFF) {
        return TPictureKind::Jpeg;
    }
    if (head.startsWith("BM")) return TPictureKind::Bitmap;
    if (SniffMetafile(head) != TMetafileKind::None) return TPictureKind::Metafile;
    return TPictureKind::Unknown;
}

struct TDescriptor {
    explicit TDescriptor(int fd) : Fd(fd) {}
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor() {
        if (Fd >= 0) close(Fd);
    }
    int Fd;
};

}  // namespace

QSize PictureLoadSize(QSize natural, QSize target) {
    if (natural.isEmpty() || target.isEmpty()) return {};
    int w = std::min(natural.width(), target.width());
    int h = std::min(natural.height(), target.height());
    const qint64 pixels = static_cast<qint64>(w) * h;
    if (pixels > kMaxPicturePixels) {
        const double f = std::sqrt(static_cast<double>(kMaxPicturePixels) / pixels);
        w = std::max(1, static_cast<int>(w * f));
        h = std::max(1, static_cast<int>(h * f));
        // Rounding may leave a pixel row too many.
        while (static_cast<qint64>(w) * h > kMaxPicturePixels) {
            if (h > 1) {
                --h;
            } else {
                --w;
            }
        }
    }
    return {w, h};
}

QImage LoadPicture(const QString& path, QSize targetSize) {
    // Opened without blocking, and only a regular file: a FIFO or a device
    // named as the picture fails at once, as a damaged picture does.
    const TDescriptor file(files::OpenRegularFile(NativePath(path)));
    if (file.Fd < 0) return {};
    // The decoders are C libraries reading untrusted files; they run where a
    // hang, a crash or a runaway allocation costs only a refusal.
    const TSandboxInput input{file.Fd, {}};
    switch (Sniff(file.Fd)) {
        case TPictureKind::Jpeg:
            return DecodeInSandbox(
                kMaxPicturePixels, TSandboxLimits{},
                [&](const TCanvas& c) { return LoadJpeg(file.Fd, targetSize, c); }, input);
        case TPictureKind::Bitmap:
            return DecodeInSandbox(
                kMaxPicturePixels, TSandboxLimits{},
                [&](const TCanvas& c) { return LoadBitmap(file.Fd, targetSize, c); }, input);
        case TPictureKind::Metafile:
            // A vector picture has no natural size: it is drawn at the size
            // it is loaded at.
            return LoadMetafile(path, PictureLoadSize(targetSize, targetSize));
        case TPictureKind::Unknown:
            break;
    }
    return {};
}

bool TPictureMemo::TKey::operator==(const TKey& o) const {
    const auto same = [](timespec a, timespec b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return Path == o.Path && Target == o.Target && Device == o.Device && Inode == o.Inode &&
           Bytes == o.Bytes && same(Modified, o.Modified) && same(Changed, o.Changed);
}

QImage TPictureMemo::Load(const QString& path, QSize targetSize) {
    struct stat st {};
    // Only stat: a FIFO is not opened here, and LoadPicture refuses it.
    if (::stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        m_key.reset();
        m_picture = {};
        return LoadPicture(path, targetSize);
    }
    const TKey key{path, targetSize, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    if (m_key != key) {
        m_picture = LoadPicture(path, targetSize);
        m_key = key;
    }
    return m_picture;
}

}  // namespace vorb
