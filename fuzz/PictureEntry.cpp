// SPDX-License-Identifier: MIT
// A background picture of any bytes, through the loader as the program calls
// it: the sandbox child that draws metafiles included. The first byte picks the
// file's extension (bits 0-1) and the target size (bits 2-3); the loader tells
// the formats apart by content, so every extension meets every format.
#include <unistd.h>

#include <QFileInfo>
#include <QImage>
#include <QSize>
#include <QString>

#include "FuzzEntries.h"
#include "FuzzEnvironment.h"
#include "PictureLoader.h"

namespace vorb::fuzz {

int Picture(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kExtensions[] = {"jpg", "bmp", "emf", "wmf"};
    static const QSize kTargets[] = {{64, 48}, {1, 1}, {333, 17}, {1000, 700}};
    const QString path =
        RootFolder() + QStringLiteral("/picture/input.") + QLatin1String(kExtensions[data[0] & 3]);
    const QSize target = kTargets[data[0] >> 2 & 3];
    WriteWholeFile(path, reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const QString escaped = RootFolder() + QStringLiteral("/picture/sandbox-escaped");
    QImage image;
    bool threw = false;
    try {
        image = LoadPicture(path, target);
    } catch (...) {  // foreign exceptions too, such as a Rust panic
        threw = true;
    }
    if (getpid() != PreparedProcess()) {
        // The sandbox's child came back out of the loader, by a return or an
        // exception: whatever it ran from here on would be the caller's code
        // in a copy of the process. It leaves word for the parent and ends.
        WriteWholeFile(escaped, "", 0);
        _exit(1);
    }
    Check(!QFileInfo::exists(escaped), "the sandbox's child returned into the loader's caller");
    Check(!threw, "the loader threw");
    if (image.isNull()) return 0;
    Check(image.format() == QImage::Format_RGB32, "a picture not in Format_RGB32");
    Check(image.width() <= target.width() && image.height() <= target.height(),
          "a picture larger than its target");
    Check(static_cast<qint64>(image.width()) * image.height() <= kMaxPicturePixels,
          "a picture above the pixel bound");
    return 0;
}

}  // namespace vorb::fuzz
