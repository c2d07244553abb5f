// SPDX-License-Identifier: MIT
// The About box's quotation face: the drawn title bar that drags the window,
// the close button, and the quotation rising slowly in the black area.
#include <QMouseEvent>
#include <algorithm>

#include "Resources.h"
#include "TFAbout.h"

namespace vorb {

namespace {

// Builds the quotation face once, lays it out again whenever the window's size or font changes,
// and runs its scrolling and mouse handling. The fixed rectangles describe the default window;
// BlackArea and ScrollStart stretch them to the current one. The quotation's progress is held only
// in the vertical position of pCitata: a double click on the program icon resets it, each timer
// tick lowers it by one, and a new layout carries it over. Mouse events on the caption and the
// black area arrive through eventFilter, because those are plain widgets without handlers of their
// own.
constexpr int kCaptionHeight = 19;
constexpr QSize kCloseSize(17, 17);
constexpr QSize kPressSize(32, 13);
constexpr QSize kLogoSize(40, 40);
// At the default size; in a larger window the black area keeps its margins
// and the name and the quotation reach to its right edge.
constexpr QRect kBlackArea(8, 24, 289, 209);
constexpr QRect kVorbLabel(48, 0, 241, 18);
constexpr QRect kQuotationPanel(48, 18, 241, 209);
constexpr int kAttributionGap = 4;
// The logo hangs 56 pixels above the lower edge of the framed window; the
// quotation face has no frame, so that is this far above the client's edge.
constexpr int kLogoBottomGap = 30;

const QColor kSilver(0xC0, 0xC0, 0xC0);

void Paint(QWidget* widget, const QColor& background, const QColor& text = kSilver) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    // A child widget does not fill its own background by default, so without this the palette's
    // Window colour would not show.
    widget->setAutoFillBackground(true);
}

QFont NamedFont(const QString& family, QFont::StyleHint hint) {
    QFont font(family);
    // The hint steers Qt to a similar face where the named family is not installed.
    font.setStyleHint(hint);
    return font;
}

QLabel* Picture(QWidget* parent, const QString& path, QSize size) {
    auto* label = new QLabel(parent);
    label->setFixedSize(size);
    label->setScaledContents(true);
    label->setPixmap(ResourcePixmap(path, size, parent->devicePixelRatioF()));
    return label;
}

// Whatever the window gains over the default size goes to the right and lower edges: a window 400
// wide gives an area 289 + 86 = 375 wide, still starting at x 8.
QRect BlackArea(QSize window) {
    return kBlackArea.adjusted(0, 0, window.width() - TFAbout::kClientSize.width(),
                               window.height() - TFAbout::kClientSize.height());
}

bool LeftButtonAlone(const QMouseEvent& event) {
    // buttons() is the set held down, which move events carry too; button() is empty for a move. A
    // second button or a modifier key makes this false.
    return event.buttons() == Qt::LeftButton && event.modifiers() == Qt::NoModifier;
}

}  // namespace

QWidget* TFAbout::MakeQuotationFace() {
    auto* face = new QWidget(this);
    face->setGeometry(rect());
    Paint(face, Qt::black);

    sAbout = new QWidget(face);
    sAbout->setGeometry(kBlackArea);
    Paint(sAbout, Qt::black);
    lVorb = new QLabel(sAbout);
    lVorb->setTextFormat(Qt::PlainText);
    lVorb->setGeometry(kVorbLabel);
    QFont vorb = NamedFont(QStringLiteral("Arial"), QFont::SansSerif);
    vorb.setPixelSize(16);
    vorb.setBold(true);
    vorb.setItalic(true);
    lVorb->setFont(vorb);
    Paint(lVorb, Qt::black);

    pCitata = new QWidget(sAbout);
    // sAbout already has its geometry here, which ScrollStart reads. The panel is moved from y 18
    // down to 205.
    pCitata->setGeometry(kQuotationPanel.translated(0, ScrollStart() - kQuotationPanel.top()));
    Paint(pCitata, Qt::black);
    QFont courier = NamedFont(QStringLiteral("Courier New"), QFont::TypeWriter);
    courier.setPointSize(8);
    lCitata = new QLabel(pCitata);
    lCitata->setTextFormat(Qt::PlainText);
    lCitata->setWordWrap(true);
    QFont quotation = courier;
    quotation.setBold(true);
    lCitata->setFont(quotation);
    lAuthor = new QLabel(pCitata);
    lAuthor->setTextFormat(Qt::PlainText);
    lAuthor->setWordWrap(true);
    lAuthor->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont attribution = courier;
    attribution.setItalic(true);
    lAuthor->setFont(attribution);

    iCaption = Picture(face, QStringLiteral("dialogs/caption.svg"),
                       QSize(kClientSize.width(), kCaptionHeight));
    iCaption->move(0, 0);
    iLogo = Picture(face, QStringLiteral("dialogs/logo.svg"), kLogoSize);
    iLogo->move(12, kClientSize.height() - kLogoSize.height() - kLogoBottomGap);
    iPress = Picture(face, QStringLiteral("dialogs/press.svg"), kPressSize);
    iPress->move(0, (kCaptionHeight - kPressSize.height()) / 2);
    // The mark appears right under the pointer, so it must let mouse events through to the
    // caption.
    iPress->setAttribute(Qt::WA_TransparentForMouseEvents);
    iPress->hide();
    sbClose = new QToolButton(face);
    sbClose->setAutoRaise(true);
    sbClose->setFixedSize(kCloseSize);
    sbClose->setIconSize(kCloseSize - QSize(4, 4));
    sbClose->setIcon(QIcon(
        ResourcePixmap(QStringLiteral("dialogs/close.svg"), kCloseSize, devicePixelRatioF())));
    sbClose->setFocusPolicy(Qt::NoFocus);
    sbClose->move(kClientSize.width() - kCloseSize.width(), 1);

    iCaption->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{sAbout, lVorb, pCitata, lCitata, lAuthor}) {
        w->installEventFilter(this);
    }
    return face;
}

// The attribution's place follows from the wrapped height of the quotation, so this has to run
// after every change of the panel's width, the texts or the font.
void TFAbout::PlaceAttribution() {
    const int width = pCitata->width();
    lCitata->setGeometry(0, 0, width, lCitata->heightForWidth(width));
    lAuthor->setGeometry(0, lCitata->y() + lCitata->height() + kAttributionGap, width,
                         lAuthor->heightForWidth(width));
}

int TFAbout::ScrollStart() const {
    // Before sAbout exists its default height stands in, which gives kScrollStart itself. An area
    // 40 pixels taller starts the quotation at 245 instead of 205.
    return kScrollStart + (sAbout ? sAbout->height() : kBlackArea.height()) - kBlackArea.height();
}

// Works from the given width alone, so FitToFont can ask before it resizes the window. At the
// default width the panel is 289 - 48 = 241 wide; the height is 265 - 209 + 18 = 74 plus the text,
// so 200 pixels of text need a window 274 high.
int TFAbout::QuotationFaceHeight(int windowWidth) const {
    const int width = BlackArea({windowWidth, kClientSize.height()}).width() - kQuotationPanel.x();
    const int text =
        lCitata->heightForWidth(width) + kAttributionGap + lAuthor->heightForWidth(width);
    // The risen quotation stops just below the name.
    return kClientSize.height() - kBlackArea.height() + kVorbLabel.bottom() + 1 + text;
}

void TFAbout::PlaceQuotationFace() {
    const QRect black = BlackArea(size());
    // Must be taken before sAbout is resized, as ScrollStart depends on its height. With the panel
    // at 155 the rise is 50; if the area then grows by 40, the start becomes 245 and the panel
    // goes to 195, still 50 risen.
    const int rise = ScrollStart() - pCitata->y();  // how far it has risen already
    pAbout->setGeometry(rect());
    sAbout->setGeometry(black);
    lVorb->setGeometry(kVorbLabel.adjusted(0, 0, black.width() - kBlackArea.width(), 0));
    const int panel = black.width() - kQuotationPanel.x();
    const int text =
        lCitata->heightForWidth(panel) + kAttributionGap + lAuthor->heightForWidth(panel);
    pCitata->setGeometry(kQuotationPanel.x(), ScrollStart() - rise, panel,
                         std::max(kQuotationPanel.height(), text));
    PlaceAttribution();
    // The caption is drawn again only for a new width, so that it is rendered at its real size and
    // not stretched.
    if (iCaption->width() != width()) {
        iCaption->setFixedSize(width(), kCaptionHeight);
        iCaption->setPixmap(ResourcePixmap(QStringLiteral("dialogs/caption.svg"), iCaption->size(),
                                           devicePixelRatioF()));
    }
    iLogo->move(iLogo->x(), height() - kLogoSize.height() - kLogoBottomGap);
    sbClose->move(width() - sbClose->width(), sbClose->y());
}

void TFAbout::ProgramIconDblClick() {
    // Back at the start before the layout, which would otherwise keep the rise of the last
    // showing.
    pCitata->move(pCitata->x(), ScrollStart());
    PlaceQuotationFace();
    iPress->hide();
    // A press on the caption raises iPress above its siblings; this puts the button on top again.
    sbClose->raise();
    ToggleQuotationPanel();
    Timer1.start(kScrollInterval);
}

void TFAbout::Timer1Timer() {
    // From 205 to the stop at 18, the lower edge of lVorb, it takes 187 ticks, about 28 seconds at
    // 150 ms each.
    pCitata->move(pCitata->x(), pCitata->y() - 1);
    // It stops just below the name above it.
    if (lVorb->y() + lVorb->height() >= pCitata->y()) Timer1.stop();
}

void TFAbout::sbCloseClick() {
    // Switching first brings the frame and the information face back; done, reached through
    // reject, then finds no quotation shown and does not switch a second time.
    ToggleQuotationPanel();
    reject();
}

void TFAbout::sAboutMouseUp() {
    ToggleQuotationPanel();
}

void TFAbout::iCaptionMouseDown(const QMouseEvent& event) {
    if (!LeftButtonAlone(event)) return;
    m_dragAnchor = event.position().toPoint();
    m_dragging = true;
    iPress->move(m_dragAnchor.x() - iPress->width() / 2, iPress->y());
    iPress->raise();
    iPress->show();
}

void TFAbout::iCaptionMouseMove(const QMouseEvent& event) {
    if (!m_dragging || !LeftButtonAlone(event)) return;
    // The window follows the pointer, so the press point stays under it.
    move(pos() + event.position().toPoint() - m_dragAnchor);
}

void TFAbout::iCaptionMouseUp() {
    iPress->hide();
    m_dragging = false;
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == iCaption) {
        switch (type) {
            case QEvent::MouseButtonPress:
            // Qt reports the second of two quick presses as a double click, so without this case
            // it would not start a drag.
            case QEvent::MouseButtonDblClick:
                iCaptionMouseDown(static_cast<const QMouseEvent&>(*event));
                return true;
            case QEvent::MouseMove:
                iCaptionMouseMove(static_cast<const QMouseEvent&>(*event));
                return true;
            case QEvent::MouseButtonRelease:
                iCaptionMouseUp();
                return true;
            default:
                break;
        }
    } else if (type == QEvent::MouseButtonRelease) {
        // Every part of the black area leads back, whichever button is let go.
        sAboutMouseUp();
        // Consuming the release stops it from passing on from a label to its parents, which are
        // watched as well and would switch the faces again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vorb
