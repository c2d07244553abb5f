// SPDX-License-Identifier: MIT
// Decoding background pictures no larger than the Area needs.
#pragma once

#include <sys/stat.h>

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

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
// when the file cannot be read or is no regular file (a FIFO, a device, a
// folder), is damaged or truncated, claims an absurd size, cannot be decoded
// within the sandbox's time and memory (PictureSandbox.h; every format is
// decoded there), or is of any other format.
//
// The image holds the whole picture and is stretched over the target by the
// caller: JPEGs and bitmaps come at PictureLoadSize of their natural size,
// metafiles, which have none, at PictureLoadSize(target, target), so that
// they are drawn at the target's own size whenever it is not too large.
QImage LoadPicture(const QString& path, QSize targetSize);

// LoadPicture for pictures shown again and again: the last picture (or
// failure) is handed out again while the path, the target size and the
// file's identity (device, inode, size, modification and change times) are
// the same, so an unchanged file is decoded once, and a replaced, touched or
// vanished one is looked at anew.
class TPictureMemo {
public:
    QImage Load(const QString& path, QSize targetSize);

private:
    struct TKey {
        QString Path;
        QSize Target;
        dev_t Device;
        ino_t Inode;
        off_t Bytes;
        timespec Modified;
        timespec Changed;
        bool operator==(const TKey& other) const;
    };
    std::optional<TKey> m_key;
    QImage m_picture;
};

}  // namespace vorb
