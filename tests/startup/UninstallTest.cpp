// SPDX-License-Identifier: MIT
#include "Uninstall.h"

#include "Settings.h"
#include "TempHome.h"

namespace vorb {
namespace {

using test::U;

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.message.Text, U(c.text));
        EXPECT_EQ(c.message.Caption, U(c.caption));
        EXPECT_EQ(c.message.Icon, c.icon);
    }
}

class Uninstalling : public test::TTempHome {
protected:
    void SetUp() override {
        TTempHome::SetUp();
        WriteFile(ConfigHome() + "/mimeapps.list",
                  "[Default Applications]\ntext/plain=gedit.desktop\n");
        RegisterFileType(QStringLiteral("/usr/bin/vorb"), Places(), NoTool, 0);
        TStoredSettings values;
        values.InterfaceLanguage = 1;
        TSettingsStore().WriteAll(values);
        ASSERT_TRUE(QFileInfo::exists(SettingsFile()));
    }

    static void NoTool(const QString&, const QStringList&) {}

    TAssociationPlaces Places() const { return TAssociationPlaces::FromEnvironment(); }

    bool Uninstall(QStringList* calls = nullptr) {
        TSettingsStore settings;
        return RunUninstall(settings, Places(), [calls](const QString& tool, const QStringList&) {
            if (calls) calls->append(tool);
        });
    }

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
    EXPECT_FALSE(QFileInfo::exists(ConfigHome() + "/Tandrel"));
    EXPECT_EQ(TSettingsStore().ReadInterfaceLanguage(), 0);
    EXPECT_EQ(calls, QStringList({QStringLiteral("update-mime-database"),
                                  QStringLiteral("update-desktop-database")}));

    // Nothing left to remove is a complete clean-up as well.
    EXPECT_TRUE(Uninstall());
}

TEST_F(Uninstalling, KeepsTheMakerFolderOfAnotherProduct) {
    WriteFile(ConfigHome() + "/Tandrel/Other.conf");
    EXPECT_TRUE(Uninstall());
    EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
    EXPECT_TRUE(QFileInfo::exists(ConfigHome() + "/Tandrel/Other.conf"));
}

TEST_F(Uninstalling, DefaultHandlerOfTheTypeGoesWhateverItNames) {
    WriteFile(ConfigHome() + "/mimeapps.list",
              "[Default Applications]\napplication/x-vorb=other.desktop\n"
              "text/plain=gedit.desktop\n");
    EXPECT_TRUE(Uninstall());
    ExpectAssociationGone();
}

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
        RegisterFileType(QStringLiteral("/usr/bin/vorb"), Places(), NoTool, 0);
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
        ASSERT_TRUE(QDir(c.stuck).removeRecursively());
    }
}

}  // namespace
}  // namespace vorb
