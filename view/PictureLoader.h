// Decoding background pictures no larger than the Area needs.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace vorb {

// The most pixels a loaded picture keeps: 16 MiB at 32 bits, which bounds the
// background's memory whatever the Area's size.
inline constexpr qint64 kMaxPicturePixels = 4 * 1024 * 1024;

// Bitmaps claiming more pixels than this are refused before decoding.
inline constexpr qint64 kMaxBitmapPixels = 64 * 1024 * 1024;

// The size a picture of the given natural size is loaded at for a target:
// neither side beyond the natural side or the target's, then shrunk evenly
// until at most kMaxPicturePixels remain. It is stretched over the target
// later, so the aspect ratio need not be kept.
QSize PictureLoadSize(QSize natural, QSize target);

// Reads a JPEG or Windows bitmap file (told apart by content, not by name) and
// returns it stretched to PictureLoadSize, in Format_RGB32. Null when the file
// cannot be read, is damaged or truncated, claims an absurd size, or is of any
// other format.
QImage LoadPicture(const QString& path, QSize targetSize);

}  // namespace vorb
