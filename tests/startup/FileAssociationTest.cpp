// SPDX-License-Identifier: MIT
#include "FileAssociation.h"

#include "FileNames.h"
#include "TempHome.h"

namespace vorb {
namespace {

using test::U;

// An Exec value read back by the Desktop Entry rules: string escapes first,
// then the quoting, then "%%" as a literal percent sign.
QStringList DecodeExec(const QString& value) {
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            unescaped += value[i];
            continue;
        }
        const QChar next = value[++i];
        unescaped += next == u's'   ? QChar(u' ')
                     : next == u'n' ? QChar(u'\n')
                     : next == u't' ? QChar(u'\t')
                     : next == u'r' ? QChar(u'\r')
                                    : next;
    }
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool inArgument = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < unescaped.size() &&
                QStringLiteral("\"`$\\").contains(unescaped[i + 1])) {
                current += unescaped[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u' ') {
            if (inArgument) arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (c == u'"') {
                quoted = true;
            } else {
                current += c;
            }
        }
    }
    if (inArgument) arguments.append(current);
    for (QString& argument : arguments) {
        if (argument != QStringLiteral("%f"))
            argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    }
    return arguments;
}

TEST(DesktopExec, PathIsQuotedAndEscaped) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/vorb", R"("/usr/bin/vorb" %f)"},
        {"/opt/My Games/vorb", R"("/opt/My Games/vorb" %f)"},
        {"/opt/say \"hi\"/vorb", R"("/opt/say \\"hi\\"/vorb" %f)"},
        {"/opt/100%/vorb", R"("/opt/100%%/vorb" %f)"},
        {"/opt/back\\slash/vorb", R"("/opt/back\\\\slash/vorb" %f)"},
        {"/opt/$HOME/`x`/vorb", R"("/opt/\\$HOME/\\`x\\`/vorb" %f)"},
        {"/opt/tab\tline\nend/vorb", R"("/opt/tab\tline\nend/vorb" %f)"},
        {"/opt/it's;&|<>~#*?()/vorb", R"("/opt/it's;&|<>~#*?()/vorb" %f)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString exec = DesktopExecValue(U(c.path));
        EXPECT_EQ(exec, U(c.exec));
        EXPECT_EQ(DecodeExec(exec), QStringList({U(c.path), QStringLiteral("%f")}));
    }
}

TEST(DesktopExec, PathsLaunchersCannotRunAreNamed) {
    using Reason = std::optional<lang::UnlaunchablePath>;
    using lang::UnlaunchablePath;
    const struct {
        QString path;
        Reason reason;
    } cases[] = {
        {QStringLiteral("/usr/bin/vorb"), std::nullopt},
        {U("/opt/Жизнь 😀/vorb"), std::nullopt},  // a surrogate pair is UTF-8 all the same
        {U("/opt/tab\tline\nend\r/vorb"), std::nullopt},
        {QString(), UnlaunchablePath::Unknown},
        {QStringLiteral("vorb"), UnlaunchablePath::NotAbsolute},
        {QStringLiteral("./bin/vorb"), UnlaunchablePath::NotAbsolute},
        {DecodeFileName("/opt/bad\xFF/vorb"), UnlaunchablePath::NotUtf8},
        {U("/opt/") + QChar(0xDC00) + U("/vorb"), UnlaunchablePath::NotUtf8},
        {QStringLiteral("/opt/100%/vorb"), UnlaunchablePath::Percent},
        {QStringLiteral("/opt/%%f/vorb"), UnlaunchablePath::Percent},
        {QStringLiteral("/opt/a\x01b/vorb"), UnlaunchablePath::ControlCharacter},
        {QStringLiteral("/opt/a\x1b[1m/vorb"), UnlaunchablePath::ControlCharacter},
        {QStringLiteral("/opt/a\x7f/vorb"), UnlaunchablePath::ControlCharacter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(UnlaunchableReason(c.path), c.reason);
    }
}

TEST(DesktopExec, EntryNamesTheProgramAndTheType) {
    const QByteArray entry = DesktopEntryText(QStringLiteral("/opt/My Games/vorb"));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    for (const char* line :
         {"\nType=Application\n", "\nName=Vorb\n", "\nExec=\"/opt/My Games/vorb\" %f\n",
          "\nIcon=vorb\n", "\nMimeType=application/x-vorb;\n"}) {
        EXPECT_TRUE(entry.contains(line)) << line;
    }
    const QByteArray mime = MimePackageText();
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-vorb\">"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.vorb\"/>"));
    EXPECT_FALSE(mime.contains("case-sensitive=\"true\""));
    EXPECT_TRUE(ProgramIcon().contains("<svg"));
}

TEST(MimeApps, DefaultHandlerIsAddedOnlyWhenAbsent) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "[Default Applications]\napplication/x-vorb=vorb.desktop\n"},
        {"[Default Applications]\napplication/x-vorb=other.desktop\n",
         "[Default Applications]\napplication/x-vorb=other.desktop\n"},
        {"[Default Applications]\n application/x-vorb = other.desktop;\n",
         "[Default Applications]\n application/x-vorb = other.desktop;\n"},
        {"[Default Applications]\ntext/plain=gedit.desktop\n",
         "[Default Applications]\napplication/x-vorb=vorb.desktop\ntext/plain=gedit.desktop\n"},
        {"[Default Applications]\napplication/x-vorb=\nx/y=z.desktop\n",
         "[Default Applications]\napplication/x-vorb=vorb.desktop\nx/y=z.desktop\n"},
        {"[Default Applications]\napplication/x-vorb=;\n",
         "[Default Applications]\napplication/x-vorb=vorb.desktop\n"},
        {"[Added Associations]\napplication/x-vorb=other.desktop;\n",
         "[Added Associations]\napplication/x-vorb=other.desktop;\n\n"
         "[Default Applications]\napplication/x-vorb=vorb.desktop\n"},
        {"# mine\n[Added Associations]\ntext/plain=a.desktop;",
         "# mine\n[Added Associations]\ntext/plain=a.desktop;\n\n"
         "[Default Applications]\napplication/x-vorb=vorb.desktop\n"},
        {"[Default Applications]\r\nx/y=z.desktop\r\n",
         "[Default Applications]\r\napplication/x-vorb=vorb.desktop\nx/y=z.desktop\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(WithDefaultHandler(c.before), QByteArray(c.after));
        EXPECT_TRUE(HasDefaultHandler(WithDefaultHandler(c.before)));
        EXPECT_EQ(WithDefaultHandler(c.after), QByteArray(c.after));
    }
    EXPECT_EQ(WithoutDefaultHandler("[Added Associations]\napplication/x-vorb=a.desktop;\n"
                                    "[Default Applications]\ntext/plain=b.desktop\n"
                                    "application/x-vorb=other.desktop\n"),
              QByteArray("[Added Associations]\napplication/x-vorb=a.desktop;\n"
                         "[Default Applications]\ntext/plain=b.desktop\n"));
}

class Association : public test::TTempHome {
protected:
    TAssociationPlaces Places() const { return TAssociationPlaces::FromEnvironment(); }

    bool Register(const QString& program, int language = 0) {
        return RegisterFileType(
            program, Places(),
            [this](const QString& tool, const QStringList& args) {
                m_calls.append(tool + u' ' + args.join(u' '));
            },
            language);
    }

    QStringList TakeCalls() { return std::exchange(m_calls, {}); }

    QString MimeTool() const {
        return QStringLiteral("update-mime-database ") + DataHome() + "/mime";
    }
    QString DesktopTool() const {
        return QStringLiteral("update-desktop-database ") + DataHome() + "/applications";
    }

private:
    QStringList m_calls;
};

TEST_F(Association, PlacesFollowTheEnvironment) {
    const TAssociationPlaces places = Places();
    EXPECT_EQ(places.MimePackage(), DataHome() + "/mime/packages/vorb.xml");
    EXPECT_EQ(places.DesktopEntry(), DataHome() + "/applications/vorb.desktop");
    EXPECT_EQ(places.Icon(), DataHome() + "/icons/hicolor/scalable/apps/vorb.svg");
    EXPECT_EQ(places.MimeApps(), ConfigHome() + "/mimeapps.list");

    qputenv("XDG_DATA_HOME", "relative/data");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Places().DataHome, QDir::homePath() + "/.local/share");
    EXPECT_EQ(Places().ConfigHome, QDir::homePath() + "/.config");
}

TEST_F(Association, RegistrationWritesEveryFileAndRefreshesCaches) {
    Register(QStringLiteral("/opt/My Games/vorb"));
    const TAssociationPlaces places = Places();
    EXPECT_EQ(ReadFile(places.MimePackage()), MimePackageText());
    EXPECT_EQ(ReadFile(places.DesktopEntry()), DesktopEntryText("/opt/My Games/vorb"));
    EXPECT_EQ(ReadFile(places.Icon()), ProgramIcon());
    EXPECT_EQ(ReadFile(places.MimeApps()),
              QByteArray("[Default Applications]\napplication/x-vorb=vorb.desktop\n"));
    EXPECT_EQ(TakeCalls(), QStringList({MimeTool(), DesktopTool()}));

    // Nothing changed: no tool runs, even with no cache made yet.
    EXPECT_TRUE(Register(QStringLiteral("/opt/My Games/vorb")));
    EXPECT_EQ(TakeCalls(), QStringList());

    // A moved program: the entry follows it, the default is not added twice.
    WriteFile(DataHome() + "/mime/mime.cache");
    WriteFile(DataHome() + "/applications/mimeinfo.cache");
    Register(QStringLiteral("/usr/local/bin/vorb"));
    EXPECT_EQ(ReadFile(places.DesktopEntry()), DesktopEntryText("/usr/local/bin/vorb"));
    EXPECT_EQ(ReadFile(places.MimeApps()),
              QByteArray("[Default Applications]\napplication/x-vorb=vorb.desktop\n"));
    EXPECT_EQ(TakeCalls(), QStringList({DesktopTool()}));

    // A cache someone removed is rebuilt with the next change, not for itself.
    ASSERT_TRUE(QFile::remove(DataHome() + "/mime/mime.cache"));
    Register(QStringLiteral("/usr/local/bin/vorb"));
    EXPECT_EQ(TakeCalls(), QStringList());
    Register(QStringLiteral("/usr/bin/vorb"));
    EXPECT_EQ(TakeCalls(), QStringList({MimeTool(), DesktopTool()}));
}

// A desktop entry of such a path would name no program that a launcher runs,
// yet become the default handler.
TEST_F(Association, UnlaunchablePathRegistersNothing) {
    const struct {
        QString path;
        int language;
        const char* printed;
    } cases[] = {
        {DecodeFileName("/opt/bad\xFF dir/vorb"), 0,
         "Vorb does not register its file type: the program's path \"/opt/bad\\xFF dir/vorb\" "
         "is not valid UTF-8, which a desktop entry must be.\n"},
        {QStringLiteral("/opt/100%/vorb"), 1,
         "Vorb не регистрирует тип своих файлов: путь к программе \"/opt/100%/vorb\" содержит "
         "знак процента, а программы запуска рабочего стола его не принимают.\n"},
        {QStringLiteral("/opt/a\x1b]0;x\a/vorb"), 0,
         "Vorb does not register its file type: the program's path \"/opt/a\\x1B]0;x\\x07/vorb\" "
         "holds a control character, which a desktop entry cannot hold.\n"},
        {QString(), 0,
         "Vorb does not register its file type: the program's own path cannot be found.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Register(c.path, c.language));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(c.printed));
        EXPECT_FALSE(QFileInfo::exists(DataHome()));
        EXPECT_FALSE(QFileInfo::exists(Places().MimeApps()));
        EXPECT_EQ(TakeCalls(), QStringList());
    }

    // What an earlier run registered stays as it was.
    ASSERT_TRUE(Register(QStringLiteral("/usr/bin/vorb")));
    TakeCalls();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Register(QStringLiteral("/opt/100%/vorb")));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(Places().DesktopEntry()), DesktopEntryText(QStringLiteral("/usr/bin/vorb")));
    EXPECT_EQ(TakeCalls(), QStringList());
}

TEST_F(Association, ExistingDefaultHandlerStays) {
    const QByteArray other = "[Default Applications]\napplication/x-vorb=other.desktop\n";
    WriteFile(ConfigHome() + "/mimeapps.list", other);
    Register(QStringLiteral("/usr/bin/vorb"));
    EXPECT_EQ(ReadFile(ConfigHome() + "/mimeapps.list"), other);
    EXPECT_TRUE(QFileInfo::exists(Places().DesktopEntry()));
}

TEST_F(Association, LinkedMimeAppsListStaysALink) {
    WriteFile(QStringLiteral("dotfiles/mimeapps.list"), "[Added Associations]\n");
    MakeFolder(ConfigHome());
    ASSERT_TRUE(QFile::link(Root() + "/dotfiles/mimeapps.list", ConfigHome() + "/mimeapps.list"));
    Register(QStringLiteral("/usr/bin/vorb"));
    EXPECT_TRUE(QFileInfo(ConfigHome() + "/mimeapps.list").isSymLink());
    EXPECT_TRUE(HasDefaultHandler(ReadFile(QStringLiteral("dotfiles/mimeapps.list"))));
}

TEST_F(Association, FailuresAreSilent) {
    WriteFile(DataHome());  // no folder can be made beneath it
    Register(QStringLiteral("/usr/bin/vorb"));
    EXPECT_EQ(TakeCalls(), QStringList());
    EXPECT_TRUE(HasDefaultHandler(ReadFile(ConfigHome() + "/mimeapps.list")));

    // A desktop entry that cannot be written leaves the MIME type and no icon.
    qputenv("XDG_DATA_HOME", QFile::encodeName(Root() + "/data2"));
    MakeFolder(Root() + "/data2/applications/vorb.desktop");
    Register(QStringLiteral("/usr/bin/vorb"));
    EXPECT_TRUE(QFileInfo::exists(Places().MimePackage()));
    EXPECT_FALSE(QFileInfo::exists(Places().Icon()));
    EXPECT_EQ(
        TakeCalls(),
        QStringList({QStringLiteral("update-mime-database ") + Root() + "/data2/mime",
                     QStringLiteral("update-desktop-database ") + Root() + "/data2/applications"}));

    RunToolIfPresent(QStringLiteral("vorb-no-such-tool"), {QStringLiteral("x")});
}

}  // namespace
}  // namespace vorb
