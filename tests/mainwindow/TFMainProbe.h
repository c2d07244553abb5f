// What window tests read and set inside the main window beyond its public
// face: its widgets, dialogs and run state, the status read-outs, the run
// indicator, the help window, the file dialogs and the demo's random source;
// and the steps of the handlers that tests call on their own.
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
    VORB_PROBE_FIELD(pArea)
    VORB_PROBE_FIELD(sSelect)
    VORB_PROBE_FIELD(iCopy)
    VORB_PROBE_FIELD(sbStatus)
    VORB_PROBE_FIELD(FProp)
    VORB_PROBE_FIELD(FInsert)
    VORB_PROBE_FIELD(FAbout)
    VORB_PROBE_FIELD(Running)
    VORB_PROBE_FIELD(Delay)
    VORB_PROBE_FIELD(AgeStart)
    VORB_PROBE_FIELD(InterfaceLanguage)
    VORB_PROBE_FIELD(PopupOn)
    VORB_PROBE_FIELD(FileName)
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
    VORB_PROBE_FIELD(RandomGenerator)
    VORB_PROBE_FIELD(HelpWindow)
    VORB_PROBE_FIELD(Strings)
    VORB_PROBE_FIELD(Tables)
    VORB_PROBE_FIELD(OD)
    VORB_PROBE_FIELD(SD)
    VORB_PROBE_STEP(ShowHelp)
    VORB_PROBE_STEP(UpdateMinimumSize)
    VORB_PROBE_STEP(InsertRandomPopulation)
    VORB_PROBE_STEP(UpdateTitle)
    VORB_PROBE_STEP(SaveDocument)
    VORB_PROBE_STEP(FormKeyUp)
    VORB_PROBE_STEP(StretchSelection)
    VORB_PROBE_STEP(MoveRegionTo)
    VORB_PROBE_STEP(Timer1Timer)
    VORB_PROBE_STEP(ShowCounters)
    // The speed read-out and the population graph.
    VORB_PROBE_FIELD(miGraph)
    VORB_PROBE_FIELD(pSpeed)
    VORB_PROBE_FIELD(GraphDock)
    VORB_PROBE_FIELD(Graph)
    VORB_PROBE_FIELD(GraphHistory)
};

}  // namespace vorb

#undef VORB_PROBE_FIELD
#undef VORB_PROBE_STEP
