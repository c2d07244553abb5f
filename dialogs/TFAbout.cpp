// SPDX-License-Identifier: MIT
// The About box's window, its information face and the switch between faces.
#include "TFAbout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "AboutInfo.h"
#include "Resources.h"

namespace vorb {

namespace {

constexpr int kIconColumn = 89;
constexpr int kRightMargin = 8;
// The heights of the texts and the strip under them at the default font;
// a larger font makes them as tall as their texts need.
constexpr int kProductHeight = 37;
constexpr int kLineHeight = 20;
constexpr int kCreditsHeight = 49;
constexpr int kMemoryHeight = 31;
constexpr int kStripHeight = 32;
constexpr QSize kOkSize(75, 23);

QLabel* TextLabel(QWidget* parent, int height = 0) {
    auto* label = new QLabel(parent);
    // System and language texts are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (height > 0) label->setFixedHeight(height);
    return label;
}

// Lines that must not wrap take a smaller font when even the widest room the
// label has is too narrow for them.
void FitToWidth(QLabel* label) {
    label->setFont(QFont());  // the face's own again
    QFont font = label->font();
    while (label->sizeHint().width() > label->maximumWidth() && font.pointSizeF() > 5) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
}

}  // namespace

TFAbout::TFAbout(QWidget* parent) : QDialog(parent) {
    setFixedSize(kClientSize);
    pAll = MakeInformationFace();
    pAbout = MakeQuotationFace();
    pAbout->hide();

    SystemText = &CurrentSystemLine;
    TotalMemory = &TotalMemoryKb;
    Timer1.setInterval(kScrollInterval);
    connect(&Timer1, &QTimer::timeout, this, &TFAbout::Timer1Timer);
    connect(ProgramIcon, &TClickLabel::DblClick, this, &TFAbout::ProgramIconDblClick);
    connect(sbClose, &QToolButton::clicked, this, &TFAbout::sbCloseClick);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    NameControls({VORB_CONTROL(pAll),        VORB_CONTROL(ProgramIcon), VORB_CONTROL(ProductName),
                  VORB_CONTROL(Description), VORB_CONTROL(Version),     VORB_CONTROL(Credits),
                  VORB_CONTROL(Bevel1),      VORB_CONTROL(lSystem1),    VORB_CONTROL(lSystem2),
                  VORB_CONTROL(OKButton),    VORB_CONTROL(pAbout),      VORB_CONTROL(iCaption),
                  VORB_CONTROL(sbClose),     VORB_CONTROL(iPress),      VORB_CONTROL(iLogo),
                  VORB_CONTROL(sAbout),      VORB_CONTROL(lVorb),       VORB_CONTROL(pCitata),
                  VORB_CONTROL(lCitata),     VORB_CONTROL(lAuthor)});
    ApplyLanguage(lang::LanguageTablesFor(lang::English), lang::English);
}

QWidget* TFAbout::MakeInformationFace() {
    auto* face = new QWidget(this);
    face->setGeometry(rect());

    ProgramIcon = new TClickLabel(face);
    ProgramIcon->setFixedSize(64, 64);
    ProgramIcon->setPixmap(ResourcePixmap(QStringLiteral("dialogs/program_icon.svg"),
                                          ProgramIcon->size(), devicePixelRatioF()));
    auto* iconColumn = new QVBoxLayout;
    iconColumn->setContentsMargins(14, 3, 0, 0);
    iconColumn->addWidget(ProgramIcon);
    iconColumn->addStretch(1);
    auto* left = new QWidget(face);
    left->setFixedWidth(kIconColumn);
    left->setLayout(iconColumn);

    ProductName = TextLabel(face, kProductHeight);
    QFont product(QStringLiteral("Arial"));
    product.setStyleHint(QFont::SansSerif);
    product.setPixelSize(32);
    product.setBold(true);
    ProductName->setFont(product);
    Description = TextLabel(face, kLineHeight);
    Version = TextLabel(face, kLineHeight);
    Credits = TextLabel(face, kCreditsHeight);
    // The separator is 18 pixels high with its line at the top.
    auto* separator = new QWidget(face);
    separator->setFixedHeight(18);
    Bevel1 = new QFrame(separator);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* line = new QVBoxLayout(separator);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(Bevel1);
    line->addStretch(1);
    lSystem1 = TextLabel(face);
    // The memory lines are the text's own two; the label is as wide as they
    // need, from the text column's width up to the whole face, reaching under
    // the icon's column when the amount is long.
    lSystem2 = TextLabel(face);
    lSystem2->setWordWrap(false);
    lSystem2->setMinimumSize(kClientSize.width() - kIconColumn - kRightMargin, kMemoryHeight);
    lSystem2->setMaximumWidth(kClientSize.width() - kRightMargin);

    auto* columns = new QGridLayout;
    columns->setSpacing(0);
    columns->setColumnMinimumWidth(0, kIconColumn);
    columns->setColumnStretch(1, 1);
    int row = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{ProductName, Description, Version, Credits,
                                                      separator, lSystem1}) {
        columns->addWidget(w, row++, 1);
    }
    columns->addWidget(left, 0, 0, row, 1, Qt::AlignLeft | Qt::AlignTop);
    columns->addWidget(lSystem2, row++, 0, 1, 2, Qt::AlignRight | Qt::AlignTop);
    columns->setRowStretch(row, 1);

    OKButton = new QPushButton(face);
    OKButton->setFixedSize(kOkSize);
    OKButton->setDefault(true);
    auto* strip = new QHBoxLayout;
    strip->addStretch(1);
    strip->addWidget(OKButton, 0, Qt::AlignVCenter);
    m_buttonStrip = new QWidget(face);
    m_buttonStrip->setFixedHeight(kStripHeight);
    m_buttonStrip->setLayout(strip);
    strip->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(face);
    layout->setContentsMargins(0, 9, kRightMargin, 0);
    layout->setSpacing(0);
    layout->addLayout(columns, 1);
    layout->addWidget(m_buttonStrip);
    return face;
}

void TFAbout::ShowInformationFace() {
    pAbout->hide();
}

void TFAbout::FitToFont() {
    if (!pAbout) return;  // still being made
    // The text column is as wide as the longest line that must not wrap.
    int column = kClientSize.width() - kIconColumn - kRightMargin;
    for (const QLabel* label : {ProductName, Description, Version, Credits}) {
        column = std::max(column, WidestLine(*label));
    }
    const int width = kIconColumn + column + kRightMargin;
    lSystem2->setMinimumWidth(column);
    lSystem2->setMaximumWidth(width - kRightMargin);
    FitToWidth(lSystem2);
    lSystem2->setMinimumHeight(std::max(kMemoryHeight, TextHeight(*lSystem2, QWIDGETSIZE_MAX)));
    // The product name's font is in pixels: the same at every user font.
    // The others keep a little room below their text, as their heights at
    // the default font leave it before the next line and the separator.
    for (auto [label, usual] :
         {std::pair{Description, kLineHeight}, {Version, kLineHeight}, {Credits, kCreditsHeight}}) {
        const int room = TextHeight(*label, column) + label->fontMetrics().lineSpacing() / 3;
        label->setFixedHeight(std::max(usual, room));
    }
    lSystem1->setMinimumHeight(TextHeight(*lSystem1, column));
    OKButton->setFixedSize(ButtonSizeForText(*OKButton, kOkSize));
    m_buttonStrip->setFixedHeight(kStripHeight + OKButton->height() - kOkSize.height());

    pAll->layout()->activate();
    const int height = std::max({kClientSize.height(), pAll->layout()->totalMinimumSize().height(),
                                 QuotationFaceHeight(width)});
    setFixedSize(std::max(kClientSize.width(), width), height);
    pAll->setGeometry(rect());
    PlaceQuotationFace();
}

void TFAbout::ApplyLanguage(const lang::TLanguageTables& tables, int language) {
    using lang::DialogString;
    using lang::DialogText;
    m_language = lang::NormalizedLanguage(language);
    setWindowTitle(lang::ValueByKey(tables.StrMain, QStringLiteral("str_About")));
    ProductName->setText(DialogString(DialogText::ProductName, m_language));
    Version->setText(DialogString(DialogText::VersionLine, m_language));
    // The licence goes where the face has room without a new line: the version's tip.
    Version->setToolTip(lang::LicenceText(m_language).trimmed());
    Credits->setText(lang::WithNewlines(DialogString(DialogText::Credits, m_language)));
    OKButton->setText(DialogString(DialogText::OkButton, m_language));
    lVorb->setText(DialogString(DialogText::QuotationTitle, m_language));
    lCitata->setText(DialogString(DialogText::Quotation, m_language));
    lAuthor->setText(DialogString(DialogText::QuotationSource, m_language));
    FitToFont();
}

void TFAbout::FormShow() {
    pAll->show();
    lSystem1->setText(SystemText ? SystemText() : QString());
    // Blanks that do not break: the amount is one word.
    lSystem2->setText(MemoryLine(m_language, TotalMemory ? TotalMemory() : 0, QChar::Nbsp));
    Description->setText(lang::AboutDescription(m_language));
    FitToFont();
}

void TFAbout::ToggleQuotationPanel() {
    const bool quotation = QuotationShown();
    const bool information = !pAll->isHidden();
    pAbout->setVisible(!quotation);
    pAll->setVisible(!information);
    // The frame goes or comes back on the live window: setWindowFlags would
    // hide it, which would end a modal showing and move it.
    const Qt::WindowFlags flags = windowFlags() ^ Qt::FramelessWindowHint;
    if (QWindow* window = windowHandle()) {
        overrideWindowFlags(flags);
        window->setFlags(flags);
    } else {
        setWindowFlags(flags);
    }
}

void TFAbout::done(int result) {
    if (QuotationShown()) ToggleQuotationPanel();
    QDialog::done(result);
}

void TFAbout::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    FormShow();
    QDialog::showEvent(event);
}

void TFAbout::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitToFont();
}

void TFAbout::keyPressEvent(QKeyEvent* event) {
    // On the quotation face Esc only leads back; on the information face it closes.
    if (event->key() == Qt::Key_Escape && QuotationShown()) {
        ToggleQuotationPanel();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vorb
