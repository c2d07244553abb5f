// SPDX-License-Identifier: MIT
// The Properties dialog through its controls and handlers, and the OK that
// applies it through the main window's hooks.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <new>

#include "AgePalette.h"
#include "AllocationProbe.h"
#include "DialogProbe.h"
#include "DialogTestSupport.h"
#include "PropertiesCommand.h"
#include "TFProp.h"

using namespace vorb;

namespace {

// The main window's records and what its hooks were asked to do.
struct TWindowRecords {
    vorb::TDocument Document;
    // Area is an alias into Document, so a test can set up the record and read it back after an
    // apply under one short name. Document has to be declared first, because members are built in
    // this order. A copy of the struct would keep its alias on the source's Document, so tests
    // work on one instance in place.
    TArea& Area = Document.Area;
    TAppearance Look;
    std::int32_t Delay = 0;
    bool PopupOn = true;
    // Starts at 0 and is written by the apply, which works it out again from the animal colour;
    // eachChangeRedrawsTheLeast compares it with ComputeAgeStart after every row, even where the
    // colour stayed the same.
    std::int32_t AgeStart = 0;
    // One tally for each hook, raised by the lambdas from Hooks(). A test that expects a single
    // relayout compares with 1, so a redraw asked for twice fails as surely as a missing one.
    int Hidden = 0, Relayouts = 0, Refreshes = 0, Counters = 0;

    // The bundle is a temporary, yet what an apply writes through it turns up in the fields above,
    // so it must refer to them rather than hold copies.
    TPropDocument Records() { return {Document, Look, Delay, PopupOn, AgeStart}; }
    // A snapshot of the records in the form FormShow takes. Call it again before a second showing,
    // or the dialog is loaded with values from before the last apply.
    TPropValues Values() const { return CurrentValues(Area, Look, Delay, PopupOn); }
    // The lambdas capture this, so the struct has to outlive the hooks and stay at its address
    // while an apply runs.
    TPropHooks Hooks() {
        return {[this] { ++Hidden; }, [this] { ++Relayouts; }, [this] { ++Refreshes; },
                [this] { ++Counters; }};
    }
};

// Selecting the text first makes the first key replace it. Each key is an edit of its own, so the
// dialog's handlers also see the numbers on the way: typing 100 passes through 1 and 10.
void Type(TSpinEdit* field, const QString& text) {
    field->Editor()->selectAll();
    QTest::keyClicks(field->Editor(), text);
}

// Globals rather than members, because the edits in the rows are plain function pointers and their
// lambdas can capture nothing. The paths are empty until initTestCase fills them, which Qt Test
// runs before the first data function.
QString g_redFile, g_blueFile, g_junkFile;

using TValuesEdit = void (*)(TPropValues&);
using TDialogEdit = void (*)(TFProp&);

}  // namespace

// addColumn and QFETCH carry values through QVariant, which needs these types registered. The
// macro has to stand outside a namespace, hence its place after the unnamed one closes.
Q_DECLARE_METATYPE(TValuesEdit)
Q_DECLARE_METATYPE(TDialogEdit)
Q_DECLARE_METATYPE(TApplyPlan)

class TFPropTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the others. A slot whose name ends in _data supplies the
    // rows for the slot named without that ending, so the two must be renamed together.
    void initTestCase();
    void spinFieldReadsItsText_data();
    void spinFieldReadsItsText();
    void spinFieldTakesPlainDigitsOnly_data();
    void spinFieldTakesPlainDigitsOnly();
    void planDoesTheLeast_data();
    void planDoesTheLeast();
    void showOpensOnGeneral_data();
    void showOpensOnGeneral();
    void survivalBandGivesWay_data();
    void survivalBandGivesWay();
    void restoreDefault_data();
    void restoreDefault();
    void ruleFieldFollowsSpins();
    void spinsFollowRuleField_data();
    void spinsFollowRuleField();
    void restoreDefaultFromAnyRule();
    void okTakesTheRuleFieldAndRefusesInvalid();
    void ruleFieldKeptBetweenShowings();
    void ruleFieldTitledAndKeysDistinct();
    void randomPopulationIsCentred();
    void cancelKeepsFieldsNotReloaded();
    void eachChangeRedrawsTheLeast_data();
    void eachChangeRedrawsTheLeast();
    void colourTargetAndColourDialog();
    void backgroundWithKnownFile();
    void backgroundWithoutFileAsksForOne();
    void browsePassesOverUnreadable_data();
    void browsePassesOverUnreadable();
    void resizeKeepsAnimals_data();
    void resizeKeepsAnimals();
    void sizeFieldSnapsTo16();
    void missingStorageLeavesTheArea();
    void languageRetitles();
    void sizeStaysWhenPagesChange();
    void bigAreaKeepsItsSize_data();
    void bigAreaKeepsItsSize();
    void longDescriptionSurvives();
    void tabFollowsThePage_data();
    void tabFollowsThePage();
    void tabReturnsToTheNewlyChecked();
    void textsFitTheFont_data();
    void textsFitTheFont();

private:
    // A member rather than a local of initTestCase, since the directory is deleted with this
    // object and the pictures in it are read by tests through to the end of the run.
    QTemporaryDir m_dir;
};

void TFPropTest::initTestCase() {
    test::QuietOffscreenPlatform();
    QVERIFY(m_dir.isValid());
    g_redFile = m_dir.filePath(QStringLiteral("red.bmp"));
    g_blueFile = m_dir.filePath(QStringLiteral("blue.bmp"));
    g_junkFile = m_dir.filePath(QStringLiteral("junk.bmp"));
    // A single solid colour lets a test prove by one pixel that this very file was loaded:
    // backgroundWithKnownFile reads the red channel at the corner and expects 255.
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(g_redFile, "BMP"));
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(g_blueFile, "BMP"));
    QFile junk(g_junkFile);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The file exists and can be opened but does not decode as an image, which is a different
    // refusal from a missing path. Its bytes reach the disk when the local QFile closes at the end
    // of the function.
    junk.write("this is no picture");
}

void TFPropTest::spinFieldReadsItsText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    // The rows share two rules: a number outside the range is clamped to the nearer end, and a
    // text that is no number reads as the minimum.
    QTest::newRow("number") << "12" << 1 << 16 << 12;
    QTest::newRow("signed") << "+7" << 0 << 8 << 7;
    // A field cleared in the middle of an edit still has to yield a usable number, so an empty
    // text gives the minimum, here 1.
    QTest::newRow("empty") << "" << 1 << 1024 << 1;
    QTest::newRow("sign alone") << "-" << 0 << 5000 << 0;
    // The leading digit is not salvaged: "4a" gives the minimum 1 and not 4, though 4 lies within
    // 1 to 16.
    QTest::newRow("not a number") << "4a" << 1 << 16 << 1;
    QTest::newRow("above") << "20" << 1 << 16 << 16;
    QTest::newRow("below") << "-5" << 1 << 1024 << 1;
    // Too large for a 64-bit integer, yet still a number above the range, so it must give the
    // maximum 16. Treating a failed conversion as junk would give 1.
    QTest::newRow("beyond 64 bits") << "99999999999999999999999" << 1 << 16 << 16;
}

void TFPropTest::spinFieldReadsItsText() {
    QFETCH(QString, text);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QCOMPARE(SpinValue(text, min, max), value);
}

void TFPropTest::spinFieldTakesPlainDigitsOnly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // The field holds 3 with the caret at the end, so an accepted digit lands behind it and makes
    // 37, while a refused character leaves 3.
    QTest::newRow("digit") << "7"
                           << "37";
    QTest::newRow("letter") << "x"
                            << "3";
    // Digits of other scripts would show as a number the field reads as 0.
    QTest::newRow("Arabic-Indic three") << QString(QChar(0x0663)) << "3";
    QTest::newRow("fullwidth five") << QString(QChar(0xFF15)) << "3";
}

void TFPropTest::spinFieldTakesPlainDigitsOnly() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    TSpinEdit field(0, 5000);
    field.SetValue(3);
    field.show();
    field.Editor()->end(false);
    // The typed character goes in as the event's text with an unknown key code, because digits of
    // other scripts have no key of their own that keyClick could name.
    QTest::sendKeyEvent(QTest::Click, field.Editor(), Qt::Key_unknown, typed, Qt::NoModifier);
    QCOMPARE(field.text(), text);
    // Text and value are checked against each other, so a character that got into the text without
    // being counted in the value would show up here.
    QCOMPARE(field.Value(), text.toInt());
}

void TFPropTest::planDoesTheLeast_data() {
    QTest::addColumn<TValuesEdit>("before");
    QTest::addColumn<TValuesEdit>("after");
    QTest::addColumn<TApplyPlan>("plan");
    // Adds a row of two edits and a plan. The test applies the first edit to default values and
    // the second to a copy of the result, so the second alone makes the difference that PlanApply
    // sees.
    const auto row = [](const char* name, TValuesEdit before, TValuesEdit after, TApplyPlan plan) {
        QTest::newRow(name) << before << after << plan;
    };
    const TValuesEdit same = [](TPropValues&) {};
    const TValuesEdit background = [](TPropValues& v) {
        v.Background = true;
        v.BackgroundFile = "/pictures/a.bmp";
    };
    // The plan's flags are given by position. As the rows bear out, the first stands for a changed
    // grid size, the second for a relayout, the third for a refresh and the fourth for updated
    // counters; empty braces leave all four false.
    row("nothing", same, same, {});
    // Five changes share one row because none of them alters what is drawn. A plan with a flag set
    // here means that one of them has begun to cost a redraw.
    row("model, rule, delay, description, button", same,
        [](TPropValues& v) {
            v.Model = amIsland;
            v.Rule = RuleOfSpins(4, 2, 5);
            v.Delay = 900;
            v.Description = "new";
            v.PopupOn = false;
        },
        {});
    row("animal colour", same, [](TPropValues& v) { v.AnimalColor = 0x0000FF; },
        {false, false, true, false});
    row("colour each off", same, [](TPropValues& v) { v.ColorEach = false; },
        {false, false, true, false});
    row("colour each on", [](TPropValues& v) { v.ColorEach = false; }, same, {});
    row("area colour", same, [](TPropValues& v) { v.AreaColor = 0; }, {false, true, false, false});
    row("animal size", same, [](TPropValues& v) { v.AnimalSize = 9; }, {false, true, false, false});
    // Growing the grid cannot drop an animal, so the size and relayout flags are set but the
    // counters may stay as they are.
    row("enlarged", same, [](TPropValues& v) { v.ColCount = 100; }, {true, true, false, false});
    // One dimension grows and the other shrinks. Losing rows is enough to drop animals, so the
    // counters flag must be set although there are more columns than before.
    row("fewer rows", same,
        [](TPropValues& v) {
            v.ColCount = 100;
            v.RowCount = 10;
        },
        {true, true, false, true});
    row("background on", same, background, {false, true, false, false});
    row("background off", background, [](TPropValues& v) { v.Background = false; },
        {false, true, false, false});
    // Paths are compared with regard to case, since a.bmp and A.BMP can be two files on a
    // case-sensitive file system. Ignoring case would leave the old picture on show.
    row("file differs in case only", background,
        [](TPropValues& v) {
            v.Background = true;
            v.BackgroundFile = "/pictures/A.BMP";
        },
        {false, true, false, false});
    // With the background off in both states the file is not drawn, so a new path is stored
    // without a redraw.
    row("file changed while off", same, [](TPropValues& v) { v.BackgroundFile = "/b.bmp"; }, {});
}

void TFPropTest::planDoesTheLeast() {
    QFETCH(TValuesEdit, before);
    QFETCH(TValuesEdit, after);
    QFETCH(TApplyPlan, plan);
    TPropValues from;
    before(from);
    // Copied after the first edit, so both sides share its changes and only those of the second
    // edit remain to be planned for.
    TPropValues to = from;
    after(to);
    QCOMPARE(PlanApply(from, to), plan);
}

void TFPropTest::showOpensOnGeneral_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("context");
    QTest::newRow("General") << int(ppGeneral) << 2;
    QTest::newRow("Appearance") << int(ppAppearance) << 3;
    QTest::newRow("Advanced") << int(ppAdvanced) << 4;
    QTest::newRow("Miscellaneous") << int(ppMix) << 6;
}

void TFPropTest::showOpensOnGeneral() {
    QFETCH(int, page);
    QFETCH(int, context);
    TFProp dialog;
    dialog.show();
    QSignalSpy help(&dialog, &TFProp::helpRequested);
    // Leaving General first makes the General row a real change of page. Without this step that
    // row would select the page already in front, and its context could be right merely from the
    // opening.
    TFPropProbe::PropPages(dialog)->setCurrentIndex(ppMix);
    TFPropProbe::PropPages(dialog)->setCurrentIndex(page);
    QCOMPARE(dialog.HelpContext(), context);
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), context);

    // Whatever page the row ended on, a new showing has to go back to General and take the help
    // context along: from Miscellaneous, 6 has to become 2.
    dialog.FormShow(TPropValues{});
    QCOMPARE(TFPropProbe::PropPages(dialog)->currentIndex(), int(ppGeneral));
    QCOMPARE(dialog.HelpContext(), 2);
}

void TFPropTest::survivalBandGivesWay_data() {
    QTest::addColumn<bool>("editMin");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("deathMin");
    QTest::addColumn<int>("deathMax");
    // A new dialog starts with the band 2 to 3. The field being edited gives way, not its partner:
    // a minimum of 5 stops at the maximum 3, and in the next row a maximum of 1 stops at the
    // minimum 2.
    QTest::newRow("min above max") << true << "5" << 3 << 3;
    QTest::newRow("max below min") << false << "1" << 2 << 2;
    QTest::newRow("min within") << true << "1" << 1 << 3;
    QTest::newRow("max within") << false << "7" << 2 << 7;
}

void TFPropTest::survivalBandGivesWay() {
    QFETCH(bool, editMin);
    QFETCH(QString, typed);
    QFETCH(int, deathMin);
    QFETCH(int, deathMax);
    TFProp dialog;
    dialog.show();
    Type(editMin ? TFPropProbe::seDeathMin(dialog) : TFPropProbe::seDeathMax(dialog), typed);
    QCOMPARE(TFPropProbe::seDeathMin(dialog)->Value(), deathMin);
    QCOMPARE(TFPropProbe::seDeathMax(dialog)->Value(), deathMax);
    // The texts are compared besides the values, because a field could clamp what it returns while
    // still showing the number that was typed.
    QCOMPARE(TFPropProbe::seDeathMin(dialog)->text(), QString::number(deathMin));
    QCOMPARE(TFPropProbe::seDeathMax(dialog)->text(), QString::number(deathMax));
}

void TFPropTest::restoreDefault_data() {
    QTest::addColumn<int>("birth");
    QTest::addColumn<int>("deathMin");
    QTest::addColumn<int>("deathMax");
    QTest::newRow("band below") << 0 << 0 << 1;
    QTest::newRow("band above") << 8 << 5 << 8;
}

void TFPropTest::restoreDefault() {
    QFETCH(int, birth);
    QFETCH(int, deathMin);
    QFETCH(int, deathMax);
    TFProp dialog;
    TFPropProbe::seBirth(dialog)->SetValue(birth);
    // The maximum goes first to make room for the row 5 to 8. Set the other way round, 5 would
    // stand above the 3 still in the other field, which is the case where a minimum gives way.
    TFPropProbe::seDeathMax(dialog)->SetValue(deathMax);
    TFPropProbe::seDeathMin(dialog)->SetValue(deathMin);
    // Confirms that the field really left its default before the click; otherwise a button that
    // did nothing could pass the checks below.
    QCOMPARE(TFPropProbe::seDeathMin(dialog)->Value(), deathMin);
    TFPropProbe::bbRestore(dialog)->click();
    // Born with 3, surviving with 2 or 3.
    QCOMPARE(TFPropProbe::seBirth(dialog)->Value(), 3);
    QCOMPARE(TFPropProbe::seDeathMin(dialog)->Value(), 2);
    QCOMPARE(TFPropProbe::seDeathMax(dialog)->Value(), 3);
}

namespace {

// Replaces the text by way of its first key, so the field does not pass through an empty state.
// Texts on the way can be valid rules themselves and take effect: "B3/S2x" puts B3/S2 in force
// before the x makes it invalid.
void TypeRule(TFProp& dialog, const QString& text) {
    TFPropProbe::EditRule(dialog)->selectAll();
    QTest::keyClicks(TFPropProbe::EditRule(dialog), text);
}

// True only if all three are enabled, so a negated call proves that at least one is greyed, not
// that each of them is.
bool SpinsEnabled(const TFProp& dialog) {
    return TFPropProbe::seBirth(dialog)->isEnabled() &&
           TFPropProbe::seDeathMin(dialog)->isEnabled() &&
           TFPropProbe::seDeathMax(dialog)->isEnabled();
}

// Invalid text is marked through the palette's Text role, so this reads the colour the field would
// draw with at present.
bool ShownRed(const TFProp& dialog) {
    return TFPropProbe::EditRule(dialog)->palette().color(QPalette::Text) == QColor(Qt::red);
}

}  // namespace

void TFPropTest::ruleFieldFollowsSpins() {
    TFProp dialog;
    dialog.show();
    QCOMPARE(TFPropProbe::EditRule(dialog)->text(), QStringLiteral("B3/S23"));
    // The steps build on one another in a single dialog: each expected text holds the numbers left
    // by the edits before it, so a step cannot be moved or dropped alone.
    Type(TFPropProbe::seBirth(dialog), QStringLiteral("6"));
    QCOMPARE(TFPropProbe::EditRule(dialog)->text(), QStringLiteral("B6/S23"));
    Type(TFPropProbe::seDeathMin(dialog), QStringLiteral("1"));
    QCOMPARE(TFPropProbe::EditRule(dialog)->text(), QStringLiteral("B6/S123"));
    // The band gives way first; the field shows where it settled.
    Type(TFPropProbe::seDeathMax(dialog), QStringLiteral("0"));
    QCOMPARE(TFPropProbe::EditRule(dialog)->text(), QStringLiteral("B6/S1"));
    // 8 is above the maximum, which by now is 1, so the minimum settles back at 1 and the rule
    // text comes out as it was.
    Type(TFPropProbe::seDeathMin(dialog), QStringLiteral("8"));
    QCOMPARE(TFPropProbe::EditRule(dialog)->text(), QStringLiteral("B6/S1"));
    // Stepping has to reach the rule field just as typing does: the maximum goes from 1 to 4, and
    // the survival digits become 1234.
    TFPropProbe::seDeathMax(dialog)->stepBy(3);
    QCOMPARE(TFPropProbe::EditRule(dialog)->text(), QStringLiteral("B6/S1234"));
    QCOMPARE(dialog.Rule(), RuleOfSpins(6, 1, 4));
    QVERIFY(dialog.RuleTextValid());
}

void TFPropTest::spinsFollowRuleField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("rule");  // the rule in force afterwards
    QTest::addColumn<bool>("spinsEnabled");
    QTest::addColumn<QList<int>>("spins");
    // What the three spins show in a new dialog: birth 3, survival 2 to 3. Rows end with it when
    // no text on the way was a rule that would set them otherwise.
    const QList<int> unchanged{3, 2, 3};
    QTest::newRow("band") << "b4/s1234" << true << "B4/S1234" << true << QList<int>{4, 1, 4};
    // Without letters the digits before the slash are survival and those after it birth, so 23/2
    // means born with 2 and surviving with 2 or 3.
    QTest::newRow("survival first") << "23/2" << true << "B2/S23" << true << QList<int>{2, 2, 3};
    QTest::newRow("spaces around") << " B0/S8 " << true << "B0/S8" << true << QList<int>{0, 8, 8};
    // Two birth counts do not fit the single birth spin, so the rule is valid but the spins are
    // disabled and keep their last numbers.
    QTest::newRow("HighLife") << "B36/S23" << true << "B36/S23" << false << unchanged;
    // A rule without survival digits has no lowest or highest count to put in the two survival
    // spins, so they are disabled here as well.
    QTest::newRow("Seeds") << "B2/S" << true << "B2/S" << false << unchanged;
    // Survival with 1 and 3 but not 2 is no unbroken band. The spins stop at 1 and 1 because
    // B3/S1, typed on the way, was the last rule they could show.
    QTest::newRow("gap in the band")
        << "B3/S13" << true << "B3/S13" << false << QList<int>{3, 1, 1};
    // The spellings and names other Life programs take.
    QTest::newRow("no slash") << "b3s23" << true << "B3/S23" << true << unchanged;
    QTest::newRow("birth only") << "B234" << true << "B234/S" << false << unchanged;
    QTest::newRow("named") << "Day & Night" << true << "B3678/S34678" << false << unchanged;
    QTest::newRow("named, any case") << "34 LIFE" << true << "B34/S34" << false << unchanged;
    // An invalid text leaves the last valid one on the way in force.
    QTest::newRow("digit 9") << "B3/S29" << false << "B3/S2" << true << QList<int>{3, 2, 2};
    QTest::newRow("junk") << "B4/S23x" << false << "B4/S23" << true << QList<int>{4, 2, 3};
    // "B3" on the way is a rule of its own, with no survival.
    QTest::newRow("repeated") << "B33/S2" << false << "B3/S" << false << unchanged;
    // Clearing alone makes the text invalid, and no key follows. The rule in force stays the
    // default, so the spins remain enabled although the field is marked red.
    QTest::newRow("empty") << "" << false << "B3/S23" << true << unchanged;
}

void TFPropTest::spinsFollowRuleField() {
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QString, rule);
    QFETCH(bool, spinsEnabled);
    QFETCH(QList<int>, spins);
    TFProp dialog;
    dialog.show();
    // Typed key by key: the spins follow every valid text on the way.
    TFPropProbe::EditRule(dialog)->clear();
    QTest::keyClicks(TFPropProbe::EditRule(dialog), typed);
    QCOMPARE(TFPropProbe::EditRule(dialog)->text(), typed);  // the typing is left alone
    QCOMPARE(dialog.RuleTextValid(), valid);
    QCOMPARE(ShownRed(dialog), !valid);
    QCOMPARE(QString::fromStdString(RuleText(dialog.Rule())), rule);
    QCOMPARE(SpinsEnabled(dialog), spinsEnabled);
    // Birth, survival minimum, survival maximum: the same order as in the rows' lists.
    const QList<int> shown{TFPropProbe::seBirth(dialog)->Value(),
                           TFPropProbe::seDeathMin(dialog)->Value(),
                           TFPropProbe::seDeathMax(dialog)->Value()};
    QCOMPARE(shown, spins);
}

void TFPropTest::restoreDefaultFromAnyRule() {
    // Two states the button has to undo: a valid rule that disabled the spins, and an invalid text
    // shown in red with B3/S2 still in force behind it.
    for (const QString& typed : {QStringLiteral("B36/S23"), QStringLiteral("B3/S2x")}) {
        TFProp dialog;
        dialog.show();
        TypeRule(dialog, typed);
        TFPropProbe::bbRestore(dialog)->click();
        QCOMPARE(TFPropProbe::EditRule(dialog)->text(), QStringLiteral("B3/S23"));
        QCOMPARE(dialog.Rule(), TLifeRule{});
        QVERIFY(dialog.RuleTextValid());
        QVERIFY(!ShownRed(dialog));
        QVERIFY(SpinsEnabled(dialog));
        QCOMPARE(TFPropProbe::seBirth(dialog)->Value(), 3);
        QCOMPARE(TFPropProbe::seDeathMin(dialog)->Value(), 2);
        QCOMPARE(TFPropProbe::seDeathMax(dialog)->Value(), 3);
    }
}

void TFPropTest::okTakesTheRuleFieldAndRefusesInvalid() {
    TWindowRecords doc;
    TFProp dialog;
    // A rule the spins cannot show is applied from the field, which then
    // shows it in the canonical form.
    QTimer::singleShot(0, &dialog, [&dialog] {
        // RunPropertiesDialog returns only once the dialog is answered, so the typing and the
        // click are queued beforehand and run inside the dialog's own event loop. Queued after the
        // call, they would come too late and the test would hang.
        TypeRule(dialog, QStringLiteral("highlife"));
        TFPropProbe::bbOK(dialog)->click();
    });
    QVERIFY(RunPropertiesDialog(dialog, doc.Records(), doc.Hooks()));
    QCOMPARE(doc.Area.Rule, *ParseRule("B36/S23"));
    QCOMPARE(TFPropProbe::EditRule(dialog)->text(), QStringLiteral("B36/S23"));
    QCOMPARE(doc.Relayouts + doc.Refreshes, 0);  // a rule redraws nothing

    // An invalid text: OK leaves the dialog open on the field, Cancel ends it.
    bool stayedOpen = false;
    QTimer::singleShot(0, &dialog, [&dialog, &stayedOpen] {
        // Moving to another page first makes the refusal prove itself: OK has to bring Advanced to
        // the front before the rule field can take the focus.
        TFPropProbe::PropPages(dialog)->setCurrentIndex(ppMix);
        TypeRule(dialog, QStringLiteral("B2/S9"));
        TFPropProbe::bbOK(dialog)->click();
        QCoreApplication::processEvents();
        // The outcome is stored and checked after the run. A failing QVERIFY in this lambda would
        // return from the lambda alone, skip the Cancel below and leave the dialog waiting.
        stayedOpen =
            dialog.isVisible() && TFPropProbe::PropPages(dialog)->currentIndex() == ppAdvanced &&
            TFPropProbe::EditRule(dialog)->hasFocus() &&
            TFPropProbe::EditRule(dialog)->selectedText() == TFPropProbe::EditRule(dialog)->text();
        // Ends the dialog that the refused OK left open; without it the call to
        // RunPropertiesDialog would not come back.
        TFPropProbe::bbCancel(dialog)->click();
    });
    QVERIFY(!RunPropertiesDialog(dialog, doc.Records(), doc.Hooks()));
    QVERIFY(stayedOpen);
    QCOMPARE(doc.Area.Rule, *ParseRule("B36/S23"));

    // The cancelled text is gone at the next showing: the field shows the
    // rule in force. Enter in the field is an OK, refused the same way for an
    // invalid text; once mended it applies.
    bool showsTheRuleInForce = false;
    QTimer::singleShot(0, &dialog, [&dialog, &stayedOpen, &showsTheRuleInForce] {
        // Read before any typing, while the field still shows what the new showing put there.
        showsTheRuleInForce = TFPropProbe::EditRule(dialog)->text() == QStringLiteral("B36/S23") &&
                              dialog.RuleTextValid() && !ShownRed(dialog);
        TFPropProbe::PropPages(dialog)->setCurrentIndex(ppAdvanced);
        TypeRule(dialog, QStringLiteral("B2/S9"));
        TFPropProbe::EditRule(dialog)->setFocus();
        QTest::keyClick(TFPropProbe::EditRule(dialog), Qt::Key_Return);
        QCoreApplication::processEvents();
        // Overwrites the result of the earlier run, so the check after this dialog is about Enter
        // and not about the click on OK.
        stayedOpen = dialog.isVisible();
        TypeRule(dialog, QStringLiteral("B2/S"));
        QTest::keyClick(TFPropProbe::EditRule(dialog), Qt::Key_Return);
    });
    QVERIFY(RunPropertiesDialog(dialog, doc.Records(), doc.Hooks()));
    QVERIFY(showsTheRuleInForce);
    QVERIFY(stayedOpen);
    QCOMPARE(doc.Area.Rule, *ParseRule("B2/S"));
}

void TFPropTest::ruleFieldKeptBetweenShowings() {
    TWindowRecords doc;
    TFProp dialog;
    QTimer::singleShot(0, &dialog, [&dialog] {
        TypeRule(dialog, QStringLiteral("B3678/S34678"));
        TFPropProbe::bbCancel(dialog)->click();
    });
    QVERIFY(!RunPropertiesDialog(dialog, doc.Records(), doc.Hooks()));
    QCOMPARE(doc.Area.Rule, TLifeRule{});
    // The next showing keeps the field, its greyed spins, and the rule an OK
    // without further edits applies; the Area's own rule is not reloaded.
    doc.Area.Rule = *ParseRule("B1/S1");
    dialog.FormShow(doc.Values());
    // A valid rule survives Cancel and a new showing, whereas the invalid text in
    // okTakesTheRuleFieldAndRefusesInvalid was dropped. B1/S1 was put in the Area beforehand to
    // show that FormShow does not load the rule from there.
    QCOMPARE(TFPropProbe::EditRule(dialog)->text(), QStringLiteral("B3678/S34678"));
    QVERIFY(!SpinsEnabled(dialog));
    // Applies the fields as they stand, without running the dialog or clicking OK. The rule kept
    // in the field therefore replaces B1/S1.
    ApplyProperties(dialog, doc.Records(), doc.Hooks());
    QCOMPARE(doc.Area.Rule, *ParseRule("B3678/S34678"));
    // A rule brought from elsewhere is shown as typed would be.
    dialog.SetRule(*ParseRule("B4/S12"));
    QCOMPARE(TFPropProbe::EditRule(dialog)->text(), QStringLiteral("B4/S12"));
    QVERIFY(SpinsEnabled(dialog));
    QCOMPARE(TFPropProbe::seBirth(dialog)->Value(), 4);
    QCOMPARE(TFPropProbe::seDeathMin(dialog)->Value(), 1);
    QCOMPARE(TFPropProbe::seDeathMax(dialog)->Value(), 2);
}

void TFPropTest::ruleFieldTitledAndKeysDistinct() {
    TFProp dialog;
    // Access keys come from the translated captions, so a set that is distinct in English can
    // clash in Russian; both have to be checked.
    for (int language : {lang::English, lang::Russian}) {
        dialog.ApplyLanguage(lang::LanguageTablesFor(language), language);
        QCOMPARE(TFPropProbe::lRule(dialog)->text(),
                 language == lang::English ? QStringLiteral("R&ule") : QStringLiteral("Пр&авило"));
        QCOMPARE(TFPropProbe::lRule(dialog)->buddy(), TFPropProbe::EditRule(dialog));
        // Every access key of the Advanced page leads to one control only.
        QStringList keys;
        for (QWidget* w : TFPropProbe::tsAdvanced(dialog)->findChildren<QWidget*>()) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
            // Yields the Alt combination marked by the ampersand in the caption, or an empty
            // sequence if there is none. Widgets other than labels and buttons keep an empty text
            // and so drop out here.
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (!key.isEmpty()) keys.append(key.toString().toLower());
        }
        // Fixes the number of keys as well, since captions that lost their ampersand would still
        // pass the test for distinct keys.
        QCOMPARE(keys.size(), 5);  // Birth, Death, Rule, Restore Default, Time Delay
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
    }
}

void TFPropTest::randomPopulationIsCentred() {
    TFProp dialog;
    dialog.show();
    QCOMPARE(TFPropProbe::cbDemoPos(dialog)->currentIndex(), 0);
    TFPropProbe::cbDemoObject(dialog)->setCurrentIndex(kDemoRandomPopulation);
    // Qt sends activated for a choice made by the user and not for setCurrentIndex, so the signal
    // is emitted by hand after each change for the dialog's handlers to run.
    emit TFPropProbe::cbDemoObject(dialog)->activated(kDemoRandomPopulation);
    QCOMPARE(TFPropProbe::cbDemoPos(dialog)->currentIndex(), kDemoInCenter);
    // "Evenly" cannot be had while the random population is chosen.
    TFPropProbe::cbDemoPos(dialog)->setCurrentIndex(0);
    emit TFPropProbe::cbDemoPos(dialog)->activated(0);
    QCOMPARE(TFPropProbe::cbDemoPos(dialog)->currentIndex(), kDemoInCenter);
    // Another object frees the position again.
    TFPropProbe::cbDemoObject(dialog)->setCurrentIndex(2);
    emit TFPropProbe::cbDemoObject(dialog)->activated(2);
    TFPropProbe::cbDemoPos(dialog)->setCurrentIndex(0);
    emit TFPropProbe::cbDemoPos(dialog)->activated(0);
    QCOMPARE(TFPropProbe::cbDemoPos(dialog)->currentIndex(), 0);
}

void TFPropTest::cancelKeepsFieldsNotReloaded() {
    TWindowRecords doc;
    doc.Area.Description = "kept";
    TFProp dialog;
    // Only queues the edits and the click, so it has to be called before RunPropertiesDialog. The
    // timer fires after this lambda has returned, which is why ok is captured by value; the dialog
    // outlives both and may be held by reference.
    const auto answer = [&dialog](bool ok) {
        QTimer::singleShot(0, &dialog, [&dialog, ok] {
            Type(TFPropProbe::seBirth(dialog), QStringLiteral("5"));
            Type(TFPropProbe::seDelay(dialog), QStringLiteral("300"));
            TFPropProbe::EditDescription(dialog)->setText(QStringLiteral("typed"));
            TFPropProbe::cbDemoObject(dialog)->setCurrentIndex(2);
            (ok ? TFPropProbe::bbOK(dialog) : TFPropProbe::bbCancel(dialog))->click();
        });
    };
    answer(false);
    QVERIFY(!RunPropertiesDialog(dialog, doc.Records(), doc.Hooks()));
    QCOMPARE(doc.Area.Rule, RuleOfSpins(3, 2, 3));
    QCOMPARE(doc.Delay, 0);
    QCOMPARE(doc.Area.Description, std::string("kept"));
    // The other records would look the same after an apply that changed nothing, but a hook count
    // of 0 shows that Cancel did not start an apply at all.
    QCOMPARE(doc.Hidden, 0);
    // Demo mode reads the list itself, so the choice is in force already.
    QCOMPARE(TFPropProbe::cbDemoObject(dialog)->currentIndex(), 2);

    // The next showing reloads the description but keeps the rule and delay,
    // which an OK without further edits then applies.
    dialog.FormShow(doc.Values());
    QCOMPARE(TFPropProbe::EditDescription(dialog)->text(), QStringLiteral("kept"));
    QCOMPARE(TFPropProbe::seBirth(dialog)->Value(), 5);
    QCOMPARE(TFPropProbe::seDelay(dialog)->Value(), 300);
    ApplyProperties(dialog, doc.Records(), doc.Hooks());
    // The 5 was typed before the Cancel. It reaches the Area now because the field still held it,
    // together with the untouched band 2 to 3.
    QCOMPARE(doc.Area.Rule, RuleOfSpins(5, 2, 3));
    QCOMPARE(doc.Delay, 300);

    answer(true);
    QVERIFY(RunPropertiesDialog(dialog, doc.Records(), doc.Hooks()));
    QCOMPARE(doc.Area.Description, std::string("typed"));
}

void TFPropTest::eachChangeRedrawsTheLeast_data() {
    QTest::addColumn<TDialogEdit>("edit");
    QTest::addColumn<int>("relayouts");
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<int>("counters");
    // The numbers are the expected relayouts, refreshes and counter updates, in that order. The
    // rows follow those of planDoesTheLeast but go through the real controls, so they also cover
    // the path from a control to the applied values.
    const auto row = [](const char* name, TDialogEdit edit, int relayouts, int refreshes,
                        int counters) {
        QTest::newRow(name) << edit << relayouts << refreshes << counters;
    };
    row(
        "nothing", [](TFProp&) {}, 0, 0, 0);
    row(
        "model", [](TFProp& d) { TFPropProbe::rgModel(d)->Button(amIsland)->click(); }, 0, 0, 0);
    row(
        "rule", [](TFProp& d) { Type(TFPropProbe::seBirth(d), QStringLiteral("4")); }, 0, 0, 0);
    row(
        "delay", [](TFProp& d) { Type(TFPropProbe::seDelay(d), QStringLiteral("250")); }, 0, 0, 0);
    row(
        "description",
        [](TFProp& d) { TFPropProbe::EditDescription(d)->setText(QStringLiteral("x")); }, 0, 0, 0);
    row(
        "right button", [](TFProp& d) { TFPropProbe::rbDeleting(d)->click(); }, 0, 0, 0);
    row(
        "animal colour",
        [](TFProp& d) {
            // Stands in for the colour dialog, which would otherwise wait for a user. An empty
            // optional means cancelled; a value is the colour picked.
            d.ChooseColor = [](TColor) { return std::optional<TColor>(0x0000FF); };
            TFPropProbe::AnimalImageDblClick(d);
        },
        0, 1, 0);
    row(
        "colour each off", [](TFProp& d) { TFPropProbe::chbColorEach(d)->click(); }, 0, 1, 0);
    // Clicking the label has to switch the check box just as a click on the box does, with the
    // same single refresh.
    row(
        "colour each off by its label", [](TFProp& d) { TFPropProbe::lGenClick(d); }, 0, 1, 0);
    row(
        "area colour",
        [](TFProp& d) {
            d.ChooseColor = [](TColor) { return std::optional<TColor>(0x404040); };
            TFPropProbe::AreaImageDblClick(d);
        },
        1, 0, 0);
    row(
        "animal size", [](TFProp& d) { Type(TFPropProbe::seSize(d), QStringLiteral("3")); }, 1, 0,
        0);
    row(
        "enlarged", [](TFProp& d) { Type(TFPropProbe::seColCount(d), QStringLiteral("100")); }, 1,
        0, 0);
    row(
        "shrunk", [](TFProp& d) { Type(TFPropProbe::seRowCount(d), QStringLiteral("10")); }, 1, 0,
        1);
    row(
        "background",
        [](TFProp& d) {
            // With no picture known, checking the box asks for a file, so the stub has to be in
            // place before the click.
            d.ChoosePictureFile = [](const QString&) { return g_redFile; };
            TFPropProbe::cbBack(d)->click();
        },
        1, 0, 0);
}

void TFPropTest::eachChangeRedrawsTheLeast() {
    QFETCH(TDialogEdit, edit);
    QFETCH(int, relayouts);
    QFETCH(int, refreshes);
    QFETCH(int, counters);
    TWindowRecords doc;
    TFProp dialog;
    // Loads the dialog from the records first, so the row's edit is the only difference between
    // fields and records when they are applied.
    dialog.FormShow(doc.Values());
    dialog.show();
    edit(dialog);
    ApplyProperties(dialog, doc.Records(), doc.Hooks());
    // The hook runs once even in the row that changes nothing, so it belongs to the apply itself
    // and not to a particular change.
    QCOMPARE(doc.Hidden, 1);
    QCOMPARE(doc.Relayouts, relayouts);
    QCOMPARE(doc.Refreshes, refreshes);
    QCOMPARE(doc.Counters, counters);
    QCOMPARE(doc.AgeStart, ComputeAgeStart(doc.Look.AnimalColor));
}

void TFPropTest::colourTargetAndColourDialog() {
    TWindowRecords doc;
    TFProp dialog;
    QList<TColor> asked;
    // The stub captures this by reference, so assigning to it further down changes what the next
    // colour choice returns without installing a new stub.
    std::optional<TColor> answer = 0x0000FF;
    dialog.ChooseColor = [&](TColor initial) {
        asked.append(initial);
        return answer;
    };
    dialog.FormShow(doc.Values());
    dialog.show();
    // No item is selected in the list until the Appearance page is opened, which then picks the
    // animal as the target.
    QCOMPARE(TFPropProbe::cbItems(dialog)->currentIndex(), -1);
    TFPropProbe::PropPages(dialog)->setCurrentIndex(ppAppearance);
    QCOMPARE(TFPropProbe::ColorTarget(dialog), TColorTarget::Animal);
    QCOMPARE(TFPropProbe::cbItems(dialog)->currentText(), QStringLiteral("Animal"));

    QTest::mouseClick(TFPropProbe::AreaImage(dialog), Qt::LeftButton, {}, QPoint(100, 60));
    QCOMPARE(TFPropProbe::ColorTarget(dialog), TColorTarget::Area);
    QCOMPARE(TFPropProbe::cbItems(dialog)->currentText(), QStringLiteral("Area"));
    TFPropProbe::bbColor(dialog)->click();
    // The colour dialog has to start from the target's present colour. The records can be compared
    // here because picks stay in the dialog until an apply.
    QCOMPARE(asked, QList<TColor>{doc.Look.AreaColor});
    QCOMPARE(TFPropProbe::PickedAreaColor(dialog), 0x0000FF);
    QCOMPARE(TFPropProbe::AreaImage(dialog)->Color(), 0x0000FF);

    // A double click on the Animal picks the target and opens the dialog.
    answer = 0x00FFFF;
    QTest::mouseDClick(TFPropProbe::AnimalImage(dialog), Qt::LeftButton);
    QCOMPARE(TFPropProbe::ColorTarget(dialog), TColorTarget::Animal);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.last(), doc.Look.AnimalColor);
    QCOMPARE(TFPropProbe::PickedAnimalColor(dialog), 0x00FFFF);
    QCOMPARE(TFPropProbe::AnimalImage(dialog)->Color(), 0x00FFFF);

    // Cancelled, nothing changes.
    answer.reset();
    // The choice is now empty, so the last picked colour must stay and not fall back to the one in
    // the records.
    TFPropProbe::bbColor(dialog)->click();
    QCOMPARE(TFPropProbe::PickedAnimalColor(dialog), 0x00FFFF);

    // A new area colour leaves the picked picture in front.
    dialog.ChoosePictureFile = [](const QString&) { return g_redFile; };
    TFPropProbe::bbPicture(dialog)->click();
    answer = 0x101010;
    TFPropProbe::AreaImageDblClick(dialog);
    // Both colour and picture have to be kept: the colour is stored for when the background is
    // switched off, but must not push the picture off the preview.
    QVERIFY(TFPropProbe::AreaImage(dialog)->HasPicture());
    QCOMPARE(TFPropProbe::PickedAreaColor(dialog), 0x101010);
}

void TFPropTest::backgroundWithKnownFile() {
    TWindowRecords doc;
    doc.Look.Background = true;
    doc.Look.BackgroundFile = g_redFile.toStdString();
    TFProp dialog;
    int asked = 0;
    // Counts the requests and returns no file, so a dialog that asked needlessly is caught by the
    // count further down.
    dialog.ChoosePictureFile = [&asked](const QString&) {
        ++asked;
        return QString();
    };
    dialog.FormShow(doc.Values());
    QVERIFY(TFPropProbe::cbBack(dialog)->isChecked());
    QVERIFY(TFPropProbe::AreaImage(dialog)->HasPicture());
    QCOMPARE(qRed(TFPropProbe::AreaImage(dialog)->Picture().pixel(0, 0)), 255);
    QCOMPARE(TagOf(TFPropProbe::cbBack(dialog)), static_cast<int>(TPropText::Background));

    // Clearing the box keeps the file for later.
    TFPropProbe::cbBack(dialog)->click();
    QVERIFY(!TFPropProbe::AreaImage(dialog)->HasPicture());
    QCOMPARE(TFPropProbe::AreaImage(dialog)->Color(), doc.Look.AreaColor);
    ApplyProperties(dialog, doc.Records(), doc.Hooks());
    QVERIFY(!doc.Look.Background);
    QCOMPARE(QString::fromStdString(doc.Look.BackgroundFile), g_redFile);
    // Switching the background off is a single relayout; keeping the file name adds no second one.
    QCOMPARE(doc.Relayouts, 1);

    // The next showing checks it again without asking and shows the picture.
    dialog.FormShow(doc.Values());
    TFPropProbe::cbBack(dialog)->click();
    QCOMPARE(asked, 0);
    QVERIFY(TFPropProbe::AreaImage(dialog)->HasPicture());
    ApplyProperties(dialog, doc.Records(), doc.Hooks());
    QVERIFY(doc.Look.Background);
}

void TFPropTest::backgroundWithoutFileAsksForOne() {
    TWindowRecords doc;
    TFProp dialog;
    QStringList folders;
    dialog.ChoosePictureFile = [&folders](const QString& folder) {
        folders.append(folder);
        return QString();
    };
    dialog.FormShow(doc.Values());
    TFPropProbe::cbBack(dialog)->click();
    // Asked exactly once, and with an empty folder, because there is no known file whose folder
    // could serve as a start.
    QCOMPARE(folders, QStringList{QString()});
    // Cancelling the file choice does not clear the box. On with no file is therefore a state that
    // can be applied and that a later showing has to cope with.
    QVERIFY(TFPropProbe::cbBack(dialog)->isChecked());
    ApplyProperties(dialog, doc.Records(), doc.Hooks());
    QVERIFY(doc.Look.Background);
    QVERIFY(doc.Look.BackgroundFile.empty());

    // Showing with the background on but no file does not ask either.
    dialog.FormShow(doc.Values());
    QCOMPARE(folders.size(), 1);
    QVERIFY(!TFPropProbe::AreaImage(dialog)->HasPicture());
}

void TFPropTest::browsePassesOverUnreadable_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("taken");
    // The paths come from members and globals set in initTestCase, which has run by the time Qt
    // Test asks for these rows.
    QTest::newRow("bitmap") << g_blueFile << true;
    QTest::newRow("no picture") << g_junkFile << false;
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("gone.bmp")) << false;
    QTest::newRow("cancelled") << QString() << false;
}

void TFPropTest::browsePassesOverUnreadable() {
    QFETCH(QString, file);
    QFETCH(bool, taken);
    TWindowRecords doc;
    // A picture known beforehand gives a refused choice something to preserve, and makes the
    // browse start in its folder, which is the test's temporary directory.
    doc.Look.BackgroundFile = g_redFile.toStdString();
    TFProp dialog;
    QString folder;
    dialog.ChoosePictureFile = [&](const QString& from) {
        folder = from;
        return file;
    };
    dialog.FormShow(doc.Values());
    TFPropProbe::bbPicture(dialog)->click();
    QCOMPARE(folder, m_dir.path());
    QCOMPARE(TFPropProbe::PickedPictureFile(dialog), taken ? file : g_redFile);
    // An accepted file also switches the background on and checks the box; a refused one leaves
    // both off, so browsing has no half-way result.
    QCOMPARE(TFPropProbe::PickedPictureOn(dialog), taken);
    QCOMPARE(TFPropProbe::cbBack(dialog)->isChecked(), taken);
    QCOMPARE(TFPropProbe::AreaImage(dialog)->HasPicture(), taken);
    QCOMPARE(TFPropProbe::iLoad(dialog).isNull(), !taken);
}

void TFPropTest::resizeKeepsAnimals_data() {
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("counters");
    QTest::newRow("enlarged") << 100 << 50 << 4 << 0;
    // In a grid of 10 by 10 the indices run from 0 to 9, so (5, 5) and (9, 9) stay while (10, 3)
    // falls just outside and (64, 34) far outside: 2 of the 4 are left.
    QTest::newRow("shrunk") << 10 << 10 << 2 << 1;
}

void TFPropTest::resizeKeepsAnimals() {
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(int, number);
    QFETCH(int, counters);
    TWindowRecords doc;
    const QList<QPoint> animals{{5, 5}, {9, 9}, {10, 3}, {64, 34}};
    for (const QPoint& a : animals) doc.Area.cells.SetCell(a.x(), a.y(), {7, 2});
    doc.Area.Number = 4;
    doc.Area.Generation = 12;
    TFProp dialog;
    dialog.FormShow(doc.Values());
    Type(TFPropProbe::seColCount(dialog), QString::number(cols));
    Type(TFPropProbe::seRowCount(dialog), QString::number(rows));
    ApplyProperties(dialog, doc.Records(), doc.Hooks());

    QCOMPARE(doc.Area.cells.ColCount(), cols);
    QCOMPARE(doc.Area.cells.RowCount(), rows);
    for (const QPoint& a : animals) {
        // Looks only at animals that lie inside the new grid, and compares both parts of the cell,
        // so one that survived with altered data is noticed.
        if (a.x() < cols && a.y() < rows)
            QCOMPARE(doc.Area.cells.Cell(a.x(), a.y()), (TCell{7, 2}));
    }
    // Counts the cells afresh, while the next check reads the stored number; both have to agree
    // after a shrink.
    QCOMPARE(CountAnimals(doc.Area.cells), number);
    QCOMPARE(doc.Area.Number, number);
    QCOMPARE(doc.Area.Generation, 12);
    QCOMPARE(doc.Counters, counters);
    // Columns and rows changed together and still cost a single relayout.
    QCOMPARE(doc.Relayouts, 1);
}

void TFPropTest::sizeFieldSnapsTo16() {
    TFProp dialog;
    dialog.show();
    TFPropProbe::PropPages(dialog)->setCurrentIndex(ppAppearance);
    // The field corrects itself while typing: 2 is accepted, the following 0 makes 20, and the
    // text at once becomes 16. The animal preview has to follow the corrected size.
    Type(TFPropProbe::seSize(dialog), QStringLiteral("20"));
    QCOMPARE(TFPropProbe::seSize(dialog)->text(), QStringLiteral("16"));
    QCOMPARE(TFPropProbe::AnimalImage(dialog)->size(), QSize(16, 16));
    Type(TFPropProbe::seSize(dialog), QStringLiteral("4"));
    QCOMPARE(TFPropProbe::AnimalImage(dialog)->size(), QSize(4, 4));
    // Letters cannot be typed; a cleared field reads as the minimum.
    Type(TFPropProbe::seSize(dialog), QStringLiteral("x"));
    // The old text was selected when the letter came. A refused key must not delete the selection
    // either, so 4 is still there.
    QCOMPARE(TFPropProbe::seSize(dialog)->text(), QStringLiteral("4"));
    TFPropProbe::seSize(dialog)->Editor()->clear();
    QCOMPARE(TFPropProbe::seSize(dialog)->Value(), 1);
}

void TFPropTest::missingStorageLeavesTheArea() {
    TWindowRecords doc;
    doc.Area.cells.SetState(3, 4, csAgeFirst);
    doc.Area.Number = 1;
    // Full copies taken before the attempt, to compare the records against once it has failed.
    const TArea before = doc.Area;
    const TAppearance look = doc.Look;
    TFProp dialog;
    dialog.FormShow(doc.Values());
    // 1024 by 1024 makes 1,048,576 cells, so even at one byte each the new grid needs more than
    // the 524,288 bytes given to the watch. The size and rule typed below are there to show that
    // they are not applied ahead of the grid.
    Type(TFPropProbe::seColCount(dialog), QStringLiteral("1024"));
    Type(TFPropProbe::seRowCount(dialog), QStringLiteral("1024"));
    Type(TFPropProbe::seSize(dialog), QStringLiteral("2"));
    Type(TFPropProbe::seBirth(dialog), QStringLiteral("1"));

    bool failed = false;
    {
        // Kept in a block of its own so that the watch ends before the checks, which may allocate
        // memory themselves.
        probe::TAllocationWatch watch(512 * 1024);
        try {
            ApplyProperties(dialog, doc.Records(), doc.Hooks());
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    }
    QVERIFY(failed);
    QCOMPARE(doc.Area.ColCount, before.ColCount);
    QCOMPARE(doc.Area.RowCount, before.RowCount);
    QVERIFY(doc.Area.cells == before.cells);
    // The rule and the animal size need no large storage, yet they too must keep their old values:
    // an apply that fails on the grid leaves nothing half done.
    QCOMPARE(doc.Area.Rule, before.Rule);
    QCOMPARE(doc.Look.AnimalSize, look.AnimalSize);
    QCOMPARE(doc.Relayouts, 0);
    // An override cursor left behind by the exception would stay on show across the whole
    // application.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TFPropTest::languageRetitles() {
    TFProp dialog;
    // These choices are made before the change of language, to prove that refilling the captions
    // and lists does not reset what was selected.
    TFPropProbe::rgModel(dialog)->SetItemIndex(amVertClosed);
    TFPropProbe::cbDemoObject(dialog)->setCurrentIndex(2);
    TFPropProbe::cbDemoPos(dialog)->setCurrentIndex(1);
    dialog.ApplyLanguage(lang::LanguageTablesFor(lang::Russian), lang::Russian);
    QCOMPARE(TFPropProbe::PropPages(dialog)->tabText(ppMix), QStringLiteral("Разное"));
    for (QLabel* animals : {TFPropProbe::lAnimals1(dialog), TFPropProbe::lAnimals2(dialog),
                            TFPropProbe::lAnimals3(dialog)}) {
        QCOMPARE(animals->text(), QStringLiteral("Особей"));
    }
    QCOMPARE(TFPropProbe::rgModel(dialog)->title(), QStringLiteral("Модель Ареала"));
    QCOMPARE(TFPropProbe::rgModel(dialog)->Button(amVertClosed)->text(),
             QStringLiteral("&Вертик. Замкнутый"));
    QCOMPARE(TFPropProbe::rgModel(dialog)->ItemIndex(), int(amVertClosed));
    // Still the entry at index 2, now under its Russian name.
    QCOMPARE(TFPropProbe::cbDemoObject(dialog)->currentText(),
             QStringLiteral("Все в случайном порядке"));
    QCOMPARE(TFPropProbe::cbDemoPos(dialog)->currentText(), QStringLiteral("В центре"));
    QCOMPARE(TFPropProbe::bbOK(dialog)->text(), QStringLiteral("OK"));
    dialog.FormShow(TPropValues{});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Свойства"));
    QCOMPARE(TFPropProbe::cbItems(dialog)->itemText(0), QStringLiteral("Особь"));
    QCOMPARE(TFPropProbe::cbItems(dialog)->itemText(1), QStringLiteral("Ареал"));
}

void TFPropTest::sizeStaysWhenPagesChange() {
    TFProp dialog;
    dialog.ApplyLanguage(lang::LanguageTablesFor(lang::Russian), lang::Russian);
    dialog.FormShow(TPropValues{});
    // Shown first on a small page, as after a visit there last time.
    TFPropProbe::PropPages(dialog)->setCurrentIndex(ppMix);
    dialog.show();
    QCoreApplication::processEvents();
    // Taken after the pending events, when the layout has settled. The dialog opened on a small
    // page, so one sized for just that page would grow when a larger one comes up.
    const QSize size = dialog.size();
    for (int page : {ppGeneral, ppAppearance, ppAdvanced, ppMix}) {
        TFPropProbe::PropPages(dialog)->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QCOMPARE(dialog.size(), size);
    }
}

void TFPropTest::bigAreaKeepsItsSize_data() {
    QTest::addColumn<TDialogEdit>("edit");
    QTest::addColumn<int>("cols");
    const auto row = [](const char* name, TDialogEdit edit, int cols) {
        QTest::newRow(name) << edit << cols;
    };
    // 2000 columns is more than the 1024 a typed number may reach. Loading such an area and
    // changing something else must not clamp it.
    row(
        "only the delay", [](TFProp& d) { Type(TFPropProbe::seDelay(d), QStringLiteral("100")); },
        2000);
    row(
        "passing through the field",
        [](TFProp& d) {
            TFPropProbe::seColCount(d)->setFocus();
            TFPropProbe::EditDescription(d)->setFocus();
        },
        2000);
    // The text passes through 2, 20 and 200 before it is 2000 again. The area's own size has to be
    // accepted at the end, although another number above 1024 is not.
    row(
        "typed back the same",
        [](TFProp& d) { Type(TFPropProbe::seColCount(d), QStringLiteral("2000")); }, 2000);
    row(
        "typed above", [](TFProp& d) { Type(TFPropProbe::seColCount(d), QStringLiteral("3000")); },
        1024);
    row(
        "typed below", [](TFProp& d) { Type(TFPropProbe::seColCount(d), QStringLiteral("0")); }, 1);
    // One step down from 2000 is 1999, still above the limit, so the first press of the arrow
    // already lands on 1024.
    row(
        "arrow down",
        [](TFProp& d) { QTest::keyClick(TFPropProbe::seColCount(d)->Editor(), Qt::Key_Down); },
        1024);
}

void TFPropTest::bigAreaKeepsItsSize() {
    QFETCH(TDialogEdit, edit);
    QFETCH(int, cols);
    TWindowRecords doc;
    doc.Area.ColCount = 2000;
    doc.Area.RowCount = 3;
    // Has to follow the two counts above, since it sizes the cells by them; the cell set next
    // would otherwise lie outside the grid.
    SetAreaSize(doc.Area);
    // The last column and the last row, so the loss of a single column would already drop this
    // animal and bring the number to 0.
    doc.Area.cells.SetState(1999, 2, csAgeFirst);
    doc.Area.Number = 1;
    TFProp dialog;
    dialog.FormShow(doc.Values());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The row that passes through the field depends on real focus changes, which Qt delivers only
    // in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(TFPropProbe::seColCount(dialog)->text(), QStringLiteral("2000"));
    edit(dialog);
    ApplyProperties(dialog, doc.Records(), doc.Hooks());
    QCOMPARE(doc.Area.ColCount, cols);
    QCOMPARE(doc.Area.cells.ColCount(), cols);
    QCOMPARE(doc.Area.RowCount, 3);
    QCOMPARE(doc.Area.Number, cols == 2000 ? 1 : 0);
    QCOMPARE(doc.Relayouts, cols == 2000 ? 0 : 1);
}

void TFPropTest::longDescriptionSurvives() {
    // Every byte value, the control characters and the set's hole at 0x98
    // included, and longer than a line edit holds by default.
    std::string bytes;
    while (bytes.size() < 40000) {
        // Whole runs of 256 bytes are added until 40,000 is reached, which gives 157 runs or
        // 40,192 bytes. That is more than the 32,767 characters a QLineEdit holds by default.
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    }
    TWindowRecords doc;
    doc.Area.Description = bytes;
    TFProp dialog;
    dialog.FormShow(doc.Values());
    dialog.show();
    ApplyProperties(dialog, doc.Records(), doc.Hooks());
    // The description was shown but not edited, so it has to come back byte for byte, even for
    // bytes that a text field cannot display.
    QVERIFY(doc.Area.Description == bytes);

    // Typing at its end adds to it instead of cutting it.
    dialog.FormShow(doc.Values());
    // Puts the caret at the end without selecting; typed over a selection, the two letters would
    // replace the whole description.
    TFPropProbe::EditDescription(dialog)->end(false);
    QTest::keyClicks(TFPropProbe::EditDescription(dialog), QStringLiteral("ok"));
    ApplyProperties(dialog, doc.Records(), doc.Hooks());
    QVERIFY(doc.Area.Description == bytes + "ok");

    // Megabytes are shown by their start, read only, and kept byte for byte;
    // the edit holds no more than that start.
    std::string huge;
    while (huge.size() < 10'000'000) huge += bytes;
    doc.Area.Description = huge;
    dialog.FormShow(doc.Values());
    QVERIFY(TFPropProbe::EditDescription(dialog)->isReadOnly());
    QVERIFY(TFPropProbe::EditDescription(dialog)->text().size() < 1000);
    // The tool tip has to name the full length in bytes, as the shortened text in the field gives
    // no hint of how much is there.
    QVERIFY(TFPropProbe::EditDescription(dialog)->toolTip().contains(QString::number(huge.size())));
    // Keys sent to the read-only field must go nowhere. Had they been taken, an apply could
    // replace megabytes with the short start shown.
    QTest::keyClicks(TFPropProbe::EditDescription(dialog), QStringLiteral("lost"));
    ApplyProperties(dialog, doc.Records(), doc.Hooks());
    QVERIFY(doc.Area.Description == huge);
    // A short one is editable again.
    doc.Area.Description = "short";
    dialog.FormShow(doc.Values());
    QVERIFY(!TFPropProbe::EditDescription(dialog)->isReadOnly());
    QCOMPARE(TFPropProbe::EditDescription(dialog)->text(), QStringLiteral("short"));
}

void TFPropTest::tabFollowsThePage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("popupOn");
    QTest::addColumn<QStringList>("order");
    // The expected stops, counted from the tab bar. This row goes the whole way round and ends on
    // the tab bar again, while the Appearance and Advanced rows end at OK.
    QTest::newRow("General") << int(ppGeneral) << true
                             << QStringList{"EditDescription", "rgModel", "seColCount",
                                            "seRowCount",      "bbOK",    "bbCancel",
                                            "PropPages"};
    QTest::newRow("Appearance") << int(ppAppearance) << true
                                << QStringList{"cbItems", "bbColor",   "chbColorEach", "seSize",
                                               "cbBack",  "bbPicture", "bbOK"};
    QTest::newRow("Advanced") << int(ppAdvanced) << true
                              << QStringList{"seBirth",   "seDeathMin", "seDeathMax", "EditRule",
                                             "bbRestore", "seDelay",    "bbOK"};
    // The two radio buttons are a single stop, and Tab lands on the one that is checked: rbPopup
    // here, rbDeleting in the next row.
    QTest::newRow("Miscellaneous, popup")
        << int(ppMix) << true
        << QStringList{"cbDemoObject", "cbDemoPos", "rbPopup", "bbOK", "bbCancel", "PropPages"};
    QTest::newRow("Miscellaneous, deleting")
        << int(ppMix) << false
        << QStringList{"cbDemoObject", "cbDemoPos", "rbDeleting", "bbOK", "bbCancel", "PropPages"};
}

void TFPropTest::tabFollowsThePage() {
    QFETCH(int, page);
    QFETCH(bool, popupOn);
    QFETCH(QStringList, order);
    TWindowRecords doc;
    // The name rgModel below is tied to this model's button, so the General row passes only if Tab
    // enters the group at the checked button.
    doc.Area.Model = amHorzClosed;
    doc.PopupOn = popupOn;
    TFProp dialog;
    dialog.FormShow(doc.Values());
    TFPropProbe::PropPages(dialog)->setCurrentIndex(page);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QList<std::pair<QWidget*, QString>> names{
        {TFPropProbe::EditDescription(dialog), "EditDescription"},
        {TFPropProbe::rgModel(dialog)->Button(amHorzClosed), "rgModel"},
        {TFPropProbe::seColCount(dialog), "seColCount"},
        {TFPropProbe::seRowCount(dialog), "seRowCount"},
        {TFPropProbe::cbItems(dialog), "cbItems"},
        {TFPropProbe::bbColor(dialog), "bbColor"},
        {TFPropProbe::chbColorEach(dialog), "chbColorEach"},
        {TFPropProbe::seSize(dialog), "seSize"},
        {TFPropProbe::cbBack(dialog), "cbBack"},
        {TFPropProbe::bbPicture(dialog), "bbPicture"},
        {TFPropProbe::seBirth(dialog), "seBirth"},
        {TFPropProbe::seDeathMin(dialog), "seDeathMin"},
        {TFPropProbe::seDeathMax(dialog), "seDeathMax"},
        {TFPropProbe::EditRule(dialog), "EditRule"},
        {TFPropProbe::bbRestore(dialog), "bbRestore"},
        {TFPropProbe::seDelay(dialog), "seDelay"},
        {TFPropProbe::cbDemoObject(dialog), "cbDemoObject"},
        {TFPropProbe::cbDemoPos(dialog), "cbDemoPos"},
        {TFPropProbe::rbPopup(dialog), "rbPopup"},
        {TFPropProbe::rbDeleting(dialog), "rbDeleting"},
        {TFPropProbe::bbOK(dialog), "bbOK"},
        {TFPropProbe::bbCancel(dialog), "bbCancel"},
        {TFPropProbe::PropPages(dialog)->tabBar(), "PropPages"}};
    // A widget outside the list is reported by its class name, so a failed comparison tells where
    // the focus went instead of merely that it was wrong.
    const auto name = [&names](QWidget* w) {
        for (const auto& [widget, text] : names) {
            if (widget == w) return text;
        }
        return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("none");
    };
    // The focus starts on the tab bar itself and not on the tab widget around it, which is also
    // the widget the list above knows as PropPages.
    TFPropProbe::PropPages(dialog)->tabBar()->setFocus();
    QStringList seen;
    for (int i = 0; i < order.size(); ++i) {
        // The key goes to whichever widget holds the focus at the time, as it would from a
        // keyboard, so each press continues from the stop before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.append(name(QApplication::focusWidget()));
    }
    QCOMPARE(seen, order);
}

void TFPropTest::tabReturnsToTheNewlyChecked() {
    TWindowRecords doc;
    doc.Area.Model = amClosed;
    TFProp dialog;
    dialog.FormShow(doc.Values());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    TFPropProbe::EditDescription(dialog)->setFocus();
    QTest::keyClick(TFPropProbe::EditDescription(dialog), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), TFPropProbe::rgModel(dialog)->Button(amClosed));
    // The arrows still move along the group and check as they go.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // The arrow has checked the next model. Tab must then leave the group for seColCount instead
    // of stopping at another of its buttons.
    QCOMPARE(TFPropProbe::rgModel(dialog)->ItemIndex(), int(amHorzClosed));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), TFPropProbe::seColCount(dialog));
    // A click elsewhere in the group, then back into it from below.
    TFPropProbe::rgModel(dialog)->Button(amVertClosed)->click();
    // click() checks a button without moving the focus, which is still on seColCount. Backtab has
    // to enter at the newly checked amVertClosed and not at amHorzClosed, where the focus was
    // last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), TFPropProbe::rgModel(dialog)->Button(amVertClosed));
}

void TFPropTest::textsFitTheFont_data() {
    // The shared rows supply the columns points and language that the test fetches.
    test::AddFontRows();
}

void TFPropTest::textsFitTheFont() {
    QFETCH(qreal, points);
    QFETCH(int, language);
    // Has to come before the dialog, so that its controls are laid out with this font. Being
    // declared first it is also destroyed last, after the dialog is gone.
    const test::TApplicationFont font(points);
    TFProp dialog;
    dialog.ApplyLanguage(lang::LanguageTablesFor(language), language);
    dialog.FormShow(TPropValues{});
    dialog.show();
    // Only the page in front is visible and laid out, so each is brought up and its events handled
    // before the texts are measured.
    for (int page : {ppGeneral, ppAppearance, ppAdvanced, ppMix}) {
        TFPropProbe::PropPages(dialog)->setCurrentIndex(page);
        QCoreApplication::processEvents();
        VERIFY_ALL_TEXTS_SHOW(&dialog);
    }
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TFPropTest)
#include "TFPropTest.moc"
