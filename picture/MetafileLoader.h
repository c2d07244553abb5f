// SPDX-License-Identifier: MIT
// Enhanced metafiles (EMF) and Windows metafiles (WMF) as background pictures.
//
// A metafile is untrusted input and its decoders are C libraries, so a file is
// read in three steps: its size is capped, its record structure is checked
// here (every record inside the file, a sane header and frame, an end record,
// a bounded number of records), and only then is it drawn, in a sandboxed
// child process with a time and memory limit (PictureSandbox.h), which turns a
// crash, a hang or a runaway allocation inside a library into a refusal.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace vorb {

// Larger files are refused unread.
inline constexpr qint64 kMaxMetafileBytes = 32LL * 1024 * 1024;
// More records than this (the header included) are refused.
inline constexpr int kMaxMetafileRecords = 1 << 20;
// Frame or bounds coordinates beyond this (device units) are taken as damage.
inline constexpr qint64 kMaxMetafileCoordinate = 1 << 28;

enum class TMetafileKind { None, Enhanced, Windows };

// Tells a metafile by its first bytes (44 are enough for both kinds).
TMetafileKind SniffMetafile(const QByteArray& head);

// The bytes to hand to the decoder: the file itself for a sound EMF, for a
// sound WMF a copy whose header's size fields are set to what the records
// really are; empty when the structure is damaged or out of bounds.
QByteArray CheckedMetafile(TMetafileKind kind, const QByteArray& bytes);

// Draws the whole picture frame of the metafile at path stretched over an
// image of exactly the given size (the aspect ratio is not kept) on white, in
// Format_RGB32: an EMF's frame, a placeable WMF's bounding box, a standard
// WMF's drawn extent. Null when the path is no regular file, the file is not
// a sound metafile, or it cannot be drawn within the limits.
QImage LoadMetafile(const QString& path, QSize size);

}  // namespace vorb
