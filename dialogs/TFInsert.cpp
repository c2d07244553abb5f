// SPDX-License-Identifier: MIT
#include "TFInsert.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "DialogControls.h"

namespace vorb {

namespace {
// The panel fills the client's height but for these margins; the narrower
// side margins leave the list room for the longest name.
constexpr int kMargin = 8;
constexpr int kSideMargin = 5;
}  // namespace

// Centres the picture: in a panel 200 wide, one of 61 starts at (200 - 61) / 2 = 69. A picture
// larger than the panel gets a negative offset and is cut off on both sides.
QRect PreviewPlacement(QSize panel, int cols, int rows) {
    const QSize picture = AreaImageSize(cols, rows, TFInsert::kPreviewAnimalSize);
    return {QPoint((panel.width() - picture.width()) / 2, (panel.height() - picture.height()) / 2),
            picture};
}

// Draws the region into a picture of its own, off screen, at the appearance's AnimalSize, and
// returns the whole of it as one image.
QImage FloatingRegionPicture(const TAnimals& region, const TAppearance& appearance,
                             std::int32_t ageStart, bool withGrid, const TBackgroundPtr& areaPict) {
    TAreaPicture picture(region.ColCount(), region.RowCount(), appearance.AnimalSize);
    // RepaintArea resets nothing here, so the copy is only for its signature.
    TAnimals cells = region;
    picture.RepaintArea(cells, false, appearance, ageStart, withGrid, {areaPict, {}});
    return picture.Compose(picture.Rect());
}

// The member ReadySet hides the function of the same name, hence the vorb:: in its initializer.
TFInsert::TFInsert(QWidget* parent) : QDialog(parent), ReadySet(vorb::ReadySet()) {
    // CustomizeWindowHint drops the default window decorations, leaving just the title and the
    // close button named here.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    lObject = new QLabel(this);
    cbObject = new QComboBox(this);
    // The list fits the column beside the panel; its drop-down shows whole names.
    cbObject->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under this policy the width hint comes from six characters and an icon, not from the longest
    // name; FitToFont adds whatever the list still lacks.
    cbObject->setMinimumContentsLength(6);
    lObject->setBuddy(cbObject);
    bbInsert = new QPushButton(this);
    bbInsert->setDefault(true);
    bbCancel = new QPushButton(this);
    pInsert = new QFrame(this);
    pInsert->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pInsert->setLineWidth(1);
    pInsert->setFixedSize(kPanelSize);
    // It is in no layout: cbObjectChange sizes and places it by hand for each pattern.
    iInsert = new TAreaWidget(pInsert);

    m_column = new QWidget(this);
    auto* controls = new QVBoxLayout(m_column);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addWidget(lObject);
    controls->addWidget(cbObject);
    controls->addStretch(1);
    controls->addWidget(bbInsert);
    controls->addWidget(bbCancel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kSideMargin, kMargin, kSideMargin, kMargin);
    layout->setSpacing(kSideMargin);
    layout->addWidget(m_column);
    layout->addWidget(pInsert, 0, Qt::AlignTop);

    // activated comes only from the user's choice, not from setCurrentIndex, so code that sets the
    // index has to call cbObjectChange itself.
    connect(cbObject, &QComboBox::activated, this, &TFInsert::cbObjectChange);
    connect(bbInsert, &QPushButton::clicked, this, &TFInsert::bbInsertClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    NameControls({VORB_CONTROL(lObject), VORB_CONTROL(cbObject), VORB_CONTROL(pInsert),
                  VORB_CONTROL(iInsert), VORB_CONTROL(bbInsert), VORB_CONTROL(bbCancel)});

    ApplyLanguage(lang::LanguageTablesFor(lang::English));
}

void TFInsert::ApplyLanguage(const lang::TLanguageTables& tables) {
    const QStringList& strings = tables.StrInsert;
    setWindowTitle(lang::ValueByKey(strings, QStringLiteral("str_Caption")));
    lObject->setText(lang::ValueByKey(strings, QStringLiteral("str_Object")) + u':');
    bbInsert->setText(lang::ValueByKey(strings, QStringLiteral("str_Insert")));
    bbCancel->setText(lang::ValueByKey(strings, QStringLiteral("str_Cancel")));
    cbObject->clear();
    // The position in this list picks the pattern from ReadySet, so both must keep the same order.
    cbObject->addItems(tables.Objects);
    FitToFont();
}

// The controls' column takes the widest need among the list, the label and the buttons, and the
// window grows with it. It runs again after every change of texts or font.
void TFInsert::FitToFont() {
    if (!layout()) return;  // still being made
    // What the default client width leaves beside the panel after three gaps of 5: left edge,
    // middle and right edge.
    const int usual = kClientSize.width() - kPanelSize.width() - 3 * kSideMargin;
    int width = usual + ListWidthLacking(*cbObject, usual);
    width = std::max(width, lObject->sizeHint().width());
    for (const QPushButton* button : {bbInsert, bbCancel}) {
        width = std::max(width,
                         ButtonSizeForText(*button, {usual, button->sizeHint().height()}).width());
    }
    m_column->setFixedWidth(width);
    // Lets the layout take in the new column width before its minimum size is read; the window
    // never gets smaller than kClientSize.
    layout()->activate();
    setFixedSize(kClientSize.expandedTo(layout()->totalMinimumSize()));
}

TAppearance TFInsert::Look() const {
    // A copy at the preview's cell size: the Area's own AnimalSize is never
    // touched, so it is the same afterwards on every path, failures included.
    TAppearance look = Sources.Appearance ? *Sources.Appearance : TAppearance{};
    look.AnimalSize = kPreviewAnimalSize;
    return look;
}

// Each showing starts from the first pattern, whatever was chosen the last time.
void TFInsert::FormShow() {
    cbObject->setCurrentIndex(0);
    cbObjectChange();
}

int TFInsert::ObjectCount() const {
    return cbObject->count();
}

// Takes the same path as choosing in the list and pressing the button, without the dialog having
// to be shown.
void TFInsert::InsertObject(int index) {
    cbObject->setCurrentIndex(index);
    cbObjectChange();
    bbInsertClick();
}

void TFInsert::cbObjectChange() {
    const int index = cbObject->currentIndex();
    // The index is -1 when nothing is selected, and the list may hold more names than there are
    // patterns; in both cases the earlier preview stays.
    if (index < 0 || index >= static_cast<int>(ReadySet.size())) return;
    const TReadyPattern& pattern = ReadySet[static_cast<std::size_t>(index)];
    const TAppearance look = Look();
    const int cols = pattern.Width();
    const int rows = pattern.Height();

    // A new grid of exactly the pattern's size, so no cell of the previous pattern is left over.
    ReadyPreview = TAnimals(cols, rows);
    iInsert->SetAreaSize(cols, rows, kPreviewAnimalSize);
    iInsert->move(PreviewPlacement(pInsert->size(), cols, rows).topLeft());
    TAreaPicture& picture = iInsert->Picture();
    // The Area's background shows under the preview; the grid always does.
    picture.PrepareImage(look, true, {Sources.AreaPict ? Sources.AreaPict() : nullptr, {}});
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t code = pattern.Code(c, r);
            ReadyPreview.SetCell(c, r, {code, code});
            picture.PaintCell(ReadyPreview, c, r, look, 0);
            CommitCell(ReadyPreview, c, r);
        }
    }
    // One flush after the loops serves all the cells painted in them.
    iInsert->FlushUpdates();
}

// Hands over the cells that cbObjectChange left in ReadyPreview. An empty preview or an unset
// InsertRegion inserts nothing, but the dialog still closes as accepted.
void TFInsert::bbInsertClick() {
    if (!ReadyPreview.IsEmpty() && InsertRegion) {
        // The Area's own appearance, not Look: the inserted region has to match the Area's cell
        // size, not the preview's. Unset sources fall back to the defaults, with the grid on.
        const TAppearance look = Sources.Appearance ? *Sources.Appearance : TAppearance{};
        const bool grid = Sources.GridShown ? Sources.GridShown() : true;
        const TBackgroundPtr ground = Sources.AreaPict ? Sources.AreaPict() : nullptr;
        // Only first-age Animals are in a preview, so the age start does not matter.
        InsertRegion(ReadyPreview, FloatingRegionPicture(ReadyPreview, look, 0, grid, ground));
    }
    accept();
}

void TFInsert::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    FormShow();
    QDialog::showEvent(event);
}

void TFInsert::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A new font changes the widths that the column and the window were fixed to, so they are
    // worked out again.
    if (event->type() == QEvent::FontChange) FitToFont();
}

void TFInsert::keyPressEvent(QKeyEvent* event) {
    // The platform's help key is answered here and goes no further; whoever is connected to
    // helpRequested gets the context to open.
    if (event->matches(QKeySequence::HelpContents)) {
        emit helpRequested(HelpContext());
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vorb
