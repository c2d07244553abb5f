// SPDX-License-Identifier: MIT
// A metafile of any bytes, checked and then drawn in this process, so that the
// fuzzer sees the decoders' coverage and every fault in them; the program
// itself draws in the picture sandbox, which turns such a fault into a refusal.
#include <QByteArray>
#include <QImage>

#include "FuzzEntries.h"
#include "MetafileLoader.h"
#include "MetafilePainter.h"

namespace vorb::fuzz {

int Metafile(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TMetafileKind kind = SniffMetafile(bytes.left(44));
    const QByteArray checked = CheckedMetafile(kind, bytes);
    if (checked.isEmpty()) return 0;
    Check(kind != TMetafileKind::None, "a file of no metafile kind passed the check");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    const uchar* pixels = image.constBits();
    if (kind == TMetafileKind::Enhanced) {
        (void)PaintEmf(checked, image);
    } else {
        (void)PaintWmf(checked, image);
    }
    Check(image.constBits() == pixels && image.format() == QImage::Format_RGB32 &&
              image.size() == QSize(64, 48),
          "the painter replaced the image");
    return 0;
}

}  // namespace vorb::fuzz
