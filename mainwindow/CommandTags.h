// SPDX-License-Identifier: MIT
// The ids of the main window's commands and submenus. The window keeps each
// one's action by its id; the numbers mean nothing beyond that.
#pragma once

#include <cstddef>

namespace vorb {

enum class TCommand : int {
    None,
    FileMenu,
    New,
    Open,
    Save,
    Properties,
    Exit,
    EditMenu,
    Edit,
    Select,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    Insert,
    ViewMenu,
    ToolbarsMenu,
    Grid,
    StatusBar,
    Refresh,
    BarFile,
    BarEdit,
    BarRun,
    BarTools,
    RunMenu,
    Next,
    Run,
    Stop,
    HelpMenu,
    About,
    InterfaceMenu,
    English,
    Russian,
    Help,
    Demo,
    AllBars,
    ZoomIn,
    ZoomOut,
    FitArea,
    Undo,
    Redo,
    PopulationGraph,
    RecentMenu,
    PastePattern,
    DemoInsert,  // demo mode's hidden insertion button
    Count,
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(TCommand::Count);

}  // namespace vorb
