// SPDX-License-Identifier: MIT
#include "Uninstall.h"

#include <QDirIterator>
#include <functional>
#include <map>

#include "CreationRecord.h"
#include "InstalledFiles.h"
#include "Settings.h"
#include "TempHome.h"

namespace vorb {
namespace {

using test::U;

// Tests the wording of the uninstall messages and then RunUninstall itself, against a temporary
// home. The usual path is to register the file type, save settings, run the clean-up and look at
// what is left on disk. The Uninstalling fixture starts from a registered home and checks chosen
// files, while CleanUp starts from a bare one and compares whole snapshots taken before and after.
// Both inherit TTempHome, so the paths come from redirected environment variables, and a Qt
// message caught during a test makes it fail.
TEST(UninstallMessages, QuestionAndResultInBothLanguages) {
    const struct {
        TStartupMessage message;
        const char* text;
        const char* caption;
        TMessageIcon icon;
    } cases[] = {
        {UninstallQuestion(0), "Are you sure want to completely remove Vorb registry entries?",
         "Uninstall of Vorb", TMessageIcon::Question},
        {UninstallQuestion(1),
         "Вы уверены, что хотите удалить все данные программы Vorb из реестра?",
         "Удаление программы Vorb", TMessageIcon::Question},
        {UninstallResult(true, 0), "Uninstall of Vorb registry entries successfully completed.",
         "Uninstall of Vorb", TMessageIcon::Information},
        {UninstallResult(false, 0),
         "It was not possible to completely remove of Vorb registry entries.", "Uninstall of Vorb",
         TMessageIcon::Information},
        {UninstallResult(true, 1), "Удаление данных программы Vorb из реестра успешно завершено.",
         "Удаление программы Vorb", TMessageIcon::Information},
        {UninstallResult(false, 1), "Не удалось удалить все данные программы Vorb из реестра.",
         "Удаление программы Vorb", TMessageIcon::Information},
    };
    // The last argument picks the language, 0 English and 1 Russian. A failed clean-up carries the
    // Information icon just as a successful one does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.message.Text, U(c.text));
        EXPECT_EQ(c.message.Caption, U(c.caption));
        EXPECT_EQ(c.message.Icon, c.icon);
    }
}

class Uninstalling : public test::TTempHome {
protected:
    // The base set-up runs first because every path used below is derived from the variables it
    // redirects. The user's mimeapps.list is written before the registration, so the clean-up has
    // foreign content that it must hand back byte for byte.
    void SetUp() override {
        TTempHome::SetUp();
        WriteFile(ConfigHome() + "/mimeapps.list",
                  "[Default Applications]\ntext/plain=gedit.desktop\n");
        RegisterFileType(QStringLiteral("/usr/bin/vorb"), Places(), NoTool, 0);
        // A language other than 0, so that reading 0 after the clean-up shows the stored value is
        // gone.
        TStoredSettings values;
        values.InterfaceLanguage = 1;
        TSettingsStore().WriteAll(values);
        // Without a file on disk the later checks for its absence would pass for nothing.
        ASSERT_TRUE(QFileInfo::exists(SettingsFile()));
    }

    // Stands in for the cache tools where a test does not look at caches, so no real tool is
    // started.
    static void NoTool(const QString&, const QStringList&) {}

    TAssociationPlaces Places() const { return TAssociationPlaces::FromEnvironment(); }

    // Gives each run a settings store of its own and appends the name of each tool called to the
    // list, leaving out the arguments. With a null list the calls are dropped.
    bool Uninstall(QStringList* calls = nullptr) {
        TSettingsStore settings;
        return RunUninstall(settings, Places(), [calls](const QString& tool, const QStringList&) {
            if (calls) calls->append(tool);
        });
    }

    // EXPECT rather than ASSERT, so one run names every file left behind.
    void ExpectAssociationGone() const {
        const TAssociationPlaces places = Places();
        for (const QString& file : {places.MimePackage(), places.DesktopEntry(), places.Icon()}) {
            EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
        }
        EXPECT_EQ(ReadFile(places.MimeApps()),
                  QByteArray("[Default Applications]\ntext/plain=gedit.desktop\n"));
    }
};

TEST_F(Uninstalling, RemovesTheAssociationAndTheSettings) {
    QStringList calls;
    EXPECT_TRUE(Uninstall(&calls));
    ExpectAssociationGone();
    // The folder above the settings file must go as well, not just the file.
    EXPECT_FALSE(QFileInfo::exists(ConfigHome() + "/Tandrel"));
    EXPECT_EQ(TSettingsStore().ReadInterfaceLanguage(), 0);
    // The caches were the registration's own: removed, not rebuilt.
    EXPECT_EQ(calls, QStringList());

    // Nothing left to remove is a complete clean-up as well.
    EXPECT_TRUE(Uninstall());
}

// The extra file keeps the folder from being empty, so a clean-up that removed the folder with its
// contents would fail here.
TEST_F(Uninstalling, KeepsTheMakerFolderOfAnotherProduct) {
    WriteFile(ConfigHome() + "/Tandrel/Other.conf");
    EXPECT_TRUE(Uninstall());
    EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
    EXPECT_TRUE(QFileInfo::exists(ConfigHome() + "/Tandrel/Other.conf"));
}

// Overwrites the list after the registration, as if the user had since chosen another program. The
// type is still ours but the handler is not, so the line must stay.
TEST_F(Uninstalling, DefaultHandlerOfAnotherEntryStays) {
    const QByteArray other =
        "[Default Applications]\napplication/x-vorb=other.desktop\n"
        "text/plain=gedit.desktop\n";
    WriteFile(ConfigHome() + "/mimeapps.list", other);
    EXPECT_TRUE(Uninstall());
    EXPECT_EQ(ReadFile(Places().MimeApps()), other);
}

// Blocks one path at a time and expects a false result, while the other files and the default
// handler are still removed.
TEST_F(Uninstalling, ReportsWhatCouldNotBeRemovedAndGoesOn) {
    const struct {
        const char* name;
        QString stuck;  // made a non-empty folder, which the clean-up cannot remove
    } cases[] = {
        {"settings", SettingsFile()},
        {"desktop entry", Places().DesktopEntry()},
        {"MIME type", Places().MimePackage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous pass removed the association, so it is registered again.
        RegisterFileType(QStringLiteral("/usr/bin/vorb"), Places(), NoTool, 0);
        // The file has to go first, since a folder cannot be made at a path a file occupies.
        QFile::remove(c.stuck);
        MakeFolder(c.stuck + "/inside");
        EXPECT_FALSE(Uninstall());
        // Everything else is gone all the same.
        const TAssociationPlaces places = Places();
        for (const QString& file :
             {SettingsFile(), places.MimePackage(), places.DesktopEntry(), places.Icon()}) {
            if (file != c.stuck) {
                EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
            }
        }
        EXPECT_FALSE(HasDefaultHandler(ReadFile(places.MimeApps())));
        // Frees the path, which the next pass needs for a plain file.
        ASSERT_TRUE(QDir(c.stuck).removeRecursively());
    }
}

// A home as a snapshot: every path beneath the root with its bytes.
using TSnapshot = std::map<QString, QByteArray>;

// Starts without any registration, so that a test can record the home before the program has
// touched it.
class CleanUp : public test::TTempHome {
protected:
    // Keys are relative to the root, such as "/config1/mimeapps.list", and a folder has a fixed
    // text as its value. An empty folder left behind therefore shows up as a difference, and so
    // does a hidden file.
    TSnapshot Snapshot() const {
        TSnapshot snapshot;
        QDirIterator it(Root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            snapshot[path.mid(Root().size())] = it.fileInfo().isDir() ? "(folder)" : ReadFile(path);
        }
        return snapshot;
    }

    // The cache tools as they work, at once: the MIME database lists the
    // packages and has a file for each type (leaving the folder of a type that
    // went), the desktop database lists the entries.
    void RunTool(const QString& tool, const QStringList& arguments) const {
        // value(0) gives an empty string for an empty list instead of reading past its end.
        const QDir folder(arguments.value(0));
        if (tool == QStringLiteral("update-mime-database")) {
            // entryList sorts by name, so the same packages give the same cache bytes, on which
            // the snapshot comparison depends.
            const QStringList packages = QDir(folder.filePath("packages")).entryList(QDir::Files);
            WriteFile(folder.filePath("mime.cache"), packages.join(u' ').toUtf8());
            WriteFile(folder.filePath("globs2"), packages.join(u' ').toUtf8());
            const QString ours = folder.filePath("application/x-vorb.xml");
            if (packages.contains(QStringLiteral("vorb.xml"))) {
                WriteFile(ours, "type");
            } else {
                QFile::remove(ours);
            }
        } else if (tool == QStringLiteral("update-desktop-database")) {
            WriteFile(folder.filePath("mimeinfo.cache"),
                      folder.entryList({QStringLiteral("*.desktop")}).join(u' ').toUtf8());
        }
    }

    // The runner holds a pointer to the fixture and must not outlive the test.
    TToolRunner Tools() const {
        return
            [this](const QString& tool, const QStringList& arguments) { RunTool(tool, arguments); };
    }
};

// What a home held before the first start, it holds again after the clean-up.
TEST_F(CleanUp, LeavesTheHomeAsItWasBefore) {
    // The set-ups are functions because each pass switches to a new config folder first, and
    // ConfigHome() must be read after that.
    const struct {
        const char* name;
        std::function<void()> before;
    } cases[] = {
        {"an empty home", [] {}},
        {"a mimeapps.list of other sections",
         [this] {
             WriteFile(ConfigHome() + "/mimeapps.list",
                       "[Added Associations]\ntext/plain=a.desktop;\n");
         }},
        {"a mimeapps.list with defaults",
         [this] {
             WriteFile(ConfigHome() + "/mimeapps.list",
                       "[Default Applications]\ntext/plain=gedidesktop\n");
         }},
        {"another program's type and entry with their caches",
         [this] {
             WriteFile(DataHome() + "/mime/packages/other.xml", "<mime-info/>");
             RunTool("update-mime-database", {DataHome() + "/mime"});
             WriteFile(DataHome() + "/applications/other.desktop", "[Desktop Entry]\n");
             RunTool("update-desktop-database", {DataHome() + "/applications"});
         }},
        {"another program's default, no settings folder",
         [this] {
             WriteFile(ConfigHome() + "/mimeapps.list",
                       "[Default Applications]\napplication/x-vorb=other.desktop\n");
         }},
        {"an interrupted save's folder", [this] { MakeFolder(StateHome() + "/vorb"); }},
        {"the folders, empty",
         [this] {
             // Folders that existed before the first start must survive, even though they are
             // empty.
             for (const QString& folder : {ConfigHome(), DataHome(), StateHome()})
                 MakeFolder(folder);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The data and state homes keep their paths from case to case, so the whole root is
        // emptied.
        QDir(Root()).removeRecursively();
        MakeFolder(Root());
        UseNewConfigHome();
        c.before();
        const TSnapshot before = Snapshot();

        // A first start: the registration, then the settings at the window's end.
        const TAssociationPlaces places = TAssociationPlaces::FromEnvironment();
        ASSERT_TRUE(RegisterFileType(QStringLiteral("/usr/bin/vorb"), places, Tools(), 0));
        ASSERT_TRUE(QFileInfo::exists(places.DesktopEntry()));
        {
            // The note is made before the settings are written and destroyed at the end of the
            // block, so it spans the moment when their folders appear.
            const TFoldersMadeNote folders(QFileInfo(SettingsFilePath()).absolutePath(),
                                           places.Record());
            TStoredSettings values;
            values.Grid = true;
            TSettingsStore().WriteAll(values);
        }
        ASSERT_TRUE(QFileInfo::exists(SettingsFile()));

        TSettingsStore settings;
        EXPECT_TRUE(RunUninstall(settings, places, Tools()));
        EXPECT_EQ(Snapshot(), before);
    }
}

// A start of the installed program registers nothing; the folders its
// settings make go all the same.
TEST_F(CleanUp, InstalledStartLeavesTheHomeAsItWasBefore) {
    // The prefix lies below the root and is complete before the snapshot, so the clean-up must
    // leave it untouched too.
    const QString program = Root() + "/prefix/games/vorb";
    WriteFile(program);
    WriteFile(Root() + "/prefix/share/applications/" + kInstalledEntryId,
              InstalledEntryText(program));
    // TTempHome does not save this variable, so the test puts it back itself. The checks in
    // between are EXPECTs, which let a failing test still reach that line.
    const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(Root() + "/prefix/share"));
    const TSnapshot before = Snapshot();
    const TAssociationPlaces places = TAssociationPlaces::FromEnvironment();
    EXPECT_TRUE(RegisterFileType(program, places, Tools(), 0));
    {
        const TFoldersMadeNote folders(QFileInfo(SettingsFilePath()).absolutePath(),
                                       places.Record());
        TSettingsStore().WriteAll(TStoredSettings());
    }
    EXPECT_TRUE(QFileInfo::exists(SettingsFile()));
    // No data home at all means that the registration wrote neither entry, type nor icon there.
    EXPECT_FALSE(QFileInfo::exists(DataHome()));
    TSettingsStore settings;
    EXPECT_TRUE(RunUninstall(settings, places, Tools()));
    EXPECT_EQ(Snapshot(), before);
    qputenv("XDG_DATA_DIRS", savedDirs);
}

// A file that cannot go keeps its record, so that the next clean-up still knows it.
TEST_F(CleanUp, RecordStaysWhileSomethingIsLeft) {
    const TAssociationPlaces places = TAssociationPlaces::FromEnvironment();
    ASSERT_TRUE(RegisterFileType(QStringLiteral("/usr/bin/vorb"), places, Tools(), 0));
    ASSERT_TRUE(QFile::remove(places.Icon()));
    // A non-empty folder in the icon's place makes its removal fail.
    MakeFolder(places.Icon() + "/inside");
    TSettingsStore settings;
    EXPECT_FALSE(RunUninstall(settings, places, Tools()));
    // The record still names the icon's path as a file, and the second clean-up relies on that.
    EXPECT_TRUE(TCreationRecord::Read(places.Record()).Has(TMade::File, places.Icon()));
    EXPECT_FALSE(QFileInfo::exists(places.MimePackage()));

    ASSERT_TRUE(QDir(places.Icon()).removeRecursively());
    // With a plain file there again, the same call succeeds and the record goes along with the
    // last item.
    WriteFile(places.Icon(), "<svg/>");
    EXPECT_TRUE(RunUninstall(settings, places, Tools()));
    EXPECT_FALSE(QFileInfo::exists(places.Icon()));
    EXPECT_FALSE(QFileInfo::exists(places.Record()));
    // The registration had made this folder, so it must not stay behind empty.
    EXPECT_FALSE(QFileInfo::exists(DataHome()));
}

}  // namespace
}  // namespace vorb
