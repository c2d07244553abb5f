#include "CommandLine.h"

#include <QFileInfo>

#include "LanguageTables.h"
#include "Settings.h"
#include "Uninstall.h"

namespace vorb {
namespace {

using lang::CommandLineMessage;

// The tables break lines with a carriage return, which a Qt message box would
// show as a blank; only the table's own text is converted, never a path.
QString TableText(CommandLineMessage message, int language) {
    QString text = lang::CommandLineText(message, language);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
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

// Only a..z change, as in the original comparison; toUpper would also turn,
// say, a dotless i into "I".
QString AsciiUpper(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

QString FileNotFound(int language, const QString& path) {
    QString text = TableText(CommandLineMessage::FileNotFound, language);
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0) text.replace(at, 2, path);
    return text;
}

}  // namespace

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

bool HasVorbExtension(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && AsciiUpper(name.mid(dot)) == QLatin1String(".VORB");
}

QString RebuildFileName(const QStringList& arguments) {
    for (qsizetype k = arguments.size(); k >= 1; --k) {
        const QString joined = arguments.first(k).join(QLatin1Char(' '));
        if (k == 1 || FileExists(joined)) return joined;
    }
    return {};
}

bool IsSlashCommand(const QStringList& arguments) {
    if (arguments.isEmpty()) return false;
    const QString& first = arguments.first();
    return first.startsWith(QLatin1Char('/')) && first.indexOf(QLatin1Char('/'), 1) < 0 &&
           !FileExists(RebuildFileName(arguments));
}

std::optional<QString> StandardOutputRequest(const QStringList& arguments, int language) {
    if (arguments.isEmpty()) return std::nullopt;
    if (arguments.first() == QLatin1String("--help")) return lang::CommandLineHelp(language);
    if (arguments.first() == QLatin1String("--version")) {
        return QStringLiteral("Vorb " VORB_VERSION "\n");
    }
    return std::nullopt;
}

TCommandLineCheck CheckCommandLine(const QStringList& arguments, const QString& programPath,
                                   const TSettingsStore& settings) {
    const int language = settings.ReadInterfaceLanguage();
    TCommandLineCheck check;
    check.Language = language;
    if (arguments.isEmpty()) return check;

    if (const std::optional<QString> output = StandardOutputRequest(arguments, language)) {
        check.Action = TCommandLineAction::Print;
        check.Output = *output;
        return check;
    }

    const QString& first = arguments.first();
    if (!IsSlashCommand(arguments)) {
        // The name a directory search reports equals the given one here: there
        // are no short names to replace.
        const QString file = RebuildFileName(arguments);
        if (!FileExists(file)) return Failure(language, FileNotFound(language, file));
        if (!HasVorbExtension(file)) {
            return Failure(language, file + QLatin1Char('\n') +
                                         TableText(CommandLineMessage::WrongFileType, language));
        }
        check.CommandLineFile = file;
        return check;
    }

    if (AsciiUpper(first) == QLatin1String("/UNINSTALL")) {
        check.Action = TCommandLineAction::Uninstall;
        check.Message = UninstallQuestion(language);
        return check;
    }
    return Failure(language, programPath + QLatin1Char(' ') + first + QLatin1Char('\n') +
                                 TableText(CommandLineMessage::BadCommand, language));
}

QString StartupFileToOpen(const QString& commandLineFile) {
    if (!HasVorbExtension(commandLineFile)) return {};
    return QFileInfo(commandLineFile).absoluteFilePath();
}

}  // namespace vorb
