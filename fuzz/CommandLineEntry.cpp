// SPDX-License-Identifier: MIT
// An argument list of any bytes, split at NUL bytes (its first 64 arguments),
// checked in the working folder (FuzzEnvironment.h), once with English and once
// with Russian stored as the interface language.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "CommandLine.h"
#include "FuzzEntries.h"
#include "FuzzEnvironment.h"
#include "QtFileNames.h"
#include "Settings.h"

namespace vorb::fuzz {

namespace {

// Past this many arguments the check only costs time: RebuildFileName looks up
// every run of arguments shorter than PATH_MAX, and each lookup encodes its
// whole run a character at a time, so thousands of tiny arguments (NUL bytes
// in a row) would keep one input busy for many seconds. Long arguments still
// reach PATH_MAX.
constexpr qsizetype kMaxArguments = 64;

// Built once by World() and then only read, so every input is checked against the same two stores.
struct TCommandLineWorld {
    std::unique_ptr<TSettingsStore> English;
    std::unique_ptr<TSettingsStore> Russian;
};

// A store made while XDG_CONFIG_HOME names home keeps that location.
std::unique_ptr<TSettingsStore> StoreAt(const QString& home) {
    // The variable is process-wide, so it is put back at once. Prepare() has to have set it
    // before: a variable that was unset would come back set but empty.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    auto store = std::make_unique<TSettingsStore>();
    qputenv("XDG_CONFIG_HOME", saved);
    return store;
}

const TCommandLineWorld& World() {
    // The first call builds both stores and later calls return them. It must come after Prepare(),
    // since RootFolder() keeps for good whatever path it finds on its first call.
    static const TCommandLineWorld world = [] {
        const QString root = RootFolder();
        const QString russian = root + QStringLiteral("/command-line-ru");
        const QByteArray conf = "[Interface]\nInterface=1\n";
        // Only the Russian home gets a file. Nothing is written under command-line-en, so that
        // store has to fall back to language 0.
        WriteWholeFile(russian + QStringLiteral("/Tandrel/Vorb.conf"), conf.constData(),
                       conf.size());
        TCommandLineWorld w;
        w.English = StoreAt(root + QStringLiteral("/command-line-en"));
        w.Russian = StoreAt(russian);
        // Proves the two homes are really told apart; otherwise both passes could run in one
        // language.
        Check(w.English->ReadInterfaceLanguage() == 0 && w.Russian->ReadInterfaceLanguage() == 1,
              "the stored languages");
        return w;
    }();
    return world;
}

void CheckOne(const QStringList& arguments, const TSettingsStore& settings, int language) {
    static const QString program = QStringLiteral("/usr/bin/vorb");
    const TCommandLineCheck check = CheckCommandLine(arguments, program, settings);
    Check(check.Language == language, "the messages' language");
    switch (check.Action) {
        case TCommandLineAction::Start:
            Check(check.ExitCode == 0, "a start with an exit code");
            // A lone "--" and a session manager's "-session <id>" name no file.
            if (FileArguments(arguments).isEmpty()) {
                Check(check.CommandLineFile.isEmpty(), "a file without arguments");
            } else {
                Check(FileExists(check.CommandLineFile) &&
                          HasOpenableExtension(check.CommandLineFile),
                      "a start on a file that is no population file");
                const QString open = StartupFileToOpen(check.CommandLineFile);
                Check(QFileInfo(open).isAbsolute() && FileExists(open),
                      "the file to open is not the absolute path of the file");
            }
            break;
        case TCommandLineAction::Print:
            Check(!check.Output.isEmpty() && check.ExitCode == 0, "an empty output");
            break;
        case TCommandLineAction::Fail:
            Check(!check.Message.Text.isEmpty() && check.ExitCode != 0, "a silent failure");
            break;
        case TCommandLineAction::Uninstall:
            Check(!check.Message.Text.isEmpty() && check.Message.Icon == TMessageIcon::Question,
                  "the clean-up is not asked");
            break;
    }
}

}  // namespace

int CommandLine(const std::uint8_t* data, std::size_t size) {
    const TCommandLineWorld& world = World();
    const TInWorkFolder inWork;
    QStringList arguments;
    if (size > 0) {
        const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        // As the program reads them: each argument as the file system's bytes.
        std::vector<const char*> argv = {"vorb"};
        const QList<QByteArray> split = bytes.split('\0').mid(0, kMaxArguments);
        for (const QByteArray& argument : split) argv.push_back(argument.constData());
        arguments = ProgramArguments(static_cast<int>(argv.size()), argv.data());
        Check(arguments.size() == split.size(), "an argument lost");
    }

    const QString rebuilt = RebuildFileName(arguments);
    if (arguments.isEmpty()) {
        Check(rebuilt.isEmpty(), "a file name from no arguments");
    } else {
        // Compared by value: Qt's startsWith tells a null string from an empty one.
        Check(rebuilt.left(arguments.first().size()) == arguments.first() &&
                  (rebuilt == arguments.first() || FileExists(rebuilt)),
              "a rebuilt file name that is neither the first argument nor a file");
    }
    (void)IsSlashCommand(arguments);

    CheckOne(arguments, *world.English, 0);
    CheckOne(arguments, *world.Russian, 1);
    return 0;
}

}  // namespace vorb::fuzz
