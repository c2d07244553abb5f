// SPDX-License-Identifier: MIT
// One row per command of the main window: its id, the key of its caption and
// hint, handler, shortcuts, mark, picture, and the menus and toolbars it sits
// in. The actions, menus and toolbars are all built from these rows.
#pragma once

#include <QKeySequence>
#include <QList>
#include <cstdint>

#include "CommandTags.h"

namespace vorb {

class TFMain;

// A shortcut as a constant: one key, or a platform's standard key (its first
// binding, or with every all of the platform's bindings for it).
struct TShortcut {
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    int key = 0;
    bool every = false;

    bool Empty() const { return standard == QKeySequence::UnknownKey && key == 0; }
    QList<QKeySequence> Sequences() const {
        if (standard == QKeySequence::UnknownKey) return {QKeySequence(key)};
        if (every) return QKeySequence::keyBindings(standard);
        return {QKeySequence(standard)};
    }
};
inline constexpr int kMaxShortcuts = 5;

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
// The Toolbars items, in the order of the toolbars they show and hide.
inline constexpr TCommand kBarTags[] = {TCommand::BarFile, TCommand::BarEdit, TCommand::BarRun,
                                        TCommand::BarTools};
struct TCommandEntry {
    TCommand tag = TCommand::None;
    // The key of the caption and hint in the language tables (the id's name);
    // none for a command without text.
    const char* texts = nullptr;
    void (*run)(TFMain&) = nullptr;
    // The first is the one menus show; a key already given is not given again.
    TShortcut shortcuts[kMaxShortcuts]{};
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

    QList<QKeySequence> Shortcuts() const {
        QList<QKeySequence> keys;
        for (const TShortcut& shortcut : shortcuts) {
            if (shortcut.Empty()) break;
            for (const QKeySequence& key : shortcut.Sequences()) {
                if (!keys.contains(key)) keys.append(key);
            }
        }
        return keys;
    }
};

}  // namespace vorb
