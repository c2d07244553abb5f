// SPDX-License-Identifier: MIT
// What becomes one Undo step. A command that changes the document opens a
// scope at its start; when the outermost scope closes, what changed since
// the last step becomes one step. Nothing is recorded while a run goes on:
// the run, with whatever was done during it, is one step when it ends.
#pragma once

#include <functional>
#include <vector>

#include "TDocument.h"
#include "UndoHistory.h"

namespace vorb {

enum class TUndoKind {
    Command,
    Run,    // a run or one generation: Stop from inside it ends no step
    Fresh,  // New: what it leaves counts as saved
};

class TUndoSteps;

class TUndoScope {
public:
    TUndoScope(TUndoSteps& steps, TUndoKind kind);
    ~TUndoScope();
    TUndoScope(const TUndoScope&) = delete;
    TUndoScope& operator=(const TUndoScope&) = delete;

private:
    TUndoSteps& m_steps;
    TUndoKind m_kind;
    bool m_openedRunning;
};

class TUndoSteps {
public:
    struct THooks {
        std::function<bool()> Running;  // a run goes on
        std::function<void()> Changed;  // what Undo and Redo can do may differ
    };
    TUndoSteps(TDocument& document, THooks hooks)
        : m_document(document), m_hooks(std::move(hooks)) {}

    TUndoScope Step(TUndoKind kind = TUndoKind::Command) { return TUndoScope(*this, kind); }
    // The history begins from the Area as it is, before its first edit.
    void Start();
    // Stop: a run that a command ends is a step of its own, before the command's.
    void StopRun();
    // Open: a new document, with no history.
    void Reset();
    // Save: the Area as it is now is what was saved.
    void Saved();
    // What changed since the last step as a step; false when nothing did.
    bool Record();

    TUndoHistory& History() { return m_history; }
    const TUndoHistory& History() const { return m_history; }

private:
    friend class TUndoScope;

    TDocument& m_document;
    THooks m_hooks;
    TUndoHistory m_history;
    std::vector<TUndoKind> m_scopes;  // the open scopes, innermost last
};

}  // namespace vorb
