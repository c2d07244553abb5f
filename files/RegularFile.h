// SPDX-License-Identifier: MIT
// Safe access to files named from outside (command line, dialogs, settings,
// desktop files). Paths are the file system's own bytes, so names that are
// not valid UTF-8 work too.
#pragma once

#include <cstddef>
#include <string>

namespace vorb::files {

enum class TReadStatus {
    Ok,
    OpenFailed,  // missing, no permission, ...: Error holds errno
    NotRegular,  // a FIFO, device, socket or folder: never read
    TooLarge,    // more than the caller's bound
    ReadFailed,  // an I/O error while reading: Error holds errno
};

struct TFileBytes {
    TReadStatus Status = TReadStatus::OpenFailed;
    int Error = 0;
    std::string Bytes;
    bool ok() const { return Status == TReadStatus::Ok; }
};

// Opens without blocking (a FIFO with no writer would block in open()),
// checks that it is a regular file and reads it whole, up to maxBytes.
TFileBytes ReadRegularFile(const std::string& path, std::size_t maxBytes);

// A read-only descriptor on a regular file (blocking mode restored after the
// check), or -1 with errno set (EINVAL for anything but a regular file).
// The caller closes it.
int OpenRegularFile(const std::string& path);

// True when path names a regular file, after following links.
bool IsRegularFile(const std::string& path);

// True when nothing exists at path (not even a dangling link) or it is a
// regular file after following links: the only targets we may write.
bool IsRegularOrAbsent(const std::string& path);

}  // namespace vorb::files
