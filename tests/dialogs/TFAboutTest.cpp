// SPDX-License-Identifier: MIT
// The About box: its system lines, both faces and every way between them.
#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "AboutInfo.h"
#include "DialogProbe.h"
#include "DialogTestSupport.h"
#include "TFAbout.h"

using namespace vorb;

namespace {

// In kilobytes, the unit MemoryLine prints, so this is 1 GB. Its seven digits make three groups
// and show both separators.
constexpr quint64 kMemory = 1048576;

// Puts fixed answers in the two sources behind the system labels, so the texts do not depend on
// the machine. It has to come before show(), which fills the labels.
void Prepare(TFAbout& about) {
    about.SystemText = [] { return QStringLiteral("Debian GNU/Linux 12 (bookworm)\nLinux 6.1.0"); };
    about.TotalMemory = [] { return kMemory; };
}

// Needs a shown box on its information face, where the icon can take the double click. A QVERIFY
// that fails here returns from this helper alone; the calling test runs on.
void OpenQuotation(TFAbout& about) {
    QTest::mouseDClick(TFAboutProbe::ProgramIcon(about), Qt::LeftButton);
    QVERIFY(about.QuotationShown());
}

bool Frameless(const TFAbout& about) {
    return about.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// Hands the event straight to the widget. A move has NoButton as its cause but still lists the
// held button in buttons. The global point follows from where the widget is now, so it shifts once
// the box has moved.
void SendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, at, to->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(to, &event);
}

}  // namespace

// Tests that need a box build their own, so no face, timer or position carries over. A slot ending
// in _data supplies the rows for its namesake, which runs once per row.
class TFAboutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::QuietOffscreenPlatform(); }
    void memoryIsGroupedByThree_data();
    void memoryIsGroupedByThree();
    void memoryLineInBothLanguages_data();
    void memoryLineInBothLanguages();
    void showingFillsTheInformationFace();
    void memoryLineIsTwoLines_data();
    void memoryLineIsTwoLines();
    void escapeClosesTheInformationFace();
    void leavingTheQuotationFace_data();
    void leavingTheQuotationFace();
    void facesChangeWithinTheModalShowing();
    void quotationScrollsUpAndStops();
    void dragByTheDrawnTitleBar_data();
    void dragByTheDrawnTitleBar();
    void textsFitTheFont_data();
    void textsFitTheFont();
    void fontChangeRefitsTheShownBox();
};

void TFAboutTest::memoryIsGroupedByThree_data() {
    QTest::addColumn<quint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << quint64(0) << "0";
    QTest::newRow("999") << quint64(999) << "999";
    QTest::newRow("1000") << quint64(1000) << "1 000";
    QTest::newRow("1 GB") << kMemory << "1 048 576";
    // Groups are counted from the right, so the first may be short: 678, 345, then 12.
    QTest::newRow("12 GB") << quint64(12345678) << "12 345 678";
}

void TFAboutTest::memoryIsGroupedByThree() {
    QFETCH(quint64, value);
    QFETCH(QString, text);
    // A locale of its own separator must not show through.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    // The locale is put back before the comparison, because a failing QCOMPARE returns at once and
    // would leave German to the tests that follow.
    const QString grouped = GroupThousands(value);
    QLocale::setDefault(before);
    QCOMPARE(grouped, text);
}

void TFAboutTest::memoryLineInBothLanguages_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("line");
    QTest::newRow("English") << lang::English
                             << "Physical memory\navailable to Windows:\t1 048 576 Kb";
    QTest::newRow("Russian") << lang::Russian
                             << "Физическая память,\nдоступная Windows:\t1 048 576 Кбайт";
}

void TFAboutTest::memoryLineInBothLanguages() {
    QFETCH(int, language);
    QFETCH(QString, line);
    QCOMPARE(MemoryLine(language, kMemory), line);
}

void TFAboutTest::showingFillsTheInformationFace() {
    QCOMPARE(SystemLine(QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("linux"),
                        QStringLiteral("6.1.0")),
             QStringLiteral("Debian GNU/Linux 12 (bookworm)\nLinux 6.1.0"));
    TFAbout about;
    Prepare(about);
    about.ApplyLanguage(lang::LanguageTablesFor(lang::Russian), lang::Russian);
    about.show();
    QCOMPARE(about.size(), QSize(314, 265));
    QCOMPARE(about.windowTitle(), QStringLiteral("О программе"));
    QVERIFY(TFAboutProbe::pAll(about)->isVisible());
    QVERIFY(!about.QuotationShown());
    QVERIFY(!Frameless(about));
    QCOMPARE(TFAboutProbe::lSystem1(about)->text(), about.SystemText());
    // Non-breaking spaces keep the number whole when the label wraps; with plain ones the line
    // could break between 1 048 and 576.
    QCOMPARE(TFAboutProbe::lSystem2(about)->text(),
             MemoryLine(lang::Russian, kMemory, QChar::Nbsp));
    QVERIFY(TFAboutProbe::lSystem2(about)->text().contains(QStringLiteral("1\u00A0048\u00A0576")));
    QCOMPARE(TFAboutProbe::Description(about)->text(), QStringLiteral("Реализация игры \"Vorb\""));
    QCOMPARE(TFAboutProbe::Version(about)->text(), QStringLiteral("Version 1.1"));
    QVERIFY(TFAboutProbe::Version(about)->toolTip().contains(QStringLiteral("по лицензии MIT")));
    QVERIFY(TFAboutProbe::OKButton(about)->isDefault());
    // QLabel would otherwise guess the format, and a system text that looks like markup would be
    // rendered instead of shown.
    QCOMPARE(TFAboutProbe::lSystem1(about)->textFormat(), Qt::PlainText);
}

void TFAboutTest::memoryLineIsTwoLines_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<quint64>("memory");
    QTest::newRow("English, 24 GB") << lang::English << quint64(24680648);
    QTest::newRow("Russian, 24 GB") << lang::Russian << quint64(24680648);
    // 2 to the 40th kilobytes is 1 099 511 627 776, five groups where 24 GB has three.
    QTest::newRow("Russian, 1 PB") << lang::Russian << (quint64(1) << 40);
}

void TFAboutTest::memoryLineIsTwoLines() {
    QFETCH(int, language);
    QFETCH(quint64, memory);
    TFAbout about;
    Prepare(about);
    about.TotalMemory = [memory] { return memory; };
    about.ApplyLanguage(lang::LanguageTablesFor(language), language);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QLabel* label = TFAboutProbe::lSystem2(about);
    QCOMPARE(label->text(), MemoryLine(language, memory, QChar::Nbsp));
    // The lines as laid at the label's width are the text's own two lines,
    // whole, and the label shows them all inside the box.
    const QFontMetrics fm(label->font());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    // Nothing needs to wrap at a width of 100000, so this height comes from the text's own line
    // break alone.
    const QRect unbounded = fm.boundingRect(QRect(0, 0, 100000, 1000), flags, label->text());
    const QRect laid =
        fm.boundingRect(QRect(0, 0, label->contentsRect().width(), 1000), flags, label->text());
    // Equal heights mean that wrapping at the label's real width added no line; the next check
    // keeps the text itself under three.
    QCOMPARE(laid.height(), unbounded.height());
    QVERIFY(unbounded.height() < 3 * fm.lineSpacing());
    QVERIFY(label->height() >= unbounded.height());
    // Brought into pAll's coordinates. The comparison with OKButton's geometry(), which is
    // relative to its parent, relies on the button lying directly in pAll.
    const QRect onFace(label->mapTo(TFAboutProbe::pAll(about), QPoint(0, 0)), label->size());
    QVERIFY(TFAboutProbe::pAll(about)->rect().contains(onFace));
    QVERIFY(!onFace.intersects(TFAboutProbe::OKButton(about)->geometry()));
}

void TFAboutTest::escapeClosesTheInformationFace() {
    TFAbout about;
    Prepare(about);
    about.show();
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Rejected));
}

// The number picks the case of the test's switch, 2 being its default branch; closes tells whether
// the box goes away or stays shown on the information face.
void TFAboutTest::leavingTheQuotationFace_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Esc") << 0 << false;
    QTest::newRow("click on the quotation") << 1 << false;
    QTest::newRow("close button") << 2 << true;
}

void TFAboutTest::leavingTheQuotationFace() {
    QFETCH(int, way);
    QFETCH(bool, closes);
    TFAbout about;
    Prepare(about);
    about.show();
    OpenQuotation(about);
    QVERIFY(Frameless(about));
    QVERIFY(!TFAboutProbe::pAll(about)->isVisible());
    switch (way) {
        case 0:
            QTest::keyClick(&about, Qt::Key_Escape);
            break;
        case 1:
            QTest::mouseClick(TFAboutProbe::lCitata(about), Qt::RightButton);
            break;
        default:
            TFAboutProbe::sbClose(about)->click();
            break;
    }
    QCOMPARE(about.isVisible(), !closes);
    QVERIFY(!about.QuotationShown());
    // Not isVisible(): after the close button the whole box is hidden and nothing in it is
    // visible, yet pAll must already be the face chosen for the next showing.
    QVERIFY(!TFAboutProbe::pAll(about)->isHidden());
    QVERIFY(!Frameless(about));
    // The frame comes back only if the native window has the new flags too, not just the widget.
    QCOMPARE(about.windowHandle()->flags().testFlag(Qt::FramelessWindowHint), false);

    // The next opening is on the information face with its caption.
    about.hide();
    about.show();
    QVERIFY(TFAboutProbe::pAll(about)->isVisible());
    QVERIFY(!Frameless(about));
}

// Qt hides a window when its flags are changed, and hiding a dialog ends its exec(). Both changes
// of face must therefore happen without letting the modal loop end.
void TFAboutTest::facesChangeWithinTheModalShowing() {
    TFAbout about;
    Prepare(about);
    bool open = false;
    QPoint before, after;
    QTimer::singleShot(0, &about, [&] {
        before = about.pos();
        OpenQuotation(about);
        QTest::keyClick(&about, Qt::Key_Escape);
        after = about.pos();
    });
    // Only a showing that survived both changes of face is still there to close.
    QTimer::singleShot(50, &about, [&] {
        // Checked only after exec(), since a failing QVERIFY in here would leave just the lambda.
        // The Esc that follows ends the loop, so exec() can return.
        open = about.isVisible();
        QTest::keyClick(&about, Qt::Key_Escape);
    });
    QCOMPARE(about.exec(), int(QDialog::Rejected));
    QVERIFY(open);
    QCOMPARE(after, before);
}

void TFAboutTest::quotationScrollsUpAndStops() {
    TFAbout about;
    Prepare(about);
    about.show();
    OpenQuotation(about);
    QCOMPARE(TFAboutProbe::pCitata(about)->y(), 205);
    QVERIFY(TFAboutProbe::Timer1(about).isActive());
    QCOMPARE(TFAboutProbe::Timer1(about).interval(), 150);
    // At 150 ms a step the rise would take about 28 seconds, so the handler is called directly
    // instead of waiting for the timer. The limit of 1000 ends the loop should the scroll not
    // stop.
    int ticks = 0;
    while (TFAboutProbe::Timer1(about).isActive() && ticks < 1000) {
        TFAboutProbe::Timer1Timer(about);
        ++ticks;
    }
    // One pixel a tick: from 205 up to 18 is 187 steps, and the timer stops within the tick that
    // arrives, not one later.
    QCOMPARE(ticks, 187);
    QCOMPARE(TFAboutProbe::pCitata(about)->y(),
             TFAboutProbe::lVorb(about)->y() + TFAboutProbe::lVorb(about)->height());
    QCOMPARE(TFAboutProbe::pCitata(about)->y(), 18);
    // The attribution follows the quotation.
    QCOMPARE(TFAboutProbe::lAuthor(about)->y(),
             TFAboutProbe::lCitata(about)->y() + TFAboutProbe::lCitata(about)->height() + 4);

    // A second opening starts the scroll again.
    TFAboutProbe::sAboutMouseUp(about);
    // The icon is on the information face, hence the return to it just above. Opening must reset
    // the position, 18 by now, and restart the stopped timer.
    OpenQuotation(about);
    QCOMPARE(TFAboutProbe::pCitata(about)->y(), 205);
    QVERIFY(TFAboutProbe::Timer1(about).isActive());
}

void TFAboutTest::dragByTheDrawnTitleBar_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left button alone") << Qt::LeftButton << Qt::KeyboardModifiers() << true;
    QTest::newRow("with Ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier)
                               << false;
    QTest::newRow("with Shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                << false;
    QTest::newRow("right button") << Qt::RightButton << Qt::KeyboardModifiers() << false;
}

void TFAboutTest::dragByTheDrawnTitleBar() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, moves);
    TFAbout about;
    Prepare(about);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    OpenQuotation(about);
    const QPoint start = about.pos();
    QWidget* bar = TFAboutProbe::iCaption(about);
    SendMouse(bar, QEvent::MouseButtonPress, {60, 9}, button, button, modifiers);
    // iPress appears only for a press that starts a drag, centred on the pointer's x of 60.
    QCOMPARE(TFAboutProbe::iPress(about)->isVisible(), moves);
    if (moves)
        QCOMPARE(TFAboutProbe::iPress(about)->x(), 60 - TFAboutProbe::iPress(about)->width() / 2);
    // From (60, 9) to (90, 29) is 30 right and 20 down, which the box must travel.
    SendMouse(bar, QEvent::MouseMove, {90, 29}, Qt::NoButton, button, modifiers);
    if (moves) {
        QTRY_COMPARE(about.pos(), start + QPoint(30, 20));
    } else {
        // Gives an unwanted move time to take effect before the position is compared.
        QTest::qWait(20);
        QCOMPARE(about.pos(), start);
    }
    // The release hides iPress but must not count as the click that turns the face back, whichever
    // button it was.
    SendMouse(bar, QEvent::MouseButtonRelease, {90, 29}, button, Qt::NoButton, modifiers);
    QVERIFY(!TFAboutProbe::iPress(about)->isVisible());
    QVERIFY(about.QuotationShown());
}

void TFAboutTest::textsFitTheFont_data() {
    test::AddFontRows();
}

void TFAboutTest::textsFitTheFont() {
    QFETCH(qreal, points);
    QFETCH(int, language);
    // Declared before the box, so the box is built with this font and destroyed before the old one
    // returns.
    const test::TApplicationFont font(points);
    TFAbout about;
    Prepare(about);
    about.TotalMemory = [] { return quint64(24680648); };
    about.ApplyLanguage(lang::LanguageTablesFor(language), language);
    about.show();
    QCoreApplication::processEvents();
    VERIFY_ALL_TEXTS_SHOW(&about);
    QVERIFY(about.width() >= TFAbout::kClientSize.width());
    QVERIFY(about.height() >= TFAbout::kClientSize.height());
    // The lines of the description, the version and the credits stay whole.
    for (const QLabel* label : {TFAboutProbe::Description(about), TFAboutProbe::Version(about),
                                TFAboutProbe::Credits(about)}) {
        const QFontMetrics fm(label->font());
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        QCOMPARE(fm.boundingRect(QRect(0, 0, label->width(), 1000), flags, label->text()).height(),
                 fm.boundingRect(QRect(0, 0, 100000, 1000), flags, label->text()).height());
    }

    // The quotation, once risen, shows whole in the black area.
    OpenQuotation(about);
    while (TFAboutProbe::Timer1(about).isActive()) TFAboutProbe::Timer1Timer(about);
    VERIFY_ALL_TEXTS_SHOW(&about);
    QCOMPARE(about.size(), TFAboutProbe::pAbout(about)->size());
}

void TFAboutTest::fontChangeRefitsTheShownBox() {
    TFAbout about;
    Prepare(about);
    about.show();
    QCOMPARE(about.size(), TFAbout::kClientSize);
    {
        // The inner block is this font's lifetime: its closing brace restores the earlier font
        // while the box stays shown.
        const test::TApplicationFont font(14);
        QCoreApplication::processEvents();
        QVERIFY(about.width() > TFAbout::kClientSize.width());
        VERIFY_ALL_TEXTS_SHOW(&about);
    }
    QCoreApplication::processEvents();
    // Exactly the first size again: the box is fitted anew and does not only grow.
    QCOMPARE(about.size(), TFAbout::kClientSize);
    VERIFY_ALL_TEXTS_SHOW(&about);
}

// Supplies a main() with the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TFAboutTest)
#include "TFAboutTest.moc"
