// SPDX-License-Identifier: MIT
// What becomes one Undo step: scopes opened by commands, runs, New, Stop from
// inside a command, a reset and a save.
#include "UndoSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TDocument.h"

namespace vorb {
namespace {

struct TSteps {
    TDocument Document;
    bool Running = false;
    int Changed = 0;
    TUndoSteps Steps{Document, {[this] { return Running; }, [this] { ++Changed; }}};

    // A cell drawn as an edit does, marking the document.
    void Draw(int c) {
        Document.DrawCell(c, 0, [](TAnimals&, int, int) {});
    }
    std::size_t Count() const { return Steps.History().UndoCount(); }
};

TEST(UndoSteps, OnlyTheOutermostScopeOfACommandEndsAStep) {
    TSteps t;
    {
        const auto outer = t.Steps.Step();
        t.Draw(1);
        {
            const auto inner = t.Steps.Step();
            t.Draw(2);
        }
        EXPECT_EQ(t.Count(), 0u);
    }
    EXPECT_EQ(t.Count(), 1u);
    EXPECT_TRUE(t.Document.Modified);
    EXPECT_EQ(t.Changed, 2);  // each scope's close may change what Undo can do
    { const auto nothing = t.Steps.Step(); }
    EXPECT_EQ(t.Count(), 1u);
}

TEST(UndoSteps, WhatARunDoesIsOneStepWhenItEnds) {
    TSteps t;
    {
        const auto run = t.Steps.Step(TUndoKind::Run);
        t.Running = true;
        t.Draw(1);
        {
            // A command used during the run that leaves it going belongs to it.
            const auto command = t.Steps.Step();
            t.Draw(2);
        }
        EXPECT_EQ(t.Count(), 0u);
        t.Draw(3);
        t.Running = false;
    }
    EXPECT_EQ(t.Count(), 1u);
}

TEST(UndoSteps, ACommandThatStopsTheRunIsAStepOfItsOwnAfterTheRun) {
    const struct {
        const char* name;
        TUndoKind kind;
        std::size_t steps;  // the run's and the command's
    } cases[] = {
        {"a command", TUndoKind::Command, 2},
        // Next from inside a run: Stop ends no step of its own.
        {"a generation", TUndoKind::Run, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSteps t;
        const auto run = std::make_unique<TUndoScope>(t.Steps, TUndoKind::Run);
        t.Running = true;
        t.Draw(1);
        {
            const auto command = t.Steps.Step(c.kind);
            t.Steps.StopRun();
            t.Running = false;
            t.Draw(2);
        }
        EXPECT_EQ(t.Count(), c.steps);
    }
}

TEST(UndoSteps, WhatNewLeavesCountsAsSavedUnlessItWasCancelled) {
    const struct {
        const char* name;
        bool cancelled;
        bool atSaved;
    } cases[] = {{"done", false, true}, {"cancelled at Save changes?", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSteps t;
        {
            const auto edit = t.Steps.Step();
            t.Draw(1);
        }
        {
            const auto fresh = t.Steps.Step(TUndoKind::Fresh);
            if (!c.cancelled) t.Document.New();
        }
        EXPECT_EQ(t.Steps.History().AtSaved(), c.atSaved);
        EXPECT_EQ(t.Document.Modified, c.cancelled);
    }
}

TEST(UndoSteps, ASaveMarksTheAreaAsItIsAndAResetForgetsTheHistory) {
    TSteps t;
    t.Steps.Start();
    t.Draw(1);
    t.Steps.Saved();
    EXPECT_EQ(t.Count(), 1u);
    EXPECT_TRUE(t.Steps.History().AtSaved());
    // What marks nothing itself but differs from the saved Area marks the document.
    t.Document.Modified = false;
    {
        const auto edit = t.Steps.Step();
        t.Document.Area.cells.SetState(5, 0, 3);
    }
    EXPECT_TRUE(t.Document.Modified);
    const int changed = t.Changed;
    t.Steps.Reset();
    EXPECT_EQ(t.Count(), 0u);
    EXPECT_FALSE(t.Steps.History().CanRedo());
    EXPECT_EQ(t.Changed, changed + 1);
}

}  // namespace
}  // namespace vorb
