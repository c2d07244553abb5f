// SPDX-License-Identifier: MIT
// The small steps the file writer and its recovery share: whole writes and
// copies that survive short transfers and signals, and making a folder's
// entries durable.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace vorb::files {

// The calls that decide whether written bytes and names reach the disk. The
// writers make them through this table so that a test can make each one fail
// and see what a save does then; the program never changes it.
struct TDiskCalls {
    int (*Fsync)(int fd);
    int (*Close)(int fd);
    int (*Rename)(const char* from, const char* to);
};
TDiskCalls& DiskCalls();

// All of bytes at offset; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes, off_t offset);

// Up to size bytes from in at offset 0 to out at offset 0; the count copied
// (less when in ends first), or -1 with errno set.
off_t CopyBytes(int in, int out, off_t size);

// The fsync() of a folder, which makes the names created, renamed and removed
// in it durable; false with errno set.
bool SyncFolder(const std::string& folder);

// The folder part of a path ("." for a bare name) and the last component.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// Takes the exclusive advisory lock that marks a file as being written; false
// when its name was removed before the lock was had (a clean-up got there
// first), so the caller makes another.
bool LockWhileLinked(int fd);

}  // namespace vorb::files
