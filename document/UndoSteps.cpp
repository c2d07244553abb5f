// SPDX-License-Identifier: MIT
#include "UndoSteps.h"

#include <new>

namespace vorb {

TUndoScope::TUndoScope(TUndoSteps& steps, TUndoKind kind)
    : m_steps(steps), m_kind(kind), m_openedRunning(steps.m_hooks.Running()) {
    steps.Start();
    steps.m_scopes.push_back(kind);
}

TUndoScope::~TUndoScope() {
    TUndoSteps& s = m_steps;
    s.m_scopes.pop_back();
    // A command used during a run that it stopped is a step of its own; one
    // that leaves the run going belongs to the run.
    if (!s.m_hooks.Running() && (s.m_scopes.empty() || m_openedRunning)) {
        const bool recorded = s.Record();
        if (m_kind == TUndoKind::Fresh) {
            // Unless New was cancelled at "Save changes?".
            if (!s.m_document.Modified) s.m_history.MarkSaved();
        } else if (recorded && !s.m_history.AtSaved()) {
            // Also what marks nothing itself (Refresh's ages) differs from the file now.
            s.m_document.Modified = true;
        }
    }
    if (s.m_hooks.Changed) s.m_hooks.Changed();
}

void TUndoSteps::Start() {
    if (!m_history.Started()) m_history.Reset(m_document.Area);
}

void TUndoSteps::StopRun() {
    if (m_hooks.Running() && !m_scopes.empty() && m_scopes.back() != TUndoKind::Run) Record();
}

void TUndoSteps::Reset() {
    try {
        m_history.Reset(m_document.Area);
    } catch (const std::bad_alloc&) {
        // Begun again at the next edit.
        m_history = TUndoHistory(m_history.Limit());
    }
    if (m_hooks.Changed) m_hooks.Changed();
}

void TUndoSteps::Saved() {
    Record();
    m_history.MarkSaved();
}

bool TUndoSteps::Record() {
    return m_history.Record(m_document.Area) != TUndoHistory::TRecord::Unchanged;
}

}  // namespace vorb
