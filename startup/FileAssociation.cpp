// SPDX-License-Identifier: MIT
#include "FileAssociation.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "CreationRecord.h"
#include "QtFileNames.h"
#include "RegularFile.h"
#include "XdgDirectories.h"

namespace vorb {
namespace {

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

// WriteIfDifferent, noting in the record the file and the folders it made.
TWrite WriteNoted(const QString& path, const QByteArray& content, TCreationRecord& made) {
    const bool existed = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    TCreationRecord folders;
    if (!existed) folders.AddMissingFolders(QFileInfo(path).absolutePath());
    const TWrite written = WriteIfDifferent(path, content);
    folders.DropGone();
    for (const auto& [kind, folder] : folders.Entries()) made.Add(kind, folder);
    if (written == TWrite::Written && !existed) made.Add(TMade::File, path);
    return written;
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
    bool IsOurKey = false;      // in a [Default Applications] section
    bool HasHandler = false;    // ... with a non-empty list of desktop files
    bool IsOurHandler = false;  // ... that is vorb-open.desktop alone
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
                info.IsOurHandler = handlers.trimmed() == kUserEntryId;
            }
        }
        parsed.append(info);
    }
    return parsed;
}

}  // namespace

TAssociationPlaces TAssociationPlaces::FromEnvironment() {
    return {XdgDataHome(), XdgConfigHome(), XdgStateHome(), XdgDataDirs()};
}

QString TAssociationPlaces::MimePackage() const {
    return DataHome + QStringLiteral("/mime/packages/vorb.xml");
}

QString TAssociationPlaces::DesktopEntry() const {
    return DataHome + QStringLiteral("/applications/") + QLatin1String(kUserEntryId);
}

QString TAssociationPlaces::Icon() const {
    return DataHome + QStringLiteral("/icons/hicolor/scalable/apps/vorb.svg");
}

QString TAssociationPlaces::FileIcon() const {
    return DataHome + QStringLiteral("/icons/hicolor/scalable/mimetypes/application-x-vorb.svg");
}

QString TAssociationPlaces::MimeApps() const {
    return ConfigHome + QStringLiteral("/mimeapps.list");
}

QString TAssociationPlaces::Record() const {
    return CreationRecordPath(StateHome);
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
    // Only for opening files: the installed entry is the one in the menus.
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
    // matches .VORB and .Vorb. A file's first bytes are its title's length
    // (0..16) and the title, any bytes at all: only the title every new
    // population is saved with makes a sure sign, and the low priority lets
    // the name decide wherever it names another type.
    const auto comment = [](int language) {
        return lang::DesktopString(lang::DesktopText::FileType, language).toHtmlEscaped().toUtf8();
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"application/x-vorb\">\n"
           "    <comment>" +
           comment(lang::English) +
           "</comment>\n"
           "    <comment xml:lang=\"ru\">" +
           comment(lang::Russian) +
           "</comment>\n"
           "    <magic priority=\"50\">\n"
           "      <match type=\"string\" offset=\"0\" value=\"\\x09VORB Data\"/>\n"
           "    </magic>\n"
           "    <glob pattern=\"*.vorb\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

QByteArray ProgramIcon() {
    QFile icon(QStringLiteral(":/vorb/startup/vorb.svg"));
    return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

QByteArray FileTypeIcon() {
    QFile icon(QStringLiteral(":/vorb/startup/application-x-vorb.svg"));
    return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

QString ExecProgram(const QString& execValue) {
    // The string escapes first, then the quoting, then "%%" (the reverse of DesktopExecValue).
    QString unescaped;
    for (qsizetype i = 0; i < execValue.size(); ++i) {
        const QChar c = execValue[i];
        if (c != u'\\' || i + 1 == execValue.size()) {
            unescaped += c;
            continue;
        }
        const QChar next = execValue[++i];
        unescaped += next == u's'   ? QChar(u' ')
                     : next == u'n' ? QChar(u'\n')
                     : next == u't' ? QChar(u'\t')
                     : next == u'r' ? QChar(u'\r')
                                    : next;
    }
    const QString text = unescaped.trimmed();
    QString program;
    if (text.startsWith(u'"')) {
        for (qsizetype i = 1; i < text.size() && text[i] != u'"'; ++i) {
            if (text[i] == u'\\' && i + 1 < text.size()) ++i;
            program += text[i];
        }
    } else {
        program = text.section(u' ', 0, 0);
    }
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

bool InstalledEntryStartsProgram(const QStringList& dataFolders, const QString& programPath) {
    const QString program = QFileInfo(programPath).canonicalFilePath();
    if (program.isEmpty()) return false;
    for (const QString& folder : dataFolders) {
        const QString entry =
            folder + QStringLiteral("/applications/") + QLatin1String(kInstalledEntryId);
        const std::optional<QByteArray> text = ReadFile(entry);
        if (!text || text->isEmpty()) continue;
        // The first entry of an ID is the one launchers take; one hidden is deleted.
        bool inMain = false;
        bool hidden = false;
        QString exec;
        for (const QByteArray& raw : text->split('\n')) {
            const QByteArray line = raw.trimmed();
            if (line.startsWith('[')) {
                inMain = line == "[Desktop Entry]";
            } else if (inMain && line.startsWith("Exec") && line.indexOf('=') > 0 &&
                       line.left(line.indexOf('=')).trimmed() == "Exec") {
                exec = QString::fromUtf8(line.mid(line.indexOf('=') + 1));
            } else if (inMain && line.startsWith("Hidden") && line.indexOf('=') > 0 &&
                       line.left(line.indexOf('=')).trimmed() == "Hidden") {
                hidden = line.mid(line.indexOf('=') + 1).trimmed() == "true";
            }
        }
        if (hidden) return false;
        QString named = ExecProgram(exec);
        if (!named.isEmpty() && !named.contains(u'/'))
            named = QStandardPaths::findExecutable(named);
        return !named.isEmpty() && named.startsWith(u'/') &&
               QFileInfo(named).canonicalFilePath() == program;
    }
    return false;
}

bool HasDefaultHandler(const QByteArray& mimeApps) {
    const QList<TMimeAppsLine> lines = ParseMimeApps(mimeApps);
    return std::any_of(lines.begin(), lines.end(),
                       [](const TMimeAppsLine& line) { return line.HasHandler; });
}

QByteArray WithoutDefaultHandler(const QByteArray& mimeApps) {
    QList<QByteArray> kept;
    for (const TMimeAppsLine& line : ParseMimeApps(mimeApps)) {
        if (!line.IsOurHandler) kept.append(line.Text);
    }
    return kept.join('\n');
}

QByteArray WithoutEmptyDefaultSection(const QByteArray& mimeApps) {
    QList<QByteArray> lines = mimeApps.split('\n');
    for (qsizetype header = 0; header < lines.size(); ++header) {
        if (lines[header].trimmed() != kDefaultSection) continue;
        qsizetype end = header + 1;
        while (end < lines.size() && lines[end].trimmed().isEmpty()) ++end;
        if (end < lines.size() && !lines[end].trimmed().startsWith('[')) continue;
        // The section's blank lines go with it, but the text's final line break stays.
        qsizetype from = header;
        if (from > 0 && lines[from - 1].trimmed().isEmpty()) --from;
        const qsizetype to = end == lines.size() ? end - 1 : end;
        lines.remove(from, to - from);
        return lines.join('\n');
    }
    return mimeApps;
}

QByteArray WithDefaultHandler(const QByteArray& mimeApps) {
    if (HasDefaultHandler(mimeApps)) return mimeApps;
    // An entry without any handler gives way to ours.
    QList<QByteArray> emptied;
    for (const TMimeAppsLine& line : ParseMimeApps(mimeApps)) {
        if (!line.IsOurKey) emptied.append(line.Text);
    }
    const QList<TMimeAppsLine> parsed = ParseMimeApps(emptied.join('\n'));
    const QByteArray entry = QByteArray(kVorbMimeType) + '=' + kUserEntryId;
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
    // The installed entry, its file type and icons say all of it already.
    if (InstalledEntryStartsProgram(QStringList(places.DataHome) + places.DataDirs, programPath))
        return true;

    TCreationRecord made;
    // Another program made the default already: it stays the default.
    TWrite mimeApps = TWrite::Unchanged;
    const std::optional<QByteArray> mimeAppsText = ReadFile(places.MimeApps());
    if (mimeAppsText && !HasDefaultHandler(*mimeAppsText)) {
        const QList<TMimeAppsLine> lines = ParseMimeApps(*mimeAppsText);
        const bool hadSection = std::any_of(lines.begin(), lines.end(),
                                            [](const auto& line) { return line.IsDefaultHeader; });
        mimeApps = WriteNoted(places.MimeApps(), WithDefaultHandler(*mimeAppsText), made);
        if (mimeApps == TWrite::Written && !hadSection)
            made.Add(TMade::DefaultSection, places.MimeApps());
    }

    // The first failure ends the rest; what was written before stays.
    const TWrite mime = WriteNoted(places.MimePackage(), MimePackageText(), made);
    const TWrite desktop = mime == TWrite::Failed ? TWrite::Failed
                                                  : WriteNoted(places.DesktopEntry(),
                                                               DesktopEntryText(programPath), made);
    const TWrite icon =
        desktop == TWrite::Failed ? TWrite::Failed : WriteNoted(places.Icon(), ProgramIcon(), made);
    const TWrite fileIcon = icon == TWrite::Failed
                                ? TWrite::Failed
                                : WriteNoted(places.FileIcon(), FileTypeIcon(), made);

    // Every file as it was: the caches are as good as they were, and a tool
    // is a process launch at every start.
    if (mimeApps != TWrite::Written && mime != TWrite::Written && desktop != TWrite::Written &&
        icon != TWrite::Written && fileIcon != TWrite::Written) {
        AddToCreationRecord(places.Record(), made);
        return true;
    }
    // A cache that another program deleted is rebuilt along with the rest.
    const QString mimeFolder = places.DataHome + QStringLiteral("/mime");
    const QString applicationsFolder = places.DataHome + QStringLiteral("/applications");
    if (mime == TWrite::Written || CacheMissing(mimeFolder, "mime.cache")) {
        if (CacheMissing(mimeFolder, "mime.cache")) made.Add(TMade::MimeDatabase, mimeFolder);
        // The tool makes a folder for our type's media type where none was.
        made.AddMissingFolders(mimeFolder + QStringLiteral("/application"));
        runTool(QStringLiteral("update-mime-database"), {mimeFolder});
    }
    if (desktop == TWrite::Written || CacheMissing(applicationsFolder, "mimeinfo.cache")) {
        if (CacheMissing(applicationsFolder, "mimeinfo.cache"))
            made.Add(TMade::DesktopDatabase, applicationsFolder);
        runTool(QStringLiteral("update-desktop-database"), {applicationsFolder});
    }
    AddToCreationRecord(places.Record(), made);
    return true;
}

namespace {

// The files update-mime-database makes beside packages/, and the one of our type.
constexpr const char* kMimeDatabaseFiles[] = {
    "XMLnamespaces",
    "aliases",
    "generic-icons",
    "globs",
    "globs2",
    "icons",
    "magic",
    "mime.cache",
    "subclasses",
    "treemagic",
    "types",
    "version",
    "application/x-vorb.xml",
};

bool FolderIsEmpty(const QString& folder) {
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
}

// Whether a desktop file is anywhere beneath the folder.
bool HoldsDesktopFile(const QString& folder) {
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    return it.hasNext();
}

}  // namespace

bool UnregisterFileType(const TAssociationPlaces& places, const TToolRunner& runTool) {
    TCreationRecord record = TCreationRecord::Read(places.Record());

    // Our default goes; the section and the file only when the registration made them.
    const std::optional<QByteArray> mimeApps = ReadFile(places.MimeApps());
    if (mimeApps) {
        QByteArray text = WithoutDefaultHandler(*mimeApps);
        if (record.Has(TMade::DefaultSection, places.MimeApps())) {
            text = WithoutEmptyDefaultSection(text);
            record.Remove(TMade::DefaultSection, places.MimeApps());
        }
        if (record.Has(TMade::File, places.MimeApps()) && text.trimmed().isEmpty()) {
            RemoveFile(places.MimeApps());
        } else if (text != *mimeApps) {
            WriteIfDifferent(places.MimeApps(), text);
        }
    }
    // Read back, so that only a default that is really gone counts.
    const std::optional<QByteArray> left = ReadFile(places.MimeApps());
    bool complete = left && WithoutDefaultHandler(*left) == *left;

    // The hidden entry is ours by its ID alone; any other file only when recorded.
    complete = RemoveFile(places.DesktopEntry()) && complete;
    // A record that names any other file is not ours: its files stay.
    const QStringList ourNames = {QStringLiteral("vorb.xml"), QLatin1String(kUserEntryId),
                                  QStringLiteral("vorb.svg"),
                                  QStringLiteral("application-x-vorb.svg")};
    for (const auto& [kind, path] : record.Entries()) {
        if (kind == TMade::File && ourNames.contains(QFileInfo(path).fileName()))
            complete = RemoveFile(path) && complete;
    }

    const QString mimeFolder = places.DataHome + QStringLiteral("/mime");
    const QString applicationsFolder = places.DataHome + QStringLiteral("/applications");
    if (record.Has(TMade::MimeDatabase, mimeFolder) &&
        FolderIsEmpty(mimeFolder + QStringLiteral("/packages"))) {
        for (const char* name : kMimeDatabaseFiles)
            QFile::remove(mimeFolder + u'/' + QLatin1String(name));
        QDir().rmdir(mimeFolder + QStringLiteral("/application"));
    } else if (QFileInfo(mimeFolder).isDir()) {
        // The tool leaves a folder it made empty: our type's file goes first,
        // so that its folder can go with the rest of what the record names.
        QFile::remove(mimeFolder + QStringLiteral("/application/x-vorb.xml"));
        runTool(QStringLiteral("update-mime-database"), {mimeFolder});
    }
    if (record.Has(TMade::DesktopDatabase, applicationsFolder) &&
        !HoldsDesktopFile(applicationsFolder)) {
        QFile::remove(applicationsFolder + QStringLiteral("/mimeinfo.cache"));
    } else if (QFileInfo(applicationsFolder).isDir()) {
        runTool(QStringLiteral("update-desktop-database"), {applicationsFolder});
    }

    // The folders the record names, the innermost first, where nothing else is left
    // in them; the record itself is the last thing in its own folders to go.
    const QString recordFolder = QFileInfo(places.Record()).absolutePath();
    const auto holdsRecord = [&](const QString& folder) {
        return folder == recordFolder || recordFolder.startsWith(folder + u'/');
    };
    QStringList folders;
    for (const auto& [kind, path] : record.Entries()) {
        if (kind == TMade::Folder) folders.append(path);
    }
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& folder : folders) {
        if (!holdsRecord(folder)) QDir().rmdir(folder);
    }
    // What is shared now is no longer ours alone: the mimeapps.list and the
    // caches were dealt with, a folder still in use stays. Only a file that
    // could not be removed keeps the record, for the next clean-up.
    record.Remove(TMade::File, places.MimeApps());
    record.Remove(TMade::MimeDatabase, mimeFolder);
    record.Remove(TMade::DesktopDatabase, applicationsFolder);
    record.DropGone();
    const bool filesLeft =
        std::any_of(record.Entries().begin(), record.Entries().end(),
                    [](const auto& entry) { return entry.first == TMade::File; });
    StoreCreationRecord(places.Record(), filesLeft ? record : TCreationRecord());
    if (!filesLeft) {
        for (const QString& folder : folders) {
            if (holdsRecord(folder)) QDir().rmdir(folder);
        }
    }
    return complete;
}

}  // namespace vorb
