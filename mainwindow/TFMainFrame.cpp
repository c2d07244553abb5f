// The frame around the Area: toolbars and status bar shown or hidden, the
// interface language, help, and the minimum window size.
#include <QDialog>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "TFMain.h"

namespace vorb {

TFMain::TBarsShown TFMain::BarsShown() const {
    return {miStBar->isChecked(), miBars[0]->isChecked(), miBars[1]->isChecked(),
            miBars[2]->isChecked(), miBars[3]->isChecked()};
}

void TFMain::RestoreBars(const TBarsShown& shown) {
    miStBar->setChecked(!shown.StatusBar);
    miStBarClick();
    const bool bars[4] = {shown.FileBar, shown.EditBar, shown.RunBar, shown.ToolsBar};
    for (int i = 0; i < 4; ++i) {
        miBars[i]->setChecked(!bars[i]);
        miBarClick(i);
    }
}

void TFMain::miBarClick(int index) {
    miBars[index]->setChecked(!miBars[index]->isChecked());
    Bars[index]->setVisible(miBars[index]->isChecked());
}

void TFMain::miToolbarsClick() {
    for (int i = 0; i < 4; ++i) miBars[i]->setChecked(Bars[i]->isVisibleTo(this));
    SyncAllItem();
}

void TFMain::SyncAllItem() {
    const bool all =
        std::all_of(miBars.begin(), miBars.end(), [](QAction* a) { return a->isChecked(); });
    const bool none =
        std::none_of(miBars.begin(), miBars.end(), [](QAction* a) { return a->isChecked(); });
    if (all && !miAll->isChecked()) miAll->setChecked(true);
    if (none && miAll->isChecked()) miAll->setChecked(false);
}

void TFMain::miAllClick() {
    miAll->setChecked(!miAll->isChecked());
    for (int i = 0; i < 4; ++i) {
        if (miBars[i]->isChecked() != miAll->isChecked()) miBarClick(i);
    }
}

void TFMain::miStBarClick() {
    miStBar->setChecked(!miStBar->isChecked());
    sbStatus->setVisible(miStBar->isChecked());
    FormResize();
}

QMenu* TFMain::createPopupMenu() {
    // PopupMenu2: the same items as the Toolbars submenu; Qt deletes it after use.
    auto* menu = new QMenu(this);
    menu->addActions({miBars[0], miBars[1], miBars[2], miBars[3]});
    menu->addSeparator();
    menu->addAction(miAll);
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
        const int left = bar->x();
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
    (language == lang::Russian ? miRussian : miEnglish)->setChecked(true);
    LoadLanguage(Tables, language);
    InterfaceLanguage = lang::NormalizedLanguage(language);
    ApplyLanguage();
}

void TFMain::ApplyLanguage() {
    Strings = lang::LanguageStrings(Tables);
    if (IsUntitled) setWindowTitle(UntitledTitle());
    ApplyTexts();  // menu items, tool buttons, toolbars and the status labels
    FProp->ApplyLanguage(Tables, InterfaceLanguage);
    FInsert->ApplyLanguage(Tables);
    FAbout->ApplyLanguage(Tables, InterfaceLanguage);
}

void TFMain::ShowHelp(int context) {
    if (!HelpWindow) {
        auto* window = new QDialog(this, Qt::Window);
        window->resize(560, 480);
        auto* browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("HelpBrowser"));
        browser->setOpenExternalLinks(false);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        HelpWindow = window;
    }
    auto* browser = HelpWindow->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    const QString language =
        InterfaceLanguage == lang::Russian ? QStringLiteral("ru") : QStringLiteral("en");
    const QString page =
        context == 0 ? QStringLiteral("index") : QStringLiteral("topic%1").arg(context);
    browser->setSource(QUrl(QStringLiteral("qrc:/help/%1/%2.html").arg(language, page)));
    HelpWindow->setWindowTitle(browser->documentTitle());
    HelpWindow->show();
    HelpWindow->raise();
    HelpWindow->activateWindow();
}

}  // namespace vorb
