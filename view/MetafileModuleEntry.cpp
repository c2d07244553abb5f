/*
 * Fills the caller's table with the EMF and WMF painters.
 */
#include "MetafileModule.h"
#include "MetafilePainter.h"

extern "C" __attribute__((visibility("default"))) void vorb_metafile_painters(
    vorb::TMetafilePainters* painters) {
    painters->Emf = &vorb::PaintEmf;
    painters->Wmf = &vorb::PaintWmf;
}
