// SPDX-License-Identifier: MIT
// Creation, showing and closing of the main window, and its texts.
#include "TFMain.h"

#include <sys/stat.h>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <utility>

#include "AgePalette.h"
#include "Commands.h"
#include "DialogControls.h"
#include "QtFileNames.h"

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

TFMain::TFMain(QWidget* parent) : QMainWindow(parent) {
    resize(551, 412);
    Appearance.ColorEach = true;
    (void)AgePalette();

    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateArea();
    CreateRunLoop();
    CreateEditing();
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
    DropUnshownFileDialogs();
    Document.Area.cells.Clear();
    Document.RegionBuffer.Clear();
}

QString TFMain::UntitledTitle() const {
    return QStringLiteral("Vorb - [") + Strings.UntitledText + QStringLiteral("]");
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
    UpdateTitle(Document.IsUntitled ? QString() : ODFileName);
    RelayoutArea();
    if (const auto cells = m_cellsToShow)
        ShowCells((*cells)[0], (*cells)[1], (*cells)[2], (*cells)[3]);
    EnableRunControls();
    m_editor->EnableSelectionCommands(false);
    FProp->SetDemoObject(1);
    // The file dialogs take long to make (their icons): not before the first
    // frame, but before the first Open or Save, which should not wait either.
    new TAfterFirstPaint(this, [this] { (void)OD.get(); });
}

void TFMain::closeEvent(QCloseEvent* event) {
    // A run loop may be below us on the stack: end it; it returns once this
    // handler is done and the window is never used after its destruction.
    tbStopClick();
    if (!AskSaveChanges()) {
        event->ignore();
        return;
    }
    m_closing = true;
    WriteSettingsOnce();
    event->accept();
}

QString TFMain::DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    // A uri-list may be empty or hold only comments and junk: only its first
    // URL is the file meant.
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty()) return {};
    const QUrl& first = urls.constFirst();
    if (!first.isValid() || first.path().isEmpty()) return {};
    // A file on another host is none of ours, even where its path exists here.
    if (!first.isLocalFile() ||
        !(first.host().isEmpty() || first.host() == QLatin1String("localhost")))
        return {};
    // The path's own bytes, so a name that is not UTF-8 still opens.
    const QString path =
        DecodeFileName(QByteArray::fromPercentEncoding(first.path(QUrl::FullyEncoded).toLatin1()));
    // A NUL would end the name early, at another file's name.
    if (path.contains(QChar(0))) return {};
    // A folder is a place, not a file to open, whatever its name; a file
    // manager drops only what exists.
    struct stat st {};
    if (::stat(NativePath(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return {};
    const QFileInfo info(path);
    const bool opens = info.suffix().compare(QLatin1String("vorb"), Qt::CaseInsensitive) == 0 ||
                       formats::FormatOfFileName(NativePath(info.fileName())) != nullptr;
    return opens ? path : QString();
}

void TFMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TFMain::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over, so the file manager does not wait on the
    // "Save changes?" question; then as Open does once a file is chosen.
    QTimer::singleShot(0, this, [this, path] {
        tbStopClick();
        if (AskSaveChanges()) OpenFile(path);
    });
}

void TFMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

}  // namespace vorb
