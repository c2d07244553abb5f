// SPDX-License-Identifier: MIT
// Every menu, the pop-up menu and every toolbar, item by item: caption and hint
// (which the command's row keys), shortcut, check mark or radio group, state and
// picture, as the user meets them.
#include <QActionGroup>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "TFMainProbe.h"

using namespace vorb;

namespace {

// Checks the main window's commands by turning live QAction objects into plain data and comparing
// it with what is expected. Describe and DescribeMenu flatten actions and menus into text lines
// for one long literal list; the other tests read captions, hints and key lists straight from the
// actions. Actions are found through the menu bar and the toolbars, or by command id through
// TFMainProbe. Each test builds its own TFMain, so a language switched in one does not reach the
// next.
QString Describe(const QAction* action) {
    // A separator is cut short here: its text, state and visibility never get into the line.
    if (action->isSeparator()) return QStringLiteral("-");
    // Both parts are always written, even when empty, so an action without texts still gives " |
    // ", as the last line of the Tools bar shows.
    QString line = action->text() + QStringLiteral(" | ") + action->statusTip();
    // shortcut() is only the first key of the action; the further ones are checked in
    // commandsWithSeveralKeysHaveThemAll. PortableText keeps the spelling the same on every
    // platform and in every language.
    if (!action->shortcut().isEmpty())
        line += QStringLiteral(" [") + action->shortcut().toString(QKeySequence::PortableText) +
                QLatin1Char(']');
    if (action->isCheckable()) {
        // An action counts as a radio item only when its group is exclusive; a checkable action
        // with no group, or in a group that is not exclusive, is a "check".
        line += action->actionGroup() && action->actionGroup()->isExclusive()
                    ? QStringLiteral(" radio")
                    : QStringLiteral(" check");
        if (action->isChecked()) line += QStringLiteral(" on");
    }
    // " off" means disabled, not unchecked: an unchecked item simply lacks " on". The order of
    // these suffixes is part of the expected strings, so a new one must be added to them at the
    // same place.
    if (!action->isEnabled()) line += QStringLiteral(" off");
    if (!action->isVisible()) line += QStringLiteral(" hidden");
    // Only the presence of a picture is noted, not which picture it is.
    if (!action->icon().isNull()) line += QStringLiteral(" icon");
    return line;
}

// Appends one line per action in menu order, going depth first: the items of a submenu follow its
// own line, two spaces further in. So "&View" is followed by "  &Tollbars", and that by "
// &File". The menu must not be null.
void DescribeMenu(const QMenu* menu, const QString& indent, QStringList& lines) {
    for (const QAction* action : menu->actions()) {
        if (action->menu()) {
            lines << indent + Describe(action) + QStringLiteral(" >");
            DescribeMenu(action->menu(), indent + QStringLiteral("  "), lines);
        } else {
            lines << indent + Describe(action);
        }
    }
}

// Items whose access keys give way: none may take a key another item of its
// menu has.
constexpr TCommand kAddedCommands[] = {
    TCommand::ZoomIn, TCommand::ZoomOut,         TCommand::FitArea,    TCommand::Undo,
    TCommand::Redo,   TCommand::PopulationGraph, TCommand::RecentMenu, TCommand::PastePattern};

}  // namespace

// Qt Test runs the private slots in the order they are declared; a failed check returns from its
// slot, and the next one still runs.
class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void menusAndToolbarsAsBuilt();
    void addedItemsHaveTheirOwnAccessKeys();
    void everyCommandHasAnActionAndTexts();
    void commandsWithSeveralKeysHaveThemAll();
};

// Describes a freshly built window that is never shown, in a fixed order: the menu bar, the pop-up
// menu, then the toolbars. The result therefore also pins the starting state, such as the Edit
// tool chosen, Undo and Redo disabled, and English as the language.
void CommandsTest::menusAndToolbarsAsBuilt() {
    TFMain w;
    QStringList lines;
    for (const QAction* top : w.menuBar()->actions()) {
        // Every entry of the menu bar is taken to be a menu: the mark is added without a test, and
        // the next call dereferences top->menu().
        lines << Describe(top) + QStringLiteral(" >");
        DescribeMenu(top->menu(), QStringLiteral("  "), lines);
    }
    lines << QStringLiteral("popup");
    // The pop-up menu is found by its object name alone, so renaming that object breaks this test.
    DescribeMenu(w.findChild<QMenu*>(QStringLiteral("AreaMenu")), QStringLiteral("  "), lines);
    for (const QToolBar* bar : w.findChildren<QToolBar*>()) {
        lines << QStringLiteral("bar ") + bar->windowTitle();
        // Bar actions are described flat, without going into submenus, so no " >" can appear under
        // a bar.
        for (const QAction* action : bar->actions())
            lines << QStringLiteral("  ") + Describe(action);
    }
    // The comparison is exact in order and in count. A command shown in several places has a line
    // for each: Cut stands in the Edit menu, in the pop-up and on the Edit bar, so a change to its
    // caption, hint or key must be made three times here.
    const QStringList expected = {
        QStringLiteral("&File | Commands for work with files. >"),
        QStringLiteral("  &New | Creating of a new file. [Ctrl+N] icon"),
        QStringLiteral("  &Open | Opening a file with data. [Ctrl+O] icon"),
        QStringLiteral("  &Save | Saving of the file. [Ctrl+S] icon"),
        QStringLiteral("  -"),
        QStringLiteral("  P&roperties | Editing of the program properties. [Alt+Return] icon"),
        QStringLiteral("  -"),
        QStringLiteral("  E&xit | Closing the application. [Ctrl+Q] icon"),
        QStringLiteral("  -"),
        QStringLiteral("  Recen&t | Opening of a recently used file. >"),
        QStringLiteral("    (empty) |  off"),
        QStringLiteral("&Edit | Commands for work with Area. >"),
        QStringLiteral("  &Edit | Editing the population of Animals. radio on icon"),
        QStringLiteral("  &Select | Selecting the region of Area. radio icon"),
        QStringLiteral("  -"),
        QStringLiteral(
            "  Cu&t | Cutting the selected region of Area to the Clipboard. [Ctrl+X] icon"),
        QStringLiteral(
            "  &Copy | Copying the selected region of Area to the Clipboard. [Ctrl+C] icon"),
        QStringLiteral("  &Paste | Pasting the Clipboard contents into Area. [Ctrl+V] off icon"),
        QStringLiteral("  &Delete | Deleting the selected region of Area. [Del] icon"),
        QStringLiteral("  Select &All | Selecting the entire Area. [Ctrl+A] icon"),
        QStringLiteral("  -"),
        QStringLiteral("  I&nsert Object... | Inserting of the population of Animals from the "
                       "ready set. icon"),
        QStringLiteral("  -"),
        QStringLiteral("  &Undo | Undoing of the last change. [Ctrl+Z] off icon"),
        QStringLiteral("  &Redo | Redoing of the undone change. [Ctrl+Shift+Z] off icon"),
        QStringLiteral("  -"),
        QStringLiteral("  Paste Pattern | Pasting into Area a pattern that another program put "
                       "on the Clipboard. [Ctrl+Shift+V] off icon"),
        QStringLiteral("&View | Commands for set-up of the window. >"),
        QStringLiteral("  &Tollbars | Showing/hiding of toolbars. >"),
        QStringLiteral("    &File | Showing/hiding File. check on icon"),
        QStringLiteral("    &Edit | Showing/hiding Edit. check on icon"),
        QStringLiteral("    &Run | Showing/hiding Run. check on icon"),
        QStringLiteral("    &Tools | Showing/hiding Tools. check on icon"),
        QStringLiteral("    -"),
        QStringLiteral("    &All | Showing/hiding all toolbars. check on icon"),
        QStringLiteral("  -"),
        QStringLiteral("  &Grid | Showing/hiding of the grid. check on icon"),
        QStringLiteral("  &Status Bar | Showing/hiding of the status bar. check on icon"),
        QStringLiteral("  -"),
        QStringLiteral("  I&nterface | Selecting language of the interface. >"),
        QStringLiteral("    &English | Selecting English. radio on icon"),
        QStringLiteral("    &Russian | Selecting Russian. radio icon"),
        QStringLiteral("  -"),
        QStringLiteral("  &Refresh | Refreshing the window. [F5] icon"),
        QStringLiteral("  -"),
        QStringLiteral(
            "  &Population Graph | Showing/hiding the graph of the number of Animals. check icon"),
        QStringLiteral("  -"),
        QStringLiteral("  Zoom &In | Enlarging of the Animals. [Ctrl++] icon"),
        QStringLiteral("  Zoom &Out | Reducing of the Animals. [Ctrl+-] icon"),
        QStringLiteral(
            "  &Fit Area | The largest Animals at which the whole Area fits the window. icon"),
        QStringLiteral("&Run | Commands of generation control. >"),
        QStringLiteral("  &Next | Showing of next generation. [F8] icon"),
        QStringLiteral("  &Run | Running of generation. [F9] icon"),
        QStringLiteral("  &Stop | Stopping of generation. [Esc] icon"),
        QStringLiteral("  -"),
        QStringLiteral("  &Demo Mode | Demo mode on/off. check icon"),
        QStringLiteral("&Help | Commands of showing of Help. >"),
        QStringLiteral("  &Help | Showing of Help. [F1] icon"),
        QStringLiteral("  -"),
        QStringLiteral("  &About... | Showing of About. icon"),
        QStringLiteral("popup"),
        QStringLiteral(
            "  Cu&t | Cutting the selected region of Area to the Clipboard. [Ctrl+X] icon"),
        QStringLiteral(
            "  &Copy | Copying the selected region of Area to the Clipboard. [Ctrl+C] icon"),
        QStringLiteral("  &Paste | Pasting the Clipboard contents into Area. [Ctrl+V] off icon"),
        QStringLiteral("  &Delete | Deleting the selected region of Area. [Del] icon"),
        QStringLiteral("  -"),
        QStringLiteral("  P&roperties | Editing of the program properties. [Alt+Return] icon"),
        QStringLiteral("bar File"),
        QStringLiteral("  &New | Creating of a new file. [Ctrl+N] icon"),
        QStringLiteral("  &Open | Opening a file with data. [Ctrl+O] icon"),
        QStringLiteral("  &Save | Saving of the file. [Ctrl+S] icon"),
        QStringLiteral("  -"),
        QStringLiteral("  P&roperties | Editing of the program properties. [Alt+Return] icon"),
        QStringLiteral("bar Edit"),
        QStringLiteral(
            "  Cu&t | Cutting the selected region of Area to the Clipboard. [Ctrl+X] icon"),
        QStringLiteral(
            "  &Copy | Copying the selected region of Area to the Clipboard. [Ctrl+C] icon"),
        QStringLiteral("  &Paste | Pasting the Clipboard contents into Area. [Ctrl+V] off icon"),
        QStringLiteral("  &Delete | Deleting the selected region of Area. [Del] icon"),
        QStringLiteral("  -"),
        QStringLiteral("  &Undo | Undoing of the last change. [Ctrl+Z] off icon"),
        QStringLiteral("  &Redo | Redoing of the undone change. [Ctrl+Shift+Z] off icon"),
        QStringLiteral("bar Run"),
        QStringLiteral("  &Next | Showing of next generation. [F8] icon"),
        QStringLiteral("  &Run | Running of generation. [F9] icon"),
        QStringLiteral("  &Stop | Stopping of generation. [Esc] icon"),
        QStringLiteral("  -"),
        QStringLiteral("  &Demo Mode | Demo mode on/off. check icon"),
        QStringLiteral("bar Tools"),
        QStringLiteral("  &Edit | Editing the population of Animals. radio on icon"),
        QStringLiteral("  &Select | Selecting the region of Area. radio icon"),
        QStringLiteral("  -"),
        QStringLiteral("  &Grid | Showing/hiding of the grid. check on icon"),
        QStringLiteral("   |  off hidden"),
    };
    // Must come before QCOMPARE, which leaves the function on failure and does not print the whole
    // list. noquote() keeps the line breaks, so the output can be laid beside the expected lines.
    if (lines != expected) qWarning().noquote() << lines.join(QLatin1Char('\n'));
    QCOMPARE(lines, expected);
}

// Alt and a letter must reach each of these items, not another item of the
// same menu, in both languages.
void CommandsTest::addedItemsHaveTheirOwnAccessKeys() {
    // Gives the letter after the first single ampersand, in lower case so that case does not hide
    // a clash: "Recen&t" gives 't'. A caption with no such letter, like "Paste Pattern", gives a
    // null QChar.
    auto keyOf = [](const QString& caption) {
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption[i] != u'&') continue;
            if (caption[i + 1] != u'&') return caption[i + 1].toLower();
            // A doubled ampersand stands for a literal one, so both are stepped over: in "A&&B &C"
            // the key is 'c', not 'b'.
            ++i;
        }
        return QChar();
    };
    TFMain w;
    // Items are recognised by pointer, not by caption, since captions change with the language.
    // The pointers are taken once, so switching the language has to keep the same QAction objects.
    QList<const QAction*> added;
    for (const TCommand command : kAddedCommands) added << TFMainProbe::Action(w, command);
    for (const int language : {lang::English, lang::Russian}) {
        TFMainProbe::SwitchLanguage(w, language);
        QList<const QMenu*> menus;
        for (const QAction* top : w.menuBar()->actions()) menus << top->menu();
        // The list is a work queue that grows as submenus are met. It is walked by index because
        // appending may reallocate it, which would invalidate iterators.
        for (qsizetype m = 0; m < menus.size(); ++m) {
            // Made anew for each menu: the same letter may serve in two different menus.
            QMap<QChar, QString> taken;
            QStringList addedCaptions;
            for (const QAction* item : menus[m]->actions()) {
                // Queued before the skip below, so a submenu is examined even when its own item
                // has no key. Disabled items are not skipped and hold their keys too.
                if (item->menu()) menus << item->menu();
                const QChar key = keyOf(item->text());
                if (item->isSeparator() || !item->isVisible() || key.isNull()) continue;
                // Added items are set aside until the whole menu is read; otherwise a clash with
                // an item further down would be missed. Two items that are both outside
                // kAddedCommands are not compared with each other.
                if (added.contains(item)) {
                    addedCaptions << item->text();
                } else {
                    taken.insert(key, item->text());
                }
            }
            for (const QString& caption : addedCaptions) {
                QVERIFY2(!taken.contains(keyOf(caption)),
                         qPrintable(caption + QStringLiteral(" shares its key with ") +
                                    taken.value(keyOf(caption))));
                // Recorded after its own check, so that the next added item is compared with this
                // one as well. In the English File menu 'r' belongs to "P&roperties", and
                // "Recen&t" passes with 't'.
                taken.insert(keyOf(caption), caption);
            }
        }
    }
}

// Each id has its row: an action, and (but for the hidden insertion) a
// caption and a hint in both languages.
void CommandsTest::everyCommandHasAnActionAndTexts() {
    TFMain w;
    for (const int language : {lang::English, lang::Russian}) {
        TFMainProbe::SwitchLanguage(w, language);
        // Starts at 1, so id 0 is not looked up. The cast relies on the command ids running
        // without gaps up to kCommandCount.
        for (std::size_t id = 1; id < kCommandCount; ++id) {
            const auto command = static_cast<TCommand>(id);
            const QAction* action = TFMainProbe::Action(w, command);
            // Has to precede the text checks, which dereference the action. Failures name the id
            // by number, since the caption may be the very thing that is absent.
            QVERIFY2(action, qPrintable(QString::number(id)));
            // Skipped only after the action itself was checked: this command needs an action but
            // no texts.
            if (command == TCommand::DemoInsert) continue;
            QVERIFY2(!action->text().isEmpty(), qPrintable(QString::number(id)));
            QVERIFY2(!action->statusTip().isEmpty(), qPrintable(QString::number(id)));
        }
    }
}

// The menus show only the first key; the others work as well. Undo and Redo
// take every key the platform binds to them after their own.
void CommandsTest::commandsWithSeveralKeysHaveThemAll() {
    using K = QKeySequence;
    // "first" holds the keys that must lead the list, in this order, the first being the one the
    // menu shows. "platform" names the standard key whose bindings must follow; UnknownKey has
    // none, so for the zoom commands "first" is the complete list.
    const struct {
        TCommand command;
        QList<K> first;
        K::StandardKey platform;
    } cases[] = {
        {TCommand::Undo, {K(Qt::CTRL | Qt::Key_Z)}, K::Undo},
        {TCommand::Redo, {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), K(Qt::CTRL | Qt::Key_Y)}, K::Redo},
        {TCommand::ZoomIn,
         {K(K::ZoomIn), K(Qt::Key_Plus), K(Qt::Key_Equal), K(Qt::KeypadModifier | Qt::Key_Plus),
          K(Qt::ControlModifier | Qt::Key_Equal)},
         K::UnknownKey},
        {TCommand::ZoomOut,
         {K(K::ZoomOut), K(Qt::Key_Minus), K(Qt::KeypadModifier | Qt::Key_Minus)},
         K::UnknownKey},
    };
    TFMain w;
    for (const auto& c : cases) {
        const QList<K> keys = TFMainProbe::Action(w, c.command)->shortcuts();
        // Checks the leading keys separately, so a failure here tells a wrong own key from a wrong
        // platform key. If the action has too few keys, mid() returns a shorter list and the
        // comparison fails cleanly.
        QCOMPARE(keys.mid(0, c.first.size()), c.first);
        QList<K> expected = c.first;
        for (const K& key : K::keyBindings(c.platform)) {
            // A platform key that is already among the command's own is expected once, not twice:
            // where the platform binds Ctrl+Z to Undo, it stays at the head and is not appended
            // again.
            if (!expected.contains(key)) expected << key;
        }
        // Full equality also rules out surplus keys and a different order of the platform's
        // bindings.
        QCOMPARE(keys, expected);
    }
}

// Supplies main() with the application object that must exist before a slot builds a TFMain. The
// .moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
