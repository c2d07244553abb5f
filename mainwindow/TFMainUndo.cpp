// SPDX-License-Identifier: MIT
// Undo and Redo of the document's changes.
#include <QKeySequence>

#include "AgePalette.h"
#include "TFMain.h"
#include "WaitCursor.h"

namespace vorb {

TFMain::TUndoScope::TUndoScope(TFMain& owner, TUndoKind kind)
    : m_owner(owner), m_kind(kind), m_openedRunning(owner.m_run->Running()) {
    owner.StartUndo();
    owner.m_undoScopes.push_back(kind);
}

TFMain::TUndoScope::~TUndoScope() {
    TFMain& w = m_owner;
    w.m_undoScopes.pop_back();
    // A command used during a run that it stopped is a step of its own; one
    // that leaves the run going belongs to the run.
    if (!w.m_run->Running() && (w.m_undoScopes.empty() || m_openedRunning)) {
        const bool recorded = w.RecordUndoStep();
        if (m_kind == TUndoKind::Fresh) {
            // Unless New was cancelled at "Save changes?".
            if (!w.Document.Modified) w.UndoHistory.MarkSaved();
        } else if (recorded && !w.UndoHistory.AtSaved()) {
            // Also what marks nothing itself (Refresh's ages) differs from the file now.
            w.Document.Modified = true;
        }
    }
    w.EnableUndoCommands();
}

void TFMain::CreateUndo() {
    EnableUndoCommands();
}

void TFMain::EnableUndoCommands() {
    if (!Action(TCommand::Undo) || !Action(TCommand::Redo)) return;
    // A floating region is a paste not yet dropped: Undo takes it back.
    Action(TCommand::Undo)
        ->setEnabled(!m_run->Running() && (UndoHistory.CanUndo() || m_editor->FloatingShown()));
    Action(TCommand::Redo)->setEnabled(!m_run->Running() && UndoHistory.CanRedo());
    // Disabled for good on such an Area: the hint says why instead of what.
    const bool tooLarge = UndoHistory.TooLargeToUndo();
    for (const TCommand command : {TCommand::Undo, TCommand::Redo}) {
        Action(command)->setStatusTip(
            tooLarge ? lang::FileString(lang::FileText::UndoTooLarge, InterfaceLanguage)
                     : CommandHint(command).Long);
    }
}

void TFMain::StartUndo() {
    if (!UndoHistory.Started()) UndoHistory.Reset(Document.Area);
}

void TFMain::UndoStopRun() {
    if (m_run->Running() && !m_undoScopes.empty() && m_undoScopes.back() != TUndoKind::Run) {
        RecordUndoStep();
    }
}

void TFMain::ResetUndo() {
    try {
        UndoHistory.Reset(Document.Area);
    } catch (const std::bad_alloc&) {
        // Begun again at the next edit.
        UndoHistory = TUndoHistory(UndoHistory.Limit());
    }
    EnableUndoCommands();
}

void TFMain::UndoSaved() {
    RecordUndoStep();
    UndoHistory.MarkSaved();
}

bool TFMain::RecordUndoStep() {
    return UndoHistory.Record(Document.Area) != TUndoHistory::TRecord::Unchanged;
}

void TFMain::UndoOrRedo(bool redo) {
    if (m_run->Running()) return;
    if (!redo && m_editor->FloatingShown()) {
        // The pasted region goes; the buffer keeps it for another Paste.
        m_editor->HideRegion();
        Document.Modified = !UndoHistory.AtSaved() || PatternShapeUnsaved();
        EnableUndoCommands();
        return;
    }
    StartUndo();
    // Edits not yet recorded (a stroke whose release never came) are a step
    // of their own, the first to go.
    RecordUndoStep();
    TWaitCursor wait;
    const int cols = Document.Area.cells.ColCount();
    const int rows = Document.Area.cells.RowCount();
    std::vector<std::pair<int, int>> changed;
    const auto collect = [&changed](int c, int r) { changed.emplace_back(c, r); };
    const bool done =
        redo ? UndoHistory.Redo(Document.Area, collect) : UndoHistory.Undo(Document.Area, collect);
    if (done) {
        if (Document.Area.cells.ColCount() != cols || Document.Area.cells.RowCount() != rows) {
            RelayoutArea();
        } else if (changed.size() > static_cast<std::size_t>(cols) * rows / 8) {
            // Most of the Area: one sweep is cheaper than cell by cell.
            pArea->RepaintArea(Document.Area.cells, false, Appearance, AgeStart, GridShown());
            pArea->FlushUpdates();
        } else {
            for (const auto& [c, r] : changed) {
                pArea->Picture().PaintState(Document.Area.cells, c, r, Appearance, AgeStart);
            }
            pArea->ScheduleUpdate();
        }
        ShowCounters();
        Document.Modified = !UndoHistory.AtSaved() || PatternShapeUnsaved();
    }
    EnableUndoCommands();
}

}  // namespace vorb
