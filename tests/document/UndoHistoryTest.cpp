// SPDX-License-Identifier: MIT
// The Undo history over the document: every kind of edit undone and redone
// byte for byte, the saved mark, and the memory bound.
#include "UndoHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <vector>

#include "AllocationProbe.h"
#include "Generation.h"
#include "TDocument.h"

namespace vorb {
namespace {

// Everything Undo restores, for comparison.
struct TSnapshot {
    // Tests go on editing the same Area after taking a snapshot, so the snapshot must hold cells
    // of its own and share no storage with it.
    TAnimals Cells;
    // These are the Area's own size fields, compared in addition to the cells, which report a size
    // themselves; an undo has to bring both back.
    std::int32_t ColCount, RowCount;
    std::uint8_t Model;
    std::int32_t Generation, Number;
    std::string Description;
    explicit TSnapshot(const TArea& a)
        : Cells(a.cells),
          ColCount(a.ColCount),
          RowCount(a.RowCount),
          Model(a.Model),
          Generation(a.Generation),
          Number(a.Number),
          Description(a.Description) {}
    // Being defaulted, it takes in a member added later by itself, but the constructor must also
    // copy that member from the Area.
    friend bool operator==(const TSnapshot&, const TSnapshot&) = default;
};

// Adds life on top of what is there: a cell the draw misses keeps its old codes. The same seed on
// the same Area gives the same cells.
void Soup(TArea& area, unsigned seed, int percent = 35) {
    std::mt19937 random(seed);
    for (int c = 0; c < area.cells.ColCount(); ++c) {
        for (int r = 0; r < area.cells.RowCount(); ++r) {
            // With 35 percent, remainders 0 to 34 plant a cell and 35 to 99 do not.
            if (int(random() % 100) < percent) area.cells.SetCell(c, r, {csAgeFirst, csBorn});
        }
    }
    // The loop writes to the cells directly, past the Area's count of them, so Number has to be
    // taken anew.
    area.Number = CountAnimals(area.cells);
}

// A document with some life, ages and odd codes (1, 2, 255 from files).
TDocument Populated() {
    // The seed is fixed because the edit test builds this document twice and expects two identical
    // ones.
    TDocument doc;
    Soup(doc.Area, 7);
    // These codes go in after the soup, replacing whatever it put in the three cells, and before
    // the generations, which then work on them.
    doc.Area.cells.SetCell(0, 0, {csVacate, csVacate});
    doc.Area.cells.SetCell(1, 0, {csBorn, csEmpty});
    doc.Area.cells.SetCell(2, 0, {255, 255});
    // A start other than 0 leaves CountersOnly, which sets Generation to 0, something to change.
    doc.Area.Generation = 12;
    doc.Area.Description = "before";
    // AgeReset needs cells with a State above csAgeFirst, and the soup alone writes none.
    for (int i = 0; i < 3; ++i) ComputeNextGeneration(doc.Area, true);
    return doc;
}

struct TEditCase {
    const char* Name;
    // Must change something TSnapshot holds, or the test stops at its check that before and after
    // differ.
    std::function<void(TDocument&)> Edit;
};
// GoogleTest finds this by argument lookup and prints the name of a failing case instead of the
// raw bytes of the struct.
void PrintTo(const TEditCase& edit, std::ostream* out) {
    *out << edit.Name;
}

// The test records once, after Edit returns, so a case is one step however many calls it makes:
// the 40 DrawCell calls of Stroke are undone together.
const TEditCase kEdits[] = {
    {"DrawOneCell", [](TDocument& d) { d.DrawCell(30, 20, {}); }},
    {"EraseOneCell",
     [](TDocument& d) {
         // Which cells of row 5 live depends on the soup, so the loop tries column after column
         // and ends at the first EraseCell that returns true.
         for (int c = 0; c < 65; ++c)
             if (d.EraseCell(c, 5, {})) break;
     }},
    {"Stroke",
     [](TDocument& d) {
         for (int c = 0; c < 40; ++c) d.DrawCell(c, 17, {});
     }},
    {"Cut",
     [](TDocument& d) {
         d.TakeRegion(TRegionCommand::Cut, {3, 4, 20, 30}, {});
     }},
    {"Delete",
     [](TDocument& d) {
         d.TakeRegion(TRegionCommand::Delete, {0, 0, 64, 34}, {});
     }},
    {"DropPastTheEdges",
     [](TDocument& d) {
         d.TakeRegion(TRegionCommand::Copy, {0, 0, 9, 9}, {});
         d.FloatBuffer();
         // The negative coordinate starts the region outside the Area, so part of what was copied
         // has no cell to land on.
         d.DropRegion(60, -3, {});
     }},
    {"New", [](TDocument& d) { d.New(); }},
    {"Grow",
     [](TDocument& d) {
         d.Resize(100, 50);
         // Column 99 and row 49 are the last of the new size, so the step holds both a resize and
         // a drawing at the far corner of the resized Area.
         d.DrawCell(99, 49, {});
     }},
    {"Shrink", [](TDocument& d) { d.Resize(10, 7); }},
    {"WiderAndLower", [](TDocument& d) { d.Resize(200, 3); }},
    {"ToOneCell", [](TDocument& d) { d.Resize(1, 1); }},
    {"ModelOnly", [](TDocument& d) { d.Area.Model = amIsland; }},
    {"SizeAndModel",
     [](TDocument& d) {
         d.Resize(64, 36);
         d.Area.Model = amVertClosed;
     }},
    {"DescriptionOnly", [](TDocument& d) { d.Area.Description = "after, and longer"; }},
    {"OneGeneration", [](TDocument& d) { ComputeNextGeneration(d.Area, true); }},
    {"HundredGenerations",
     [](TDocument& d) {
         for (int i = 0; i < 100; ++i) ComputeNextGeneration(d.Area, true);
     }},
    {"AgeReset",
     [](TDocument& d) {
         // Lowers State and writes no pending code, so the step has to carry a change to one of a
         // cell's two codes without the other.
         for (int c = 0; c < d.Area.cells.ColCount(); ++c)
             for (int r = 0; r < d.Area.cells.RowCount(); ++r)
                 if (d.Area.cells.State(c, r) > csAgeFirst) d.Area.cells.SetState(c, r, csAgeFirst);
     }},
    {"CountersOnly", [](TDocument& d) { d.Area.Generation = 0; }},
    {"PendingOnly", [](TDocument& d) { d.Area.cells.SetPending(4, 4, 77); }},
};

class UndoEditTest : public ::testing::TestWithParam<TEditCase> {};

TEST_P(UndoEditTest, UndoRestoresEveryByteAndRedoTheEdit) {
    TDocument doc = Populated();
    TUndoHistory history;
    // Makes the populated Area the baseline. Without it the first Record would merely start the
    // history and return Unchanged.
    history.Reset(doc.Area);
    const TSnapshot before(doc.Area);
    GetParam().Edit(doc);
    const TSnapshot after(doc.Area);
    ASSERT_FALSE(before == after);
    ASSERT_EQ(history.Record(doc.Area), TUndoHistory::TRecord::Kept);

    std::set<std::pair<int, int>> painted;
    // The callback receives the repainted cells; a set collects them because the order of the
    // reports does not matter here.
    ASSERT_TRUE(history.Undo(doc.Area, [&](int c, int r) { painted.insert({c, r}); }));
    EXPECT_TRUE(TSnapshot(doc.Area) == before);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
    // When the size stays, exactly the cells whose State changed are reported.
    if (before.ColCount == after.ColCount && before.RowCount == after.RowCount) {
        // State alone decides what is expected, so a case such as DescriptionOnly must report no
        // cell at all.
        std::set<std::pair<int, int>> expected;
        for (int c = 0; c < before.ColCount; ++c)
            for (int r = 0; r < before.RowCount; ++r)
                if (before.Cells.State(c, r) != after.Cells.State(c, r)) expected.insert({c, r});
        EXPECT_EQ(painted, expected);
    }

    // The step's bookkeeping of living cells follows the restored bytes: the
    // next generation is that of the untouched original.
    TDocument original = Populated();
    // A copy is stepped because doc.Area must stay exactly as the undo left it for the Redo below.
    TArea stepped = doc.Area;
    ComputeNextGeneration(stepped, true);
    ComputeNextGeneration(original.Area, true);
    EXPECT_TRUE(TSnapshot(stepped) == TSnapshot(original.Area));

    ASSERT_TRUE(history.Redo(doc.Area));
    EXPECT_TRUE(TSnapshot(doc.Area) == after);
    // Undo and Redo move the history's baseline along with the Area. If they did not, this Record
    // would take the redone edit for a new step.
    EXPECT_EQ(history.Record(doc.Area), TUndoHistory::TRecord::Unchanged);
    EXPECT_TRUE(history.Undo(doc.Area));
    EXPECT_TRUE(TSnapshot(doc.Area) == before);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Edits, UndoEditTest, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(UndoHistoryTest, StepsUndoInTurnAndANewStepDropsTheRedoSteps) {
    TDocument doc = Populated();
    TUndoHistory history;
    EXPECT_EQ(history.Record(doc.Area),
              TUndoHistory::TRecord::Unchanged);  // the first one starts it
    // Index 0 is the start, 1 follows the drawing, 2 the resize and 3 the generation.
    std::vector<TSnapshot> states{TSnapshot(doc.Area)};
    doc.DrawCell(1, 1, {});
    history.Record(doc.Area);
    states.emplace_back(doc.Area);
    doc.Resize(30, 30);
    history.Record(doc.Area);
    states.emplace_back(doc.Area);
    ComputeNextGeneration(doc.Area, true);
    history.Record(doc.Area);
    states.emplace_back(doc.Area);
    EXPECT_EQ(history.UndoCount(), 3u);

    // The Area stands at states[3], so the first undo lands on states[2] and the third on
    // states[0]; a fourth finds no step and returns false.
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(history.Undo(doc.Area));
        EXPECT_TRUE(TSnapshot(doc.Area) == states[i]) << i;
    }
    EXPECT_FALSE(history.Undo(doc.Area));
    // From the start one redo leads to states[1], which leaves the resize and the generation as
    // the two redo steps.
    ASSERT_TRUE(history.Redo(doc.Area));
    EXPECT_TRUE(TSnapshot(doc.Area) == states[1]);
    EXPECT_EQ(history.RedoCount(), 2u);

    doc.EraseCell(1, 1, {});
    history.Record(doc.Area);
    EXPECT_FALSE(history.CanRedo());
    // Takes back the erasure, the step that replaced the resize and the generation, so the Area
    // returns to states[1].
    ASSERT_TRUE(history.Undo(doc.Area));
    EXPECT_TRUE(TSnapshot(doc.Area) == states[1]);
    // Redo steps dropped by a new edit do not count as lost; LostOlder tells of steps given up at
    // the old end.
    EXPECT_FALSE(history.LostOlder());
}

TEST(UndoHistoryTest, SavedMarkFollowsWhatASaveWrites) {
    TDocument doc = Populated();
    TUndoHistory history;
    history.Reset(doc.Area);
    EXPECT_TRUE(history.AtSaved());

    doc.DrawCell(30, 20, {});
    history.Record(doc.Area);
    EXPECT_FALSE(history.AtSaved());
    history.Undo(doc.Area);
    EXPECT_TRUE(history.AtSaved());
    history.Redo(doc.Area);
    EXPECT_FALSE(history.AtSaved());

    // Saved after the drawing; a model or counter change is not written by a
    // save, so undoing over it stays at the saved cells.
    history.MarkSaved();
    doc.Area.Model = amIsland;
    history.Record(doc.Area);
    EXPECT_TRUE(history.AtSaved());
    doc.Area.Description = "new";
    history.Record(doc.Area);
    EXPECT_FALSE(history.AtSaved());
    // The first undo takes back the description and the second the model, which arrives at the
    // saved cells. The third, below, goes back over the drawing to a state before the save.
    history.Undo(doc.Area);
    history.Undo(doc.Area);
    EXPECT_TRUE(history.AtSaved());
    history.Undo(doc.Area);
    EXPECT_FALSE(history.AtSaved());

    // A new step where the redo steps were drops the saved place with them.
    doc.EraseCell(0, 0, {});
    history.Record(doc.Area);
    // This returns to the state the test began with. It was the saved one until MarkSaved moved
    // the mark to the drawing, and that step is now gone.
    history.Undo(doc.Area);
    EXPECT_FALSE(history.AtSaved());
}

TEST(UndoHistoryTest, HundredRunsAtTheLargestSizeStayWithinTheBound) {
    TArea area;
    area.ColCount = area.RowCount = kMaxAreaSide;
    // Takes the new size from the Area's own fields, so they are set first.
    SetAreaSize(area);
    TUndoHistory history;
    history.Reset(area);
    std::vector<TSnapshot> last;
    for (int run = 0; run < 100; ++run) {
        // Seeds run from 100 to 199, and each soup falls on what the run before left, so no two
        // runs repeat the same work.
        Soup(area, 100 + run, 20);
        for (int g = 0; g < 3; ++g) ComputeNextGeneration(area, true);
        const auto recorded = history.Record(area);
        ASSERT_EQ(recorded, TUndoHistory::TRecord::Kept) << run;
        // Checked after each run, so Record has to drop old steps as it goes and not at some later
        // time.
        ASSERT_LE(history.Bytes(), history.Limit()) << run;
        // Keeps the Areas after runs 97, 98 and 99.
        if (run >= 97) last.emplace_back(area);
    }
    EXPECT_TRUE(history.LostOlder());
    EXPECT_LT(history.UndoCount(), 100u);
    EXPECT_GE(history.UndoCount(), 3u);
    // The newest steps are whole.
    for (int i = 1; i >= 0; --i) {
        // The Area stands at last[2], so two undos visit last[1] and last[0].
        ASSERT_TRUE(history.Undo(area));
        EXPECT_TRUE(TSnapshot(area) == last[i]);
    }
}

TEST(UndoHistoryTest, AStepLargerThanTheBoundIsNotKept) {
    TDocument doc;
    doc.Resize(512, 512);
    // 512 x 512 cells at two bytes each are 524288 bytes, which leaves 256 KB for steps: plenty
    // for one drawn cell.
    TUndoHistory history(768 * 1024);  // the baseline takes 512 KB of it
    history.Reset(doc.Area);
    doc.DrawCell(1, 1, {});
    ASSERT_EQ(history.Record(doc.Area), TUndoHistory::TRecord::Kept);
    // Random ages everywhere: nothing to pack, over 512 KB.
    std::mt19937 random(3);
    // The first code of a cell falls between 3 and 252 and the second may be any byte. Braced
    // values are evaluated left to right, so the draws keep a fixed order.
    for (int c = 0; c < 512; ++c)
        for (int r = 0; r < 512; ++r)
            doc.Area.cells.SetCell(c, r,
                                   {std::uint8_t(3 + random() % 250), std::uint8_t(random())});
    doc.Recount();
    // The answer changes with Record, not with the edit itself.
    EXPECT_FALSE(history.TooLargeToUndo());
    EXPECT_EQ(history.Record(doc.Area), TUndoHistory::TRecord::TooLarge);
    EXPECT_TRUE(history.TooLargeToUndo());
    // The step kept earlier goes too: it ends at an Area that can no longer be reached from here.
    // The saved state is lost with it.
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.LostOlder());
    EXPECT_FALSE(history.AtSaved());
    EXPECT_LE(history.Bytes(), history.Limit());
    // Later steps are kept again, from the large step's result on.
    const TSnapshot soup(doc.Area);
    doc.DrawCell(0, 0, {});
    // Each cell already holds an age, so it is the erasures that surely give this step a
    // difference to record.
    doc.EraseCell(0, 0, {});
    doc.EraseCell(1, 0, {});
    ASSERT_EQ(history.Record(doc.Area), TUndoHistory::TRecord::Kept);
    EXPECT_FALSE(history.TooLargeToUndo());
    history.Undo(doc.Area);
    EXPECT_TRUE(TSnapshot(doc.Area) == soup);
    // An Area whose baseline alone outgrows the bound can keep no step at all.
    TUndoHistory small(256 * 1024);
    // The two planes need 512 KB against a bound of 256 KB, so the answer is known right after
    // Reset, before any Record.
    small.Reset(doc.Area);
    EXPECT_TRUE(small.TooLargeToUndo());
}

TEST(UndoHistoryTest, UndoWithAStaleAreaChangesNothing) {
    TDocument doc;
    TUndoHistory history;
    history.Reset(doc.Area);
    doc.Resize(20, 20);
    history.Record(doc.Area);
    doc.Resize(21, 20);  // not recorded: the Area no longer matches the step's end
    EXPECT_FALSE(history.Undo(doc.Area));
    EXPECT_EQ(doc.Area.cells.ColCount(), 21);
    // A refused undo keeps its step, so it is still there for an Area that matches.
    EXPECT_TRUE(history.CanUndo());
}

TEST(UndoHistoryTest, OutOfMemoryLeavesTheAreaAndAUsableHistory) {
    TDocument doc;
    doc.Resize(200, 200);
    TUndoHistory history;
    history.Reset(doc.Area);
    // Narrower but taller than 200 x 200, so both dimensions differ between the two ends of the
    // step.
    doc.Resize(150, 210);
    ASSERT_EQ(history.Record(doc.Area), TUndoHistory::TRecord::Kept);
    const TSnapshot resized(doc.Area);

    // Undoing a resize allocates both planes before it touches anything.
    {
        // The watch makes the Undo throw. Its block ends before the checks, since taking a
        // snapshot allocates as well.
        probe::TAllocationWatch watch(1000);
        EXPECT_THROW(history.Undo(doc.Area), std::bad_alloc);
    }
    EXPECT_TRUE(TSnapshot(doc.Area) == resized);
    EXPECT_TRUE(history.CanUndo());

    // A recording that cannot be kept drops the history, never the Area.
    Soup(doc.Area, 9, 50);
    const TSnapshot soup(doc.Area);
    {
        probe::TAllocationWatch watch(1000);
        // Record reports the lack of memory through its result, whereas Undo lets std::bad_alloc
        // out.
        EXPECT_EQ(history.Record(doc.Area), TUndoHistory::TRecord::TooLarge);
    }
    EXPECT_TRUE(TSnapshot(doc.Area) == soup);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.AtSaved());
    // It starts again from the Area as it is.
    history.Record(doc.Area);
    doc.DrawCell(0, 0, {});
    doc.EraseCell(0, 0, {});
    doc.DrawCell(5, 5, {});
    ASSERT_EQ(history.Record(doc.Area), TUndoHistory::TRecord::Kept);
    ASSERT_TRUE(history.Undo(doc.Area));
    EXPECT_EQ(doc.Area.cells.State(5, 5), soup.Cells.State(5, 5));
    EXPECT_TRUE(TSnapshot(doc.Area) == soup);
}

// n bytes cycling through `values` distinct nonzero codes (with a rare age
// among them when aged), so the runs pack at each width.
std::vector<std::uint8_t> Pattern(std::size_t n, int values, bool aged = false) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        // With 4 values the bytes run 1, 4, 3, 2 and repeat. The factor 7 must share no divisor
        // with the count, or some values would never appear.
        v[i] = static_cast<std::uint8_t>(1 + (i * 7) % values);
        // Replaces the byte at 0, 37, 74 and so on with a code from 100 to 149: 100, 137, 124.
        if (aged && i % 37 == 0) v[i] = static_cast<std::uint8_t>(100 + i % 50);
    }
    return v;
}

TEST(UndoHistoryTest, XorCodeRoundTrips) {
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Before, After;
    };
    std::vector<std::uint8_t> big(1000, 5), bigChanged = big;
    bigChanged[0] = 6;
    bigChanged[999] = 7;
    // Changes 300, 302, 304, 306 and 308, with single equal bytes between them.
    for (int i = 300; i < 310; i += 2) bigChanged[i] = 9;  // short gaps stay in one run
    // Against zeros the XOR is the pattern itself, and as its codes are nonzero each byte differs.
    // Lengths such as 130, two blocks of 64 and 2 bytes more, leave a last block that is not full.
    const TCase cases[] = {
        {"Empty", {}, {}},
        {"Equal", {1, 2, 3}, {1, 2, 3}},
        {"OneByte", {0}, {200}},
        {"AllDiffer", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"GapAtTheEnd", {1, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1}},
        {"ShortGapAtTheEnd", {1, 1, 1}, {2, 1, 1}},
        {"Sparse", big, bigChanged},
        {"TwoValues", Pattern(300, 2), std::vector<std::uint8_t>(300, 0)},
        {"FourValues", Pattern(301, 4), std::vector<std::uint8_t>(301, 0)},
        {"SixteenValues", Pattern(299, 16), std::vector<std::uint8_t>(299, 0)},
        {"SeventeenValues", Pattern(130, 17), std::vector<std::uint8_t>(130, 0)},
        {"AgesAmongFewValues", Pattern(1000, 3, true), std::vector<std::uint8_t>(1000, 0)},
    };
    for (const TCase& t : cases) {
        std::vector<std::uint8_t> code;
        // For the Empty case the size is 0 and data() may be null, so neither function may read
        // through it.
        EncodeXor(t.Before.data(), t.After.data(), t.Before.size(), code);
        std::vector<std::uint8_t> data = t.Before;
        std::vector<std::size_t> changed;
        // ApplyXor works in place on a copy of Before. The indices go into a vector, so they must
        // come in rising order and without repeats.
        ApplyXor(code, data.data(), data.size(), [&](std::size_t i) { changed.push_back(i); });
        EXPECT_EQ(data, t.After) << t.Name;
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < t.Before.size(); ++i) {
            if (t.Before[i] != t.After[i]) expected.push_back(i);
        }
        EXPECT_EQ(changed, expected) << t.Name;
        if (t.Before == t.After) {
            EXPECT_TRUE(code.empty()) << t.Name;
        }
    }
    std::vector<std::uint8_t> code;
    EncodeXor(big.data(), bigChanged.data(), big.size(), code);
    // Seven of the 1000 bytes differ, so the code must not grow with the equal stretches.
    EXPECT_LT(code.size(), 40u);
    // Few values pack: a bit a byte for two of them, and a few bytes of
    // counts and table for each block of 64.
    code.clear();
    const auto two = Pattern(640, 2);
    // The temporary of zeros lives until the end of the full expression, long enough for the call.
    EncodeXor(two.data(), std::vector<std::uint8_t>(640, 0).data(), two.size(), code);
    // 640 bytes are ten blocks: 80 bytes of packed bits and up to 6 more for each block, 140 in
    // all.
    EXPECT_LE(code.size(), 640u / 8 + 10 * 6);
}

}  // namespace
}  // namespace vorb
