// SPDX-License-Identifier: MIT
// The open population and everything edited with it: the Area, the file's
// header record, the untitled and modified marks and the region buffer. Every
// edit is in cell coordinates; the window turns pixels into cells and paints
// each changed cell through the painter it passes.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <tuple>

#include "Area.h"
#include "Cells.h"
#include "FileHeader.h"

namespace vorb {

// Paints one changed cell from its Pending code; it may rewrite Pending, as
// ageing does. An empty painter paints nothing.
using TCellPainter = std::function<void(TAnimals& cells, int c, int r)>;

enum class TRegionCommand { Cut, Copy, Delete };

// A rectangle of cells, both corners included; it may reach past the Area.
struct TCellRect {
    int Left = 0;
    int Top = 0;
    int Right = -1;
    int Bottom = -1;
};

// The demo's random numbers: 0 <= r < 1, and 0 .. n - 1 (0 for n <= 0).
double RandomFraction(std::mt19937& random);
int RandomBelow(std::mt19937& random, int n);

class TDocument {
public:
    // The Area at its default size, empty, with the counters at zero.
    TDocument();

    TArea Area;
    TPopulationFileState FileState;  // the header record kept for the whole run
    bool IsUntitled = true;
    // Set by every change of what a save writes (edits, steps, pastes, drops,
    // Properties); cleared by New, a read and a save.
    bool Modified = false;
    TAnimals RegionBuffer;
    std::int32_t RegionCols = 0;
    std::int32_t RegionRows = 0;
    // What a floating region shows and a drop lays: a copy of the buffer, or a
    // pattern pasted from another program, which leaves the buffer as it was.
    TAnimals Floating;

    // New: every cell committed empty, no Description, counters at zero,
    // untitled and unmodified. Nothing is painted: the caller clears the view.
    void New();

    // A drawn Animal on an empty or dying cell, or an erased one; false (and
    // nothing changed) outside the Area or when the cell already is so.
    // A change counts Number, sets Generation to 0 and marks the document.
    bool DrawCell(int c, int r, const TCellPainter& paint);
    bool EraseCell(int c, int r, const TCellPainter& paint);

    // Cut, Copy or Delete of the cells of a rectangle, kept inside the Area.
    // Cut and Copy replace the region buffer; Cut and Delete empty the cells.
    // False when no cell lies inside: nothing changes, the buffer included.
    bool TakeRegion(TRegionCommand command, TCellRect cells, const TCellPainter& paint);
    // The buffer becomes a copy of region (an inserted object).
    void SetRegion(const TAnimals& region);
    // Floating becomes a copy of the buffer.
    void FloatBuffer();
    // Floating laid with its top left cell on (left, top): its Animals are
    // born, its empty cells vacated; cells beyond the Area are skipped.
    void DropRegion(int left, int top, const TCellPainter& paint);

    // The hidden picture in the middle of the Area; the caller repaints.
    void StampHiddenPicture();

    // The Area made cols x rows, keeping the overlap; when the storage cannot
    // be had the failure propagates and the size stays as it was.
    void Resize(int cols, int rows);
    // Number counted anew from the cells.
    void Recount();

    // What a save writes besides the cells: its change marks the document modified.
    std::tuple<std::int32_t, std::int32_t, std::string> SavedShape() const {
        return {Area.ColCount, Area.RowCount, Area.Description};
    }

    // The demo's population: two random walks from beside the centre cell,
    // each the other's mirror image through it, 11 to 20 steps long; click
    // gets every cell of both in turn, in or out of the Area.
    void DemoWalk(std::mt19937& random, const std::function<void(int c, int r)>& click) const;

private:
    bool ChangeCell(int c, int r, bool erase, const TCellPainter& paint);
};

}  // namespace vorb
