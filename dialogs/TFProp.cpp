// SPDX-License-Identifier: MIT
// Creation, texts, showing and the values of the Properties dialog.
#include "TFProp.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Colors.h"
#include "QtWindows1251.h"

namespace vorb {

namespace {

// New items for a list, keeping the selected index when it still exists.
void ReplaceItems(QComboBox* list, const QStringList& items) {
    // The index is read before clear(), which resets it to -1. With item 2 of three selected, a
    // new list of three keeps 2, while a list of two fails 2 < 2 and ends with nothing selected. A
    // list that had no selection stays at -1, although addItems by itself would select the first
    // item.
    const int index = list->currentIndex();
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(index < list->count() ? index : -1);
}

}  // namespace

// The order of the steps matters. The page makers and MakeButtonRow create the controls that every
// later step dereferences, and ApplyLanguage must run before FormShow, which uses the words and
// the caption it stores. The tabs start with empty titles that ApplyLanguage fills in. The order
// of the pages is fixed too, because PropPagesChange turns the tab index into a help topic.
TFProp::TFProp(QWidget* parent) : QDialog(parent) {
    PropPages = new QTabWidget(this);
    PropPages->addTab(MakeGeneralPage(), QString());
    PropPages->addTab(MakeAppearancePage(), QString());
    PropPages->addTab(MakeAdvancedPage(), QString());
    PropPages->addTab(MakeMixPage(), QString());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PropPages);
    layout->addLayout(MakeButtonRow());
    // A dialog border: the size follows the texts of the language, not the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A cancelled QColorDialog returns an invalid colour, which becomes the empty optional, and
    // bbColorClick then leaves everything as it was.
    ChooseColor = [this](TColor initial) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(QColor(ToQRgb(initial)), this);
        if (!chosen.isValid()) return std::nullopt;
        return FromQRgb(chosen.rgb());
    };
    // The language is read when the dialog opens, not when the function is stored, so the filter
    // follows a later ApplyLanguage.
    ChoosePictureFile = [this](const QString& folder) {
        return QFileDialog::getOpenFileName(
            this, QString(), folder,
            lang::DialogString(lang::DialogText::PictureFilter, m_language));
    };

    Connect();
    ApplyLanguage(lang::LanguageTablesFor(lang::English), lang::English);
    SetTabOrder();
    NameControls({VORB_CONTROL(PropPages),
                  VORB_CONTROL(tsGeneral),
                  VORB_CONTROL(tsAppearance),
                  VORB_CONTROL(tsAdvanced),
                  VORB_CONTROL(tsMix),
                  VORB_CONTROL(gbDescription),
                  VORB_CONTROL(lDescription),
                  VORB_CONTROL(EditDescription),
                  VORB_CONTROL(rgModel),
                  VORB_CONTROL(gbAreaSize),
                  VORB_CONTROL(lColCount),
                  VORB_CONTROL(seColCount),
                  VORB_CONTROL(lRowCount),
                  VORB_CONTROL(seRowCount),
                  VORB_CONTROL(gbColor),
                  VORB_CONTROL(cbItems),
                  VORB_CONTROL(bbColor),
                  VORB_CONTROL(chbColorEach),
                  VORB_CONTROL(lGen),
                  VORB_CONTROL(lSize),
                  VORB_CONTROL(seSize),
                  VORB_CONTROL(pPreview),
                  VORB_CONTROL(AreaImage),
                  VORB_CONTROL(AnimalImage),
                  VORB_CONTROL(cbBack),
                  VORB_CONTROL(bbPicture),
                  VORB_CONTROL(gbRules),
                  VORB_CONTROL(lBirth),
                  VORB_CONTROL(seBirth),
                  VORB_CONTROL(lAnimals1),
                  VORB_CONTROL(lDeath),
                  VORB_CONTROL(lLess),
                  VORB_CONTROL(seDeathMin),
                  VORB_CONTROL(lAnimals2),
                  VORB_CONTROL(lAndMore),
                  VORB_CONTROL(seDeathMax),
                  VORB_CONTROL(lAnimals3),
                  VORB_CONTROL(lRule),
                  VORB_CONTROL(EditRule),
                  VORB_CONTROL(bbRestore),
                  VORB_CONTROL(gbTime),
                  VORB_CONTROL(lTime),
                  VORB_CONTROL(seDelay),
                  VORB_CONTROL(lMSec),
                  VORB_CONTROL(GroupBox1),
                  VORB_CONTROL(Label1),
                  VORB_CONTROL(cbDemoObject),
                  VORB_CONTROL(Label2),
                  VORB_CONTROL(cbDemoPos),
                  VORB_CONTROL(GroupBox2),
                  VORB_CONTROL(rbPopup),
                  VORB_CONTROL(rbDeleting),
                  VORB_CONTROL(RightButtonGroup),
                  VORB_CONTROL(bbOK),
                  VORB_CONTROL(bbCancel)});
    // The first contents of the fields that are never reloaded: the default
    // rule and no delay.
    bbRestoreClick();
    // FormShow does not touch the delay or the demo lists, so they get their starting values here.
    seDelay->SetValue(0);
    // ReplaceItems leaves a list without a selection at -1, so the first choice is made here.
    // Setting an index from code does not emit activated, so the coupling in cbDemoObjectChange
    // does not run and the position is set separately.
    cbDemoObject->setCurrentIndex(0);
    cbDemoPos->setCurrentIndex(0);
    FormShow(TPropValues{});
}

// The signals differ in when they fire. QComboBox::activated comes only from the user, so code
// that sets an index must call the handler itself, as SelectColorTarget and SetDemoObject do.
// QLineEdit::textChanged and QCheckBox::toggled also fire on changes made from code, which is why
// SetRule raises m_writingRule and FormShow marks the Background box.
void TFProp::Connect() {
    connect(PropPages, &QTabWidget::currentChanged, this, &TFProp::PropPagesChange);
    connect(cbItems, &QComboBox::activated, this, &TFProp::cbItemsChange);
    connect(AnimalImage, &TPictureBox::Click, this, &TFProp::AnimalImageClick);
    connect(AreaImage, &TPictureBox::Click, this, &TFProp::AreaImageClick);
    connect(AnimalImage, &TPictureBox::DblClick, this, &TFProp::AnimalImageDblClick);
    connect(AreaImage, &TPictureBox::DblClick, this, &TFProp::AreaImageDblClick);
    connect(bbColor, &QPushButton::clicked, this, &TFProp::bbColorClick);
    connect(seSize, &TSpinEdit::Changed, this, &TFProp::seSizeChange);
    connect(lGen, &TClickLabel::Click, this, &TFProp::lGenClick);
    connect(seBirth, &TSpinEdit::Changed, this, &TFProp::seBirthChange);
    connect(seDeathMin, &TSpinEdit::Changed, this, &TFProp::seDeathMinChange);
    connect(seDeathMax, &TSpinEdit::Changed, this, &TFProp::seDeathMaxChange);
    connect(EditRule, &QLineEdit::textChanged, this, &TFProp::EditRuleChange);
    connect(bbRestore, &QPushButton::clicked, this, &TFProp::bbRestoreClick);
    connect(cbDemoObject, &QComboBox::activated, this, &TFProp::cbDemoObjectChange);
    connect(cbDemoPos, &QComboBox::activated, this, &TFProp::cbDemoPosChange);
    connect(bbPicture, &QPushButton::clicked, this, &TFProp::bbPictureClick);
    connect(cbBack, &QCheckBox::toggled, this, &TFProp::cbBackClick);
    connect(bbOK, &QPushButton::clicked, this, &TFProp::bbOKClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Texts are found by Tag: a control's Tag less the offset is its row in StrProp. As Caption, 10,
// stands for row 0, a control tagged Birth, 27, takes row 17.
void TFProp::ApplyLanguage(const lang::TLanguageTables& tables, int language) {
    m_language = lang::NormalizedLanguage(language);
    const QStringList& strProp = tables.StrProp;
    for (QWidget* control : findChildren<QWidget*>()) {
        // Row 0 is the caption, which the dialog takes by key.
        const int row = TagOf(control) - lang::TagRowOffset;
        // Controls whose Tag gives no row of the table keep their text. A radio group is skipped
        // because its items and title are set together after the loop.
        if (row < 1 || row >= strProp.size() || qobject_cast<TRadioGroup*>(control)) continue;
        const QString text = lang::ValueByRow(strProp, row);
        if (auto* box = qobject_cast<QGroupBox*>(control)) {
            box->setTitle(text);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setText(text);
        } else if (const int page = PropPages->indexOf(control); page >= 0) {
            // A page is a plain widget that none of the casts match. It is recognised by its place
            // in PropPages, and its text goes on the tab.
            PropPages->setTabText(page, text);
        }
    }
    rgModel->SetItems(tables.Models);
    rgModel->setTitle(lang::ValueByKey(strProp, QStringLiteral("str_AreaModel")));
    const lang::TLanguageStrings strings = lang::LanguageStrings(tables);
    // FormShow puts these two words into cbItems, and cbItemsChange compares the chosen text with
    // m_animalWord to tell the target, so the list and the members must hold the same words.
    m_animalWord = strings.AnimalWord;
    m_areaWord = strings.AreaWord;
    m_caption = lang::ValueByKey(strProp, QStringLiteral("str_Caption"));
    setWindowTitle(m_caption);
    ReplaceItems(cbDemoObject, lang::DemoObjectItems(m_language));
    ReplaceItems(cbDemoPos, lang::DemoPositionItems(m_language));
    bbOK->setText(lang::DialogString(lang::DialogText::OkButton, m_language));
    lLess->setText(lang::DialogString(lang::DialogText::RuleLess, m_language));
    lAndMore->setText(lang::DialogString(lang::DialogText::RuleAndGreater, m_language));
    lRule->setText(lang::DialogString(lang::DialogText::RuleField, m_language));
    // The layouts of a hidden page keep their sizes from before the new texts
    // until it is shown, so the dialog would grow on the first visit to it.
    for (QLayout* layout : findChildren<QLayout*>()) layout->invalidate();
}

void TFProp::FormShow(const TPropValues& current) {
    cbItems->clear();
    cbItems->addItems({m_animalWord, m_areaWord});
    // The list opens with nothing selected, yet ColorTarget keeps its value, and bbColorClick goes
    // by ColorTarget rather than by the list.
    cbItems->setCurrentIndex(-1);

    {
        // Opening on the first page is not a page change: the colour target stays.
        const QSignalBlocker quiet(PropPages);
        PropPages->setCurrentIndex(ppGeneral);
    }
    // PropPagesChange was held back by the blocker, so the help topic is set by hand.
    m_helpContext = PageHelpContext(ppGeneral);
    // A rule text left invalid by a cancelled showing is not kept: the
    // field shows the rule in force.
    if (!m_ruleTextValid) SetRule(current.Rule);

    // A line edit lays out its whole text, at seconds and hundreds of MiB for
    // a Description of megabytes.
    constexpr std::size_t kMaxEditedDescription = std::size_t{1} << 16;
    constexpr std::size_t kShownStart = 200;
    // A text of exactly 65536 bytes can still be edited; one byte more shows the first 200 and an
    // ellipsis, read only. Windows-1251 has one byte per character, so the cut cannot split one.
    // The flag also tells ReadValues not to take the shortened text.
    m_descriptionKept = current.Description.size() > kMaxEditedDescription;
    EditDescription->setReadOnly(m_descriptionKept);
    if (m_descriptionKept) {
        EditDescription->setText(DecodeWindows1251(current.Description.substr(0, kShownStart)) +
                                 QChar(0x2026));
        // setText leaves the cursor at the end, which would scroll the start of the text out of
        // view.
        EditDescription->setCursorPosition(0);
        EditDescription->setToolTip(
            lang::DialogString(lang::DialogText::DescriptionKept, m_language)
                .arg(current.Description.size()));
    } else {
        EditDescription->setText(DecodeWindows1251(current.Description));
        // The dialog is reused, so a tooltip left from a long Description has to be cleared.
        EditDescription->setToolTip(QString());
    }
    // A file may hold more than 1024 columns or rows; only a typed size is
    // brought into the range.
    seColCount->ShowHeldValue(current.ColCount);
    seRowCount->ShowHeldValue(current.RowCount);
    seSize->SetValue(current.AnimalSize);
    chbColorEach->setChecked(current.ColorEach);
    rgModel->SetItemIndex(current.Model);

    // Taken before the preview is laid, which falls back on them.
    PickedAreaColor = current.AreaColor;
    // The handlers change only these copies. A cancelled dialog therefore leaves the caller's
    // values alone, and the next showing overwrites the copies.
    PickedAnimalColor = current.AnimalColor;
    PickedPictureOn = current.Background;
    PickedPictureFile = QString::fromStdString(current.BackgroundFile);

    // setChecked runs cbBackClick at once when the state changes, so the marker must be in place
    // before it. The real Tag is put back afterwards, since ApplyLanguage needs it to find the
    // box's text.
    const int tag = TagOf(cbBack);
    SetTag(cbBack, kShowTimeMarker);
    cbBack->setChecked(current.Background);
    SetTag(cbBack, tag);

    AnimalImage->FillColor(current.AnimalColor);
    // Unlike LoadAreaImage this does not throw when the file cannot be read but shows the area
    // colour, so a missing picture does not stop the dialog from opening.
    ShowAreaPreview();

    // Both buttons are set because the checked button of an exclusive group ignores
    // setChecked(false); it is cleared only when the other one is checked.
    rbPopup->setChecked(current.PopupOn);
    rbDeleting->setChecked(!current.PopupOn);
    setWindowTitle(m_caption);
}

// Starting from a copy of before carries through whatever the controls do not decide. Nothing in
// the dialog changes here.
TPropValues TFProp::ReadValues(const TPropValues& before) const {
    TPropValues v = before;
    if (!m_descriptionKept) v.Description = EncodeWindows1251(EditDescription->text());
    v.ColCount = seColCount->Value();
    v.RowCount = seRowCount->Value();
    v.AnimalColor = PickedAnimalColor;
    v.AreaColor = PickedAreaColor;
    v.AnimalSize = seSize->Value();
    // An index of -1 means no model is selected. Cast to uint8_t it would become 255, so the
    // earlier model is kept instead.
    if (rgModel->ItemIndex() >= 0) v.Model = static_cast<std::uint8_t>(rgModel->ItemIndex());
    v.ColorEach = chbColorEach->isChecked();
    // This is the last valid rule, not the text of the field; bbOKClick refuses to close while
    // that text is invalid.
    v.Rule = m_rule;
    v.Delay = seDelay->Value();
    v.PopupOn = rbPopup->isChecked();
    // With the box clear the file is kept for a later showing.
    if (cbBack->isChecked()) v.BackgroundFile = PickedPictureFile.toStdString();
    // A file picked and then switched off again is not taken: BackgroundFile stays as it was in
    // before, and only this flag turns false.
    v.Background = cbBack->isChecked();
    return v;
}

// The help key stops here. Other keys must reach QDialog, which handles Escape and Enter.
void TFProp::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::HelpContents)) {
        emit helpRequested(HelpContext());
        return;
    }
    QDialog::keyPressEvent(event);
}

// Each page change puts the colour target back to Animal, in the list as well as in ColorTarget.
// This includes the jump to the rule's page that bbOKClick makes for an invalid rule.
void TFProp::PropPagesChange() {
    m_helpContext = PageHelpContext(PropPages->currentIndex());
    SelectColorTarget(TColorTarget::Animal);
}

}  // namespace vorb
