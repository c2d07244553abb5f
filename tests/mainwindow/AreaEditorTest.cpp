// SPDX-License-Identifier: MIT
// The Area editor on its own: a document, an Area widget, the commands'
// actions and small hooks stand in for the main window.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <map>
#include <memory>

#include "AreaEditor.h"
#include "AreaGeometry.h"

using namespace vorb;

namespace {

// The middle of a cell's square in Area image pixels.
QPoint At(int c, int r) {
    // The 6 has to agree with the AnimalSize the Area is laid out with, or the points would fall
    // on other cells; 3 is half of it.
    return CellToPixel(c, r, 6) + QPoint(3, 3);
}

// Mouse events are handed straight to the editor, which changes the document and reports back
// through the hooks and its signal. The tests then read the document, the actions and the counters
// here.
struct TStandalone {
    TDocument document;
    TAppearance appearance;
    TAreaWidget area;
    QObject actionsOwner;
    // Declared after its parent, so it is destroyed first and takes itself off the parent's list
    // before the parent deletes its children.
    QActionGroup tools{&actionsOwner};
    // Borrowed pointers: actionsOwner deletes the actions.
    std::map<TCommand, QAction*> actions;
    bool popupOn = true;
    int openSteps = 0;
    int closedSteps = 0;
    int cellChanges = 0;
    // Last member, so the editor is destroyed before the document, the Area and the counters it
    // refers to.
    std::unique_ptr<TAreaEditor> editor;

    TStandalone() {
        document.Resize(20, 20);
        area.SetAreaSize(20, 20, appearance.AnimalSize);
        area.RepaintArea(document.Area.cells, false, appearance, 0, false);
        area.show();  // the selection and the floating image show only on a shown Area
        // The Action hook looks commands up with at(), which throws for a missing one, so each
        // command the editor asks for must be listed here.
        for (TCommand command : {TCommand::Edit, TCommand::Select, TCommand::Cut, TCommand::Copy,
                                 TCommand::Delete, TCommand::Paste, TCommand::PastePattern})
            actions[command] = new QAction(&actionsOwner);
        // The group is exclusive, so checking one tool unchecks the other.
        for (TCommand tool : {TCommand::Edit, TCommand::Select}) {
            actions[tool]->setCheckable(true);
            tools.addAction(actions[tool]);
        }
        actions[TCommand::Edit]->setChecked(true);
        // The hooks read the fixture at each call, so a test may still change popupOn after
        // construction.
        editor = std::make_unique<TAreaEditor>(
            document, appearance, area,
            TAreaEditor::THooks{
                .Action = [this](TCommand command) { return actions.at(command); },
                .GridShown = [] { return false; },
                .PopupOn = [this] { return popupOn; },
                .AgeStart = [] { return 0; },
                .Language = [] { return 0; },
                .UndoStep =
                    [this] {
                        ++openSteps;
                        // A shared_ptr runs its deleter even for a null pointer, once the last
                        // copy is gone. So the step counts as closed exactly when the editor lets
                        // go of it.
                        return std::shared_ptr<void>(nullptr, [this](void*) { ++closedSteps; });
                    },
                .StartUndo = [] {},
                .OpenMenu = [](QPoint) {},
                .Viewport = [this] { return &area; },
                .IsViewWidget = [this](const QObject* watched) { return watched == &area; },
            });
        QObject::connect(editor.get(), &TAreaEditor::cellsChanged, [this] { ++cellChanges; });
        editor->UpdatePasteEnabled();
    }
    // As in Qt's own events, held includes the button on a press but no longer on its release, and
    // a move has no button of its own. The editor must report each event as handled.
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers keys) {
        QMouseEvent event(type, p, area.mapToGlobal(p), button, held, keys);
        QVERIFY(editor->HandleEvent(&area, &event));
    }
    // A press on the first cell, moves over the others, a release on the last.
    void stroke(const std::vector<QPoint>& cells, Qt::MouseButton button,
                Qt::KeyboardModifiers keys) {
        // The list must not be empty, since front() and back() need an element. The moves start on
        // the pressed cell again, so a repeated visit must do no harm.
        mouse(QEvent::MouseButtonPress, cells.front(), button, button, keys);
        for (QPoint p : cells) mouse(QEvent::MouseMove, p, Qt::NoButton, button, keys);
        mouse(QEvent::MouseButtonRelease, cells.back(), button, Qt::NoButton, keys);
    }
    void live(std::initializer_list<std::pair<int, int>> cells) {
        for (auto [c, r] : cells) document.Area.cells.SetState(c, r, 3);
        // Counted from the cells rather than added up, so repeated cells or earlier animals don't
        // upset the number.
        document.Area.Number = CountAnimals(document.Area.cells);
    }
    bool alive(int c, int r) const { return IsAlive(document.Area.cells.State(c, r)); }
};

}  // namespace

class AreaEditorTest : public QObject {
    Q_OBJECT
private slots:
    void strokes_data();
    void strokes();
    void cutPasteMoveAndDrop();
};

void AreaEditorTest::strokes_data() {
    QTest::addColumn<bool>("popupOn");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<bool>("draws");
    // Alt turns the left button into an eraser only while the right one is taken by the menu. When
    // the right button erases, Alt makes no difference.
    QTest::newRow("left draws") << true << Qt::LeftButton << Qt::KeyboardModifiers{} << true;
    QTest::newRow("alt left erases while right opens the menu")
        << true << Qt::LeftButton << Qt::KeyboardModifiers{Qt::AltModifier} << false;
    QTest::newRow("right erases while it opens no menu")
        << false << Qt::RightButton << Qt::KeyboardModifiers{} << false;
    QTest::newRow("alt left draws while right erases")
        << false << Qt::LeftButton << Qt::KeyboardModifiers{Qt::AltModifier} << true;
}

void AreaEditorTest::strokes() {
    QFETCH(bool, popupOn);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(bool, draws);
    TStandalone t;
    t.popupOn = popupOn;
    // An erasing stroke needs animals under it and a drawing one starts on an empty Area, so in
    // each row all three cells have to change.
    if (!draws) t.live({{2, 4}, {3, 4}, {4, 4}});
    t.stroke({At(2, 4), At(3, 4), At(4, 4)}, button, keys);
    for (int c = 2; c <= 4; ++c) QCOMPARE(t.alive(c, 4), draws);
    QCOMPARE(t.document.Area.Number, draws ? 3 : 0);
    // A lower bound: one signal for each changed cell is required, further ones are allowed.
    QVERIFY(t.cellChanges >= 3);
    QVERIFY(t.document.Modified);
    // The release ends one step, and it is closed.
    QCOMPARE(t.openSteps, 1);
    // A press, three moves and a release make a single undo step, and no copy of its handle may be
    // left.
    QCOMPARE(t.closedSteps, 1);
}

void AreaEditorTest::cutPasteMoveAndDrop() {
    TStandalone t;
    t.live({{2, 2}, {3, 2}, {4, 2}});
    t.editor->ChooseSelect();
    QVERIFY(t.editor->SelectTool());
    // The drag takes columns 1 to 5 and rows 1 to 3, a margin of one cell around the animals.
    // Inside the region they stand at columns 1 to 3 of row 1, counted from 0.
    t.stroke({At(1, 1), At(5, 3)}, Qt::LeftButton, {});
    QVERIFY(t.editor->SelectionVisible());
    QVERIFY(t.actions[TCommand::Cut]->isEnabled());
    // Nothing has been cut or copied yet, so there is nothing to paste.
    QVERIFY(!t.actions[TCommand::Paste]->isEnabled());

    t.editor->Cut();
    QCOMPARE(t.document.Area.Number, 0);
    QVERIFY(!t.editor->SelectionVisible());
    QVERIFY(t.actions[TCommand::Paste]->isEnabled());
    QVERIFY(!t.actions[TCommand::Cut]->isEnabled());

    t.editor->Paste();
    QVERIFY(t.editor->FloatingShown());
    QCOMPARE(t.editor->Selection()->geometry(), t.editor->FloatingImage()->geometry());
    // The point is the middle of a cell, yet the image must settle on that cell's corner, 70 and
    // 84 pixels.
    t.editor->MoveRegionTo(At(10, 12).x(), At(10, 12).y());
    QCOMPARE(t.editor->FloatingImage()->pos(), QPoint(10 * 7, 12 * 7));  // the pitch is 7
    QCOMPARE(t.document.Area.Number, 0);  // nothing lands until the drop

    // A press on the Area drops the region where it floats.
    t.mouse(QEvent::MouseButtonPress, At(0, 0), Qt::LeftButton, Qt::LeftButton, {});
    QVERIFY(!t.editor->FloatingShown());
    QCOMPARE(t.document.Area.Number, 3);
    // The corner plus the margin: 10 + 1 to 10 + 3 across, and 12 + 1 down.
    for (int c = 11; c <= 13; ++c) QVERIFY(t.alive(c, 13));
}

int main(int argc, char** argv) {
    // Widgets need an application object first; a plain one will do, as no main window is created.
    QApplication app(argc, argv);
    AreaEditorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AreaEditorTest.moc"
