// SPDX-License-Identifier: MIT
// Recent files that are no longer plain files: a FIFO, a dangling link, and a
// settings file whose list never ends. None may hang the program, and only a
// name that is gone leaves the list.
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "DialogAnswer.h"
#include "Settings.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"

using namespace vorb;
using testing::TAnswer;

class RecentFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
    }
    void specialFilesAreNotRead();
    void endlessStoredListKeepsEight();

private:
    QByteArray Path(const char* name) const { return QFile::encodeName(m_dir.filePath(name)); }
    QTemporaryDir m_dir;
};

void RecentFaultsTest::specialFilesAreNotRead() {
    QVERIFY(::mkfifo(Path("fifo.vorb").constData(), 0600) == 0);
    QVERIFY(::symlink(Path("nowhere.vorb").constData(), Path("dangling.vorb").constData()) == 0);
    TStoredSettings stored;
    stored.RecentFiles = {m_dir.filePath("fifo.vorb"), m_dir.filePath("dangling.vorb")};
    TFMain w;
    w.ApplyStoredSettings(stored);
    w.show();
    for (int item : {1, 0}) {
        QMenu* menu = TFMainProbe::Action(w, TCommand::RecentMenu)->menu();
        emit menu->aboutToShow();
        TAnswer box;
        box.Arm();
        menu->actions().at(item)->trigger();
        QVERIFY(
            box.BoxText.endsWith(QStringLiteral("File has an incorrect format or is damaged.")));
    }
    // The link leads nowhere: gone. The FIFO is there, only not readable.
    QCOMPARE(TFMainProbe::Files(w).RecentFiles(), QStringList{m_dir.filePath("fifo.vorb")});
    QVERIFY(TFMainProbe::Document(w).IsUntitled);
}

void RecentFaultsTest::endlessStoredListKeepsEight() {
    QByteArray list = "[Recent]\nFiles=";
    while (list.size() < kMaxSettingsFileBytes - 64) list += "/x/a.vorb, /x/b.vorb, ";
    list += "/x/c.vorb\n";
    QVERIFY(QDir().mkpath(m_dir.filePath("config/Tandrel")));
    QFile file(m_dir.filePath("config/Tandrel/Vorb.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(list) == list.size());
    file.close();
    QCOMPARE(TSettingsStore().ReadAll().RecentFiles,
             QStringList({QStringLiteral("/x/a.vorb"), QStringLiteral("/x/b.vorb"),
                          QStringLiteral("/x/c.vorb")}));
}

int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    RecentFaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RecentFaultsTest.moc"
