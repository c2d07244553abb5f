// SPDX-License-Identifier: MIT
// The file commands and Undo/Redo built on their own, without the main
// window: the document, a menu and actions, and hooks that write down what
// the commands ask of the window.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "AgePalette.h"
#include "DialogAnswer.h"
#include "FileCommands.h"
#include "LanguageTables.h"
#include "UndoCommands.h"

using namespace vorb;

namespace {

using TReply = testing::TSaveChangesAnswer::TReply;

// The shared records and both command sets, with every hook writing down its name.
struct TCommands {
    // Declared first, so it is destroyed last: the menu, actions and Area are its children and are
    // deleted with it, after Files and Undo, which were handed them, are gone.
    QWidget Window;
    TDocument Document;
    TPatternFileRecord PatternFile;
    TAppearance Appearance;
    std::int32_t AgeStart = 0;
    int Language = lang::English;
    lang::TLanguageTables Tables;
    lang::TLanguageStrings Strings;
    bool Running = false;
    bool Floating = false;
    QStringList Called;
    QStringList Titles;
    QMenu* Recent = new QMenu(&Window);
    QAction* UndoAction = new QAction(&Window);
    QAction* RedoAction = new QAction(&Window);
    TAreaWidget* Area = new TAreaWidget(&Window);
    // Both callbacks capture this, so a TCommands must stay where it was built. The second
    // dereferences Undo, which is empty until the constructor fills it, so no step may be made
    // before then. It is also how the two actions get refreshed after Draw without the test
    // asking.
    TUndoSteps Steps{Document, {[this] { return Running; }, [this] { Undo->EnableCommands(); }}};
    std::unique_ptr<TUndoCommands> Undo;
    std::unique_ptr<TFileCommands> Files;

    TCommands() {
        // The tables come first: Strings is built from them, and Files is given Strings below.
        LoadLanguage(Tables, Language);
        Strings = lang::LanguageStrings(Tables);
        // Makes a hook that appends its name to Called. Only the pointer is kept, so the name must
        // be a string literal or something else that outlives the hooks.
        const auto log = [this](const char* name) {
            return [this, name] { Called << QString::fromLatin1(name); };
        };
        Area->SetAreaSize(Document.Area.cells.ColCount(), Document.Area.cells.RowCount(),
                          Appearance.AnimalSize);
        Undo = std::make_unique<TUndoCommands>(
            &Window, Document, Steps, PatternFile, *Area, Appearance, AgeStart, UndoAction,
            RedoAction, Language,
            TUndoCommands::THooks{.Running = [this] { return Running; },
                                  .FloatingShown = [this] { return Floating; },
                                  .HideRegion =
                                      [this] {
                                          Called << QStringLiteral("HideRegion");
                                          // Cleared as a window would do it, so that FloatingShown
                                          // answers false from the next call on.
                                          Floating = false;
                                      },
                                  .Relayout = log("Relayout"),
                                  .ShowCounters = log("ShowCounters"),
                                  .GridShown = [] { return false; },
                                  .Hint =
                                      [](TCommand command) {
                                          return command == TCommand::Undo
                                                     ? QStringLiteral("undo hint")
                                                     : QStringLiteral("redo hint");
                                      }});
        Files = std::make_unique<TFileCommands>(
            &Window, Document, PatternFile, Steps, Recent, Language, Strings,
            TFileCommands::THooks{.StopRun = log("StopRun"),
                                  .SelectTool = log("SelectTool"),
                                  .NewImage = log("NewImage"),
                                  .Relayout = log("Relayout"),
                                  .ShowCounters = log("ShowCounters"),
                                  .RuleRead = log("RuleRead"),
                                  .ForgetCellsToShow = log("ForgetCellsToShow"),
                                  .ShowCells = [this](std::int64_t left, std::int64_t top,
                                                      std::int64_t width, std::int64_t height) {
                                      // The numbers go into the entry, so that a test can check
                                      // the extent by the end of the text: a 3 by 1 pattern ends
                                      // in " 3 1".
                                      Called << QStringLiteral("ShowCells %1 %2 %3 %4")
                                                    .arg(left)
                                                    .arg(top)
                                                    .arg(width)
                                                    .arg(height);
                                  }});
        // Connected once Files is built, so Titles holds just the changes that come after
        // construction.
        QObject::connect(Files.get(), &TFileCommands::TitleChanged, &Window,
                         [this](const QString& title) { Titles << title; });
    }
    QStringList RecentTexts() {
        // Sent by hand in place of opening the menu, so that the items are read as a user would
        // see them. The items stay in the menu afterwards, and the tests go on to inspect and
        // trigger them.
        emit Recent->aboutToShow();
        QStringList texts;
        for (const QAction* item : Recent->actions()) texts << item->text();
        return texts;
    }
    void Draw(int c, int r) {
        // The guard has to live across DrawCell: the change belongs to this step, which ends when
        // the function returns.
        const auto step = Steps.Step();
        Document.DrawCell(c, r, [](TAnimals&, int, int) {});
    }
};

// A failed check returns from this helper alone; the calling test runs on, already marked as
// failed. The file is closed when QFile goes out of scope, so its bytes are on disk before the
// caller opens it.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
}

}  // namespace

class FileUndoCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, ahead of the first test and thus before any TCommands exists. The call is made
    // for its effect; the result is dropped.
    void initTestCase() { (void)AgePalette(); }
    void newAsksBeforeItDropsAModifiedDocument();
    void openedFilesTellTheWindowWhatToShow();
    void recentMenuFollowsTheList();
    void undoTakesBackAStepAndFollowsTheRunState();

private:
    // Shared by all the tests and removed with the test object, so file names must not clash
    // between tests.
    QTemporaryDir m_dir;
};

void FileUndoCommandsTest::newAsksBeforeItDropsAModifiedDocument() {
    // The unmodified row is given Cancel on purpose: if New asked there after all, the document
    // would stay and the row would fail.
    const struct {
        const char* name;
        bool modified;
        TReply reply;
        bool dropped;
    } cases[] = {
        {"unmodified", false, TReply::Cancel, true},
        {"modified, discarded", true, TReply::Discard, true},
        {"modified, cancelled", true, TReply::Cancel, false},
    };
    for (const auto& c : cases) {
        TCommands p;
        p.Draw(3, 4);
        // Set after Draw, so that the unmodified row too has a cell to lose and a step to undo.
        p.Document.Modified = c.modified;
        // Has to exist before New, which asks and gets its reply within the call.
        testing::TSaveChangesAnswer answer(c.reply);
        p.Files->New();
        QVERIFY2(answer.Asked == (c.modified ? 1 : 0), c.name);
        QVERIFY2((p.Document.Area.Number == 0) == c.dropped, c.name);
        const QStringList dropped = {QStringLiteral("StopRun"), QStringLiteral("NewImage"),
                                     QStringLiteral("ShowCounters")};
        // The whole list is compared, so an extra or misplaced hook call fails as well. On Cancel
        // StopRun alone remains: the run is stopped before the question is asked.
        QVERIFY2(p.Called == (c.dropped ? dropped : QStringList{QStringLiteral("StopRun")}),
                 qPrintable(p.Called.join(QLatin1Char(','))));
        QVERIFY2(p.Titles ==
                     (c.dropped ? QStringList{QStringLiteral("Vorb - [Untitled]")} : QStringList()),
                 c.name);
        // What New leaves is saved; the step before it can be undone.
        QCOMPARE(p.Steps.History().AtSaved(), c.dropped);
        QVERIFY2(p.UndoAction->isEnabled(), c.name);
    }
}

void FileUndoCommandsTest::openedFilesTellTheWindowWhatToShow() {
    const QString rle = m_dir.filePath(QStringLiteral("line.rle"));
    WriteText(rle, "x = 3, y = 1, rule = B36/S23\n3o!\n");
    TCommands p;
    p.Files->OpenFile(rle);
    QCOMPARE(p.Document.Area.Number, 3);
    QVERIFY(!p.Document.IsUntitled && !p.Document.Modified);
    QCOMPARE(p.Files->FileName(), rle);
    QCOMPARE(p.Titles, QStringList{QStringLiteral("Vorb - line.rle")});
    QCOMPARE(p.PatternFile.Format, pattern::TFormat::Rle);
    QVERIFY(!p.PatternFile.ShapeUnsaved(p.Document.Area));
    // Checked before the entries are indexed: a mismatch ends the test here, so Called[3] and
    // Called[4] exist below.
    QCOMPARE(p.Called.size(), 5);
    QCOMPARE(p.Called.mid(0, 3),
             QStringList({QStringLiteral("SelectTool"), QStringLiteral("RuleRead"),
                          QStringLiteral("Relayout")}));
    // Only the width and height are pinned, 3 and 1 from the file's header; where in the Area the
    // pattern lands is left open.
    QVERIFY2(p.Called[3].startsWith(QLatin1String("ShowCells ")) &&
                 p.Called[3].endsWith(QLatin1String(" 3 1")),
             qPrintable(p.Called[3]));
    QCOMPARE(p.Called[4], QStringLiteral("ShowCounters"));
    QCOMPARE(p.Files->RecentFiles(), QStringList{rle});

    // Saved as a .vorb without the dialog once named, then read back.
    const QString vorb = m_dir.filePath(QStringLiteral("line.vorb"));
    p.Files->SetFileName(vorb);
    // Still Rle from the file opened above. Emptied, it matches what reading a .vorb leaves, as
    // the last check of this test shows.
    p.PatternFile.Format.reset();
    QVERIFY(p.Files->SaveDocument(false));
    QVERIFY(QFile::exists(vorb));
    // The newest file goes to the front.
    QCOMPARE(p.Files->RecentFiles(), QStringList({vorb, rle}));
    QVERIFY(p.Steps.History().AtSaved());
    // A second set starts with empty records, so what is checked in it can come from the saved
    // file alone.
    TCommands q;
    q.Files->OpenFile(vorb);
    QCOMPARE(q.Document.Area.Number, 3);
    // Compared with the .rle above, ForgetCellsToShow takes the place of ShowCells, and RuleRead
    // is not called.
    QCOMPARE(q.Called,
             QStringList({QStringLiteral("SelectTool"), QStringLiteral("ForgetCellsToShow"),
                          QStringLiteral("Relayout"), QStringLiteral("ShowCounters")}));
    QVERIFY(!q.PatternFile.Format);
}

void FileUndoCommandsTest::recentMenuFollowsTheList() {
    TCommands p;
    const QStringList empty = p.RecentTexts();
    QCOMPARE(empty.size(), 1);
    // An empty list still shows one item, which cannot be chosen.
    QVERIFY(!p.Recent->actions().constFirst()->isEnabled());
    const QString one = m_dir.filePath(QStringLiteral("one & two.vorb"));
    const QString three = m_dir.filePath(QStringLiteral("three.rle"));
    // Three paths go in and two come out: the relative one is dropped, and "/sub/../three.rle" is
    // reduced to "/three.rle", although no folder "sub" is made here.
    p.Files->SetRecentFiles(
        {one, QStringLiteral("relative.vorb"), m_dir.path() + QStringLiteral("/sub/../three.rle")});
    QCOMPARE(p.Files->RecentFiles(), QStringList({one, three}));
    // A single & in a menu text marks the shortcut key, so the one in the file name is doubled,
    // while the one before the number makes 1 and 2 the keys. The status tip keeps the path as it
    // is.
    QCOMPARE(p.RecentTexts(),
             QStringList({QStringLiteral("&1 one && two.vorb"), QStringLiteral("&2 three.rle")}));
    QCOMPARE(p.Recent->actions().constFirst()->statusTip(), one);
    // A missing file leaves the list when chosen; its read failure is shown.
    testing::TAnswer answer;
    // Armed before the trigger, because the failure is shown and answered while trigger() is still
    // running.
    answer.Arm();
    p.Recent->actions().constFirst()->trigger();
    QVERIFY(answer.Seen);
    // The file three.rle was never written either, yet it stays: an entry is not tested until it
    // is chosen.
    QCOMPARE(p.Files->RecentFiles(), QStringList{three});
}

void FileUndoCommandsTest::undoTakesBackAStepAndFollowsTheRunState() {
    TCommands p;
    QVERIFY(!p.UndoAction->isEnabled() && !p.RedoAction->isEnabled());
    QCOMPARE(p.UndoAction->statusTip(), QStringLiteral("undo hint"));
    p.Draw(2, 2);
    QVERIFY(p.UndoAction->isEnabled() && p.Document.Modified);
    p.Running = true;
    // Running is a plain field here, so changing it tells nobody; the actions follow once they are
    // asked to.
    p.Undo->EnableCommands();
    QVERIFY(!p.UndoAction->isEnabled());
    // Called directly, past the disabled action, to show that the command itself refuses.
    p.Undo->Undo();  // nothing while a run goes on
    QCOMPARE(p.Document.Area.Number, 1);
    p.Running = false;
    p.Undo->Undo();
    QCOMPARE(p.Document.Area.Number, 0);
    QVERIFY(!p.Document.Modified);
    QVERIFY(!p.UndoAction->isEnabled() && p.RedoAction->isEnabled());
    // One entry for the whole test so far: neither Draw nor the refused Undo called a hook, and
    // the Undo that worked called ShowCounters once.
    QCOMPARE(p.Called, QStringList{QStringLiteral("ShowCounters")});
    p.Undo->Redo();
    QCOMPARE(p.Document.Area.Number, 1);
    // A floating region is a paste not yet dropped: Undo takes it back first.
    p.Floating = true;
    p.Undo->EnableCommands();
    QVERIFY(p.UndoAction->isEnabled());
    p.Undo->Undo();
    QCOMPARE(p.Called.last(), QStringLiteral("HideRegion"));
    // The drawn cell is still there: this Undo took back the region and left the step for the next
    // one.
    QCOMPARE(p.Document.Area.Number, 1);
    // An Area too large to undo says so in both hints.
    p.Steps.History() = TUndoHistory(1024);
    // Run with the small history already in place; the hints then change without a call to
    // EnableCommands from the test.
    p.Steps.Reset();
    for (const QAction* item : {p.UndoAction, p.RedoAction})
        QCOMPARE(item->statusTip(), lang::FileString(lang::FileText::UndoTooLarge, p.Language));
}

QTEST_MAIN(FileUndoCommandsTest)
#include "FileUndoCommandsTest.moc"
