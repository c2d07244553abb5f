// SPDX-License-Identifier: MIT
// The file commands of the main window: New, Open, Save, the "Save changes?"
// question before a document is dropped, the Recent submenu, the file
// dialogs and the window title that names the document's file.
#pragma once

#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Appearance.h"
#include "FileFormats.h"
#include "LanguageTables.h"
#include "MadeOnFirstUse.h"
#include "PatternFileRecord.h"
#include "PatternFormats.h"
#include "QtPopulationFile.h"
#include "RecentFiles.h"
#include "TDocument.h"
#include "UndoSteps.h"

namespace vorb {

class TFileCommands : public QObject {
    Q_OBJECT

public:
    // What the commands ask of the rest of the window.
    struct THooks {
        std::function<void()> StopRun;
        std::function<void()> SelectTool;  // the tool a read or saved document starts with
        std::function<void()> NewImage;    // a blank Area image, as New leaves it
        std::function<void()> Relayout;    // the Area's size or cell size may differ
        std::function<void()> ShowCounters;
        std::function<void()> RuleRead;  // the document's rule is a file's
        std::function<void()> ForgetCellsToShow;
        // Brings the Area's cells from (left, top), width x height, into view.
        std::function<void(std::int64_t, std::int64_t, std::int64_t, std::int64_t)> ShowCells;
    };

    // The window is the dialogs' and message boxes' owner; recentMenu is the
    // Recent submenu, filled here. language and strings follow the window's
    // interface language.
    TFileCommands(QWidget* window, TDocument& document, TPatternFileRecord& patternFile,
                  TUndoSteps& undo, QMenu* recentMenu, const int& language,
                  const lang::TLanguageStrings& strings, THooks hooks);
    ~TFileCommands() override;

    void New();
    void Open();
    void Save();
    // Opens fileName as Open would after choosing it.
    void OpenFile(const QString& fileName);
    // The file a drop names, or empty when the drop opens nothing.
    static QString DroppedFile(const QMimeData* data);
    // A dropped file, once the drop is over: as Open, after "Save changes?".
    void OpenDroppedFile(const QString& fileName);
    // Reads the file last chosen, named on the command line or dropped; a
    // failure is shown and leaves the document as it was.
    void LoadPopulation();
    // Saves, through the save dialog when askName or untitled; false when
    // cancelled or failed (the failure was shown).
    bool SaveDocument(bool askName);
    // Before New, Open and closing drop the document: true to go on. Asks
    // "Save changes?" when the document is modified; Save that is cancelled
    // or fails gives false.
    bool AskSaveChanges();

    // The document's file name (empty while untitled), and the title naming it.
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName);
    QString UntitledTitle() const;
    // The file Open chose last, or the one named on the command line.
    QString ChosenFile() const { return m_chosenFile; }
    void SetChosenFile(const QString& fileName) { m_chosenFile = fileName; }
    // The title once the window is first shown.
    void ShowTitle();
    // After the interface language changed.
    void ApplyLanguage();

    // Recent files: full paths, the most recent first.
    QStringList RecentFiles() const;
    void SetRecentFiles(const QStringList& files);
    // The submenu's items from the list: "&1 name", the full path as hint.
    void FillRecentMenu();
    // After a successful read or save of fileName.
    void AddRecentFile(const QString& fileName);
    // Opens the item's file as Open would after choosing it; a missing file
    // leaves the list (and the read failure is shown).
    void OpenRecentFile(const QString& fileName);

    // The file dialogs, made together on first use; made ahead of the first
    // Open or Save by MakeFileDialogs.
    const TMadeOnFirstUse<QFileDialog>& OpenDialog() const { return m_openDialog; }
    const TMadeOnFirstUse<QFileDialog>& SaveDialog() const { return m_saveDialog; }
    void MakeFileDialogs() { (void)m_openDialog.get(); }

    // The largest count per side the view can lay out (the widest image Qt
    // allows at the largest cell size); larger files are refused when read.
    static constexpr int kMaxLayoutSide = (QWIDGETSIZE_MAX - 1) / (kMaxAnimalSize + 1);

signals:
    void TitleChanged(const QString& title);

private:
    void CreateFileDialogs();
    void DropUnshownFileDialogs();
    // The document from a pattern file read whole.
    void LoadPattern(formats::TRead&& read);
    // The document as a file of the format (a .vorb file for none). A pattern
    // file holds the living cells, the rule and the comments: those the file
    // was read with, kind by kind and in UTF-8, while the Description is the
    // one made of them, else the Description's lines.
    TSaveResult WriteDocumentFile(const QString& fileName, std::optional<pattern::TFormat> format);

    QWidget* m_window;
    TDocument& m_document;
    TPatternFileRecord& m_patternFile;
    TUndoSteps& m_undo;
    QMenu* m_recentMenu;
    const int& m_language;
    const lang::TLanguageStrings& m_strings;
    THooks m_hooks;
    QString m_fileName;    // the document's, empty while untitled
    QString m_chosenFile;  // the open dialog's current file name
    TRecentFiles m_recent;
    TMadeOnFirstUse<QFileDialog> m_openDialog{[this] { CreateFileDialogs(); }};
    TMadeOnFirstUse<QFileDialog> m_saveDialog{[this] { CreateFileDialogs(); }};
};

}  // namespace vorb
