// The two-phase generation step of the Area.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Area.h"
#include "StepKernel.h"

namespace vorb {

namespace step {

// Walks the Area column by column for one generation. Each column gets its
// verdicts, ages and commit in one pass; the old generation that later columns
// still need is kept as vertical neighbour sums, so a column can be committed
// as soon as its own verdicts are written. Columns with no living cell in or
// beside them (and Birth above 0) are skipped: their verdict is all csEmpty.
class TColumnSweep {
public:
    TColumnSweep(TArea& area, bool colorEach);

    int Columns() const { return m_cols; }
    int Rows() const { return m_rows; }
    // Steps column c (in increasing order). Returns how many of its cells are
    // to be repainted; their rows, increasing, are in PaintRows().
    int Column(int c);
    const std::uint32_t* PaintRows() const { return m_paintRows.data(); }
    // Sets Number from the recount and counts the generation.
    void Finish();

private:
    const std::uint8_t* Sums(int column);

    TArea& m_area;
    int m_cols;
    int m_rows;
    bool m_wrapCols;
    bool m_wrapRows;
    TRule m_rule;
    const TKernels* m_kernels;
    std::int64_t m_number = 0;
    int m_slotColumn[3] = {-1, -1, -1};
    std::vector<std::uint8_t> m_oldLive;
    std::vector<std::uint8_t> m_zero;
    std::vector<std::uint8_t> m_first;
    std::vector<std::uint8_t> m_last;
    std::vector<std::uint8_t> m_ring[3];
    std::vector<std::uint8_t> m_scratch;
    std::vector<std::uint8_t> m_paint;
    std::vector<std::uint8_t> m_live;
    std::vector<std::uint32_t> m_paintRows;
};

// Names of the kernel builds this machine can run, the fastest first.
std::vector<std::string_view> AvailablePaths();
// Chooses a kernel build by name (for tests and benchmarks); false if unknown
// or not runnable here.
bool SelectPath(std::string_view name);
std::string_view CurrentPath();

}  // namespace step

// Steps 5 to 7 of a generation: the verdict of every cell into Pending (read
// from State only), then for every cell whose Pending is not csEmpty the age
// advance while colorEach is on, the paint and the commit; Number recounted,
// Generation up by one.
//
// paint(column, row, code) is called in column-major order for every cell
// whose repaint is due, with the cell's new Pending code: csVacate, csBorn, or
// an aged living code (only while colorEach is on). The painter is inlined:
// no indirect call per cell.
template <class Painter>
void ComputeNextGeneration(TArea& area, bool colorEach, Painter&& paint) {
    step::TColumnSweep sweep(area, colorEach);
    const std::uint32_t* rows = sweep.PaintRows();
    for (int c = 0; c < sweep.Columns(); ++c) {
        const int count = sweep.Column(c);
        if (count == 0) continue;
        const std::uint8_t* pending = area.cells.PendingColumn(c);
        for (int i = 0; i < count; ++i) paint(c, rows[i], pending[rows[i]]);
    }
    sweep.Finish();
}

// The step for callers that do not paint.
void ComputeNextGeneration(TArea& area, bool colorEach);

}  // namespace vorb
