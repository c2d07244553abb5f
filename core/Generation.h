// The two-phase generation step of the Area.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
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
    // Steps column c (in increasing order). Returns the paint flags (one byte
    // per row, 1 = repaint, zero-padded to a multiple of 8) or null when no
    // cell of the column is to be painted.
    const std::uint8_t* Column(int c);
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
    const int rows = sweep.Rows();
    for (int c = 0; c < sweep.Columns(); ++c) {
        const std::uint8_t* flags = sweep.Column(c);
        if (flags == nullptr) continue;
        const std::uint8_t* pending = area.cells.PendingColumn(c);
        // Flags are 0/1 bytes; read eight at a time and visit only set ones.
        for (int base = 0; base < rows; base += 8) {
            std::uint64_t word;
            std::memcpy(&word, flags + base, sizeof word);
            while (word != 0) {
                const int r = base + std::countr_zero(word) / 8;
                paint(c, r, pending[r]);
                word &= word - 1;
            }
        }
    }
    sweep.Finish();
}

// The step for callers that do not paint.
void ComputeNextGeneration(TArea& area, bool colorEach);

}  // namespace vorb
