// SPDX-License-Identifier: MIT
// What window tests and benchmarks read, set and call inside the main window
// beyond its public face: the document and the appearance, the commands'
// actions, the handlers, the widgets, dialogs and run state, the run loop,
// zoom and pan, the file commands and Undo; and the steps of the handlers called
// on their own. The status bar's read-outs, the run indicator, the help window
// and the graph's dock are found through Qt by their object names.
#pragma once

#include <utility>

#include "TFMain.h"

// A field by reference, and a step called with its arguments.
#define VORB_PROBE_FIELD(name) \
    template <class W>         \
    static auto& name(W& w) {  \
        return w.name;         \
    }
#define VORB_PROBE_STEP(name)                    \
    template <class W, class... A>               \
    static decltype(auto) name(W& w, A&&... a) { \
        return w.name(std::forward<A>(a)...);    \
    }

namespace vorb {

struct TFMainProbe {
    // The document and the shared records.
    VORB_PROBE_FIELD(Document)
    VORB_PROBE_FIELD(Appearance)
    template <class W>
    static auto& Area(W& w) {
        return w.Document.Area;
    }
    // A command's action by its id; a submenu's is its menu's action. Menus,
    // toolbars ("barFile" .. "barTools") and the Area's context menu
    // ("AreaMenu") are found through QMainWindow and by object name.
    template <class W>
    static QAction* Action(W& w, TCommand command) {
        return w.Action(command);
    }
    // Today's date.
    static auto& Today() { return TFMain::Today; }
    // The handlers.
    VORB_PROBE_STEP(SwitchLanguage)
    VORB_PROBE_STEP(RelayoutArea)
    VORB_PROBE_STEP(miGridClick)
    VORB_PROBE_STEP(GridShown)
    // The window's inner state and steps.
    VORB_PROBE_FIELD(FProp)
    VORB_PROBE_FIELD(FInsert)
    VORB_PROBE_FIELD(FAbout)
    VORB_PROBE_FIELD(AgeStart)
    VORB_PROBE_FIELD(InterfaceLanguage)
    VORB_PROBE_FIELD(PopupOn)
    VORB_PROBE_FIELD(Timer1Tag)
    VORB_PROBE_FIELD(Strings)
    VORB_PROBE_FIELD(Tables)
    VORB_PROBE_STEP(ShowHelp)
    VORB_PROBE_STEP(UpdateMinimumSize)
    VORB_PROBE_STEP(Timer1Timer)
    VORB_PROBE_STEP(ShowCounters)
    // Mouse editing, the selection and the floating region.
    static TAreaEditor& Editor(TFMain& w) { return *w.m_editor; }
    // The file commands.
    static TFileCommands& Files(TFMain& w) { return *w.m_files; }
    // Undo and Redo: the commands, and the step rules with their history.
    static TUndoCommands& Undo(TFMain& w) { return *w.m_undo; }
    // The speed read-out and the population graph.
    VORB_PROBE_FIELD(Graph)
    VORB_PROBE_FIELD(GraphHistory)
    // The run loop (Next, Run, Stop, the Delay, demo mode).
    static TRunLoop& RunLoop(TFMain& w) { return *w.m_run; }
    // Zoom and pan.
    static TZoomPan& ZoomPan(TFMain& w) { return *w.m_zoom; }
};

}  // namespace vorb

#undef VORB_PROBE_FIELD
#undef VORB_PROBE_STEP
