// SPDX-License-Identifier: MIT
// The metafile decoders proper. They trust the record structure to have been
// checked (CheckedMetafile) and are meant to run inside the picture sandbox.
#pragma once

#include <QByteArray>
#include <QImage>

namespace vorb {

// Both draw the picture stretched over the whole of image, which must be
// Format_RGB32 and is painted over, not cleared; false when the decoder fails.

// EMF through libemf2svg, whose SVG is drawn by librsvg: it honours the clip
// paths and patterns that libemf2svg writes, which Qt SVG 6.4 ignores.
bool PaintEmf(const QByteArray& bytes, QImage& image);

// WMF through libwmf's player (its lite interface), with a device layer and
// font metrics of our own on QPainter: libwmf's raster layer leaves ellipses
// unfilled, its SVG layer paints at half opacity, and its font engine fails
// every file when the URW fonts are not installed. Text needs a
// QGuiApplication and is left out without one.
bool PaintWmf(const QByteArray& bytes, QImage& image);

// Both load what the painters above will take from the file system for the
// checked metafile, so that they need no file once the sandbox is confined:
// the font configuration, the fonts its font records name and the default
// one (with whatever fonts the characters of its text fall back to), and for
// EMF the conversion of its UTF-16 text. They lay sample text out in those
// fonts and draw nothing of the metafile itself; PrepareWmf, like the text
// it prepares for, needs a QGuiApplication.
void PrepareEmf(const QByteArray& bytes);
void PrepareWmf(const QByteArray& bytes);

}  // namespace vorb
