// SPDX-License-Identifier: MIT
// The Properties dialog's picture paths given special files: a FIFO, or a link
// to one, is passed over like any file that is no picture, without hanging.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "DialogProbe.h"
#include "TFProp.h"
#include "TempFolder.h"

namespace {

// Gives the Properties dialog a FIFO, directly or through a link, as its background picture, once
// through the browse button and once through the stored values. The QApplication is made on first
// use and shared by the tests, since widgets need one and a process can have only one at a time.
QApplication& App() {
    // QApplication keeps a reference to argc and the argv pointer, so both must live as long as it
    // does. The platform is read when it is constructed, so the variable is set before that.
    static int argc = 1;
    static char name[] = "fault_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

class PropPictureFileTest : public vorb::test::TTempFolderTest {
protected:
    void SetUp() override {
        App();
        TTempFolderTest::SetUp();
        // A fatal failure inside the base SetUp() returns only from there; this stops before paths
        // are built on an empty folder name.
        ASSERT_FALSE(m_dir.empty());
        ASSERT_EQ(::mkfifo(Path("fifo.bmp").c_str(), 0600), 0);
        ASSERT_EQ(::symlink(Path("fifo.bmp").c_str(), Path("link.jpg").c_str()), 0);
    }
};

TEST_F(PropPictureFileTest, BrowsePassesOverFifos) {
    for (const char* name : {"fifo.bmp", "link.jpg"}) {
        SCOPED_TRACE(name);
        vorb::TFProp dialog;
        const QString file = QString::fromStdString(Path(name));
        // Stands in for the file chooser, so the click returns without anyone to answer it.
        dialog.ChoosePictureFile = [file](const QString&) { return file; };
        vorb::test::TFifoRelease rescue(Path("fifo.bmp"));
        vorb::TFPropProbe::bbPicture(dialog)->click();
        EXPECT_FALSE(rescue.Released());
        EXPECT_TRUE(vorb::TFPropProbe::PickedPictureFile(dialog).isEmpty());
        EXPECT_FALSE(vorb::TFPropProbe::cbBack(dialog)->isChecked());
        EXPECT_FALSE(vorb::TFPropProbe::AreaImage(dialog)->HasPicture());
    }
}

TEST_F(PropPictureFileTest, ShowingWithAFifoBackgroundShowsTheColour) {
    vorb::TPropValues values;
    values.Background = true;
    values.BackgroundFile = Path("link.jpg");
    vorb::TFProp dialog;
    vorb::test::TFifoRelease rescue(Path("fifo.bmp"));
    dialog.FormShow(values);
    EXPECT_FALSE(rescue.Released());
    // Unlike a refused browse, a stored background that cannot be loaded keeps its box checked;
    // the area just shows its colour.
    EXPECT_TRUE(vorb::TFPropProbe::cbBack(dialog)->isChecked());
    EXPECT_FALSE(vorb::TFPropProbe::AreaImage(dialog)->HasPicture());
    EXPECT_EQ(vorb::TFPropProbe::AreaImage(dialog)->Color(), values.AreaColor);
}

}  // namespace
