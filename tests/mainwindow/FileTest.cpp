// SPDX-License-Identifier: MIT
// New, Open and Save through the real dialogs and the main window.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string_view>

#include "Colors.h"
#include "DialogAnswer.h"
#include "DialogProbe.h"
#include "QtFileNames.h"
#include "QtPopulationFile.h"
#include "QtWindows1251.h"
#include "RegularFile.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"
#include "WaitCursor.h"

using namespace vorb;

namespace {

using testing::TAnswer;

// The dialog blocks inside Files(w).Save(), so the answer has to be armed before the call. An
// empty path cancels the dialog. A failed QVERIFY here returns from this helper only; the calling
// test carries on, though it is marked as failed.
void Save(TFMain& w, const QString& path) {
    TAnswer answer(path);
    answer.Arm();
    TFMainProbe::Files(w).Save();
    QVERIFY(answer.Seen);
}

// Same pattern as Save: arm first, then make the blocking call. Seen shows that a dialog really
// came up. It says nothing about whether the load worked, so callers check the document
// themselves.
void Open(TFMain& w, const QString& path) {
    TAnswer answer(path);
    answer.Arm();
    TFMainProbe::Files(w).Open();
    QVERIFY(answer.Seen);
}

// Draws one Animal at cell (c, r) with the Edit tool.
void Draw(TFMain& w, int c, int r) {
    // AreaClick takes no position, so it acts on the cell the preceding AreaMove pointed at. Cells
    // are 7 pixels apart and the 2 lands inside the cell: cell (3, 3) gives pixel (23, 23).
    TFMainProbe::Editor(w).ChooseEdit();
    TFMainProbe::Editor(w).AreaMove(TShiftState{}, c * 7 + 2, r * 7 + 2);
    TFMainProbe::Editor(w).AreaClick();
}

// A blinker put in without going through an edit, so the document is unchanged.
void Blinker(TFMain& w) {
    // Writing the cells directly bypasses the count, so Number is set by hand to match the three
    // cells.
    for (int c = 5; c <= 7; ++c) TFMainProbe::Area(w).cells.SetState(c, 5, 3);
    TFMainProbe::Area(w).Number = 3;
}

// Takes the path as bytes and uses the POSIX calls, so a name that no QString encoding would
// produce reaches the system unchanged. O_TRUNC lets a test write over a file left by an earlier
// one.
void WriteRaw(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), bytes.size()), ssize_t(bytes.size()));
    ::close(fd);
}

// QVERIFY cannot be used in a function that returns a value, so only the bytes are handed back and
// the caller judges the read by comparing them.
QByteArray ReadRaw(const QByteArray& path) {
    const auto file = files::ReadRegularFile(path.toStdString(), 1 << 20);
    return QByteArray::fromStdString(file.Bytes);
}

using TReply = testing::TSaveChangesAnswer::TReply;

}  // namespace

// Each test builds its own TFMain, puts the document into a known state through TFMainProbe, then
// runs a command whose modal dialogs are answered by a TAnswer armed beforehand. The "save
// changes?" question is answered separately, by a TSaveChangesAnswer: the one in main, or a local
// one where a test needs another reply or a count.
class FileTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function, so a missing temporary folder fails each test
    // at once instead of through odd file errors.
    void init() { QVERIFY(m_dir.isValid()); }
    void newEmptiesTheDocument();
    void saveAndOpenRoundTrip();
    void damagedFileKeepsTheDocument();
    void cancellingChangesNothing();
    void everyChangeIsAskedAboutOnClose();
    void saveChangesAnswers();
    void openStartsInTheCurrentFolder();
    void dialogsShowTheNormalPointer();
    void titleShowsTheNameLiterally();
    void namesThatAreNotUtf8OpenAndSave();
    void writeProtectedFileIsNotReplaced();

private:
    // One folder serves all the tests, since the object lives for the whole run. Files stay
    // between tests, so a test must write a file before relying on it; bad.vorb, for example, is
    // used by two tests and each writes it first.
    QTemporaryDir m_dir;
};

void FileTest::newEmptiesTheDocument() {
    TFMain w;
    w.show();
    // Every part of the document gets a value that differs from an empty one, so a field that New
    // forgets to reset shows up below.
    TFMainProbe::Area(w).cells.SetState(3, 3, 40);
    TFMainProbe::Area(w).Number = 1;
    TFMainProbe::Area(w).Generation = 12;
    TFMainProbe::Area(w).Description = "notes";
    TFMainProbe::Files(w).SetFileName(QStringLiteral("/tmp/x.vorb"));
    TFMainProbe::Files(w).New();
    QCOMPARE(CountAnimals(TFMainProbe::Area(w).cells), 0);
    QCOMPARE(TFMainProbe::Area(w).cells.ColCount(), 65);
    QVERIFY(TFMainProbe::Area(w).Description.empty());
    QCOMPARE(TFMainProbe::Area(w).Number, 0);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Generation"))->text(), QStringLiteral("0"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - [Untitled]"));
    QVERIFY(TFMainProbe::Document(w).IsUntitled);
    // The next drawing counts from 0 and the next generation is numbered 1.
    for (int c = 5; c <= 7; ++c) {
        // No tool is chosen here, so this also relies on drawing being possible straight after
        // New. For c = 5 the pixel is (37, 37).
        TFMainProbe::Editor(w).AreaMove(TShiftState{}, c * 7 + 2, 5 * 7 + 2);
        TFMainProbe::Editor(w).AreaClick();
    }
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Number"))->text(), QStringLiteral("3"));
    // Stepping an empty Area brings up a box, so the three cells drawn above are needed for a real
    // step. A Generation left at 12 would give 13 here.
    TFMainProbe::RunLoop(w).Next();
    QCOMPARE(TFMainProbe::Area(w).Generation, 1);
}

void FileTest::saveAndOpenRoundTrip() {
    const QString path = m_dir.filePath(QStringLiteral("ages"));  // no extension typed
    TFMain w;
    w.show();
    // These states are spread over the range, and only three of the four cells count as Animals,
    // which is why Number is 3.
    TFMainProbe::Area(w).cells.SetState(1, 1, 3);
    TFMainProbe::Area(w).cells.SetState(2, 1, 77);
    TFMainProbe::Area(w).cells.SetState(3, 1, 253);
    TFMainProbe::Area(w).cells.SetState(4, 1, 2);  // kept, not counted
    TFMainProbe::Area(w).Number = 3;
    TFMainProbe::Area(w).Description = "\xC2\xE8\xE4";  // Cyrillic in Windows-1251
    Save(w, path);
    const QString saved = path + QStringLiteral(".vorb");
    QVERIFY(QFile::exists(saved));
    // The 65 * 35 cells take one byte each, 2275 in all, and the last 3 is the description, one
    // byte per Windows-1251 letter. The total is 2310.
    QCOMPARE(QFileInfo(saved).size(), qint64(28 + 65 * 35 + 4 + 3));
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - ages.vorb"));
    QVERIFY(TFMainProbe::Editor(w).SelectTool());

    TFMain other;
    other.show();
    Open(other, saved);
    QCOMPARE(TFMainProbe::Area(other).Number, 3);
    QCOMPARE(TFMainProbe::Area(other).Generation, 0);
    QCOMPARE(TFMainProbe::Area(other).cells.State(2, 1), 77);
    QCOMPARE(TFMainProbe::Area(other).cells.State(4, 1), 2);
    // The description is compared as raw bytes, so a conversion to UTF-8 on the way would fail
    // here.
    QCOMPARE(TFMainProbe::Area(other).Description, std::string("\xC2\xE8\xE4"));
    QCOMPARE(other.findChild<QLabel*>(QStringLiteral("Number"))->text(), QStringLiteral("3"));
    QCOMPARE(other.windowTitle(), QStringLiteral("Vorb - ages.vorb"));
    QVERIFY(!TFMainProbe::Document(other).IsUntitled && TFMainProbe::Editor(other).SelectTool());
    // The same colour as before the save: aged cells show their age.
    const QPoint cell(2 * 7 + 2, 1 * 7 + 2);
    QCOMPARE(other.findChild<TAreaWidget*>(QStringLiteral("Area"))
                 ->grab(QRect(cell, QSize(1, 1)))
                 .toImage()
                 .pixel(0, 0),
             ToQRgb(AgeColor(77, TFMainProbe::AgeStart(other),
                             TFMainProbe::Appearance(other).AreaColor)));
}

void FileTest::damagedFileKeepsTheDocument() {
    const QString good = m_dir.filePath(QStringLiteral("good.vorb"));
    const QString bad = m_dir.filePath(QStringLiteral("bad.vorb"));
    TFMain w;
    w.show();
    TFMainProbe::Area(w).cells.SetState(1, 1, 3);
    TFMainProbe::Area(w).Number = 1;
    Save(w, good);
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    bytes.truncate(100);  // ends inside the cells
    QFile out(bad);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    // The save above left the Select tool on. Going back to Edit makes the last check mean
    // something, because only the Open can have switched the tool again.
    TFMainProbe::Editor(w).ChooseEdit();
    const TAnimals before = TFMainProbe::Area(w).cells;
    TAnswer answer(bad);
    answer.Arm();
    // Open blocks through both the file dialog and the error box, so the second arming has to come
    // from a timer that fires meanwhile. Alive is the timer's context: once it is destroyed, the
    // lambda no longer runs.
    QTimer::singleShot(50, &answer.Alive,
                       [&answer] { answer.Arm(); });  // then the read-failure box
    TFMainProbe::Files(w).Open();
    QCOMPARE(answer.BoxCaption, QStringLiteral("Vorb - Error"));
    QCOMPARE(answer.BoxIcon, QMessageBox::Critical);
    QVERIFY(answer.BoxText.startsWith(QFileInfo(bad).absoluteFilePath() + QLatin1Char('\n')));
    QVERIFY(answer.BoxText.endsWith(QStringLiteral("File has an incorrect format or is damaged.")));
    QVERIFY(TFMainProbe::Area(w).cells == before);
    QCOMPARE(TFMainProbe::Area(w).Number, 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - good.vorb"));
    QVERIFY(TFMainProbe::Editor(w).SelectTool());  // the file was opened
}

void FileTest::cancellingChangesNothing() {
    TFMain w;
    w.show();
    // An empty path makes TAnswer cancel. A completed open or save switches to the Select tool and
    // gives the document a name, so the two checks below would catch either.
    Open(w, QString());
    Save(w, QString());
    QVERIFY(!TFMainProbe::Editor(w).SelectTool());
    QVERIFY(TFMainProbe::Document(w).IsUntitled);
}

void FileTest::everyChangeIsAskedAboutOnClose() {
    // Each case runs on a fresh window and makes one kind of change. A new case counts as a change
    // unless its name is added to the exceptions in the loop below.
    const struct {
        const char* name;
        std::function<void(TFMain&)> change;
    } changes[] = {
        {"nothing", [](TFMain&) {}},
        {"step of an empty Area",
         [](TFMain& w) {
             // Stepping with no Animals opens a box that would block Next, so an answer must be
             // waiting. The case expects no question on close, because nothing was altered.
             TAnswer noAnimals;
             noAnimals.Arm();
             TFMainProbe::RunLoop(w).Next();
             QVERIFY(noAnimals.Seen);
         }},
        {"draw", [](TFMain& w) { Draw(w, 3, 3); }},
        {"step",
         [](TFMain& w) {
             // Blinker leaves the document unmarked, so the question on close can come only from
             // the step. Drawing the cells would hide a step that forgot to mark the change.
             Blinker(w);
             TFMainProbe::RunLoop(w).Next();
         }},
        {"run",
         [](TFMain& w) {
             Blinker(w);
             // Stop is scheduled before Run begins, so that it arrives while the generations are
             // running.
             QTimer::singleShot(50, &w, [&w] { TFMainProbe::RunLoop(w).Stop(); });
             TFMainProbe::RunLoop(w).Run();
         }},
        {"cut",
         [](TFMain& w) {
             // The Area is empty here, so a cut counts as a change even when it removes no
             // Animals.
             TFMainProbe::Editor(w).SelectAll();
             TFMainProbe::Editor(w).Cut();
         }},
        {"paste",
         [](TFMain& w) {
             // The buffer is filled directly instead of by a cut, so Paste is the only thing that
             // can mark the document.
             TFMainProbe::Document(w).RegionBuffer = TAnimals(2, 2);
             TFMainProbe::Document(w).RegionCols = TFMainProbe::Document(w).RegionRows = 2;
             TFMainProbe::Editor(w).Paste();
         }},
        {"properties: size",
         [](TFMain& w) {
             // The dialog blocks inside trigger(), so its input is queued first and runs once the
             // dialog's event loop starts.
             QTimer::singleShot(0, TFMainProbe::FProp(w), [&w] {
                 TFPropProbe::seColCount(TFMainProbe::FProp(w))->SetValue(40);
                 TFPropProbe::bbOK(TFMainProbe::FProp(w))->click();
             });
             TFMainProbe::Action(w, TCommand::Properties)->trigger();
             QCOMPARE(TFMainProbe::Area(w).ColCount, 40);
         }},
        {"properties: no change",
         [](TFMain& w) {
             // Pressing OK with the values untouched must not mark the document.
             QTimer::singleShot(0, TFMainProbe::FProp(w),
                                [&w] { TFPropProbe::bbOK(TFMainProbe::FProp(w))->click(); });
             TFMainProbe::Action(w, TCommand::Properties)->trigger();
         }},
    };
    for (const auto& c : changes) {
        TFMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        c.change(w);
        // The string_view compares the text; comparing the char pointers would compare addresses.
        const bool changed = std::string_view(c.name) != "nothing" &&
                             std::string_view(c.name) != "step of an empty Area" &&
                             std::string_view(c.name) != "properties: no change";
        // Made after the change, so Asked counts only questions raised by closing. With Cancel,
        // close() returns false and the window stays.
        testing::TSaveChangesAnswer answer(TReply::Cancel);
        QCOMPARE(w.close(), !changed);
        QCOMPARE(answer.Asked, changed ? 1 : 0);
        if (!changed) continue;
        QVERIFY2(w.isVisible(), c.name);  // Cancel keeps the window and the work
        answer.Reply = TReply::Discard;
        QVERIFY2(w.close(), c.name);
        QVERIFY(!w.isVisible());
    }
}

void FileTest::saveChangesAnswers() {
    TFMain w;
    w.show();
    testing::TSaveChangesAnswer answer(TReply::Cancel);
    Draw(w, 3, 3);
    {
        // Draw marked the document, so Open and New must each ask first, and Cancel must stop them
        // before a file dialog appears. That gives 2 for Asked below.
        TAnswer noDialog;  // would cancel an open dialog, which must not appear
        noDialog.Arm();
        TFMainProbe::Files(w).Open();
        TFMainProbe::Files(w).New();
        QVERIFY(!noDialog.Seen);
    }
    QCOMPARE(answer.Asked, 2);
    QCOMPARE(TFMainProbe::Area(w).Number, 1);  // Cancel kept everything

    // Save while untitled asks for a name; a cancelled dialog cancels New.
    answer.Reply = TReply::Save;
    {
        TAnswer cancel;
        cancel.Arm();
        TFMainProbe::Files(w).New();
        QVERIFY(cancel.Seen);
    }
    QCOMPARE(TFMainProbe::Area(w).Number, 1);
    const QString path = m_dir.filePath(QStringLiteral("kept.vorb"));
    {
        TAnswer name(path);
        name.Arm();
        TFMainProbe::Files(w).New();
        QVERIFY(name.Seen);
    }
    QCOMPARE(TFMainProbe::Area(w).Number, 0);  // saved, then New went on
    // The file holds the one Animal drawn before New, while the window is already empty: the save
    // came first.
    QCOMPARE(ReadPopulationFile(path).Population.Number, 1);

    // Save does what File > Save does, for a titled document too: the dialog
    // asks for the name, and cancelling it cancels the command.
    Open(w, path);
    // Cell (5, 5) differs from the (3, 3) already in the file, so the count goes from 1 to 2.
    Draw(w, 5, 5);
    {
        TAnswer cancel;
        cancel.Arm();
        TFMainProbe::Files(w).New();
        QVERIFY(cancel.Seen);
    }
    QCOMPARE(TFMainProbe::Area(w).Number, 2);
    // The cancelled dialog must leave the file alone, so it still has the count from the first
    // save.
    QCOMPARE(ReadPopulationFile(path).Population.Number, 1);
    {
        TAnswer name(path);
        name.Arm();
        TFMainProbe::Files(w).New();
        QVERIFY(name.Seen);
    }
    QCOMPARE(ReadPopulationFile(path).Population.Number, 2);

    // A failed save shows why and cancels the command.
    Open(w, path);
    Draw(w, 7, 7);
    // A named pipe exists under the chosen name but is not a regular file, which makes the save
    // fail after the dialog has been accepted.
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.vorb"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TAnswer box(fifo);
    box.Repeat = true;  // the dialog, then the error
    box.Arm();
    TFMainProbe::Files(w).New();
    QCOMPARE(box.BoxText,
             fifo + QStringLiteral("\nIt is not a regular file; nothing was written."));
    QCOMPARE(box.BoxCaption, QStringLiteral("Vorb - Error"));
    // Two Animals came from the file and one was drawn. New did not go on after the failed save,
    // so all three are still there.
    QCOMPARE(TFMainProbe::Area(w).Number, 3);

    // Open and Save clear the mark: closing then asks nothing.
    answer.Asked = 0;
    Save(w, path);
    QVERIFY(w.close());
    QCOMPARE(answer.Asked, 0);
}

void FileTest::openStartsInTheCurrentFolder() {
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    TFMain w;
    w.show();
    TAnswer cancel;
    cancel.Arm();
    TFMainProbe::Files(w).Open();
    // The folder is put back before any check, because a failing check returns at once and would
    // leave the later tests in the temporary folder.
    QDir::setCurrent(before);
    QVERIFY(cancel.Seen);
    QCOMPARE(cancel.Folder, QDir(m_dir.path()).absolutePath());  // not "Computer"
}

void FileTest::dialogsShowTheNormalPointer() {
    const QString bad = m_dir.filePath(QStringLiteral("bad.vorb"));
    WriteRaw(QFile::encodeName(bad), "short");
    TFMain w;
    w.show();
    TAnswer open(bad);
    open.Arm();
    QTimer::singleShot(50, &open.Alive, [&open] { open.Arm(); });  // then the read-failure box
    TFMainProbe::Files(w).Open();
    TAnswer save;
    save.Arm();
    TFMainProbe::Files(w).Save();
    TAnswer box;
    box.Arm();
    {
        // Start-up reads its file under the hourglass: the box still shows the pointer.
        TWaitCursor outer;
        // Setting the file and loading it directly skips the file dialog, so the error box is the
        // only window that box can record.
        TFMainProbe::Files(w).SetChosenFile(bad);
        TFMainProbe::Files(w).LoadPopulation();
    }
    // Two entries, one for the file dialog and one for the error box after it.
    QCOMPARE(open.Cursors, (QList<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor}));
    QCOMPARE(save.Cursors, QList<Qt::CursorShape>{Qt::ArrowCursor});
    QCOMPARE(box.Cursors, QList<Qt::CursorShape>{Qt::ArrowCursor});
    // Runs after outer has gone out of scope. A wait cursor that was set but not restored on one
    // of the failure paths would still be found here.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void FileTest::titleShowsTheNameLiterally() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Qt reads [*] in a window title as the place for the modified mark and takes a doubled one as
    // literal text. A name with two in a row shows whether each is escaped.
    for (const QString& name : {QStringLiteral("x[*]y.vorb"), QStringLiteral("[*][*].vorb")}) {
        TFMainProbe::Files(w).SetFileName(m_dir.filePath(name));
        // The title of the window handle is the text after Qt has dealt with the marks;
        // windowTitle() would give back the raw string.
        QCOMPARE(w.windowHandle()->title(), QStringLiteral("Vorb - ") + name);
    }
    // With the flag set, a [*] still taken as a placeholder would turn into a modified mark.
    w.setWindowModified(true);
    QCOMPARE(w.windowHandle()->title(), QStringLiteral("Vorb - [*][*].vorb"));
}

void FileTest::namesThatAreNotUtf8OpenAndSave() {
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, so the name cannot survive an ordinary
    // conversion to QString and back.
    const QByteArray raw = QFile::encodeName(m_dir.path()) + "/a\xff\xfe.vorb";
    TArea area;
    SetAreaSize(area);
    area.cells.SetState(2, 2, 3);
    TPopulationFileState state;
    WriteRaw(raw, QByteArray::fromStdString(WritePopulation(state, area)));

    TFMain w;
    w.show();
    TFMainProbe::Files(w).SetChosenFile(DecodeFileName(raw));
    // No dialog is expected. The answer is armed so that an error box would be recorded and closed
    // instead of blocking the test.
    TAnswer failure;
    failure.Arm();
    TFMainProbe::Files(w).LoadPopulation();
    QVERIFY(!failure.Seen);
    QCOMPARE(TFMainProbe::Area(w).Number, 1);
    // Each undecodable byte is shown as one replacement character, so the title has two.
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - a\uFFFD\uFFFD.vorb"));
    Draw(w, 4, 4);
    QVERIFY(TFMainProbe::Files(w).SaveDocument(false));  // under the same bytes
    // Reading back through the raw bytes proves that the save hit the same file: one loaded Animal
    // and one drawn make 2.
    QCOMPARE(ReadPopulation(ReadRaw(raw)).Population.Number, 2);
    ::unlink(raw.constData());  // QTemporaryDir cannot remove such a name
}

// Save (Ctrl+S) onto a file made read-only, once the name is chosen and the
// replacing agreed to: refused with the system's reason, as cp refuses it,
// and the file stays as it was, in either format and either language.
void FileTest::writeProtectedFileIsNotReplaced() {
    // The extension selects the format, and the second case also switches the language. Only the
    // caption is translated; the system's reason stays the same in both.
    const struct {
        const char* name;
        bool russian;
        const char* caption;
    } cases[] = {
        {"locked.vorb", false, "Vorb - Error"},
        {"locked.rle", true, "Vorb - Ошибка"},
    };
    for (const auto& c : cases) {
        const QString path = m_dir.filePath(QString::fromUtf8(c.name));
        const QByteArray raw = QFile::encodeName(path);
        WriteRaw(raw, "old");
        QCOMPARE(::chmod(raw.constData(), 0444), 0);
        TFMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (c.russian) TFMainProbe::Action(w, TCommand::Russian)->trigger();
        Draw(w, 3, 3);
        TAnswer answer(path);
        answer.Repeat = true;  // the file dialog, then the error box
        answer.Arm();
        // The shortcut goes through the real key handling, so the window must be exposed and the
        // answer armed before this line.
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!answer.BoxText.isEmpty());
        QCOMPARE(answer.BoxCaption, QString::fromUtf8(c.caption));
        QCOMPARE(answer.BoxText, path + QStringLiteral("\nPermission denied"));
        QCOMPARE(ReadRaw(raw), QByteArray("old"));
        struct stat st {};
        QCOMPARE(::stat(raw.constData(), &st), 0);
        // The mask drops the file type bits and keeps the permissions, which must still be the
        // 0444 set above.
        QCOMPARE(st.st_mode & 07777, mode_t(0444));
        QVERIFY(TFMainProbe::Document(w).IsUntitled);  // nothing was saved
        QVERIFY(QDir(m_dir.path()).entryList({QStringLiteral(".locked*")}, QDir::Hidden).isEmpty());
    }
}

int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    // Stands for the whole run, so a window closed with unsaved work in a test that has no answer
    // of its own does not wait for a reply. It is created after the application object and so
    // destroyed before it.
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    FileTest test;
    // qExec returns the number of failed tests, so the exit code is 0 only when all of them pass.
    return QTest::qExec(&test, argc, argv);
}

#include "FileTest.moc"
