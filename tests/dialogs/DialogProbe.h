// SPDX-License-Identifier: MIT
// What dialog tests and the main window's tests read, set and call inside the
// Properties, Insert Object and About dialogs beyond their public faces: the
// controls, the working copies and the handlers called on their own.
#pragma once

#include <utility>

#include "TFAbout.h"
#include "TFInsert.h"
#include "TFProp.h"

// A member by reference, of a dialog given by reference or by pointer, and a
// handler called with its arguments.
#define VORB_DIALOG_FIELD(name) \
    template <class D>          \
    static auto& name(D& d) {   \
        return d.name;          \
    }                           \
    template <class D>          \
    static auto& name(D* d) {   \
        return d->name;         \
    }
#define VORB_DIALOG_STEP(name)                   \
    template <class D, class... A>               \
    static decltype(auto) name(D& d, A&&... a) { \
        return d.name(std::forward<A>(a)...);    \
    }                                            \
    template <class D, class... A>               \
    static decltype(auto) name(D* d, A&&... a) { \
        return d->name(std::forward<A>(a)...);   \
    }

namespace vorb {

struct TFPropProbe {
    VORB_DIALOG_FIELD(PropPages)
    VORB_DIALOG_FIELD(tsAdvanced)
    VORB_DIALOG_FIELD(EditDescription)
    VORB_DIALOG_FIELD(rgModel)
    VORB_DIALOG_FIELD(seColCount)
    VORB_DIALOG_FIELD(seRowCount)
    VORB_DIALOG_FIELD(cbItems)
    VORB_DIALOG_FIELD(bbColor)
    VORB_DIALOG_FIELD(chbColorEach)
    VORB_DIALOG_FIELD(seSize)
    VORB_DIALOG_FIELD(AreaImage)
    VORB_DIALOG_FIELD(AnimalImage)
    VORB_DIALOG_FIELD(cbBack)
    VORB_DIALOG_FIELD(bbPicture)
    VORB_DIALOG_FIELD(seBirth)
    VORB_DIALOG_FIELD(lAnimals1)
    VORB_DIALOG_FIELD(seDeathMin)
    VORB_DIALOG_FIELD(lAnimals2)
    VORB_DIALOG_FIELD(seDeathMax)
    VORB_DIALOG_FIELD(lAnimals3)
    VORB_DIALOG_FIELD(lRule)
    VORB_DIALOG_FIELD(EditRule)
    VORB_DIALOG_FIELD(bbRestore)
    VORB_DIALOG_FIELD(seDelay)
    VORB_DIALOG_FIELD(cbDemoObject)
    VORB_DIALOG_FIELD(cbDemoPos)
    VORB_DIALOG_FIELD(rbPopup)
    VORB_DIALOG_FIELD(rbDeleting)
    VORB_DIALOG_FIELD(bbOK)
    VORB_DIALOG_FIELD(bbCancel)
    VORB_DIALOG_FIELD(PickedAnimalColor)
    VORB_DIALOG_FIELD(PickedAreaColor)
    VORB_DIALOG_FIELD(PickedPictureFile)
    VORB_DIALOG_FIELD(PickedPictureOn)
    VORB_DIALOG_FIELD(ColorTarget)
    VORB_DIALOG_FIELD(iLoad)
    VORB_DIALOG_STEP(AnimalImageDblClick)
    VORB_DIALOG_STEP(AreaImageDblClick)
    VORB_DIALOG_STEP(lGenClick)
    VORB_DIALOG_STEP(bbColorClick)
    VORB_DIALOG_STEP(bbPictureClick)
};

struct TFInsertProbe {
    VORB_DIALOG_FIELD(cbObject)
    VORB_DIALOG_FIELD(pInsert)
    VORB_DIALOG_FIELD(iInsert)
    VORB_DIALOG_FIELD(bbInsert)
    VORB_DIALOG_FIELD(bbCancel)
    VORB_DIALOG_FIELD(ReadyPreview)
    VORB_DIALOG_STEP(cbObjectChange)
    VORB_DIALOG_STEP(bbInsertClick)
};

struct TFAboutProbe {
    VORB_DIALOG_FIELD(pAll)
    VORB_DIALOG_FIELD(ProgramIcon)
    VORB_DIALOG_FIELD(Description)
    VORB_DIALOG_FIELD(Version)
    VORB_DIALOG_FIELD(Credits)
    VORB_DIALOG_FIELD(lSystem1)
    VORB_DIALOG_FIELD(lSystem2)
    VORB_DIALOG_FIELD(OKButton)
    VORB_DIALOG_FIELD(pAbout)
    VORB_DIALOG_FIELD(iCaption)
    VORB_DIALOG_FIELD(sbClose)
    VORB_DIALOG_FIELD(iPress)
    VORB_DIALOG_FIELD(lVorb)
    VORB_DIALOG_FIELD(pCitata)
    VORB_DIALOG_FIELD(lCitata)
    VORB_DIALOG_FIELD(lAuthor)
    VORB_DIALOG_FIELD(Timer1)
    VORB_DIALOG_STEP(FormShow)
    VORB_DIALOG_STEP(Timer1Timer)
    VORB_DIALOG_STEP(sAboutMouseUp)
};

}  // namespace vorb
