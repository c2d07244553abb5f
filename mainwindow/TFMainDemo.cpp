// SPDX-License-Identifier: MIT
// Demo mode: new populations when the Area dies out or stands still.
#include "AreaGeometry.h"
#include "TFMain.h"

namespace vorb {

double TFMain::Random() {
    return RandomFraction(RandomGenerator);
}

int TFMain::Random(int n) {
    return RandomBelow(RandomGenerator, n);
}

void TFMain::DemoStep(std::int32_t previousNumber) {
    if (Document.Area.Number == 0) {
        tbInsertClick();
        iAreaMouseDown(TMouseButton::Left, kLeftHeld, 0, 0);
    }
    // Number is read again, after any insertion above. An equal Number counts as standing still
    // even if the cells have moved. The random draw is made only when the numbers match.
    if (Document.Area.Number == previousNumber && Random() > 0.9) tbInsertClick();
}

void TFMain::tbInsertClick() {
    switch (FProp->DemoObject()) {
        case 0:
            InsertRandomObject();
            break;
        case 1:
            InsertRandomPopulation();
            break;
        case 2:
            // This draw comes before either routine seeds the generator again.
            if (Random() > 0.5) {
                InsertRandomObject();
            } else {
                InsertRandomPopulation();
            }
            break;
        default:
            break;
    }
}

void TFMain::InsertRandomObject() {
    DropFloatingRegion();
    EnableSelectionCommands(SelectionVisible());
    // Seeded before the object is chosen, so the choice and a random position both follow from
    // DemoSeed.
    RandomGenerator.seed(DemoSeed());
    FInsert->InsertObject(Random(FInsert->ObjectCount()));
    QPoint at(0, 0);
    switch (FProp->DemoPosition()) {
        case 0:
            at = QPoint(Random(pArea->width()), Random(pArea->height()));
            break;
        case 1:
            // Whole division: with 5 columns the middle is column 2.
            at = CellToPixel(Document.Area.cells.ColCount() / 2, Document.Area.cells.RowCount() / 2,
                             Appearance.AnimalSize);
            break;
        default:
            break;
    }
    MoveRegionTo(at.x(), at.y());
}

void TFMain::ClickCell(int column, int row) {
    const QPoint p = CellToPixel(column, row, Appearance.AnimalSize);
    // iAreaClick takes no position, so the move to the cell has to come first.
    iAreaMouseMove(kLeftHeld, p.x(), p.y());
    iAreaClick();
}

void TFMain::InsertRandomPopulation() {
    // The walk works by clicks on cells, so the Edit tool is chosen before it starts.
    if (!miEdit->isChecked()) miEditClick();
    RandomGenerator.seed(DemoSeed());
    Document.DemoWalk(RandomGenerator, [this](int c, int r) { ClickCell(c, r); });
}

}  // namespace vorb
