// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <unistd.h>

#include <QDir>
#include <climits>
#include <cstdlib>

#include "LanguageTables.h"
#include "OpenableFiles.h"
#include "QtFileNames.h"
#include "ScriptCommands.h"
#include "Settings.h"
#include "Uninstall.h"

namespace vorb {
namespace {

using lang::CommandLineMessage;

// Only the table's own text has its line breaks converted, never a path.
QString TableText(CommandLineMessage message, int language) {
    return lang::WithNewlines(lang::CommandLineText(message, language));
}

TCommandLineCheck Failure(int language, const QString& text) {
    TCommandLineCheck check;
    check.Action = TCommandLineAction::Fail;
    check.Language = language;
    check.Message = {text, TableText(CommandLineMessage::ErrorCaption, language),
                     TMessageIcon::Error};
    check.ExitCode = 1;
    return check;
}

// Only a..z change, so that no other letter passes for one of "/UNINSTALL";
// toUpper would also turn, say, a dotless i into "I".
QString AsciiUpper(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

QString FileNotFound(int language, const QString& path) {
    return lang::Substituted(TableText(CommandLineMessage::FileNotFound, language), path);
}

}  // namespace

QStringList ProgramArguments(int argc, const char* const* argv) {
    QStringList arguments;
    // argc can be 0, and argc - 1 would then ask for a negative size.
    arguments.reserve(argc > 1 ? argc - 1 : 0);
    for (int i = 1; i < argc; ++i) arguments.append(DecodeFileName(QByteArray(argv[i])));
    return arguments;
}

bool HasVorbExtension(const QString& path) {
    return IsVorbFileName(NativePath(path));
}

bool HasOpenableExtension(const QString& path) {
    return IsOpenableFileName(NativePath(path));
}

QString RebuildFileName(const QStringList& arguments) {
    return RebuildFileName(arguments, FileExists);
}

QString RebuildFileName(const QStringList& arguments,
                        const std::function<bool(const QString&)>& fileExists) {
    if (arguments.isEmpty()) return {};
    // Joined once; a run is a prefix of it. Every UTF-16 unit of a name is at
    // least one byte of it, and the file system looks up no path of PATH_MAX
    // bytes or more, so longer runs cannot name a file and are not built.
    const QString joined = arguments.join(QLatin1Char(' '));
    // end is the length of the first k arguments joined. For "/a/My", "big" and "file.vorb" it
    // starts at 19; if that run names no file, 9 + 1 units go and the next test is "/a/My big", 9
    // units long.
    qsizetype end = joined.size();
    for (qsizetype k = arguments.size(); k >= 2; --k) {
        if (end < PATH_MAX) {
            const QString run = joined.left(end);
            if (fileExists(run)) return run;
        }
        end -= arguments[k - 1].size() + 1;
    }
    // Reached with one argument or when no run matched; the name goes back without a test.
    return arguments.first();
}

bool IsSlashCommand(const QStringList& arguments) {
    if (arguments.isEmpty()) return false;
    const QString& first = arguments.first();
    // A missing "/notes" counts as a command, while "/my" followed by "life.vorb" does not if "/my
    // life.vorb" exists. A path such as "/home/a.vorb" fails the second test, and no file is
    // looked up.
    return first.startsWith(QLatin1Char('/')) && first.indexOf(QLatin1Char('/'), 1) < 0 &&
           !FileExists(RebuildFileName(arguments));
}

// Only the first argument counts: a later "--help" is left to be part of a file name.
// UnknownOptionText also calls this to recognise the options it must not report.
std::optional<QString> StandardOutputRequest(const QStringList& arguments, int language) {
    if (arguments.isEmpty()) return std::nullopt;
    if (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")) {
        return lang::CommandLineHelp(language);
    }
    if (arguments.first() == QLatin1String("--version")) {
        return QStringLiteral("Vorb " VORB_VERSION "\n") + lang::LicenceText(language);
    }
    return std::nullopt;
}

std::optional<QString> UnknownOptionText(const QStringList& arguments, int language) {
    if (arguments.isEmpty()) return std::nullopt;
    const QString& first = arguments.first();
    if (!first.startsWith(QLatin1String("--")) || first == QLatin1String("--")) return std::nullopt;
    if (StandardOutputRequest(arguments, language) || IsScriptCommand(arguments))
        return std::nullopt;
    // The message names only the part before "=": "--size=5" is reported as "--size".
    QString option = first.section(QLatin1Char('='), 0, 0);
    // A line feed inside the argument would break the message line in two.
    option.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return lang::Filled(lang::ScriptString(lang::ScriptText::UnknownOption, language), option) +
           QLatin1Char('\n') + lang::CommandLineHelp(language);
}

QStringList FileArguments(const QStringList& arguments) {
    // Just the first "--" goes, so "-- --version" leaves "--version" as a file name.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--")) return arguments.mid(1);
    // With exactly two arguments, RebuildFileName tries both joined and falls back to "-session",
    // so a file of either name keeps the arguments.
    if (arguments.size() == 2 && arguments.first() == QLatin1String("-session") &&
        !FileExists(RebuildFileName(arguments)))
        return {};
    return arguments;
}

TCommandLineCheck CheckCommandLine(const QStringList& given, const QString& programPath,
                                   const TSettingsStore& settings) {
    const int language = settings.ReadInterfaceLanguage();
    TCommandLineCheck check;
    check.Language = language;
    if (given.isEmpty()) return check;

    // Asked on the arguments as given, before FileArguments strips a leading "--"; afterwards "--
    // --help" would print the help instead of naming a file.
    if (const std::optional<QString> output = StandardOutputRequest(given, language)) {
        check.Action = TCommandLineAction::Print;
        check.Output = *output;
        return check;
    }
    const QStringList arguments = FileArguments(given);
    // A lone "--" or a session manager's pair ends here as a plain start without a file.
    if (arguments.isEmpty()) return check;

    const QString& first = arguments.first();
    if (!IsSlashCommand(arguments)) {
        // The name a directory search reports equals the given one here: there
        // are no short names to replace.
        const QString file = RebuildFileName(arguments);
        // RebuildFileName may hand back an untested first argument, so this test is what catches a
        // missing file.
        if (!FileExists(file)) return Failure(language, FileNotFound(language, file));
        if (!HasOpenableExtension(file)) {
            return Failure(language, file + QLatin1Char('\n') +
                                         TableText(CommandLineMessage::WrongFileType, language));
        }
        // Kept as typed and possibly relative; StartupFileToOpen makes it absolute.
        check.CommandLineFile = file;
        return check;
    }

    // The whole first argument has to match, so "/uninstall" passes and "/UNINSTALL2" does not;
    // further arguments are ignored.
    if (AsciiUpper(first) == QLatin1String("/UNINSTALL")) {
        check.Action = TCommandLineAction::Uninstall;
        check.Message = UninstallQuestion(language);
        return check;
    }
    return Failure(language, programPath + QLatin1Char(' ') + first + QLatin1Char('\n') +
                                 TableText(CommandLineMessage::BadCommand, language));
}

QString StartupFileToOpen(const QString& commandLineFile) {
    if (!HasOpenableExtension(commandLineFile)) return {};
    if (commandLineFile.startsWith(QLatin1Char('/'))) return QDir::cleanPath(commandLineFile);
    // QDir::currentPath would turn the folder's undecodable bytes into U+FFFD.
    char* current = ::getcwd(nullptr, 0);
    // getcwd allocates the buffer itself and returns null when it fails, for instance when the
    // folder was removed; the "." then leaves the result relative. QByteArray copies the bytes, so
    // the buffer can be freed next.
    const QString folder = DecodeFileName(QByteArray(current ? current : "."));
    std::free(current);
    return QDir::cleanPath(folder + QLatin1Char('/') + commandLineFile);
}

bool MayShowWindows(const QByteArray& qpaPlatform, const QByteArray& display,
                    const QByteArray& waylandDisplay) {
    // An empty value counts as not named; three empty ones give false.
    return !qpaPlatform.isEmpty() || !display.isEmpty() || !waylandDisplay.isEmpty();
}

}  // namespace vorb
