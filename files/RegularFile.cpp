// SPDX-License-Identifier: MIT
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vorb::files {

// The caller owns the descriptor and closes it. On failure errno is set, to EINVAL when the path
// opened but is no regular file.
int OpenRegularFile(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang before its type could be
    // checked; O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer holds for the very file that will be
    // read even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close(), which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    // Regular files never block; clear the flag so stdio and libraries behave normally.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

TFileBytes ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    TFileBytes result;
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        result.Error = errno;
        // open() can report EINVAL too, so the path is looked at again before it is called not
        // regular.
        result.Status = errno == EINVAL && !IsRegularFile(path) ? TReadStatus::NotRegular
                                                                : TReadStatus::OpenFailed;
        return result;
    }
    struct stat st {};
    // Spares reading a file already known to be too large. A reported size of 0 proves nothing, as
    // files under /proc show, so the loop below counts for itself.
    if (::fstat(fd, &st) == 0 && st.st_size > 0 &&
        static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        result.Status = TReadStatus::TooLarge;
        return result;
    }
    // Read to the bound plus one byte: a file that grows while we read is
    // still caught as too large, never read without end.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.Error = errno;
            result.Status = TReadStatus::ReadFailed;
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        // Tested before appending, so Bytes never exceeds the bound; a file of exactly maxBytes
        // still passes.
        if (result.Bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            result.Bytes.clear();
            result.Status = TReadStatus::TooLarge;
            return result;
        }
        result.Bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.Status = TReadStatus::Ok;
    return result;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsRegularOrAbsent(const std::string& path) {
    struct stat st {};
    // lstat() sees a symbolic link itself, so a dangling link is not absent: IsRegularFile then
    // follows it, fails, and the answer is false. A link to a regular file gives true; an error
    // other than ENOENT gives false.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    return IsRegularFile(path);
}

}  // namespace vorb::files
