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

// Far more than any mimeapps.list or desktop file of ours takes; a larger
// file is not read.
inline constexpr long long kMaxDesktopFileBytes = 4 << 20;

// The base folders the association lives under.
struct TAssociationPlaces {
    QString DataHome;    // mime/, applications/, icons/ are beneath it
    QString ConfigHome;  // mimeapps.list is in it

    // XDG_DATA_HOME and XDG_CONFIG_HOME as they are now.
    static TAssociationPlaces FromEnvironment();

    QString MimePackage() const;   // mime/packages/vorb.xml
    QString DesktopEntry() const;  // applications/vorb.desktop
    QString Icon() const;          // icons/hicolor/scalable/apps/vorb.svg
    QString MimeApps() const;      // mimeapps.list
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

// The contents of the three files the association writes.
QByteArray DesktopEntryText(const QString& programPath);
QByteArray MimePackageText();
QByteArray ProgramIcon();

// Whether a mimeapps.list text names a default handler for the MIME type.
bool HasDefaultHandler(const QByteArray& mimeApps);
// The text with vorb.desktop as the default handler added, or without any
// default for the MIME type. All other lines stay as they are.
QByteArray WithDefaultHandler(const QByteArray& mimeApps);
QByteArray WithoutDefaultHandler(const QByteArray& mimeApps);

// Writes the MIME type, and the desktop entry and icon with the current
// program path; makes vorb.desktop the default handler only when there is none
// yet. When it wrote anything, it refreshes the caches of what changed or is
// missing; when every file was already there as it would write it, it runs no
// tool. Every failure of a file is silent, and a target that is not a regular
// file (after following links) is left as it is. A program path that launchers
// could not run registers nothing: false, with the reason on standard error in
// the language given.
bool RegisterFileType(const QString& programPath, const TAssociationPlaces& places,
                      const TToolRunner& runTool, int language);

// Removes all of it again and refreshes the caches; true when nothing of it is left.
bool UnregisterFileType(const TAssociationPlaces& places, const TToolRunner& runTool);

}  // namespace vorb
