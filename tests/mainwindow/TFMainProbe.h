// What window tests read and set inside the main window beyond its public
// face: the status read-outs, the run indicator, the help window, the file
// dialogs and the demo's random source.
#pragma once

#include "TFMain.h"

namespace vorb {

struct TFMainProbe {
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
};

}  // namespace vorb
