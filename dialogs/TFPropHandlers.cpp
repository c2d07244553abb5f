// SPDX-License-Identifier: MIT
// The Properties dialog's handlers: the colour target and colours, the
// background picture, and the couplings between fields.
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <stdexcept>

#include "PictureLoader.h"
#include "TFProp.h"

namespace vorb {

namespace {

// The preview is shown at every showing and after every colour change: an
// unchanged picture file is decoded once.
QImage LoadPreview(const QString& file, QSize size) {
    static TPictureMemo memo;
    return memo.Load(file, size);
}

}  // namespace

void TFProp::cbItemsChange() {
    ColorTarget =
        cbItems->currentText() == m_animalWord ? TColorTarget::Animal : TColorTarget::Area;
}

void TFProp::SelectColorTarget(TColorTarget target) {
    cbItems->setCurrentIndex(target == TColorTarget::Animal ? 0 : 1);
    cbItemsChange();
}

void TFProp::AnimalImageClick() {
    SelectColorTarget(TColorTarget::Animal);
}

void TFProp::AreaImageClick() {
    SelectColorTarget(TColorTarget::Area);
}

void TFProp::AnimalImageDblClick() {
    AnimalImageClick();
    bbColorClick();
}

void TFProp::AreaImageDblClick() {
    AreaImageClick();
    bbColorClick();
}

void TFProp::bbColorClick() {
    const bool animal = ColorTarget == TColorTarget::Animal;
    const std::optional<TColor> chosen = ChooseColor(animal ? PickedAnimalColor : PickedAreaColor);
    if (!chosen) return;
    (animal ? AnimalImage : AreaImage)->FillColor(*chosen);
    // The picture stays in front of the new colour.
    if (!animal && PickedPictureOn && !PickedPictureFile.isEmpty()) LoadAreaImage();
    (animal ? PickedAnimalColor : PickedAreaColor) = *chosen;
}

void TFProp::LoadAreaImage() {
    const QImage picture = LoadPreview(PickedPictureFile, AreaImage->size());
    // The file was read before; that it is gone now is a failure the user must see.
    if (picture.isNull()) {
        throw std::runtime_error(
            lang::PictureUnreadableText(m_language, PickedPictureFile).toStdString());
    }
    AreaImage->SetPicture(picture);
}

void TFProp::ShowAreaPreview() {
    if (PickedPictureOn && !PickedPictureFile.isEmpty()) {
        const QImage picture = LoadPreview(PickedPictureFile, AreaImage->size());
        if (!picture.isNull()) {
            AreaImage->SetPicture(picture);
            return;
        }
    }
    AreaImage->FillColor(PickedAreaColor);
}

void TFProp::seSizeChange() {
    if (seSize->AboveMaximum()) seSize->SetValue(seSize->MaxValue());
    const int size = seSize->Value();
    AnimalImage->setFixedSize(size, size);
}

void TFProp::lGenClick() {
    chbColorEach->toggle();
}

void TFProp::seBirthChange() {
    RuleFromSpins();
}

void TFProp::seDeathMinChange() {
    const int coupled = CoupledDeathMin(seDeathMin->Value(), seDeathMax->Value());
    if (coupled != seDeathMin->Value()) seDeathMin->SetValue(coupled);
    RuleFromSpins();
}

void TFProp::seDeathMaxChange() {
    const int coupled = CoupledDeathMax(seDeathMax->Value(), seDeathMin->Value());
    if (coupled != seDeathMax->Value()) seDeathMax->SetValue(coupled);
    RuleFromSpins();
}

void TFProp::RuleFromSpins() {
    SetRule(RuleOfSpins(seBirth->Value(), seDeathMin->Value(), seDeathMax->Value()));
}

void TFProp::SetRule(const TRule& rule) {
    m_rule = rule;
    {
        const QScopedValueRollback writing(m_writingRule, true);
        const QString text = QString::fromStdString(RuleText(rule));
        if (EditRule->text() != text) EditRule->setText(text);
    }
    MarkRuleText(true);
    ShowRuleInSpins();
}

void TFProp::EditRuleChange() {
    if (m_writingRule) return;
    const std::optional<TRule> rule = ParseRule(EditRule->text().toStdString());
    MarkRuleText(rule.has_value());
    if (!rule) return;  // the last valid rule stays in force
    m_rule = *rule;
    ShowRuleInSpins();
}

void TFProp::ShowRuleInSpins() {
    const std::optional<TSpinRule> spins = SpinsOf(m_rule);
    if (spins) {
        // The spins follow the rule without writing it back into the field,
        // where the user may still be typing; the band is whole already.
        const QSignalBlocker quietBirth(seBirth);
        const QSignalBlocker quietMin(seDeathMin);
        const QSignalBlocker quietMax(seDeathMax);
        if (seBirth->Value() != spins->Birth) seBirth->SetValue(spins->Birth);
        if (seDeathMin->Value() != spins->DeathMin) seDeathMin->SetValue(spins->DeathMin);
        if (seDeathMax->Value() != spins->DeathMax) seDeathMax->SetValue(spins->DeathMax);
    }
    for (TSpinEdit* spin : {seBirth, seDeathMin, seDeathMax}) spin->setEnabled(spins.has_value());
}

void TFProp::MarkRuleText(bool valid) {
    m_ruleTextValid = valid;
    QPalette palette = EditRule->palette();
    palette.setColor(QPalette::Text, valid ? QApplication::palette(EditRule).color(QPalette::Text)
                                           : QColor(Qt::red));
    EditRule->setPalette(palette);
}

void TFProp::bbRestoreClick() {
    SetRule(TArea{}.Rule);
}

void TFProp::bbOKClick() {
    if (!m_ruleTextValid) {
        // Taking another rule than the one shown would surprise: the field
        // is put in front to be corrected.
        PropPages->setCurrentIndex(ppAdvanced);
        EditRule->setFocus();
        EditRule->selectAll();
        return;
    }
    // "Life", "b3s23" and the other spellings show as every other place
    // shows the rule.
    SetRule(m_rule);
    accept();
}

void TFProp::cbDemoObjectChange() {
    cbDemoPos->setCurrentIndex(
        CoupledDemoPosition(cbDemoObject->currentIndex(), cbDemoPos->currentIndex()));
}

void TFProp::cbDemoPosChange() {
    cbDemoObjectChange();
}

int TFProp::DemoObject() const {
    return cbDemoObject->currentIndex();
}

int TFProp::DemoPosition() const {
    return cbDemoPos->currentIndex();
}

void TFProp::SetDemoObject(int index) {
    cbDemoObject->setCurrentIndex(index);
    cbDemoObjectChange();
}

void TFProp::bbPictureClick() {
    const QString folder =
        PickedPictureFile.isEmpty() ? QString() : QFileInfo(PickedPictureFile).path();
    const QString file = ChoosePictureFile(folder);
    if (!file.isEmpty()) {
        // A file that is no picture is passed over without a word.
        const QImage picture = LoadPreview(file, AreaImage->size());
        if (!picture.isNull()) {
            iLoad = picture;
            AreaImage->SetPicture(picture);
            PickedPictureOn = true;
            PickedPictureFile = file;
        }
    }
    cbBack->setChecked(PickedPictureOn);
}

void TFProp::cbBackClick() {
    PickedPictureOn = cbBack->isChecked();
    if (!PickedPictureOn) {
        AreaImage->FillColor(PickedAreaColor);
        return;
    }
    // At show time FormShow lays the preview itself and asks for no file.
    if (TagOf(cbBack) == kShowTimeMarker) return;
    if (PickedPictureFile.isEmpty()) bbPictureClick();
    if (PickedPictureOn && !PickedPictureFile.isEmpty()) LoadAreaImage();
}

}  // namespace vorb
