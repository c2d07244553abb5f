// The metafile decoders live in a module of their own, loaded when a metafile
// is first drawn: they bring some thirty libraries (librsvg, cairo, glib,
// libwmf, libemf2svg) that a start without a metafile need not map.
#pragma once

#include <QByteArray>
#include <QImage>

namespace vorb {

// PaintEmf and PaintWmf of MetafilePainter.h, as the module gives them.
using TMetafilePaint = bool (*)(const QByteArray& bytes, QImage& image);
struct TMetafilePainters {
    TMetafilePaint Emf = nullptr;
    TMetafilePaint Wmf = nullptr;
};

// Loads the module on the first call (in this process, so that a sandbox
// forked afterwards finds it mapped); both null when it cannot be loaded.
const TMetafilePainters& MetafilePainters();

}  // namespace vorb

// The module's one entry.
extern "C" void vorb_metafile_painters(vorb::TMetafilePainters* painters);
