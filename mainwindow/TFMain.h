// SPDX-License-Identifier: MIT
// The main window: owns the document, the appearance, the run state and the
// language tables for the whole run, and hosts the Area view.
#pragma once

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <tuple>

#include "Appearance.h"
#include "Area.h"
#include "AreaEditor.h"
#include "AreaWidget.h"
#include "CommandTags.h"
#include "Dialogs.h"
#include "FileFormats.h"
#include "LanguageTables.h"
#include "MadeOnFirstUse.h"
#include "PatternFormats.h"
#include "PopulationGraph.h"
#include "PopulationHistory.h"
#include "QtPopulationFile.h"
#include "RunLoop.h"
#include "Settings.h"
#include "TDocument.h"
#include "UndoHistory.h"
#include "ZoomPan.h"

namespace vorb {

struct TCommandEntry;

// The help pages in the interface language, with Back and Contents. It stays
// usable while a modal dialog is open, so F1 in a dialog helps.
class THelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* owner);
    // A page by its name ("index", "topic2", ...); the one shown goes into
    // the Back history.
    void ShowPage(const QString& page);
    void SetLanguage(int language);
    void Back();
    void Contents() { ShowPage(QStringLiteral("index")); }
    QString Page() const { return m_page; }
    // The page a link names, or empty when it is not one of ours.
    static QString PageOfLink(const QUrl& link);

    QTextBrowser* Browser = nullptr;
    QPushButton* bbBack = nullptr;
    QPushButton* bbContents = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    bool PageExists(const QString& page) const;
    void Load();

    int m_language = lang::English;
    QString m_page = QStringLiteral("index");
    QStringList m_history;
};

class TFMain : public QMainWindow {
    Q_OBJECT
    friend struct TFMainProbe;

public:
    explicit TFMain(QWidget* parent = nullptr);
    ~TFMain() override;
    // The toolbars' context menu: the Toolbars submenu's items.
    QMenu* createPopupMenu() override;

    // The stored settings into the window, in the stored order: the language,
    // the bars, the grid, the background, then the display values.
    void ApplyStoredSettings(const TStoredSettings& stored);
    // What the window shows now, in the stored form.
    TStoredSettings StoredSettings() const;
    // From now on the first accepted close writes StoredSettings() to the
    // user's store; windows of tests never write.
    void WriteSettingsOnClose() { m_writeSettingsOnClose = true; }

    // Opens a file named on the command line, as Open would after choosing it.
    void OpenFile(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Everything below is the window's own; tests and benchmarks reach it
    // through TFMainProbe.

    // The document and the shared records.
    TDocument Document;
    TAppearance Appearance;

    // The commands' actions by id (a submenu's is its menu's action), and
    // the Area's context menu.
    std::array<QAction*, kCommandCount> m_actions{};
    QMenu* AreaMenu = nullptr;
    QString ODFileName;  // the open dialog's current file name

    // Frame: bars, status bar, language, help, minimum size.
    void miToolbarsClick();
    void miBarFileClick() { miBarClick(0); }
    void miBarEditClick() { miBarClick(1); }
    void miBarRunClick() { miBarClick(2); }
    void miBarToolsClick() { miBarClick(3); }
    void miAllClick();
    void miStBarClick();
    void miEnglishClick() { SwitchLanguage(lang::English); }
    void miRussianClick() { SwitchLanguage(lang::Russian); }
    void SwitchLanguage(int language);

    std::array<QToolBar*, 4> Bars{};  // File, Edit, Run, Tools
    QObject* MenuHints = nullptr;     // the event filter on every menu
    // Hints of items that Qt's menus leave out of the status bar.
    void ShowMenuHint(QAction* item);

    // Dialogs.
    void tbPropClick();
    void miInsertClick();
    void miAboutClick();
    // Today's date; tests set it to see the 4th of May.
    static inline std::function<QDate()> Today = [] { return QDate::currentDate(); };

    // Document commands.
    void tbNewClick();
    void tbOpenClick();
    void tbSaveClick();
    void LoadPopulation();

    // Mouse editing, the selection and the floating region; made on the Area.
    std::unique_ptr<TAreaEditor> m_editor;

    // Run control: the frame's handlers stop a run before they act.
    void tbStopClick();

    // Area view.
    void RelayoutArea();
    void tbRefreshClick();
    void miGridClick();
    bool GridShown() const;

    // The texts of the current language on every command, toolbar and status label.
    void ApplyTexts();
    QString UntitledTitle() const;

    // Steps of the handlers; tests call them through TFMainProbe.
    void ApplyLanguage();
    void ShowHelp(int context);
    void UpdateMinimumSize();
    void UpdateTitle(const QString& fileName);
    // Saves, through SD when askName or untitled; false when cancelled or failed
    // (the failure was shown).
    bool SaveDocument(bool askName);
    void Timer1Timer();
    // The status bar's read-outs.
    void ShowCounters();

    // Window state; tests reach it through TFMainProbe.
    std::int32_t AgeStart = 0;
    int InterfaceLanguage = lang::English;
    bool PopupOn = true;  // the right button opens AreaMenu (else it erases)
    // The dialogs, created once and kept for the whole run; the About box
    // when it is first shown.
    TFProp* FProp = nullptr;
    TFInsert* FInsert = nullptr;
    TMadeOnFirstUse<TFAbout> FAbout{[this] { CreateAbout(); }};
    TAreaWidget* pArea = nullptr;
    QStatusBar* sbStatus = nullptr;
    QString FileName;  // the document's file name, empty while untitled
    lang::TLanguageTables Tables;
    lang::TLanguageStrings Strings;
    QScrollArea* SB = nullptr;
    std::array<QLabel*, 6> Panels{};
    QFrame* pSun = nullptr;
    QLabel* iSun0 = nullptr;
    QLabel* iSun1 = nullptr;
    QLabel* iSun2 = nullptr;
    QLabel* iSun3 = nullptr;
    QTimer Timer1;
    int Timer1Tag = 0;  // the indicator's frame counter
    // Made together after the first frame, or before if Open or Save needs one.
    TMadeOnFirstUse<QFileDialog> OD{[this] { CreateFileDialogs(); }};
    TMadeOnFirstUse<QFileDialog> SD{[this] { CreateFileDialogs(); }};
    THelpWindow* HelpWindow = nullptr;

    // Frame.
    struct TBarsShown {
        bool StatusBar, FileBar, EditBar, RunBar, ToolsBar;
    };
    TBarsShown BarsShown() const;
    // Each bar through its item's click with the mark set opposite first, so
    // item and bar end in agreement.
    void RestoreBars(const TBarsShown& shown);
    void SyncAllItem();
    void miBarClick(int index);         // miBarFileClick .. miBarToolsClick
    QAction* BarItem(int index) const;  // the Toolbars item of Bars[index]
    void miHelpClick() { ShowHelp(0); }
    // The smallest width that keeps the docked toolbars whole, and 280 high.
    QSize MinimumFrameSize() const;
    void RouteMenuHints();
    QWidget* SBClient = nullptr;  // the scroll box's client that pArea is placed on

    // Dialogs.
    void CreateDialogs();
    void CreateAbout();

    // Document commands.
    void miExitClick() { close(); }
    // Before New, Open and closing drop the document: true to go on. Asks
    // "Save changes?" when the document is modified; Save that is cancelled or fails gives false.
    bool AskSaveChanges();
    // The largest count per side the view can lay out (the widest image Qt
    // allows at the largest cell size); larger files are refused when read.
    static constexpr int kMaxLayoutSide = (QWIDGETSIZE_MAX - 1) / (kMaxAnimalSize + 1);

    // Run control and the view.
    void EnableRunControls();
    void ShowSunFrame(int n);
    // The accessible names and descriptions of the Area, the read-outs and
    // the run indicator, in the interface language and for the Area's size
    // and the run state now.
    void ApplyAccessibleTexts();
    void FormResize();
    void tbGridClick();

    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void CreateArea();
    void CreateEditing();
    void CreateFileDialogs();
    void DropUnshownFileDialogs();
    // The command table, a command's row of it, the action and (for a
    // submenu) the menu it made, and its hint in the interface language.
    static std::span<const TCommandEntry> Commands();
    static const TCommandEntry& CommandEntry(TCommand command);
    QAction* Action(TCommand command) const;
    QMenu* Menu(TCommand command) const;
    lang::THint CommandHint(TCommand command) const;
    void FormShow();
    void PlaceIndicator();
    void ApplyStoredSetting(TSetting setting, const TStoredSettings& stored);
    void CollectStoredSetting(TSetting setting, TStoredSettings& s) const;
    void WriteSettingsOnce();

    bool m_shown = false;
    bool m_closing = false;
    bool m_writeSettingsOnClose = false;
    bool m_settingsWritten = false;

    // Recent files and the remembered window place.
    QStringList RecentFiles;       // full paths, the most recent first
    bool m_placeRestored = false;  // the first showing keeps the stored place
    // The submenu's items from RecentFiles: "&1 name", the full path as hint.
    void miRecentPopup();
    // After a successful read or save of fileName.
    void AddRecentFile(const QString& fileName);
    // Opens the item's file as Open would after choosing it; a missing file
    // leaves the list (and the read failure is shown).
    void OpenRecentFile(const QString& fileName);
    void RestoreWindowPlace(const TStoredSettings& stored);
    // Undo and Redo. A handler that changes the document opens a scope at its
    // start; when the outermost scope closes, what changed since the last
    // step becomes one step. Nothing is recorded while a run goes on: the
    // run, with whatever was done during it, is one step when it ends.
    enum class TUndoKind {
        Command,
        Run,    // a run or one generation: Stop from inside it ends no step
        Fresh,  // New: what it leaves counts as saved
    };
    class TUndoScope {
    public:
        TUndoScope(TFMain& owner, TUndoKind kind);
        ~TUndoScope();
        TUndoScope(const TUndoScope&) = delete;
        TUndoScope& operator=(const TUndoScope&) = delete;

    private:
        TFMain& m_owner;
        TUndoKind m_kind;
        bool m_openedRunning;
    };
    TUndoScope UndoStep(TUndoKind kind = TUndoKind::Command) { return TUndoScope(*this, kind); }
    void miUndoClick() { UndoOrRedo(false); }
    void miRedoClick() { UndoOrRedo(true); }
    void UndoOrRedo(bool redo);
    void CreateUndo();
    void EnableUndoCommands();
    // The history begins from the Area as it is, before its first edit.
    void StartUndo();
    // Stop: a run that a command ends is a step of its own, before the command's.
    void UndoStopRun();
    // Open: a new document, with no history.
    void ResetUndo();
    // Save: the Area as it is now is what was saved.
    void UndoSaved();
    bool RecordUndoStep();
    TUndoHistory UndoHistory;
    std::vector<TUndoKind> m_undoScopes;  // the open scopes, innermost last
    // Life pattern files, pattern text on the clipboard and dropped files.
    // The pattern format the document was last read or saved in; nothing
    // while it is a .vorb, so a Save without the dialog keeps the format.
    std::optional<pattern::TFormat> DocumentFormat;
    // The document from a pattern file read whole.
    void LoadPattern(formats::TRead&& read);
    // The document as a file of the format (a .vorb file for none). A pattern
    // file holds the living cells, the rule and the comments: those the file
    // was read with, kind by kind and in UTF-8, while the Description is the
    // one made of them, else the Description's lines.
    TSaveResult WriteDocumentFile(const QString& fileName, std::optional<pattern::TFormat> format);
    // Scrolls the view so that the Area's cells from (left, top), width x
    // height, are in the middle of it; before the window is first shown, once
    // it is (a file opened from the command line).
    void ShowCells(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);
    std::optional<std::array<std::int64_t, 4>> m_cellsToShow;
    // The comments a pattern file was read with (Name, Author, Description),
    // and the Description made of them; empty for other documents.
    pattern::TPattern m_fileComments;
    std::string m_fileDescription;
    // The file a drop names, or empty when the drop opens nothing.
    static QString DroppedFile(const QMimeData* data);
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The speed read-out and the population graph.
    QDockWidget* GraphDock = nullptr;  // made when first shown
    TPopulationGraph* Graph = nullptr;
    TPopulationHistory GraphHistory;
    bool m_graphOn = false;    // the graph is shown, so generations are recorded
    QTimer GraphTimer;         // redraws the graph during a run
    QLabel* pSpeed = nullptr;  // generations per second, after Number; hidden when idle
    QTimer SpeedTimer;
    QElapsedTimer m_speedClock;
    std::int64_t m_stepsAtTick = 0;  // the run loop's completed generations at the last tick
    double m_speed = -1;             // the last measured speed; below 0 while none is shown
    void CreateSpeedPanel();
    void miGraphClick();
    void ShowGraph(bool shown);
    void ApplyGraphTexts();
    // Before a step: a history that does not end at Generation starts there.
    void GraphBeforeStep();
    void GraphAfterStep();
    // After a counter changed outside a step (an edit): the history follows.
    void GraphFollowCounters();
    void StartSpeed();
    void StopSpeed();
    void SpeedTimerTimer();
    void ShowSpeed();

    // The run loop and zoom and pan, wired to the window by CreateRunLoop and
    // CreateZoom.
    std::unique_ptr<TRunLoop> m_run;
    std::unique_ptr<TZoomPan> m_zoom;
    void CreateRunLoop();
    void CreateZoom();

    // Pattern documents: the rule and model their file holds, which the undo
    // history (made for .vorb files) does not count as saved.
    TRule m_fileRule;
    std::uint8_t m_fileModel = 0;
    void KeepPatternFileShape();
    // The document is a pattern whose rule or model differs from its file's.
    bool PatternShapeUnsaved() const;
};

}  // namespace vorb
