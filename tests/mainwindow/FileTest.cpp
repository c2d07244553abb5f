// New, Open and Save through the real dialogs and the main window.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "Colors.h"
#include "TFMain.h"
#include "SaveChangesAnswer.h"
#include "VorbApplication.h"

using namespace vorb;

namespace {

// Answers the next modal dialog: a file dialog with a name (or cancels it
// when the name is empty), a message box by recording it and pressing OK.
struct TAnswer {
    explicit TAnswer(QString fileName = {}) : FileName(std::move(fileName)) {}
    QString FileName;
    QString BoxText, BoxCaption;
    QMessageBox::Icon BoxIcon = QMessageBox::NoIcon;
    bool Seen = false;
    void Arm() {
        QTimer::singleShot(0, [this] { Poll(); });
    }
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            Seen = true;
            if (FileName.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(FileName);
                static_cast<QDialog*>(dialog)->accept();
            }
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Seen = true;
            BoxText = box->text();
            BoxCaption = box->windowTitle();
            BoxIcon = box->icon();
            box->button(QMessageBox::Ok)->click();
            return;
        }
        QTimer::singleShot(10, [this] { Poll(); });
    }
};

void Save(TFMain& w, const QString& path) {
    TAnswer answer(path);
    answer.Arm();
    w.tbSaveClick();
    QVERIFY(answer.Seen);
}

void Open(TFMain& w, const QString& path) {
    TAnswer answer(path);
    answer.Arm();
    w.tbOpenClick();
    QVERIFY(answer.Seen);
}

}  // namespace

class FileTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void newEmptiesTheDocument();
    void saveAndOpenRoundTrip();
    void damagedFileKeepsTheDocument();
    void cancellingChangesNothing();

private:
    QTemporaryDir m_dir;
};

void FileTest::newEmptiesTheDocument() {
    TFMain w;
    w.show();
    w.Area.cells.SetState(3, 3, 40);
    w.Area.Number = 1;
    w.Area.Generation = 12;
    w.Area.Description = "notes";
    w.UpdateTitle(QStringLiteral("/tmp/x.vorb"));
    w.tbNewClick();
    QCOMPARE(CountAnimals(w.Area.cells), 0);
    QCOMPARE(w.Area.cells.ColCount(), 65);
    QVERIFY(w.Area.Description.empty());
    QCOMPARE(w.Area.Number, 0);
    QCOMPARE(w.Panels[2]->text(), QStringLiteral("0"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - [Untitled]"));
    QVERIFY(w.IsUntitled);
    // The next drawing counts from 0 and the next generation is numbered 1.
    for (int c = 5; c <= 7; ++c) {
        w.LastMouse = QPoint(c * 7 + 2, 5 * 7 + 2);
        w.iAreaClick();
    }
    QCOMPARE(w.Panels[4]->text(), QStringLiteral("3"));
    w.NextGeneration();
    QCOMPARE(w.Area.Generation, 1);
}

void FileTest::saveAndOpenRoundTrip() {
    const QString path = m_dir.filePath(QStringLiteral("ages"));  // no extension typed
    TFMain w;
    w.show();
    w.Area.cells.SetState(1, 1, 3);
    w.Area.cells.SetState(2, 1, 77);
    w.Area.cells.SetState(3, 1, 253);
    w.Area.cells.SetState(4, 1, 2);  // kept, not counted
    w.Area.Number = 3;
    w.Area.Description = "\xC2\xE8\xE4";  // Cyrillic in Windows-1251
    Save(w, path);
    const QString saved = path + QStringLiteral(".vorb");
    QVERIFY(QFile::exists(saved));
    QCOMPARE(QFileInfo(saved).size(), qint64(28 + 65 * 35 + 4 + 3));
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - ages.vorb"));
    QVERIFY(w.SelectTool());

    TFMain other;
    other.show();
    Open(other, saved);
    QCOMPARE(other.Area.Number, 3);
    QCOMPARE(other.Area.Generation, 0);
    QCOMPARE(other.Area.cells.State(2, 1), 77);
    QCOMPARE(other.Area.cells.State(4, 1), 2);
    QCOMPARE(other.Area.Description, std::string("\xC2\xE8\xE4"));
    QCOMPARE(other.Panels[4]->text(), QStringLiteral("3"));
    QCOMPARE(other.windowTitle(), QStringLiteral("Vorb - ages.vorb"));
    QVERIFY(!other.IsUntitled && other.SelectTool());
    // The same colour as before the save: aged cells show their age.
    const QPoint cell(2 * 7 + 2, 1 * 7 + 2);
    QCOMPARE(other.pArea->grab(QRect(cell, QSize(1, 1))).toImage().pixel(0, 0),
             ToQRgb(AgeColor(77, other.AgeStart, other.Appearance.AreaColor)));
}

void FileTest::damagedFileKeepsTheDocument() {
    const QString good = m_dir.filePath(QStringLiteral("good.vorb"));
    const QString bad = m_dir.filePath(QStringLiteral("bad.vorb"));
    TFMain w;
    w.show();
    w.Area.cells.SetState(1, 1, 3);
    w.Area.Number = 1;
    Save(w, good);
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    bytes.truncate(100);  // ends inside the cells
    QFile out(bad);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    w.miEditClick();
    const TAnimals before = w.Area.cells;
    TAnswer answer(bad);
    answer.Arm();
    QTimer::singleShot(50, [&answer] { answer.Arm(); });  // then the read-failure box
    w.tbOpenClick();
    QCOMPARE(answer.BoxCaption, QStringLiteral("Vorb - Error"));
    QCOMPARE(answer.BoxIcon, QMessageBox::Critical);
    QVERIFY(answer.BoxText.startsWith(QFileInfo(bad).absoluteFilePath() + QLatin1Char('\n')));
    QVERIFY(answer.BoxText.endsWith(QStringLiteral("File has an incorrect format or is damaged.")));
    QVERIFY(w.Area.cells == before);
    QCOMPARE(w.Area.Number, 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - good.vorb"));
    QVERIFY(w.SelectTool());  // the file was opened
}

void FileTest::cancellingChangesNothing() {
    TFMain w;
    w.show();
    Open(w, QString());
    Save(w, QString());
    QVERIFY(!w.SelectTool());
    QVERIFY(w.IsUntitled);
}

int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    FileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FileTest.moc"
