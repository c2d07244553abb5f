// SPDX-License-Identifier: MIT
#include "SafeWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "PosixIo.h"
#include "SaveRecovery.h"

namespace vorb::files {

namespace {

TWriteResult Failure(int error) {
    return {TWriteStatus::Failed, error};
}

// The data of a file is only safe once it reached the disk; close() and
// fsync() are where NFS and full disks report their errors.
bool Finish(int fd) {
    const bool synced = DiskCalls().Fsync(fd) == 0;
    const int error = errno;
    const bool closed = DiskCalls().Close(fd) == 0;
    if (!synced) errno = error;
    return synced && closed;
}

constexpr std::size_t kTempSuffixLength = 9;  // ".%08x"

// ".<name>.<8 hex digits>": the shape of the new files made beside a target.
bool IsTemporaryName(std::string_view name) {
    if (name.size() < 2 + kTempSuffixLength || name.front() != '.') return false;
    const std::string_view suffix = name.substr(name.size() - kTempSuffixLength);
    if (suffix.front() != '.') return false;
    for (const char c : suffix.substr(1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Removes the new files that saves killed before their rename left in folder.
// Only regular files of ours with the temporary shape go, and only when their
// lock can be had: a save under way in another process holds it until its
// rename, so it is never hurt, however slow it is.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!IsTemporaryName(name)) continue;
        struct stat st {};
        if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        const int fd =
            ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
            opened.st_nlink > 0 && ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            st.st_ino == opened.st_ino && st.st_dev == opened.st_dev)
            ::unlinkat(dirFd, name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// A new file beside path with a name of its own, locked until it is closed;
// created 0666 so the process's umask gives it the mode any new file would get.
int CreateBeside(const std::string& path, std::string& temp) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
        temp = FolderOf(path) + "/." + NameOf(path) + suffix;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0 || LockWhileLinked(fd)) return fd;
        ::close(fd);  // another save's clean-up took it in the moment before the lock
    }
    errno = EEXIST;
    return -1;
}

// Into a new file beside the target, then renamed over it.
TWriteResult ReplaceByRename(const std::string& path, std::string_view bytes,
                             const struct stat* old, int& createError) {
    std::string temp;
    const int fd = CreateBeside(path, temp);
    if (fd < 0) {
        createError = errno;
        return Failure(errno);
    }
    createError = 0;
    if (old) {
        // Keep who may read it; changing the owner only works as root. A
        // cast to void does not quiet a fortified build's unused-result warning.
        [[maybe_unused]] const int owned = ::fchown(fd, old->st_uid, old->st_gid);
        (void)::fchmod(fd, old->st_mode & 07777);
    }
    if (!WriteAll(fd, bytes, 0)) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Failure(error);
    }
    // The rename comes only after the bytes are on the disk: a power cut
    // must find the old file or the whole new one under the name.
    if (!Finish(fd) || DiskCalls().Rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure(error);
    }
    // The new name is only durable once the folder is; until then a power
    // cut may still bring back the old file, so the save has not succeeded.
    if (!SyncFolder(FolderOf(path))) return Failure(errno);
    return {};
}

// Over the old bytes of a file whose folder we may not write. Its old
// contents are kept in the state folder first, so that neither an error nor
// a killed process can leave it half new; without that copy it is not
// touched.
TWriteResult RewriteInPlace(const std::string& path, std::string_view bytes, int refusal) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Without read access the old contents could not be kept: keep the refusal.
    if (fd < 0) return Failure(refusal);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {TWriteStatus::NotRegular, 0};
    }
    // The record names the file wherever the next start runs.
    char absolute[PATH_MAX];
    if (!::realpath(path.c_str(), absolute)) {
        const int error = errno;
        ::close(fd);
        return Failure(error);
    }
    TOldContents old;
    if (const int error = old.Keep(StateFolder(), absolute, fd, st)) {
        ::close(fd);
        return Failure(error);
    }
    if (WriteAll(fd, bytes, 0) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
        DiskCalls().Fsync(fd) == 0) {
        // A failing close() keeps the copy: the failure says the old contents
        // stay, and the next start puts them back.
        if (DiskCalls().Close(fd) != 0) return Failure(errno);
        old.Drop();
        return {};
    }
    const int error = errno;
    // The old bytes fit where they were: putting them back needs no new space.
    // Should that fail too, the copy stays for the next start.
    if (old.PutBack(fd) == 0) old.Drop();
    ::close(fd);
    return Failure(error);
}

// A file its owner made read-only is not to be replaced, as cp and editors
// refuse it. access() cannot tell us that as root, who passes it for any
// mode, so the mode decides too: the owner's write bit when the file is ours,
// or any write bit at all.
int WriteProtection(const std::string& path, const struct stat& st) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    const bool writable = st.st_uid == ::geteuid()
                              ? (st.st_mode & S_IWUSR) != 0
                              : (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return writable ? 0 : EACCES;
}

}  // namespace

TWriteResult WriteFileSafely(const std::string& path, std::string_view bytes) {
    std::string target = path;
    struct stat st {};
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Failure(errno);
    if (exists) {
        if (S_ISLNK(st.st_mode)) {
            // Write where the link points, so that the link survives.
            char resolved[PATH_MAX];
            if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
                !::realpath(path.c_str(), resolved))
                return {TWriteStatus::NotRegular, 0};
            target = resolved;
        } else if (!S_ISREG(st.st_mode)) {
            return {TWriteStatus::NotRegular, 0};
        }
        if (const int error = WriteProtection(target, st)) return Failure(error);
    }
    RemoveStaleTemporaries(FolderOf(target));
    int createError = 0;
    const TWriteResult replaced =
        ReplaceByRename(target, bytes, exists ? &st : nullptr, createError);
    if (replaced.ok() || !exists) return replaced;
    if (createError == EACCES || createError == EPERM)
        return RewriteInPlace(target, bytes, createError);
    return replaced;
}

}  // namespace vorb::files
