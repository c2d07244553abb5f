// SPDX-License-Identifier: MIT
#include "PosixIo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace vorb::files {

TDiskCalls& DiskCalls() {
    static TDiskCalls calls{::fsync, ::close, ::rename};
    return calls;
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

off_t CopyBytes(int in, int out, off_t size) {
    off_t done = 0;
    // The kernel copies without a trip through our memory, and shares the
    // blocks where the file system can; older kernels and some file systems
    // refuse it across file systems, and then a buffer does.
    while (done < size) {
        loff_t from = done, to = done;
        const ssize_t n =
            ::copy_file_range(in, &from, out, &to, static_cast<std::size_t>(size - done), 0);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n == 0) return done;
        if (errno == EINTR) continue;
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
            errno == ETXTBSY)
            break;
        return -1;
    }
    std::vector<char> buffer(std::size_t{1} << 20);
    while (done < size) {
        const auto want = static_cast<std::size_t>(
            std::min<off_t>(size - done, static_cast<off_t>(buffer.size())));
        const ssize_t n = ::pread(in, buffer.data(), want, done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        if (!WriteAll(out, std::string_view(buffer.data(), static_cast<std::size_t>(n)), done))
            return -1;
        done += n;
    }
    return done;
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a folder and say EINVAL: there is nothing
    // more to be had from them.
    const bool synced = DiskCalls().Fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    const bool closed = DiskCalls().Close(fd) == 0;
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

bool LockWhileLinked(int fd) {
    // A file system without flock() leaves the file unlocked; the clean-ups
    // then cannot take the lock either and leave it alone.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

}  // namespace vorb::files
