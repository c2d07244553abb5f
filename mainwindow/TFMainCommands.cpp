// SPDX-License-Identifier: MIT
// The main window's commands: their actions, menus and toolbars, all built
// from one table, and the actions kept by command id.
#include <QActionGroup>
#include <QMenuBar>
#include <iterator>
#include <map>

#include "CommandIcons.h"
#include "Commands.h"
#include "TFMain.h"

namespace vorb {

namespace {
using C = TCommand;
// Each number names one exclusive set of Radio entries: CreateActions makes one QActionGroup per
// number, so Edit and Select switch each other off under 1, and English and Russian under 2.
// Another set of radio commands needs a number of its own, or choosing in one set would clear the
// mark in the other.
constexpr int kToolGroup = 1;
constexpr int kLanguageGroup = 2;
}  // namespace

// In the order of every menu, the pop-up menu and every toolbar at once.
std::span<const TCommandEntry> TFMain::Commands() {
    // The handlers are lambdas without captures, so they turn into plain function pointers and the
    // table can be constexpr; the window comes to them as the argument. A submenu's entry has to
    // stand before the entries that name it in .in, because CreateMenus looks up the parent as it
    // walks: ViewMenu comes before ToolbarsMenu, and ToolbarsMenu before BarFile.
    static constexpr TCommandEntry kCommands[] = {
        {.tag = C::FileMenu, .texts = "FileMenu", .mark = TMark::Submenu},
        {.tag = C::New,
         .texts = "New",
         .run = [](TFMain& w) { w.m_files->New(); },
         .shortcuts = {{.key = (Qt::CTRL | Qt::Key_N).toCombined()}},
         .in = C::FileMenu,
         .bars = kFileBar,
         .icon = "icons/new.svg"},
        {.tag = C::Open,
         .texts = "Open",
         .run = [](TFMain& w) { w.m_files->Open(); },
         .shortcuts = {{.key = (Qt::CTRL | Qt::Key_O).toCombined()}},
         .in = C::FileMenu,
         .bars = kFileBar,
         .icon = "icons/open.svg"},
        {.tag = C::Save,
         .texts = "Save",
         .run = [](TFMain& w) { w.m_files->Save(); },
         .shortcuts = {{.key = (Qt::CTRL | Qt::Key_S).toCombined()}},
         .in = C::FileMenu,
         .bars = kFileBar,
         .icon = "icons/save.svg"},
        {.tag = C::EditMenu, .texts = "EditMenu", .mark = TMark::Submenu},
        {.tag = C::Edit,
         .texts = "Edit",
         .run = [](TFMain& w) { w.m_editor->ChooseEdit(); },
         .mark = TMark::Radio,
         .group = kToolGroup,
         .checked = true,
         .in = C::EditMenu,
         .bars = kToolsBar,
         .icon = "icons/edit.svg"},
        {.tag = C::Select,
         .texts = "Select",
         .run = [](TFMain& w) { w.m_editor->ChooseSelect(); },
         .mark = TMark::Radio,
         .group = kToolGroup,
         .in = C::EditMenu,
         .bars = kToolsBar,
         .icon = "icons/select.svg"},
        // Cut, Copy and Delete share one handler told apart by the command.
        {.tag = C::Cut,
         .texts = "Cut",
         .run = [](TFMain& w) { w.m_editor->Cut(); },
         .shortcuts = {{.standard = QKeySequence::Cut}},
         .in = C::EditMenu,
         .separated = true,
         .popup = true,
         .bars = kEditBar,
         .icon = "icons/cut.svg"},
        {.tag = C::Copy,
         .texts = "Copy",
         .run = [](TFMain& w) { w.m_editor->Copy(); },
         .shortcuts = {{.standard = QKeySequence::Copy}},
         .in = C::EditMenu,
         .popup = true,
         .bars = kEditBar,
         .icon = "icons/copy.svg"},
        {.tag = C::Paste,
         .texts = "Paste",
         .run = [](TFMain& w) { w.m_editor->Paste(); },
         .shortcuts = {{.standard = QKeySequence::Paste}},
         .enabled = false,
         .in = C::EditMenu,
         .popup = true,
         .bars = kEditBar,
         .icon = "icons/paste.svg"},
        {.tag = C::Delete,
         .texts = "Delete",
         .run = [](TFMain& w) { w.m_editor->Delete(); },
         .shortcuts = {{.key = Qt::Key_Delete}},
         .in = C::EditMenu,
         .popup = true,
         .bars = kEditBar,
         .icon = "icons/delete.svg"},
        {.tag = C::Properties,
         .texts = "Properties",
         .run = [](TFMain& w) { w.tbPropClick(); },
         .shortcuts = {{.key = (Qt::ALT | Qt::Key_Return).toCombined()}},
         .in = C::FileMenu,
         .separated = true,
         .popup = true,
         .bars = kFileBar,
         .icon = "icons/properties.svg"},
        {.tag = C::SelectAll,
         .texts = "SelectAll",
         .run = [](TFMain& w) { w.m_editor->SelectAll(); },
         .shortcuts = {{.standard = QKeySequence::SelectAll}},
         .in = C::EditMenu,
         .icon = "icons/select_all.svg"},
        {.tag = C::Insert,
         .texts = "Insert",
         .run = [](TFMain& w) { w.miInsertClick(); },
         .in = C::EditMenu,
         .separated = true,
         .icon = "icons/insert.svg"},
        {.tag = C::Undo,
         .texts = "Undo",
         .run = [](TFMain& w) { w.m_undo->Undo(); },
         // The same keys first on every platform, then whatever else it binds.
         .shortcuts = {{.key = (Qt::CTRL | Qt::Key_Z).toCombined()},
                       {.standard = QKeySequence::Undo, .every = true}},
         .enabled = false,
         .in = C::EditMenu,
         .separated = true,
         .bars = kEditBar,
         .icon = "icons/undo.svg"},
        {.tag = C::Redo,
         .texts = "Redo",
         .run = [](TFMain& w) { w.m_undo->Redo(); },
         // Ctrl+Y beside Ctrl+Shift+Z, so that the menu shows the latter.
         .shortcuts = {{.key = (Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined()},
                       {.key = (Qt::CTRL | Qt::Key_Y).toCombined()},
                       {.standard = QKeySequence::Redo, .every = true}},
         .enabled = false,
         .in = C::EditMenu,
         .bars = kEditBar,
         .icon = "icons/redo.svg"},
        {.tag = C::PastePattern,
         .texts = "PastePattern",
         .run = [](TFMain& w) { w.m_editor->PastePattern(); },
         .shortcuts = {{.key = (Qt::CTRL | Qt::SHIFT | Qt::Key_V).toCombined()}},
         .enabled = false,
         .in = C::EditMenu,
         .separated = true,
         .icon = "icons/paste.svg"},
        {.tag = C::Exit,
         .texts = "Exit",
         .run = [](TFMain& w) { w.miExitClick(); },
         .shortcuts = {{.key = (Qt::CTRL | Qt::Key_Q).toCombined()}},
         .in = C::FileMenu,
         .separated = true,
         .icon = "icons/exit.svg"},
        // After Exit: the File menu's own items come first.
        {.tag = C::RecentMenu,
         .texts = "RecentMenu",
         .run = [](TFMain& w) { w.m_files->FillRecentMenu(); },
         .mark = TMark::Submenu,
         .in = C::FileMenu,
         .separated = true},
        {.tag = C::ViewMenu, .texts = "ViewMenu", .mark = TMark::Submenu},
        {.tag = C::ToolbarsMenu,
         .texts = "ToolbarsMenu",

         .run = [](TFMain& w) { w.miToolbarsClick(); },
         .mark = TMark::Submenu,
         .in = C::ViewMenu},
        {.tag = C::BarFile,
         .texts = "BarFile",
         .run = [](TFMain& w) { w.miBarFileClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ToolbarsMenu,
         .icon = "icons/toolbar_file.svg"},
        {.tag = C::BarEdit,
         .texts = "BarEdit",
         .run = [](TFMain& w) { w.miBarEditClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ToolbarsMenu,
         .icon = "icons/toolbar_edit.svg"},
        {.tag = C::BarRun,
         .texts = "BarRun",
         .run = [](TFMain& w) { w.miBarRunClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ToolbarsMenu,
         .icon = "icons/toolbar_run.svg"},
        {.tag = C::BarTools,
         .texts = "BarTools",
         .run = [](TFMain& w) { w.miBarToolsClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ToolbarsMenu,
         .icon = "icons/toolbar_tools.svg"},
        {.tag = C::AllBars,
         .texts = "AllBars",
         .run = [](TFMain& w) { w.miAllClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ToolbarsMenu,
         .separated = true,
         .icon = "icons/toolbar_all.svg"},
        {.tag = C::Grid,
         .texts = "Grid",
         .run = [](TFMain& w) { w.tbGridClick(); },
         .mark = TMark::Check,
         .checked = true,
         .in = C::ViewMenu,
         .separated = true,
         .bars = kToolsBar,
         .icon = "icons/grid.svg"},
        {.tag = C::StatusBar,
         .texts = "StatusBar",
         .run = [](TFMain& w) { w.miStBarClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ViewMenu,
         .icon = "icons/status_bar.svg"},
        {.tag = C::InterfaceMenu,
         .texts = "InterfaceMenu",

         .mark = TMark::Submenu,
         .in = C::ViewMenu,
         .separated = true},
        {.tag = C::English,
         .texts = "English",
         .run = [](TFMain& w) { w.miEnglishClick(); },
         .mark = TMark::Radio,
         .group = kLanguageGroup,
         .checked = true,
         .in = C::InterfaceMenu,
         .icon = "icons/english.svg"},
        {.tag = C::Russian,
         .texts = "Russian",
         .run = [](TFMain& w) { w.miRussianClick(); },
         .mark = TMark::Radio,
         .group = kLanguageGroup,
         .in = C::InterfaceMenu,
         .icon = "icons/russian.svg"},
        {.tag = C::Refresh,
         .texts = "Refresh",
         .run = [](TFMain& w) { w.tbRefreshClick(); },
         .shortcuts = {{.key = Qt::Key_F5}},
         .in = C::ViewMenu,
         .separated = true,
         .icon = "icons/refresh.svg"},
        {.tag = C::PopulationGraph,
         .texts = "PopulationGraph",
         .run = [](TFMain& w) { w.miGraphClick(); },
         .mark = TMark::Check,
         .in = C::ViewMenu,
         .separated = true,
         .icon = "icons/population_graph.svg"},
        // The cell size, one step at a time or fitted to the window.
        {.tag = C::ZoomIn,
         .texts = "ZoomIn",
         .run = [](TFMain& w) { w.m_zoom->ZoomBy(1); },
         // The standard key first (the menu shows it), then the plain keys,
         // = (+ without Shift) and the keypad's.
         .shortcuts = {{.standard = QKeySequence::ZoomIn},
                       {.key = Qt::Key_Plus},
                       {.key = Qt::Key_Equal},
                       {.key = (Qt::KeypadModifier | Qt::Key_Plus).toCombined()},
                       {.key = (Qt::ControlModifier | Qt::Key_Equal).toCombined()}},
         .in = C::ViewMenu,
         .separated = true,
         .icon = "icons/zoom_in.svg"},
        {.tag = C::ZoomOut,
         .texts = "ZoomOut",
         .run = [](TFMain& w) { w.m_zoom->ZoomBy(-1); },
         .shortcuts = {{.standard = QKeySequence::ZoomOut},
                       {.key = Qt::Key_Minus},
                       {.key = (Qt::KeypadModifier | Qt::Key_Minus).toCombined()}},
         .in = C::ViewMenu,
         .icon = "icons/zoom_out.svg"},
        {.tag = C::FitArea,
         .texts = "FitArea",
         .run = [](TFMain& w) { w.m_zoom->Fit(); },
         .in = C::ViewMenu,
         .icon = "icons/fit_area.svg"},
        {.tag = C::RunMenu, .texts = "RunMenu", .mark = TMark::Submenu},
        {.tag = C::Next,
         .texts = "Next",
         .run = [](TFMain& w) { w.m_run->Next(); },
         .shortcuts = {{.key = Qt::Key_F8}},
         .in = C::RunMenu,
         .bars = kRunBar,
         .icon = "icons/next.svg"},
        {.tag = C::Run,
         .texts = "Run",
         .run = [](TFMain& w) { w.m_run->Run(); },
         .shortcuts = {{.key = Qt::Key_F9}},
         .in = C::RunMenu,
         .bars = kRunBar,
         .icon = "icons/run.svg"},
        {.tag = C::Stop,
         .texts = "Stop",
         .run = [](TFMain& w) { w.m_run->Stop(); },
         .shortcuts = {{.key = Qt::Key_Escape}},
         .in = C::RunMenu,
         .bars = kRunBar,
         .icon = "icons/stop.svg"},
        // Demo mode has no handler: the run loop reads the mark.
        {.tag = C::Demo,
         .texts = "Demo",
         .mark = TMark::Check,
         .in = C::RunMenu,
         .separated = true,
         .bars = kRunBar,
         .icon = "icons/demo.svg"},
        {.tag = C::HelpMenu, .texts = "HelpMenu", .mark = TMark::Submenu},
        {.tag = C::Help,
         .texts = "Help",
         .run = [](TFMain& w) { w.miHelpClick(); },
         .shortcuts = {{.key = Qt::Key_F1}},
         .in = C::HelpMenu,
         .icon = "icons/help.svg"},
        {.tag = C::About,
         .texts = "About",
         .run = [](TFMain& w) { w.miAboutClick(); },
         .in = C::HelpMenu,
         .separated = true,
         .icon = "icons/about.svg"},
        // Demo mode's insertion: a hidden button, in no menu, with no text.
        {.tag = C::DemoInsert,
         .run = [](TFMain& w) { w.m_run->InsertDemo(); },
         .visible = false,
         .bars = kToolsBar},
    };
    // The span points into a static array, so it, and the references CommandEntry hands out from
    // it, stay valid until the program ends.
    return kCommands;
}

namespace {

// A separator never opens a menu or bar.
void AddItem(QWidget* target, QAction* item, bool separated) {
    // The test is made for each target on its own, so one flag can give different results. Cut is
    // marked separated: in the Edit menu it follows Select and gets a line above it, but it comes
    // first in the Area's menu and on the edit bar and gets none there.
    if (separated && !target->actions().isEmpty()) {
        // A fresh separator for each target, owned by that target and gone with it.
        auto* separator = new QAction(target);
        separator->setSeparator(true);
        target->addAction(separator);
    }
    // Qt's addAction does not take ownership, so the same action can sit in a menu, the pop-up
    // menu and a bar at once, and its mark, enabled state and shortcuts stay common to all of
    // them.
    target->addAction(item);
}

}  // namespace

// A linear search through the table, where the first entry with the tag wins. A command without an
// entry gets the static empty one, so the caller always has a valid reference and tests the fields
// it needs, as CommandHint does with texts.
const TCommandEntry& TFMain::CommandEntry(TCommand command) {
    for (const TCommandEntry& entry : Commands()) {
        if (entry.tag == command) return entry;
    }
    static constexpr TCommandEntry kNone{};
    return kNone;
}

// The command's own value is the index, so no search is needed. A value past the end gives null.
// Callers such as GridShown use the result at once, so CreateActions must have run before them.
QAction* TFMain::Action(TCommand command) const {
    const auto index = static_cast<std::size_t>(command);
    return index < m_actions.size() ? m_actions[index] : nullptr;
}

// Works for submenu entries, whose slot holds the menu's own action, filled by CreateMenus. An
// ordinary command's action carries no menu, so the result is null for it, as it is when there is
// no action.
QMenu* TFMain::Menu(TCommand command) const {
    QAction* action = Action(command);
    return action ? action->menu() : nullptr;
}

// The key comes from the table entry and is looked up in the current Tables. Without a key there
// is nothing to look up, and the hint is an empty one.
lang::THint TFMain::CommandHint(TCommand command) const {
    const char* key = CommandEntry(command).texts;
    return key ? lang::CommandHint(Tables, key) : lang::THint{};
}

// Has to run before CreateMenus and CreateToolBars, which fetch the finished actions by command
// and only place them. The slots of the submenus are left alone here.
void TFMain::CreateActions() {
    // Needed only while the actions are made. The map goes at the end of the call, but the groups
    // live on as children of the window.
    std::map<int, QActionGroup*> groups;
    for (const TCommandEntry& entry : Commands()) {
        // A QMenu brings its own action, which CreateMenus stores under the submenu's tag; one
        // made here would be a second action for the same command.
        if (entry.mark == TMark::Submenu) continue;
        auto* action = new QAction(this);
        if (entry.icon) action->setIcon(CommandIcon(QString::fromLatin1(entry.icon)));
        action->setShortcuts(entry.Shortcuts());
        // Radio, Check and SelfCheck all need a mark; they differ only in the grouping and in how
        // the handler is connected below.
        if (entry.mark != TMark::None) action->setCheckable(true);
        if (entry.mark == TMark::Radio) {
            // A reference into the map: the first entry with a number finds a null pointer there,
            // makes the group and stores it through the reference, and later ones find it ready.
            // Edit creates group 1 and Select joins it, then English creates group 2 and Russian
            // joins that. A QActionGroup is exclusive unless told otherwise.
            QActionGroup*& group = groups[entry.group];
            if (!group) group = new QActionGroup(this);
            group->addAction(action);
        }
        // Setting the starting mark runs no handler: Qt emits triggered when the user activates an
        // action or trigger() is called, not on setChecked.
        action->setChecked(entry.checked);
        action->setEnabled(entry.enabled);
        // Hides DemoInsert, which CreateToolBars still puts on the tools bar like any other entry.
        action->setVisible(entry.visible);
        if (auto* run = entry.run; run && entry.mark == TMark::SelfCheck) {
            // Qt has already inverted the mark; the handler inverts it itself.
            connect(action, &QAction::triggered, this, [this, action, run] {
                // Puts the mark back to what it was before the click. With the item checked, the
                // click clears it, this line sets it again, and the handler starts from a checked
                // item. As setChecked does not emit triggered, the lambda is not entered a second
                // time.
                action->setChecked(!action->isChecked());
                run(*this);
            });
        } else if (run) {
            // Here the handler runs with the mark already changed by Qt, which tbGridClick allows
            // for by inverting it twice. Entries without a handler, such as Demo, are not
            // connected at all and merely change their mark.
            connect(action, &QAction::triggered, this, [this, run] { run(*this); });
        }
        // Unlike Action, this does not test the index, so the tag of every entry must be below the
        // size of m_actions. Two entries with the same tag would leave only the later action
        // reachable by command.
        m_actions[static_cast<std::size_t>(entry.tag)] = action;
    }
}

// Runs after CreateActions, whose actions it places. One walk through the table builds the menu
// bar, the nested menus and the Area's menu together, so the order of the entries is the order of
// the items in each.
void TFMain::CreateMenus() {
    // The Area's context menu: the region commands and Properties.
    AreaMenu = new QMenu(this);
    AreaMenu->setObjectName(QStringLiteral("AreaMenu"));
    for (const TCommandEntry& entry : Commands()) {
        if (entry.mark == TMark::Submenu) {
            // An entry with no parent becomes a menu of the menu bar. Otherwise the parent menu is
            // passed only as the owner: that does not list the new menu in it, which is why its
            // action is added separately below.
            QMenu* menu = entry.in == TCommand::None ? menuBar()->addMenu(QString())
                                                     : new QMenu(Menu(entry.in));
            // Only for nested menus, since menuBar()->addMenu has already placed a top-level one.
            if (entry.in != TCommand::None)
                AddItem(Menu(entry.in), menu->menuAction(), entry.separated);
            // A submenu's handler runs each time the menu is about to open, not on a click, so
            // FillRecentMenu does its work just before the list is seen.
            if (auto* run = entry.run)
                connect(menu, &QMenu::aboutToShow, this, [this, run] { run(*this); });
            // From here on Menu(entry.tag) finds this menu, which the entries further down rely on
            // when they name it as their parent.
            m_actions[static_cast<std::size_t>(entry.tag)] = menu->menuAction();
            continue;
        }
        QAction* action = Action(entry.tag);
        if (entry.in != TCommand::None) AddItem(Menu(entry.in), action, entry.separated);
        // The very same action as in the main menu, so disabling Paste there disables it here too.
        // The pop-up menu ends up as Cut, Copy, Paste, Delete, a separator and Properties.
        if (entry.popup) AddItem(AreaMenu, action, entry.separated);
    }
}

// Needs the actions from CreateActions. The whole table is walked once for each bar, so a bar
// keeps the table's order: the file bar gets New, Open, Save, a separator and Properties, though
// Properties stands among the Edit entries.
void TFMain::CreateToolBars() {
    struct TBar {
        const char* name;  // its object name
        // A set of bits: an entry goes on this bar when its own set shares a bit with it, so one
        // command could be on several bars.
        TBarSet set;
    };
    static constexpr TBar kBars[] = {
        {"barFile", kFileBar},
        {"barEdit", kEditBar},
        {"barRun", kRunBar},
        {"barTools", kToolsBar},
    };
    // Adding a bar here without a tag for it, or the reverse, stops the build. Only the lengths
    // are compared, not the order.
    static_assert(std::size(kBars) == std::size(kBarTags));
    for (std::size_t i = 0; i < std::size(kBars); ++i) {
        QToolBar* bar = addToolBar(QString());
        // Qt's saveState and restoreState tell toolbars apart by object name, so a changed name
        // would no longer match a stored layout.
        bar->setObjectName(QString::fromLatin1(kBars[i].name));
        for (const TCommandEntry& entry : Commands()) {
            if (entry.bars & kBars[i].set) AddItem(bar, Action(entry.tag), entry.separated);
        }
        Bars[i] = bar;
    }
    // A second pass, begun once every bar is made and stored: eventFilter searches Bars for the
    // widget an event belongs to.
    for (QToolBar* bar : Bars) {
        bar->setIconSize(QSize(16, 16));  // small flat buttons, as the frame is laid out for
        // The top area or floating: the frame is laid out for bars at the top only.
        bar->setAllowedAreas(Qt::TopToolBarArea);
        bar->setFloatable(true);
        // Lets the window's eventFilter see the bar move, resize, show or hide, and work out the
        // minimum size anew each time.
        bar->installEventFilter(this);
        // Emitted when the bar is torn off or docked again. The signal's bool is dropped, as the
        // slot takes no argument.
        connect(bar, &QToolBar::topLevelChanged, this, &TFMain::UpdateMinimumSize);
    }
}

}  // namespace vorb
