// SPDX-License-Identifier: MIT
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>

#include "MetafilePainter.h"

// libwmf's headers define plain macros (OPAQUE, PS_SOLID, ...); they come last.
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>

namespace vorb {

namespace {

// How libwmf maps the logical coordinates of the records to the device
// coordinates it hands its device layer, by the window of the DC in use:
// device = (logical - Origin) * Scale.
struct TWmfWindow {
    QPointF Origin;
    QPointF Scale;
    QPointF Map(QPointF logical) const {
        return {(logical.x() - Origin.x()) * Scale.x(), (logical.y() - Origin.y()) * Scale.y()};
    }
};

// libwmf plays the records and hands its device layer shapes in device
// coordinates. The file is played twice through this layer: first only to
// measure (where the shapes reach, since libwmf's own scan widens every shape
// by half its pen, drawn or not; and the window the first shape is drawn in),
// then to draw them with QPainter, mapped from the picture's extent onto the
// whole image.
struct TWmfDevice {
    QPainter* Painter = nullptr;  // null while measuring
    QRectF Extent;                // what the measuring play covered
    std::optional<TWmfWindow> Window;
    QTransform ToImage;
    double Scale = 1;  // the smaller of the two device-to-image factors
};

constexpr double kTextPixels = 64;  // text is laid out at this size, then scaled
// The tallest text drawn, in picture pixels.
constexpr double kMaxGlyphPixels = 4096;
constexpr int kMaxPatternSide = 256;  // pattern brushes are sampled down to this

TWmfDevice& Device(wmfAPI* api) {
    return *static_cast<TWmfDevice*>(api->device_data);
}

QPointF Pt(const wmfD_Coord& c) {
    return {c.x, c.y};
}

QColor Rgb(const wmfRGB* c) {
    return QColor(c->r, c->g, c->b);
}

QPen PenOf(const TWmfDevice& d, wmfDC* dc) {
    wmfPen* pen = WMF_DC_PEN(dc);
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                               Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                               Qt::SolidLine};
    const unsigned style = WMF_PEN_STYLE(pen);
    if (style == PS_NULL) return Qt::NoPen;
    QPen p(Rgb(WMF_PEN_COLOR(pen)));
    p.setStyle(style < std::size(kStyles) ? kStyles[style] : Qt::SolidLine);
    const double width = WMF_PEN_WIDTH(pen);
    // Windows draws pens thinner than a pixel one pixel wide.
    if (!(width * d.Scale >= 1)) {
        p.setCosmetic(true);
        p.setWidth(1);
    } else {
        p.setWidthF(width);
    }
    switch (WMF_PEN_ENDCAP(pen)) {
        case PS_ENDCAP_SQUARE:
            p.setCapStyle(Qt::SquareCap);
            break;
        case PS_ENDCAP_FLAT:
            p.setCapStyle(Qt::FlatCap);
            break;
        default:
            p.setCapStyle(Qt::RoundCap);
            break;
    }
    switch (WMF_PEN_JOIN(pen)) {
        case PS_JOIN_BEVEL:
            p.setJoinStyle(Qt::BevelJoin);
            break;
        case PS_JOIN_MITER:
            p.setJoinStyle(Qt::MiterJoin);
            break;
        default:
            p.setJoinStyle(Qt::RoundJoin);
            break;
    }
    return p;
}

// The part (x0, y0, w, h) of a bitmap that libwmf decoded, at most the given
// number of pixels each way. libwmf counts rows from the bottom.
QImage BitmapImage(wmfAPI* api, wmfBMP* bmp, int x0, int y0, int w, int h, QSize most) {
    if (!bmp->data || w <= 0 || h <= 0) return {};
    const int ow = std::clamp(most.width(), 1, w), oh = std::clamp(most.height(), 1, h);
    QImage out(ow, oh, QImage::Format_ARGB32);
    if (out.isNull()) return {};
    for (int r = 0; r < oh; ++r) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(r));
        const int y = y0 + h - 1 - static_cast<int>(static_cast<qint64>(r) * h / oh);
        for (int c = 0; c < ow; ++c) {
            const int x = x0 + static_cast<int>(static_cast<qint64>(c) * w / ow);
            wmfRGB rgb{};
            const int opacity = wmf_ipa_bmp_color(api, bmp, &rgb, static_cast<unsigned>(x),
                                                  static_cast<unsigned>(y));
            line[c] = qRgba(rgb.r, rgb.g, rgb.b, std::clamp(opacity, 0, 255));
        }
    }
    return out;
}

QBrush BrushOf(wmfAPI* api, wmfDC* dc) {
    wmfBrush* brush = WMF_DC_BRUSH(dc);
    const QColor colour = Rgb(WMF_BRUSH_COLOR(brush));
    switch (WMF_BRUSH_STYLE(brush)) {
        case BS_NULL:
            return Qt::NoBrush;
        case BS_HATCHED: {
            static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                          Qt::FDiagPattern, Qt::BDiagPattern,
                                                          Qt::CrossPattern, Qt::DiagCrossPattern};
            const unsigned hatch = WMF_BRUSH_HATCH(brush);
            return QBrush(colour,
                          hatch < std::size(kHatches) ? kHatches[hatch] : Qt::DiagCrossPattern);
        }
        case BS_DIBPATTERN: {
            wmfBMP* bmp = WMF_BRUSH_BITMAP(brush);
            const QImage tile = BitmapImage(api, bmp, 0, 0, bmp->width, bmp->height,
                                            QSize(kMaxPatternSide, kMaxPatternSide));
            if (!tile.isNull()) return QBrush(tile);
            return QBrush(colour);
        }
        default:
            return QBrush(colour);
    }
}

// Sets the painter up for a shape of dc: its pen and brush as asked, its
// background for hatches, and its drawing mode.
QPainter& Prepare(wmfAPI* api, wmfDC* dc, bool fill, bool stroke) {
    TWmfDevice& d = Device(api);
    QPainter& p = *d.Painter;
    p.setPen(stroke ? PenOf(d, dc) : QPen(Qt::NoPen));
    p.setBrush(fill ? BrushOf(api, dc) : QBrush(Qt::NoBrush));
    p.setBackgroundMode(WMF_DC_OPAQUE(dc) ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(Rgb(WMF_DC_BACKGROUND(dc)));
    switch (WMF_DC_ROP(dc)) {
        case R2_XORPEN:
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            break;
        case R2_NOT:
            p.setCompositionMode(QPainter::RasterOp_NotDestination);
            break;
        default:
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
    }
    return p;
}

QPolygonF Polygon(const wmfD_Coord* pt, int count) {
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) polygon << Pt(pt[i]);
    return polygon;
}

// While measuring, widens the extent by the area drawn with dc (and notes
// the first shape's window); true when drawing.
bool Covers(wmfAPI* api, wmfDC* dc, const QRectF& area) {
    TWmfDevice& d = Device(api);
    if (d.Painter) return true;
    if (!d.Window && dc) {
        d.Window = TWmfWindow{QPointF(dc->Window.Ox, dc->Window.Oy),
                              QPointF(dc->pixel_width, dc->pixel_height)};
    }
    const bool finite = std::isfinite(area.left()) && std::isfinite(area.top()) &&
                        std::isfinite(area.width()) && std::isfinite(area.height());
    // A straight line has no height or width, and still reaches somewhere.
    if (finite && !area.isNull()) d.Extent = d.Extent.isNull() ? area : d.Extent.united(area);
    return false;
}

void Shape(wmfAPI* api, wmfDC* dc, const QPainterPath& path, bool fill, bool stroke) {
    if (!fill && !stroke) return;
    const double halfPen = stroke ? WMF_PEN_WIDTH(WMF_DC_PEN(dc)) / 2 : 0;
    if (Covers(api, dc, path.boundingRect().adjusted(-halfPen, -halfPen, halfPen, halfPen))) {
        Prepare(api, dc, fill, stroke).drawPath(path);
    }
}

void Fill(wmfAPI* api, wmfDC* dc, const QRectF& rect, const QBrush& brush) {
    if (Covers(api, dc, rect)) Prepare(api, dc, false, false).fillRect(rect, brush);
}

Qt::FillRule FillRule(wmfDC* dc) {
    return WMF_DC_POLYFILL(dc) == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

void DrawPixel(wmfAPI* api, wmfDrawPixel_t* d) {
    Fill(api, d->dc, QRectF(Pt(d->pt), QSizeF(d->pixel_width, d->pixel_height)).normalized(),
         Rgb(&d->color));
}

enum class TArc { Open, Pie, Chord };

void DrawArc(wmfAPI* api, wmfDrawArc_t* a, TArc kind) {
    const QRectF box = QRectF(Pt(a->TL), Pt(a->BR)).normalized();
    // The ends come from the centre with y downwards, and swapped: libwmf's
    // end is the record's first radial, where Windows starts the arc to run
    // counterclockwise on the device, as Qt's angles do.
    const double toDegrees = 180 / std::numbers::pi;
    const double start = std::atan2(-a->end.y, a->end.x) * toDegrees;
    double sweep = std::atan2(-a->start.y, a->start.x) * toDegrees - start;
    while (sweep <= 0) sweep += 360;
    QPainterPath path;
    if (kind == TArc::Pie) {
        path.moveTo(box.center());
        path.arcTo(box, start, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
        if (kind == TArc::Chord) path.closeSubpath();
    }
    Shape(api, a->dc, path, kind != TArc::Open && TO_FILL(a), TO_DRAW(a));
}

void DrawPie(wmfAPI* api, wmfDrawArc_t* a) {
    DrawArc(api, a, TArc::Pie);
}
void DrawChord(wmfAPI* api, wmfDrawArc_t* a) {
    DrawArc(api, a, TArc::Chord);
}
void DrawOpenArc(wmfAPI* api, wmfDrawArc_t* a) {
    DrawArc(api, a, TArc::Open);
}

void DrawEllipse(wmfAPI* api, wmfDrawArc_t* a) {
    QPainterPath path;
    path.addEllipse(QRectF(Pt(a->TL), Pt(a->BR)).normalized());
    Shape(api, a->dc, path, TO_FILL(a), TO_DRAW(a));
}

void DrawLine(wmfAPI* api, wmfDrawLine_t* l) {
    QPainterPath path(Pt(l->from));
    path.lineTo(Pt(l->to));
    Shape(api, l->dc, path, false, TO_DRAW(l));
}

void PolyLine(wmfAPI* api, wmfPolyLine_t* l) {
    if (l->count < 2) return;
    QPainterPath path;
    path.addPolygon(Polygon(l->pt, l->count));
    Shape(api, l->dc, path, false, TO_DRAW(l));
}

void DrawPolygon(wmfAPI* api, wmfPolyLine_t* l) {
    if (l->count < 2) return;
    QPainterPath path;
    path.setFillRule(FillRule(l->dc));
    path.addPolygon(Polygon(l->pt, l->count));
    path.closeSubpath();
    Shape(api, l->dc, path, TO_FILL(l), TO_DRAW(l));
}

void DrawPolyPolygon(wmfAPI* api, wmfPolyPoly_t* pp) {
    QPainterPath path;
    path.setFillRule(FillRule(pp->dc));
    for (int i = 0; i < pp->npoly; ++i) {
        if (pp->pt[i] && pp->count[i] > 1) {
            path.addPolygon(Polygon(pp->pt[i], pp->count[i]));
            path.closeSubpath();
        }
    }
    Shape(api, pp->dc, path, TO_FILL(pp), TO_DRAW(pp));
}

void DrawRectangle(wmfAPI* api, wmfDrawRectangle_t* r) {
    const QRectF rect = QRectF(Pt(r->TL), Pt(r->BR)).normalized();
    QPainterPath path;
    if (r->width > 0 && r->height > 0) {
        path.addRoundedRect(rect, r->width / 2, r->height / 2);
    } else {
        path.addRect(rect);
    }
    Shape(api, r->dc, path, TO_FILL(r), TO_DRAW(r));
}

void RopDraw(wmfAPI* api, wmfROP_Draw_t* r) {
    const QRectF rect = QRectF(Pt(r->TL), Pt(r->BR)).normalized();
    switch (r->ROP) {
        case PATCOPY:
            Fill(api, r->dc, rect, BrushOf(api, r->dc));
            break;
        case BLACKNESS:
            Fill(api, r->dc, rect, Qt::black);
            break;
        case WHITENESS:
            Fill(api, r->dc, rect, Qt::white);
            break;
        default:  // the inverting operations are rare in pictures
            break;
    }
}

void BmpDraw(wmfAPI* api, wmfBMP_Draw_t* b) {
    TWmfDevice& d = Device(api);
    const QRectF target =
        QRectF(Pt(b->pt), QSizeF(b->crop.w * b->pixel_width, b->crop.h * b->pixel_height))
            .normalized();
    if (!Covers(api, b->dc, target)) return;
    // Only as many bitmap pixels are sampled as the image has under them, and
    // never more than twice its size, however far the bitmap reaches past it.
    const QSize imageSize(d.Painter->device()->width(), d.Painter->device()->height());
    const QRectF onImage = d.ToImage.mapRect(target);
    if (!onImage.intersects(QRectF(QPointF(0, 0), QSizeF(imageSize)))) return;
    const QSize most(
        static_cast<int>(std::min(std::ceil(onImage.width()) + 1, 2.0 * imageSize.width())),
        static_cast<int>(std::min(std::ceil(onImage.height()) + 1, 2.0 * imageSize.height())));
    const QImage picture =
        BitmapImage(api, &b->bmp, b->crop.x, b->crop.y, b->crop.w, b->crop.h, most);
    if (!picture.isNull()) Prepare(api, b->dc, false, false).drawImage(target, picture);
}

void BmpRead(wmfAPI* api, wmfBMP_Read_t* r) {
    wmf_ipa_bmp_read(api, r);
}

void BmpFree(wmfAPI* api, wmfBMP* bmp) {
    wmf_ipa_bmp_free(api, bmp);
}

// Qt draws text only with a QGuiApplication.
bool CanDrawText() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The font text of a face, weight and slant is drawn in.
QFont TextFont(const char* face, int weight, bool italic) {
    QFont f(QString::fromLatin1(face && *face ? face : "Sans"));
    f.setPixelSize(static_cast<int>(kTextPixels));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    f.setItalic(italic);
    return f;
}

// libwmf lays text out with these: the font is the one Qt draws with, so
// aligned text ends where libwmf expects. Nothing of libwmf's own font
// machinery (which needs the URW fonts installed) is used.
QFont FontOf(wmfFont* font) {
    QFont f = TextFont(WMF_FONT_NAME(font), WMF_FONT_WEIGHT(font), WMF_FONT_ITALIC(font) != 0);
    f.setUnderline(WMF_TEXT_UNDERLINE(font) != 0);
    f.setStrikeOut(WMF_TEXT_STRIKEOUT(font) != 0);
    return f;
}

void MapFont(wmfAPI*, wmfFont*) {}

// The width at a font size of 1.
float StringWidth(wmfAPI*, wmfFont* font, char* text) {
    if (!text) return 0;
    const QString s = QString::fromLatin1(text);
    if (!CanDrawText()) return 0.55f * static_cast<float>(s.size());
    return static_cast<float>(QFontMetricsF(FontOf(font)).horizontalAdvance(s) / kTextPixels);
}

void DrawText(wmfAPI* api, wmfDrawText_t* t) {
    if (!t->str || !*t->str || !(t->font_height > 0)) return;
    const QPolygonF box{Pt(t->bbox.TL), Pt(t->bbox.TR), Pt(t->bbox.BR), Pt(t->bbox.BL)};
    if (!Covers(api, t->dc, box.boundingRect()) || !CanDrawText()) return;
    QPainter& p = Prepare(api, t->dc, false, false);
    if (WMF_DC_OPAQUE(t->dc)) {
        QPainterPath back;
        back.addPolygon(box);
        p.fillPath(back, Rgb(WMF_DC_BACKGROUND(t->dc)));
    }
    wmfFont* font = WMF_DC_FONT(t->dc);
    const double scale = t->font_height / kTextPixels;
    const double ratio = t->font_ratio > 0.05 && t->font_ratio < 20 ? t->font_ratio : 1.0;
    p.save();
    p.translate(Pt(t->pt));
    p.rotate(-WMF_TEXT_ANGLE(font) * 180 / std::numbers::pi);
    p.scale(scale * ratio, scale);
    // Glyphs far larger than any picture we make, or squashed flat, are not
    // drawn: Qt's glyph cache crashes on such sizes, and nothing would show.
    const QTransform m = p.transform();
    const double sx = std::hypot(m.m11(), m.m12()) * kTextPixels;
    const double sy = std::hypot(m.m21(), m.m22()) * kTextPixels;
    if (!(sx > 0.1 && sy > 0.1 && sx < kMaxGlyphPixels && sy < kMaxGlyphPixels)) {
        p.restore();
        return;
    }
    p.setFont(FontOf(font));
    p.setPen(Rgb(WMF_DC_TEXTCOLOR(t->dc)));
    p.drawText(QPointF(0, 0), QString::fromLatin1(t->str));
    p.restore();
}

void RegionPaint(wmfAPI* api, wmfPolyRectangle_t* r) {
    const QBrush brush = BrushOf(api, r->dc);
    for (unsigned i = 0; i < r->count; ++i) {
        Fill(api, r->dc, QRectF(Pt(r->TL[i]), Pt(r->BR[i])).normalized(), brush);
    }
}

void RegionFrame(wmfAPI* api, wmfPolyRectangle_t* r) {
    const QBrush brush = BrushOf(api, r->dc);
    const double w = r->width, h = r->height;
    for (unsigned i = 0; i < r->count; ++i) {
        const QRectF box = QRectF(Pt(r->TL[i]), Pt(r->BR[i])).normalized();
        Fill(api, r->dc, QRectF(box.left(), box.top(), box.width(), h), brush);
        Fill(api, r->dc, QRectF(box.left(), box.bottom() - h, box.width(), h), brush);
        Fill(api, r->dc, QRectF(box.left(), box.top(), w, box.height()), brush);
        Fill(api, r->dc, QRectF(box.right() - w, box.top(), w, box.height()), brush);
    }
}

void RegionClip(wmfAPI* api, wmfPolyRectangle_t* r) {
    QPainter* p = Device(api).Painter;
    if (!p) return;
    if (r->count == 0) {
        p->setClipping(false);
        return;
    }
    QPainterPath clip;
    clip.setFillRule(Qt::WindingFill);
    for (unsigned i = 0; i < r->count; ++i) {
        clip.addRect(QRectF(Pt(r->TL[i]), Pt(r->BR[i])).normalized());
    }
    p->setClipPath(clip);
}

void Ignore(wmfAPI*) {}
void IgnoreFlood(wmfAPI*, wmfFlood_t*) {}  // flood fills need the device's pixels
void IgnoreUserData(wmfAPI*, wmfUserData_t*) {}

void Connect(wmfAPI* api) {
    auto* fr = static_cast<wmfFunctionReference*>(api->function_reference);
    fr->device_open = Ignore;
    fr->device_close = Ignore;
    fr->device_begin = Ignore;
    fr->device_end = Ignore;
    fr->flood_interior = IgnoreFlood;
    fr->flood_exterior = IgnoreFlood;
    fr->draw_pixel = DrawPixel;
    fr->draw_pie = DrawPie;
    fr->draw_chord = DrawChord;
    fr->draw_arc = DrawOpenArc;
    fr->draw_ellipse = DrawEllipse;
    fr->draw_line = DrawLine;
    fr->poly_line = PolyLine;
    fr->draw_polygon = DrawPolygon;
    fr->draw_polypolygon = DrawPolyPolygon;
    fr->draw_rectangle = DrawRectangle;
    fr->rop_draw = RopDraw;
    fr->bmp_draw = BmpDraw;
    fr->bmp_read = BmpRead;
    fr->bmp_free = BmpFree;
    fr->draw_text = DrawText;
    fr->udata_init = IgnoreUserData;
    fr->udata_copy = IgnoreUserData;
    fr->udata_set = IgnoreUserData;
    fr->udata_free = IgnoreUserData;
    fr->region_frame = RegionFrame;
    fr->region_paint = RegionPaint;
    fr->region_clip = RegionClip;
    auto* fonts = static_cast<wmfFontData*>(wmf_malloc(api, sizeof(wmfFontData)));
    if (!fonts) return;  // libwmf has noted the failure
    fonts->map = MapFont;
    fonts->stringwidth = StringWidth;
    fonts->user_data = nullptr;
    api->font_data = fonts;
    api->device_data = nullptr;
}

// A placeable file's frame in its logical coordinates; none for a standard file.
std::optional<QRectF> PlaceableFrame(const QByteArray& bytes) {
    const auto u16 = [&](int at) {
        return static_cast<quint16>(static_cast<uchar>(bytes[at]) |
                                    static_cast<uchar>(bytes[at + 1]) << 8);
    };
    if (bytes.size() < 22 || u16(0) != 0xCDD7 || u16(2) != 0x9AC6) return std::nullopt;
    const auto s16 = [&](int at) { return static_cast<double>(static_cast<qint16>(u16(at))); };
    return QRectF(QPointF(s16(6), s16(8)), QPointF(s16(10), s16(12)));
}

// Where the picture lies in device coordinates: a placeable file's declared
// frame, margins included, as an enhanced metafile's frame is; for a standard
// file, which declares none, what its shapes cover.
QRectF PictureExtent(const QByteArray& bytes, const TWmfDevice& measured) {
    const std::optional<QRectF> frame = PlaceableFrame(bytes);
    if (frame && measured.Window) {
        const QRectF mapped = QRectF(measured.Window->Map(frame->topLeft()),
                                     measured.Window->Map(frame->bottomRight()))
                                  .normalized();
        if (std::isfinite(mapped.width()) && std::isfinite(mapped.height()) && !mapped.isEmpty()) {
            return mapped;
        }
    }
    return measured.Extent;
}

struct TWmfApi {
    wmfAPI* Api = nullptr;
    ~TWmfApi() {
        if (Api) wmf_lite_destroy(Api);
    }
};

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr quint16 kMetaCreateFontIndirect = 0x02FB;
// In a font record: the weight, italic flag and face name of its LOGFONT.
constexpr qint64 kWeight = 14, kItalic = 16, kFace = 24;
// Bounds the sample, which costs time the decoder then lacks.
constexpr std::size_t kMostSampleFonts = 32;

struct TSampleFont {
    QByteArray Face;
    int Weight;
    bool Italic;
    bool operator<(const TSampleFont& o) const {
        return std::tie(Face, Weight, Italic) < std::tie(o.Face, o.Weight, o.Italic);
    }
};

}  // namespace

void PrepareWmf(const QByteArray& bytes) {
    if (!CanDrawText()) return;
    const auto u16 = [&](qint64 at) {
        return static_cast<quint16>(static_cast<uchar>(bytes[at]) |
                                    static_cast<uchar>(bytes[at + 1]) << 8);
    };
    const auto u32 = [&](qint64 at) { return u16(at) | static_cast<quint32>(u16(at + 2)) << 16; };
    const qint64 size = bytes.size();
    std::set<TSampleFont> fonts{{QByteArray(), 400, false}};  // the default
    qint64 at = size >= 4 && u32(0) == kPlaceableKey ? 22 : 0;
    for (at += 18; size - at >= 6 && fonts.size() <= kMostSampleFonts;) {
        const qint64 length = 2 * static_cast<qint64>(u32(at));
        const quint16 function = u16(at + 4);
        if (length < 6 || length > size - at || function == 0) break;
        if (function == kMetaCreateFontIndirect && length > kFace) {
            QByteArray face = bytes.mid(at + kFace, length - kFace);
            face.truncate(face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0'));
            fonts.insert({face, u16(at + kWeight), bytes[at + kItalic] != 0});
        }
        at += length;
    }

    QString sample;
    for (int c = 0x20; c <= 0xFF; ++c) {
        if (c < 0x7F || c >= 0xA0) sample.append(QChar(c));
    }
    // Laying the sample out loads each font's file, and any other font its
    // characters fall back to.
    for (const TSampleFont& font : fonts) {
        (void)QFontMetricsF(TextFont(font.Face.constData(), font.Weight, font.Italic))
            .horizontalAdvance(sample);
    }
}

bool PaintWmf(const QByteArray& bytes, QImage& image) {
    wmfAPI_Options options{};
    options.function = Connect;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    TWmfApi wmf;
    if (wmf_lite_create(&wmf.Api, flags, &options) != wmf_E_None) return false;
    QByteArray contents = bytes;  // libwmf reads through a writable pointer
    if (wmf_mem_open(wmf.Api, reinterpret_cast<unsigned char*>(contents.data()),
                     static_cast<long>(contents.size())) != wmf_E_None) {
        return false;
    }
    // The scan already lays text out, which asks the device.
    TWmfDevice device;
    wmf.Api->device_data = &device;
    wmfD_Rect box{};
    if (wmf_scan(wmf.Api, 0, &box) != wmf_E_None) return false;
    const bool measured = wmf_play(wmf.Api, 0, &box) == wmf_E_None;
    const QRectF extent = PictureExtent(bytes, device);
    const double width = extent.width(), height = extent.height();
    if (!measured || !std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0) {
        return false;
    }

    // No antialiasing: shapes keep hard edges at every scale, as the bitmap
    // pictures do, and shapes that abut leave no light seam between them.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    device.Painter = &painter;
    const double sx = image.width() / width, sy = image.height() / height;
    device.ToImage = QTransform(sx, 0, 0, sy, -extent.left() * sx, -extent.top() * sy);
    device.Scale = std::min(sx, sy);
    painter.setTransform(device.ToImage);
    const bool played = wmf_play(wmf.Api, 0, &box) == wmf_E_None;
    painter.end();
    wmf.Api->device_data = nullptr;
    return played;
}

}  // namespace vorb
