// SPDX-License-Identifier: MIT
// Properties, Insert Object and About from the main window.
#include <QMouseEvent>

#include "TFMain.h"

namespace vorb {

void TFMain::CreateDialogs() {
    FProp = new TFProp(this);
    FInsert = new TFInsert(this);
    FInsert->Sources = {&Appearance, [this] { return pArea->AreaPict(); },
                        [this] { return GridShown(); }};
    FInsert->InsertRegion = [this](const TAnimals& region, const QImage& picture) {
        m_editor->PasteInserted(region, picture);
    };
    // Browsing for a picture moves Qt's shared last folder, where a new file
    // dialog starts: Open and Save are made before it, as they were at start.
    FProp->ChoosePictureFile = [this, choose = FProp->ChoosePictureFile](const QString& folder) {
        m_files->MakeFileDialogs();
        return choose(folder);
    };
    connect(FProp, &TFProp::helpRequested, this, &TFMain::ShowHelp);
    connect(FInsert, &TFInsert::helpRequested, this, &TFMain::ShowHelp);
    // A double click on the scroll box beside the Area opens Properties.
    SB->viewport()->installEventFilter(this);
    SBClient->installEventFilter(this);
}

void TFMain::CreateAbout() {
    FAbout = new TFAbout(this);
    FAbout->ApplyLanguage(Tables, InterfaceLanguage);
}

void TFMain::tbPropClick() {
    const auto undo = UndoSteps.Step();
    tbStopClick();
    const auto before = Document.SavedShape();
    std::int32_t delay = m_run->Delay();
    RunPropertiesDialog(*FProp, {Document, Appearance, delay, PopupOn, AgeStart},
                        {[this] { m_editor->HideRegion(); }, [this] { RelayoutArea(); },
                         [this] { tbRefreshClick(); }, [this] { ShowCounters(); }});
    m_run->SetDelay(delay);
    if (Document.SavedShape() != before || PatternFile.ShapeUnsaved(Document.Area))
        Document.Modified = true;
}

void TFMain::miInsertClick() {
    const auto undo = UndoSteps.Step();
    tbStopClick();
    FInsert->exec();
}

void TFMain::miAboutClick() {
    FAbout->ShowInformationFace();
    FAbout->exec();
}

}  // namespace vorb
