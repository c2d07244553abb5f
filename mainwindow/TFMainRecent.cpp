// SPDX-License-Identifier: MIT
// The Recent submenu of the File menu, and the window's stored place.
#include <sys/stat.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cerrno>

#include "DisplayNames.h"
#include "QtFileNames.h"
#include "TFMain.h"
#include "WindowPlace.h"

namespace vorb {

namespace {
// Gone, not merely unreadable: a dangling link counts as gone too.
bool IsMissing(const QString& fileName) {
    struct stat st {};
    return ::stat(NativePath(fileName).c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}
}  // namespace

void TFMain::miRecentPopup() {
    // Items may be rebuilt from inside one's own trigger: they go later.
    for (QAction* item : Menu(TCommand::RecentMenu)->actions()) {
        Menu(TCommand::RecentMenu)->removeAction(item);
        item->deleteLater();
    }
    Menu(TCommand::RecentMenu)
        ->setToolTipsVisible(true);  // the full path of the item under the pointer
    if (RecentFiles.isEmpty()) {
        QAction* empty =
            Menu(TCommand::RecentMenu)
                ->addAction(lang::RecentString(lang::RecentText::Empty, InterfaceLanguage));
        empty->setEnabled(false);
        return;
    }
    for (qsizetype i = 0; i < RecentFiles.size(); ++i) {
        const QString fileName = RecentFiles[i];
        QString name = DisplayName(QFileInfo(fileName).fileName());
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));  // no access key of its own
        QAction* item = Menu(TCommand::RecentMenu)
                            ->addAction(QStringLiteral("&%1 %2").arg(QString::number(i + 1), name));
        const QString path = DisplayPath(fileName);
        item->setStatusTip(path);
        item->setToolTip(path);
        connect(item, &QAction::triggered, this, [this, fileName] { OpenRecentFile(fileName); });
    }
}

void TFMain::AddRecentFile(const QString& fileName) {
    RecentFiles = WithRecentFile(RecentFiles, fileName);
    miRecentPopup();
}

void TFMain::OpenRecentFile(const QString& fileName) {
    tbStopClick();
    if (!AskSaveChanges()) return;
    if (IsMissing(fileName)) {
        RecentFiles.removeAll(fileName);
        miRecentPopup();
    }
    ODFileName = fileName;
    LoadPopulation();
}

void TFMain::RestoreWindowPlace(const TStoredSettings& stored) {
    auto within = [](std::int32_t value, std::int32_t low) {
        return value >= low && value <= kWindowExtent;
    };
    if (within(stored.WindowWidth, 1) && within(stored.WindowHeight, 1)) {
        QList<QRect> screens;
        if (const QScreen* primary = QGuiApplication::primaryScreen())
            screens.append(primary->availableGeometry());
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen != QGuiApplication::primaryScreen())
                screens.append(screen->availableGeometry());
        }
        QRect wanted(0, 0, stored.WindowWidth, stored.WindowHeight);
        if (within(stored.WindowLeft, -kWindowExtent) && within(stored.WindowTop, -kWindowExtent)) {
            wanted.moveTopLeft({stored.WindowLeft, stored.WindowTop});
        } else if (!screens.isEmpty()) {
            // Without a stored place it opens centred, as at a first start.
            wanted.moveCenter(screens.constFirst().center());
        }
        setGeometry(PlaceOnScreens(wanted, screens, MinimumFrameSize()));
        m_placeRestored = true;
    }
    if (stored.WindowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

}  // namespace vorb
