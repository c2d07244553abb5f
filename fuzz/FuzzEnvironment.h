// SPDX-License-Identifier: MIT
// The private folders the entries work in; set up by Prepare().
#pragma once

#include <sys/types.h>

#include <QString>

namespace vorb::fuzz {

// The temporary folder that is everything's root.
const QString& RootFolder();

// While alive, the current folder is the root's work/, which holds a.vorb,
// notes.txt, "two words.vorb", UPPER.VORB (one byte each), and the folders
// folder/ and folder.vorb/. The fuzzers' own paths may be relative, so the
// process's current folder is changed only around an input.
class TInWorkFolder {
public:
    TInWorkFolder();
    ~TInWorkFolder();
    TInWorkFolder(const TInWorkFolder&) = delete;
    TInWorkFolder& operator=(const TInWorkFolder&) = delete;

private:
    QString m_saved;
};

// The process that called Prepare().
pid_t PreparedProcess();

// Writes a file, making its folder; aborts when that fails.
void WriteWholeFile(const QString& path, const char* data, qsizetype size);

}  // namespace vorb::fuzz
