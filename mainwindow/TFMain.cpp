// Creation, showing and closing of the main window, and its texts.
#include "TFMain.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <utility>

#include "AgePalette.h"
#include "CommandIcons.h"

namespace vorb {

namespace {
const char* const kTagProperty = "vorbTag";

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
    CreateEditing();
    CreateDialogs();
    CreateStatusBar();
    RouteMenuHints();

    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &TFMain::Timer1Timer);

    LoadLanguage(Tables, InterfaceLanguage);
    ApplyLanguage();

    // On the 4th of May the Area starts with the hidden picture.
    const QDate today = Today();
    if (today.month() == 5 && today.day() == 4) Document.StampHiddenPicture();
}

TFMain::~TFMain() {
    Timer1.stop();
    qApp->removeEventFilter(this);
    Area.cells.Clear();
    Document.RegionBuffer.Clear();
}

int TFMain::TagOf(const QObject* control) {
    return control ? control->property(kTagProperty).toInt() : 0;
}

QAction* TFMain::MakeAction(int tag, void (TFMain::*handler)(), QKeySequence shortcut) {
    auto* action = new QAction(this);
    action->setProperty(kTagProperty, tag);
    action->setIcon(CommandIcon(tag));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (handler) connect(action, &QAction::triggered, this, handler);
    return action;
}

void TFMain::CreateActions() {
    miNext = MakeAction(35, &TFMain::tbNextClick, Qt::Key_F8);
    miRun = MakeAction(36, &TFMain::tbRunClick, Qt::Key_F9);
    miStop = MakeAction(37, &TFMain::tbStopClick, Qt::Key_Escape);
    miDemo = MakeAction(44, nullptr);
    miDemo->setCheckable(true);
    tbInsert = MakeAction(0, &TFMain::tbInsertClick);
    tbInsert->setVisible(false);
    miGrid = MakeAction(27, &TFMain::tbGridClick);
    miGrid->setCheckable(true);
    miGrid->setChecked(true);
    Refresh1 = MakeAction(29, &TFMain::tbRefreshClick, Qt::Key_F5);
    miNew = MakeAction(11, &TFMain::tbNewClick);
    miOpen = MakeAction(12, &TFMain::tbOpenClick);
    miSave = MakeAction(13, &TFMain::tbSaveClick);
    miProp = MakeAction(14, &TFMain::tbPropClick);
    miInsert = MakeAction(24, &TFMain::miInsertClick);
    miAbout = MakeAction(39, &TFMain::miAboutClick);
    miHelp = MakeAction(43, &TFMain::miHelpClick, Qt::Key_F1);
    for (int i = 0; i < 4; ++i) {
        QAction* item = MakeAction(30 + i, nullptr);
        item->setCheckable(true);
        item->setChecked(true);
        // Qt has already inverted the mark; the handler inverts it itself.
        connect(item, &QAction::triggered, this, [this, item, i] {
            item->setChecked(!item->isChecked());
            miBarClick(i);
        });
        miBars[i] = item;
    }
    miAll = MakeAction(45, nullptr);
    miAll->setCheckable(true);
    miAll->setChecked(true);
    connect(miAll, &QAction::triggered, this, [this] {
        miAll->setChecked(!miAll->isChecked());
        miAllClick();
    });
    miStBar = MakeAction(28, nullptr);
    miStBar->setCheckable(true);
    miStBar->setChecked(true);
    connect(miStBar, &QAction::triggered, this, [this] {
        miStBar->setChecked(!miStBar->isChecked());
        miStBarClick();
    });
    auto* languages = new QActionGroup(this);
    miEnglish = MakeAction(41, &TFMain::miEnglishClick);
    miRussian = MakeAction(42, &TFMain::miRussianClick);
    for (QAction* item : {miEnglish, miRussian}) {
        item->setCheckable(true);
        languages->addAction(item);
    }
    miEnglish->setChecked(true);
    miExit = MakeAction(15, &TFMain::miExitClick);

    auto* tools = new QActionGroup(this);
    miEdit = MakeAction(17, &TFMain::miEditClick);
    miSelect = MakeAction(18, &TFMain::miSelectClick);
    for (QAction* tool : {miEdit, miSelect}) {
        tool->setCheckable(true);
        tools->addAction(tool);
    }
    miEdit->setChecked(true);
    // Cut, Copy and Delete share one handler told apart by the item's tag.
    miCut = MakeAction(19, nullptr, QKeySequence::Cut);
    miCopy = MakeAction(20, nullptr, QKeySequence::Copy);
    miDelete = MakeAction(22, nullptr, Qt::Key_Delete);
    for (QAction* command : {miCut, miCopy, miDelete}) {
        connect(command, &QAction::triggered, this,
                [this, command] { tbCopyClick(TagOf(command)); });
    }
    miPaste = MakeAction(21, &TFMain::tbPasteClick, QKeySequence::Paste);
    miPaste->setEnabled(false);
    miSelAll = MakeAction(23, &TFMain::miSelAllClick, QKeySequence::SelectAll);
}

void TFMain::CreateMenus() {
    miFile = menuBar()->addMenu(QString());
    miFile->menuAction()->setProperty(kTagProperty, 10);
    miFile->addActions({miNew, miOpen, miSave});
    miFile->addSeparator();
    miFile->addAction(miProp);
    miFile->addSeparator();
    miFile->addAction(miExit);

    miEdit1 = menuBar()->addMenu(QString());
    miEdit1->menuAction()->setProperty(kTagProperty, 16);
    miEdit1->addAction(miEdit);
    miEdit1->addAction(miSelect);
    miEdit1->addSeparator();
    miEdit1->addActions({miCut, miCopy, miPaste, miDelete, miSelAll});
    miEdit1->addSeparator();
    miEdit1->addAction(miInsert);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions({miCut, miCopy, miPaste, miDelete});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(miProp);

    miView = menuBar()->addMenu(QString());
    miView->menuAction()->setProperty(kTagProperty, 25);
    miToolbars = miView->addMenu(QString());
    miToolbars->menuAction()->setProperty(kTagProperty, 26);
    miToolbars->addActions({miBars[0], miBars[1], miBars[2], miBars[3]});
    miToolbars->addSeparator();
    miToolbars->addAction(miAll);
    connect(miToolbars, &QMenu::aboutToShow, this, &TFMain::miToolbarsClick);
    miView->addSeparator();
    miView->addAction(miGrid);
    miView->addAction(miStBar);
    miView->addSeparator();
    Interface1 = miView->addMenu(QString());
    Interface1->menuAction()->setProperty(kTagProperty, 40);
    Interface1->addActions({miEnglish, miRussian});
    miView->addSeparator();
    miView->addAction(Refresh1);

    miRun1 = menuBar()->addMenu(QString());
    miRun1->menuAction()->setProperty(kTagProperty, 34);
    miRun1->addAction(miNext);
    miRun1->addAction(miRun);
    miRun1->addAction(miStop);
    miRun1->addSeparator();
    miRun1->addAction(miDemo);

    auto* miHelp1 = menuBar()->addMenu(QString());
    miHelp1->menuAction()->setProperty(kTagProperty, 38);
    miHelp1->addAction(miHelp);
    miHelp1->addSeparator();
    miHelp1->addAction(miAbout);
}

void TFMain::CreateToolBars() {
    barFile = addToolBar(QString());
    barFile->setObjectName(QStringLiteral("barFile"));
    barFile->setProperty(kTagProperty, 30);
    barFile->addActions({miNew, miOpen, miSave});
    barFile->addSeparator();
    barFile->addAction(miProp);

    barEdit = addToolBar(QString());
    barEdit->setObjectName(QStringLiteral("barEdit"));
    barEdit->setProperty(kTagProperty, 31);
    barEdit->addActions({miCut, miCopy, miPaste, miDelete});

    barRun = addToolBar(QString());
    barRun->setObjectName(QStringLiteral("barRun"));
    barRun->setProperty(kTagProperty, 32);
    barRun->addAction(miNext);
    barRun->addAction(miRun);
    barRun->addAction(miStop);
    barRun->addSeparator();
    barRun->addAction(miDemo);

    barTools = addToolBar(QString());
    barTools->setObjectName(QStringLiteral("barTools"));
    barTools->setProperty(kTagProperty, 33);
    barTools->addActions({miEdit, miSelect});
    barTools->addSeparator();
    barTools->addAction(miGrid);
    barTools->addAction(tbInsert);
    Bars = {barFile, barEdit, barRun, barTools};
    for (QToolBar* bar : Bars) {
        bar->setIconSize(QSize(16, 16));  // small flat buttons, as the frame is laid out for
        // The top area or floating: the frame is laid out for bars at the top only.
        bar->setAllowedAreas(Qt::TopToolBarArea);
        bar->setFloatable(true);
        bar->installEventFilter(this);
        connect(bar, &QToolBar::topLevelChanged, this, &TFMain::UpdateMinimumSize);
    }
}

QString TFMain::UntitledTitle() const {
    return QStringLiteral("Vorb - [") + Strings.UntitledText + QStringLiteral("]");
}

void TFMain::ApplyTexts() {
    auto captionOf = [this](int tag) { return lang::ValueByRow(Tables.MenuCaptions, tag - 10); };
    auto hintOf = [this](int tag) {
        return lang::SplitHint(lang::ValueByRow(Tables.MenuHints, tag - 10));
    };
    for (QAction* action : findChildren<QAction*>()) {
        const int tag = TagOf(action);
        if (tag < 10) continue;
        const lang::THint hint = hintOf(tag);
        action->setText(captionOf(tag));
        action->setToolTip(hint.Short);
        action->setStatusTip(hint.Long);
    }
    for (QMenu* menu : findChildren<QMenu*>()) {
        const int tag = TagOf(menu->menuAction());
        if (tag < 10) continue;
        menu->setTitle(captionOf(tag));
        menu->menuAction()->setStatusTip(hintOf(tag).Long);
    }
    for (QToolBar* bar : findChildren<QToolBar*>()) {
        const int tag = TagOf(bar);
        if (tag >= 10) bar->setWindowTitle(lang::ToolbarTitle(captionOf(tag)));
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
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    AgeStart = ComputeAgeStart(Appearance.AnimalColor);
    UpdateTitle(Document.IsUntitled ? QString() : ODFileName);
    RelayoutArea();
    EnableRunControls();
    EnableSelectionCommands(false);
    FProp->cbDemoObject->setCurrentIndex(1);
    FProp->cbDemoObjectChange();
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

void TFMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

}  // namespace vorb
