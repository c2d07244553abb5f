// SPDX-License-Identifier: MIT
#include <cairo.h>
#include <emf2svg.h>
#include <iconv.h>
#include <librsvg/rsvg.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "MetafilePainter.h"

namespace vorb {

namespace {

struct TFree {
    void operator()(char* p) const { std::free(p); }
};

// Stretches the SVG's own size over the whole image, whatever its aspect.
bool PaintSvg(const char* svg, std::size_t length, QImage& image) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg), length, &error);
    g_clear_error(&error);
    if (!handle) return false;
    gdouble width = 0, height = 0;
    bool ok = rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) &&
              std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
    if (ok) {
        // The image is opaque white Format_RGB32, which is premultiplied ARGB
        // to cairo, and drawing over it keeps it opaque.
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            image.bits(), CAIRO_FORMAT_ARGB32, image.width(), image.height(), image.bytesPerLine());
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, image.width() / width, image.height() / height);
        const RsvgRectangle viewport{0, 0, width, height};
        ok = rsvg_handle_render_document(handle, cr, &viewport, &error) &&
             cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        g_clear_error(&error);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    g_object_unref(handle);
    return ok;
}

qint64 I32(const QByteArray& b, int at) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
    return static_cast<qint32>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<quint32>(p[3]) << 24);
}

void PutI32(QByteArray& b, int at, qint64 v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>(v >> (8 * k) & 0xFF);
}

// libemf2svg stretches the header's bounds, which are only what the records
// draw, over the picture; the picture is its frame, margins included. So the
// bounds are given the frame (0.01 mm) in the reference device's pixels.
// A frame that converts to nothing sensible leaves the bounds as they are.
void FrameAsBounds(QByteArray& emf) {
    const qint64 pixelsX = I32(emf, 72), pixelsY = I32(emf, 76);
    const qint64 millisX = I32(emf, 80), millisY = I32(emf, 84);
    if (pixelsX <= 0 || pixelsY <= 0 || millisX <= 0 || millisY <= 0) return;
    const auto toPixels = [](qint64 v, qint64 pixels, qint64 millis) {
        return static_cast<qint64>(
            std::llround(static_cast<double>(v) * pixels / (static_cast<double>(millis) * 100)));
    };
    const qint64 bounds[4] = {
        toPixels(I32(emf, 24), pixelsX, millisX), toPixels(I32(emf, 28), pixelsY, millisY),
        toPixels(I32(emf, 32), pixelsX, millisX), toPixels(I32(emf, 36), pixelsY, millisY)};
    constexpr qint64 kMost = 1 << 28;
    for (qint64 v : bounds) {
        if (v < -kMost || v > kMost) return;
    }
    if (bounds[2] <= bounds[0] || bounds[3] <= bounds[1]) return;
    for (int k = 0; k < 4; ++k) PutI32(emf, 8 + 4 * k, bounds[k]);
}

quint32 U32(const QByteArray& b, qint64 at) {
    return static_cast<quint32>(I32(b, static_cast<int>(at)));
}

constexpr quint32 kEmrEof = 14;
constexpr quint32 kEmrExtCreateFontIndirectW = 82;
constexpr quint32 kEmrExtTextOutA = 83;
constexpr quint32 kEmrExtTextOutW = 84;
constexpr quint32 kEmrSmallTextOut = 108;
// Where a font record's LOGFONTW begins, and in it its weight, italic flag
// and face name (of up to 32 UTF-16 units).
constexpr qint64 kLogFont = 12, kWeight = 16, kItalic = 20, kFace = 28;
constexpr qint64 kTextRecordMin = 76;
// Bounds the sample, which costs time the decoder then lacks.
constexpr std::size_t kMostSampleFonts = 32;
constexpr std::size_t kMostSampleCharacters = 1024;

// A font as libemf2svg writes it into the SVG.
struct TSvgFont {
    QString Family;
    qint64 Weight;
    bool Italic;
    bool operator<(const TSvgFont& o) const {
        return std::tie(Family, Weight, Italic) < std::tie(o.Family, o.Weight, o.Italic);
    }
};

// The text of a text record: its offset, length and whether it is in 8-bit
// characters (taken as Latin-1 here) or UTF-16.
struct TRecordText {
    qint64 Offset = 0;
    qint64 Characters = 0;
    bool Narrow = false;
};

std::optional<TRecordText> TextOf(const QByteArray& b, qint64 at, quint32 type, qint64 length) {
    TRecordText text;
    if ((type == kEmrExtTextOutA || type == kEmrExtTextOutW) && length >= kTextRecordMin) {
        text = {U32(b, at + 48), U32(b, at + 44), type == kEmrExtTextOutA};
    } else if (type == kEmrSmallTextOut && length >= 36) {
        // No clip rectangle with ETO_NO_RECT; 8-bit characters with
        // ETO_SMALL_CHARS.
        const quint32 options = U32(b, at + 20);
        text = {options & 0x100 ? 36 : 52, U32(b, at + 16), (options & 0x200) != 0};
    } else {
        return std::nullopt;
    }
    const qint64 bytes = text.Narrow ? 1 : 2;
    if (text.Offset > length || text.Characters > (length - text.Offset) / bytes) {
        return std::nullopt;
    }
    text.Offset += at;
    return text;
}

QString Utf16(const QByteArray& b, qint64 at, qint64 units) {
    QString s;
    for (qint64 k = 0; k < units; ++k) {
        const auto unit = static_cast<char16_t>(static_cast<uchar>(b[at + 2 * k]) |
                                                static_cast<uchar>(b[at + 2 * k + 1]) << 8);
        if (unit == 0) break;
        s.append(QChar(unit));
    }
    return s;
}

// The characters an XML text or attribute may hold, escaped.
QByteArray XmlText(const QString& text) {
    QString kept;
    for (char32_t c : text.toUcs4()) {
        if (c >= 0x20 && !(c >= 0xD800 && c < 0xE000) && c != 0xFFFE && c != 0xFFFF) {
            kept.append(QString::fromUcs4(&c, 1));
        }
    }
    return kept.toHtmlEscaped().toUtf8();
}

}  // namespace

void PrepareEmf(const QByteArray& bytes) {
    // Kept open for the child's life, so that glibc keeps the conversion's
    // module loaded for libemf2svg, which turns every text into UTF-8.
    (void)iconv_open("UTF-8", "UTF-16LE");

    std::set<TSvgFont> fonts;
    // Printable ASCII and every character the text records draw: those
    // missing from a font bring in the fonts they fall back to.
    std::set<char32_t> characters;
    for (char32_t c = 0x20; c < 0x7F; ++c) characters.insert(c);
    const qint64 size = bytes.size();
    for (qint64 at = 0; size - at >= 8;) {
        const quint32 type = U32(bytes, at);
        const qint64 length = U32(bytes, at + 4);
        if (length < 8 || length > size - at || type == kEmrEof) break;
        if (type == kEmrExtCreateFontIndirectW && length >= kLogFont + kFace &&
            fonts.size() < kMostSampleFonts) {
            const qint64 font = at + kLogFont;
            const qint64 faceUnits = std::min<qint64>(32, (length - kLogFont - kFace) / 2);
            fonts.insert({Utf16(bytes, font + kFace, faceUnits),
                          I32(bytes, static_cast<int>(font + kWeight)),
                          bytes[font + kItalic] != 0});
        } else if (const std::optional<TRecordText> t = TextOf(bytes, at, type, length)) {
            const QString text = t->Narrow
                                     ? QString::fromLatin1(bytes.mid(t->Offset, t->Characters))
                                     : Utf16(bytes, t->Offset, t->Characters);
            for (char32_t c : text.toUcs4()) {
                if (characters.size() >= kMostSampleCharacters) break;
                characters.insert(c);
            }
        }
        at += length;
    }

    QString sample;
    for (char32_t c : characters) sample.append(QString::fromUcs4(&c, 1));
    const QByteArray text = XmlText(sample);
    QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='16'>";
    svg += "<text x='0' y='-100' font-size='12'>" + text + "</text>";  // the default font
    for (const TSvgFont& font : fonts) {
        svg += "<text x='0' y='-100' font-size='12' font-family=\"" + XmlText(font.Family) +
               "\" font-weight='" + QByteArray::number(font.Weight) + "' font-style='" +
               (font.Italic ? "italic" : "normal") + "'>" + text + "</text>";
    }
    svg += "</svg>";
    QImage image(64, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    (void)PaintSvg(svg.constData(), static_cast<std::size_t>(svg.size()), image);
}

bool PaintEmf(const QByteArray& bytes, QImage& image) {
    QByteArray contents = bytes;  // emf2svg takes a writable buffer
    FrameAsBounds(contents);
    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.svgDelimiter = true;
    // Sizes of 0 keep the picture in the reference device's pixels; the
    // stretch to the image is the SVG renderer's.
    options.imgWidth = 0;
    options.imgHeight = 0;
    char* svg = nullptr;
    std::size_t length = 0;
    const int converted = emf2svg(contents.data(), static_cast<std::size_t>(contents.size()), &svg,
                                  &length, &options);
    const std::unique_ptr<char, TFree> owner(svg);
    return converted && svg && length > 0 && PaintSvg(svg, length, image);
}

}  // namespace vorb
