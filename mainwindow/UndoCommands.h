// SPDX-License-Identifier: MIT
// Undo and Redo of the main window: the two commands, their availability
// and hints, and the Area repainted after a step is taken back or made again.
#pragma once

#include <QAction>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "Appearance.h"
#include "AreaWidget.h"
#include "CommandTags.h"
#include "PatternFileRecord.h"
#include "TDocument.h"
#include "UndoSteps.h"

namespace vorb {

class TUndoCommands : public QObject {
    Q_OBJECT

public:
    // What the commands ask of the rest of the window.
    struct THooks {
        std::function<bool()> Running;
        std::function<bool()> FloatingShown;  // a paste not yet dropped
        std::function<void()> HideRegion;
        std::function<void()> Relayout;  // the Area's size differs
        std::function<void()> ShowCounters;
        std::function<bool()> GridShown;
        // A command's long hint in the interface language.
        std::function<QString(TCommand)> Hint;
    };

    // undo and redo are the commands' actions; language follows the
    // window's interface language.
    TUndoCommands(QObject* parent, TDocument& document, TUndoSteps& steps,
                  const TPatternFileRecord& patternFile, TAreaWidget& area,
                  const TAppearance& appearance, const std::int32_t& ageStart, QAction* undo,
                  QAction* redo, const int& language, THooks hooks);

    void Undo() { UndoOrRedo(false); }
    void Redo() { UndoOrRedo(true); }
    // Availability and hints from the history and the run state now.
    void EnableCommands();
    // After the commands' texts were set again (a language came in): the
    // hints are looked up anew.
    void ApplyTexts();

    TUndoSteps& Steps() { return m_steps; }

private:
    void UndoOrRedo(bool redo);

    TDocument& m_document;
    TUndoSteps& m_steps;
    const TPatternFileRecord& m_patternFile;
    TAreaWidget& m_area;
    const TAppearance& m_appearance;
    const std::int32_t& m_ageStart;
    QAction* m_undo;
    QAction* m_redo;
    const int& m_language;
    THooks m_hooks;
    // The commands' own hints, looked up once per set of texts: every
    // generation of a run comes to EnableCommands.
    std::array<QString, 2> m_hints;
    bool m_hintsKnown = false;
};

}  // namespace vorb
