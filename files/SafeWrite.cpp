#include "SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace vorb::files {

namespace {

TWriteResult Failure(int error) {
    return {TWriteStatus::Failed, error};
}

bool WriteAll(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

bool ReadAll(int fd, std::vector<char>& out, std::size_t size) {
    out.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;  // shrank meanwhile
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return true;
}

// The data of a file is only safe once it reached the disk; close() and
// fsync() are where NFS and full disks report their errors.
bool Finish(int fd) {
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced) errno = error;
    return synced && closed;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file beside path with a name of its own; created 0666 so the
// process's umask gives it the mode any new file would get.
int CreateBeside(const std::string& path, std::string& temp) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
        temp = FolderOf(path) + "/." + NameOf(path) + suffix;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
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
        // Keep who may read it; changing the owner only works as root.
        (void)::fchown(fd, old->st_uid, old->st_gid);
        (void)::fchmod(fd, old->st_mode & 07777);
    }
    if (!WriteAll(fd, bytes, 0)) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Failure(error);
    }
    if (!Finish(fd) || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure(error);
    }
    return {};
}

// Over the old bytes of a file whose folder we may not write; on any error
// the old bytes go back.
TWriteResult RewriteInPlace(const std::string& path, std::string_view bytes, int refusal) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Without read access the old contents could not be restored: keep the refusal.
    if (fd < 0) return Failure(refusal);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {TWriteStatus::NotRegular, 0};
    }
    std::vector<char> old;
    if (!ReadAll(fd, old, static_cast<std::size_t>(st.st_size))) {
        const int error = errno;
        ::close(fd);
        return Failure(error);
    }
    if (WriteAll(fd, bytes, 0) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
        ::fsync(fd) == 0) {
        if (::close(fd) != 0) return Failure(errno);
        return {};
    }
    const int error = errno;
    // The old bytes fit where they were: putting them back needs no new space.
    (void)WriteAll(fd, std::string_view(old.data(), old.size()), 0);
    (void)::ftruncate(fd, static_cast<off_t>(old.size()));
    (void)::fsync(fd);
    ::close(fd);
    return Failure(error);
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
    }
    int createError = 0;
    const TWriteResult replaced =
        ReplaceByRename(target, bytes, exists ? &st : nullptr, createError);
    if (replaced.ok() || !exists) return replaced;
    if (createError == EACCES || createError == EPERM)
        return RewriteInPlace(target, bytes, createError);
    return replaced;
}

}  // namespace vorb::files
