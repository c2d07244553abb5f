// The per-user freedesktop file association of population files: the MIME
// type, the desktop entry that opens them, the icon and the default handler.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace vorb {

inline constexpr char kVorbMimeType[] = "application/x-vorb";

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
// yet; then refreshes the caches when something changed or a cache is missing.
// Every failure is silent.
void RegisterFileType(const QString& programPath, const TAssociationPlaces& places,
                      const TToolRunner& runTool);

// Removes all of it again and refreshes the caches; true when nothing of it is left.
bool UnregisterFileType(const TAssociationPlaces& places, const TToolRunner& runTool);

}  // namespace vorb
