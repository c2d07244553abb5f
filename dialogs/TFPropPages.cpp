// SPDX-License-Identifier: MIT
// The four pages of the Properties dialog and its button row, one builder each.
// Texts come later from ApplyLanguage, by each control's Tag.
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <limits>

#include "TFProp.h"

namespace vorb {

namespace {

// The preview of the Area colour or picture, with one Animal at its real size.
constexpr QSize kPreviewSize(150, 96);
// Measured from the picture's corner, not the frame's, so MakeAppearancePage adds the frame's one
// pixel when it places the Animal.
constexpr QPoint kAnimalImagePos(8, 8);

// Stores the text's number on the control and hands the same pointer back with its own type, so a
// member can be made, tagged and assigned in one expression.
template <class T>
T* Tagged(T* control, TPropText tag) {
    SetTag(control, static_cast<int>(tag));
    return control;
}

// The field has to exist before its label, which is why the builders make the fields first. As the
// buddy, the field gets the focus when the access key in the label's text is pressed.
QLabel* BuddyLabel(TPropText tag, QWidget* buddy) {
    auto* label = Tagged(new QLabel, tag);
    label->setBuddy(buddy);
    return label;
}

// Both ends of the range belong to the field. The step is 1 unless given; the delay field passes
// its own.
TSpinEdit* SpinField(TSpinRange range, int increment = 1) {
    return new TSpinEdit(range.Min, range.Max, increment);
}

}  // namespace

// Controls are made without a parent here and in the other page builders: a layout installed on a
// group box or page gives them one as they are added. The page itself comes back without a parent,
// so the caller has to put it into the dialog or own it.
QWidget* TFProp::MakeGeneralPage() {
    tsGeneral = Tagged(new QWidget, TPropText::General);

    gbDescription = Tagged(new QGroupBox, TPropText::DescriptionBox);
    EditDescription = new QLineEdit;
    // A file's Description may be of any length; the edit's own limit would cut it.
    EditDescription->setMaxLength(std::numeric_limits<int>::max());
    lDescription = BuddyLabel(TPropText::Description, EditDescription);
    auto* description = new QHBoxLayout(gbDescription);
    description->addWidget(lDescription);
    description->addWidget(EditDescription, 1);

    // The group gets its caption here but no buttons yet; SetTabOrder relies on their being there
    // by the time it runs.
    rgModel = Tagged(new TRadioGroup, TPropText::AreaModel);

    gbAreaSize = Tagged(new QGroupBox, TPropText::AreaSize);
    seColCount = SpinField(kAreaSideRange);
    seRowCount = SpinField(kAreaSideRange);
    lColCount = BuddyLabel(TPropText::ColCount, seColCount);
    lRowCount = BuddyLabel(TPropText::RowCount, seRowCount);
    auto* size = new QGridLayout(gbAreaSize);
    size->addWidget(lColCount, 0, 0);
    size->addWidget(seColCount, 0, 1);
    size->addWidget(lRowCount, 1, 0);
    size->addWidget(seRowCount, 1, 1);
    // Row 2 is empty and takes the spare height, so the two size rows stay together at the top
    // when the box grows as tall as the model group beside it.
    size->setRowStretch(2, 1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(rgModel, 1);
    lower->addWidget(gbAreaSize, 1);
    auto* page = new QVBoxLayout(tsGeneral);
    page->addWidget(gbDescription);
    page->addLayout(lower);
    page->addStretch(1);
    return tsGeneral;
}

QWidget* TFProp::MakeAppearancePage() {
    tsAppearance = Tagged(new QWidget, TPropText::Appearance);

    // The colour group has no caption in either language.
    gbColor = new QGroupBox;
    cbItems = new QComboBox;
    bbColor = Tagged(new QPushButton, TPropText::Color);
    chbColorEach = Tagged(new QCheckBox, TPropText::ColorEach);
    lGen = Tagged(new TClickLabel, TPropText::Generation);
    seSize = SpinField(kAnimalSizeRange);
    lSize = BuddyLabel(TPropText::AnimalSize, seSize);
    // A long caption breaks into lines instead of widening its column and the whole page.
    lSize->setWordWrap(true);
    auto* colorEach = new QHBoxLayout;
    // Without spacing the label stands right against the check box, and the two read as one line.
    colorEach->setSpacing(0);
    colorEach->addWidget(chbColorEach);
    colorEach->addWidget(lGen);
    colorEach->addStretch(1);
    auto* color = new QGridLayout(gbColor);
    color->addWidget(cbItems, 0, 0);
    color->addWidget(bbColor, 0, 1);
    color->addLayout(colorEach, 1, 0, 1, 2);
    color->addWidget(lSize, 2, 0, Qt::AlignVCenter);
    color->addWidget(seSize, 2, 1, Qt::AlignVCenter);

    pPreview = new QFrame;
    pPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pPreview->setLineWidth(1);
    // The frame line takes one pixel on each side: 150 by 96 becomes 152 by 98, which leaves the
    // full preview size inside.
    pPreview->setFixedSize(kPreviewSize + QSize(2, 2));
    // Both picture boxes are children of the frame placed by hand, with no layout. Positions count
    // from the frame's outer corner, so (1, 1) is the first pixel inside its line.
    AreaImage = new TPictureBox(pPreview);
    AreaImage->setGeometry(QRect(QPoint(1, 1), kPreviewSize));
    AnimalImage = new TPictureBox(pPreview);
    // This gives (9, 9) in the frame, 8 pixels into the picture. The size is not set here.
    AnimalImage->move(kAnimalImagePos + QPoint(1, 1));
    // The two boxes overlap, so the Animal has to be on top or the Area's picture would cover it.
    AnimalImage->raise();
    cbBack = Tagged(new QCheckBox, TPropText::Background);
    bbPicture = Tagged(new QPushButton, TPropText::Browse);
    auto* picture = new QHBoxLayout;
    picture->addWidget(cbBack);
    picture->addStretch(1);
    picture->addWidget(bbPicture);
    auto* preview = new QVBoxLayout;
    preview->addWidget(pPreview);
    preview->addLayout(picture);
    preview->addStretch(1);

    auto* page = new QHBoxLayout(tsAppearance);
    // Aligned to the top, the group keeps its own height instead of stretching with the page.
    page->addWidget(gbColor, 1, Qt::AlignTop);
    page->addLayout(preview);
    return tsAppearance;
}

QWidget* TFProp::MakeAdvancedPage() {
    tsAdvanced = Tagged(new QWidget, TPropText::Advanced);

    gbRules = Tagged(new QGroupBox, TPropText::Rules);
    seBirth = SpinField(kNeighbourRange);
    seDeathMin = SpinField(kNeighbourRange);
    seDeathMax = SpinField(kNeighbourRange);
    lBirth = BuddyLabel(TPropText::Birth, seBirth);
    // One label serves both death fields; its access key leads to the first of them.
    lDeath = BuddyLabel(TPropText::Death, seDeathMin);
    lAnimals1 = Tagged(new QLabel, TPropText::Animals);
    lAnimals2 = Tagged(new QLabel, TPropText::Animals);
    lAnimals3 = Tagged(new QLabel, TPropText::Animals);
    // Buddies only so that "&&" shows one "&"; they carry no access key.
    lLess = new QLabel;
    lLess->setBuddy(seDeathMin);
    lAndMore = new QLabel;
    lAndMore->setBuddy(seDeathMax);
    EditRule = new QLineEdit;
    lRule = new QLabel;
    lRule->setBuddy(EditRule);
    bbRestore = Tagged(new QPushButton, TPropText::Restore);
    // The death row is the longest and sets the columns, 0 to 6. The birth row leaves column 1
    // empty so that its field stands in column 2, right above the lower death limit.
    auto* rules = new QGridLayout(gbRules);
    rules->addWidget(lBirth, 0, 0);
    rules->addWidget(seBirth, 0, 2);
    rules->addWidget(lAnimals1, 0, 3);
    rules->addWidget(lDeath, 1, 0);
    rules->addWidget(lLess, 1, 1);
    rules->addWidget(seDeathMin, 1, 2);
    rules->addWidget(lAnimals2, 1, 3);
    rules->addWidget(lAndMore, 1, 4);
    rules->addWidget(seDeathMax, 1, 5);
    rules->addWidget(lAnimals3, 1, 6);
    rules->addWidget(lRule, 2, 0);
    // Spans columns 2 to 6, from the first number field to the end of the death row.
    rules->addWidget(EditRule, 2, 2, 1, 5);
    // Column 7 holds no control of its own and takes the spare width, so the fields stay packed to
    // the left. The button below spans all eight columns to reach the right edge.
    rules->setColumnStretch(7, 1);
    rules->addWidget(bbRestore, 3, 0, 1, 8, Qt::AlignRight);

    gbTime = Tagged(new QGroupBox, TPropText::TimeDelay);
    seDelay = SpinField(kDelayRange, kDelayIncrement);
    lTime = BuddyLabel(TPropText::DelayBetween, seDelay);
    lMSec = Tagged(new QLabel, TPropText::MilliSeconds);
    // The labels size themselves to the language; the field follows them 6 pixels on.
    auto* time = new QHBoxLayout(gbTime);
    time->setSpacing(6);
    time->addWidget(lTime);
    time->addWidget(seDelay);
    time->addWidget(lMSec);
    time->addStretch(1);

    auto* page = new QVBoxLayout(tsAdvanced);
    page->addWidget(gbRules);
    page->addWidget(gbTime);
    page->addStretch(1);
    return tsAdvanced;
}

QWidget* TFProp::MakeMixPage() {
    tsMix = Tagged(new QWidget, TPropText::Miscellaneous);

    GroupBox1 = Tagged(new QGroupBox, TPropText::DemoMode);
    cbDemoObject = new QComboBox;
    cbDemoPos = new QComboBox;
    Label1 = BuddyLabel(TPropText::DemoObject, cbDemoObject);
    Label2 = BuddyLabel(TPropText::DemoPosition, cbDemoPos);
    // The form layout takes the ready labels as they are, with the buddies BuddyLabel gave them.
    auto* demo = new QFormLayout(GroupBox1);
    demo->addRow(Label1, cbDemoObject);
    demo->addRow(Label2, cbDemoPos);

    GroupBox2 = Tagged(new QGroupBox, TPropText::RightButton);
    rbPopup = Tagged(new QRadioButton, TPropText::Popup);
    rbDeleting = Tagged(new QRadioButton, TPropText::Deleting);
    // The group only makes the two buttons exclude each other and has no place on screen; the
    // layout below positions them. GroupBox2 owns it as parent.
    RightButtonGroup = new QButtonGroup(GroupBox2);
    RightButtonGroup->addButton(rbPopup);
    RightButtonGroup->addButton(rbDeleting);
    KeepTabOnChecked(RightButtonGroup);
    auto* button = new QVBoxLayout(GroupBox2);
    button->addWidget(rbPopup);
    button->addWidget(rbDeleting);

    auto* page = new QVBoxLayout(tsMix);
    page->addWidget(GroupBox1);
    page->addWidget(GroupBox2);
    page->addStretch(1);
    return tsMix;
}

// Call this once the model buttons exist and the controls are in the dialog, as Qt orders only
// widgets of the same window. With no buttons the chain would lead from the Description straight
// to the column count.
void TFProp::SetTabOrder() {
    // The model buttons are made with their names, after every other control;
    // Tab goes down the page instead: the Description, the model, the size.
    QList<QWidget*> chain{EditDescription};
    for (int i = 0; i < rgModel->Count(); ++i) chain.append(rgModel->Button(i));
    chain.append({seColCount, seRowCount});
    // Links neighbours from front to back, each call putting the second widget right after the
    // first. Two model buttons make a chain of five widgets and four calls; in another order a
    // later call could undo an earlier one.
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain.at(i - 1), chain.at(i));
}

// The buttons get the dialog as parent at once, since the row is not yet installed on a widget.
// The caller has to add the returned row to a layout. OK carries no tag, so its text has to be set
// apart from the tagged ones.
QLayout* TFProp::MakeButtonRow() {
    bbOK = new QPushButton(this);
    bbOK->setDefault(true);
    bbCancel = Tagged(new QPushButton(this), TPropText::Cancel);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(bbOK);
    row->addWidget(bbCancel);
    return row;
}

}  // namespace vorb
