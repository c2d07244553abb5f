// SPDX-License-Identifier: MIT
// What Vorb made in the user's folders, kept in a small file in its state
// folder, so that /UNINSTALL removes that and nothing that a user or another
// program had there before.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace vorb {

enum class TMade {
    Folder,           // a folder that did not exist
    File,             // a file that did not exist
    MimeDatabase,     // the mime/ folder's database files (update-mime-database's)
    DesktopDatabase,  // the applications/ folder's mimeinfo.cache
    DefaultSection,   // the [Default Applications] section of a mimeapps.list
};

class TCreationRecord {
public:
    // The record as read from its file; empty when there is none or it cannot be read.
    static TCreationRecord Read(const QString& recordPath);

    bool Has(TMade kind, const QString& path) const;
    bool IsEmpty() const { return m_entries.isEmpty(); }
    const QList<std::pair<TMade, QString>>& Entries() const { return m_entries; }

    // Once; a repeated entry is kept at its first place.
    void Add(TMade kind, const QString& path);
    // The folder and each of its parents that does not exist now, the outermost
    // first, as the folders a write beneath it is about to make.
    void AddMissingFolders(const QString& folder);
    // Drops the entries that are no longer true: files and folders that are gone.
    void DropGone();
    void Remove(TMade kind, const QString& path);

    // One entry a line: its kind, a space, the percent-encoded path.
    QByteArray Text() const;

private:
    QList<std::pair<TMade, QString>> m_entries;
};

// The record of Vorb's making under this state home: vorb/created beneath it;
// empty when there is no state home.
QString CreationRecordPath(const QString& stateHome);

// Adds the entries to the record on disk, making its folder (and recording
// what that made). Every failure is silent.
void AddToCreationRecord(const QString& recordPath, const TCreationRecord& made);

// Writes the record as it is now, or removes its file when it is empty.
void StoreCreationRecord(const QString& recordPath, const TCreationRecord& record);

// While it lives, the folder and those of its parents that are missing when
// it is made; as it goes, it records those of them that were made meanwhile.
class TFoldersMadeNote {
public:
    TFoldersMadeNote(const QString& folder, const QString& recordPath);
    ~TFoldersMadeNote();
    TFoldersMadeNote(const TFoldersMadeNote&) = delete;
    TFoldersMadeNote& operator=(const TFoldersMadeNote&) = delete;

private:
    TCreationRecord m_missing;
    QString m_recordPath;
};

}  // namespace vorb
