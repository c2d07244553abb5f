// SPDX-License-Identifier: MIT
#include "UndoCommands.h"

#include <QKeySequence>
#include <utility>
#include <vector>

#include "LanguageTables.h"
#include "WaitCursor.h"

namespace vorb {

TUndoCommands::TUndoCommands(QObject* parent, TDocument& document, TUndoSteps& steps,
                             const TPatternFileRecord& patternFile, TAreaWidget& area,
                             const TAppearance& appearance, const std::int32_t& ageStart,
                             QAction* undo, QAction* redo, const int& language, THooks hooks)
    : QObject(parent),
      m_document(document),
      m_steps(steps),
      m_patternFile(patternFile),
      m_area(area),
      m_appearance(appearance),
      m_ageStart(ageStart),
      m_undo(undo),
      m_redo(redo),
      m_language(language),
      m_hooks(std::move(hooks)) {
    EnableCommands();
}

void TUndoCommands::EnableCommands() {
    const bool running = m_hooks.Running();
    const TUndoHistory& history = m_steps.History();
    // A floating region is a paste not yet dropped: Undo takes it back.
    m_undo->setEnabled(!running && (history.CanUndo() || m_hooks.FloatingShown()));
    m_redo->setEnabled(!running && history.CanRedo());
    // Disabled for good on such an Area: the hint says why instead of what.
    const bool tooLarge = history.TooLargeToUndo();
    if (!m_hintsKnown) {
        m_hints = {m_hooks.Hint(TCommand::Undo), m_hooks.Hint(TCommand::Redo)};
        m_hintsKnown = true;
    }
    const QString tooLargeTip =
        tooLarge ? lang::FileString(lang::FileText::UndoTooLarge, m_language) : QString();
    for (std::size_t i = 0; i < 2; ++i) {
        QAction* item = i == 0 ? m_undo : m_redo;
        const QString& tip = tooLarge ? tooLargeTip : m_hints[i];
        if (item->statusTip() != tip) item->setStatusTip(tip);
    }
}

void TUndoCommands::ApplyTexts() {
    m_hintsKnown = false;
    EnableCommands();
}

void TUndoCommands::UndoOrRedo(bool redo) {
    if (m_hooks.Running()) return;
    TUndoHistory& history = m_steps.History();
    TArea& area = m_document.Area;
    if (!redo && m_hooks.FloatingShown()) {
        // The pasted region goes; the buffer keeps it for another Paste.
        m_hooks.HideRegion();
        m_document.Modified = !history.AtSaved() || m_patternFile.ShapeUnsaved(area);
        EnableCommands();
        return;
    }
    m_steps.Start();
    // Edits not yet recorded (a stroke whose release never came) are a step
    // of their own, the first to go.
    m_steps.Record();
    TWaitCursor wait;
    const int cols = area.cells.ColCount();
    const int rows = area.cells.RowCount();
    std::vector<std::pair<int, int>> changed;
    const auto collect = [&changed](int c, int r) { changed.emplace_back(c, r); };
    const bool done = redo ? history.Redo(area, collect) : history.Undo(area, collect);
    if (done) {
        if (area.cells.ColCount() != cols || area.cells.RowCount() != rows) {
            m_hooks.Relayout();
        } else if (changed.size() > static_cast<std::size_t>(cols) * rows / 8) {
            // Most of the Area: one sweep is cheaper than cell by cell.
            m_area.RepaintArea(area.cells, false, m_appearance, m_ageStart, m_hooks.GridShown());
            m_area.FlushUpdates();
        } else {
            for (const auto& [c, r] : changed) {
                m_area.Picture().PaintState(area.cells, c, r, m_appearance, m_ageStart);
            }
            m_area.ScheduleUpdate();
        }
        m_hooks.ShowCounters();
        m_document.Modified = !history.AtSaved() || m_patternFile.ShapeUnsaved(area);
    }
    EnableCommands();
}

}  // namespace vorb
