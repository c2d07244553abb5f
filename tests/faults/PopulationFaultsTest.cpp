// SPDX-License-Identifier: MIT
// Population and Life pattern files that are not files or are too large:
// FIFOs, links to them, devices, folders and a huge sparse file as the file to
// open (from the command line, the open dialog or a drop) or to save to, and a
// full disk. None may hang the program or cost the document.
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DialogAnswer.h"
#include "PatternFormats.h"
#include "QtPopulationFile.h"
#include "QtWindows1251.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"

using namespace vorb;
using testing::TAnswer;

// Drives a real main window through TFMainProbe with paths that must not be read or overwritten. A
// test usually fills a new TFMain with something to lose, arms a TAnswer, runs one command, then
// compares the message box and the document with what is expected. Arming comes before the command
// because the box appears while the command is still running, or soon after it for a drop. The
// tests share one temporary folder, so names made by one are still there for the next.
class PopulationFaultsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, while m_dir lives as long as the test object.
    // From the second call on the FIFOs exist already, hence EEXIST counts as success.
    void init() {
        QVERIFY(m_dir.isValid());
        for (const char* fifo : {"fifo.vorb", "fifo.rle", "fifo"})
            QVERIFY(::mkfifo(Path(fifo).constData(), 0600) == 0 || errno == EEXIST);
    }
    void onlyRegularFilesAreRead();
    void openDialogChoosingAFifo();
    void savingToAFifoIsRefused();
    void fullDiskShowsTheSystemText();
    void droppedFifoIsNotRead();
    void savingOverAnOpenedPatternsFifoIsRefused();

private:
    QByteArray Path(const char* name) const { return QFile::encodeName(m_dir.filePath(name)); }
    QTemporaryDir m_dir;
};

namespace {

// One Animal the failed commands must leave in place.
void Mark(TFMain& w) {
    // The count is set by hand along with the cell, so that ExpectReadFailure can check both.
    TFMainProbe::Area(w).cells.SetState(1, 1, 3);
    TFMainProbe::Area(w).Number = 1;
}

// A .vorb file, or a name that says nothing, gets the generic read failure; a
// pattern's extension says why, as the commands for scripts do.
void ExpectReadFailure(
    TFMain& w, const QString& path, const TAnswer& box,
    const QString& why = QStringLiteral("File has an incorrect format or is damaged.")) {
    QVERIFY2(box.Seen, qPrintable(path));
    QVERIFY2(box.BoxText.endsWith(QLatin1Char('\n') + why), qPrintable(box.BoxText));
    QCOMPARE(TFMainProbe::Area(w).Number, 1);
    QCOMPARE(TFMainProbe::Area(w).cells.State(1, 1), 3);
    QVERIFY(TFMainProbe::Document(w).IsUntitled);
}

}  // namespace

void PopulationFaultsTest::onlyRegularFilesAreRead() {
    QVERIFY(::symlink(Path("fifo.vorb").constData(), Path("link.vorb").constData()) == 0 ||
            errno == EEXIST);
    QVERIFY(::symlink(Path("fifo.rle").constData(), Path("link.cells").constData()) == 0 ||
            errno == EEXIST);
    // Past the largest pattern file read; sparse, so nothing is written.
    const int fd = ::open(Path("huge.rle").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::ftruncate(fd, off_t(pattern::kMaxPatternFileBytes) + 1), 0);
    ::close(fd);
    const QString generic = QStringLiteral("File has an incorrect format or is damaged.");
    const QString notRegular = QStringLiteral("not a regular file");
    for (const auto& [path, why] : std::initializer_list<std::pair<QString, QString>>{
             {m_dir.filePath("fifo.vorb"), generic},
             {m_dir.filePath("link.vorb"), generic},
             {QStringLiteral("/dev/zero"), generic},
             {m_dir.path(), generic},
             {m_dir.filePath("fifo.rle"), notRegular},
             {m_dir.filePath("link.cells"), notRegular},
             {m_dir.filePath("fifo"), generic},
             {m_dir.filePath("huge.rle"), QStringLiteral("the file is too large")}}) {
        TFMain w;
        w.show();
        Mark(w);
        TFMainProbe::Files(w).SetChosenFile(path);  // as start-up sets it from the command line
        TAnswer box;
        box.Arm();
        TFMainProbe::Files(w).LoadPopulation();
        ExpectReadFailure(w, path, box, why);
    }
}

void PopulationFaultsTest::openDialogChoosingAFifo() {
    TFMain w;
    w.show();
    Mark(w);
    TAnswer answer(m_dir.filePath("fifo.vorb"));
    answer.Arm();
    QTimer::singleShot(100, &answer.Alive, [&answer] { answer.Arm(); });  // the read failure
    TFMainProbe::Files(w).Open();
    QVERIFY(answer.BoxText.endsWith(QStringLiteral("File has an incorrect format or is damaged.")));
    QCOMPARE(TFMainProbe::Area(w).Number, 1);
}

void PopulationFaultsTest::savingToAFifoIsRefused() {
    TFMain w;
    w.show();
    Mark(w);
    TFMainProbe::Files(w).SetFileName(m_dir.filePath("fifo.vorb"));
    TAnswer box;
    box.Arm();
    QVERIFY(!TFMainProbe::Files(w).SaveDocument(false));
    QCOMPARE(box.BoxCaption, QStringLiteral("Vorb - Error"));
    QCOMPARE(box.BoxText, m_dir.filePath("fifo.vorb") +
                              QStringLiteral("\nIt is not a regular file; nothing was written."));
    struct stat st {};
    QCOMPARE(::lstat(Path("fifo.vorb").constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

void PopulationFaultsTest::fullDiskShowsTheSystemText() {
    const QByteArray disk = Path("disk");
    QVERIFY(::mkdir(disk.constData(), 0755) == 0);
    if (::mount("tmpfs", disk.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("cannot mount a small tmpfs here");
    const QString path = m_dir.filePath("disk/old.vorb");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    TFMain w;
    w.show();
    TFMainProbe::Area(w).ColCount = TFMainProbe::Area(w).RowCount =
        300;  // 90,000 cells: more than the disk holds
    SetAreaSize(TFMainProbe::Area(w));
    TFMainProbe::Files(w).SetFileName(path);
    TAnswer box;
    box.Arm();
    const bool saved = TFMainProbe::Files(w).SaveDocument(false);
    QFile old(path);
    const bool opened = old.open(QIODevice::ReadOnly);
    const QByteArray contents = old.readAll();
    old.close();
    ::umount(disk.constData());
    QVERIFY(!saved);
    QCOMPARE(box.BoxText, path + QStringLiteral("\nNo space left on device"));
    QVERIFY(opened);
    QCOMPARE(contents, QByteArray("old contents"));
}

void PopulationFaultsTest::droppedFifoIsNotRead() {
    TFMain w;
    w.show();
    Mark(w);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(m_dir.filePath("fifo.rle"))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
    TAnswer box;
    box.Arm();
    QApplication::sendEvent(&w, &drop);
    QTRY_VERIFY(box.Seen);
    ExpectReadFailure(w, m_dir.filePath("fifo.rle"), box, QStringLiteral("not a regular file"));
}

// The opened pattern's file was replaced by a FIFO: the plain save of its
// format is refused and the FIFO stays.
void PopulationFaultsTest::savingOverAnOpenedPatternsFifoIsRefused() {
    const QString path = m_dir.filePath("opened.rle");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x = 1, y = 1\no!\n");
    }
    TFMain w;
    w.show();
    TFMainProbe::Files(w).SetChosenFile(path);
    TFMainProbe::Files(w).LoadPopulation();
    QCOMPARE(TFMainProbe::Area(w).Number, 1);
    QCOMPARE(::unlink(Path("opened.rle").constData()), 0);
    QCOMPARE(::mkfifo(Path("opened.rle").constData(), 0600), 0);
    TAnswer box;
    box.Arm();
    QVERIFY(!TFMainProbe::Files(w).SaveDocument(false));
    QCOMPARE(box.BoxText,
             path + QStringLiteral("\nIt is not a regular file; nothing was written."));
    struct stat st {};
    QCOMPARE(::lstat(Path("opened.rle").constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

int main(int argc, char** argv) {
    // Widgets need the application object, so it is built first; saveChanges stays in scope for
    // the whole run.
    TVorbApplication app(argc, argv);
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    PopulationFaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PopulationFaultsTest.moc"
