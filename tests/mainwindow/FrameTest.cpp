// The frame: bars and their menu items, the minimum size, hints, help, the
// 4th of May, demo mode, the language switch and the stored settings.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>

#include "AreaGeometry.h"
#include "SaveChangesAnswer.h"
#include "SettingsApply.h"
#include "TFMain.h"
#include "VorbApplication.h"

using namespace vorb;

class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void allItemFollowsTheBars();
    void minimumSizeFollowsDockedBars();
    void longHintCoversThePanels();
    void statusBarToggleKeepsIndicator();
    void helpOpensTopics();
    void fourthOfMayStampsHiddenPicture();
    void demoRefillsAnEmptyArea();
    void demoObjectInCentre();
    void demoOnOneCellArea();
    void demoInsertsIntoStillPopulationsOnly();
    void languageSwitchRetitles();
    void storedSettingsComeAndGo();
};

void FrameTest::allItemFollowsTheBars() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.miAllClick();
    QVERIFY(!w.miAll->isChecked());
    for (QToolBar* bar : w.Bars) QVERIFY(!bar->isVisible());
    w.miBarRunClick();
    QVERIFY(w.barRun->isVisible());
    w.miToolbarsClick();
    QVERIFY(!w.miAll->isChecked());  // mixed: unchanged
    w.miBarFileClick();
    w.miBarEditClick();
    w.miBarToolsClick();
    w.miToolbarsClick();
    QVERIFY(w.miAll->isChecked());
    // The items run through the real menu actions as well.
    w.miBars[1]->trigger();
    QVERIFY(!w.barEdit->isVisible() && !w.miBars[1]->isChecked());
}

void FrameTest::minimumSizeFollowsDockedBars() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.minimumSize().height(), 280);
    const QToolBar* last = w.barTools;
    QCOMPARE(w.minimumSize().width(), std::max(300, last->x() + last->sizeHint().width() + 15));
    for (QToolBar* bar : w.Bars) {
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);  // what floating does
        bar->setFloatable(true);
    }
    for (QToolBar* bar : w.Bars) w.removeToolBar(bar);
    for (QToolBar* bar : w.Bars) bar->hide();
    w.UpdateMinimumSize();
    QCOMPARE(w.minimumSize(), QSize(300, 280));
}

void FrameTest::longHintCoversThePanels() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.miNext->statusTip(), QStringLiteral("Showing of next generation."));
    QStatusTipEvent tip(w.miNext->statusTip());
    QApplication::sendEvent(&w, &tip);
    QCOMPARE(w.sbStatus->currentMessage(), QStringLiteral("Showing of next generation."));
    QVERIFY(!w.Panels[2]->isVisible());  // the message covers the read-outs
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(&w, &none);
    QVERIFY(w.sbStatus->currentMessage().isEmpty());
    QVERIFY(w.Panels[2]->isVisible());
}

void FrameTest::statusBarToggleKeepsIndicator() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect indicator = w.pSun->geometry();
    w.miStBarClick();
    QVERIFY(!w.sbStatus->isVisible() && !w.miStBar->isChecked());
    w.miStBarClick();
    QVERIFY(w.sbStatus->isVisible());
    QCOMPARE(w.pSun->geometry(), indicator);
}

void FrameTest::helpOpensTopics() {
    TFMain w;
    w.show();
    QCOMPARE(w.miHelp->shortcut(), QKeySequence(Qt::Key_F1));
    w.miHelp->trigger();
    QVERIFY(w.HelpWindow && w.HelpWindow->isVisible());
    QCOMPARE(w.HelpWindow->windowTitle(), QStringLiteral("Vorb Help Topics"));
    w.ShowHelp(3);
    QCOMPARE(w.HelpWindow->windowTitle(), QStringLiteral("Properties: Appearance"));
}

void FrameTest::fourthOfMayStampsHiddenPicture() {
    TFMain::Today = [] { return QDate(2031, 5, 4); };
    TFMain w;
    TFMain::Today = [] { return QDate::currentDate(); };
    QCOMPARE(CountAnimals(w.Area.cells), 411);
    // In the middle of the default Area.
    QVERIFY(CountAnimals(w.Area.cells) > 0);
    int minC = 99, maxC = -1;
    for (int c = 0; c < 65; ++c)
        for (int r = 0; r < 35; ++r)
            if (IsAlive(w.Area.cells.State(c, r)))
                minC = std::min(minC, c), maxC = std::max(maxC, c);
    QVERIFY(std::abs((minC + maxC) / 2 - 32) <= 1);
}

void FrameTest::demoRefillsAnEmptyArea() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.DemoSeed = [] { return 42u; };
    w.miDemo->trigger();
    QVERIFY(w.DemoOn());
    QCOMPARE(w.FProp->cbDemoObject->currentIndex(), 1);
    bool boxSeen = false;
    QTimer::singleShot(200, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxSeen = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    w.tbNextClick();
    QTest::qWait(250);
    QVERIFY(!boxSeen);
    QVERIFY(w.Area.Number > 0);
    QCOMPARE(w.Area.Generation, 0);
    QCOMPARE(w.Panels[4]->text(), QString::number(w.Area.Number));
    // The walks are mirror images through the centre cell (32, 17).
    for (int c = 0; c < 65; ++c)
        for (int r = 0; r < 35; ++r)
            if (IsAlive(w.Area.cells.State(c, r)) && 64 - c >= 0 && 34 - r >= 0) {
                QVERIFY(IsAlive(w.Area.cells.State(64 - c, 34 - r)) || c == 0 || r == 0 ||
                        c == 64 || r == 34);
            }
}

void FrameTest::demoObjectInCentre() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.DemoSeed = [] { return 7u; };
    w.FProp->cbDemoObject->setCurrentIndex(0);
    w.FProp->cbDemoObjectChange();
    w.FProp->cbDemoPos->setCurrentIndex(1);
    w.tbInsertClick();
    QVERIFY(w.FloatingShown());
    QCOMPARE(w.iCopy->pos(), QPoint(32 * 7, 17 * 7));
    w.iAreaMouseDown(TMouseButton::Left, kLeftHeld, 0, 0);
    QVERIFY(!w.FloatingShown());
    QVERIFY(w.Area.Number > 0);
}

void FrameTest::demoOnOneCellArea() {
    TFMain w;
    w.Area.ColCount = w.Area.RowCount = 1;
    SetAreaSize(w.Area);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.InsertRandomPopulation();
    QCOMPARE(w.Area.Number, 1);
}

void FrameTest::demoInsertsIntoStillPopulationsOnly() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A new seed at each insertion, as the clock gives, but repeatable.
    std::uint32_t seed = 5;
    w.DemoSeed = [&seed] { return seed++; };
    w.RandomGenerator.seed(11);
    auto set = [&w](std::initializer_list<std::pair<int, int>> cells) {
        w.Area.cells.Fill();
        for (auto [c, r] : cells) w.Area.cells.SetState(c + 20, r + 10, csAgeFirst);
        w.Area.Number = CountAnimals(w.Area.cells);
    };
    const auto block = {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // A beacon: its size alternates between 6 and 8.
    const auto beacon = {std::pair{0, 0}, {1, 0}, {0, 1}, {3, 2}, {2, 3}, {3, 3}};
    auto insertions = [&](std::initializer_list<std::pair<int, int>> shape, int trials) {
        int count = 0;
        set(shape);
        for (int i = 0; i < trials; ++i) {
            const std::int32_t before = w.Area.Number;
            w.NextGeneration();
            const bool changed = w.FloatingShown() ||
                                 (w.Area.Number != 4 && w.Area.Number != 6 && w.Area.Number != 8);
            if (changed || (before == 4 && w.Area.Number != 4)) {
                ++count;
                w.iAreaMouseDown(TMouseButton::Left, kLeftHeld, 0, 0);
                set(shape);
            }
        }
        return count;
    };
    w.miDemo->trigger();
    const int still = insertions(block, 600);
    QVERIFY2(still >= 35 && still <= 90, qPrintable(QString::number(still)));  // 0.1 per generation
    QCOMPARE(insertions(beacon, 300), 0);
    w.miDemo->trigger();  // off: never
    QVERIFY(!w.DemoOn());
    QCOMPARE(insertions(block, 300), 0);
}

void FrameTest::languageSwitchRetitles() {
    TFMain w;
    w.show();
    w.miRussian->trigger();
    QCOMPARE(w.InterfaceLanguage, 1);
    QCOMPARE(w.miNext->text(), QStringLiteral("&Дальше"));
    QCOMPARE(w.miNext->toolTip(), lang::SplitHint(lang::ValueByRow(w.Tables.MenuHints, 25)).Short);
    QCOMPARE(w.barRun->windowTitle(), QStringLiteral("Запуск"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - [Без Имени]"));
    QCOMPARE(w.Panels[1]->text(), QStringLiteral("Поколение:"));
    QCOMPARE(w.Panels[1]->width(),
             w.sbStatus->fontMetrics().horizontalAdvance(QStringLiteral("Поколение:")) + 5);
    QCOMPARE(w.Strings.NoAnimalsText, QStringLiteral("Колония не существует!"));
    QVERIFY(w.miRussian->isChecked() && !w.miEnglish->isChecked());
    // A titled document keeps its title.
    w.UpdateTitle(QStringLiteral("/tmp/a.vorb"));
    w.miEnglish->trigger();
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - a.vorb"));
    QCOMPARE(w.miNext->text(), QStringLiteral("&Next"));
}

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
    LoadSettings(w, stored);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.sbStatus->isVisible() && !w.barEdit->isVisible() && w.barRun->isVisible());
    QVERIFY(!w.GridShown());
    QCOMPARE(w.miNext->text(), QStringLiteral("&Дальше"));
    QCOMPARE(w.pArea->size(), AreaImageSize(65, 35, 9));
    QVERIFY(CollectSettings(w) == stored);
}

int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    vorb::testing::TSaveChangesAnswer saveChanges;  // Discard
    FrameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FrameTest.moc"
