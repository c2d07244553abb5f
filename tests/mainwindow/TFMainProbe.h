// SPDX-License-Identifier: MIT
// What window tests and benchmarks read, set and call inside the main window
// beyond its public face: the document and the appearance, the menus, toolbars
// and actions, the handlers, the widgets, dialogs and run state, the status
// read-outs, the run indicator, the help window, the file dialogs, the run
// loop and zoom and pan; and the steps of the handlers called on their own.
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
    // The menus, toolbars and actions.
    VORB_PROBE_FIELD(PopupMenu1)
    VORB_PROBE_FIELD(miFile)
    VORB_PROBE_FIELD(miEdit1)
    VORB_PROBE_FIELD(miView)
    VORB_PROBE_FIELD(miRun1)
    VORB_PROBE_FIELD(barFile)
    VORB_PROBE_FIELD(barEdit)
    VORB_PROBE_FIELD(barRun)
    VORB_PROBE_FIELD(barTools)
    VORB_PROBE_FIELD(miNext)
    VORB_PROBE_FIELD(miRun)
    VORB_PROBE_FIELD(miStop)
    VORB_PROBE_FIELD(miDemo)
    VORB_PROBE_FIELD(miGrid)
    VORB_PROBE_FIELD(Refresh1)
    VORB_PROBE_FIELD(miNew)
    VORB_PROBE_FIELD(miOpen)
    VORB_PROBE_FIELD(miSave)
    VORB_PROBE_FIELD(miProp)
    VORB_PROBE_FIELD(miExit)
    VORB_PROBE_FIELD(miInsert)
    VORB_PROBE_FIELD(miAbout)
    VORB_PROBE_FIELD(miEdit)
    VORB_PROBE_FIELD(miSelect)
    VORB_PROBE_FIELD(miCut)
    VORB_PROBE_FIELD(miCopy)
    VORB_PROBE_FIELD(miPaste)
    VORB_PROBE_FIELD(miDelete)
    VORB_PROBE_FIELD(miSelAll)
    VORB_PROBE_FIELD(miToolbars)
    VORB_PROBE_FIELD(Interface1)
    VORB_PROBE_FIELD(Bars)
    VORB_PROBE_FIELD(miBars)
    VORB_PROBE_FIELD(miAll)
    VORB_PROBE_FIELD(miStBar)
    VORB_PROBE_FIELD(miEnglish)
    VORB_PROBE_FIELD(miRussian)
    VORB_PROBE_FIELD(miHelp)
    VORB_PROBE_FIELD(tbInsert)
    VORB_PROBE_FIELD(MenuHints)
    // Today's date and the clipboard's limit.
    static auto& Today() { return TFMain::Today; }
    static constexpr qint64 kMaxClipboardBytes = TFMain::kMaxClipboardBytes;
    // The handlers.
    VORB_PROBE_STEP(miToolbarsClick)
    VORB_PROBE_STEP(miBarFileClick)
    VORB_PROBE_STEP(miBarEditClick)
    VORB_PROBE_STEP(miBarRunClick)
    VORB_PROBE_STEP(miBarToolsClick)
    VORB_PROBE_STEP(miAllClick)
    VORB_PROBE_STEP(miStBarClick)
    VORB_PROBE_STEP(miEnglishClick)
    VORB_PROBE_STEP(miRussianClick)
    VORB_PROBE_STEP(SwitchLanguage)
    VORB_PROBE_STEP(ShowMenuHint)
    VORB_PROBE_STEP(tbPropClick)
    VORB_PROBE_STEP(miInsertClick)
    VORB_PROBE_STEP(miAboutClick)
    VORB_PROBE_STEP(iAreaMouseDown)
    VORB_PROBE_STEP(iAreaMouseMove)
    VORB_PROBE_STEP(iAreaMouseUp)
    VORB_PROBE_STEP(iAreaClick)
    VORB_PROBE_STEP(miEditClick)
    VORB_PROBE_STEP(miSelectClick)
    VORB_PROBE_STEP(miSelAllClick)
    VORB_PROBE_STEP(SelectTool)
    VORB_PROBE_STEP(SelectionVisible)
    VORB_PROBE_STEP(tbCopyClick)
    VORB_PROBE_STEP(tbPasteClick)
    VORB_PROBE_STEP(DropRegion)
    VORB_PROBE_STEP(FloatingShown)
    VORB_PROBE_STEP(RelayoutArea)
    VORB_PROBE_STEP(tbRefreshClick)
    VORB_PROBE_STEP(miGridClick)
    VORB_PROBE_STEP(GridShown)
    VORB_PROBE_STEP(ApplyTexts)
    // The window's inner state and steps.
    VORB_PROBE_FIELD(pArea)
    VORB_PROBE_FIELD(sSelect)
    VORB_PROBE_FIELD(iCopy)
    VORB_PROBE_FIELD(sbStatus)
    VORB_PROBE_FIELD(FProp)
    VORB_PROBE_FIELD(FInsert)
    VORB_PROBE_FIELD(FAbout)
    VORB_PROBE_FIELD(AgeStart)
    VORB_PROBE_FIELD(InterfaceLanguage)
    VORB_PROBE_FIELD(PopupOn)
    VORB_PROBE_FIELD(pSun)
    VORB_PROBE_FIELD(iSun0)
    VORB_PROBE_FIELD(iSun1)
    VORB_PROBE_FIELD(iSun2)
    VORB_PROBE_FIELD(iSun3)
    VORB_PROBE_FIELD(Timer1Tag)
    VORB_PROBE_FIELD(Panels)
    VORB_PROBE_FIELD(SB)
    VORB_PROBE_FIELD(LastMouse)
    VORB_PROBE_FIELD(SelectAnchor)
    VORB_PROBE_FIELD(HelpWindow)
    VORB_PROBE_FIELD(Strings)
    VORB_PROBE_FIELD(Tables)
    VORB_PROBE_STEP(ShowHelp)
    VORB_PROBE_STEP(UpdateMinimumSize)
    VORB_PROBE_STEP(FormKeyUp)
    VORB_PROBE_STEP(StretchSelection)
    VORB_PROBE_STEP(MoveRegionTo)
    VORB_PROBE_STEP(Timer1Timer)
    VORB_PROBE_STEP(ShowCounters)
    // The file commands and the Recent submenu they fill.
    static TFileCommands& Files(TFMain& w) { return *w.m_files; }
    VORB_PROBE_FIELD(miRecent)
    // Undo and Redo: the commands, and the step rules with their history.
    static TUndoCommands& Undo(TFMain& w) { return *w.m_undo; }
    VORB_PROBE_FIELD(miUndo)
    VORB_PROBE_FIELD(miRedo)
    // The speed read-out and the population graph.
    VORB_PROBE_FIELD(miGraph)
    VORB_PROBE_FIELD(pSpeed)
    VORB_PROBE_FIELD(GraphDock)
    VORB_PROBE_FIELD(Graph)
    VORB_PROBE_FIELD(GraphHistory)
    // The run loop (Next, Run, Stop, the Delay, demo mode).
    static TRunLoop& RunLoop(TFMain& w) { return *w.m_run; }
    // Zoom and pan.
    static TZoomPan& ZoomPan(TFMain& w) { return *w.m_zoom; }
    VORB_PROBE_FIELD(miZoomIn)
    VORB_PROBE_FIELD(miZoomOut)
    VORB_PROBE_FIELD(miFit)
};

}  // namespace vorb

#undef VORB_PROBE_FIELD
#undef VORB_PROBE_STEP
