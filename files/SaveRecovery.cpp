// SPDX-License-Identifier: MIT
#include "SaveRecovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "PosixIo.h"

namespace vorb::files {

namespace {

// <id>.copy holds exactly the old bytes, <id>.record names their file.
constexpr std::string_view kCopySuffix = ".copy";
constexpr std::string_view kRecordSuffix = ".record";
constexpr std::string_view kRecordFirstLine = "vorb old contents 1\n";
constexpr std::size_t kIdLength = 16;
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

struct TRecord {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    // When the file was made, in nanoseconds, 0 where the file system does
    // not say: a later file may get a removed file's inode number, not its birth.
    std::uint64_t Birth = 0;
    std::uint64_t Size = 0;
    std::string Path;
};

std::uint64_t BirthOf(int fd) {
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) != 0 || !(sx.stx_mask & STATX_BTIME))
        return 0;
    return static_cast<std::uint64_t>(sx.stx_btime.tv_sec) * 1000000000u + sx.stx_btime.tv_nsec;
}

std::string RecordText(const TRecord& r) {
    std::string text(kRecordFirstLine);
    text += "device " + std::to_string(r.Device) + "\ninode " + std::to_string(r.Inode) +
            "\nbirth " + std::to_string(r.Birth) + "\nsize " + std::to_string(r.Size) + "\npath " +
            std::to_string(r.Path.size()) + "\n";
    // The name's own bytes, whatever they hold: its length comes first.
    text += r.Path;
    text += '\n';
    return text;
}

bool ReadNumberLine(std::string_view& text, std::string_view key, std::uint64_t& value) {
    if (text.substr(0, key.size()) != key || text.size() <= key.size() || text[key.size()] != ' ')
        return false;
    text.remove_prefix(key.size() + 1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() || end == text.data() + text.size() ||
        *end != '\n')
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

bool ParseRecord(std::string_view text, TRecord& r) {
    if (text.substr(0, kRecordFirstLine.size()) != kRecordFirstLine) return false;
    text.remove_prefix(kRecordFirstLine.size());
    std::uint64_t length = 0;
    if (!ReadNumberLine(text, "device", r.Device) || !ReadNumberLine(text, "inode", r.Inode) ||
        !ReadNumberLine(text, "birth", r.Birth) || !ReadNumberLine(text, "size", r.Size) ||
        !ReadNumberLine(text, "path", length))
        return false;
    if (text.size() != length + 1 || text.back() != '\n' || length == 0) return false;
    r.Path = std::string(text.substr(0, length));
    return r.Path.front() == '/';
}

std::string RandomId() {
    std::random_device random;
    char id[kIdLength + 1];
    std::snprintf(id, sizeof id, "%08x%08x", static_cast<unsigned>(random()),
                  static_cast<unsigned>(random()));
    return id;
}

bool IsId(std::string_view s) {
    return s.size() == kIdLength && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Each missing folder of path, made 0700 as the base-directory rules ask.
int MakeFolders(const std::string& path) {
    if (path.empty() || path.front() != '/') return ENOENT;
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

int Errno() {
    return errno ? errno : EIO;
}

// A small regular file of ours, read whole; false when it is anything else.
bool ReadSmallFile(int folder, const std::string& name, std::string& out) {
    const int fd =
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              st.st_size <= static_cast<off_t>(kMaxRecordBytes);
    if (ok) {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (ok && done < out.size()) {
            const ssize_t n =
                ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

// Puts the copy's bytes back into the file the record names, if it is still
// that file; 0, or errno (ENOENT when the file is gone or replaced).
int PutBackInto(const TRecord& record, int copy) {
    // Not following a link in the last place: the path recorded was the file
    // itself, so a link there now is another file.
    const int fd =
        ::open(record.Path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP || errno == ENOTDIR ? ENOENT : Errno();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_dev) != record.Device ||
        static_cast<std::uint64_t>(st.st_ino) != record.Inode ||
        (record.Birth != 0 && BirthOf(fd) != record.Birth)) {
        ::close(fd);
        return ENOENT;
    }
    const auto size = static_cast<off_t>(record.Size);
    int error = 0;
    if (CopyBytes(copy, fd, size) != size) {
        error = Errno();
    } else if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) {
        error = Errno();
    }
    if (::close(fd) != 0 && error == 0) error = Errno();
    return error;
}

// Where a copy that is not put back stays: its id, then the file's name, so
// that it opens as what it is.
std::string KeptName(const std::string& id, const std::string& path) {
    std::string name = NameOf(path);
    constexpr std::size_t kMaxName = 200;
    if (name.size() > kMaxName) name.erase(0, name.size() - kMaxName);
    return id + "-" + name;
}

// The restore of every interrupted save in folder, or of those of one file.
std::vector<TRecovery> Restore(const std::string& folder, const struct stat* only);

}  // namespace

std::string StateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/vorb";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
        home = h;
    } else if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    if (home.empty()) return {};
    return home + "/.local/state/vorb";
}

TOldContents::~TOldContents() {
    Close();
}

void TOldContents::Close() {
    if (m_copy >= 0) ::close(m_copy);  // and with it the lock
    m_copy = -1;
}

int TOldContents::Keep(const std::string& folder, const std::string& path, int fd,
                       const struct stat& st) {
    if (const int error = MakeFolders(folder)) return error;
    // A save of this file that failed and could not put its old contents back
    // left them here; they go back first, or the next start would put them
    // over what this save writes.
    (void)Restore(folder, &st);
    m_folder = folder;
    for (int attempt = 0; m_copy < 0; ++attempt) {
        if (attempt == 100) return EEXIST;
        m_id = RandomId();
        const std::string name = m_folder + "/" + m_id + std::string(kCopySuffix);
        m_copy = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_copy < 0) {
            if (errno == EEXIST) continue;
            return Errno();
        }
        if (!LockWhileLinked(m_copy)) Close();
    }
    const std::string copyPath = m_folder + "/" + m_id + std::string(kCopySuffix);
    const std::string recordPath = m_folder + "/" + m_id + std::string(kRecordSuffix);
    auto fail = [&](int error) {
        ::unlink(recordPath.c_str());
        ::unlink(copyPath.c_str());
        Close();
        return error;
    };
    m_size = CopyBytes(fd, m_copy, st.st_size);
    if (m_size < 0 || DiskCalls().Fsync(m_copy) != 0) return fail(Errno());
    // Written only once the copy is whole and on the disk: a copy without its
    // record belongs to a save that had not touched its file yet.
    const TRecord record{static_cast<std::uint64_t>(st.st_dev),
                         static_cast<std::uint64_t>(st.st_ino), BirthOf(fd),
                         static_cast<std::uint64_t>(m_size), path};
    const int out =
        ::open(recordPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) return fail(Errno());
    const bool written = WriteAll(out, RecordText(record), 0) && DiskCalls().Fsync(out) == 0;
    const int error = Errno();
    if (DiskCalls().Close(out) != 0 || !written) return fail(written ? Errno() : error);
    if (!SyncFolder(m_folder)) return fail(Errno());
    return 0;
}

int TOldContents::PutBack(int fd) const {
    if (CopyBytes(m_copy, fd, m_size) != m_size) return Errno();
    if (::ftruncate(fd, m_size) != 0 || DiskCalls().Fsync(fd) != 0) return Errno();
    return 0;
}

void TOldContents::Drop() {
    if (m_copy < 0) return;
    ::unlink((m_folder + "/" + m_id + std::string(kCopySuffix)).c_str());
    ::unlink((m_folder + "/" + m_id + std::string(kRecordSuffix)).c_str());
    (void)SyncFolder(m_folder);
    Close();
}

std::vector<TRecovery> RestoreInterruptedSaves(const std::string& folder) {
    return Restore(folder, nullptr);
}

namespace {

std::vector<TRecovery> Restore(const std::string& folder, const struct stat* only) {
    std::vector<TRecovery> recoveries;
    if (folder.empty()) return recoveries;
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return recoveries;  // no save ever kept anything here
    std::vector<std::string> copies, records;
    if (DIR* dir = ::fdopendir(::dup(dirFd))) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            for (auto [suffix, list] :
                 {std::pair{kCopySuffix, &copies}, std::pair{kRecordSuffix, &records}}) {
                if (name.size() == kIdLength + suffix.size() && name.substr(kIdLength) == suffix &&
                    IsId(name.substr(0, kIdLength)))
                    list->emplace_back(name.substr(0, kIdLength));
            }
        }
        ::closedir(dir);
    }
    std::sort(copies.begin(), copies.end());
    bool changed = false;
    for (const std::string& id : copies) {
        const std::string copyName = id + std::string(kCopySuffix);
        const std::string recordName = id + std::string(kRecordSuffix);
        const int copy = ::openat(dirFd, copyName.c_str(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (copy < 0) continue;
        struct stat st {};
        // The lock is held by a save under way; once had, the copy is still
        // linked unless that save finished in between.
        if (::fstat(copy, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            ::flock(copy, LOCK_EX | LOCK_NB) != 0 || ::fstat(copy, &st) != 0 || st.st_nlink == 0) {
            ::close(copy);
            continue;
        }
        std::string text;
        TRecord record;
        if (!ReadSmallFile(dirFd, recordName, text) || !ParseRecord(text, record)) {
            // The save ended before its record was written, so before it
            // touched its file: nothing to put back.
            ::unlinkat(dirFd, copyName.c_str(), 0);
            ::unlinkat(dirFd, recordName.c_str(), 0);
            ::close(copy);
            changed = true;
            continue;
        }
        if (only && (record.Device != static_cast<std::uint64_t>(only->st_dev) ||
                     record.Inode != static_cast<std::uint64_t>(only->st_ino))) {
            ::close(copy);
            continue;
        }
        TRecovery recovery;
        recovery.Path = record.Path;
        const int error = static_cast<std::uint64_t>(st.st_size) == record.Size
                              ? PutBackInto(record, copy)
                              : EIO;  // a copy cut short is no old contents
        if (error != 0 && only) {
            // Not this file after all, or not now: left for the start to tell of.
            ::close(copy);
            continue;
        }
        if (error == 0) {
            ::unlinkat(dirFd, copyName.c_str(), 0);
            ::unlinkat(dirFd, recordName.c_str(), 0);
        } else {
            recovery.Outcome =
                error == ENOENT ? TRecoveryOutcome::Replaced : TRecoveryOutcome::Failed;
            recovery.Error = error == ENOENT ? 0 : error;
            const std::string kept = KeptName(id, record.Path);
            if (::renameat(dirFd, copyName.c_str(), dirFd, kept.c_str()) == 0) {
                ::unlinkat(dirFd, recordName.c_str(), 0);
                recovery.Kept = folder + "/" + kept;
            } else {
                recovery.Kept = folder + "/" + copyName;
            }
        }
        ::close(copy);
        changed = true;
        recoveries.push_back(std::move(recovery));
    }
    // A record whose copy is gone is left from a save that was ending.
    for (const std::string& id : records) {
        if (std::binary_search(copies.begin(), copies.end(), id)) continue;
        const std::string copyName = id + std::string(kCopySuffix);
        struct stat st {};
        if (::fstatat(dirFd, copyName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
        if (::unlinkat(dirFd, (id + std::string(kRecordSuffix)).c_str(), 0) == 0) changed = true;
    }
    if (changed) ::fsync(dirFd);
    ::close(dirFd);
    return recoveries;
}

}  // namespace

}  // namespace vorb::files
