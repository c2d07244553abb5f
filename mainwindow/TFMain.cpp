// SPDX-License-Identifier: MIT
// Creation, showing and closing of the main window, and its texts.
#include "TFMain.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <utility>

#include "AgePalette.h"
#include "AreaGeometry.h"
#include "Commands.h"
#include "DialogControls.h"

namespace vorb {

namespace {
// Runs a job once from the event loop, after the window has painted its first
// frame: work the first frame does not need, done before the user needs it.
class TAfterFirstPaint : public QObject {
public:
    TAfterFirstPaint(QWidget* window, std::function<void()> job)
        : QObject(window), m_job(std::move(job)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_job) {
            QTimer::singleShot(0, watched, std::exchange(m_job, nullptr));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_job;
};
}  // namespace

TFMain::TFMain(QWidget* parent)
    : QMainWindow(parent),
      UndoSteps(Document, {[this] { return m_run->Running(); },
                           [this] {
                               if (m_undo) m_undo->EnableCommands();
                           }}) {
    resize(551, 412);
    Appearance.ColorEach = true;
    (void)AgePalette();

    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateArea();
    CreateRunLoop();
    CreateEditing();

    // The file commands and Undo/Redo.
    m_undo = std::make_unique<TUndoCommands>(
        this, Document, UndoSteps, PatternFile, *pArea, Appearance, AgeStart,
        Action(TCommand::Undo), Action(TCommand::Redo), InterfaceLanguage,
        TUndoCommands::THooks{
            .Running = [this] { return m_run->Running(); },
            .FloatingShown = [this] { return m_editor->FloatingShown(); },
            .HideRegion = [this] { m_editor->HideRegion(); },
            .Relayout = [this] { RelayoutArea(); },
            .ShowCounters = [this] { ShowCounters(); },
            .GridShown = [this] { return GridShown(); },
            .Hint = [this](TCommand command) { return CommandHint(command).Long; }});
    m_files = std::make_unique<TFileCommands>(
        this, Document, PatternFile, UndoSteps, Menu(TCommand::RecentMenu), InterfaceLanguage,
        Strings,
        TFileCommands::THooks{
            .StopRun = [this] { tbStopClick(); },
            .SelectTool = [this] { m_editor->ChooseSelect(); },
            .NewImage =
                [this] {
                    pArea->PrepareImage(Appearance, GridShown());
                    pArea->FlushUpdates();
                },
            .Relayout = [this] { RelayoutArea(); },
            .ShowCounters = [this] { ShowCounters(); },
            .RuleRead =
                [this] {
                    if (FProp) FProp->SetRule(Document.Area.Rule);
                },
            .ForgetCellsToShow = [this] { m_cellsToShow.reset(); },
            .ShowCells = [this](std::int64_t left, std::int64_t top, std::int64_t width,
                                std::int64_t height) { ShowCells(left, top, width, height); }});
    connect(m_files.get(), &TFileCommands::TitleChanged, this, &QWidget::setWindowTitle);

    CreateZoom();
    CreateDialogs();
    CreateStatusBar();
    RouteMenuHints();

    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &TFMain::Timer1Timer);

    LoadLanguage(Tables, InterfaceLanguage);
    ApplyLanguage();

    // Pattern text from other programs makes Paste available; files dropped
    // from a file manager open.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, m_editor.get(),
            &TAreaEditor::UpdatePasteEnabled);
    m_editor->UpdatePasteEnabled();
    setAcceptDrops(true);

    // On the 4th of May the Area starts with the hidden picture.
    const QDate today = Today();
    if (today.month() == 5 && today.day() == 4) Document.StampHiddenPicture();
}

TFMain::~TFMain() {
    Timer1.stop();
    qApp->removeEventFilter(this);
    Document.Area.cells.Clear();
    Document.RegionBuffer.Clear();
}

void TFMain::ApplyTexts() {
    for (const TCommandEntry& entry : Commands()) {
        if (!entry.texts) continue;
        QAction* action = Action(entry.tag);
        const QString caption = lang::CommandCaption(Tables, entry.texts);
        const lang::THint hint = lang::CommandHint(Tables, entry.texts);
        action->setText(caption);
        action->setToolTip(hint.Short);
        action->setStatusTip(hint.Long);
        if (QMenu* menu = action->menu()) menu->setTitle(caption);
    }
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        const char* key = CommandEntry(kBarTags[i]).texts;
        Bars[i]->setWindowTitle(lang::ToolbarTitle(lang::CommandCaption(Tables, key)));
    }
    // The read-out labels fit their text in this language.
    const QFontMetrics metrics(sbStatus->font());
    const QString generation =
        lang::ValueByKey(Tables.StrMain, QStringLiteral("str_Generation")) + QLatin1Char(':');
    const QString number =
        lang::ValueByKey(Tables.StrMain, QStringLiteral("str_Number")) + QLatin1Char(':');
    Panels[1]->setText(generation);
    Panels[1]->setFixedSize(metrics.horizontalAdvance(generation) + 5, Panels[1]->height());
    Panels[3]->setText(number);
    Panels[3]->setFixedSize(metrics.horizontalAdvance(number) + 7, Panels[3]->height());
    ApplyGraphTexts();
    ApplyAccessibleTexts();
}

void TFMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFMain::FormShow() {
    UpdateMinimumSize();  // before centring: it may widen the window
    if (const QScreen* screen = this->screen(); screen && !m_placeRestored) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    AgeStart = ComputeAgeStart(Appearance.AnimalColor);
    m_files->ShowTitle();
    RelayoutArea();
    if (const auto cells = m_cellsToShow)
        ShowCells((*cells)[0], (*cells)[1], (*cells)[2], (*cells)[3]);
    EnableRunControls();
    m_editor->EnableSelectionCommands(false);
    FProp->SetDemoObject(1);
    // The file dialogs take long to make (their icons): not before the first
    // frame, but before the first Open or Save, which should not wait either.
    new TAfterFirstPaint(this, [this] { m_files->MakeFileDialogs(); });
}

void TFMain::ShowCells(std::int64_t left, std::int64_t top, std::int64_t width,
                       std::int64_t height) {
    // A hidden window's view has no size yet to centre in.
    m_cellsToShow.reset();
    if (!m_shown) {
        m_cellsToShow = {left, top, width, height};
        return;
    }
    const int size = Appearance.AnimalSize;
    const QPoint from = CellToPixel(static_cast<int>(left), static_cast<int>(top), size);
    const QPoint to = CellToPixel(static_cast<int>(left + std::max<std::int64_t>(width, 1)),
                                  static_cast<int>(top + std::max<std::int64_t>(height, 1)), size);
    const QPoint middle = pArea->pos() + (from + to) / 2;
    const QSize view = SB->viewport()->size();
    SB->ensureVisible(middle.x(), middle.y(), view.width() / 2, view.height() / 2);
}

void TFMain::closeEvent(QCloseEvent* event) {
    // A run loop may be below us on the stack: end it; it returns once this
    // handler is done and the window is never used after its destruction.
    tbStopClick();
    if (!m_files->AskSaveChanges()) {
        event->ignore();
        return;
    }
    m_closing = true;
    WriteSettingsOnce();
    event->accept();
}

void TFMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!TFileCommands::DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TFMain::dropEvent(QDropEvent* event) {
    const QString path = TFileCommands::DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over, so the file manager does not wait on the
    // "Save changes?" question; then as Open does once a file is chosen.
    QTimer::singleShot(0, this, [this, path] { m_files->OpenDroppedFile(path); });
}

void TFMain::OpenFile(const QString& fileName) {
    m_files->OpenFile(fileName);
}

void TFMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

}  // namespace vorb
