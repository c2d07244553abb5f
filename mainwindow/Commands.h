// SPDX-License-Identifier: MIT
// One row per command of the main window: its action, handler, shortcut, mark,
// picture, and the menus and toolbars it sits in. The actions, menus and
// toolbars are all built from these rows.
#pragma once

#include <QKeySequence>
#include <cstdint>

#include "CommandTags.h"

class QAction;
class QMenu;

namespace vorb {

class TFMain;

// A shortcut as a constant: a platform's standard key, or one key.
struct TShortcut {
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    int key = 0;

    QKeySequence Sequence() const {
        return standard != QKeySequence::UnknownKey ? QKeySequence(standard) : QKeySequence(key);
    }
};

enum class TMark {
    None,
    Check,      // Qt sets the mark before the handler runs
    SelfCheck,  // the handler sets the mark itself
    Radio,      // one of the group's items is checked
    Submenu,    // a menu: its handler runs before it shows
};

// The toolbars, as a set.
enum TBarSet : std::uint8_t {
    kNoBar = 0,
    kFileBar = 1 << 0,
    kEditBar = 1 << 1,
    kRunBar = 1 << 2,
    kToolsBar = 1 << 3,
};
inline constexpr TCommand kBarTags[] = {TCommand::BarFile, TCommand::BarEdit, TCommand::BarRun,
                                        TCommand::BarTools};
// The bar a Toolbars item shows and hides (0 .. 3), or -1 for other commands.
inline constexpr int BarIndex(TCommand tag) {
    int index = 0;
    for (const TCommand bar : kBarTags) {
        if (bar == tag) return index;
        ++index;
    }
    return -1;
}

struct TCommandEntry {
    TCommand tag = TCommand::None;
    // Where the window keeps the action (or, for a submenu, the menu); the
    // Toolbars items go to miBars by their bar.
    QAction* TFMain::*action = nullptr;
    QMenu* TFMain::*menu = nullptr;
    void (*run)(TFMain&) = nullptr;
    TShortcut shortcut{};
    TMark mark = TMark::None;
    int group = 0;  // radio items of one group share a number
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    // The menu it is an item of (None: in no menu, or for a submenu the menu
    // bar), and whether a separator
    // comes before it there, in the pop-up menu and on its toolbars; a
    // separator never opens a menu or bar.
    TCommand in = TCommand::None;
    bool separated = false;
    bool popup = false;
    std::uint8_t bars = kNoBar;
    const char* icon = nullptr;  // resource path, without ":/"
};

}  // namespace vorb
