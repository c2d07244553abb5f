// What window tests read and set inside the main window beyond its public
// face: its widgets, dialogs and run state, the status read-outs, the run
// indicator, the help window, the file dialogs and the demo's random source;
// and the steps of the handlers that tests call on their own.
#pragma once

#include <utility>

#include "TFMain.h"

namespace vorb {

struct TFMainProbe {
    template <class W>
    static auto& pArea(W& w) {
        return w.pArea;
    }
    template <class W>
    static auto& sSelect(W& w) {
        return w.sSelect;
    }
    template <class W>
    static auto& iCopy(W& w) {
        return w.iCopy;
    }
    template <class W>
    static auto& sbStatus(W& w) {
        return w.sbStatus;
    }
    template <class W>
    static auto& FProp(W& w) {
        return w.FProp;
    }
    template <class W>
    static auto& FInsert(W& w) {
        return w.FInsert;
    }
    template <class W>
    static auto& FAbout(W& w) {
        return w.FAbout;
    }
    template <class W>
    static auto& Running(W& w) {
        return w.Running;
    }
    template <class W>
    static auto& Delay(W& w) {
        return w.Delay;
    }
    template <class W>
    static auto& AgeStart(W& w) {
        return w.AgeStart;
    }
    template <class W>
    static auto& InterfaceLanguage(W& w) {
        return w.InterfaceLanguage;
    }
    template <class W>
    static auto& PopupOn(W& w) {
        return w.PopupOn;
    }
    template <class W>
    static auto& FileName(W& w) {
        return w.FileName;
    }
    template <class W>
    static auto& pSun(W& w) {
        return w.pSun;
    }
    template <class W>
    static auto& iSun0(W& w) {
        return w.iSun0;
    }
    template <class W>
    static auto& iSun1(W& w) {
        return w.iSun1;
    }
    template <class W>
    static auto& iSun2(W& w) {
        return w.iSun2;
    }
    template <class W>
    static auto& iSun3(W& w) {
        return w.iSun3;
    }
    template <class W>
    static auto& Timer1Tag(W& w) {
        return w.Timer1Tag;
    }
    template <class W>
    static auto& Panels(W& w) {
        return w.Panels;
    }
    template <class W>
    static auto& SB(W& w) {
        return w.SB;
    }
    template <class W>
    static auto& LastMouse(W& w) {
        return w.LastMouse;
    }
    template <class W>
    static auto& SelectAnchor(W& w) {
        return w.SelectAnchor;
    }
    template <class W>
    static auto& RandomGenerator(W& w) {
        return w.RandomGenerator;
    }
    template <class W>
    static auto& HelpWindow(W& w) {
        return w.HelpWindow;
    }
    template <class W>
    static auto& Strings(W& w) {
        return w.Strings;
    }
    template <class W>
    static auto& Tables(W& w) {
        return w.Tables;
    }
    template <class W>
    static auto& OD(W& w) {
        return w.OD;
    }
    template <class W>
    static auto& SD(W& w) {
        return w.SD;
    }
    template <class W, class... A>
    static decltype(auto) ShowHelp(W& w, A&&... a) {
        return w.ShowHelp(std::forward<A>(a)...);
    }
    template <class W, class... A>
    static decltype(auto) UpdateMinimumSize(W& w, A&&... a) {
        return w.UpdateMinimumSize(std::forward<A>(a)...);
    }
    template <class W, class... A>
    static decltype(auto) InsertRandomPopulation(W& w, A&&... a) {
        return w.InsertRandomPopulation(std::forward<A>(a)...);
    }
    template <class W, class... A>
    static decltype(auto) UpdateTitle(W& w, A&&... a) {
        return w.UpdateTitle(std::forward<A>(a)...);
    }
    template <class W, class... A>
    static decltype(auto) SaveDocument(W& w, A&&... a) {
        return w.SaveDocument(std::forward<A>(a)...);
    }
    template <class W, class... A>
    static decltype(auto) FormKeyUp(W& w, A&&... a) {
        return w.FormKeyUp(std::forward<A>(a)...);
    }
    template <class W, class... A>
    static decltype(auto) StretchSelection(W& w, A&&... a) {
        return w.StretchSelection(std::forward<A>(a)...);
    }
    template <class W, class... A>
    static decltype(auto) MoveRegionTo(W& w, A&&... a) {
        return w.MoveRegionTo(std::forward<A>(a)...);
    }
    template <class W, class... A>
    static decltype(auto) Timer1Timer(W& w, A&&... a) {
        return w.Timer1Timer(std::forward<A>(a)...);
    }
    template <class W, class... A>
    static decltype(auto) ShowCounters(W& w, A&&... a) {
        return w.ShowCounters(std::forward<A>(a)...);
    }
};

}  // namespace vorb
