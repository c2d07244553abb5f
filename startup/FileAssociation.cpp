#include "FileAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

#include "XdgDirectories.h"

namespace vorb {
namespace {

constexpr char kDesktopFileName[] = "vorb.desktop";
constexpr char kDefaultSection[] = "[Default Applications]";

enum class TWrite { Unchanged, Written, Failed };

// Rewriting identical bytes would only make the caches look stale. A file
// kept as a symbolic link (say, by a dotfile manager) is written where it
// points, so the link survives.
TWrite WriteIfDifferent(const QString& path, const QByteArray& content) {
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    QFile existing(target);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content) {
        return TWrite::Unchanged;
    }
    existing.close();
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) return TWrite::Failed;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        return TWrite::Failed;
    }
    return file.commit() ? TWrite::Written : TWrite::Failed;
}

// The file's bytes, empty when there is no file; nothing when a file is there
// but cannot be read, so that it is never replaced by what little we know.
std::optional<QByteArray> ReadFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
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
    return ReadFile(QStringLiteral(":/vorb/startup/vorb.svg")).value_or(QByteArray());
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

void RegisterFileType(const QString& programPath, const TAssociationPlaces& places,
                      const TToolRunner& runTool) {
    // Another program made the default already: it stays the default.
    const std::optional<QByteArray> mimeApps = ReadFile(places.MimeApps());
    if (mimeApps && !HasDefaultHandler(*mimeApps)) {
        WriteIfDifferent(places.MimeApps(), WithDefaultHandler(*mimeApps));
    }

    // The first failure ends the rest; what was written before stays.
    const TWrite mime = WriteIfDifferent(places.MimePackage(), MimePackageText());
    const TWrite desktop = mime == TWrite::Failed ? TWrite::Failed
                                                  : WriteIfDifferent(places.DesktopEntry(),
                                                                     DesktopEntryText(programPath));
    if (desktop != TWrite::Failed) WriteIfDifferent(places.Icon(), ProgramIcon());

    // A cache that another program deleted is rebuilt as well.
    const QString mimeFolder = places.DataHome + QStringLiteral("/mime");
    const QString applicationsFolder = places.DataHome + QStringLiteral("/applications");
    if (mime == TWrite::Written || CacheMissing(mimeFolder, "mime.cache")) {
        runTool(QStringLiteral("update-mime-database"), {mimeFolder});
    }
    if (desktop == TWrite::Written || CacheMissing(applicationsFolder, "mimeinfo.cache")) {
        runTool(QStringLiteral("update-desktop-database"), {applicationsFolder});
    }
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
