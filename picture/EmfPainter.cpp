#include <cairo.h>
#include <emf2svg.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdlib>
#include <memory>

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

}  // namespace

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
