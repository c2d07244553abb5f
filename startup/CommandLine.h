// SPDX-License-Identifier: MIT
// The command-line check that decides, before any window exists, whether the
// program starts. It shows nothing: it describes the box to show.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vorb {

class TSettingsStore;

enum class TMessageIcon {
    Error,        // OK button
    Question,     // Yes and No buttons
    Information,  // OK button
};

// A message box without an owner window. Line breaks are "\n"; the text holds
// paths as typed, so it is shown as plain text.
struct TStartupMessage {
    QString Text;
    QString Caption;
    TMessageIcon Icon = TMessageIcon::Error;
};

enum class TCommandLineAction {
    Start,      // the program starts; CommandLineFile names the file to open, if any
    Print,      // Output goes to standard output and the program ends
    Fail,       // Message is shown and the program ends
    Uninstall,  // Message asks; on Yes the clean-up runs and its result is shown; the program ends
};

struct TCommandLineCheck {
    TCommandLineAction Action = TCommandLineAction::Start;
    int Language = 0;  // of every message of this stage, the clean-up's result included
    QString CommandLineFile;
    TStartupMessage Message;
    QString Output;
    int ExitCode = 0;  // for the process when it ends here
};

// The program's arguments (without its own name), each kept as the file
// system's bytes (FileNames.h), so a name that is not valid UTF-8 still opens.
QStringList ProgramArguments(int argc, const char* const* argv);

// The extension, from the last dot of the file name on, is ".vorb" in any letter case.
bool HasVorbExtension(const QString& path);
// A .vorb or a Life pattern's extension (.rle, .cells, .lif, .life), in any letter case.
bool HasOpenableExtension(const QString& path);

// A path with blanks that reached the program unquoted arrives as several
// arguments: the longest run of leading arguments, joined by one blank each,
// that names an existing file; else the first argument; empty without any.
// Runs no longer than the arguments: only runs short enough for the file
// system to look up are tested, each with one call of fileExists.
QString RebuildFileName(const QStringList& arguments);
QString RebuildFileName(const QStringList& arguments,
                        const std::function<bool(const QString&)>& fileExists);

// Absolute paths begin with "/" too: the first argument is a slash command only
// when it holds no further "/" and the arguments name no existing file.
bool IsSlashCommand(const QStringList& arguments);

// A first argument that starts with "--" and is no option of the program
// (a file so named opens after "--"): the line and the usage for standard
// error, before any display is asked for.
std::optional<QString> UnknownOptionText(const QStringList& arguments, int language);

// The arguments that name what to open: those after a leading "--", and
// none for the "-session <id>" a session manager restarting an older Vorb
// may pass, unless a file of that name exists.
QStringList FileArguments(const QStringList& arguments);

// "--help" (or "-h") or "--version" as the first argument: the text for standard output.
// Needs no application object, so the entry can answer before there is one.
std::optional<QString> StandardOutputRequest(const QStringList& arguments, int language);

// The decision on the arguments (without the program's own name). Reads the
// stored interface language for its messages; touches nothing else.
TCommandLineCheck CheckCommandLine(const QStringList& arguments, const QString& programPath,
                                   const TSettingsStore& settings);

// The population file to open once the windows exist: CommandLineFile made
// absolute against the current folder when its extension is ".vorb", else empty.
// Bytes that are not valid UTF-8, in the file's name or the folder's, are kept.
QString StartupFileToOpen(const QString& commandLineFile);

// Whether a window can be shown at all: a platform named in QT_QPA_PLATFORM is
// left to Qt; else an X or Wayland display must be named.
bool MayShowWindows(const QByteArray& qpaPlatform, const QByteArray& display,
                    const QByteArray& waylandDisplay);

}  // namespace vorb
