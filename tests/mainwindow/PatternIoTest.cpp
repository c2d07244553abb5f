// SPDX-License-Identifier: MIT
// Life pattern files in Open and Save, pattern text on the clipboard and
// files dropped on the window, through the real handlers.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include "AreaGeometry.h"
#include "DialogAnswer.h"
#include "DialogControls.h"
#include "DialogProbe.h"
#include "PatternFormats.h"
#include "Rule.h"
#include "TFMain.h"
#include "TFMainProbe.h"

using namespace vorb;

namespace {

using testing::TAnswer;
using TReply = testing::TSaveChangesAnswer::TReply;

constexpr int kPitch = 7;  // the default AnimalSize 6 plus the grid line

void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void Open(TFMain& w, const QString& path) {
    TAnswer answer(path);
    answer.Arm();
    TFMainProbe::Files(w).Open();
    QVERIFY(answer.Seen);
}

// Saves through the dialog; filter, when given, is chosen first as a user
// picks it in the file type box.
void Save(TFMain& w, const QString& path, int filter = -1) {
    TAnswer answer(path);
    std::function<void()> choose = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(5, &answer.Alive, choose);
            return;
        }
        if (filter >= 0) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            types->setCurrentIndex(filter);
            emit types->activated(filter);  // as a pick in the box sends both
            emit types->textActivated(types->currentText());
        }
        answer.Arm();
    };
    QTimer::singleShot(0, &answer.Alive, choose);
    TFMainProbe::Files(w).Save();
    QVERIFY(answer.Seen);
}

std::vector<QPoint> LiveCells(const TAnimals& cells) {
    std::vector<QPoint> live;
    for (int c = 0; c < cells.ColCount(); ++c)
        for (int r = 0; r < cells.RowCount(); ++r)
            if (IsAlive(cells.State(c, r))) live.push_back({c, r});
    return live;
}

// The pattern's living cells from its top left living corner.
std::vector<QPoint> Shape(const pattern::TPattern& p) {
    std::vector<QPoint> live;
    int left = p.Width, top = p.Height;
    for (int c = 0; c < p.Width; ++c)
        for (int r = 0; r < p.Height; ++r)
            if (p.IsAlive(c, r)) {
                live.push_back({c, r});
                left = std::min(left, c);
                top = std::min(top, r);
            }
    for (QPoint& cell : live) cell -= QPoint(left, top);
    return live;
}

// The Select tool, then a drag over the cells from (c0, r0) to (c1, r1).
void SelectCells(TFMain& w, int c0, int r0, int c1, int r1) {
    TFMainProbe::Action(w, TCommand::Select)->trigger();
    QWidget* area = w.findChild<TAreaWidget*>(QStringLiteral("Area"));
    const QPoint from = CellToPixel(c0, r0, 6) + QPoint(3, 3);
    const QPoint to = CellToPixel(c1, r1, 6) + QPoint(3, 3);
    QTest::mouseMove(area, from);
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QTest::mouseMove(area, from);
    QTest::mouseMove(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

std::string RuleOf(const TArea& area) {
    return RuleText(area.Rule);
}
void SetRule(TArea& area, const char* rule) {
    area.Rule = *ParseRule(rule);
}

// Edit > Paste Pattern.
QAction* PastePattern(TFMain& w) {
    return TFMainProbe::Action(w, TCommand::PastePattern);
}

// What the clipboard would hold after another program copied text.
void ForeignText(const QByteArray& text) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
}

// The drop of the URLs on the window, as a file manager makes it.
void DropUrls(TFMain& w, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &drop);
    QCoreApplication::processEvents();
}

const QByteArray kGliderRle =
    "#N Glider\n#C \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n"
    "x = 3, y = 3, rule = B36/S23:T80,40\nbo$2bo$3o!\n";

}  // namespace

class PatternIoTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        QGuiApplication::clipboard()->clear();
    }
    void openPattern_data();
    void openPattern();
    void openPatternTakesRuleModelAndComments();
    void patternsAreKnownByTheirExtension();
    void ruleLessPatternIsLife_data();
    void ruleLessPatternIsLife();
    void refusedPatternSaysWhy_data();
    void refusedPatternSaysWhy();
    void commentsAndPlaceSurviveOpenAndSave();
    void saveAsPatternAndReadBack();
    void plainSaveKeepsThePatternFormat();
    void copyPutsRleText();
    void pasteForeignText_data();
    void pasteForeignText();
    void pasteAfterOwnCopyUsesTheRegion();
    void pasteWhileFloatingDropsTheFirstRegion();
    void pasteLargerThanTheAreaIsRefused();
    void pasteEnabledFollowsBothSources();
    void clipboardIsFetchedOnlyWhenPasting();
    void droppedFileOpens();
    void hostileDropsAreIgnored_data();
    void hostileDropsAreIgnored();

private:
    QTemporaryDir m_dir;
};

// With room to evolve: centred in an Area of 1024 x 1024, or of the pattern
// with its own size free on each side where that is larger, whatever the
// Area before; the extension tells the format.
void PatternIoTest::openPattern_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QPoint>("firstCell");  // the pattern's top left in the Area

    QTest::newRow("rle centred") << "blinker.rle" << QByteArray("x = 3, y = 1\n3o!\n")
                                 << QSize(1024, 1024) << QPoint(510, 511);
    QTest::newRow("cells centred") << "block.cells" << QByteArray("!Name: Block\nOO\nOO\n")
                                   << QSize(1024, 1024) << QPoint(511, 511);
    QTest::newRow("lif") << "glider.lif" << QByteArray("#Life 1.06\n0 0\n1 1\n2 1\n")
                         << QSize(1024, 1024) << QPoint(510, 511);
    QTest::newRow("wider than a third of the Area")
        << "wide.rle" << QByteArray("x = 400, y = 1\no398bo!\n") << QSize(1200, 1024)
        << QPoint(400, 511);
    QTest::newRow("taller than a third of the Area")
        << "tall.rle" << QByteArray("x = 1, y = 400\no$398$o!\n") << QSize(1024, 1200)
        << QPoint(511, 400);
}

void PatternIoTest::openPattern() {
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(QSize, area);
    QFETCH(QPoint, firstCell);
    const QString path = m_dir.filePath(name);
    WriteText(path, text);
    const pattern::TPattern expected = *pattern::ReadPattern(text.toStdString());

    TFMain w;
    w.show();
    TFMainProbe::Area(w).Description = "old";
    TFMainProbe::Area(w).Model = amVertClosed;
    QElapsedTimer opening;
    opening.start();
    Open(w, path);
    // The Area's view is large, and still opens at once.
    QVERIFY2(opening.elapsed() < 3000, qPrintable(QString::number(opening.elapsed())));
    QCOMPARE(int(TFMainProbe::Area(w).Model), int(amVertClosed));
    QCOMPARE(QSize(TFMainProbe::Area(w).cells.ColCount(), TFMainProbe::Area(w).cells.RowCount()),
             area);
    QCOMPARE(QSize(TFMainProbe::Area(w).ColCount, TFMainProbe::Area(w).RowCount), area);
    std::vector<QPoint> want;
    for (int c = 0; c < expected.Width; ++c)
        for (int r = 0; r < expected.Height; ++r)
            if (expected.IsAlive(c, r)) want.push_back(firstCell + QPoint(c, r));
    QCOMPARE(LiveCells(TFMainProbe::Area(w).cells), want);
    QCOMPARE(TFMainProbe::Area(w).Number, int(want.size()));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Number"))->text(), QString::number(want.size()));
    QCOMPARE(TFMainProbe::Area(w).Generation, 0);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - ") + name);
    QVERIFY(!TFMainProbe::Document(w).Modified && !TFMainProbe::Document(w).IsUntitled &&
            TFMainProbe::Editor(w).SelectTool());
    // The view was laid out for the new size, and starts where the pattern lies.
    QCOMPARE(w.findChild<TAreaWidget*>(QStringLiteral("Area"))->width(), area.width() * kPitch + 1);
    // The box's corners, and its middle, are in view where the box fits it;
    // also where the file opens before the window shows, from the command line.
    const auto inView = [&](TFMain& window) {
        QWidget* viewport =
            window.findChild<QScrollArea*>(QStringLiteral("AreaScrollBox"))->viewport();
        const auto shown = [&](QPoint cell) {
            return window.findChild<TAreaWidget*>(QStringLiteral("Area"))
                ->mapTo(viewport, CellToPixel(cell.x(), cell.y(), 6));
        };
        const QPoint last = firstCell + QPoint(expected.Width - 1, expected.Height - 1);
        const QRect box(shown(firstCell), shown(last));
        const bool fits = box.width() < viewport->width() && box.height() < viewport->height();
        return viewport->rect().contains(box.center()) && (!fits || viewport->rect().contains(box));
    };
    QVERIFY(inView(w));
    TFMain started;
    started.OpenFile(path);
    started.show();
    QVERIFY(QTest::qWaitForWindowExposed(&started));
    QVERIFY(inView(started));
}

void PatternIoTest::openPatternTakesRuleModelAndComments() {
    const QString path = m_dir.filePath(QStringLiteral("glider.rle"));
    WriteText(path, kGliderRle);
    TFMain w;
    w.show();
    TFMainProbe::Area(w).Model = amIsland;
    Open(w, path);
    QCOMPARE(RuleOf(TFMainProbe::Area(w)), std::string("B36/S23"));
    QCOMPARE(int(TFMainProbe::Area(w).Model), int(amClosed));  // ":T" is a torus of its size
    QCOMPARE(QSize(TFMainProbe::Area(w).cells.ColCount(), TFMainProbe::Area(w).cells.RowCount()),
             QSize(80, 40));
    // The comments in the Description's Windows-1251 bytes.
    QCOMPARE(TFMainProbe::Area(w).Description, std::string("Glider\n\xcf\xf0\xe8\xe2\xe5\xf2"));
    QCOMPARE(TFMainProbe::Area(w).Number, 5);

    // Without a rule a Life pattern; without a grid the document keeps its model.
    const QString plain = m_dir.filePath(QStringLiteral("plain.rle"));
    WriteText(plain, "x = 1, y = 1\no!\n");
    TFMainProbe::Area(w).Model = amHorzClosed;
    Open(w, plain);
    QCOMPARE(RuleOf(TFMainProbe::Area(w)), std::string("B3/S23"));
    QCOMPARE(int(TFMainProbe::Area(w).Model), int(amHorzClosed));
    QVERIFY(TFMainProbe::Area(w).Description.empty());

    // The Properties dialog shows the file's rule, so an OK keeps it.
    TFProp* prop = TFMainProbe::FProp(w);
    QTimer::singleShot(0, prop, [prop] { TFPropProbe::bbOK(prop)->click(); });
    TFMainProbe::Action(w, TCommand::Properties)->trigger();
    QCOMPARE(RuleOf(TFMainProbe::Area(w)), std::string("B3/S23"));
    QVERIFY(!TFMainProbe::Document(w).Modified);

    // A pattern file keeps the rule and the bounded grid, so changing either
    // in Properties is a change to save.
    const std::function<void(TFProp*)> changes[] = {
        [](TFProp* p) { TFPropProbe::EditRule(p)->setText(QStringLiteral("B3/S23")); },
        [](TFProp* p) {
            TFPropProbe::rgModel(p)->SetItemIndex((TFPropProbe::rgModel(p)->ItemIndex() + 1) %
                                                  TFPropProbe::rgModel(p)->Count());
        },
    };
    for (const auto& change : changes) {
        TFMain fresh;
        fresh.show();
        Open(fresh, path);
        QCOMPARE(TFMainProbe::Area(fresh).Number, 5);
        QVERIFY(!TFMainProbe::Document(fresh).Modified);
        TFProp* dialog = TFMainProbe::FProp(fresh);
        QTimer::singleShot(0, dialog, [dialog, change] {
            change(dialog);
            TFPropProbe::bbOK(dialog)->click();
        });
        TFMainProbe::Action(fresh, TCommand::Properties)->trigger();
        QVERIFY(TFMainProbe::Document(fresh).Modified);
        // Undoing a later step brings back the file's cells, not its rule or grid.
        TFMainProbe::RunLoop(fresh).Next();
        TFMainProbe::Action(fresh, TCommand::Undo)->trigger();
        QCOMPARE(TFMainProbe::Area(fresh).Generation, 0);
        QVERIFY(TFMainProbe::Document(fresh).Modified);
    }
    // Plaintext keeps no rule: a new one leaves the file as it is.
    const QString cells = m_dir.filePath(QStringLiteral("blinker.cells"));
    WriteText(cells, "OOO\n");
    TFMain cellsWindow;
    cellsWindow.show();
    Open(cellsWindow, cells);
    TFProp* dialog = TFMainProbe::FProp(cellsWindow);
    QTimer::singleShot(0, dialog, [dialog] {
        TFPropProbe::EditRule(dialog)->setText(QStringLiteral("B36/S23"));
        TFPropProbe::bbOK(dialog)->click();
    });
    TFMainProbe::Action(cellsWindow, TCommand::Properties)->trigger();
    QCOMPARE(RuleOf(TFMainProbe::Area(cellsWindow)), std::string("B36/S23"));
    QVERIFY(!TFMainProbe::Document(cellsWindow).Modified);
}

// A pattern file that names no rule is a Life pattern, whatever rule the
// document before had; a .vorb file holds no rule, so the one in force stays.
void PatternIoTest::ruleLessPatternIsLife_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("rule");
    QTest::newRow("rle without rule") << "a.rle" << QByteArray("x = 2, y = 1\n2o!\n") << "B3/S23";
    QTest::newRow("cells") << "a.cells" << QByteArray("!Name: x\nOO\n") << "B3/S23";
    QTest::newRow("life 1.06") << "a.lif" << QByteArray("#Life 1.06\n0 0\n1 0\n") << "B3/S23";
    QTest::newRow("life 1.05 without #N or #R")
        << "a.life" << QByteArray("#Life 1.05\n#P 0 0\n**\n") << "B3/S23";
    QTest::newRow("life 1.05 with #R")
        << "b.lif" << QByteArray("#Life 1.05\n#R 23/36\n**\n") << "B36/S23";
    QTest::newRow("rle naming its rule")
        << "b.rle" << QByteArray("x = 2, y = 1, rule = Seeds\n2o!\n") << "B2/S";
    QTest::newRow("vorb") << "a.vorb" << QByteArray() << "B1357/S1357";
}

void PatternIoTest::ruleLessPatternIsLife() {
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(QString, rule);
    const QString path = m_dir.filePath(name);
    TFMain w;
    w.show();
    if (text.isEmpty()) Save(w, path);  // a .vorb file of the window's own
    WriteText(m_dir.filePath(QStringLiteral("before.rle")),
              "x = 2, y = 1, rule = B1357/S1357\n2o!\n");
    Open(w, m_dir.filePath(QStringLiteral("before.rle")));
    QCOMPARE(RuleOf(TFMainProbe::Area(w)), std::string("B1357/S1357"));
    if (!text.isEmpty()) WriteText(path, text);
    Open(w, path);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - ") + name);
    QCOMPARE(QString::fromStdString(RuleOf(TFMainProbe::Area(w))), rule);
    QCOMPARE(TFPropProbe::EditRule(TFMainProbe::FProp(w))->text(), rule);
}

// A refused pattern file says why, in the interface language, with the
// reasons the commands for scripts give; the document stays as it was. Only
// a file that may be a damaged .vorb gets the generic read failure.
void PatternIoTest::refusedPatternSaysWhy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("why");
    QTest::newRow("rule") << "rule.rle" << QByteArray("x = 1, y = 1, rule = 345/3/6\no!\n") << false
                          << "the rule 345/3/6 is not a Life-like rule";
    QTest::newRow("too large")
        << "huge.rle" << QByteArray("x = 210515, y = 183739\no!\n") << false
        << "the pattern is too large (210515 x 183739 cells; with 8 cells free on each side it "
           "must fit an Area of at most 32768 cells a side and 67108864 cells in all)";
    QTest::newRow("words with a pattern's extension")
        << "notes.cells" << QByteArray("Dear diary,\nno glider today.\n") << false
        << "the text is not a pattern of a known format";
    QTest::newRow("a picture with a pattern's extension")
        << "picture.rle" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false
        << "the text holds binary data";
    QTest::newRow("tube") << "tube.rle" << QByteArray("x = 3, y = 1, rule = B3/S23:T0,68\n3o!\n")
                          << false
                          << "the bounded grid :T0,68 is not one the program can make: only a "
                             "torus (:T) or a plane (:P), bounded both ways";
    QTest::newRow("other states") << "states.rle" << QByteArray("x = 3, y = 1\n.AB!\n") << false
                                  << "the pattern holds cells of a state other than alive or dead "
                                     "(\"B\"), which no Life-like rule has";
    QTest::newRow("header, no extension: read as a .vorb")
        << "bad" << QByteArray("x = 2, y = zz\n\x01\x02 garbage {}\n") << false
        << "File has an incorrect format or is damaged.";
    QTest::newRow("russian") << "twisted.rle"
                             << QByteArray("x = 3, y = 1, rule = B3/S23:K10,8\n3o!\n") << true
                             << QString::fromUtf8(
                                    "ограниченное поле :K10,8 программа создать не может: только "
                                    "тор (:T) или плоскость (:P), ограниченные в обе стороны");
    QTest::newRow("damaged vorb") << "damaged.vorb" << QByteArray(10, '\0') << false
                                  << "File has an incorrect format or is damaged.";
    QTest::newRow("neither vorb nor pattern, no extension")
        << "junk" << QByteArray(10, '\0') << false << "File has an incorrect format or is damaged.";
}

void PatternIoTest::refusedPatternSaysWhy() {
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(bool, russian);
    QFETCH(QString, why);
    const QString good = m_dir.filePath(QStringLiteral("good.rle"));
    WriteText(good, "x = 2, y = 1\n2o!\n");
    TFMain w;
    w.show();
    if (russian) TFMainProbe::Action(w, TCommand::Russian)->trigger();
    Open(w, good);
    const TAnimals before = TFMainProbe::Area(w).cells;
    const QString bad = m_dir.filePath(name);
    WriteText(bad, text);
    TAnswer answer;
    answer.Arm();
    w.OpenFile(bad);
    QCOMPARE(answer.BoxCaption,
             russian ? QString::fromUtf8("Vorb - Ошибка") : QStringLiteral("Vorb - Error"));
    QCOMPARE(answer.BoxIcon, QMessageBox::Critical);
    QCOMPARE(answer.BoxText, QFileInfo(bad).absoluteFilePath() + QLatin1Char('\n') + why);
    QVERIFY(TFMainProbe::Area(w).cells == before);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - good.rle"));
}

// A pattern file opened and saved again keeps what it carries: the kind of
// each comment line, in UTF-8, and the position in its bounded plane. A new
// Description is written as comment lines.
void PatternIoTest::commentsAndPlaceSurviveOpenAndSave() {
    const QByteArray carried =
        "#N \xe6\xbb\x91\xe7\xbf\x94\xe6\x9c\xba\n#O Richard K. Guy\n#C first\n"
        "#C \xd0\x9f\xd1\x80\xd0\xb8\n#CXRLE Pos=-9,-4\nx = 3, y = 3, rule = B3/S23:P20,10\n"
        "bo$2bo$3o!\n";
    const QString path = m_dir.filePath(QStringLiteral("carried.rle"));
    WriteText(path, carried);
    TFMain w;
    w.show();
    Open(w, path);
    QCOMPARE(TFMainProbe::Area(w).cells.State(2, 1), csAgeFirst);  // Pos=-9,-4 on a 20 x 10 plane
    TFMainProbe::Document(w).Modified = true;
    QVERIFY(TFMainProbe::Files(w).SaveDocument(false));
    QCOMPARE(ReadText(path), carried);
    // Edited in Properties, the Description is the file's comments now.
    TFMainProbe::Area(w).Description = "new \xcf\xf0\xe8";
    QVERIFY(TFMainProbe::Files(w).SaveDocument(false));
    QCOMPARE(ReadText(path), QByteArray("#C new \xd0\x9f\xd1\x80\xd0\xb8\n#CXRLE Pos=-9,-4\n"
                                        "x = 3, y = 3, rule = B3/S23:P20,10\nbo$2bo$3o!\n"));
}

// Only a pattern extension makes a file a pattern; a sound pattern under any
// other name is read as a .vorb, and so refused.
void PatternIoTest::patternsAreKnownByTheirExtension() {
    TFMain w;
    w.show();
    for (const char* name : {"glider.txt", "glider", "glider.rle.bak"}) {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        WriteText(path, "x = 3, y = 3\nbo$2bo$3o!\n");
        TAnswer answer;
        answer.Arm();
        w.OpenFile(path);
        QVERIFY2(answer.Seen, name);
        QCOMPARE(answer.BoxText,
                 QFileInfo(path).absoluteFilePath() +
                     QStringLiteral("\nFile has an incorrect format or is damaged."));
        QCOMPARE(TFMainProbe::Area(w).Number, 0);
        QVERIFY(TFMainProbe::Document(w).IsUntitled);
    }
}

void PatternIoTest::saveAsPatternAndReadBack() {
    TFMain w;
    w.show();
    TFMainProbe::Area(w).cells.SetState(10, 4, 3);
    TFMainProbe::Area(w).cells.SetState(11, 4, 90);  // ages are not kept
    TFMainProbe::Area(w).cells.SetState(12, 5, 3);
    TFMainProbe::Area(w).Number = 3;
    SetRule(TFMainProbe::Area(w), "B36/S23");
    TFMainProbe::Area(w).Description = "\xcf\xf0\xe8";  // Cyrillic in Windows-1251

    // By the extension typed, whatever the filter; by the filter for a name
    // without one.
    struct TCase {
        const char* typed;
        int filter;
        const char* written;
        pattern::TFormat format;
    };
    for (const TCase& k : {TCase{"typed.rle", -1, "typed.rle", pattern::TFormat::Rle},
                           TCase{"typed.cells", -1, "typed.cells", pattern::TFormat::Plaintext},
                           TCase{"typed.lif", 0, "typed.lif", pattern::TFormat::Life106},
                           TCase{"bare", 1, "bare.rle", pattern::TFormat::Rle}}) {
        Save(w, m_dir.filePath(QString::fromLatin1(k.typed)), k.filter);
        const QString path = m_dir.filePath(QString::fromLatin1(k.written));
        const std::string text = ReadText(path).toStdString();
        QVERIFY2(pattern::SniffFormat(text) == k.format, k.written);
        const std::optional<pattern::TPattern> read = pattern::ReadPattern(text);
        QVERIFY2(read, k.written);
        QCOMPARE(Shape(*read), (std::vector<QPoint>{{0, 0}, {1, 0}, {2, 1}}));
        QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - ") + QString::fromLatin1(k.written));
        QVERIFY(!TFMainProbe::Document(w).Modified);
        if (k.format == pattern::TFormat::Rle) {
            QCOMPARE(read->Rule, std::string("B36/S23"));
            QCOMPARE(read->Description, std::string("\xd0\x9f\xd1\x80\xd0\xb8"));
        }
    }
    // The closed Area comes back whole, every cell in its place, newborn.
    TFMain other;
    other.show();
    TFMainProbe::Area(other).Model = amIsland;
    Open(other, m_dir.filePath(QStringLiteral("typed.rle")));
    QCOMPARE(RuleOf(TFMainProbe::Area(other)), std::string("B36/S23"));
    QCOMPARE(int(TFMainProbe::Area(other).Model), int(amClosed));
    QCOMPARE(QSize(TFMainProbe::Area(other).ColCount, TFMainProbe::Area(other).RowCount),
             QSize(65, 35));
    QCOMPARE(LiveCells(TFMainProbe::Area(other).cells),
             (std::vector<QPoint>{{10, 4}, {11, 4}, {12, 5}}));
    for (const QPoint& cell : LiveCells(TFMainProbe::Area(other).cells))
        QCOMPARE(int(TFMainProbe::Area(other).cells.State(cell.x(), cell.y())), 3);
    QCOMPARE(TFMainProbe::Area(other).Description, TFMainProbe::Area(w).Description);

    // A .vorb after all that is the file it always was, and opens as one
    // when its name has no extension.
    Save(w, m_dir.filePath(QStringLiteral("back.vorb")), 0);
    QCOMPARE(QFileInfo(m_dir.filePath(QStringLiteral("back.vorb"))).size(),
             qint64(28 + 65 * 35 + 4 + 3));
    QVERIFY(QFile::rename(m_dir.filePath(QStringLiteral("back.vorb")),
                          m_dir.filePath(QStringLiteral("back"))));
    other.OpenFile(m_dir.filePath(QStringLiteral("back")));
    QCOMPARE(int(TFMainProbe::Area(other).cells.State(11, 4)), 90);
    QCOMPARE(other.windowTitle(), QStringLiteral("Vorb - back"));
}

// "Save changes?" answered Save, its own name given in the dialog, writes
// the format of the name's extension.
void PatternIoTest::plainSaveKeepsThePatternFormat() {
    const QString path = m_dir.filePath(QStringLiteral("edited.rle"));
    WriteText(path, "x = 1, y = 1\no!\n");
    TFMain w;
    w.show();
    Open(w, path);
    TFMainProbe::Editor(w).ChooseEdit();
    TFMainProbe::Editor(w).AreaMove(TShiftState{}, 2, 2);
    TFMainProbe::Editor(w).AreaClick();
    QVERIFY(TFMainProbe::Document(w).Modified);
    {
        testing::TSaveChangesAnswer save(TReply::Save);
        TAnswer name(path);  // the dialog, as File > Save shows it
        name.Arm();
        TFMainProbe::Files(w).New();
        QCOMPARE(save.Asked, 1);
        QVERIFY(name.Seen);
    }
    const std::string text = ReadText(path).toStdString();
    QVERIFY(pattern::SniffFormat(text) == pattern::TFormat::Rle);
    const std::optional<pattern::TPattern> read = pattern::ReadPattern(text);
    QVERIFY(read);
    QCOMPARE(Shape(*read), (std::vector<QPoint>{{0, 0}, {511, 511}}));
    QVERIFY(TFMainProbe::Document(w).IsUntitled);
}

void PatternIoTest::copyPutsRleText() {
    TFMain w;
    w.show();
    for (auto [c, r] : {std::pair{2, 2}, {3, 2}, {4, 3}})
        TFMainProbe::Area(w).cells.SetState(c, r, 3);
    TFMainProbe::Area(w).Number = 3;
    SetRule(TFMainProbe::Area(w), "B3/S23");
    TFMainProbe::RelayoutArea(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SelectCells(w, 1, 1, 5, 4);
    TFMainProbe::Action(w, TCommand::Copy)->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasImage());
    QVERIFY(data->hasText());
    const std::optional<pattern::TPattern> read = pattern::ReadPattern(data->text().toStdString());
    QVERIFY(read);
    QCOMPARE(read->Width, 3);
    QCOMPARE(read->Height, 2);
    QVERIFY(read->IsAlive(0, 0) && read->IsAlive(1, 0) && read->IsAlive(2, 1));
    QCOMPARE(read->Rule, std::string("B3/S23"));
}

void PatternIoTest::pasteForeignText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("rle") << QByteArray("#C from elsewhere\nx = 3, y = 2\nobo$b2o!\n");
    QTest::newRow("plaintext") << QByteArray("!Name: x\nO.O\n.OO\n");
    QTest::newRow("life 1.06") << QByteArray("#Life 1.06\n0 0\n2 0\n1 1\n2 1\n");
}

// Floats like an internal paste: at the top left, dragged in whole cells,
// dropped by a press outside it, the document modified.
void PatternIoTest::pasteForeignText() {
    QFETCH(QByteArray, text);
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ForeignText(text);
    QVERIFY(
        !TFMainProbe::Action(w, TCommand::Paste)->isEnabled());  // Paste brings only our own cells
    QVERIFY(PastePattern(w)->isEnabled());
    PastePattern(w)->trigger();
    QVERIFY(TFMainProbe::Editor(w).FloatingShown() && TFMainProbe::Editor(w).SelectTool());
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->geometry(),
             QRect(0, 0, 3 * kPitch + 1, 2 * kPitch + 1));
    QCOMPARE(TFMainProbe::Editor(w).Selection()->Rect(),
             TFMainProbe::Editor(w).FloatingImage()->geometry());
    QWidget* shape = TFMainProbe::Editor(w).Selection();
    QTest::mousePress(shape, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(shape, QPoint(3 + 10 * kPitch, 3 + 5 * kPitch));
    QTest::mouseRelease(shape, Qt::LeftButton, {}, QPoint(3 + 10 * kPitch, 3 + 5 * kPitch));
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->pos(), QPoint(10 * kPitch, 5 * kPitch));
    QWidget* area = w.findChild<TAreaWidget*>(QStringLiteral("Area"));
    QTest::mousePress(area, Qt::LeftButton, {}, CellToPixel(50, 30, 6) + QPoint(3, 3));
    QTest::mouseRelease(area, Qt::LeftButton, {}, CellToPixel(50, 30, 6) + QPoint(3, 3));
    QVERIFY(!TFMainProbe::Editor(w).FloatingShown());
    QCOMPARE(LiveCells(TFMainProbe::Area(w).cells),
             (std::vector<QPoint>{{10, 5}, {11, 6}, {12, 5}, {12, 6}}));
    QCOMPARE(TFMainProbe::Area(w).Number, 4);
    QVERIFY(TFMainProbe::Document(w).Modified);
    QCOMPARE(TFMainProbe::Document(w).RegionCols, 0);  // the region buffer is untouched
    QVERIFY(!TFMainProbe::Action(w, TCommand::Paste)->isEnabled());
}

// Paste brings the buffer, with its empty margins and ages, whatever text
// is on the clipboard; Paste Pattern takes another program's text (another
// Vorb's copy among them) and leaves the buffer as it was.
void PatternIoTest::pasteAfterOwnCopyUsesTheRegion() {
    TFMain w;
    w.show();
    ForeignText("x = 1, y = 1\no!\n");
    TFMainProbe::Area(w).cells.SetState(2, 2, 60);
    TFMainProbe::Area(w).Number = 1;
    TFMainProbe::RelayoutArea(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SelectCells(w, 1, 1, 3, 3);
    TFMainProbe::Action(w, TCommand::Copy)->trigger();
    QVERIFY(!PastePattern(w)->isEnabled());  // our own copy is Paste's
    TFMainProbe::Action(w, TCommand::Paste)->trigger();
    QVERIFY(TFMainProbe::Editor(w).FloatingShown());
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->width(), 3 * kPitch + 1);
    QCOMPARE(int(TFMainProbe::Document(w).RegionBuffer.State(1, 1)), 60);
    auto* other = new QMimeData;
    other->setText(QStringLiteral("x = 4, y = 1\n4o!\n"));
    other->setData(QStringLiteral("application/x-vorb-region"), "another run");
    QGuiApplication::clipboard()->setMimeData(other);
    QVERIFY(PastePattern(w)->isEnabled());
    TFMainProbe::Action(w, TCommand::Paste)->trigger();
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->width(), 3 * kPitch + 1);
    PastePattern(w)->trigger();
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->width(), 4 * kPitch + 1);
    ForeignText("x = 2, y = 1\n2o!\n");
    PastePattern(w)->trigger();
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->width(), 2 * kPitch + 1);
    // The buffer still holds the Copy.
    QCOMPARE(TFMainProbe::Document(w).RegionCols, 3);
    QCOMPARE(TFMainProbe::Document(w).RegionRows, 3);
    TFMainProbe::Action(w, TCommand::Paste)->trigger();
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->width(), 3 * kPitch + 1);
    QCOMPARE(int(TFMainProbe::Document(w).RegionBuffer.State(1, 1)), 60);
}

// The region floating when foreign text is pasted lands with its own cells.
void PatternIoTest::pasteWhileFloatingDropsTheFirstRegion() {
    TFMain w;
    w.show();
    TFMainProbe::Area(w).cells.SetState(1, 1, 3);
    TFMainProbe::Area(w).Number = 1;
    TFMainProbe::RelayoutArea(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SelectCells(w, 1, 1, 1, 1);
    TFMainProbe::Action(w, TCommand::Copy)->trigger();
    TFMainProbe::Action(w, TCommand::Paste)->trigger();
    TFMainProbe::Editor(w).MoveRegionTo(CellToPixel(20, 10, 6).x(), CellToPixel(20, 10, 6).y());
    ForeignText("x = 3, y = 1\n3o!\n");
    PastePattern(w)->trigger();
    QCOMPARE(LiveCells(TFMainProbe::Area(w).cells), (std::vector<QPoint>{{1, 1}, {20, 10}}));
    QVERIFY(TFMainProbe::Editor(w).FloatingShown());
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->width(), 3 * kPitch + 1);
    QCOMPARE(TFMainProbe::Document(w).RegionCols, 1);
}

void PatternIoTest::pasteLargerThanTheAreaIsRefused() {
    TFMain w;
    w.show();
    ForeignText("x = 66, y = 1\no64bo!\n");
    TAnswer answer;
    answer.Arm();
    PastePattern(w)->trigger();
    QVERIFY(answer.Seen);
    QCOMPARE(
        answer.BoxText,
        QStringLiteral("The pattern on the clipboard (66 x 1) is larger than the Area (65 x 35)."));
    QVERIFY(!TFMainProbe::Editor(w).FloatingShown());
    // What fits the Area exactly is taken.
    ForeignText("x = 65, y = 1\no63bo!\n");
    PastePattern(w)->trigger();
    QVERIFY(TFMainProbe::Editor(w).FloatingShown());
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->width(), 65 * kPitch + 1);
}

void PatternIoTest::pasteEnabledFollowsBothSources() {
    TFMain w;
    w.show();
    QVERIFY(!TFMainProbe::Action(w, TCommand::Paste)->isEnabled());
    QVERIFY(!PastePattern(w)->isEnabled());
    ForeignText("x = 1, y = 1\no!\n");
    QVERIFY(!TFMainProbe::Action(w, TCommand::Paste)->isEnabled());  // never from the clipboard
    QVERIFY(PastePattern(w)->isEnabled());
    // Only the formats on offer are known before a paste, so any text makes
    // Paste Pattern available; words, and a pattern without a living cell (it
    // would float nothing), are then refused and change nothing.
    for (const char* words :
         {"just some words", "boo!", "Hi there!", "x = nothing", "#include <x>", "bo$2bo$3o!",
          "x = 0, y = 0\n!\n", "#Life 1.06\n", "x = 3, y = 2\n3b$3b!\n"}) {
        ForeignText(words);
        QVERIFY2(PastePattern(w)->isEnabled(), words);
        TAnswer answer;
        answer.Arm();
        PastePattern(w)->trigger();
        QVERIFY2(answer.Seen, words);
        QCOMPARE(answer.BoxText,
                 QStringLiteral("The clipboard holds no pattern that can be pasted."));
        QVERIFY2(!TFMainProbe::Editor(w).FloatingShown(), words);
        QVERIFY2(!TFMainProbe::Document(w).Modified, words);
    }
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    QVERIFY(!PastePattern(w)->isEnabled());  // a picture is no text
    // Once the buffer holds a region, Paste is available whatever the clipboard holds.
    TFMainProbe::Area(w).cells.SetState(1, 1, 3);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SelectCells(w, 0, 0, 2, 2);
    TFMainProbe::Action(w, TCommand::Copy)->trigger();
    ForeignText("x = 1, y = 1\no!\n");
    QVERIFY(TFMainProbe::Action(w, TCommand::Paste)->isEnabled());
    TFMainProbe::Action(w, TCommand::Paste)->trigger();
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->width(), 3 * kPitch + 1);
}

namespace {
// Clipboard data of another program that counts how often its text is
// fetched, and hands out as many bytes as it is told.
class TCountingText : public QMimeData {
public:
    TCountingText(int* fetches, qsizetype size) : m_fetches(fetches), m_size(size) {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override {
        if (type != QLatin1String("text/plain")) return {};
        ++*m_fetches;
        QByteArray text = "x = 2, y = 1\n2o!\n";
        if (m_size > text.size()) text.append(m_size - text.size(), '\n');
        return text;
    }

private:
    int* m_fetches;
    qsizetype m_size;
};
}  // namespace

// Another program's clipboard changes cost nothing until the user pastes;
// then its text is fetched once, and a text past the largest pattern file is
// refused by its length.
void PatternIoTest::clipboardIsFetchedOnlyWhenPasting() {
    TFMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    int fetches = 0;
    QGuiApplication::clipboard()->setMimeData(new TCountingText(&fetches, 0));
    QCoreApplication::processEvents();
    QVERIFY(PastePattern(w)->isEnabled());
    QCOMPARE(fetches, 0);
    PastePattern(w)->trigger();
    QCOMPARE(fetches, 1);
    QVERIFY(TFMainProbe::Editor(w).FloatingShown());
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->width(), 2 * kPitch + 1);

    fetches = 0;
    const qsizetype tooLong = qsizetype(pattern::kMaxPatternFileBytes) + 1;
    QGuiApplication::clipboard()->setMimeData(new TCountingText(&fetches, tooLong));
    QCoreApplication::processEvents();
    QCOMPARE(fetches, 0);
    TAnswer answer;
    answer.Arm();
    PastePattern(w)->trigger();
    QVERIFY(answer.Seen);
    QCOMPARE(fetches, 1);
    QCOMPARE(answer.BoxText, QStringLiteral("The text on the clipboard is longer than 128 MiB, "
                                            "the most a pattern may hold."));
    QCOMPARE(TFMainProbe::Editor(w).FloatingImage()->width(),
             2 * kPitch + 1);  // the region pasted before stays
}

// The first file of a drop opens as Open would, after "Save changes?";
// other URLs and other files are ignored.
void PatternIoTest::droppedFileOpens() {
    const QString rle = m_dir.filePath(QStringLiteral("dropped one.rle"));
    const QString second = m_dir.filePath(QStringLiteral("second.rle"));
    const QString text = m_dir.filePath(QStringLiteral("notes.txt"));
    WriteText(rle, "x = 2, y = 1\n2o!\n");
    WriteText(second, "x = 3, y = 1\n3o!\n");
    WriteText(text, "x = 3, y = 1\n3o!\n");
    TFMain w;
    w.show();
    TFMainProbe::Document(w).Modified = true;
    {
        testing::TSaveChangesAnswer cancel(TReply::Cancel);
        DropUrls(w, {QUrl::fromLocalFile(rle)});
        QCOMPARE(cancel.Asked, 1);
    }
    QVERIFY(TFMainProbe::Document(w).IsUntitled);
    {
        testing::TSaveChangesAnswer discard(TReply::Discard);
        DropUrls(w, {QUrl::fromLocalFile(rle), QUrl::fromLocalFile(second)});
    }
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - dropped one.rle"));
    QCOMPARE(TFMainProbe::Area(w).Number, 2);
    for (const QList<QUrl>& ignored :
         {QList<QUrl>{QUrl::fromLocalFile(text)}, QList<QUrl>{QUrl("https://example.org/a.rle")},
          QList<QUrl>{QUrl(QStringLiteral("file://elsewhere") + second)},
          QList<QUrl>{QUrl::fromLocalFile(text), QUrl::fromLocalFile(second)}}) {
        DropUrls(w, ignored);
        QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - dropped one.rle"));
    }
    // A name that is not UTF-8 arrives percent-encoded byte by byte.
    const QByteArray bytes = QFile::encodeName(m_dir.path()) + "/caf\xe9.rle";
    {
        const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "x = 4, y = 1\n4o!\n", 17), ssize_t(17));
        ::close(fd);
    }
    {
        testing::TSaveChangesAnswer discard(TReply::Discard);
        DropUrls(w, {QUrl(QStringLiteral("file://") + m_dir.path() + QStringLiteral("/caf%E9.rle"),
                          QUrl::StrictMode)});
    }
    QCOMPARE(TFMainProbe::Area(w).Number, 4);
    ::unlink(bytes.constData());  // a name QTemporaryDir cannot remove
    // A .vorb drops like a pattern.
    const QString vorb = m_dir.filePath(QStringLiteral("saved.vorb"));
    Save(w, vorb);
    TFMainProbe::Files(w).New();
    DropUrls(w, {QUrl::fromLocalFile(vorb)});
    QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - saved.vorb"));
    QCOMPARE(TFMainProbe::Area(w).Number, 4);
    // The extension in any case, as on the command line.
    for (const QString& name : {QStringLiteral("SAVED.VORB"), QStringLiteral("Upper.RLE")}) {
        const QString path = m_dir.filePath(name);
        QVERIFY(QFile::copy(name.endsWith(QLatin1String("VORB")) ? vorb : second, path));
        TFMainProbe::Files(w).New();
        DropUrls(w, {QUrl::fromLocalFile(path)});
        QCOMPARE(w.windowTitle(), QStringLiteral("Vorb - ") + name);
    }
}

// What other programs' drags carry, sent through the window's own drag and
// drop handlers: none crashes it, only a local pattern first in the list opens.
void PatternIoTest::hostileDropsAreIgnored_data() {
    QTest::addColumn<QByteArray>("uriList");
    QTest::addColumn<bool>("opens");
    const QByteArray good =
        QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("good.rle"))).toEncoded();
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("line ends only") << QByteArray("\r\n\r\n") << false;
    QTest::newRow("comment only") << QByteArray("# a comment\r\n") << false;
    QTest::newRow("not a URL") << QByteArray("::: %zz\r\n") << false;
    QTest::newRow("file without path") << QByteArray("file:\r\n") << false;
    QTest::newRow("root folder") << QByteArray("file:///\r\n") << false;
    QTest::newRow("folder named as a pattern")
        << QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("folder.rle"))).toEncoded() << false;
    QTest::newRow("remote") << QByteArray("sftp://host/tmp/good.rle\r\n") << false;
    QTest::newRow("other host") << QByteArray("file://elsewhere/tmp/good.rle\r\n") << false;
    QTest::newRow("NUL in the path") << QByteArray("file:///tmp/a%00b.rle\r\n") << false;
    QByteArray many = good + "\r\n";
    for (int i = 0; i < 5000; ++i) many += "file:///nowhere/" + QByteArray::number(i) + ".rle\r\n";
    QTest::newRow("many files, a pattern first") << many << true;
}

void PatternIoTest::hostileDropsAreIgnored() {
    QFETCH(QByteArray, uriList);
    QFETCH(bool, opens);
    WriteText(m_dir.filePath(QStringLiteral("good.rle")), "x = 2, y = 1\n2o!\n");
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.rle")));
    TFMain w;
    w.show();
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), uriList);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    enter.setAccepted(false);
    QApplication::sendEvent(&w, &enter);
    QDragMoveEvent move(QPoint(60, 60), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &move);
    QDropEvent drop(QPointF(60, 60), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &drop);
    QCoreApplication::processEvents();
    QCOMPARE(enter.isAccepted(), opens);
    QCOMPARE(TFMainProbe::Document(w).IsUntitled, !opens);
    QCOMPARE(TFMainProbe::Area(w).Number, opens ? 2 : 0);
}

QTEST_MAIN(PatternIoTest)
#include "PatternIoTest.moc"
