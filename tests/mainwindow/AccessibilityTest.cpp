// SPDX-License-Identifier: MIT
// What a screen reader and a keyboard user get of the main window: the names
// and descriptions of the Area, the read-outs, the run indicator and the
// graph in both languages, and the Area's context menu from the keyboard.
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "DialogAnswer.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"

using namespace vorb;
using P = TFMainProbe;
using lang::AccessibleString;
using lang::AccessibleText;

namespace {

// Drives a real main window and checks what it tells a screen reader and how it answers the
// keyboard. TWindow shows and activates a fresh window for each test, and the probe P reaches the
// window's inner state and actions. NamedParts builds the expected texts, while Told reads the
// actual ones back through the accessibility layer. Running the simulation and opening the menu
// both hold the calling code, so those tests arm a timer first and let it look and then end the
// wait.
struct TWindow {
    TFMain w;
    TWindow() {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Keyboard focus exists only in an active window, and the menu test reads
        // QApplication::focusWidget(), so being exposed is not enough.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::qWait(50);  // the first layout may still move the Area panel
    }
    QWidget* area() { return w.findChild<TAreaWidget*>(QStringLiteral("Area")); }
    QScrollArea* box() { return w.findChild<QScrollArea*>(QStringLiteral("AreaScrollBox")); }
};

// What the accessibility layer tells of a widget.
QString Told(QWidget* widget, QAccessible::Text text) {
    // The interface belongs to Qt's cache and is not deleted here. A null one gives an empty text,
    // which fails the comparison instead of crashing.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QString();
}

// One row of expectations. The part label serves only failure messages, and the widget is borrowed
// from the window, so a row must not outlive it.
struct TNamed {
    const char* part;
    QWidget* widget;
    QString name;
    QString description;
};

// The parts that carry a name and a description, with what they should say.
QList<TNamed> NamedParts(TFMain& w, int language) {
    // The argument alone picks the expected texts, not the window's current language, so both
    // tables can be built from one window. For the names written out below, anything but English
    // counts as Russian.
    const bool english = language == lang::English;
    const auto says = [language](AccessibleText text) { return AccessibleString(text, language); };
    const QString indicator = says(AccessibleText::IndicatorName);
    // The tables describe an idle window: they may be built only while no run is going on.
    const QString stopped = says(AccessibleText::IndicatorStopped);
    // 65 and 35 are the columns and rows expected of an untouched window, filled into the Area's
    // description. The names are mostly spelled out, but the descriptions come from the same
    // lookup under test, so this table alone can't catch a wrong wording.
    return {
        {"Area", w.findChild<TAreaWidget*>(QStringLiteral("Area")),
         english ? QStringLiteral("Area") : QStringLiteral("Ареал"),
         lang::Filled(says(AccessibleText::AreaDescription), QStringLiteral("65"),
                      QStringLiteral("35"))},
        {"Generation", w.findChild<QLabel*>(QStringLiteral("Generation")),
         english ? QStringLiteral("Generation") : QStringLiteral("Поколение"),
         says(AccessibleText::GenerationDescription)},
        {"Number", w.findChild<QLabel*>(QStringLiteral("Number")),
         english ? QStringLiteral("Number") : QStringLiteral("Количество"),
         says(AccessibleText::NumberDescription)},
        {"speed", w.findChild<QLabel*>(QStringLiteral("Speed")),
         english ? QStringLiteral("Speed") : QStringLiteral("Скорость"),
         says(AccessibleText::SpeedDescription)},
        {"indicator", w.findChild<QFrame*>(QStringLiteral("RunIndicator")),
         english ? QStringLiteral("Run indicator") : QStringLiteral("Индикатор запуска"), stopped},
        {"sun", w.findChild<QLabel*>(QStringLiteral("IndicatorSun")), indicator, stopped},
        {"cloud", w.findChild<QLabel*>(QStringLiteral("IndicatorCloud")), indicator, stopped},
        {"graph", P::Graph(w),
         english ? QStringLiteral("Population Graph") : QStringLiteral("График численности"),
         says(AccessibleText::GraphDescription)},
    };
}

// Opens the popup with the keys on the focused widget (or, for no key, the
// context menu event a window system may make of them) and tells which popup
// it was and where it opened, having closed it.
std::pair<QWidget*, QPoint> PopupFromKeys(int key, Qt::KeyboardModifiers modifiers) {
    // If no popup appears the pair keeps its null widget, and the caller's comparison with the
    // Area menu fails.
    std::pair<QWidget*, QPoint> seen{nullptr, {}};
    // Armed before the key is sent, because the open menu is expected to hold that call until it
    // closes. The result is read right after the call returns, so a menu that opened without
    // waiting would leave it empty.
    QTimer::singleShot(50, [&seen] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // The position is taken while the popup is still open; closing it then lets the held
            // call return.
            seen = {popup, popup->pos()};
            popup->close();
        }
    });
    // The keys go to whatever has the focus rather than to the Area by name, so a misplaced focus
    // shows up as a failure.
    QWidget* focused = QApplication::focusWidget();
    if (key) {
        QTest::keyClick(focused, Qt::Key(key), modifiers);
    } else {
        // The point (1, 1) is deliberately not where the menu should open. The caller expects a
        // centre, so the test passes only if the event's own position is not used.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(1, 1),
                               focused->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(focused, &menu);
    }
    return seen;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void partsAreNamedInTheInterfaceLanguage();
    void descriptionsFollowTheAreaAndTheRun();
    // Qt Test pairs this slot with the next by its _data suffix and runs the test once for each
    // row it adds.
    void menuKeysOpenTheAreaMenu_data();
    void menuKeysOpenTheAreaMenu();
};

void AccessibilityTest::partsAreNamedInTheInterfaceLanguage() {
    TWindow t;
    // The graph is one of the parts looked up, so its command runs before the first table is
    // built.
    P::Action(t.w, TCommand::PopulationGraph)->trigger();
    // Russian comes twice so that the switch is followed in both directions, whatever language the
    // window started in.
    for (QAction* item : {P::Action(t.w, TCommand::Russian), P::Action(t.w, TCommand::English),
                          P::Action(t.w, TCommand::Russian)}) {
        item->trigger();
        const int language = P::InterfaceLanguage(t.w);
        for (const TNamed& part : NamedParts(t.w, language)) {
            // Without this an empty expected text would match an empty description and the
            // comparisons below would pass.
            QVERIFY2(!part.description.isEmpty(), part.part);
            QCOMPARE(part.widget->accessibleName(), part.name);
            QCOMPARE(part.widget->accessibleDescription(), part.description);
            QCOMPARE(Told(part.widget, QAccessible::Name), part.name);
            QCOMPARE(Told(part.widget, QAccessible::Description), part.description);
        }
    }
    // Each description is its language's own.
    const QList<TNamed> english = NamedParts(t.w, lang::English);
    const QList<TNamed> russian = NamedParts(t.w, lang::Russian);
    // The loop above compares against the lookup itself and would not notice one text serving both
    // languages. Both tables list the parts in the same order, so equal indexes mean the same
    // part.
    for (qsizetype i = 0; i < english.size(); ++i) {
        QVERIFY2(english.at(i).description != russian.at(i).description, english.at(i).part);
    }
}

void AccessibilityTest::descriptionsFollowTheAreaAndTheRun() {
    TWindow t;
    P::Area(t.w).ColCount = 120;
    P::Area(t.w).RowCount = 40;
    // The counts were written straight into the Area, so it is resized and the window laid out
    // again before the description is read.
    SetAreaSize(P::Area(t.w));
    P::RelayoutArea(t.w);
    QVERIFY(
        t.area()->accessibleDescription().startsWith(QStringLiteral("The Area of 120 x 40 cells")));

    for (const int c : {5, 6, 7}) P::Area(t.w).cells.SetState(c, 5, csAgeFirst);  // a blinker
    // The cells were set directly, past the editor, so the count is set by hand to the three
    // columns 5, 6 and 7.
    P::Area(t.w).Number = 3;
    P::RelayoutArea(t.w);
    QString running;
    // Run holds its trigger until Stop, so the running text can only be read from inside the run.
    // The window as context drops the timer if the window goes first.
    QTimer::singleShot(50, &t.w, [&] {
        running = t.w.findChild<QFrame*>(QStringLiteral("RunIndicator"))->accessibleDescription();
        P::Action(t.w, TCommand::Stop)->trigger();
    });
    P::Action(t.w, TCommand::Run)->trigger();
    QCOMPARE(running, AccessibleString(AccessibleText::IndicatorRunning, lang::English));
    QCOMPARE(t.w.findChild<QFrame*>(QStringLiteral("RunIndicator"))->accessibleDescription(),
             AccessibleString(AccessibleText::IndicatorStopped, lang::English));
    // The tables cover the sun and the cloud; this checks that the stopped text also reaches
    // another picture of the indicator.
    QCOMPARE(
        Told(t.w.findChild<QLabel*>(QStringLiteral("IndicatorRays1")), QAccessible::Description),
        AccessibleString(AccessibleText::IndicatorStopped, lang::English));
}

void AccessibilityTest::menuKeysOpenTheAreaMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("place");
    // The braces need tuples of one type, hence the explicit conversions. Key 0 asks PopupFromKeys
    // for a context menu event instead of a key press. Three ways times four places make twelve
    // rows.
    for (const auto& [key, modifiers, keys] :
         {std::tuple{int(Qt::Key_Menu), Qt::KeyboardModifiers(), "Menu"},
          std::tuple{int(Qt::Key_F10), Qt::KeyboardModifiers(Qt::ShiftModifier), "Shift+F10"},
          std::tuple{0, Qt::KeyboardModifiers(), "keyboard's menu event"}}) {
        for (const char* place :
             {"whole Area", "selection", "scrolled Area", "right button erases"}) {
            // The test matches the place by its exact text. One without a branch there, as "whole
            // Area" is, runs as the plain case.
            QTest::addRow("%s, %s", keys, place) << key << modifiers << QString::fromLatin1(place);
        }
    }
}

void AccessibilityTest::menuKeysOpenTheAreaMenu() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, place);
    TWindow t;
    // The keyboard rests on the Area from the start.
    QCOMPARE(QApplication::focusWidget(), t.area());
    const QWidget* view = t.box()->viewport();
    // The Area must lie wholly inside the viewport, both measured in window coordinates, for its
    // own centre to be the expected place.
    QVERIFY(QRect(view->mapTo(&t.w, QPoint(0, 0)), view->size())
                .contains(QRect(t.area()->mapTo(&t.w, QPoint(0, 0)), t.area()->size())));
    QPoint expected = t.area()->mapToGlobal(t.area()->rect().center());
    if (place == QLatin1String("selection")) {
        P::Action(t.w, TCommand::Select)->trigger();
        QTest::mouseMove(t.area(), {10, 10});
        QTest::mousePress(t.area(), Qt::LeftButton, {}, {10, 10});
        QTest::mouseMove(t.area(), {60, 40});
        QTest::mouseRelease(t.area(), Qt::LeftButton, {}, {60, 40});
        QVERIFY(P::Editor(t.w).SelectionVisible());
        const QWidget* selection = P::Editor(t.w).Selection();
        // Taken from the selection widget, not from the drag points, so it holds however the frame
        // fits itself to the cells.
        expected = selection->mapToGlobal(selection->rect().center());
    } else if (place == QLatin1String("scrolled Area")) {
        P::Appearance(t.w).AnimalSize = 16;
        P::RelayoutArea(t.w);
        QScrollBar* across = t.box()->horizontalScrollBar();
        // Without room to scroll, the values set below would stay at 0 and this case would test
        // nothing new.
        QVERIFY(across->maximum() > 0 && t.box()->verticalScrollBar()->maximum() > 0);
        // A quarter keeps the two centres apart: with a maximum of 400 the view stands at 100,
        // while at 200 the middle of the view would be the middle of the Area. It also leaves room
        // for the Right key.
        across->setValue(across->maximum() / 4);
        t.box()->verticalScrollBar()->setValue(t.box()->verticalScrollBar()->maximum() / 4);
        expected = view->mapToGlobal(view->rect().center());
        // The keys the Area leaves still move the view, and Tab keeps it still.
        const int before = across->value();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY(across->value() > before);
        across->setValue(before);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(across->value(), before);
        QCOMPARE(QApplication::focusWidget(), t.area());
    } else if (place == QLatin1String("right button erases")) {
        // The right button now erases, but the keys must still open the menu.
        P::PopupOn(t.w) = false;
    }
    const auto [popup, at] = PopupFromKeys(key, modifiers);
    // The cast gives both sides one pointer type, as QCOMPARE needs.
    QCOMPARE(popup, static_cast<QWidget*>(t.w.findChild<QMenu*>(QStringLiteral("AreaMenu"))));
    QCOMPARE(at, expected);
    QCOMPARE(P::Area(t.w).Number, 0);  // the keys edit nothing
}

int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    // Stays in scope until qExec returns, so it covers every window the tests create and destroy.
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AccessibilityTest.moc"
