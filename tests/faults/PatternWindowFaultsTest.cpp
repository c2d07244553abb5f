// Life pattern files that are not files or are too large: FIFOs, links to
// them and a huge sparse file, opened, dropped or saved to. None may hang the
// program or cost the document.
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DialogAnswer.h"
#include "PatternFormats.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"

using namespace vorb;
using testing::TAnswer;

class PatternWindowFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        QVERIFY(::mkfifo(Path("fifo.rle").constData(), 0600) == 0 || errno == EEXIST);
    }
    void onlyRegularFilesAreRead();
    void droppedFifoIsNotRead();
    void savingOverAFifoIsRefused();

private:
    QByteArray Path(const char* name) const { return QFile::encodeName(m_dir.filePath(name)); }
    QTemporaryDir m_dir;
};

namespace {

void Mark(TFMain& w) {
    TFMainProbe::Area(w).cells.SetState(1, 1, 3);
    TFMainProbe::Area(w).Number = 1;
}

void ExpectReadFailure(TFMain& w, const QString& path, const TAnswer& box) {
    QVERIFY2(box.Seen, qPrintable(path));
    QVERIFY(box.BoxText.endsWith(QStringLiteral("File has an incorrect format or is damaged.")));
    QCOMPARE(TFMainProbe::Area(w).Number, 1);
    QCOMPARE(TFMainProbe::Area(w).cells.State(1, 1), 3);
    QVERIFY(TFMainProbe::Document(w).IsUntitled);
}

}  // namespace

void PatternWindowFaultsTest::onlyRegularFilesAreRead() {
    QVERIFY(::symlink(Path("fifo.rle").constData(), Path("link.cells").constData()) == 0 ||
            errno == EEXIST);
    QVERIFY(::mkfifo(Path("fifo").constData(), 0600) == 0 || errno == EEXIST);
    // Past the largest pattern file read; sparse, so nothing is written.
    const int fd = ::open(Path("huge.rle").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::ftruncate(fd, off_t(pattern::kMaxPatternFileBytes) + 1), 0);
    ::close(fd);
    for (const char* name : {"fifo.rle", "link.cells", "fifo", "huge.rle"}) {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        TFMain w;
        w.show();
        Mark(w);
        TFMainProbe::ODFileName(w) = path;  // as start-up sets it from the command line
        TAnswer box;
        box.Arm();
        TFMainProbe::LoadPopulation(w);
        ExpectReadFailure(w, path, box);
    }
}

void PatternWindowFaultsTest::droppedFifoIsNotRead() {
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
    ExpectReadFailure(w, m_dir.filePath("fifo.rle"), box);
}

// The opened pattern's file was replaced by a FIFO: the plain save of its
// format is refused and the FIFO stays.
void PatternWindowFaultsTest::savingOverAFifoIsRefused() {
    const QString path = m_dir.filePath("opened.rle");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x = 1, y = 1\no!\n");
    }
    TFMain w;
    w.show();
    TFMainProbe::ODFileName(w) = path;
    TFMainProbe::LoadPopulation(w);
    QCOMPARE(TFMainProbe::Area(w).Number, 1);
    QCOMPARE(::unlink(Path("opened.rle").constData()), 0);
    QCOMPARE(::mkfifo(Path("opened.rle").constData(), 0600), 0);
    TAnswer box;
    box.Arm();
    QVERIFY(!TFMainProbe::SaveDocument(w, false));
    QCOMPARE(box.BoxText,
             path + QStringLiteral("\nIt is not a regular file; nothing was written."));
    struct stat st {};
    QCOMPARE(::lstat(Path("opened.rle").constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    PatternWindowFaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PatternWindowFaultsTest.moc"
