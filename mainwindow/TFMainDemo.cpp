// Demo mode: new populations when the Area dies out or stands still.
#include "AreaGeometry.h"
#include "TFMain.h"

namespace vorb {

double TFMain::Random() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(RandomGenerator);
}

int TFMain::Random(int n) {
    return n <= 0 ? 0 : std::min(int(Random() * n), n - 1);
}

void TFMain::DemoStep(std::int32_t previousNumber) {
    if (Area.Number == 0) {
        tbInsertClick();
        iAreaMouseDown(TMouseButton::Left, kLeftHeld, 0, 0);
    }
    if (Area.Number == previousNumber && Random() > 0.9) tbInsertClick();
}

void TFMain::tbInsertClick() {
    switch (FProp->cbDemoObject->currentIndex()) {
        case 0:
            InsertRandomObject();
            break;
        case 1:
            InsertRandomPopulation();
            break;
        case 2:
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
    if (FloatingShown()) iAreaMouseDown(TMouseButton::Left, kLeftHeld, 0, 0);
    EnableSelectionCommands(SelectionVisible());
    RandomGenerator.seed(DemoSeed());
    FInsert->cbObject->setCurrentIndex(Random(FInsert->cbObject->count()));
    FInsert->cbObjectChange();
    FInsert->bbInsertClick();
    QPoint at(0, 0);
    switch (FProp->cbDemoPos->currentIndex()) {
        case 0:
            at = QPoint(Random(pArea->width()), Random(pArea->height()));
            break;
        case 1:
            at = CellToPixel(Area.cells.ColCount() / 2, Area.cells.RowCount() / 2,
                             Appearance.AnimalSize);
            break;
        default:
            break;
    }
    MoveRegionTo(at.x(), at.y());
}

int TFMain::RandomStep() {
    const double r = Random();
    return r < 0.3 ? -1 : r > 0.6 ? 1 : 0;
}

void TFMain::ClickCell(int column, int row) {
    const QPoint p = CellToPixel(column, row, Appearance.AnimalSize);
    iAreaMouseMove(kLeftHeld, p.x(), p.y());
    iAreaClick();
}

void TFMain::InsertRandomPopulation() {
    if (!miEdit->isChecked()) miEditClick();
    RandomGenerator.seed(DemoSeed());
    const int steps = Random(10) + 11;
    const int cx = Area.cells.ColCount() / 2;
    const int cy = Area.cells.RowCount() / 2;
    int dx = 0;
    int dy = 0;
    // Two walks, each the other's mirror image through the centre cell.
    for (int i = 0; i < steps; ++i) {
        ClickCell(cx + 2 + dx, cy + 2 + dy);
        ClickCell(cx - 2 - dx, cy - 2 - dy);
        dx += RandomStep();
        dy += RandomStep();
    }
}

}  // namespace vorb
