// SPDX-License-Identifier: MIT
// The per-user freedesktop file association of population files: the MIME
// type, the desktop entry that opens them, the icon and the default handler.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "LanguageTables.h"

namespace vorb {

inline constexpr char kVorbMimeType[] = "application/x-vorb";
// The desktop ID of the installed menu entry, which is also the software
// centres' id of the program (with no ".desktop").
inline constexpr char kInstalledEntryId[] = "invalid.tandrel.vorb.desktop";
// The hidden entry the per-user registration writes: an ID of its own, so that
// it never hides an installed entry.
inline constexpr char kUserEntryId[] = "vorb-open.desktop";

// Far more than any mimeapps.list or desktop file of ours takes; a larger
// file is not read.
inline constexpr long long kMaxDesktopFileBytes = 4 << 20;

// The base folders the association lives under.
struct TAssociationPlaces {
    QString DataHome;      // mime/, applications/, icons/ are beneath it
    QString ConfigHome;    // mimeapps.list is in it
    QString StateHome;     // the record of what the registration made is beneath it
    QStringList DataDirs;  // where an installed entry may be, besides DataHome

    // XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME and XDG_DATA_DIRS as they are now.
    static TAssociationPlaces FromEnvironment();

    QString MimePackage() const;   // mime/packages/vorb.xml
    QString DesktopEntry() const;  // applications/vorb-open.desktop
    QString Icon() const;          // icons/hicolor/scalable/apps/vorb.svg
    QString FileIcon() const;      // icons/hicolor/scalable/mimetypes/application-x-vorb.svg
    QString MimeApps() const;      // mimeapps.list
    QString Record() const;        // vorb/created beneath StateHome
};

// Runs a cache tool with its arguments; the tool may be missing.
using TToolRunner = std::function<void(const QString& tool, const QStringList& arguments)>;

// Starts the tool from PATH detached, with no output, when it exists; never waits.
void RunToolIfPresent(const QString& tool, const QStringList& arguments);

// The running program's path, with the bytes that are not valid UTF-8 kept
// as DecodeFileName keeps them (Qt's own answer is empty then).
QString RunningProgramPath();

// Why launchers could not run the program from a desktop entry naming this
// path, or nothing when they can.
std::optional<lang::UnlaunchablePath> UnlaunchableReason(const QString& programPath);

// The path as a message shows it: bytes that are not valid UTF-8 and control
// characters as \xHH.
QString PrintablePath(const QString& programPath);

// The program's path as the Exec key's value: quoted and escaped by the
// Desktop Entry rules, then " %f".
QString DesktopExecValue(const QString& programPath);

// The contents of the files the association writes: the hidden entry with the
// program's path, the MIME type, the program's icon and the file type's icon.
QByteArray DesktopEntryText(const QString& programPath);
QByteArray MimePackageText();
QByteArray ProgramIcon();
QByteArray FileTypeIcon();

// The program an Exec value starts: its first argument, with the quoting and
// the escapes of the Desktop Entry rules undone; empty when there is none.
QString ExecProgram(const QString& execValue);

// Whether an entry of kInstalledEntryId in the applications/ folder of one of
// the data folders, not hidden, starts this very program: its Exec names it
// by its path or by a name that PATH finds it under.
bool InstalledEntryStartsProgram(const QStringList& dataFolders, const QString& programPath);

// Whether a mimeapps.list text names a default handler for the MIME type.
bool HasDefaultHandler(const QByteArray& mimeApps);
// The text with vorb-open.desktop as the default handler added, or without
// that default; all other lines stay as they are.
QByteArray WithDefaultHandler(const QByteArray& mimeApps);
QByteArray WithoutDefaultHandler(const QByteArray& mimeApps);
// The text without a [Default Applications] section that holds nothing, and
// the blank line before it.
QByteArray WithoutEmptyDefaultSection(const QByteArray& mimeApps);

// Writes the MIME type, the hidden desktop entry with the current program
// path and the icons, and makes vorb-open.desktop the default handler only
// when there is none yet; writes nothing at all when an installed entry starts
// this program already. Notes in the record what it made that was not there.
// When it wrote anything, it refreshes the caches of what changed or is
// missing; when every file was already there as it would write it, it runs no
// tool. Every failure of a file is silent, and a target that is not a regular
// file (after following links) is left as it is. A program path that launchers
// could not run registers nothing: false, with the reason on standard error in
// the language given.
bool RegisterFileType(const QString& programPath, const TAssociationPlaces& places,
                      const TToolRunner& runTool, int language);

// Removes what the registration made and only that: its default handler, the
// hidden entry, the files, caches and folders the record names, and refreshes
// the caches it did not make; true when nothing of it is left.
bool UnregisterFileType(const TAssociationPlaces& places, const TToolRunner& runTool);

}  // namespace vorb
