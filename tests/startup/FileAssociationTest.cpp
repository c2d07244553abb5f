// SPDX-License-Identifier: MIT
#include "FileAssociation.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "InstalledFiles.h"
#include "QtFileNames.h"
#include "QtPopulationFile.h"
#include "TempHome.h"

namespace vorb {
namespace {

using test::U;

// An Exec value read back by the Desktop Entry rules: string escapes first,
// then the quoting, then "%%" as a literal percent sign.
QStringList DecodeExec(const QString& value) {
    // First pass, string escapes. It must come before the quoting: a quote sign in a path is
    // stored as two backslashes and the sign, which this pass turns into one backslash and the
    // sign, the form the second pass expects.
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is, which also stops
        // the read below from running past the end.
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
    // Second pass: splits at blanks outside quotes and removes the quotes.
    QStringList arguments;
    QString current;
    bool quoted = false;
    // Kept apart from whether the current text is empty, so that a quoted empty argument still
    // counts as one while several blanks in a row add none.
    bool inArgument = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted) {
            // Within quotes a backslash escapes only the quote sign, the backtick, the dollar sign
            // and the backslash. Before anything else it stays an ordinary character.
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
    // The last argument has no blank after it to end it.
    if (inArgument) arguments.append(current);
    for (QString& argument : arguments) {
        // The field code %f must stay as it is; in the other arguments a doubled percent sign
        // becomes a single one. This comes last, after the splitting, so it works on finished
        // arguments.
        if (argument != QStringLiteral("%f"))
            argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    }
    return arguments;
}

TEST(DesktopExec, PathIsQuotedAndEscaped) {
    // A backslash in the path is escaped twice, for the quoting and then for the string: one
    // becomes two, then four. A dollar sign gets one backslash from the quoting, which the string
    // level doubles. A tab needs only the string escape, and a percent sign is doubled.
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
        // Reading the value back with the decoder above checks its meaning as well as its
        // spelling: exactly two arguments, the original path and the field code.
        EXPECT_EQ(DecodeExec(exec), QStringList({U(c.path), QStringLiteral("%f")}));
    }
}

TEST(DesktopExec, PathsLaunchersCannotRunAreNamed) {
    using Reason = std::optional<lang::UnlaunchablePath>;
    using lang::UnlaunchablePath;
    // Tab, line feed and carriage return are accepted because the string escapes can express them;
    // other control characters have no such form. A percent sign is refused here although
    // DesktopExecValue can double it. An empty path counts as unknown, not as one that is not
    // absolute.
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
    // Each line is sought with the line breaks around it, so a longer key or value that merely
    // contains the text does not match.
    for (const char* line :
         {"\nType=Application\n", "\nName=Vorb\n", "\nExec=\"/opt/My Games/vorb\" %f\n",
          "\nIcon=vorb\n", "\nMimeType=application/x-vorb;\n"}) {
        EXPECT_TRUE(entry.contains(line)) << line;
    }
    const QByteArray mime = MimePackageText();
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-vorb\">"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.vorb\"/>"));
    // Without that attribute the pattern ignores letter case, so files like "pattern.VORB" get the
    // type too.
    EXPECT_FALSE(mime.contains("case-sensitive=\"true\""));
    EXPECT_TRUE(ProgramIcon().contains("<svg"));
}

TEST(MimeApps, DefaultHandlerIsAddedOnlyWhenAbsent) {
    // A line that names no program, "=" or "=;", counts as absent and is replaced where it stands.
    // Otherwise the new line goes directly below the section's header. A key under [Added
    // Associations] is no default. Where the section is missing, it is added at the end after a
    // blank line, and a last line without a line break gets one first.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "[Default Applications]\napplication/x-vorb=vorb-open.desktop\n"},
        {"[Default Applications]\napplication/x-vorb=other.desktop\n",
         "[Default Applications]\napplication/x-vorb=other.desktop\n"},
        {"[Default Applications]\n application/x-vorb = other.desktop;\n",
         "[Default Applications]\n application/x-vorb = other.desktop;\n"},
        {"[Default Applications]\ntext/plain=gedit.desktop\n",
         "[Default "
         "Applications]\napplication/x-vorb=vorb-open.desktop\ntext/plain=gedit.desktop\n"},
        {"[Default Applications]\napplication/x-vorb=\nx/y=z.desktop\n",
         "[Default Applications]\napplication/x-vorb=vorb-open.desktop\nx/y=z.desktop\n"},
        {"[Default Applications]\napplication/x-vorb=;\n",
         "[Default Applications]\napplication/x-vorb=vorb-open.desktop\n"},
        {"[Added Associations]\napplication/x-vorb=other.desktop;\n",
         "[Added Associations]\napplication/x-vorb=other.desktop;\n\n"
         "[Default Applications]\napplication/x-vorb=vorb-open.desktop\n"},
        {"# mine\n[Added Associations]\ntext/plain=a.desktop;",
         "# mine\n[Added Associations]\ntext/plain=a.desktop;\n\n"
         "[Default Applications]\napplication/x-vorb=vorb-open.desktop\n"},
        {"[Default Applications]\r\nx/y=z.desktop\r\n",
         "[Default Applications]\r\napplication/x-vorb=vorb-open.desktop\nx/y=z.desktop\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(WithDefaultHandler(c.before), QByteArray(c.after));
        EXPECT_TRUE(HasDefaultHandler(WithDefaultHandler(c.before)));
        // A second run over its own result changes nothing, so registering at each start does not
        // pile up lines.
        EXPECT_EQ(WithDefaultHandler(c.after), QByteArray(c.after));
    }
    // Only our own default goes; another program's stays, as does every other line.
    EXPECT_EQ(WithoutDefaultHandler("[Added Associations]\napplication/x-vorb=a.desktop;\n"
                                    "[Default Applications]\ntext/plain=b.desktop\n"
                                    "application/x-vorb=vorb-open.desktop;\n"),
              QByteArray("[Added Associations]\napplication/x-vorb=a.desktop;\n"
                         "[Default Applications]\ntext/plain=b.desktop\n"));
    // The handler's name is compared, not just the type's key: removing ours must not take away a
    // choice of another program.
    const QByteArray other = "[Default Applications]\napplication/x-vorb=other.desktop\n";
    EXPECT_EQ(WithoutDefaultHandler(other), other);
}

TEST(MimeApps, EmptyDefaultSectionGoes) {
    // The blank line that separated the section goes with the header, whether the section stood
    // first or last. A section that still has an entry is kept unchanged.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"[Default Applications]\n", ""},
        {"[Added Associations]\nx/y=a.desktop;\n\n[Default Applications]\n",
         "[Added Associations]\nx/y=a.desktop;\n"},
        {"[Default Applications]\n\n[Added Associations]\nx/y=a.desktop;\n",
         "[Added Associations]\nx/y=a.desktop;\n"},
        {"[Default Applications]\nx/y=a.desktop\n", "[Default Applications]\nx/y=a.desktop\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(WithoutEmptyDefaultSection(c.before), QByteArray(c.after));
    }
    // What the registration adds, the two together take away again.
    const QByteArray mine = "# mine\n[Added Associations]\ntext/plain=a.desktop;\n";
    // Adding appends a blank line, the header and our entry. The first removal takes the entry,
    // the second the header and the blank line, which gives the starting text byte for byte. That
    // text ends with a line break; a missing one would have been added.
    EXPECT_EQ(WithoutEmptyDefaultSection(WithoutDefaultHandler(WithDefaultHandler(mine))), mine);
}

// Runs the registration against a temporary home, with a function that records the cache tools in
// place of running them. Tests can therefore check which tools would have run, and in what order,
// without needing them installed.
class Association : public test::TTempHome {
protected:
    // Reads the environment anew on each call, so a variable a test changes takes effect with the
    // next Places() or Register().
    TAssociationPlaces Places() const { return TAssociationPlaces::FromEnvironment(); }

    bool Register(const QString& program, int language = 0) {
        return RegisterFileType(
            program, Places(),
            [this](const QString& tool, const QStringList& args) {
                // Stored as one line, tool and arguments with blanks between, the same form that
                // MimeTool() and DesktopTool() build for comparison.
                m_calls.append(tool + u' ' + args.join(u' '));
            },
            language);
    }

    // Returns the calls and empties the list, so each check sees only what happened since the one
    // before. A test that registers twice must take the first calls out, or they count for the
    // second.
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
    EXPECT_EQ(places.DesktopEntry(), DataHome() + "/applications/vorb-open.desktop");
    EXPECT_EQ(places.Icon(), DataHome() + "/icons/hicolor/scalable/apps/vorb.svg");
    EXPECT_EQ(places.FileIcon(),
              DataHome() + "/icons/hicolor/scalable/mimetypes/application-x-vorb.svg");
    EXPECT_EQ(places.MimeApps(), ConfigHome() + "/mimeapps.list");
    EXPECT_EQ(places.Record(), StateHome() + "/vorb/created");

    // Three ways of having no usable value: a relative path, an unset variable and an empty one.
    // Each falls back to the default folder beneath the home folder.
    qputenv("XDG_DATA_HOME", "relative/data");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("XDG_STATE_HOME", "");
    EXPECT_EQ(Places().DataHome, QDir::homePath() + "/.local/share");
    EXPECT_EQ(Places().ConfigHome, QDir::homePath() + "/.config");
    EXPECT_EQ(Places().StateHome, QDir::homePath() + "/.local/state");

    // Relative folders are no data folders; none at all reads as the default pair.
    const auto saved = qgetenv("XDG_DATA_DIRS");
    // Puts the variable back even when a check fails, so that later tests in the same process
    // don't see these folders.
    const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_DIRS", saved); });
    qputenv("XDG_DATA_DIRS", "/opt/vorb/share/:relative:/usr/share");
    // The order is kept, because earlier folders win when an entry is looked up, and the slash at
    // the end is dropped, so paths built from a folder have no doubled one.
    EXPECT_EQ(Places().DataDirs, QStringList({"/opt/vorb/share", "/usr/share"}));
    qputenv("XDG_DATA_DIRS", "relative");
    EXPECT_EQ(Places().DataDirs, QStringList({"/usr/local/share", "/usr/share"}));
}

TEST_F(Association, RegistrationWritesEveryFileAndRefreshesCaches) {
    Register(QStringLiteral("/opt/My Games/vorb"));
    const TAssociationPlaces places = Places();
    EXPECT_EQ(ReadFile(places.MimePackage()), MimePackageText());
    EXPECT_EQ(ReadFile(places.DesktopEntry()), DesktopEntryText("/opt/My Games/vorb"));
    EXPECT_EQ(ReadFile(places.Icon()), ProgramIcon());
    EXPECT_EQ(ReadFile(places.FileIcon()), FileTypeIcon());
    EXPECT_EQ(ReadFile(places.MimeApps()),
              QByteArray("[Default Applications]\napplication/x-vorb=vorb-open.desktop\n"));
    // On a first registration both tools run, each on the folder it has to index, MIME types
    // before desktop entries.
    EXPECT_EQ(TakeCalls(), QStringList({MimeTool(), DesktopTool()}));

    // Nothing changed: no tool runs, even with no cache made yet.
    EXPECT_TRUE(Register(QStringLiteral("/opt/My Games/vorb")));
    EXPECT_EQ(TakeCalls(), QStringList());

    // A moved program: the entry follows it, the default is not added twice.
    WriteFile(DataHome() + "/mime/mime.cache");
    // The recorder makes no caches, so the test writes both files itself. With both present only
    // the tool for what changed has to run: the new path alters the desktop entry but not the MIME
    // package, which leaves one call.
    WriteFile(DataHome() + "/applications/mimeinfo.cache");
    Register(QStringLiteral("/usr/local/bin/vorb"));
    EXPECT_EQ(ReadFile(places.DesktopEntry()), DesktopEntryText("/usr/local/bin/vorb"));
    EXPECT_EQ(ReadFile(places.MimeApps()),
              QByteArray("[Default Applications]\napplication/x-vorb=vorb-open.desktop\n"));
    EXPECT_EQ(TakeCalls(), QStringList({DesktopTool()}));

    // A cache someone removed is rebuilt with the next change, not for itself.
    ASSERT_TRUE(QFile::remove(DataHome() + "/mime/mime.cache"));
    Register(QStringLiteral("/usr/local/bin/vorb"));
    EXPECT_EQ(TakeCalls(), QStringList());
    // The path changes the desktop entry again, and the mime.cache removed above is still gone.
    // That is why the MIME tool runs as well, although its package has not changed.
    Register(QStringLiteral("/usr/bin/vorb"));
    EXPECT_EQ(TakeCalls(), QStringList({MimeTool(), DesktopTool()}));
}

// A desktop entry of such a path would name no program that a launcher runs,
// yet become the default handler.
TEST_F(Association, UnlaunchablePathRegistersNothing) {
    // In the message, bytes and control characters that cannot be shown appear as \x and two
    // hexadecimal digits. The escape character in the third path is thus printed as \x1B and
    // cannot act on a terminal that shows the message.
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
        // Not even the data folder is made: the path is judged before anything is written.
        EXPECT_FALSE(QFileInfo::exists(DataHome()));
        EXPECT_FALSE(QFileInfo::exists(Places().MimeApps()));
        EXPECT_EQ(TakeCalls(), QStringList());
    }

    // What an earlier run registered stays as it was.
    ASSERT_TRUE(Register(QStringLiteral("/usr/bin/vorb")));
    // Drops the calls of the successful run, so that the check at the end concerns the refused one
    // alone.
    TakeCalls();
    ::testing::internal::CaptureStderr();
    // Returns false although an earlier registration is still in place. Its message was checked
    // above, so here it is captured and thrown away.
    EXPECT_FALSE(Register(QStringLiteral("/opt/100%/vorb")));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(Places().DesktopEntry()), DesktopEntryText(QStringLiteral("/usr/bin/vorb")));
    EXPECT_EQ(TakeCalls(), QStringList());
}

TEST_F(Association, ExistingDefaultHandlerStays) {
    // Present before the first registration, as a user's own choice would be.
    const QByteArray other = "[Default Applications]\napplication/x-vorb=other.desktop\n";
    WriteFile(ConfigHome() + "/mimeapps.list", other);
    Register(QStringLiteral("/usr/bin/vorb"));
    EXPECT_EQ(ReadFile(ConfigHome() + "/mimeapps.list"), other);
    // Only the default is left alone. The desktop entry is still written, so the program can be
    // offered as another way to open the file.
    EXPECT_TRUE(QFileInfo::exists(Places().DesktopEntry()));
}

TEST_F(Association, LinkedMimeAppsListStaysALink) {
    WriteFile(QStringLiteral("dotfiles/mimeapps.list"), "[Added Associations]\n");
    // Creating a link does not make the folder it goes into.
    MakeFolder(ConfigHome());
    ASSERT_TRUE(QFile::link(Root() + "/dotfiles/mimeapps.list", ConfigHome() + "/mimeapps.list"));
    Register(QStringLiteral("/usr/bin/vorb"));
    // Writing a new file and renaming it over this name would replace the link with a plain file
    // and leave the linked one outdated. So both are checked: the link is still there, and the new
    // line arrived in the file it points to.
    EXPECT_TRUE(QFileInfo(ConfigHome() + "/mimeapps.list").isSymLink());
    EXPECT_TRUE(HasDefaultHandler(ReadFile(QStringLiteral("dotfiles/mimeapps.list"))));
}

TEST_F(Association, FailuresAreSilent) {
    WriteFile(DataHome());  // no folder can be made beneath it
    Register(QStringLiteral("/usr/bin/vorb"));
    // Nothing could be written beneath the data folder, so there is nothing to index. The default
    // handler lives in the configuration folder and is set all the same: one part's failure does
    // not stop the other.
    EXPECT_EQ(TakeCalls(), QStringList());
    EXPECT_TRUE(HasDefaultHandler(ReadFile(ConfigHome() + "/mimeapps.list")));

    // A desktop entry that cannot be written leaves the MIME type and no icon.
    qputenv("XDG_DATA_HOME", QFile::encodeName(Root() + "/data2"));
    // A folder with the entry's own name keeps a file from being written there, while its
    // surroundings stay writable.
    MakeFolder(Root() + "/data2/applications/vorb-open.desktop");
    Register(QStringLiteral("/usr/bin/vorb"));
    EXPECT_TRUE(QFileInfo::exists(Places().MimePackage()));
    EXPECT_FALSE(QFileInfo::exists(Places().Icon()));
    EXPECT_EQ(
        TakeCalls(),
        QStringList({QStringLiteral("update-mime-database ") + Root() + "/data2/mime",
                     QStringLiteral("update-desktop-database ") + Root() + "/data2/applications"}));

    // Nothing is asserted: the test passes if asking for a tool that does not exist simply
    // returns.
    RunToolIfPresent(QStringLiteral("vorb-no-such-tool"), {QStringLiteral("x")});
}

TEST(DesktopExec, ProgramIsReadBackFromExec) {
    // Writing a path with DesktopExecValue and reading it back must give the same path, since the
    // program recognizes an installed entry by the program it starts.
    for (const char* path :
         {"/usr/games/vorb", "/opt/My Games/vorb", "/opt/say \"hi\"/vorb", "/opt/back\\slash/vorb",
          "/opt/$HOME/`x`/vorb", "/opt/tab\tline/vorb"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ExecProgram(DesktopExecValue(U(path))), U(path));
    }
    EXPECT_EQ(ExecProgram(QStringLiteral("vorb %f")), QStringLiteral("vorb"));
    EXPECT_EQ(ExecProgram(QStringLiteral(" /usr/games/vorb")), QStringLiteral("/usr/games/vorb"));
    // The string escape \s becomes a blank before the arguments are split. Outside quotes that
    // blank ends the program's name, so only "/opt/a" remains.
    EXPECT_EQ(ExecProgram(QStringLiteral("/opt/a\\sb/vorb %f")), QStringLiteral("/opt/a"));
    EXPECT_EQ(ExecProgram(QString()), QString());
}

// The menu entry shows in the Games menu in both languages; the per-user one
// only opens files and never shows.
TEST(DesktopFiles, EntriesAreValidAndOnlyTheInstalledOneShows) {
    const QByteArray installed = InstalledEntryText(QStringLiteral("/usr/games/vorb"));
    for (const char* line :
         {"\nCategories=Game;Simulation;\n", "\nGenericName=Game of Life\n",
          "\nComment=", "\nComment[ru]=", "\nGenericName[ru]=", "\nKeywords=", "\nKeywords[ru]=",
          "\nExec=\"/usr/games/vorb\" %f\n", "\nMimeType=application/x-vorb;\n"}) {
        EXPECT_TRUE(installed.contains(line)) << line;
    }
    EXPECT_FALSE(installed.contains("NoDisplay"));
    const QByteArray user = DesktopEntryText(QStringLiteral("/opt/My Games/vorb"));
    EXPECT_TRUE(user.contains("\nNoDisplay=true\n"));
    EXPECT_FALSE(user.contains("Categories"));
    // With one shared ID the per-user entry, which does not show, would take the place of the
    // installed one in the menu, as the user's data folder is searched first.
    EXPECT_NE(QByteArray(kInstalledEntryId), QByteArray(kUserEntryId));

    const QString validate =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The checks above have already run by now; only the validator's opinion is missing when the
    // tool is not installed.
    if (validate.isEmpty()) GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [name, text] :
         {std::pair(kInstalledEntryId, installed), std::pair(kUserEntryId, user)}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closing writes out what is still buffered, so the validator, a separate process, reads
        // the whole entry.
        file.close();
        QProcess tool;
        tool.start(validate, {file.fileName()});
        ASSERT_TRUE(tool.waitForFinished(30000));
        // Hints are advice; an error or a warning is a failure.
        const QString said =
            QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        EXPECT_EQ(tool.exitCode(), 0) << said.toStdString();
        // The output is searched as well as the exit code, because a mere warning need not make
        // the tool fail.
        EXPECT_FALSE(said.contains(QStringLiteral("error:")) ||
                     said.contains(QStringLiteral("warning:")))
            << name << ": " << said.toStdString();
    }
}

// The type's magic is the head of a population saved with the title every
// new population gets; its comment is in both languages.
TEST(MimeType, MagicIsTheHeadOfANewSaveAndCommentsAreTranslated) {
    TPopulationFileState state;
    TArea area;
    // The area gets its size before it is written; the state stays as it is constructed, which
    // supplies the title of a new population.
    SetAreaSize(area);
    const QByteArray saved = QByteArray::fromStdString(WritePopulation(state, area));
    const QByteArray mime = MimePackageText();
    // Here the backslash is doubled: the package spells the first byte out as the four characters
    // \x09, while the saved data below holds the byte itself.
    EXPECT_TRUE(mime.contains("value=\"\\x09VORB Data\""));
    EXPECT_TRUE(saved.startsWith(QByteArray("\x09VORB Data")));
    EXPECT_TRUE(mime.contains("<comment>Vorb Data</comment>"));
    EXPECT_TRUE(mime.contains(U("<comment xml:lang=\"ru\">Данные Vorb</comment>").toUtf8()));
    EXPECT_FALSE(mime.contains("<icon"));  // the type's icon is application-x-vorb
    EXPECT_TRUE(FileTypeIcon().contains("<svg"));
}

// Adds a program file in an install prefix, for tests of an installed menu entry that makes the
// per-user registration unnecessary.
class Installed : public Association {
protected:
    void SetUp() override {
        Association::SetUp();
        m_program = Root() + "/prefix/games/vorb";
        WriteFile(m_program);
        // The PATH search considers only files that may be executed, so without this permission
        // the case with the bare name "vorb" would not find the program.
        ASSERT_TRUE(QFile::setPermissions(m_program,
                                          QFile::permissions(m_program) | QFileDevice::ExeOwner));
        m_savedPath = qgetenv("PATH");
    }
    void TearDown() override {
        // The table test below changes PATH for the whole process, so it is put back after each
        // test.
        qputenv("PATH", m_savedPath);
        Association::TearDown();
    }

    // An entry of the installed ID in the folder's applications/.
    void WriteEntry(const QString& dataFolder, const QByteArray& text) {
        WriteFile(dataFolder + "/applications/" + kInstalledEntryId, text);
    }

    QString m_program;
    QByteArray m_savedPath;
};

TEST_F(Installed, EntryThatStartsTheSameProgramLeavesNothingToRegister) {
    const QString share = Root() + "/prefix/share";
    MakeFolder(Root() + "/links");
    ASSERT_TRUE(QFile::link(m_program, Root() + "/links/vorb"));
    // An entry counts if its program and the running one are the same file, whether either is
    // reached through a link or by a bare name. It does not count if it is marked Hidden, or if a
    // folder searched earlier has another entry of the same ID: the first one found decides, even
    // when a later one would match.
    const struct {
        const char* name;
        QByteArray entry;
        QStringList dataDirs;  // in XDG_DATA_DIRS, before /usr/share
        QString program;       // the running program's path
        bool registers;
    } cases[] = {
        {"the program's path", InstalledEntryText(m_program), {share}, m_program, false},
        {"a name PATH finds",
         InstalledEntryText(QStringLiteral("vorb")),
         {share},
         m_program,
         false},
        {"a link to the program",
         InstalledEntryText(Root() + "/links/vorb"),
         {share},
         m_program,
         false},
        {"run through a link",
         InstalledEntryText(m_program),
         {share},
         Root() + "/links/vorb",
         false},
        {"another program",
         InstalledEntryText(QStringLiteral("/usr/games/vorb")),
         {share},
         m_program,
         true},
        {"a hidden entry",
         InstalledEntryText(m_program) + "Hidden=true\n",
         {share},
         m_program,
         true},
        {"an earlier folder's other entry first",
         InstalledEntryText(m_program),
         {Root() + "/other/share", share},
         m_program,
         true},
        {"no data folder of it", InstalledEntryText(m_program), {}, m_program, true},
    };
    // Written once and searched only by the case that lists this folder.
    WriteEntry(Root() + "/other/share", InstalledEntryText(QStringLiteral("/usr/games/vorb")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own data folder, so files registered by one case are not taken for
        // the result of the next.
        qputenv("XDG_DATA_HOME", QFile::encodeName(Root() + "/home-" + c.name));
        qputenv("XDG_DATA_DIRS",
                QFile::encodeName((c.dataDirs + QStringList{"/usr/share"}).join(u':')));
        // Our folder stands before the saved PATH, so the bare name "vorb" finds this program and
        // not one installed on the machine.
        qputenv("PATH", QFile::encodeName(Root() + "/prefix/games:" + m_savedPath));
        // Replaces the entry of the case before. It is written even for the case without a data
        // folder, where the file exists but no searched folder leads to it.
        WriteEntry(share, c.entry);
        // True in both situations: an installed entry that already does the work is a success too.
        // Whether files were written shows only in the checks below.
        EXPECT_TRUE(Register(c.program));
        EXPECT_EQ(QFileInfo::exists(Places().DesktopEntry()), c.registers);
        EXPECT_EQ(QFileInfo::exists(Places().MimePackage()), c.registers);
        EXPECT_EQ(TakeCalls().isEmpty(), !c.registers);
    }
}

// An install into the user's own data folder (cmake --install --prefix ~/.local)
// is the installed entry as much as the system's.
TEST_F(Installed, EntryInTheUsersDataFolderCounts) {
    // The prefix is not listed here, so the entry can only be found because the user's data folder
    // is searched as well.
    qputenv("XDG_DATA_DIRS", "/usr/share");
    WriteEntry(DataHome(), InstalledEntryText(m_program));
    // A text the program would never write itself, so any overwriting of the installed package
    // shows up in the comparison below.
    const QByteArray mime = "<installed/>";
    WriteFile(DataHome() + "/mime/packages/vorb.xml", mime);
    EXPECT_TRUE(Register(m_program));
    EXPECT_FALSE(QFileInfo::exists(Places().DesktopEntry()));
    EXPECT_EQ(ReadFile(Places().MimePackage()), mime);
    // Leaving the registration out covers all its parts: no default handler is set, and nothing is
    // written at Record() either.
    EXPECT_FALSE(QFileInfo::exists(Places().MimeApps()));
    EXPECT_FALSE(QFileInfo::exists(Places().Record()));
}

}  // namespace
}  // namespace vorb
