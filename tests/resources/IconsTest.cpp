// The pictures of the menu and toolbar commands.
#include <QImage>
#include <QTest>
#include <tuple>

#include "CommandIcons.h"

using vorb::CommandIcon;
using vorb::CommandIconPath;

namespace {

struct Coverage {
    bool opaque = false;
    bool transparent = false;
};

Coverage CoverageOf(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    Coverage coverage;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha == 255) coverage.opaque = true;
            if (alpha == 0) coverage.transparent = true;
        }
    }
    return coverage;
}

}  // namespace

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void commandHasPicture_data() {
        QTest::addColumn<int>("tag");
        for (int tag : {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 27, 28,
                        29, 30, 31, 32, 33, 35, 36, 37, 39, 41, 42, 43, 44, 45}) {
            QTest::addRow("%d", tag) << tag;
        }
    }

    void commandHasPicture() {
        QFETCH(int, tag);
        QVERIFY(!CommandIconPath(tag).isEmpty());
        const QIcon icon = CommandIcon(tag);
        QVERIFY(!icon.isNull());
        for (const auto& [logical, ratio, pixels] :
             {std::tuple{16, 1.0, 16}, std::tuple{32, 1.0, 32}, std::tuple{16, 2.0, 32}}) {
            const QPixmap pixmap = icon.pixmap(QSize(logical, logical), ratio);
            QCOMPARE(pixmap.size(), QSize(pixels, pixels));
            const Coverage coverage = CoverageOf(pixmap);
            QVERIFY(coverage.opaque);
            QVERIFY(coverage.transparent);
        }
        const QPixmap disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled);
        QCOMPARE(disabled.size(), QSize(16, 16));
        QVERIFY(disabled.toImage() != icon.pixmap(QSize(16, 16), 1.0).toImage());
    }

    void submenuHasNoPicture_data() {
        QTest::addColumn<int>("tag");
        for (int tag : {0, 10, 16, 25, 26, 34, 38, 40}) QTest::addRow("%d", tag) << tag;
    }

    void submenuHasNoPicture() {
        QFETCH(int, tag);
        QVERIFY(CommandIconPath(tag).isEmpty());
        QVERIFY(CommandIcon(tag).isNull());
    }
};

QTEST_MAIN(IconsTest)
#include "IconsTest.moc"
