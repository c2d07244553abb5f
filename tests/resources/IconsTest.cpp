// SPDX-License-Identifier: MIT
// The pictures of the menu and toolbar commands.
#include <QDir>
#include <QImage>
#include <QTest>
#include <tuple>

#include "CommandIcons.h"

using vorb::CommandIcon;

namespace {

// Checks that the files directly under :/icons load through CommandIcon, draw at the expected
// pixel sizes and look different when disabled. The data method turns each file name into an
// "icons/" path, and the test passes the pixmaps it draws to CoverageOf, which reports whether
// fully solid and fully clear pixels occur. Paths that lead to no picture must give a null icon.
struct Coverage {
    bool opaque = false;
    bool transparent = false;
};

Coverage CoverageOf(const QPixmap& pixmap) {
    // An image without an alpha channel reads as 255 throughout here, so it fails the check for
    // transparency.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    Coverage coverage;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            // Just the extremes count: a smoothed edge with alpha 128 sets neither flag.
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
        QTest::addColumn<QString>("path");
        const QStringList files = QDir(QStringLiteral(":/icons")).entryList(QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& file : files) {
            QTest::addRow("%s", qPrintable(file)) << QStringLiteral("icons/") + file;
        }
    }

    void commandHasPicture() {
        QFETCH(QString, path);
        const QIcon icon = CommandIcon(path);
        QVERIFY(!icon.isNull());
        for (const auto& [logical, ratio, pixels] :
             {std::tuple{16, 1.0, 16}, std::tuple{32, 1.0, 32}, std::tuple{16, 2.0, 32}}) {
            const QPixmap pixmap = icon.pixmap(QSize(logical, logical), ratio);
            // A pixmap's size is in device pixels, so 16 logical pixels at ratio 2.0 must give 32.
            QCOMPARE(pixmap.size(), QSize(pixels, pixels));
            const Coverage coverage = CoverageOf(pixmap);
            QVERIFY(coverage.opaque);
            QVERIFY(coverage.transparent);
        }
        const QPixmap disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled);
        QCOMPARE(disabled.size(), QSize(16, 16));
        QVERIFY(disabled.toImage() != icon.pixmap(QSize(16, 16), 1.0).toImage());
    }

    // Submenus have no path; a path to no picture must not pass for one either.
    void noPictureGivesNullIcon() {
        QVERIFY(CommandIcon(QString()).isNull());
        QVERIFY(CommandIcon(QStringLiteral("icons/missing.svg")).isNull());
        QVERIFY(CommandIcon(QStringLiteral("dialogs")).isNull());
    }
};

QTEST_MAIN(IconsTest)
#include "IconsTest.moc"
