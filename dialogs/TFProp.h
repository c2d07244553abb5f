// SPDX-License-Identifier: MIT
// The Properties dialog: four pages editing the Area, its rule, the
// appearance, the delay, the demo options and the right mouse button.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <optional>

#include "DialogControls.h"
#include "LanguageTables.h"
#include "PropRules.h"

class QCheckBox;
class QFrame;

namespace vorb {

class TFProp : public QDialog {
    Q_OBJECT
public:
    explicit TFProp(QWidget* parent = nullptr);

    // The colour dialog and the picture dialog; tests put their own answers here.
    // An empty optional or an empty path is a cancel.
    std::function<std::optional<TColor>(TColor initial)> ChooseColor;
    std::function<QString(const QString& folder)> ChoosePictureFile;

    // Retitles every control from the Properties texts by its Tag, the models
    // and the demo lists (keeping their selections), and keeps the words a
    // showing needs.
    void ApplyLanguage(const lang::TLanguageTables& tables, int language);

    // Fills the controls that are reloaded at every showing; the rule, the
    // delay and the demo lists keep what they held.
    void FormShow(const TPropValues& current);
    // The values an OK takes, in the order it takes them; before gives what is
    // kept when the controls leave a value alone (the file with the box clear).
    TPropValues ReadValues(const TPropValues& before) const;

    // The rule an OK takes: the last one the spins or the rule field held
    // (an invalid text in the field leaves it as it was).
    const TRule& Rule() const { return m_rule; }
    bool RuleTextValid() const { return m_ruleTextValid; }
    // Shows a rule in the rule field and, where they can show it, the spins;
    // for a rule that comes from elsewhere, such as a file.
    void SetRule(const TRule& rule);

    // The help topic of the page in front.
    int HelpContext() const { return m_helpContext; }

    // The demo's choices on the Miscellaneous page: the object (0 an object
    // of the ready set, 1 a random population, 2 either) and the position
    // (0 anywhere, 1 the centre); they take effect at once, without an OK.
    int DemoObject() const;
    int DemoPosition() const;
    // Picks the demo object as its list would, moving the position with it.
    void SetDemoObject(int index);

signals:
    // F1: the help window shows the topic.
    void helpRequested(int context);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend struct TFPropProbe;

    // Controls; each name begins with its kind (l label, cb combo or check box, se spin
    // field, rb radio button, p panel, bb picture button, ts tab page, ...).
    QTabWidget* PropPages = nullptr;
    QWidget* tsGeneral = nullptr;
    QWidget* tsAppearance = nullptr;
    QWidget* tsAdvanced = nullptr;
    QWidget* tsMix = nullptr;

    QGroupBox* gbDescription = nullptr;
    QLabel* lDescription = nullptr;
    QLineEdit* EditDescription = nullptr;
    TRadioGroup* rgModel = nullptr;
    QGroupBox* gbAreaSize = nullptr;
    QLabel* lColCount = nullptr;
    TSpinEdit* seColCount = nullptr;
    QLabel* lRowCount = nullptr;
    TSpinEdit* seRowCount = nullptr;

    QGroupBox* gbColor = nullptr;
    QComboBox* cbItems = nullptr;
    QPushButton* bbColor = nullptr;
    QCheckBox* chbColorEach = nullptr;
    TClickLabel* lGen = nullptr;
    QLabel* lSize = nullptr;
    TSpinEdit* seSize = nullptr;
    QFrame* pPreview = nullptr;
    TPictureBox* AreaImage = nullptr;
    TPictureBox* AnimalImage = nullptr;
    QCheckBox* cbBack = nullptr;
    QPushButton* bbPicture = nullptr;

    QGroupBox* gbRules = nullptr;
    QLabel* lBirth = nullptr;
    TSpinEdit* seBirth = nullptr;
    QLabel* lAnimals1 = nullptr;
    QLabel* lDeath = nullptr;
    QLabel* lLess = nullptr;
    TSpinEdit* seDeathMin = nullptr;
    QLabel* lAnimals2 = nullptr;
    QLabel* lAndMore = nullptr;
    TSpinEdit* seDeathMax = nullptr;
    QLabel* lAnimals3 = nullptr;
    QLabel* lRule = nullptr;
    QLineEdit* EditRule = nullptr;  // the rule in B/S notation
    QPushButton* bbRestore = nullptr;
    QGroupBox* gbTime = nullptr;
    QLabel* lTime = nullptr;
    TSpinEdit* seDelay = nullptr;
    QLabel* lMSec = nullptr;

    QGroupBox* GroupBox1 = nullptr;  // demo mode
    QLabel* Label1 = nullptr;
    QComboBox* cbDemoObject = nullptr;  // demo mode reads its item index live
    QLabel* Label2 = nullptr;
    QComboBox* cbDemoPos = nullptr;  // demo mode reads its item index live
    QGroupBox* GroupBox2 = nullptr;  // right mouse button
    QRadioButton* rbPopup = nullptr;
    QRadioButton* rbDeleting = nullptr;
    QButtonGroup* RightButtonGroup = nullptr;  // rbPopup and rbDeleting

    QPushButton* bbOK = nullptr;
    QPushButton* bbCancel = nullptr;

    // The working copies, filled at each showing and read by OK.
    TColor PickedAnimalColor = TAppearance{}.AnimalColor;
    TColor PickedAreaColor = TAppearance{}.AreaColor;
    QString PickedPictureFile;
    bool PickedPictureOn = false;
    // Kept between showings.
    TColorTarget ColorTarget = TColorTarget::Animal;
    // The picture Browse loaded last.
    QImage iLoad;

    // Event handlers.
    void PropPagesChange();
    void cbItemsChange();
    void AnimalImageClick();
    void AreaImageClick();
    void AnimalImageDblClick();
    void AreaImageDblClick();
    void bbColorClick();
    void seSizeChange();
    void lGenClick();
    void seBirthChange();
    void seDeathMinChange();
    void seDeathMaxChange();
    void EditRuleChange();
    void bbRestoreClick();
    // OK closes the dialog unless the rule field holds no rule.
    void bbOKClick();
    void cbDemoObjectChange();
    void cbDemoPosChange();
    void bbPictureClick();
    void cbBackClick();

    QWidget* MakeGeneralPage();
    QWidget* MakeAppearancePage();
    QWidget* MakeAdvancedPage();
    QWidget* MakeMixPage();
    QLayout* MakeButtonRow();
    void Connect();
    void SetTabOrder();

    void SelectColorTarget(TColorTarget target);
    // The spins' rule becomes the rule, written into the rule field.
    void RuleFromSpins();
    // The spins show the rule, or are greyed when they cannot.
    void ShowRuleInSpins();
    void MarkRuleText(bool valid);
    // The picked file in AreaImage; throws when it cannot be read.
    void LoadAreaImage();
    // The picked file in AreaImage, or the picked area colour when there is none
    // or it cannot be read.
    void ShowAreaPreview();

    int m_helpContext = kPageHelpContexts[ppGeneral];
    TRule m_rule;
    bool m_ruleTextValid = true;
    bool m_writingRule = false;  // the rule field is being written, not typed in
    int m_language = lang::English;
    // The Description is too long for a line edit: its start is shown, read
    // only, and the text itself stays as it was.
    bool m_descriptionKept = false;
    QString m_caption;
    QString m_animalWord;
    QString m_areaWord;
};

// The Tags of the Properties controls: each keys its text, the row
// Tag - TagRowOffset of the Properties texts, so the numbers must not change.
enum class TPropText : int {
    Caption = 10,  // taken by key, not by a control
    General = 11,
    Appearance = 12,
    Advanced = 13,
    Color = 14,
    Cancel = 15,
    ColorEach = 16,
    Generation = 17,
    AnimalSize = 18,
    DescriptionBox = 19,
    Description = 20,
    AreaSize = 21,
    AreaModel = 22,
    ColCount = 23,
    RowCount = 24,
    Rules = 25,
    TimeDelay = 26,
    Birth = 27,
    Death = 28,
    Animals = 29,
    Restore = 30,
    DelayBetween = 31,
    MilliSeconds = 32,
    Miscellaneous = 33,
    DemoObject = 34,
    DemoPosition = 35,
    DemoMode = 36,
    RightButton = 37,
    Popup = 38,
    Deleting = 39,
    Browse = 40,
    Background = 41,
};

// While FormShow sets the Background box, the box carries this marker as its
// Tag, so that its handler neither opens the picture dialog nor reads files.
inline constexpr int kShowTimeMarker = 9999;

}  // namespace vorb
