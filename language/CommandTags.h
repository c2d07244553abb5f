// SPDX-License-Identifier: MIT
// The tags of the main window's commands, menus and toolbars. A tag is also the
// key of the command's caption and hint: its row in those tables is the tag less
// TagRowOffset, so the numbers must not change.
#pragma once

#include "LanguageTables.h"

namespace vorb {

enum class TCommand : int {
    None = 0,
    FileMenu = 10,
    New = 11,
    Open = 12,
    Save = 13,
    Properties = 14,
    Exit = 15,
    EditMenu = 16,
    Edit = 17,
    Select = 18,
    Cut = 19,
    Copy = 20,
    Paste = 21,
    Delete = 22,
    SelectAll = 23,
    Insert = 24,
    ViewMenu = 25,
    ToolbarsMenu = 26,
    Grid = 27,
    StatusBar = 28,
    Refresh = 29,
    BarFile = 30,
    BarEdit = 31,
    BarRun = 32,
    BarTools = 33,
    RunMenu = 34,
    Next = 35,
    Run = 36,
    Stop = 37,
    HelpMenu = 38,
    About = 39,
    InterfaceMenu = 40,
    English = 41,
    Russian = 42,
    Help = 43,
    Demo = 44,
    AllBars = 45,
    // These commands' texts are in the table of further commands, at the
    // same rows.
    ZoomIn = 46,
    ZoomOut = 47,
    FitArea = 48,
    Undo = 49,
    Redo = 50,
    PopulationGraph = 51,
    RecentMenu = 52,
    PastePattern = 53,
};

// The tag's row in the caption and hint tables; negative for None.
inline constexpr int TextRow(TCommand command) {
    return static_cast<int>(command) - lang::TagRowOffset;
}

}  // namespace vorb
