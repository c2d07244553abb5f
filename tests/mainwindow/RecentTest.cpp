// SPDX-License-Identifier: MIT
// The Recent submenu, the remembered window place and the standard shortcuts,
// through the real handlers and a settings store in a temporary home.
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

#include "DialogAnswer.h"
#include "QtFileNames.h"
#include "QtPopulationFile.h"
#include "Settings.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"
#include "WindowPlace.h"

using namespace vorb;

namespace {

using testing::TAnswer;
using TReply = testing::TSaveChangesAnswer::TReply;

// A population file with `animals` Animals in its first column, by its bytes.
void WritePopulationFile(const QByteArray& path, int animals) {
    TArea area;
    SetAreaSize(area);
    // The Animals go down the first column from the top row. Number isn't set here, so tests that
    // compare it after opening the file see a count that came from the read.
    for (int r = 0; r < animals; ++r) area.cells.SetState(0, r, 3);
    TPopulationFileState state;
    const QByteArray bytes = QByteArray::fromStdString(WritePopulation(state, area));
    // The POSIX call takes the path as plain bytes, so a name that isn't valid UTF-8 reaches the
    // disk unchanged. O_TRUNC lets a second call replace a longer file.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed check returns from this helper alone; the calling test goes on and is reported as
    // failed.
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), bytes.size()), ssize_t(bytes.size()));
    ::close(fd);
}

// The submenu as the user meets it: opening it fills it.
QList<QAction*> RecentItems(TFMain& w) {
    QMenu* menu = TFMainProbe::Action(w, TCommand::RecentMenu)->menu();
    // Emitting the signal by hand runs the handlers connected to it without putting a popup on the
    // screen.
    emit menu->aboutToShow();
    return menu->actions();
}

QStringList RecentTexts(TFMain& w) {
    QStringList texts;
    // The texts keep their access key marks, so the first item reads "&1 name" here.
    for (const QAction* item : RecentItems(w)) texts << item->text();
    return texts;
}

// What the box shown by a choice said, if one was shown.
struct TBoxSeen {
    bool Seen = false;
    QString Text, Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Chooses item `index` of the submenu, answering the box it may show.
TBoxSeen Choose(TFMain& w, int index) {
    TAnswer answer;
    // Arming comes before the trigger because trigger() runs the handler at once, and a modal box
    // would hold it there until something answered.
    answer.Arm();
    RecentItems(w).at(index)->trigger();
    // What the box said is copied out, since the answer object ends with this call. With no box
    // shown, Seen tells the caller so.
    return {answer.Seen, answer.BoxText, answer.BoxCaption, answer.BoxIcon};
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it, and does
// the same for each row of a data-driven test. Every run therefore starts with an empty settings
// home of its own, and a "restart" is played by a second TFMain that reads what an earlier one
// wrote.
class RecentTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listKeepsTheLastEightOnceEach();
    void listSurvivesARestart();
    void choosingOpensAsOpenWould();
    void missingFileLeavesTheListWithTheBox();
    void emptyListAndItemTexts();
    void placeIsKeptOnTheScreens_data();
    void placeIsKeptOnTheScreens();
    void windowPlaceSurvivesARestart();
    void storedPlaceOffEveryScreenComesBack();
    void firstStartOpensCentredAt551By412();
    void shortcutsRunTheirCommands();

private:
    QString File(const QString& name) const { return m_dir->filePath(name); }
    // Joins bytes instead of going through QString, so names such as "odd\xff\xfe.vorb" keep their
    // exact bytes.
    QByteArray FileBytes(const char* name) const {
        return QFile::encodeName(m_dir->path()) + '/' + name;
    }
    // A window that writes its settings on close and one that reads them.
    void CloseWritingSettings(TFMain& w) {
        // Writing has to be asked for before close(). The check fails if the window refuses to
        // close.
        w.WriteSettingsOnClose();
        QVERIFY(w.close());
    }
    // The tests call this before show(), so the stored place is already known when the window
    // first appears.
    static void ReadSettings(TFMain& w) { w.ApplyStoredSettings(TSettingsStore().ReadAll()); }

    // Owns the directory; resetting it deletes the directory and the files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Empty means the variable was not set at all, which differs from being set to an empty value.
    std::optional<QByteArray> m_savedHome;
};

void RecentTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_savedHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME")
                      ? std::optional<QByteArray>(qgetenv("XDG_CONFIG_HOME"))
                      : std::nullopt;
    // Set before a test makes a window or a settings store, so that both use the temporary home.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(File(QStringLiteral("config"))));
}

void RecentTest::cleanup() {
    // Puts the environment back as init() found it: the old value if there was one, otherwise no
    // variable.
    if (m_savedHome) {
        qputenv("XDG_CONFIG_HOME", *m_savedHome);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    m_dir.reset();
}

void RecentTest::listKeepsTheLastEightOnceEach() {
    TFMain w;
    w.show();
    // Ten files for a list of eight: after the loop it holds f9 down to f2, and f0 and f1 have
    // dropped off.
    for (int i = 0; i < 10; ++i) {
        const QString name = QStringLiteral("f%1.vorb").arg(i);
        WritePopulationFile(FileBytes(name.toLatin1()), 1);
        w.OpenFile(File(name));
    }
    w.OpenFile(File(QStringLiteral("f4.vorb")));  // again: to the front, not twice
    {
        TAnswer save(File(QStringLiteral("saved")));  // the default suffix is added
        save.Arm();
        TFMainProbe::Files(w).Save();
        QVERIFY(save.Seen);
    }
    // Opening f4 again gave f4, f9, f8, f7, f6, f5, f3, f2. The save then put its own file in
    // front, which pushed f2 out as the ninth.
    QCOMPARE(RecentTexts(w), QStringList({"&1 saved.vorb", "&2 f4.vorb", "&3 f9.vorb", "&4 f8.vorb",
                                          "&5 f7.vorb", "&6 f6.vorb", "&7 f5.vorb", "&8 f3.vorb"}));
    // The item's text has the bare file name; the full path is in the status tip and the tool tip.
    QCOMPARE(RecentItems(w).at(1)->statusTip(), File(QStringLiteral("f4.vorb")));
    QCOMPARE(RecentItems(w).at(1)->toolTip(), File(QStringLiteral("f4.vorb")));

    // A failed read and a cancelled Open add nothing.
    QFile damaged(File(QStringLiteral("damaged.vorb")));
    QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("short") == 5);
    // Closing flushes the five bytes to the disk before the window reads the file.
    damaged.close();
    {
        TAnswer box;
        box.Arm();
        w.OpenFile(damaged.fileName());
        QVERIFY(box.Seen);
    }
    {
        TAnswer cancel;
        cancel.Arm();
        TFMainProbe::Files(w).Open();
        QVERIFY(cancel.Seen);
    }
    // New names go in at the front, so an unchanged first item shows that neither the failed read
    // nor the cancelled dialog added one.
    QCOMPARE(RecentTexts(w).constFirst(), QStringLiteral("&1 saved.vorb"));
}

void RecentTest::listSurvivesARestart() {
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, so this name survives only if decoding
    // and encoding are exact opposites.
    const QByteArray odd = FileBytes("odd\xff\xfe.vorb");
    const QString oddName = DecodeFileName(odd);
    // Removes the file by its bytes on every way out of the test, a failed check included. The
    // guard is declared after the name it refers to, so it runs while that name still exists.
    const auto unlinkOdd = qScopeGuard([&] { ::unlink(odd.constData()); });
    WritePopulationFile(odd, 3);
    WritePopulationFile(FileBytes("plain.vorb"), 1);
    {
        TFMain first;
        first.show();
        first.OpenFile(File(QStringLiteral("plain.vorb")));
        // Opened last, so it has to come first in the list after the restart.
        first.OpenFile(oddName);
        CloseWritingSettings(first);
    }
    TFMain next;
    ReadSettings(next);
    next.show();
    QCOMPARE(TFMainProbe::Files(next).RecentFiles(), QStringList({oddName, File("plain.vorb")}));
    // In the menu each undecodable byte appears as one replacement character, while the stored
    // name still leads back to the real bytes.
    QCOMPARE(RecentTexts(next),
             QStringList({QStringLiteral("&1 odd\uFFFD\uFFFD.vorb"), "&2 plain.vorb"}));
    // The name not in UTF-8 still opens: its bytes came back.
    const TBoxSeen answer = Choose(next, 0);
    QVERIFY(!answer.Seen);
    // Three Animals identify the odd file; the plain one holds one.
    QCOMPARE(TFMainProbe::Area(next).Number, 3);
    QCOMPARE(EncodeFileName(TFMainProbe::Files(next).FileName()), odd);
}

void RecentTest::choosingOpensAsOpenWould() {
    WritePopulationFile(FileBytes("a.vorb"), 2);
    TFMain w;
    w.show();
    w.OpenFile(File(QStringLiteral("a.vorb")));
    // The new document is untitled, while a.vorb stays in the list as item 0.
    TFMainProbe::Files(w).New();
    // Marked as changed by hand, so that choosing an item has something to ask about.
    TFMainProbe::Document(w).Modified = true;
    {
        // The question comes first; Cancel keeps the document.
        testing::TSaveChangesAnswer cancel(TReply::Cancel);
        Choose(w, 0);
        QCOMPARE(cancel.Asked, 1);
        QVERIFY(TFMainProbe::Document(w).IsUntitled);
        QCOMPARE(TFMainProbe::Area(w).Number, 0);
    }
    testing::TSaveChangesAnswer discard(TReply::Discard);
    // Done before the read, so that the SelectTool() check below tests what the read itself does
    // to the tool.
    TFMainProbe::Editor(w).ChooseEdit();
    Choose(w, 0);
    // Exactly one question: neither skipped nor asked twice on the way to the read.
    QCOMPARE(discard.Asked, 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - a.vorb"));
    QCOMPARE(TFMainProbe::Area(w).Number, 2);
    QVERIFY(TFMainProbe::Editor(w).SelectTool());  // as after every read
    QCOMPARE(TFMainProbe::Files(w).ChosenFile(),
             File(QStringLiteral("a.vorb")));  // the next Open starts there
}

void RecentTest::missingFileLeavesTheListWithTheBox() {
    WritePopulationFile(FileBytes("gone.vorb"), 1);
    WritePopulationFile(FileBytes("kept.vorb"), 1);
    WritePopulationFile(FileBytes("spoilt.vorb"), 1);
    TFMain w;
    w.show();
    // The last opened comes first, so the items are kept at 0, spoilt at 1 and gone at 2.
    for (const char* name : {"gone.vorb", "spoilt.vorb", "kept.vorb"})
        w.OpenFile(File(QString::fromLatin1(name)));
    QVERIFY(QFile::remove(File(QStringLiteral("gone.vorb"))));
    QFile spoilt(File(QStringLiteral("spoilt.vorb")));
    // Cuts the file to ten bytes: it still exists but no longer reads as a population, unlike the
    // removed one.
    QVERIFY(spoilt.resize(10));

    const TBoxSeen gone = Choose(w, 2);
    QVERIFY(gone.Seen);
    QCOMPARE(gone.Text, File(QStringLiteral("gone.vorb")) + QLatin1Char('\n') +
                            TFMainProbe::Strings(w).ReadFailureText);
    QCOMPARE(gone.Caption, QStringLiteral("Vorb - Error"));
    QCOMPARE(gone.Icon, QMessageBox::Critical);
    // The failed choice leaves the open document as it was.
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - kept.vorb"));
    QCOMPARE(RecentTexts(w), QStringList({"&1 kept.vorb", "&2 spoilt.vorb"}));

    // A file that is there but cannot be read stays: it may be mended.
    QVERIFY(Choose(w, 1).Seen);
    QCOMPARE(RecentTexts(w), QStringList({"&1 kept.vorb", "&2 spoilt.vorb"}));
}

void RecentTest::emptyListAndItemTexts() {
    TFMain w;
    // An empty list still gives one item, a disabled placeholder that can't be chosen.
    const QList<QAction*> empty = RecentItems(w);
    QCOMPARE(empty.size(), 1);
    QCOMPARE(empty.constFirst()->text(), QStringLiteral("(empty)"));
    QVERIFY(!empty.constFirst()->isEnabled());
    // Switching the language must reach both the placeholder, seen when the submenu is next
    // filled, and the submenu's own title.
    TFMainProbe::Action(w, TCommand::Russian)->trigger();
    QCOMPARE(RecentTexts(w), QStringList{QStringLiteral("(пусто)")});
    QCOMPARE(TFMainProbe::Action(w, TCommand::RecentMenu)->menu()->title(),
             QStringLiteral("&Последние"));

    // An "&" in a name is shown, not taken for the access key.
    WritePopulationFile(FileBytes("R&D.vorb"), 1);
    w.OpenFile(File(QStringLiteral("R&D.vorb")));
    // Qt draws "&&" as a single "&", which leaves the "1" as the item's access key.
    QCOMPARE(RecentTexts(w), QStringList{QStringLiteral("&1 R&&D.vorb")});
}

void RecentTest::placeIsKeptOnTheScreens_data() {
    // QFETCH finds these columns by name and needs the same types as here.
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected");
    const QRect one(0, 0, 1920, 1040);
    const QRect left(-1280, 0, 1280, 1024);  // a second screen left of the primary
    const QSize minimum(480, 280);
    QTest::newRow("fits") << QRect(100, 50, 600, 400) << QList{one} << minimum
                          << QRect(100, 50, 600, 400);
    // Centring leaves (1920 - 600) / 2 = 660 at the left and (1040 - 400) / 2 = 320 at the top.
    // The primary screen is the first in the list.
    QTest::newRow("off every screen: centred on the primary")
        << QRect(5000, 3000, 600, 400) << QList{one, left} << minimum << QRect(660, 320, 600, 400);
    // The height grows from 100 to 280 before centring, so the top is (1040 - 280) / 2 = 380.
    QTest::newRow("off every screen and too low: centred at the minimum")
        << QRect(5000, 3000, 600, 100) << QList{one} << minimum << QRect(660, 380, 600, 280);
    QTest::newRow("on the second screen stays there")
        << QRect(-1000, 100, 600, 400) << QList{one, left} << minimum
        << QRect(-1000, 100, 600, 400);
    // Of its 600 pixels, 500 lie on the left screen and 100 on the primary. Moving it 100 to the
    // left puts its right edge on the border between them.
    QTest::newRow("mostly on the second screen: moved wholly onto it")
        << QRect(-500, 100, 600, 400) << QList{one, left} << minimum << QRect(-600, 100, 600, 400);
    // The size is kept and the corner moves: 1920 - 600 = 1320 and 1040 - 400 = 640.
    QTest::newRow("partly off the bottom right: moved in")
        << QRect(1800, 1000, 600, 400) << QList{one} << minimum << QRect(1320, 640, 600, 400);
    QTest::newRow("larger than the screen: shrunk to it")
        << QRect(-50, -50, 3000, 2000) << QList{one} << minimum << one;
    // Where both limits can't hold, the minimum wins: a 480 by 280 window hangs over a 400 by 240
    // screen.
    QTest::newRow("never below the minimum, even on a small screen")
        << QRect(0, 0, 200, 100) << QList{QRect(0, 0, 400, 240)} << minimum
        << QRect(0, 0, 480, 280);
    // The width rises from 100 to 480, the height of 500 is already enough, and the position
    // stays.
    QTest::newRow("no screens: only the minimum")
        << QRect(7, 8, 100, 500) << QList<QRect>{} << minimum << QRect(7, 8, 480, 500);
}

void RecentTest::placeIsKeptOnTheScreens() {
    QFETCH(QRect, stored);
    QFETCH(QList<QRect>, screens);
    QFETCH(QSize, minimum);
    QFETCH(QRect, expected);
    // The rule takes the screens as plain rectangles, so layouts the test machine lacks can be
    // checked without a window.
    QCOMPARE(PlaceOnScreens(stored, screens, minimum), expected);
}

void RecentTest::windowPlaceSurvivesARestart() {
    const QRect place(60, 50, 640, 460);
    {
        TFMain first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.setGeometry(place);
        CloseWritingSettings(first);
    }
    {
        TFMain next;
        ReadSettings(next);
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.geometry(), place);  // not centred
        QVERIFY(!next.isMaximized());
        // Maximised, it keeps its normal place for later.
        next.showMaximized();
        // Maximising goes through the window system and may take effect later, hence the repeated
        // check.
        QTRY_VERIFY(next.isMaximized());
        CloseWritingSettings(next);
    }
    const TStoredSettings stored = TSettingsStore().ReadAll();
    QVERIFY(stored.WindowMaximized);
    // The stored place is the normal one beside the maximised flag, not the size of the maximised
    // window.
    QCOMPARE(QRect(stored.WindowLeft, stored.WindowTop, stored.WindowWidth, stored.WindowHeight),
             place);
    TFMain last;
    ReadSettings(last);
    last.show();
    QVERIFY(QTest::qWaitForWindowExposed(&last));
    QVERIFY(last.isMaximized());
    // A window that starts maximised must still know where to return when it is restored.
    QCOMPARE(last.normalGeometry(), place);
    // Started maximised, it still writes the normal place.
    CloseWritingSettings(last);
    const TStoredSettings again = TSettingsStore().ReadAll();
    QVERIFY(again.WindowMaximized);
    QCOMPARE(QRect(again.WindowLeft, again.WindowTop, again.WindowWidth, again.WindowHeight),
             place);
}

void RecentTest::storedPlaceOffEveryScreenComesBack() {
    // The cases are built from the real screen, so the test doesn't depend on its size.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        std::int32_t left, top, width;
        QSize expected;
    } cases[] = {
        // Shrunk to the screen's width, grown to the minimum height.
        {"beyond the bottom right", screen.right() + 2000, screen.bottom() + 2000,
         screen.width() * 3, QSize(screen.width(), 280)},
        // No size to keep: as at a first start.
        {"where a size would overflow", INT32_MAX, INT32_MIN + 1, INT32_MAX, QSize(551, 412)},
    };
    for (const auto& c : cases) {
        TStoredSettings stored;
        stored.WindowLeft = c.left;
        stored.WindowTop = c.top;
        stored.WindowWidth = c.width;
        stored.WindowHeight = 100;  // below the minimum height
        TFMain w;
        w.ApplyStoredSettings(stored);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY2(w.size() == c.expected, c.name);
        // The window manager may keep the frame on the screen too.
        QVERIFY2(std::abs(w.geometry().center().y() - screen.center().y()) <= 4, c.name);
        QVERIFY2(std::abs(w.geometry().center().x() - screen.center().x()) <= 4, c.name);
    }
}

void RecentTest::firstStartOpensCentredAt551By412() {
    TFMain w;
    // init() gave this test a fresh home, so the store has no settings to return.
    ReadSettings(w);  // nothing stored
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(551, 412));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The frame is measured with its title bar and borders. The small allowance covers rounding,
    // as an odd width such as 551 has no exact middle on an even screen.
    QVERIFY((w.frameGeometry().center() - centre).manhattanLength() <= 2);
}

void RecentTest::shortcutsRunTheirCommands() {
    struct TCase {
        const char* name;
        // A plain function pointer is enough here because these lambdas capture nothing; the
        // checks capture helpers and so need std::function.
        QAction* (*action)(TFMain&);
        QKeySequence keys;
        std::function<void(TFMain&)> check;  // presses the keys and sees the command run
    };
    auto press = [](TFMain& w, const QKeySequence& keys) {
        // Takes the first key combination, which is the whole sequence for the shortcuts tested
        // here.
        const QKeyCombination key = keys[0];
        QTest::keyClick(&w, key.key(), key.keyboardModifiers());
    };
    // Answers the next file dialog and tells which one it was.
    auto dialogOf = [press](TFMain& w, const QKeySequence& keys) {
        TAnswer cancel;
        // Armed before the keys are pressed, because the dialog would otherwise keep press() from
        // returning.
        cancel.Arm();
        press(w, keys);
        return cancel.Dialog;
    };
    const TCase cases[] = {
        {"New", [](TFMain& w) { return TFMainProbe::Action(w, TCommand::New); },
         QKeySequence(Qt::CTRL | Qt::Key_N),
         [press](TFMain& w) {
             TFMainProbe::Area(w).cells.SetState(2, 2, 3);
             // Gives New something to clear: the count must fall from 1 to 0.
             TFMainProbe::Area(w).Number = 1;
             press(w, QKeySequence(Qt::CTRL | Qt::Key_N));
             QCOMPARE(TFMainProbe::Area(w).Number, 0);
         }},
        {"Open", [](TFMain& w) { return TFMainProbe::Action(w, TCommand::Open); },
         QKeySequence(Qt::CTRL | Qt::Key_O),
         [dialogOf](TFMain& w) {
             // Compares addresses, so it must be the Open dialog itself and not just any file
             // dialog.
             QCOMPARE(dialogOf(w, QKeySequence(Qt::CTRL | Qt::Key_O)),
                      TFMainProbe::Files(w).OpenDialog().get());
         }},
        {"Save", [](TFMain& w) { return TFMainProbe::Action(w, TCommand::Save); },
         QKeySequence(Qt::CTRL | Qt::Key_S),
         [dialogOf](TFMain& w) {
             QCOMPARE(dialogOf(w, QKeySequence(Qt::CTRL | Qt::Key_S)),
                      TFMainProbe::Files(w).SaveDialog().get());
         }},
        {"Properties", [](TFMain& w) { return TFMainProbe::Action(w, TCommand::Properties); },
         QKeySequence(Qt::ALT | Qt::Key_Return),
         [press](TFMain& w) {
             bool shown = false;
             // Queued before the key press, because the dialog's own event loop holds press()
             // until the box closes. The timer fires inside that loop, notes which dialog is up
             // and closes it.
             QTimer::singleShot(0, &w, [&] {
                 QTRY_VERIFY(QApplication::activeModalWidget());
                 shown = QApplication::activeModalWidget() == TFMainProbe::FProp(w);
                 QApplication::activeModalWidget()->close();
             });
             press(w, QKeySequence(Qt::ALT | Qt::Key_Return));
             QVERIFY(shown);
         }},
        {"Exit", [](TFMain& w) { return TFMainProbe::Action(w, TCommand::Exit); },
         QKeySequence(Qt::CTRL | Qt::Key_Q),
         [press](TFMain& w) {
             press(w, QKeySequence(Qt::CTRL | Qt::Key_Q));
             QVERIFY(!w.isVisible());
         }},
    };
    for (const TCase& c : cases) {
        // A new window for each shortcut, since the checks change the population or close the
        // window.
        TFMain w;
        QCOMPARE(c.action(w)->shortcut(), c.keys);
        w.show();
        w.activateWindow();
        // Qt delivers shortcuts to the active window, so pressing keys earlier could do nothing.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        c.check(w);
        // A failed check inside the lambda returns from the lambda alone, so the loop goes on; the
        // warning names the shortcut concerned.
        if (QTest::currentTestFailed()) qWarning() << "shortcut of" << c.name;
    }
}

int main(int argc, char** argv) {
    // The application object must exist before the tests create any window, and it outlives them
    // all.
    TVorbApplication app(argc, argv);
    RecentTest test;
    // The exit code is zero when all tests pass.
    return QTest::qExec(&test, argc, argv);
}

#include "RecentTest.moc"
