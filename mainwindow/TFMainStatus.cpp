// The status bar: the read-outs and the activity indicator.
#include <QFrame>

#include "Resources.h"
#include "TFMain.h"

namespace vorb {

void TFMain::CreateStatusBar() {
    sbStatus = statusBar();
    sbStatus->setSizeGripEnabled(true);
    // Panel 0 is the hint panel: the status bar's message covers the others
    // while a long hint shows, and is empty (width 0) otherwise.
    constexpr int kWidths[6] = {0, 60, 50, 47, 50, 19};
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
    const qreal ratio = devicePixelRatioF();
    auto picture = [&](const char* path, QSize size) {
        auto* label = new QLabel(pSun);
        label->setPixmap(ResourcePixmap(QString::fromLatin1(path), size, ratio));
        label->setGeometry(1, 1, 15, 15);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    iSun0 = picture("indicator/sun0.svg", {15, 15});
    iSun2 = picture("indicator/sun2.svg", {15, 15});
    iSun3 = picture("indicator/sun3.svg", {15, 15});
    iSun1 = picture("indicator/cloud.svg", {15, 6});
    iSun1->setScaledContents(true);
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
