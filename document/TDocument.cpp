// SPDX-License-Identifier: MIT
#include "TDocument.h"

#include <algorithm>

#include "ReadySet.h"

namespace vorb {

namespace {

// Calling an empty std::function throws, hence the test.
void Paint(const TCellPainter& paint, TAnimals& cells, int c, int r) {
    if (paint) paint(cells, c, r);
}

// Gives -1 for three tenths of the draws, 0 for three tenths and 1 for four tenths, so a walk
// drifts slightly towards higher columns and rows.
int RandomStep(std::mt19937& random) {
    const double r = RandomFraction(random);
    return r < 0.3 ? -1 : r > 0.6 ? 1 : 0;
}

}  // namespace

double RandomFraction(std::mt19937& random) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

int RandomBelow(std::mt19937& random, int n) {
    // n = 10 and a fraction of 0.37 give 3. The min keeps the result below n should the product
    // round up to n itself.
    return n <= 0 ? 0 : std::min(int(RandomFraction(random) * n), n - 1);
}

TDocument::TDocument() {
    Area.Description.clear();
    SetAreaSize(Area);
    Area.Generation = 0;
}

// The size of the Area, the region buffer and Floating are not touched.
void TDocument::New() {
    TAnimals& cells = Area.cells;
    for (int c = 0; c < cells.ColCount(); ++c) {
        for (int r = 0; r < cells.RowCount(); ++r) {
            // Every code is vacated, not only the living ones: a cell that holds 2
            // (born, read from a file) would otherwise be committed alive.
            if (cells.State(c, r) != csEmpty || cells.Pending(c, r) != csEmpty) {
                cells.SetPending(c, r, csVacate);
            }
            CommitCell(cells, c, r);
        }
    }
    Area.Description.clear();
    Area.Generation = 0;
    Area.Number = 0;
    IsUntitled = true;
    Modified = false;
}

bool TDocument::DrawCell(int c, int r, const TCellPainter& paint) {
    return ChangeCell(c, r, false, paint);
}

bool TDocument::EraseCell(int c, int r, const TCellPainter& paint) {
    return ChangeCell(c, r, true, paint);
}

// Shared by DrawCell and EraseCell. The order is fixed: Pending is set, the painter reads it and
// may rewrite it, and only then is the cell committed, so that the commit takes up what the
// painter left.
bool TDocument::ChangeCell(int c, int r, bool erase, const TCellPainter& paint) {
    TAnimals& cells = Area.cells;
    if (c < 0 || r < 0 || c >= cells.ColCount() || r >= cells.RowCount()) return false;
    const std::uint8_t state = cells.State(c, r);
    if (!erase) {
        // Only a living cell refuses a new Animal. A cell whose code is not zero but not alive
        // either was not in Number, so drawing on it adds one.
        if (IsAlive(state)) return false;
        cells.SetPending(c, r, csBorn);
        ++Area.Number;
    } else {
        if (state == csEmpty) return false;
        cells.SetPending(c, r, csVacate);
        // Codes 1 and 2 were never counted: erasing them leaves Number true.
        if (IsAlive(state)) --Area.Number;
    }
    Paint(paint, cells, c, r);
    CommitCell(cells, c, r);
    Modified = true;
    Area.Generation = 0;
    return true;
}

bool TDocument::TakeRegion(TRegionCommand command, TCellRect rect, const TCellPainter& paint) {
    const bool del = command == TRegionCommand::Delete;
    const bool copy = command == TRegionCommand::Copy;
    TAnimals& cells = Area.cells;
    // A rectangle made before the Area shrank, or by a press outside it, may
    // reach past the storage.
    const int c0 = std::max(rect.Left, 0);
    const int r0 = std::max(rect.Top, 0);
    const int c1 = std::min(rect.Right, cells.ColCount() - 1);
    const int r1 = std::min(rect.Bottom, cells.RowCount() - 1);
    // A rectangle wholly outside gives a negative span, which counts as none. Left = -3 with Right
    // = 4 gives columns 0 to 4, so cols = 5.
    const int cols = std::max(c1 - c0 + 1, 0);
    const int rows = std::max(r1 - r0 + 1, 0);
    if (cols == 0 || rows == 0) return false;

    if (!del) {
        TAnimals region(cols, rows);  // allocated before anything changes
        RegionCols = cols;
        RegionRows = rows;
        RegionBuffer = std::move(region);
    }
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) {
            const int c = c0 + i;
            const int r = r0 + j;
            // The copy comes before the vacating; the other way round, a Cut would store emptied
            // cells.
            if (!del) RegionBuffer.SetCell(i, j, cells.Cell(c, r));
            if (!copy) {
                cells.SetPending(c, r, csVacate);
                CommitCell(cells, c, r);
                Paint(paint, cells, c, r);
            }
        }
    }
    if (!copy) {
        Modified = true;
        // The rectangle may hold living, dying and empty cells, so Number is counted afresh
        // instead of being adjusted cell by cell.
        Recount();
    }
    return true;
}

void TDocument::SetRegion(const TAnimals& region) {
    RegionCols = region.ColCount();
    RegionRows = region.RowCount();
    RegionBuffer = region;
}

void TDocument::FloatBuffer() {
    // A copy, so that a later Cut or Copy does not change what is already floating.
    Floating = RegionBuffer;
}

void TDocument::DropRegion(int left, int top, const TCellPainter& paint) {
    TAnimals& cells = Area.cells;
    const int cols = cells.ColCount();
    const int rows = cells.RowCount();
    for (int i = 0; i < Floating.ColCount(); ++i) {
        const int c = left + i;
        if (c < 0 || c >= cols) continue;
        for (int j = 0; j < Floating.RowCount(); ++j) {
            const int r = top + j;
            if (r < 0 || r >= rows) continue;
            // Only whether the cell is alive is taken from Floating, not its age: a dropped Animal
            // starts as newly born. A cell that is not alive clears what lay beneath it.
            cells.SetPending(c, r, IsAlive(Floating.State(i, j)) ? csBorn : csVacate);
            Paint(paint, cells, c, r);
            CommitCell(cells, c, r);
        }
    }
    Modified = true;
    Area.Generation = 0;
    Recount();
}

void TDocument::StampHiddenPicture() {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument, and hides the free function.
    vorb::StampHiddenPicture(Area);
}

void TDocument::Resize(int cols, int rows) {
    // SetAreaSize reads the wanted size from the Area itself, so the counts must be changed before
    // the call and put back if it throws; otherwise they would disagree with the cells.
    const std::int32_t oldCols = Area.ColCount;
    const std::int32_t oldRows = Area.RowCount;
    Area.ColCount = cols;
    Area.RowCount = rows;
    try {
        SetAreaSize(Area);
    } catch (...) {
        Area.ColCount = oldCols;
        Area.RowCount = oldRows;
        throw;
    }
}

void TDocument::Recount() {
    Area.Number = CountAnimals(Area.cells);
}

// Changes nothing itself; each cell goes to click, which must cope with coordinates outside the
// Area, since the walks are not clipped. With the centre at (50, 40) the first pair is (52, 42)
// and (48, 38); after a step of (1, -1) it is (53, 41) and (47, 39).
void TDocument::DemoWalk(std::mt19937& random,
                         const std::function<void(int c, int r)>& click) const {
    const int steps = RandomBelow(random, 10) + 11;
    const int cx = Area.cells.ColCount() / 2;
    const int cy = Area.cells.RowCount() / 2;
    int dx = 0;
    int dy = 0;
    for (int i = 0; i < steps; ++i) {
        click(cx + 2 + dx, cy + 2 + dy);
        click(cx - 2 - dx, cy - 2 - dy);
        dx += RandomStep(random);
        dy += RandomStep(random);
    }
}

}  // namespace vorb
