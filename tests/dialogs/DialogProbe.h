// SPDX-License-Identifier: MIT
// What dialog tests and the main window's tests reach inside the Properties,
// Insert Object and About dialogs beyond their public faces: the controls,
// found by the names the dialogs give them, and, as friends, the working
// copies, the timer and the handlers that no input reaches at once.
#pragma once

#include <QByteArray>
#include <QCheckBox>
#include <QFrame>
#include <QObject>
#include <QtGlobal>
#include <utility>

#include "TFAbout.h"
#include "TFInsert.h"
#include "TFProp.h"

namespace vorb::dialog_probe {

// The dialog's control of that name; a missing one ends the test at once.
template <class T>
T* Control(const QObject& dialog, const char* name) {
    T* control = dialog.findChild<T*>(QLatin1String(name));
    if (!control) qFatal("%s has no control %s", dialog.metaObject()->className(), name);
    return control;
}

}  // namespace vorb::dialog_probe

// A control by its name, of a dialog given by reference or by pointer.
#define VORB_DIALOG_CONTROL(type, name)                \
    static type* name(const QObject& d) {              \
        return dialog_probe::Control<type>(d, #name);  \
    }                                                  \
    static type* name(const QObject* d) {              \
        return dialog_probe::Control<type>(*d, #name); \
    }
// A member by reference, and a handler called with its arguments.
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
    VORB_DIALOG_CONTROL(QTabWidget, PropPages)
    VORB_DIALOG_CONTROL(QWidget, tsAdvanced)
    VORB_DIALOG_CONTROL(QLineEdit, EditDescription)
    VORB_DIALOG_CONTROL(TRadioGroup, rgModel)
    VORB_DIALOG_CONTROL(TSpinEdit, seColCount)
    VORB_DIALOG_CONTROL(TSpinEdit, seRowCount)
    VORB_DIALOG_CONTROL(QComboBox, cbItems)
    VORB_DIALOG_CONTROL(QPushButton, bbColor)
    VORB_DIALOG_CONTROL(QCheckBox, chbColorEach)
    VORB_DIALOG_CONTROL(TSpinEdit, seSize)
    VORB_DIALOG_CONTROL(TPictureBox, AreaImage)
    VORB_DIALOG_CONTROL(TPictureBox, AnimalImage)
    VORB_DIALOG_CONTROL(QCheckBox, cbBack)
    VORB_DIALOG_CONTROL(QPushButton, bbPicture)
    VORB_DIALOG_CONTROL(TSpinEdit, seBirth)
    VORB_DIALOG_CONTROL(QLabel, lAnimals1)
    VORB_DIALOG_CONTROL(TSpinEdit, seDeathMin)
    VORB_DIALOG_CONTROL(QLabel, lAnimals2)
    VORB_DIALOG_CONTROL(TSpinEdit, seDeathMax)
    VORB_DIALOG_CONTROL(QLabel, lAnimals3)
    VORB_DIALOG_CONTROL(QLabel, lRule)
    VORB_DIALOG_CONTROL(QLineEdit, EditRule)
    VORB_DIALOG_CONTROL(QPushButton, bbRestore)
    VORB_DIALOG_CONTROL(TSpinEdit, seDelay)
    VORB_DIALOG_CONTROL(QComboBox, cbDemoObject)
    VORB_DIALOG_CONTROL(QComboBox, cbDemoPos)
    VORB_DIALOG_CONTROL(QRadioButton, rbPopup)
    VORB_DIALOG_CONTROL(QRadioButton, rbDeleting)
    VORB_DIALOG_CONTROL(QPushButton, bbOK)
    VORB_DIALOG_CONTROL(QPushButton, bbCancel)
    VORB_DIALOG_FIELD(PickedAnimalColor)
    VORB_DIALOG_FIELD(PickedAreaColor)
    VORB_DIALOG_FIELD(PickedPictureFile)
    VORB_DIALOG_FIELD(PickedPictureOn)
    VORB_DIALOG_FIELD(ColorTarget)
    VORB_DIALOG_FIELD(iLoad)
    VORB_DIALOG_STEP(AnimalImageDblClick)
    VORB_DIALOG_STEP(AreaImageDblClick)
    VORB_DIALOG_STEP(lGenClick)
};

struct TFInsertProbe {
    VORB_DIALOG_CONTROL(QComboBox, cbObject)
    VORB_DIALOG_CONTROL(QFrame, pInsert)
    VORB_DIALOG_CONTROL(TAreaWidget, iInsert)
    VORB_DIALOG_CONTROL(QPushButton, bbInsert)
    VORB_DIALOG_CONTROL(QPushButton, bbCancel)
    VORB_DIALOG_FIELD(ReadyPreview)
    VORB_DIALOG_STEP(cbObjectChange)
};

struct TFAboutProbe {
    VORB_DIALOG_CONTROL(QWidget, pAll)
    VORB_DIALOG_CONTROL(TClickLabel, ProgramIcon)
    VORB_DIALOG_CONTROL(QLabel, Description)
    VORB_DIALOG_CONTROL(QLabel, Version)
    VORB_DIALOG_CONTROL(QLabel, Credits)
    VORB_DIALOG_CONTROL(QLabel, lSystem1)
    VORB_DIALOG_CONTROL(QLabel, lSystem2)
    VORB_DIALOG_CONTROL(QPushButton, OKButton)
    VORB_DIALOG_CONTROL(QWidget, pAbout)
    VORB_DIALOG_CONTROL(QLabel, iCaption)
    VORB_DIALOG_CONTROL(QToolButton, sbClose)
    VORB_DIALOG_CONTROL(QLabel, iPress)
    VORB_DIALOG_CONTROL(QLabel, lVorb)
    VORB_DIALOG_CONTROL(QWidget, pCitata)
    VORB_DIALOG_CONTROL(QLabel, lCitata)
    VORB_DIALOG_CONTROL(QLabel, lAuthor)
    VORB_DIALOG_FIELD(Timer1)
    VORB_DIALOG_STEP(FormShow)
    VORB_DIALOG_STEP(Timer1Timer)
    VORB_DIALOG_STEP(sAboutMouseUp)
};

}  // namespace vorb
