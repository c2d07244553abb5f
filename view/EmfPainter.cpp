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

}  // namespace

bool PaintEmf(const QByteArray& bytes, QImage& image) {
    QByteArray contents = bytes;  // emf2svg takes a writable buffer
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
