// SPDX-License-Identifier: MIT
// The status bar: the read-outs and the activity indicator.
#include <QFrame>
#include <QPainter>
#include <QSvgRenderer>

#include "TFMain.h"

namespace vorb {

namespace {

// The read-outs' least width; they grow to hold any number.
constexpr int kReadoutWidth = 50;

// An indicator picture drawn from its vector source at every paint, so it is
// as sharp as the surface it lands on at any device pixel ratio (no bitmap
// made for one ratio and resampled for another).
class TIndicatorPicture : public QLabel {
public:
    TIndicatorPicture(const QString& path, QWidget* parent)
        : QLabel(parent), m_renderer(QStringLiteral(":/") + path) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_renderer.render(&painter, QRectF(rect()));
    }

private:
    QSvgRenderer m_renderer;
};

// A read-out panel (2 or 4): at least kReadoutWidth wide, and wide enough
// for any number it has shown. Measuring costs more than a small Area's
// generation, so only a text longer than any fitted before (or a new font)
// is measured, with room for its widest digits.
class TReadoutPanel : public QLabel {
public:
    explicit TReadoutPanel(QWidget* parent) : QLabel(parent) {}

    void ShowNumber(std::int32_t value) {
        const QString text = QString::number(value);
        setText(text);
        if (text.size() <= m_fitted) return;
        m_fitted = text.size();
        const QFontMetrics metrics = fontMetrics();
        int widest = 0;
        for (QChar c : QStringLiteral("-0123456789")) {
            widest = std::max(widest, metrics.horizontalAdvance(c));
        }
        const int slack = widest * static_cast<int>(text.size()) - metrics.horizontalAdvance(text);
        const int needed = sizeHint().width() + std::max(slack, 0);
        // A width change lays the bar out again, so the panel only ever grows.
        if (needed > width()) setFixedWidth(needed);
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange) m_fitted = 0;
        QLabel::changeEvent(event);
    }

private:
    qsizetype m_fitted = 0;
};

}  // namespace

void TFMain::ShowCounters() {
    static_cast<TReadoutPanel*>(Panels[2])->ShowNumber(Document.Area.Generation);
    static_cast<TReadoutPanel*>(Panels[4])->ShowNumber(Document.Area.Number);
    if (m_graphOn) GraphFollowCounters();
}

void TFMain::CreateStatusBar() {
    sbStatus = statusBar();
    sbStatus->setSizeGripEnabled(true);
    // Panel 0 is the hint panel: the status bar's message covers the others
    // while a long hint shows, and is empty (width 0) otherwise.
    constexpr int kWidths[6] = {0, 60, kReadoutWidth, 47, kReadoutWidth, 19};
    for (int i = 0; i < 6; ++i) {
        QLabel* panel = i == 2 || i == 4 ? new TReadoutPanel(sbStatus) : new QLabel(sbStatus);
        // A fixed size in both directions: a new text then repaints the
        // panel without laying out the status bar again.
        panel->setFixedSize(kWidths[i], panel->sizeHint().height());
        panel->setTextFormat(Qt::PlainText);
        if (i == 2 || i == 4) {
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (i > 0) sbStatus->addWidget(panel);
        Panels[i] = panel;
    }
    Panels[0]->hide();
    ShowCounters();  // "0" in both
    Panels[5]->setText(QString());

    pSun = new QFrame(sbStatus);
    pSun->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto picture = [&](const char* path, QSize size) {
        QLabel* label = new TIndicatorPicture(QString::fromLatin1(path), pSun);
        label->setGeometry(QRect(QPoint(1, 1), size));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    iSun0 = picture("indicator/sun0.svg", {15, 15});
    iSun2 = picture("indicator/sun2.svg", {15, 15});
    iSun3 = picture("indicator/sun3.svg", {15, 15});
    iSun1 = picture("indicator/cloud.svg", {15, 6});
    iSun1->hide();
    iSun2->hide();
    iSun3->hide();
    PlaceIndicator();
    CreateSpeedPanel();
}

void TFMain::ApplyAccessibleTexts() {
    using lang::AccessibleString;
    using lang::AccessibleText;
    if (!pSpeed) return;  // the status bar is not made yet
    const int language = InterfaceLanguage;
    const TAnimals& cells = Document.Area.cells;
    pArea->setAccessibleName(Strings.AreaWord);
    pArea->setAccessibleDescription(
        lang::Filled(AccessibleString(AccessibleText::AreaDescription, language),
                     QString::number(cells.ColCount()), QString::number(cells.RowCount())));
    Panels[2]->setAccessibleName(
        lang::ValueByKey(Tables.StrMain, QStringLiteral("str_Generation")));
    Panels[2]->setAccessibleDescription(
        AccessibleString(AccessibleText::GenerationDescription, language));
    Panels[4]->setAccessibleName(lang::ValueByKey(Tables.StrMain, QStringLiteral("str_Number")));
    Panels[4]->setAccessibleDescription(
        AccessibleString(AccessibleText::NumberDescription, language));
    pSpeed->setAccessibleName(AccessibleString(AccessibleText::SpeedName, language));
    pSpeed->setAccessibleDescription(AccessibleString(AccessibleText::SpeedDescription, language));
    // The pictures are the indicator's own parts and tell the same.
    const QString state = AccessibleString(
        m_run->Running() ? AccessibleText::IndicatorRunning : AccessibleText::IndicatorStopped,
        language);
    for (QWidget* part : std::initializer_list<QWidget*>{pSun, iSun0, iSun1, iSun2, iSun3}) {
        part->setAccessibleName(AccessibleString(AccessibleText::IndicatorName, language));
        part->setAccessibleDescription(state);
    }
}

void TFMain::PlaceIndicator() {
    if (!pSun) return;
    const int height = std::max(sbStatus->contentsRect().height() - 2, 1);
    pSun->setGeometry(sbStatus->width() - height - sbStatus->height(), 2, height, height);
    pSun->raise();
}

}  // namespace vorb
