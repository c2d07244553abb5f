// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <climits>

#include "LanguageTables.h"
#include "QtFileNames.h"
#include "Settings.h"
#include "TempHome.h"

namespace vorb {
namespace {

using test::U;

// Holds a blank, like many of the file names below. The path is passed to the check as the running
// program and comes back only at the start of the bad-command message: "/u" is expected to give
// "/opt/Vorb Game/vorb /u", then the line break and text of kBadCommand.
const char kProgram[] = "/opt/Vorb Game/vorb";

// Starts with a line break because the file's name is put directly before it, while the not-found
// texts carry the name inside, at %1.
const char kWrongType[] = "\nThe format of the given file is not supported.";
const char kBadCommand[] = "\nAs parameter an incorrect command was specified.";
const char kNotFoundEng[] =
    "It is not possible to find the file %1.\nCheck up correctness of the typing of the file "
    "name and the path.";
const char kNotFoundRus[] =
    "Не удается найти файл %1.\nПроверьте правильность указания имени файла и пути.";
const char kQuestion[] = "Are you sure want to completely remove Vorb registry entries?";

// Gives each test the same small set of files in a temporary home. Relative names in the tests
// work because the current folder is Root(), as FileToOpenIsAbsoluteVorbFileOnly confirms.
class CommandLine : public test::TTempHome {
protected:
    void SetUp() override {
        TTempHome::SetUp();
        // Several names matter as a group: "a" and "a b" let a shorter and a longer run of
        // arguments both exist, "rle" is an extension with no dot before it, and the two spellings
        // of "pattern" differ only in letter case, so they need a file system that tells case
        // apart.
        for (const char* file : {"My Files/glider.vorb", "pattern.VORB", "pattern.Vorb",
                                 "pattern.txt", "noext", "a.vorb", "x%s.txt", "a", "a b",
                                 "glider.rle", "block.CELLS", "acorn.lif", "acorn.Life", "rle"}) {
            WriteFile(U(file));
        }
        // A folder whose name ends like an openable file. It has to be reported as not found,
        // which shows that the lookup accepts files and not just any existing name.
        MakeFolder(QStringLiteral("folder.vorb"));
    }

    // "@" in an argument or an expected text stands for the temporary folder.
    QStringList Arguments(std::initializer_list<const char*> arguments) const {
        QStringList list;
        for (const char* argument : arguments) list.append(Expand(argument));
        return list;
    }
    // Replaces each "@" in the text, so a case cannot use a literal "@" in a file name.
    QString Expand(const char* text) const { return U(text).replace(u'@', Root()); }

    // Opens a new settings store on each call, so a language written and flushed by a test
    // beforehand is seen by the next check. With nothing stored the language is 0.
    TCommandLineCheck Check(const QStringList& arguments) const {
        TSettingsStore settings;
        return CheckCommandLine(arguments, U(kProgram), settings);
    }
};

// Finer than TCommandLineAction: NotFound, WrongType and BadCommand all end in Fail with exit code
// 1 and differ only in the message, so the test has to build the text for each.
enum class TOutcome { Start, NotFound, WrongType, BadCommand, Uninstall };

struct TCase {
    // Refers to an array it does not own. That array lives as long as the table that is
    // brace-initialized with it, so loop over the table by reference and don't keep a copy of a
    // case beyond it.
    std::initializer_list<const char*> arguments;
    TOutcome outcome;
    const char* named;  // the file opened or not found, the file of the wrong type, the command
};

TEST_F(CommandLine, DecidesEveryKindOfArgument) {
    using enum TOutcome;
    // Existence is decided before the extension. "My", "Files/none.vorb" matches no file, neither
    // joined nor as "My" alone, so it is NotFound and names just the first argument, although "My"
    // has no openable extension. "/unınstall" has a dotless ı, whose upper-case form is a plain I:
    // comparing upper-cased text would take it for /UNINSTALL and offer to remove the entries.
    const TCase cases[] = {
        {{}, Start, ""},
        // A path with a blank that arrived unquoted, relative and absolute.
        {{"My", "Files/glider.vorb"}, Start, "My Files/glider.vorb"},
        {{"@/My", "Files/glider.vorb"}, Start, "@/My Files/glider.vorb"},
        {{"@/My", "Files/glider.vorb", "tail"}, Start, "@/My Files/glider.vorb"},
        {{"a.vorb", "extra"}, Start, "a.vorb"},
        {{"pattern.VORB"}, Start, "pattern.VORB"},
        {{"pattern.Vorb"}, Start, "pattern.Vorb"},
        {{"@/a.vorb"}, Start, "@/a.vorb"},
        // Life patterns open too, by their extension in any letter case.
        {{"glider.rle"}, Start, "glider.rle"},
        {{"block.CELLS"}, Start, "block.CELLS"},
        {{"@/acorn.lif"}, Start, "@/acorn.lif"},
        {{"acorn.Life"}, Start, "acorn.Life"},
        {{"rle"}, WrongType, "rle"},
        {{"pattern.txt"}, WrongType, "pattern.txt"},
        {{"noext"}, WrongType, "noext"},
        {{"@/noext"}, WrongType, "@/noext"},
        {{"missing.vorb"}, NotFound, "missing.vorb"},
        {{"@/missing.vorb"}, NotFound, "@/missing.vorb"},
        {{"folder.vorb"}, NotFound, "folder.vorb"},
        {{"x%s.vorb"}, NotFound, "x%s.vorb"},
        {{"My", "Files/none.vorb"}, NotFound, "My"},
        // A first argument with no further "/" that names nothing is a command.
        {{"/no-such-file-of-vorb.vorb"}, BadCommand, "/no-such-file-of-vorb.vorb"},
        {{"/UNINSTALLX"}, BadCommand, "/UNINSTALLX"},
        {{"/u", "pattern.Vorb"}, BadCommand, "/u"},
        {{"/unınstall"}, BadCommand, "/unınstall"},
        {{"/UNINSTALL"}, Uninstall, ""},
        {{"/uninstall"}, Uninstall, ""},
        {{"/Uninstall", "more"}, Uninstall, ""},
    };
    for (const TCase& c : cases) {
        const QStringList arguments = Arguments(c.arguments);
        // Joined with "|" and not a blank, so a failure shows where one argument ends and the next
        // begins.
        SCOPED_TRACE(arguments.join(u'|').toStdString());
        const TCommandLineCheck check = Check(arguments);
        const QString named = Expand(c.named);
        EXPECT_EQ(check.Language, 0);
        switch (c.outcome) {
            case Start:
                EXPECT_EQ(check.Action, TCommandLineAction::Start);
                // The name is expected as it was typed, relative or absolute; turning it into an
                // absolute path is left to StartupFileToOpen. With no arguments the expected name
                // is empty, and the program still starts.
                EXPECT_EQ(check.CommandLineFile, named);
                EXPECT_EQ(check.ExitCode, 0);
                break;
            case Uninstall:
                EXPECT_EQ(check.Action, TCommandLineAction::Uninstall);
                EXPECT_EQ(check.Message.Text, U(kQuestion));
                EXPECT_EQ(check.Message.Caption, U("Uninstall of Vorb"));
                EXPECT_EQ(check.Message.Icon, TMessageIcon::Question);
                EXPECT_EQ(check.ExitCode, 0);
                break;
            case NotFound:
            case WrongType:
            case BadCommand: {
                // The three texts place the name differently: inside the sentence, at its start,
                // or after the program's path. For "x%s.vorb" the percent sign must come through
                // as it is, so the name may not be used as a format string.
                const QString text = c.outcome == NotFound ? U(kNotFoundEng).arg(named)
                                     : c.outcome == WrongType
                                         ? named + U(kWrongType)
                                         : U(kProgram) + u' ' + named + U(kBadCommand);
                EXPECT_EQ(check.Action, TCommandLineAction::Fail);
                EXPECT_EQ(check.Message.Text, text);
                EXPECT_EQ(check.Message.Caption, U("Vorb - Error"));
                EXPECT_EQ(check.Message.Icon, TMessageIcon::Error);
                EXPECT_EQ(check.ExitCode, 1);
                EXPECT_TRUE(check.CommandLineFile.isEmpty());
                break;
            }
        }
    }
}

TEST_F(CommandLine, MessagesFollowTheStoredLanguage) {
    {
        // The inner block ends this store's life before Check opens its own, and the flush has
        // already written the value by then.
        TSettingsStore settings;
        settings.WriteInteger(TSetting::Interface, 1);
        settings.Flush();
    }
    TCommandLineCheck check = Check({QStringLiteral("missing.vorb")});
    EXPECT_EQ(check.Language, 1);
    EXPECT_EQ(check.Message.Text, U(kNotFoundRus).arg(QStringLiteral("missing.vorb")));
    EXPECT_EQ(check.Message.Caption, U("Vorb - Ошибка"));

    check = Check({QStringLiteral("/x")});
    EXPECT_EQ(check.Message.Text,
              U(kProgram) + U(" /x\nВ качестве параметра была указана неверная команда."));

    check = Check({QStringLiteral("/UNINSTALL")});
    EXPECT_EQ(check.Message.Caption, U("Удаление программы Vorb"));
}

// "/" begins every absolute path: a name directly under "/" is a path only
// when such a file exists.
TEST_F(CommandLine, RootFileIsAPathNotACommand) {
    // Uses whatever files the machine has directly under "/", hidden ones included, since a test
    // cannot normally create one there. Without such a file the test is skipped.
    const QStringList rootFiles = QDir(QStringLiteral("/")).entryList(QDir::Files | QDir::Hidden);
    if (rootFiles.isEmpty()) GTEST_SKIP() << "no file directly under /";
    const QString path = u'/' + rootFiles.first();
    EXPECT_FALSE(IsSlashCommand({path}));
    const TCommandLineCheck check = Check({path});
    // The file found may have either kind of name, so both results are accepted. What matters is
    // that it is handled as a path: it starts the program or is refused for its type, but is never
    // called an incorrect command.
    if (HasOpenableExtension(path)) {
        EXPECT_EQ(check.Action, TCommandLineAction::Start);
    } else {
        EXPECT_EQ(check.Message.Text, path + U(kWrongType));
    }
    // A folder directly under "/" is no file: the argument stays a command.
    EXPECT_TRUE(IsSlashCommand({QStringLiteral("/tmp")}));
}

// An option the program does not know is refused with one line and the
// usage, whatever follows; a file so named opens after "--", and the
// "-session <id>" of a session manager opens nothing.
TEST_F(CommandLine, UnknownOptionsAreRefusedAndDoubleDashEndsOptions) {
    const QString usage = lang::CommandLineHelp(0);
    // "--help=x" and "--session=1" show that a known word with a value it does not take is unknown
    // too, and "--Run" that letter case counts.
    for (const char* option : {"--foo", "--usage", "--help=x", "--session=1", "--Run"}) {
        SCOPED_TRACE(option);
        const std::optional<QString> text =
            UnknownOptionText({QString::fromLatin1(option), QStringLiteral("a.vorb")}, 0);
        ASSERT_TRUE(text);
        // The message names the option without its value: section() keeps what stands before the
        // first "=", so "--help=x" is reported as "--help". The usage follows after the line
        // break.
        EXPECT_EQ(*text, QStringLiteral("vorb: unknown option ") +
                             QString::fromLatin1(option).section(u'=', 0, 0) +
                             QStringLiteral(" (see vorb --help)\n") + usage);
    }
    // An empty result means that nothing is refused here. "-x" is among them: one dash does not
    // make an unknown option for this function, and neither does a file name or an empty list.
    for (const QStringList& known :
         {QStringList{QStringLiteral("--help")}, QStringList{QStringLiteral("--version")},
          QStringList{QStringLiteral("--info"), QStringLiteral("a.rle")},
          QStringList{QStringLiteral("--run=3")}, QStringList{QStringLiteral("--")},
          QStringList{QStringLiteral("-x")}, QStringList{QStringLiteral("a.vorb")}, QStringList{}})
        EXPECT_FALSE(UnknownOptionText(known, 0)) << known.join(u' ').toStdString();
    EXPECT_TRUE(UnknownOptionText({QStringLiteral("--foo")}, 1)
                    ->startsWith(QStringLiteral("vorb: неизвестный параметр")));

    // The file must exist, or the check below would end in not found and prove nothing about "--".
    // The "--" itself is not part of the name that comes back.
    WriteFile(QStringLiteral("--foo.vorb"), "x");
    TCommandLineCheck check = Check({QStringLiteral("--"), QStringLiteral("--foo.vorb")});
    EXPECT_EQ(check.Action, TCommandLineAction::Start);
    EXPECT_EQ(check.CommandLineFile, QStringLiteral("--foo.vorb"));
    // Both arguments are consumed. If the id were looked up as a file name, the check would fail,
    // since no file has that name.
    check = Check({QStringLiteral("-session"), QStringLiteral("10d4c2b1")});
    EXPECT_EQ(check.Action, TCommandLineAction::Start);
    EXPECT_TRUE(check.CommandLineFile.isEmpty());
}

TEST_F(CommandLine, HelpAndVersionGoToStandardOutput) {
    TCommandLineCheck check = Check({QStringLiteral("--help"), QStringLiteral("x")});
    EXPECT_EQ(check.Action, TCommandLineAction::Print);
    EXPECT_EQ(check.Output, lang::CommandLineHelp(0));
    EXPECT_TRUE(check.Output.contains(QStringLiteral("/UNINSTALL")));
    EXPECT_EQ(check.ExitCode, 0);

    check = Check({QStringLiteral("--version")});
    EXPECT_EQ(check.Action, TCommandLineAction::Print);
    // Checks only the form, three numbers with dots and a line end, so that a new version number
    // does not break the test.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Vorb \\d+\\.\\d+\\.\\d+\\n"))
                    .match(check.Output)
                    .hasMatch())
        << check.Output.toStdString();
    // The licence follows the version, in the interface language.
    EXPECT_TRUE(check.Output.contains(QStringLiteral("MIT License"))) << check.Output.toStdString();
    EXPECT_TRUE(StandardOutputRequest({QStringLiteral("--version")}, 1)
                    ->contains(QStringLiteral("по лицензии MIT")));

    // The language is passed in directly here, so no settings are involved. The result is an
    // optional: comparing it with a text also fails when it is empty.
    EXPECT_EQ(StandardOutputRequest({QStringLiteral("--help")}, 1), lang::CommandLineHelp(1));
    EXPECT_EQ(StandardOutputRequest({QStringLiteral("-h")}, 0), lang::CommandLineHelp(0));
    // The short form is exactly "-h". "-help" and "-H" are no requests for output, and neither is
    // an empty list.
    EXPECT_FALSE(StandardOutputRequest({QStringLiteral("-help")}, 0));
    EXPECT_FALSE(StandardOutputRequest({QStringLiteral("-H")}, 0));
    EXPECT_FALSE(StandardOutputRequest({}, 0));
}

TEST_F(CommandLine, RebuildFileNamePrefersTheLongestExistingRun) {
    // Arguments are joined with single blanks from the first one on, and the longest joined name
    // that is a file wins. For "a", "b", "c" the files "a" and "a b" exist but "a b c" does not,
    // giving "a b". For "My", "Files", "glider.vorb" the run "My Files" is only a folder, so
    // nothing matches and the first argument is returned alone.
    const struct {
        std::initializer_list<const char*> arguments;
        const char* expected;
    } cases[] = {
        {{}, ""},
        {{"x", "y"}, "x"},
        {{"a", "b"}, "a b"},
        {{"a", "c"}, "a"},
        {{"a", "b", "c"}, "a b"},
        {{"My", "Files/glider.vorb", "a"}, "My Files/glider.vorb"},
        {{"My", "Files", "glider.vorb"}, "My"},
    };
    for (const auto& c : cases) {
        const QStringList arguments = Arguments(c.arguments);
        SCOPED_TRACE(arguments.join(u'|').toStdString());
        EXPECT_EQ(RebuildFileName(arguments), U(c.expected));
    }
}

// A name run longer than any path the file system looks up is never built,
// however many arguments follow; one just short of it is still found.
TEST_F(CommandLine, RebuildFileNameLooksUpOnlyPathsTheSystemCanName) {
    // Each round adds four characters, so the loop ends at most three past PATH_MAX - 40. The nine
    // of "deep.vorb" then still fit. With a PATH_MAX of 4096 that is 1014 folders, 4056
    // characters, and a whole name of 4065.
    QString folders;
    while (folders.size() < PATH_MAX - 40) folders += QStringLiteral("p q/");
    const QString deep = folders + QStringLiteral("deep.vorb");
    ASSERT_LT(deep.size(), PATH_MAX);
    WriteFile(deep);

    // Every "p q" folder holds one blank, so the split gives one argument more than there are
    // folders. The 20000 added after them would make names far too long if each were joined and
    // tried.
    QStringList arguments = deep.split(u' ');
    for (int i = 0; i < 20000; ++i) arguments.append(QStringLiteral("x"));
    qsizetype lookups = 0;
    qsizetype longest = 0;
    // Stands in for the plain existence test and records how often it is asked and for how long a
    // name. With the 4065 characters above, 15 more arguments "x" reach 4095, and the next would
    // already be too long to look up.
    const auto counted = [&](const QString& name) {
        ++lookups;
        longest = std::max(longest, name.size());
        return FileExists(name);
    };
    EXPECT_EQ(RebuildFileName(arguments, counted), deep);
    EXPECT_LE(lookups, arguments.size());
    EXPECT_LT(longest, PATH_MAX);
    EXPECT_EQ(Check(arguments).CommandLineFile, deep);
}

// The arguments are the file system's bytes: a name that is not valid UTF-8
// is found, and handed on so that its bytes come back unchanged.
TEST_F(CommandLine, NameBytesThatAreNotUtf8AreKept) {
    const QByteArray root = QFile::encodeName(Root());
    // A blank separates the two undecodable parts, so the name can also arrive as two arguments
    // that have to be joined again.
    const QByteArray name = "caf\xe9 \xff\xfe.vorb";
    const QByteArray file = root + '/' + name;
    const QByteArray folder = root + "/d\xff";
    // Qt's removal of the temporary folder would miss names it cannot decode.
    const auto removeBytes = qScopeGuard([&] {
        // Leaves the folder before removing it, as the test may end inside it. The guard also runs
        // when an ASSERT returns early; removing something not yet created just fails without
        // effect.
        [[maybe_unused]] const int back = ::chdir(root.constData());
        ::unlink(file.constData());
        ::rmdir(folder.constData());
    });
    // Created with the system call, so the name on disk is these exact bytes whatever Qt does with
    // names. O_EXCL makes the test stop if the file is already there.
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);

    const char* argv[] = {"vorb", "caf\xe9", "\xff\xfe.vorb", "extra"};
    // The program's own name, argv[0], is left out, so four entries give three arguments.
    const QStringList arguments = ProgramArguments(4, argv);
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(EncodeFileName(arguments[1]), QByteArray("\xff\xfe.vorb"));

    const TCommandLineCheck check = Check(arguments);
    EXPECT_EQ(check.Action, TCommandLineAction::Start) << check.Message.Text.toStdString();
    EXPECT_EQ(EncodeFileName(check.CommandLineFile), name);
    EXPECT_EQ(EncodeFileName(StartupFileToOpen(check.CommandLineFile)), root + '/' + name);

    // A missing one is named with its own bytes in the box.
    const char* missing[] = {"vorb", "gone\xe9.vorb"};
    const TCommandLineCheck notFound = Check(ProgramArguments(2, missing));
    EXPECT_EQ(notFound.Action, TCommandLineAction::Fail);
    EXPECT_TRUE(notFound.Message.Text.contains(DecodeFileName("gone\xe9.vorb")));

    // The current folder's bytes are kept too when a relative name is made absolute.
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    // Changing the current folder is what puts the undecodable byte into the absolute path below.
    // The new folder is empty, so the result also shows that StartupFileToOpen does not ask
    // whether "a.vorb" exists.
    ASSERT_EQ(::chdir(folder.constData()), 0);
    EXPECT_EQ(EncodeFileName(StartupFileToOpen(QStringLiteral("a.vorb"))), folder + "/a.vorb");
}

TEST_F(CommandLine, FileToOpenIsAbsoluteVorbFileOnly) {
    EXPECT_EQ(StartupFileToOpen(QStringLiteral("a.vorb")), Root() + QStringLiteral("/a.vorb"));
    EXPECT_EQ(StartupFileToOpen(QStringLiteral("My Files/g.VORB")),
              Root() + QStringLiteral("/My Files/g.VORB"));
    EXPECT_EQ(StartupFileToOpen(Root() + QStringLiteral("/a.vorb")),
              Root() + QStringLiteral("/a.vorb"));
    EXPECT_TRUE(StartupFileToOpen({}).isEmpty());
    // This file exists and still gives an empty result: the extension decides here, not existence.
    // Life patterns such as "glider.rle" pass along with Vorb files.
    EXPECT_TRUE(StartupFileToOpen(QStringLiteral("pattern.txt")).isEmpty());
    EXPECT_EQ(StartupFileToOpen(QStringLiteral("glider.rle")),
              Root() + QStringLiteral("/glider.rle"));
}

}  // namespace
}  // namespace vorb
