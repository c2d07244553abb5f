// SPDX-License-Identifier: MIT
// The main window's commands: their actions, menus and toolbars, all built
// from one table.
#include <QActionGroup>
#include <QMenuBar>
#include <iterator>
#include <map>

#include "CommandIcons.h"
#include "Commands.h"
#include "DialogControls.h"
#include "TFMain.h"

namespace vorb {

namespace {
using C = TCommand;
constexpr int kToolGroup = 1;
constexpr int kLanguageGroup = 2;
}  // namespace

// In the order of every menu, the pop-up menu and every toolbar at once.
std::span<const TCommandEntry> TFMain::Commands() {
    static constexpr TCommandEntry kCommands[] = {
        {.tag = C::FileMenu, .menu = &TFMain::miFile, .mark = TMark::Submenu},
        {.tag = C::New,
         .action = &TFMain::miNew,
         .run = [](TFMain& w) { w.m_files->New(); },
         .shortcut = {.key = (Qt::CTRL | Qt::Key_N).toCombined()},
         .in = C::FileMenu,
         .bars = kFileBar,
         .icon = "icons/new.svg"},
        {.tag = C::Open,
         .action = &TFMain::miOpen,
         .run = [](TFMain& w) { w.m_files->Open(); },
         .shortcut = {.key = (Qt::CTRL | Qt::Key_O).toCombined()},
         .in = C::FileMenu,
         .bars = kFileBar,
         .icon = "icons/open.svg"},
        {.tag = C::Save,
         .action = &TFMain::miSave,
         .run = [](TFMain& w) { w.m_files->Save(); },
         .shortcut = {.key = (Qt::CTRL | Qt::Key_S).toCombined()},
         .in = C::FileMenu,
         .bars = kFileBar,
         .icon = "icons/save.svg"},
        {.tag = C::EditMenu, .menu = &TFMain::miEdit1, .mark = TMark::Submenu},
        {.tag = C::Edit,
         .action = &TFMain::miEdit,
         .run = [](TFMain& w) { w.miEditClick(); },
         .mark = TMark::Radio,
         .group = kToolGroup,
         .checked = true,
         .in = C::EditMenu,
         .bars = kToolsBar,
         .icon = "icons/edit.svg"},
        {.tag = C::Select,
         .action = &TFMain::miSelect,
         .run = [](TFMain& w) { w.miSelectClick(); },
         .mark = TMark::Radio,
         .group = kToolGroup,
         .in = C::EditMenu,
         .bars = kToolsBar,
         .icon = "icons/select.svg"},
        // Cut, Copy and Delete share one handler told apart by the command.
        {.tag = C::Cut,
         .action = &TFMain::miCut,
         .run = [](TFMain& w) { w.tbCopyClick(C::Cut); },
         .shortcut = {.standard = QKeySequence::Cut},
         .in = C::EditMenu,
         .separated = true,
         .popup = true,
         .bars = kEditBar,
         .icon = "icons/cut.svg"},
        {.tag = C::Copy,
         .action = &TFMain::miCopy,
         .run = [](TFMain& w) { w.tbCopyClick(C::Copy); },
         .shortcut = {.standard = QKeySequence::Copy},
         .in = C::EditMenu,
         .popup = true,
         .bars = kEditBar,
         .icon = "icons/copy.svg"},
        {.tag = C::Paste,
         .action = &TFMain::miPaste,
         .run = [](TFMain& w) { w.tbPasteClick(); },
         .shortcut = {.standard = QKeySequence::Paste},
         .enabled = false,
         .in = C::EditMenu,
         .popup = true,
         .bars = kEditBar,
         .icon = "icons/paste.svg"},
        {.tag = C::Delete,
         .action = &TFMain::miDelete,
         .run = [](TFMain& w) { w.tbCopyClick(C::Delete); },
         .shortcut = {.key = Qt::Key_Delete},
         .in = C::EditMenu,
         .popup = true,
         .bars = kEditBar,
         .icon = "icons/delete.svg"},
        {.tag = C::Properties,
         .action = &TFMain::miProp,
         .run = [](TFMain& w) { w.tbPropClick(); },
         .shortcut = {.key = (Qt::ALT | Qt::Key_Return).toCombined()},
         .in = C::FileMenu,
         .separated = true,
         .popup = true,
         .bars = kFileBar,
         .icon = "icons/properties.svg"},
        {.tag = C::SelectAll,
         .action = &TFMain::miSelAll,
         .run = [](TFMain& w) { w.miSelAllClick(); },
         .shortcut = {.standard = QKeySequence::SelectAll},
         .in = C::EditMenu,
         .icon = "icons/select_all.svg"},
        {.tag = C::Insert,
         .action = &TFMain::miInsert,
         .run = [](TFMain& w) { w.miInsertClick(); },
         .in = C::EditMenu,
         .separated = true,
         .icon = "icons/insert.svg"},
        {.tag = C::Undo,
         .action = &TFMain::miUndo,
         .run = [](TFMain& w) { w.m_undo->Undo(); },
         .shortcut = {.standard = QKeySequence::Undo},
         .enabled = false,
         .in = C::EditMenu,
         .separated = true,
         .bars = kEditBar,
         .icon = "icons/undo.svg"},
        {.tag = C::Redo,
         .action = &TFMain::miRedo,
         .run = [](TFMain& w) { w.m_undo->Redo(); },
         .shortcut = {.standard = QKeySequence::Redo},
         .enabled = false,
         .in = C::EditMenu,
         .bars = kEditBar,
         .icon = "icons/redo.svg"},
        {.tag = C::PastePattern,
         .action = &TFMain::miPastePattern,
         .run = [](TFMain& w) { w.PastePatternCommand(); },
         .shortcut = {.key = (Qt::CTRL | Qt::SHIFT | Qt::Key_V).toCombined()},
         .enabled = false,
         .in = C::EditMenu,
         .separated = true,
         .icon = "icons/paste.svg"},
        {.tag = C::Exit,
         .action = &TFMain::miExit,
         .run = [](TFMain& w) { w.miExitClick(); },
         .shortcut = {.key = (Qt::CTRL | Qt::Key_Q).toCombined()},
         .in = C::FileMenu,
         .separated = true,
         .icon = "icons/exit.svg"},
        // After Exit: the File menu's own items come first.
        {.tag = C::RecentMenu,
         .menu = &TFMain::miRecent,
         .run = [](TFMain& w) { w.m_files->FillRecentMenu(); },
         .mark = TMark::Submenu,
         .in = C::FileMenu,
         .separated = true},
        {.tag = C::ViewMenu, .menu = &TFMain::miView, .mark = TMark::Submenu},
        {.tag = C::ToolbarsMenu,
         .menu = &TFMain::miToolbars,
         .run = [](TFMain& w) { w.miToolbarsClick(); },
         .mark = TMark::Submenu,
         .in = C::ViewMenu},
        {.tag = C::BarFile,
         .run = [](TFMain& w) { w.miBarFileClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ToolbarsMenu,
         .icon = "icons/toolbar_file.svg"},
        {.tag = C::BarEdit,
         .run = [](TFMain& w) { w.miBarEditClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ToolbarsMenu,
         .icon = "icons/toolbar_edit.svg"},
        {.tag = C::BarRun,
         .run = [](TFMain& w) { w.miBarRunClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ToolbarsMenu,
         .icon = "icons/toolbar_run.svg"},
        {.tag = C::BarTools,
         .run = [](TFMain& w) { w.miBarToolsClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ToolbarsMenu,
         .icon = "icons/toolbar_tools.svg"},
        {.tag = C::AllBars,
         .action = &TFMain::miAll,
         .run = [](TFMain& w) { w.miAllClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ToolbarsMenu,
         .separated = true,
         .icon = "icons/toolbar_all.svg"},
        {.tag = C::Grid,
         .action = &TFMain::miGrid,
         .run = [](TFMain& w) { w.tbGridClick(); },
         .mark = TMark::Check,
         .checked = true,
         .in = C::ViewMenu,
         .separated = true,
         .bars = kToolsBar,
         .icon = "icons/grid.svg"},
        {.tag = C::StatusBar,
         .action = &TFMain::miStBar,
         .run = [](TFMain& w) { w.miStBarClick(); },
         .mark = TMark::SelfCheck,
         .checked = true,
         .in = C::ViewMenu,
         .icon = "icons/status_bar.svg"},
        {.tag = C::InterfaceMenu,
         .menu = &TFMain::Interface1,
         .mark = TMark::Submenu,
         .in = C::ViewMenu,
         .separated = true},
        {.tag = C::English,
         .action = &TFMain::miEnglish,
         .run = [](TFMain& w) { w.miEnglishClick(); },
         .mark = TMark::Radio,
         .group = kLanguageGroup,
         .checked = true,
         .in = C::InterfaceMenu,
         .icon = "icons/english.svg"},
        {.tag = C::Russian,
         .action = &TFMain::miRussian,
         .run = [](TFMain& w) { w.miRussianClick(); },
         .mark = TMark::Radio,
         .group = kLanguageGroup,
         .in = C::InterfaceMenu,
         .icon = "icons/russian.svg"},
        {.tag = C::Refresh,
         .action = &TFMain::Refresh1,
         .run = [](TFMain& w) { w.tbRefreshClick(); },
         .shortcut = {.key = Qt::Key_F5},
         .in = C::ViewMenu,
         .separated = true,
         .icon = "icons/refresh.svg"},
        {.tag = C::PopulationGraph,
         .action = &TFMain::miGraph,
         .run = [](TFMain& w) { w.miGraphClick(); },
         .mark = TMark::Check,
         .in = C::ViewMenu,
         .separated = true,
         .icon = "icons/population_graph.svg"},
        // The cell size, one step at a time or fitted to the window.
        {.tag = C::ZoomIn,
         .action = &TFMain::miZoomIn,
         .run = [](TFMain& w) { w.m_zoom->ZoomBy(1); },
         .in = C::ViewMenu,
         .separated = true,
         .icon = "icons/zoom_in.svg"},
        {.tag = C::ZoomOut,
         .action = &TFMain::miZoomOut,
         .run = [](TFMain& w) { w.m_zoom->ZoomBy(-1); },
         .in = C::ViewMenu,
         .icon = "icons/zoom_out.svg"},
        {.tag = C::FitArea,
         .action = &TFMain::miFit,
         .run = [](TFMain& w) { w.m_zoom->Fit(); },
         .in = C::ViewMenu,
         .icon = "icons/fit_area.svg"},
        {.tag = C::RunMenu, .menu = &TFMain::miRun1, .mark = TMark::Submenu},
        {.tag = C::Next,
         .action = &TFMain::miNext,
         .run = [](TFMain& w) { w.m_run->Next(); },
         .shortcut = {.key = Qt::Key_F8},
         .in = C::RunMenu,
         .bars = kRunBar,
         .icon = "icons/next.svg"},
        {.tag = C::Run,
         .action = &TFMain::miRun,
         .run = [](TFMain& w) { w.m_run->Run(); },
         .shortcut = {.key = Qt::Key_F9},
         .in = C::RunMenu,
         .bars = kRunBar,
         .icon = "icons/run.svg"},
        {.tag = C::Stop,
         .action = &TFMain::miStop,
         .run = [](TFMain& w) { w.m_run->Stop(); },
         .shortcut = {.key = Qt::Key_Escape},
         .in = C::RunMenu,
         .bars = kRunBar,
         .icon = "icons/stop.svg"},
        // Demo mode has no handler: the run loop reads the mark.
        {.tag = C::Demo,
         .action = &TFMain::miDemo,
         .mark = TMark::Check,
         .in = C::RunMenu,
         .separated = true,
         .bars = kRunBar,
         .icon = "icons/demo.svg"},
        {.tag = C::HelpMenu, .mark = TMark::Submenu},
        {.tag = C::Help,
         .action = &TFMain::miHelp,
         .run = [](TFMain& w) { w.miHelpClick(); },
         .shortcut = {.key = Qt::Key_F1},
         .in = C::HelpMenu,
         .icon = "icons/help.svg"},
        {.tag = C::About,
         .action = &TFMain::miAbout,
         .run = [](TFMain& w) { w.miAboutClick(); },
         .in = C::HelpMenu,
         .separated = true,
         .icon = "icons/about.svg"},
        // Demo mode's insertion: a hidden button, in no menu, with no text.
        {.action = &TFMain::tbInsert,
         .run = [](TFMain& w) { w.m_run->InsertDemo(); },
         .visible = false,
         .bars = kToolsBar},
    };
    return kCommands;
}

namespace {

// A separator never opens a menu or bar.
void AddItem(QWidget* target, QAction* item, bool separated) {
    if (separated && !target->actions().isEmpty()) {
        auto* separator = new QAction(target);
        separator->setSeparator(true);
        target->addAction(separator);
    }
    target->addAction(item);
}

}  // namespace

QAction* TFMain::ActionOf(const TCommandEntry& entry) const {
    if (entry.action) return this->*entry.action;
    const int bar = BarIndex(entry.tag);
    return bar >= 0 ? miBars[bar] : nullptr;
}

void TFMain::CreateActions() {
    std::map<int, QActionGroup*> groups;
    for (const TCommandEntry& entry : Commands()) {
        if (entry.mark == TMark::Submenu) continue;
        auto* action = new QAction(this);
        SetTag(action, static_cast<int>(entry.tag));
        if (entry.icon) action->setIcon(CommandIcon(QString::fromLatin1(entry.icon)));
        action->setShortcut(entry.shortcut.Sequence());
        if (entry.mark != TMark::None) action->setCheckable(true);
        if (entry.mark == TMark::Radio) {
            QActionGroup*& group = groups[entry.group];
            if (!group) group = new QActionGroup(this);
            group->addAction(action);
        }
        action->setChecked(entry.checked);
        action->setEnabled(entry.enabled);
        action->setVisible(entry.visible);
        if (auto* run = entry.run; run && entry.mark == TMark::SelfCheck) {
            // Qt has already inverted the mark; the handler inverts it itself.
            connect(action, &QAction::triggered, this, [this, action, run] {
                action->setChecked(!action->isChecked());
                run(*this);
            });
        } else if (run) {
            connect(action, &QAction::triggered, this, [this, run] { run(*this); });
        }
        if (entry.action) this->*entry.action = action;
        if (const int bar = BarIndex(entry.tag); bar >= 0) miBars[bar] = action;
    }
}

void TFMain::CreateMenus() {
    PopupMenu1 = new QMenu(this);
    std::map<TCommand, QMenu*> menus;
    for (const TCommandEntry& entry : Commands()) {
        if (entry.mark == TMark::Submenu) {
            QMenu* menu = entry.in == TCommand::None ? menuBar()->addMenu(QString())
                                                     : new QMenu(menus.at(entry.in));
            if (entry.in != TCommand::None)
                AddItem(menus.at(entry.in), menu->menuAction(), entry.separated);
            SetTag(menu->menuAction(), static_cast<int>(entry.tag));
            if (auto* run = entry.run)
                connect(menu, &QMenu::aboutToShow, this, [this, run] { run(*this); });
            if (entry.menu) this->*entry.menu = menu;
            menus[entry.tag] = menu;
            continue;
        }
        QAction* action = ActionOf(entry);
        if (entry.in != TCommand::None) AddItem(menus.at(entry.in), action, entry.separated);
        if (entry.popup) AddItem(PopupMenu1, action, entry.separated);
    }
}

void TFMain::CreateToolBars() {
    struct TBar {
        TCommand tag;
        QToolBar* TFMain::*bar;
        const char* name;
        TBarSet set;
    };
    static constexpr TBar kBars[] = {
        {TCommand::BarFile, &TFMain::barFile, "barFile", kFileBar},
        {TCommand::BarEdit, &TFMain::barEdit, "barEdit", kEditBar},
        {TCommand::BarRun, &TFMain::barRun, "barRun", kRunBar},
        {TCommand::BarTools, &TFMain::barTools, "barTools", kToolsBar},
    };
    for (std::size_t i = 0; i < std::size(kBars); ++i) {
        QToolBar* bar = addToolBar(QString());
        bar->setObjectName(QString::fromLatin1(kBars[i].name));
        SetTag(bar, static_cast<int>(kBars[i].tag));
        for (const TCommandEntry& entry : Commands()) {
            if (entry.bars & kBars[i].set) AddItem(bar, ActionOf(entry), entry.separated);
        }
        this->*kBars[i].bar = bar;
        Bars[i] = bar;
    }
    for (QToolBar* bar : Bars) {
        bar->setIconSize(QSize(16, 16));  // small flat buttons, as the frame is laid out for
        // The top area or floating: the frame is laid out for bars at the top only.
        bar->setAllowedAreas(Qt::TopToolBarArea);
        bar->setFloatable(true);
        bar->installEventFilter(this);
        connect(bar, &QToolBar::topLevelChanged, this, &TFMain::UpdateMinimumSize);
    }
}

}  // namespace vorb
