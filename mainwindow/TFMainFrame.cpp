// SPDX-License-Identifier: MIT
// The frame around the Area: toolbars and status bar shown or hidden, the
// interface language, help, and the minimum window size.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>

#include "Commands.h"
#include "TFMain.h"

namespace vorb {

namespace {

// Routes to the status bar the hints that Qt's menus drop: a disabled item's
// (Qt highlights none) and the parent item's after Left closes a submenu.
class TMenuHints : public QObject {
public:
    // show puts an item's hint on the owner's status bar.
    TMenuHints(QObject* owner, std::function<void(QAction*)> show)
        : QObject(owner), m_show(std::move(show)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu) return false;
        if (event->type() == QEvent::MouseMove) {
            // After the menu's own handling, which clears the hint.
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            QTimer::singleShot(0, menu, [this, menu, pos] {
                QAction* item = menu->isVisible() ? menu->actionAt(pos) : nullptr;
                if (item && !item->isEnabled() && !item->isSeparator()) {
                    m_show(item);
                }
            });
        } else if (event->type() == QEvent::Hide) {
            for (QObject* object : menu->menuAction()->associatedObjects()) {
                auto* parent = qobject_cast<QMenu*>(object);
                if (!parent || parent == menu) continue;
                QTimer::singleShot(0, parent, [this, parent] {
                    if (parent->isVisible() && parent->activeAction()) {
                        m_show(parent->activeAction());
                    }
                });
            }
        }
        return false;
    }

private:
    std::function<void(QAction*)> m_show;
};

// A help page in the resources, by the language's folder and the page's name.
QString HelpPagePath(int language, const QString& page) {
    return QStringLiteral(":/help/%1/%2.html")
        .arg(lang::HelpString(lang::HelpText::PageFolder, language), page);
}

}  // namespace

THelpWindow::THelpWindow(QWidget* owner) : QDialog(owner, Qt::Window) {
    resize(560, 480);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links are followed here, so that Back knows every page in any language.
    Browser->setOpenLinks(false);
    Browser->setOpenExternalLinks(false);
    bbBack = new QPushButton(this);
    bbContents = new QPushButton(this);
    for (QPushButton* button : {bbBack, bbContents}) {
        button->setAutoDefault(false);  // Enter in the page presses nothing
        button->setFocusPolicy(Qt::TabFocus);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbContents);
    buttons->addWidget(bbBack);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(Browser, 1);
    connect(bbBack, &QPushButton::clicked, this, &THelpWindow::Back);
    connect(bbContents, &QPushButton::clicked, this, &THelpWindow::Contents);
    connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QString page = PageOfLink(link);
        if (!page.isEmpty() && PageExists(page)) ShowPage(page);
    });
    SetLanguage(lang::English);
}

QString THelpWindow::PageOfLink(const QUrl& link) {
    if (!link.scheme().isEmpty() && link.scheme() != QLatin1String("qrc")) return {};
    const QFileInfo file(link.path());
    if (file.suffix() != QLatin1String("html")) return {};
    return file.completeBaseName();
}

bool THelpWindow::PageExists(const QString& page) const {
    return QFile::exists(HelpPagePath(m_language, page));
}

void THelpWindow::ShowPage(const QString& page) {
    if (page != m_page) {
        m_history.append(m_page);
        m_page = page;
    }
    Load();
}

void THelpWindow::Back() {
    if (m_history.isEmpty()) return;
    m_page = m_history.takeLast();
    Load();
}

void THelpWindow::SetLanguage(int language) {
    m_language = lang::NormalizedLanguage(language);
    bbBack->setText(lang::HelpString(lang::HelpText::BackButton, m_language));
    bbContents->setText(lang::HelpString(lang::HelpText::ContentsButton, m_language));
    Load();
}

void THelpWindow::Load() {
    Browser->setSource(QUrl(QStringLiteral("qrc") + HelpPagePath(m_language, m_page)));
    setWindowTitle(Browser->documentTitle());
    bbBack->setEnabled(!m_history.isEmpty());
}

bool THelpWindow::event(QEvent* event) {
    // A modal dialog blocks every window but its own; made transient to the
    // dialog the help stays usable, and once no dialog is open it belongs to
    // its owner again. Each change makes Qt report the blocking anew, so the
    // parent is only set when it differs.
    const bool blocked = event->type() == QEvent::WindowBlocked;
    if (blocked || event->type() == QEvent::WindowUnblocked) {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* to = blocked ? modal : (modal ? nullptr : parentWidget());
        QWindow* window = windowHandle();
        QWindow* target = to ? to->window()->windowHandle() : nullptr;
        if (window && target && target != window && window->transientParent() != target) {
            window->setTransientParent(target);
        }
    }
    return QDialog::event(event);
}

QAction* TFMain::BarItem(int index) const {
    return Action(kBarTags[index]);
}

TFMain::TBarsShown TFMain::BarsShown() const {
    return {Action(TCommand::StatusBar)->isChecked(), BarItem(0)->isChecked(),
            BarItem(1)->isChecked(), BarItem(2)->isChecked(), BarItem(3)->isChecked()};
}

void TFMain::RestoreBars(const TBarsShown& shown) {
    Action(TCommand::StatusBar)->setChecked(!shown.StatusBar);
    miStBarClick();
    const bool bars[4] = {shown.FileBar, shown.EditBar, shown.RunBar, shown.ToolsBar};
    for (int i = 0; i < 4; ++i) {
        BarItem(i)->setChecked(!bars[i]);
        miBarClick(i);
    }
}

void TFMain::miBarClick(int index) {
    QAction* item = BarItem(index);
    item->setChecked(!item->isChecked());
    Bars[index]->setVisible(item->isChecked());
}

void TFMain::miToolbarsClick() {
    for (int i = 0; i < 4; ++i) BarItem(i)->setChecked(Bars[i]->isVisibleTo(this));
    SyncAllItem();
}

void TFMain::SyncAllItem() {
    int shown = 0;
    for (int i = 0; i < 4; ++i) shown += BarItem(i)->isChecked() ? 1 : 0;
    QAction* allItem = Action(TCommand::AllBars);
    if (shown == 4 && !allItem->isChecked()) allItem->setChecked(true);
    if (shown == 0 && allItem->isChecked()) allItem->setChecked(false);
}

void TFMain::miAllClick() {
    QAction* allItem = Action(TCommand::AllBars);
    allItem->setChecked(!allItem->isChecked());
    for (int i = 0; i < 4; ++i) {
        if (BarItem(i)->isChecked() != allItem->isChecked()) miBarClick(i);
    }
}

void TFMain::miStBarClick() {
    QAction* item = Action(TCommand::StatusBar);
    item->setChecked(!item->isChecked());
    sbStatus->setVisible(item->isChecked());
    FormResize();
}

void TFMain::RouteMenuHints() {
    MenuHints = new TMenuHints(this, [this](QAction* item) { ShowMenuHint(item); });
    for (QMenu* menu : findChildren<QMenu*>()) menu->installEventFilter(MenuHints);
}

void TFMain::ShowMenuHint(QAction* item) {
    QStatusTipEvent tip(item->statusTip());
    QApplication::sendEvent(this, &tip);
}

QMenu* TFMain::createPopupMenu() {
    // The same items as the Toolbars submenu; Qt deletes the menu after use.
    auto* menu = new QMenu(this);
    if (MenuHints) menu->installEventFilter(MenuHints);
    for (int i = 0; i < 4; ++i) menu->addAction(BarItem(i));
    menu->addSeparator();
    menu->addAction(Action(TCommand::AllBars));
    miToolbarsClick();
    return menu;
}

QSize TFMain::MinimumFrameSize() const {
    int right = 20;
    int greatestLeft = 0;
    for (QToolBar* bar : Bars) {
        if (!bar->isVisibleTo(this) || bar->isFloating() ||
            toolBarArea(bar) != Qt::TopToolBarArea) {
            continue;
        }
        // From the leading edge: in a right-to-left layout x grows with the
        // window's width, which would widen the window without end.
        const int left = QStyle::visualRect(layoutDirection(), rect(), bar->geometry()).x();
        if (left > greatestLeft) {
            greatestLeft = left;
            // A toolbar sizes itself to its buttons; the last one in a row is
            // stretched to the window's edge, so its own width would feed back.
            right = left + bar->sizeHint().width();
        }
    }
    return {std::max(right + 15, 300), 280};
}

void TFMain::UpdateMinimumSize() {
    setMinimumSize(MinimumFrameSize());
}

void TFMain::SwitchLanguage(int language) {
    (language == lang::Russian ? Action(TCommand::Russian) : Action(TCommand::English))
        ->setChecked(true);
    LoadLanguage(Tables, language);
    InterfaceLanguage = lang::NormalizedLanguage(language);
    ApplyLanguage();
}

void TFMain::ApplyLanguage() {
    Strings = lang::LanguageStrings(Tables);
    ApplyTexts();          // menu items, tool buttons, toolbars and the status labels
    m_undo->ApplyTexts();  // their hints may say why they are unavailable
    FProp->ApplyLanguage(Tables, InterfaceLanguage);
    FInsert->ApplyLanguage(Tables);
    if (FAbout.Made()) FAbout->ApplyLanguage(Tables, InterfaceLanguage);
    lang::UseQtTranslation(InterfaceLanguage);
    m_files->ApplyLanguage();  // the title while untitled, the file dialogs' side bars
    if (HelpWindow) HelpWindow->SetLanguage(InterfaceLanguage);
}

void TFMain::ShowHelp(int context) {
    if (!HelpWindow) {
        HelpWindow = new THelpWindow(this);
        HelpWindow->setObjectName(QStringLiteral("HelpWindow"));
        HelpWindow->SetLanguage(InterfaceLanguage);
    }
    HelpWindow->ShowPage(context == 0 ? QStringLiteral("index")
                                      : QStringLiteral("topic%1").arg(context));
    HelpWindow->show();
    HelpWindow->raise();
    HelpWindow->activateWindow();
}

}  // namespace vorb
