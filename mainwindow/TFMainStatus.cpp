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

void ShowReadout(QLabel* panel, std::int32_t value) {
    panel->setText(QString::number(value));
    // A width change lays the bar out again, so the panel only ever grows.
    const int needed = panel->sizeHint().width();
    if (needed > panel->width()) panel->setFixedWidth(needed);
}

}  // namespace

void TFMain::ShowCounters() {
    ShowReadout(Panels[2], Area.Generation);
    ShowReadout(Panels[4], Area.Number);
}

void TFMain::CreateStatusBar() {
    sbStatus = statusBar();
    sbStatus->setSizeGripEnabled(true);
    // Panel 0 is the hint panel: the status bar's message covers the others
    // while a long hint shows, and is empty (width 0) otherwise.
    constexpr int kWidths[6] = {0, 60, kReadoutWidth, 47, kReadoutWidth, 19};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(sbStatus);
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
    Panels[2]->setText(QStringLiteral("0"));
    Panels[4]->setText(QStringLiteral("0"));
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
}

void TFMain::PlaceIndicator() {
    if (!pSun) return;
    const int height = std::max(sbStatus->contentsRect().height() - 2, 1);
    pSun->setGeometry(sbStatus->width() - height - sbStatus->height(), 2, height, height);
    pSun->raise();
}

}  // namespace vorb
