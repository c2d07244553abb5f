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

// Reads a JPEG, a Windows bitmap, an enhanced metafile (EMF) or a Windows
// metafile (WMF), told apart by content, not by name, in Format_RGB32. Null
// when the file cannot be read, is damaged or truncated, claims an absurd
// size, cannot be decoded within the metafile limits (MetafileLoader.h), or
// is of any other format.
//
// The image holds the whole picture and is stretched over the target by the
// caller: JPEGs and bitmaps come at PictureLoadSize of their natural size,
// metafiles, which have none, at PictureLoadSize(target, target), so that
// they are drawn at the target's own size whenever it is not too large.
QImage LoadPicture(const QString& path, QSize targetSize);

}  // namespace vorb
