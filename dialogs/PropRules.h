// SPDX-License-Identifier: MIT
// The Properties dialog's rules as plain values: the field ranges, the
// couplings between fields, the values it edits, and what an OK must redraw.
#pragma once

#include <cstdint>
#include <string>

#include "Appearance.h"
#include "Area.h"

namespace vorb {

struct TSpinRange {
    int Min;
    int Max;
};
inline constexpr TSpinRange kAreaSideRange{kMinAreaSide, kMaxAreaSide};
inline constexpr TSpinRange kAnimalSizeRange{1, kMaxAnimalSize};
inline constexpr TSpinRange kNeighbourRange{0, 8};
inline constexpr TSpinRange kDelayRange{0, 5000};
inline constexpr int kDelayIncrement = 100;

// The pages in order, and the help context each gives the dialog.
enum TPropPage { ppGeneral = 0, ppAppearance = 1, ppAdvanced = 2, ppMix = 3 };
inline constexpr int kPageHelpContexts[] = {2, 3, 4, 6};
int PageHelpContext(int page);

// The survival band keeps DeathMin <= DeathMax; the field being edited gives way.
constexpr int CoupledDeathMin(int deathMin, int deathMax) {
    return deathMin > deathMax ? deathMax : deathMin;
}
constexpr int CoupledDeathMax(int deathMax, int deathMin) {
    return deathMax < deathMin ? deathMin : deathMax;
}

// Demo mode: the random population is always put in the centre.
inline constexpr int kDemoRandomPopulation = 1;
inline constexpr int kDemoInCenter = 1;
constexpr int CoupledDemoPosition(int demoObject, int demoPosition) {
    return demoObject == kDemoRandomPopulation ? kDemoInCenter : demoPosition;
}

// Which colour the Color button edits.
enum class TColorTarget { Animal, Area };

// Everything the dialog edits, as the document holds it.
struct TPropValues {
    std::string Description;  // Windows-1251 bytes, as TArea keeps them
    // The defaults are the document's own.
    std::int32_t ColCount = TArea{}.ColCount;
    std::int32_t RowCount = TArea{}.RowCount;
    std::uint8_t Model = TArea{}.Model;
    TRule Rule = TArea{}.Rule;
    std::int32_t AnimalSize = TAppearance{}.AnimalSize;
    TColor AnimalColor = TAppearance{}.AnimalColor;
    TColor AreaColor = TAppearance{}.AreaColor;
    bool ColorEach = TAppearance{}.ColorEach;
    bool Background = TAppearance{}.Background;
    std::string BackgroundFile;  // UTF-8
    std::int32_t Delay = 0;
    bool PopupOn = true;
    friend bool operator==(const TPropValues&, const TPropValues&) = default;
};

TPropValues CurrentValues(const TArea& area, const TAppearance& appearance, std::int32_t delay,
                          bool popupOn);
// Writes every value except the size, which only a resize may change.
void WriteValues(const TPropValues& values, TArea& area, TAppearance& appearance,
                 std::int32_t& delay, bool& popupOn);

// What an OK has to do beyond taking the values, the least that shows them.
struct TApplyPlan {
    bool Resize = false;    // SetAreaSize with the new size
    bool Relayout = false;  // RelayoutArea
    bool Refresh = false;   // the main window's Refresh: ages reset, AnimalColor everywhere
    bool Recount = false;   // a shrink may have dropped Animals: count and show Number
    friend bool operator==(const TApplyPlan&, const TApplyPlan&) = default;
};
TApplyPlan PlanApply(const TPropValues& before, const TPropValues& after);

}  // namespace vorb
