// SPDX-License-Identifier: MIT
#include "CreationRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <iterator>

#include "QtFileNames.h"
#include "RegularFile.h"

namespace vorb {
namespace {

// Far more than a record of a few paths takes; a larger file is not ours.
constexpr long long kMaxRecordBytes = 1 << 20;

// Read looks kinds up here by name, Text by value. Text uses the row it finds without a test, so
// each TMade needs one. A name must hold no space, since Read cuts the line at the first; changing
// a name makes Read skip lines already written with it.
constexpr std::pair<TMade, const char*> kKinds[] = {
    {TMade::Folder, "folder"},
    {TMade::File, "file"},
    {TMade::MimeDatabase, "mime-database"},
    {TMade::DesktopDatabase, "desktop-database"},
    {TMade::DefaultSection, "default-section"},
};

// exists follows links and is false for a dangling one, which still occupies the name; isSymLink
// catches it.
bool Exists(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

}  // namespace

TCreationRecord TCreationRecord::Read(const QString& recordPath) {
    TCreationRecord record;
    if (recordPath.isEmpty()) return record;
    const files::TFileBytes file = files::ReadRegularFile(NativePath(recordPath), kMaxRecordBytes);
    if (!file.ok()) return record;
    for (const QByteArray& line : QByteArray::fromStdString(file.Bytes).split('\n')) {
        const qsizetype space = line.indexOf(' ');
        // Skips a line without a space (-1), such as the empty piece after the last line break,
        // and one without a kind (0).
        if (space <= 0) continue;
        const QByteArray name = line.left(space);
        const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                       [&](const auto& k) { return name == k.second; });
        // The line "folder /home/u/My%20Data" yields "/home/u/My Data".
        const QString path = DecodeFileName(QByteArray::fromPercentEncoding(line.mid(space + 1)));
        // Only absolute paths: a damaged record must not aim at the current folder.
        if (kind != std::end(kKinds) && path.startsWith(u'/')) record.Add(kind->first, path);
    }
    return record;
}

bool TCreationRecord::Has(TMade kind, const QString& path) const {
    // Paths are compared cleaned, as Add stores them, so "/a/b/" finds "/a/b".
    return m_entries.contains(std::pair(kind, QDir::cleanPath(path)));
}

void TCreationRecord::Add(TMade kind, const QString& path) {
    if (!Has(kind, path)) m_entries.append({kind, QDir::cleanPath(path)});
}

void TCreationRecord::AddMissingFolders(const QString& folder) {
    QStringList missing;
    // With only /home/u there, "/home/u/x/y" collects y, then puts x before it, and stops at
    // /home/u. The loop also ends at a path that is its own parent, as "/" is.
    for (QString at = QDir::cleanPath(folder); !at.isEmpty() && !Exists(at);) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at) break;
        at = parent;
    }
    for (const QString& path : missing) Add(TMade::Folder, path);
}

void TCreationRecord::DropGone() {
    m_entries.removeIf([](const std::pair<TMade, QString>& entry) {
        // Entries of the other kinds stay even when their path is gone.
        return (entry.first == TMade::Folder || entry.first == TMade::File) &&
               !Exists(entry.second);
    });
}

void TCreationRecord::Remove(TMade kind, const QString& path) {
    m_entries.removeAll(std::pair(kind, QDir::cleanPath(path)));
}

QByteArray TCreationRecord::Text() const {
    QByteArray text;
    for (const std::pair<TMade, QString>& entry : m_entries) {
        const auto name = std::find_if(std::begin(kKinds), std::end(kKinds),
                                       [&](const auto& k) { return k.first == entry.first; });
        // Encoding turns a line feed into %0A and "%" into %25, so an entry stays on one line and
        // Read gets the same bytes back.
        text += QByteArray(name->second) + ' ' +
                EncodeFileName(entry.second).toPercentEncoding("/") + '\n';
    }
    return text;
}

QString CreationRecordPath(const QString& stateHome) {
    if (stateHome.isEmpty()) return {};
    return stateHome + QStringLiteral("/vorb/created");
}

void StoreCreationRecord(const QString& recordPath, const TCreationRecord& record) {
    if (recordPath.isEmpty() || !files::IsRegularOrAbsent(NativePath(recordPath))) return;
    if (record.IsEmpty()) {
        QFile::remove(recordPath);
        return;
    }
    const QByteArray text = record.Text();
    const files::TFileBytes old = files::ReadRegularFile(NativePath(recordPath), kMaxRecordBytes);
    if (old.ok() && QByteArray::fromStdString(old.Bytes) == text) return;
    if (!QDir().mkpath(QFileInfo(recordPath).absolutePath())) return;
    QSaveFile file(recordPath);
    // QSaveFile replaces the old record only at commit; a failed write leaves it as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) file.commit();
}

void AddToCreationRecord(const QString& recordPath, const TCreationRecord& made) {
    if (recordPath.isEmpty() || made.IsEmpty()) return;
    TCreationRecord record = TCreationRecord::Read(recordPath);
    // The record's own folders are of Vorb's making too.
    record.AddMissingFolders(QFileInfo(recordPath).absolutePath());
    for (const auto& [kind, path] : made.Entries()) record.Add(kind, path);
    // Must follow AddMissingFolders: storing makes the record's folder, which would then no longer
    // be found missing.
    StoreCreationRecord(recordPath, record);
}

TFoldersMadeNote::TFoldersMadeNote(const QString& folder, const QString& recordPath)
    : m_recordPath(recordPath) {
    // Has to run before the folders are made, since only what is missing now is noted.
    m_missing.AddMissingFolders(folder);
}

TFoldersMadeNote::~TFoldersMadeNote() {
    // Folders still missing were not made. If that leaves no entry, AddToCreationRecord returns
    // without touching the record.
    m_missing.DropGone();
    AddToCreationRecord(m_recordPath, m_missing);
}

}  // namespace vorb
