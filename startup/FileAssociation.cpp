// SPDX-License-Identifier: MIT
#include "FileAssociation.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "FileNames.h"
#include "RegularFile.h"
#include "XdgDirectories.h"

namespace vorb {
namespace {

constexpr char kDesktopFileName[] = "vorb.desktop";
constexpr char kDefaultSection[] = "[Default Applications]";

enum class TWrite { Unchanged, Written, Failed };

// The file's bytes, empty when there is no file; nothing when a file is there
// but cannot be read (a FIFO, a device, a folder, more than the bound), so
// that it is never replaced by what little we know.
std::optional<QByteArray> ReadFile(const QString& path) {
    const files::TFileBytes file = files::ReadRegularFile(NativePath(path), kMaxDesktopFileBytes);
    if (file.ok()) return QByteArray::fromStdString(file.Bytes);
    if (file.Status == files::TReadStatus::OpenFailed && file.Error == ENOENT &&
        files::IsRegularOrAbsent(NativePath(path))) {
        return QByteArray();
    }
    return std::nullopt;
}

// Rewriting identical bytes would only make the caches look stale. A file
// kept as a symbolic link (say, by a dotfile manager) is written where it
// points, so the link survives; a link to anything but a regular file, or to
// nothing, is never written through.
TWrite WriteIfDifferent(const QString& path, const QByteArray& content) {
    if (!files::IsRegularOrAbsent(NativePath(path))) return TWrite::Failed;
    const std::optional<QByteArray> existing = ReadFile(path);
    if (existing && *existing == content && QFileInfo::exists(path)) return TWrite::Unchanged;
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) return TWrite::Failed;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        return TWrite::Failed;
    }
    return file.commit() ? TWrite::Written : TWrite::Failed;
}

bool RemoveFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isDir()) QFile::remove(path);
    return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
}

// The folder of a cache exists but the cache does not: another program removed it.
bool CacheMissing(const QString& folder, const char* cache) {
    return QFileInfo(folder).isDir() &&
           !QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(cache));
}

// One line of a mimeapps.list, as far as the default of our type goes. Lines
// are kept as they are (a "\r" before "\n" stays part of its line).
struct TMimeAppsLine {
    QByteArray Text;
    bool IsDefaultHeader = false;
    bool IsOurKey = false;    // in a [Default Applications] section
    bool HasHandler = false;  // ... with a non-empty list of desktop files
};

QList<TMimeAppsLine> ParseMimeApps(const QByteArray& text) {
    QList<TMimeAppsLine> parsed;
    bool inDefault = false;
    for (const QByteArray& line : text.split('\n')) {
        TMimeAppsLine info;
        info.Text = line;
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            inDefault = trimmed == kDefaultSection;
            info.IsDefaultHeader = inDefault;
        } else if (inDefault) {
            const qsizetype equals = trimmed.indexOf('=');
            if (equals > 0 && trimmed.left(equals).trimmed() == kVorbMimeType) {
                info.IsOurKey = true;
                QByteArray handlers = trimmed.mid(equals + 1);
                handlers.replace(';', "");
                info.HasHandler = !handlers.trimmed().isEmpty();
            }
        }
        parsed.append(info);
    }
    return parsed;
}

}  // namespace

TAssociationPlaces TAssociationPlaces::FromEnvironment() {
    return {XdgDataHome(), XdgConfigHome()};
}

QString TAssociationPlaces::MimePackage() const {
    return DataHome + QStringLiteral("/mime/packages/vorb.xml");
}

QString TAssociationPlaces::DesktopEntry() const {
    return DataHome + QStringLiteral("/applications/") + QLatin1String(kDesktopFileName);
}

QString TAssociationPlaces::Icon() const {
    return DataHome + QStringLiteral("/icons/hicolor/scalable/apps/vorb.svg");
}

QString TAssociationPlaces::MimeApps() const {
    return ConfigHome + QStringLiteral("/mimeapps.list");
}

QString RunningProgramPath() {
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // A program file replaced while it runs reads as "... (deleted)".
    if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer &&
        files::IsRegularFile(std::string(buffer, static_cast<std::size_t>(length)))) {
        return DecodeFileName(QByteArray(buffer, length));
    }
    return QCoreApplication::applicationFilePath();
}

std::optional<lang::UnlaunchablePath> UnlaunchableReason(const QString& programPath) {
    using lang::UnlaunchablePath;
    if (programPath.isEmpty()) return UnlaunchablePath::Unknown;
    if (!programPath.startsWith(u'/')) return UnlaunchablePath::NotAbsolute;
    // A lone surrogate is a byte that is not UTF-8 (or was lost on the way).
    for (qsizetype i = 0; i < programPath.size(); ++i) {
        const QChar c = programPath[i];
        if (c.isHighSurrogate() && i + 1 < programPath.size() &&
            programPath[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return UnlaunchablePath::NotUtf8;
        }
    }
    // GLib checks the program before it expands "%%", so it never finds it.
    if (programPath.contains(u'%')) return UnlaunchablePath::Percent;
    // Tab, line feed and carriage return have escapes; no other control character has one.
    const bool control = std::any_of(programPath.begin(), programPath.end(), [](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') ||
               c.unicode() == 0x7F;
    });
    if (control) return UnlaunchablePath::ControlCharacter;
    return std::nullopt;
}

QString PrintablePath(const QString& programPath) {
    const auto hex = [](unsigned byte) {
        return QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
    };
    QString shown;
    for (const QChar c : programPath) {
        const char16_t unit = c.unicode();
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            shown += hex(unit - 0xDC00);
        } else if (unit < 0x20 || unit == 0x7F) {
            shown += hex(unit);
        } else {
            shown += c;
        }
    }
    return shown;
}

void RunToolIfPresent(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

QString DesktopExecValue(const QString& programPath) {
    // Inside the double quotes of an Exec argument, " ` $ \ take a backslash;
    // a literal % is written %%.
    QString argument;
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') argument += u'\\';
        if (c == u'%') argument += u'%';
        argument += c;
    }
    const QString exec = u'"' + argument + QStringLiteral("\" %f");
    // The string-value escapes are undone before the quoting, so they come last.
    QString value;
    for (const QChar c : exec) {
        switch (c.unicode()) {
            case u'\\':
                value += QStringLiteral("\\\\");
                break;
            case u'\n':
                value += QStringLiteral("\\n");
                break;
            case u'\t':
                value += QStringLiteral("\\t");
                break;
            case u'\r':
                value += QStringLiteral("\\r");
                break;
            default:
                value += c;
        }
    }
    return value;
}

QByteArray DesktopEntryText(const QString& programPath) {
    // No menu entry, as the association is all the program adds to the desktop.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Vorb\n"
           "Exec=" +
           DesktopExecValue(programPath).toUtf8() +
           "\n"
           "Icon=vorb\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "MimeType=application/x-vorb;\n";
}

QByteArray MimePackageText() {
    // A glob is case-insensitive unless it says otherwise, so *.vorb also
    // matches .VORB and .Vorb.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"application/x-vorb\">\n"
           "    <comment>Vorb Data</comment>\n"
           "    <icon name=\"vorb\"/>\n"
           "    <glob pattern=\"*.vorb\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

QByteArray ProgramIcon() {
    QFile icon(QStringLiteral(":/vorb/startup/vorb.svg"));
    return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

bool HasDefaultHandler(const QByteArray& mimeApps) {
    const QList<TMimeAppsLine> lines = ParseMimeApps(mimeApps);
    return std::any_of(lines.begin(), lines.end(),
                       [](const TMimeAppsLine& line) { return line.HasHandler; });
}

QByteArray WithoutDefaultHandler(const QByteArray& mimeApps) {
    QList<QByteArray> kept;
    for (const TMimeAppsLine& line : ParseMimeApps(mimeApps)) {
        if (!line.IsOurKey) kept.append(line.Text);
    }
    return kept.join('\n');
}

QByteArray WithDefaultHandler(const QByteArray& mimeApps) {
    if (HasDefaultHandler(mimeApps)) return mimeApps;
    // An entry without any handler gives way to ours.
    const QList<TMimeAppsLine> parsed = ParseMimeApps(WithoutDefaultHandler(mimeApps));
    const QByteArray entry = QByteArray(kVorbMimeType) + '=' + kDesktopFileName;
    QList<QByteArray> lines;
    bool added = false;
    for (const TMimeAppsLine& line : parsed) {
        lines.append(line.Text);
        if (line.IsDefaultHeader && !added) {
            lines.append(entry);
            added = true;
        }
    }
    if (!added) {
        // The text as split ends in an empty element exactly when it ends in a line break.
        if (!lines.last().isEmpty()) lines.append(QByteArray());
        if (lines.size() > 1) lines.insert(lines.size() - 1, QByteArray());
        lines.insert(lines.size() - 1, kDefaultSection);
        lines.insert(lines.size() - 1, entry);
    }
    return lines.join('\n');
}

bool RegisterFileType(const QString& programPath, const TAssociationPlaces& places,
                      const TToolRunner& runTool, int language) {
    // A default handler that no launcher can start would only hide the others.
    if (const auto reason = UnlaunchableReason(programPath)) {
        const QString text =
            lang::UnlaunchablePathText(*reason, language, PrintablePath(programPath));
        std::fputs(text.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        return false;
    }

    // Another program made the default already: it stays the default.
    TWrite mimeApps = TWrite::Unchanged;
    const std::optional<QByteArray> mimeAppsText = ReadFile(places.MimeApps());
    if (mimeAppsText && !HasDefaultHandler(*mimeAppsText)) {
        mimeApps = WriteIfDifferent(places.MimeApps(), WithDefaultHandler(*mimeAppsText));
    }

    // The first failure ends the rest; what was written before stays.
    const TWrite mime = WriteIfDifferent(places.MimePackage(), MimePackageText());
    const TWrite desktop = mime == TWrite::Failed ? TWrite::Failed
                                                  : WriteIfDifferent(places.DesktopEntry(),
                                                                     DesktopEntryText(programPath));
    const TWrite icon =
        desktop == TWrite::Failed ? TWrite::Failed : WriteIfDifferent(places.Icon(), ProgramIcon());

    // Every file as it was: the caches are as good as they were, and a tool
    // is a process launch at every start.
    if (mimeApps != TWrite::Written && mime != TWrite::Written && desktop != TWrite::Written &&
        icon != TWrite::Written) {
        return true;
    }
    // A cache that another program deleted is rebuilt along with the rest.
    const QString mimeFolder = places.DataHome + QStringLiteral("/mime");
    const QString applicationsFolder = places.DataHome + QStringLiteral("/applications");
    if (mime == TWrite::Written || CacheMissing(mimeFolder, "mime.cache")) {
        runTool(QStringLiteral("update-mime-database"), {mimeFolder});
    }
    if (desktop == TWrite::Written || CacheMissing(applicationsFolder, "mimeinfo.cache")) {
        runTool(QStringLiteral("update-desktop-database"), {applicationsFolder});
    }
    return true;
}

bool UnregisterFileType(const TAssociationPlaces& places, const TToolRunner& runTool) {
    const std::optional<QByteArray> mimeApps = ReadFile(places.MimeApps());
    if (mimeApps && WithoutDefaultHandler(*mimeApps) != *mimeApps) {
        WriteIfDifferent(places.MimeApps(), WithoutDefaultHandler(*mimeApps));
    }
    // Read back, so that only a default that is really gone counts.
    const std::optional<QByteArray> left = ReadFile(places.MimeApps());
    bool complete = left && WithoutDefaultHandler(*left) == *left;
    complete = RemoveFile(places.MimePackage()) && complete;
    complete = RemoveFile(places.DesktopEntry()) && complete;
    complete = RemoveFile(places.Icon()) && complete;

    const QString mimeFolder = places.DataHome + QStringLiteral("/mime");
    const QString applicationsFolder = places.DataHome + QStringLiteral("/applications");
    if (QFileInfo(mimeFolder).isDir())
        runTool(QStringLiteral("update-mime-database"), {mimeFolder});
    if (QFileInfo(applicationsFolder).isDir()) {
        runTool(QStringLiteral("update-desktop-database"), {applicationsFolder});
    }
    return complete;
}

}  // namespace vorb
