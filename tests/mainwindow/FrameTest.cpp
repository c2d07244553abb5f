// SPDX-License-Identifier: MIT
// The frame: bars and their menu items, the minimum size, hints, help, the
// 4th of May, demo mode, the language switch and the stored settings.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include "AreaGeometry.h"
#include "DialogAnswer.h"
#include "DialogProbe.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"

using namespace vorb;

// Drives real main windows through their menu actions, synthetic input and the TFMainProbe
// accessors, then checks what the user would see or find stored. Each slot builds its own TFMain,
// so a window's state does not reach the next slot. Settings that belong to the whole process,
// such as the layout direction, the Today hook and the configuration directory, are put back by
// the slot that changes them. Steps that block in a modal dialog are handled from timers or answer
// objects set up beforehand. main supplies the application object and keeps one such answer alive
// for the whole run.
class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void allItemFollowsTheBars();
    void minimumSizeFollowsDockedBars();
    void rightToLeftLayoutKeepsItsSize();
    void toolbarsDockOnlyAtTheTop();
    void submenuLeftShowsHighlightedHint();
    void disabledItemShowsItsOwnHint();
    void longHintCoversThePanels();
    void statusBarToggleKeepsIndicator();
    void helpOpensTopics();
    void helpWorksWhileADialogIsOpen();
    void helpFollowsLanguageAndPage();
    void helpPagesDescribeTheirDialogs();
    void qtTextsFollowTheLanguage();
    void fourthOfMayStampsHiddenPicture();
    void demoRefillsAnEmptyArea();
    void demoObjectInCentre();
    void demoOnOneCellArea();
    void demoInsertsIntoStillPopulationsOnly();
    void languageSwitchRetitles();
    void storedSettingsComeAndGo();
    void settingsWrittenOnceAtAcceptedClose();
};

// Goes through the three states of the bars: all hidden, mixed and all shown. The All item may
// change only when every bar agrees, so a single visible bar must leave it unchecked.
void FrameTest::allItemFollowsTheBars() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A new window has its bars shown and the item checked, so the first trigger hides them all
    // and clears the check mark.
    TFMainProbe::Action(w, TCommand::AllBars)->trigger();
    QVERIFY(!TFMainProbe::Action(w, TCommand::AllBars)->isChecked());
    for (QToolBar* bar : w.findChildren<QToolBar*>()) QVERIFY(!bar->isVisible());
    TFMainProbe::Action(w, TCommand::BarRun)->trigger();
    QVERIFY(w.findChild<QToolBar*>(QStringLiteral("barRun"))->isVisible());
    // Emitting the signal by hand runs whatever the window does before the submenu opens, without
    // a popup that would take over the input.
    emit TFMainProbe::Action(w, TCommand::ToolbarsMenu)->menu()->aboutToShow();
    QVERIFY(!TFMainProbe::Action(w, TCommand::AllBars)->isChecked());  // mixed: unchanged
    TFMainProbe::Action(w, TCommand::BarFile)->trigger();
    TFMainProbe::Action(w, TCommand::BarEdit)->trigger();
    TFMainProbe::Action(w, TCommand::BarTools)->trigger();
    // Run is already back, so File, Edit and Tools complete the set and the item has to be checked
    // once the submenu is about to open.
    emit TFMainProbe::Action(w, TCommand::ToolbarsMenu)->menu()->aboutToShow();
    QVERIFY(TFMainProbe::Action(w, TCommand::AllBars)->isChecked());
    // The items run through the real menu actions as well.
    TFMainProbe::Action(w, TCommand::BarEdit)->trigger();
    QVERIFY(!w.findChild<QToolBar*>(QStringLiteral("barEdit"))->isVisible() &&
            !TFMainProbe::Action(w, TCommand::BarEdit)->isChecked());
}

// The minimum width comes from the docked bars while there are some, and falls back to a fixed
// floor when none is docked.
void FrameTest::minimumSizeFollowsDockedBars() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.minimumSize().height(), 280);
    const QToolBar* last = w.findChild<QToolBar*>(QStringLiteral("barTools"));
    // The last bar's left edge, its preferred width and 15 pixels are added up, with 300 as the
    // floor. A bar at x = 400 that wants 120 gives 535; one at x = 100 that wants 50 gives 165, so
    // 300 applies.
    QCOMPARE(w.minimumSize().width(), std::max(300, last->x() + last->sizeHint().width() + 15));
    for (QToolBar* bar : w.findChildren<QToolBar*>()) {
        // Window flags turn the bar into a top-level window, which is what QToolBar goes by when
        // asked whether it floats. Changing them also hides the bar.
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);  // what floating does
        bar->setFloatable(true);
    }
    // removeToolBar takes a bar out of the layout without deleting it. The bars remain children of
    // the window, so the next loop still finds them.
    for (QToolBar* bar : w.findChildren<QToolBar*>()) w.removeToolBar(bar);
    for (QToolBar* bar : w.findChildren<QToolBar*>()) bar->hide();
    // Called directly, so that the check does not depend on which layout events have been
    // delivered by now.
    TFMainProbe::UpdateMinimumSize(w);
    QCOMPARE(w.minimumSize(), QSize(300, 280));
}

// Measures the minimum width once in each layout direction and expects the same value. In a
// mirrored layout a bar's x no longer tells how far it is from the edge where the bars begin, so a
// plain x + width would give another result.
void FrameTest::rightToLeftLayoutKeepsItsSize() {
    // Declared outside the block because the first window is destroyed before the direction
    // changes; only its width is kept as the reference.
    int leftToRight = 0;
    {
        TFMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        leftToRight = w.minimumWidth();
    }
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The direction belongs to the application, and a failed check returns from the slot at once.
    // The guard resets it on each way out, so that later slots are not laid out mirrored.
    auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QSize start = w.size();
    // A minimum that grows with each layout pass would push the window wider step by step. The
    // wait gives such passes time to happen before the size is compared with the start.
    QTest::qWait(300);
    QCOMPARE(w.size(), start);
    QCOMPARE(w.minimumWidth(), leftToRight);
    // Still measured from the bars' own edge: hiding the last one narrows it.
    TFMainProbe::Action(w, TCommand::BarTools)->trigger();
    QTest::qWait(50);
    // The limit may shrink with the bars, but the window itself has to keep the size it had.
    QVERIFY(w.minimumWidth() < leftToRight);
    QCOMPARE(w.size(), start);
}

// The window is not shown here: the allowed areas must already be set when the constructor
// returns. The bars stay movable and floatable, so only the other three docking areas are ruled
// out.
void FrameTest::toolbarsDockOnlyAtTheTop() {
    TFMain w;
    for (QToolBar* bar : w.findChildren<QToolBar*>()) {
        QVERIFY(bar->isAreaAllowed(Qt::TopToolBarArea));
        for (Qt::ToolBarArea area :
             {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::BottomToolBarArea}) {
            // The object name goes into the failure message, since the loop would otherwise not
            // tell which bar failed.
            QVERIFY2(!bar->isAreaAllowed(area), qPrintable(bar->objectName()));
        }
        QVERIFY(bar->isMovable() && bar->isFloatable());
    }
}

// Opens View, highlights Toolbars, enters its submenu with Right and leaves it with Left. The
// parent item is highlighted again at that point, so its hint has to come back and stay, although
// closing the submenu clears its own.
void FrameTest::submenuLeftShowsHighlightedHint() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Making a menu bar entry active opens its menu. The menu may show only after some events,
    // hence the polling check that follows.
    w.menuBar()->setActiveAction(TFMainProbe::Action(w, TCommand::ViewMenu)->menu()->menuAction());
    QTRY_VERIFY(TFMainProbe::Action(w, TCommand::ViewMenu)->menu()->isVisible());
    TFMainProbe::Action(w, TCommand::ViewMenu)
        ->menu()
        ->setActiveAction(TFMainProbe::Action(w, TCommand::ToolbarsMenu)->menu()->menuAction());
    const QString toolbarsHint = QStringLiteral("Showing/hiding of toolbars.");
    QTRY_COMPARE(w.statusBar()->currentMessage(), toolbarsHint);
    // Right on an item with a submenu opens it and highlights its first entry, so the hint changes
    // to the one for File.
    QTest::keyClick(TFMainProbe::Action(w, TCommand::ViewMenu)->menu(), Qt::Key_Right);
    QTRY_VERIFY(TFMainProbe::Action(w, TCommand::ToolbarsMenu)->menu()->isVisible());
    QTRY_COMPARE(w.statusBar()->currentMessage(), QStringLiteral("Showing/hiding File."));
    QTest::keyClick(TFMainProbe::Action(w, TCommand::ToolbarsMenu)->menu(), Qt::Key_Left);
    QTRY_VERIFY(!TFMainProbe::Action(w, TCommand::ToolbarsMenu)->menu()->isVisible());
    // Events queued by the closing submenu could still wipe or replace the message. Without this
    // pause the comparison might pass before they arrive.
    QTest::qWait(20);
    QCOMPARE(TFMainProbe::Action(w, TCommand::ViewMenu)->menu()->activeAction(),
             TFMainProbe::Action(w, TCommand::ToolbarsMenu)->menu()->menuAction());
    QCOMPARE(w.statusBar()->currentMessage(), toolbarsHint);
    // The Generation read-out is hidden while a message covers it, so this confirms that the hint
    // is really on view.
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("Generation"))->isVisible());
    // The popup has to be gone before the window is destroyed at the end of the slot.
    TFMainProbe::Action(w, TCommand::ViewMenu)->menu()->close();
}

// Moves the pointer from an enabled item to a disabled one and back to an enabled one. The hint
// must follow in each step, so that neither a leftover text nor an empty bar passes for the right
// answer.
void FrameTest::disabledItemShowsItsOwnHint() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!TFMainProbe::Action(w, TCommand::Stop)->isEnabled());  // idle
    w.menuBar()->setActiveAction(TFMainProbe::Action(w, TCommand::RunMenu)->menu()->menuAction());
    QTRY_VERIFY(TFMainProbe::Action(w, TCommand::RunMenu)->menu()->isVisible());
    // The first move goes to an enabled item, so that a known hint is there for the disabled item
    // to replace.
    QTest::mouseMove(TFMainProbe::Action(w, TCommand::RunMenu)->menu(),
                     TFMainProbe::Action(w, TCommand::RunMenu)
                         ->menu()
                         ->actionGeometry(TFMainProbe::Action(w, TCommand::Next))
                         .center());
    QTRY_COMPARE(w.statusBar()->currentMessage(), QStringLiteral("Showing of next generation."));
    QTest::mouseMove(TFMainProbe::Action(w, TCommand::RunMenu)->menu(),
                     TFMainProbe::Action(w, TCommand::RunMenu)
                         ->menu()
                         ->actionGeometry(TFMainProbe::Action(w, TCommand::Stop))
                         .center());
    QTRY_COMPARE(w.statusBar()->currentMessage(), QStringLiteral("Stopping of generation."));
    // Repeated after a pause: the hint of the disabled item has to survive the events queued
    // behind the mouse move, not just appear for a moment.
    QTest::qWait(20);
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Stopping of generation."));
    // And back onto an enabled item, whose hint takes over again.
    QTest::mouseMove(TFMainProbe::Action(w, TCommand::RunMenu)->menu(),
                     TFMainProbe::Action(w, TCommand::RunMenu)
                         ->menu()
                         ->actionGeometry(TFMainProbe::Action(w, TCommand::Run))
                         .center());
    QTRY_COMPARE(w.statusBar()->currentMessage(), QStringLiteral("Running of generation."));
    TFMainProbe::Action(w, TCommand::RunMenu)->menu()->close();
}

// Sends the status tip events straight to the window, so the covering and uncovering of the
// read-outs is tested without any menu.
void FrameTest::longHintCoversThePanels() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(TFMainProbe::Action(w, TCommand::Next)->statusTip(),
             QStringLiteral("Showing of next generation."));
    // Qt reports a highlighted action to its window with this kind of event, carrying the action's
    // status tip.
    QStatusTipEvent tip(TFMainProbe::Action(w, TCommand::Next)->statusTip());
    QApplication::sendEvent(&w, &tip);
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Showing of next generation."));
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("Generation"))
                 ->isVisible());  // the message covers the read-outs
    // An empty tip is how Qt says that nothing is highlighted any more. The braces matter: with
    // round brackets the line would declare a function instead of an event.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(&w, &none);
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("Generation"))->isVisible());
}

// Hides and shows the status bar through its menu item. The indicator's place is compared right
// after the second trigger, with no wait, so it has to be correct as soon as the bar is back.
void FrameTest::statusBarToggleKeepsIndicator() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect indicator = w.findChild<QFrame*>(QStringLiteral("RunIndicator"))->geometry();
    TFMainProbe::Action(w, TCommand::StatusBar)->trigger();
    QVERIFY(!w.statusBar()->isVisible() &&
            !TFMainProbe::Action(w, TCommand::StatusBar)->isChecked());
    TFMainProbe::Action(w, TCommand::StatusBar)->trigger();
    QVERIFY(w.statusBar()->isVisible());
    QCOMPARE(w.findChild<QFrame*>(QStringLiteral("RunIndicator"))->geometry(), indicator);
}

// F1 is the shortcut of the Help item, which opens the contents page. Asking for topic 3
// afterwards changes the page in the help window, and the window title follows the page.
void FrameTest::helpOpensTopics() {
    TFMain w;
    w.show();
    QCOMPARE(TFMainProbe::Action(w, TCommand::Help)->shortcut(), QKeySequence(Qt::Key_F1));
    TFMainProbe::Action(w, TCommand::Help)->trigger();
    QVERIFY(w.findChild<THelpWindow*>() && w.findChild<THelpWindow*>()->isVisible());
    QCOMPARE(w.findChild<THelpWindow*>()->windowTitle(), QStringLiteral("Vorb Help Topics"));
    TFMainProbe::ShowHelp(w, 3);
    QCOMPARE(w.findChild<THelpWindow*>()->windowTitle(), QStringLiteral("Properties: Appearance"));
}

namespace {

// A click and a key as the window system delivers them, so a window a modal
// dialog blocks does not get them.
void ClickThroughWindow(QWidget* button) {
    QWidget* window = button->window();
    // The event is addressed to the window, so the button's centre is converted to window
    // coordinates first. windowHandle() is null until the native window exists, so the window must
    // have been shown before.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(window, button->rect().center()));
}

// Only the window is named here; the key goes on to the widget that has the focus in it. The
// window must have a native handle, as for the click.
void KeyThroughWindow(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->windowHandle(), key);
}

}  // namespace

// The help window has to stay usable beside a modal dialog. Opening the dialog blocks until it
// closes, so a timer queued beforehand does the work inside the dialog's own event loop. It stores
// what it sees in local variables, and the checks come after the dialog has closed: a check that
// failed inside the lambda would leave only the lambda, and the dialog would stay open.
void FrameTest::helpWorksWhileADialogIsOpen() {
    // One dialog to try: the way to open it through its menu action, the way to reach the object
    // and the title of the topic that F1 must bring up from it.
    struct Case {
        const char* name;
        void (*open)(TFMain&);
        QDialog* (*dialog)(TFMain&);
        QString topicTitle;
    };
    const Case cases[] = {
        {"Properties", [](TFMain& w) { TFMainProbe::Action(w, TCommand::Properties)->trigger(); },
         [](TFMain& w) -> QDialog* { return TFMainProbe::FProp(w); },
         QStringLiteral("Properties: General")},
        {"Insert Object", [](TFMain& w) { TFMainProbe::Action(w, TCommand::Insert)->trigger(); },
         [](TFMain& w) -> QDialog* { return TFMainProbe::FInsert(w); },
         QStringLiteral("Insert Object")},
    };
    // Each dialog gets a new window, so the help history of one case does not carry over to the
    // next.
    for (const Case& c : cases) {
        TFMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Open before the dialog, on a page with somewhere to go back to.
        TFMainProbe::ShowHelp(w, 0);
        // Page 0 and then page 4 leave the contents page in the history, which is where the Back
        // button must lead.
        TFMainProbe::ShowHelp(w, 4);
        // The dialog object is fetched before it is opened, because the timer's lambda needs it
        // and c.open does not return until the dialog is closed.
        QDialog* dialog = c.dialog(w);
        bool dialogStayed = false;
        bool hiddenByEsc = false;
        QString titleAfterBack, titleAfterF1, titleAfterContents;
        // Must be queued before c.open. Once the dialog runs its loop, nothing below that call is
        // reached until the dialog closes.
        QTimer::singleShot(0, [&] {
            (void)QTest::qWaitFor([&] { return dialog->isVisible(); });
            THelpWindow* help = w.findChild<THelpWindow*>();
            // If the modal dialog blocked the help window, this click would not arrive and the
            // title would still be that of topic 4.
            ClickThroughWindow(help->bbBack);
            titleAfterBack = help->windowTitle();
            // Esc may close only the help window. The dialog, which would also react to Esc, has
            // to stay open.
            KeyThroughWindow(help, Qt::Key_Escape);
            hiddenByEsc = !help->isVisible();
            dialogStayed = dialog->isVisible();
            // Shown anew from the dialog, it works as well.
            KeyThroughWindow(dialog, Qt::Key_F1);
            // Hiding does not destroy the help window, so the same pointer is valid after F1 has
            // shown it again.
            titleAfterF1 = help->windowTitle();
            ClickThroughWindow(help->bbContents);
            titleAfterContents = help->windowTitle();
            // Ends the dialog's event loop. Without it c.open would not return and the test would
            // hang.
            dialog->reject();
        });
        c.open(w);
        QVERIFY2(!dialog->isVisible(), c.name);
        QCOMPARE(titleAfterBack, QStringLiteral("Vorb Help Topics"));
        QVERIFY2(hiddenByEsc && dialogStayed, c.name);
        QCOMPARE(titleAfterF1, c.topicTitle);
        QCOMPARE(titleAfterContents, QStringLiteral("Vorb Help Topics"));
        // Usable again once the dialog is gone.
        TFMainProbe::ShowHelp(w, 0);
        ClickThroughWindow(w.findChild<THelpWindow*>()->bbContents);
        QVERIFY(w.findChild<THelpWindow*>()->isVisible());
    }
}

// Follows the page history and the language together: a link or the Contents button adds a page to
// go back to, a language switch redraws the current page without touching the history, and an
// unknown link changes nothing.
void FrameTest::helpFollowsLanguageAndPage() {
    TFMain w;
    w.show();
    TFMainProbe::ShowHelp(w, 0);
    THelpWindow* help = w.findChild<THelpWindow*>();
    // The first page shown has nothing before it, so Back starts disabled.
    QVERIFY(!help->bbBack->isEnabled());
    QCOMPARE(help->bbBack->text(), QStringLiteral("&Back"));
    QCOMPARE(help->bbContents->text(), QStringLiteral("&Contents"));
    // A link opens its page and the title follows it.
    emit help->Browser->anchorClicked(QUrl(QStringLiteral("topic3.html")));
    // Emitting the browser's signal stands for a click on a link, so the test need not know where
    // on the page the link is.
    QCOMPARE(help->windowTitle(), QStringLiteral("Properties: Appearance"));
    QVERIFY(help->bbBack->isEnabled());
    // A switch shows the same page in the new language at once.
    TFMainProbe::Action(w, TCommand::Russian)->trigger();
    QCOMPARE(help->windowTitle(), QStringLiteral("Свойства: Оформление"));
    QVERIFY(help->Browser->toPlainText().contains(QStringLiteral("Окрашивать")));
    QCOMPARE(help->bbBack->text(), QStringLiteral("&Назад"));
    QCOMPARE(help->bbContents->text(), QStringLiteral("&Содержание"));
    // The history was contents, then topic 3. The switch added no entry, so one step back reaches
    // the contents page, now with its Russian title, and Back is disabled again.
    help->bbBack->click();
    QCOMPARE(help->windowTitle(), QStringLiteral("Справка Vorb"));
    QVERIFY(!help->bbBack->isEnabled());
    help->bbContents->click();  // already there: nothing to go back to
    QVERIFY(!help->bbBack->isEnabled());
    emit help->Browser->anchorClicked(QUrl(QStringLiteral("topic6.html")));
    help->bbContents->click();
    QCOMPARE(help->windowTitle(), QStringLiteral("Справка Vorb"));
    // Going to Contents counts as a visit of its own, so Back returns to topic 6 and not to the
    // page before it.
    help->bbBack->click();
    QCOMPARE(help->windowTitle(), QStringLiteral("Свойства: Разное"));
    // A link to no page of ours leaves the page as it is.
    emit help->Browser->anchorClicked(QUrl(QStringLiteral("https://example.org/x.html")));
    QCOMPARE(help->windowTitle(), QStringLiteral("Свойства: Разное"));
    // The title is right only if the help window still holds topic 6, so this also shows that the
    // unknown link left the current page alone.
    TFMainProbe::Action(w, TCommand::English)->trigger();
    QCOMPARE(help->windowTitle(), QStringLiteral("Properties: Miscellaneous"));
}

// Compares the help pages in the resources with the captions of the live dialogs, in both
// languages. A renamed tab, group box or check box therefore fails here until the help text is
// changed as well.
void FrameTest::helpPagesDescribeTheirDialogs() {
    // Each Properties page's topic names the tab and the titled controls on
    // that page, and none of the other pages' ones.
    auto plain = [](QString text) { return text.remove(QLatin1Char('&')).toLower(); };
    // Collects the captions in the form used for comparison. Group boxes without a title are left
    // out: an empty string is found in every text, so it would fail the check that other pages do
    // not mention it.
    auto namesOn = [&](QWidget* page) {
        QStringList names;
        for (auto* box : page->findChildren<QGroupBox*>())
            if (!box->title().isEmpty()) names << plain(box->title());
        for (auto* check : page->findChildren<QCheckBox*>()) names << plain(check->text());
        return names;
    };
    // Returns the page without its tags, so that "<b>Grid</b>" reads "Grid". Line breaks and
    // character entities stay as they are, so a caption must stand on one line of the page source
    // to be found.
    auto pageText = [](const QString& language, const QString& page) {
        QFile file(QStringLiteral(":/help/%1/%2.html").arg(language, page));
        // A page that is missing gives an empty text, which the caller's isEmpty check turns into
        // a failure.
        if (!file.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(file.readAll())
            .remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    };
    // Listed in the order of the tabs, because topics[i] is compared with tab i. The numbers have
    // a gap, so they cannot be worked out from the tab index.
    const QString topics[] = {QStringLiteral("topic2"), QStringLiteral("topic3"),
                              QStringLiteral("topic4"), QStringLiteral("topic6")};
    TFMain w;
    for (int language : {lang::English, lang::Russian}) {
        // The switch comes before anything is read, since the captions are taken from the dialogs
        // in their current language.
        TFMainProbe::SwitchLanguage(w, language);
        const QString folder = lang::HelpString(lang::HelpText::PageFolder, language);
        QTabWidget* pages = TFPropProbe::PropPages(TFMainProbe::FProp(w));
        QCOMPARE(pages->count(), 4);
        for (int i = 0; i < 4; ++i) {
            const QString text = pageText(folder, topics[i]).toLower();
            QVERIFY(!text.isEmpty());
            QVERIFY2(text.contains(plain(pages->tabText(i))), qPrintable(topics[i]));
            for (const QString& name : namesOn(pages->widget(i)))
                QVERIFY2(text.contains(name), qPrintable(topics[i] + u' ' + name));
            // For tab 1 the captions of tabs 0, 2 and 3 must be absent from topic3. The search is
            // for substrings, so a caption that is merely part of a longer word on another page
            // fails too.
            for (int other = 0; other < 4; ++other) {
                if (other == i) continue;
                for (const QString& name : namesOn(pages->widget(other)))
                    QVERIFY2(!text.contains(name), qPrintable(topics[i] + u' ' + name));
            }
        }
        // The contents page lists every topic under its tab's name.
        const QString index = pageText(folder, QStringLiteral("index")).toLower();
        for (int i = 0; i < 4; ++i) QVERIFY(index.contains(plain(pages->tabText(i))));
        // The Insert Object dialog has no tab; its window title is what both its own page and the
        // contents page must mention.
        const QString insert = pageText(folder, QStringLiteral("topic1")).toLower();
        QVERIFY(insert.contains(plain(TFMainProbe::FInsert(w)->windowTitle())));
        QVERIFY(index.contains(plain(TFMainProbe::FInsert(w)->windowTitle())));
    }
}

// Texts that Qt itself supplies, such as button captions and the parts of its file and colour
// dialogs, must change with the program's language. New dialogs, dialogs made before the switch
// and direct lookups are each tried.
void FrameTest::qtTextsFollowTheLanguage() {
    // Builds a new box at each call, so that its button takes its caption from the translation in
    // force at that moment.
    auto yesText = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    };
    // Looks the question up in the context of QFileDialog, which avoids having to overwrite a real
    // file. The source text is the lookup key and must match Qt's own exactly, otherwise the
    // English text comes back.
    auto replaceQuestion = [] {
        return QCoreApplication::translate("QFileDialog",
                                           "%1 already exists.\nDo you want to replace it?");
    };
    {
        // Before any window, as the start-up questions need.
        lang::UseQtTranslation(lang::Russian);
        QCOMPARE(yesText(), QStringLiteral("&Да"));
        lang::UseQtTranslation(lang::English);
        QCOMPARE(yesText(), QStringLiteral("&Yes"));
    }
    TFMain w;
    QVERIFY(TFMainProbe::Files(w).OpenDialog().get() &&
            TFMainProbe::Files(w).SaveDialog().get());  // made in English, before the switch
    TFMainProbe::Action(w, TCommand::Russian)->trigger();
    QCOMPARE(yesText(), QStringLiteral("&Да"));
    QCOMPARE(replaceQuestion(), QStringLiteral("%1 уже существует.\nЗаменить его?"));
    // The open and save dialogs were made in English; their side bars name the
    // computer in the new language too.
    for (QFileDialog* made :
         {TFMainProbe::Files(w).OpenDialog().get(), TFMainProbe::Files(w).SaveDialog().get()}) {
        // Searching by object name works because these dialogs are made of Qt widgets. If there is
        // no such child the pointer is null, which the next check reports.
        auto* sidebar = made->findChild<QListView*>(QStringLiteral("sidebar"));
        QVERIFY(sidebar && sidebar->model()->rowCount() > 0);
        QCOMPARE(sidebar->model()->index(0, 0).data().toString(), QStringLiteral("Компьютер"));
    }
    QFileDialog dialog;
    // A native dialog has no Qt child widgets to search, so the widget version is asked for before
    // the labels are looked up.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A missing label gives an empty text, so the comparison fails instead of following a null
    // pointer.
    auto label = [&dialog](const char* name) {
        auto* l = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QString();
    };
    QCOMPARE(label("fileNameLabel"), QStringLiteral("&Имя файла:"));
    // An open dialog follows a switch too, once Qt has told it.
    TFMainProbe::Action(w, TCommand::English)->trigger();
    QTRY_COMPARE(label("fileNameLabel"), QStringLiteral("File &name:"));
    QCOMPARE(yesText(), QStringLiteral("&Yes"));
    TFMainProbe::Action(w, TCommand::Russian)->trigger();
    QColorDialog colors;
    colors.setOption(QColorDialog::DontUseNativeDialog);
    bool red = false;
    // The label is recognised by its text, so one match anywhere in the dialog is enough.
    for (auto* l : colors.findChildren<QLabel*>()) red |= l->text() == QStringLiteral("&Красный:");
    QVERIFY(red);
    // The Qt translation is in force for the whole application, so the slot does not leave Russian
    // behind for the next one.
    TFMainProbe::Action(w, TCommand::English)->trigger();
}

// A window constructed on the 4th of May starts with a picture already in its Area, here on a
// pretended date.
void FrameTest::fourthOfMayStampsHiddenPicture() {
    // Today() gives access to a replaceable function. It has to be replaced before the window
    // exists, because the date matters during construction.
    TFMainProbe::Today() = [] { return QDate(2031, 5, 4); };
    TFMain w;
    // Put back straight after construction and before the first check, so that a failure cannot
    // leave the pretended date to later slots.
    TFMainProbe::Today() = [] { return QDate::currentDate(); };
    QCOMPARE(CountAnimals(TFMainProbe::Area(w).cells), 411);
    // In the middle of the default Area.
    QVERIFY(CountAnimals(TFMainProbe::Area(w).cells) > 0);
    // Both starting values lie outside the columns 0 to 64, so the first live cell replaces each
    // of them.
    int minC = 99, maxC = -1;
    for (int c = 0; c < 65; ++c)
        for (int r = 0; r < 35; ++r)
            if (IsAlive(TFMainProbe::Area(w).cells.State(c, r)))
                minC = std::min(minC, c), maxC = std::max(maxC, c);
    // The middle of 65 columns is 32. Live columns 10 to 54 give (10 + 54) / 2 = 32; a picture
    // with an odd margin may be off by one because the division rounds down.
    QVERIFY(std::abs((minC + maxC) / 2 - 32) <= 1);
}

// With Demo on, a step on an empty Area must bring in a new population instead of reporting that
// there are no Animals.
void FrameTest::demoRefillsAnEmptyArea() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A fixed seed makes the population the same in each run.
    TFMainProbe::RunLoop(w).SetDemoSeed([] { return 42u; });
    TFMainProbe::Action(w, TCommand::Demo)->trigger();
    QVERIFY(TFMainProbe::RunLoop(w).DemoOn());
    QCOMPARE(TFPropProbe::cbDemoObject(TFMainProbe::FProp(w))->currentIndex(), 1);
    // The answer object is there to notice a message box, not to need one: if a box came up, Seen
    // would be set and the check below would fail.
    vorb::testing::TAnswer box;
    box.Arm();
    TFMainProbe::RunLoop(w).Next();
    // Leaves time for a message box that might come up late, after Next has returned.
    QTest::qWait(250);
    QVERIFY(!box.Seen);
    QVERIFY(TFMainProbe::Area(w).Number > 0);
    // The new population begins its own count, so the generation is 0 although a step was asked
    // for.
    QCOMPARE(TFMainProbe::Area(w).Generation, 0);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Number"))->text(),
             QString::number(TFMainProbe::Area(w).Number));
    // The walks are mirror images through the centre cell (32, 17).
    for (int c = 0; c < 65; ++c)
        for (int r = 0; r < 35; ++r)
            if (IsAlive(TFMainProbe::Area(w).cells.State(c, r)) && 64 - c >= 0 && 34 - r >= 0) {
                // Cell (10, 5) has its mirror image at (64 - 10, 34 - 5) = (54, 29). Cells in the
                // outermost columns and rows are exempt from the check.
                QVERIFY(IsAlive(TFMainProbe::Area(w).cells.State(64 - c, 34 - r)) || c == 0 ||
                        r == 0 || c == 64 || r == 34);
            }
}

// With the position choice at index 1, the demo object must float at the middle cell until a press
// puts it into the Area.
void FrameTest::demoObjectInCentre() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TFMainProbe::RunLoop(w).SetDemoSeed([] { return 7u; });
    TFMainProbe::FProp(w)->SetDemoObject(0);
    TFPropProbe::cbDemoPos(TFMainProbe::FProp(w))->setCurrentIndex(1);
    TFMainProbe::RunLoop(w).InsertDemo();
    QVERIFY(TFMainProbe::Editor(w).FloatingShown());
    // The middle cell of 65 by 35 is (32, 17), and cells are 7 pixels apart here, so the image
    // starts at (224, 119).
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->pos(), QPoint(32 * 7, 17 * 7));
    // The press at (0, 0) is outside the floating image, which drops it: the image disappears and
    // its Animals are counted in the Area.
    TFMainProbe::Editor(w).AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
    QVERIFY(!TFMainProbe::Editor(w).FloatingShown());
    QVERIFY(TFMainProbe::Area(w).Number > 0);
}

// The smallest Area leaves a random walk nowhere to go. Filling it still has to come to an end,
// with the only cell alive and counted once.
void FrameTest::demoOnOneCellArea() {
    TFMain w;
    TFMainProbe::Area(w).ColCount = TFMainProbe::Area(w).RowCount = 1;
    // The two counts alone do not change the cells, so the Area is resized to match them before
    // the window is shown.
    SetAreaSize(TFMainProbe::Area(w));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TFMainProbe::RunLoop(w).InsertRandomPopulation();
    QCOMPARE(TFMainProbe::Area(w).Number, 1);
}

// Counts how often the demo inserts an object into a still block, into an oscillating beacon and
// into a block with Demo off. The insertion is a matter of chance, so the first count is checked
// against a range and the other two against zero.
void FrameTest::demoInsertsIntoStillPopulationsOnly() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A new seed at each insertion, as the clock gives, but repeatable.
    std::uint32_t seed = 5;
    TFMainProbe::RunLoop(w).SetDemoSeed([&seed] { return seed++; });
    // Fixes the run loop's random numbers too, so that the counts below repeat from run to run.
    TFMainProbe::RunLoop(w).SeedRandom(11);
    // Leaves only the given shape in the Area, moved by (20, 10) away from the edges, so (0, 0)
    // becomes (20, 10). Cells written directly do not update Number, hence the recount.
    auto set = [&w](std::initializer_list<std::pair<int, int>> cells) {
        TFMainProbe::Area(w).cells.Fill();
        for (auto [c, r] : cells) TFMainProbe::Area(w).cells.SetState(c + 20, r + 10, csAgeFirst);
        TFMainProbe::Area(w).Number = CountAnimals(TFMainProbe::Area(w).cells);
    };
    // A block of four is a still life: every generation is the same as the one before it.
    const auto block = {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // A beacon: its size alternates between 6 and 8.
    const auto beacon = {std::pair{0, 0}, {1, 0}, {0, 1}, {3, 2}, {2, 3}, {3, 3}};
    // Runs single steps and counts those in which something was inserted, restoring the shape
    // after each so that every trial starts alike. Left alone, the shapes have 4, 6 or 8 Animals,
    // so any other Number, or a floating object, means an insertion.
    auto insertions = [&](std::initializer_list<std::pair<int, int>> shape, int trials) {
        int count = 0;
        set(shape);
        for (int i = 0; i < trials; ++i) {
            const std::int32_t before = TFMainProbe::Area(w).Number;
            TFMainProbe::RunLoop(w).Next();
            const bool changed =
                TFMainProbe::Editor(w).FloatingShown() ||
                (TFMainProbe::Area(w).Number != 4 && TFMainProbe::Area(w).Number != 6 &&
                 TFMainProbe::Area(w).Number != 8);
            // A block can only stay at 4 by itself, so for it a change to 6 or 8 counts as well.
            // For the beacon these two are normal sizes.
            if (changed || (before == 4 && TFMainProbe::Area(w).Number != 4)) {
                ++count;
                // Drops an object that may still be floating, so that the reset below clears it
                // away with the rest.
                TFMainProbe::Editor(w).AreaPress(TMouseButton::Left, kLeftHeld, 0, 0);
                set(shape);
            }
        }
        return count;
    };
    TFMainProbe::Action(w, TCommand::Demo)->trigger();
    const int still = insertions(block, 600);
    // 600 steps at 0.1 give 60 insertions on average with a standard deviation of about 7.3, so
    // the limits lie more than three deviations away on either side.
    QVERIFY2(still >= 35 && still <= 90, qPrintable(QString::number(still)));  // 0.1 per generation
    // The beacon repeats itself, but its Number changes from step to step, so it must not be taken
    // for a still population.
    QCOMPARE(insertions(beacon, 300), 0);
    TFMainProbe::Action(w, TCommand::Demo)->trigger();  // off: never
    QVERIFY(!TFMainProbe::RunLoop(w).DemoOn());
    // The block is still, as in the first count, so only the switched-off demo can explain the
    // zero.
    QCOMPARE(insertions(block, 300), 0);
}

// A switch has to reach the menu texts, tool tips, bar titles, the window title, the status bar
// labels and the message strings of a window that is already open.
void FrameTest::languageSwitchRetitles() {
    TFMain w;
    w.show();
    TFMainProbe::Action(w, TCommand::Russian)->trigger();
    QCOMPARE(TFMainProbe::InterfaceLanguage(w), 1);
    QCOMPARE(TFMainProbe::Action(w, TCommand::Next)->text(), QStringLiteral("&Дальше"));
    QCOMPARE(TFMainProbe::Action(w, TCommand::Next)->toolTip(),
             lang::CommandHint(TFMainProbe::Tables(w), "Next").Short);
    QCOMPARE(w.findChild<QToolBar*>(QStringLiteral("barRun"))->windowTitle(),
             QStringLiteral("Запуск"));
    // A document without a file has a translated name in the title, so this part changes with the
    // language as well.
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - [Без Имени]"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("GenerationLabel"))->text(),
             QStringLiteral("Поколение:"));
    // The label is sized to its text plus 5 pixels, so it has to be measured again after the
    // switch or the longer Russian word would be cut off.
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("GenerationLabel"))->width(),
             w.statusBar()->fontMetrics().horizontalAdvance(QStringLiteral("Поколение:")) + 5);
    QCOMPARE(TFMainProbe::Strings(w).NoAnimalsText, QStringLiteral("Колония не существует!"));
    QVERIFY(TFMainProbe::Action(w, TCommand::Russian)->isChecked() &&
            !TFMainProbe::Action(w, TCommand::English)->isChecked());
    // A titled document keeps its title.
    TFMainProbe::Files(w).SetFileName(QStringLiteral("/tmp/a.vorb"));
    TFMainProbe::Action(w, TCommand::English)->trigger();
    // Only the last part of the path appears in the title, and the language switch must not
    // replace it with the name for an untitled document.
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - a.vorb"));
    QCOMPARE(TFMainProbe::Action(w, TCommand::Next)->text(), QStringLiteral("&Next"));
}

// Settings applied to a window must take effect in it and come back unchanged when they are read
// from it.
void FrameTest::storedSettingsComeAndGo() {
    TFMain w;
    TStoredSettings stored;
    stored.InterfaceLanguage = 1;
    stored.StatusBar = false;
    stored.EditBar = false;
    stored.Grid = false;
    stored.AnimalSize = 9;
    stored.Model = 3;
    stored.PopupOn = false;
    stored.ColorEach = false;
    stored.WindowLeft = 20;
    stored.WindowTop = 30;
    stored.WindowWidth = 600;
    stored.WindowHeight = 450;
    // Applied before the window is shown, so it appears at once with the stored place, size and
    // bars.
    w.ApplyStoredSettings(stored);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.statusBar()->isVisible() &&
            !w.findChild<QToolBar*>(QStringLiteral("barEdit"))->isVisible() &&
            w.findChild<QToolBar*>(QStringLiteral("barRun"))->isVisible());
    QVERIFY(!TFMainProbe::GridShown(w));
    QCOMPARE(TFMainProbe::Action(w, TCommand::Next)->text(), QStringLiteral("&Дальше"));
    // The Area widget must be as large as 65 by 35 cells of size 9 require.
    QCOMPARE(w.findChild<TAreaWidget*>(QStringLiteral("Area"))->size(), AreaImageSize(65, 35, 9));
    // The values are gathered from the live window, so one that was accepted but not put into
    // effect shows up as a difference. This includes the place 20, 30 and the size 600 by 450.
    QVERIFY(w.StoredSettings() == stored);
}

// The settings file must appear at the first close that is accepted, not at a cancelled one and
// not again at a later one. A temporary directory serves as the configuration home, so the user's
// own file is not touched.
void FrameTest::settingsWrittenOnceAtAcceptedClose() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Unset and empty are different states of the variable, and qgetenv returns an empty value for
    // both, so the difference is recorded separately.
    const bool homeWasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        if (homeWasSet) {
            qputenv("XDG_CONFIG_HOME", savedHome);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    });
    // Set before the window and the settings store are made, so that both use the temporary
    // directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const QString file = home.path() + QStringLiteral("/Tandrel/Vorb.conf");

    TFMain w;
    // Writing at close has to be asked for.
    w.WriteSettingsOnClose();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Changes one setting, so that the comparison with the stored values does not just compare
    // defaults with defaults.
    TFMainProbe::miGridClick(w);
    // Only a modified document makes the window ask before closing, which gives the user something
    // to cancel.
    TFMainProbe::Document(w).Modified = true;
    {
        // A close the user cancels writes nothing.
        vorb::testing::TSaveChangesAnswer cancel(vorb::testing::TSaveChangesAnswer::TReply::Cancel);
        QVERIFY(!w.close());
        QVERIFY(!QFile::exists(file));
    }
    // Taken while the window is still open, as the state that the close has to write. The Cancel
    // answer ended with its block, so the Discard answer from main applies to the next close.
    const TStoredSettings shown = w.StoredSettings();
    QVERIFY(w.close());
    QVERIFY(QFile::exists(file));
    QVERIFY(TSettingsStore().ReadAll() == shown);

    // Written once: a later close writes nothing more.
    QVERIFY(QFile::remove(file));
    // The file was removed just before, so a second write would show by its mere existence.
    w.show();
    QVERIFY(w.close());
    QVERIFY(!QFile::exists(file));
}

// QTEST_MAIN would create a plain QApplication, and these slots need TVorbApplication. The
// application comes first because the other objects depend on it, and saveChanges must live until
// qExec returns so that windows closed in any slot find their answer.
int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    FrameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FrameTest.moc"
