// SPDX-License-Identifier: MIT
#include "PictureSandbox.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace vorb {

namespace {

struct TSharedPixels {
    void* Data = MAP_FAILED;
    std::size_t Bytes = 0;
    ~TSharedPixels() {
        if (Data != MAP_FAILED) munmap(Data, Bytes);
    }
};

void ReleasePixels(void* info) {
    delete static_cast<TSharedPixels*>(info);
}

// The child inherits every mapping of this process, so its limit is counted
// from what is mapped already.
qint64 AddressSpaceInUse() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long pages = -1;
    if (std::fscanf(f, "%ld", &pages) != 1) pages = -1;
    std::fclose(f);
    return pages < 0 ? -1 : static_cast<qint64>(pages) * sysconf(_SC_PAGESIZE);
}

void SetLimit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    setrlimit(resource, &limit);
}

// Ends the child with the system call itself: a sanitizer's _exit would first
// look for leaks, which takes a process and files that a confined child may
// not have, and fail.
[[noreturn]] void EndChild(int status) {
    syscall(SYS_exit_group, status);
    __builtin_unreachable();
}

// Closes every descriptor from 3 up but those in keep, by close_range, else
// by the list in /proc, else by trying every number the limit allows.
void CloseDescriptorsBut(std::vector<int> keep) {
    std::sort(keep.begin(), keep.end());
    bool closed = true;
    unsigned from = 3;
    for (int fd : keep) {
        if (fd < 3) continue;
        const unsigned kept = static_cast<unsigned>(fd);
        if (kept > from) closed = closed && close_range(from, kept - 1, 0) == 0;
        from = std::max(from, kept + 1);
    }
    closed = closed && close_range(from, ~0U, 0) == 0;
    if (closed) return;

    const auto kept = [&](int fd) {
        return fd < 3 || std::binary_search(keep.begin(), keep.end(), fd);
    };
    if (DIR* dir = opendir("/proc/self/fd")) {
        std::vector<int> open;
        while (const dirent* entry = readdir(dir)) {
            char* end = nullptr;
            const long fd = std::strtol(entry->d_name, &end, 10);
            if (end != entry->d_name && *end == '\0' && fd != dirfd(dir)) {
                open.push_back(static_cast<int>(fd));
            }
        }
        closedir(dir);
        for (int fd : open) {
            if (!kept(fd)) close(fd);
        }
        return;
    }
    rlimit limit{};
    long most = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                    ? static_cast<long>(limit.rlim_cur)
                    : sysconf(_SC_OPEN_MAX);
    if (most <= 0 || most > (1L << 20)) most = 1L << 20;
    for (int fd = 3; fd < most; ++fd) {
        if (!kept(fd)) close(fd);
    }
}

// Built with the sanitizers, as each compiler tells it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Which of clone's arguments holds its flags.
#if defined(__s390__)
constexpr unsigned kCloneFlags = 1;
#else
constexpr unsigned kCloneFlags = 0;
#endif

// Argument arg equals value, or its bits under mask equal value.
scmp_arg_cmp ArgumentIs(unsigned arg, scmp_datum_t value) {
    return {arg, SCMP_CMP_EQ, value, 0};
}
scmp_arg_cmp ArgumentBitsAre(unsigned arg, scmp_datum_t mask, scmp_datum_t value) {
    return {arg, SCMP_CMP_MASKED_EQ, mask, value};
}

struct TFilter {
    scmp_filter_ctx Context;
    ~TFilter() { seccomp_release(Context); }
};

// Lets this process and every thread of it make only the system calls that
// decoding needs; any other fails with EPERM, which the decoders take as a
// file they cannot have, or any other failure, and so refuse or go on
// without. True when the filter is in force.
bool AllowOnlyDecoding(int verdictFd) {
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    const TFilter filter{seccomp_init(SCMP_ACT_ERRNO(EPERM))};
    if (!filter.Context) return false;
    // Threads that Prepare started (a font library's) are held to it too.
    if (seccomp_attr_set(filter.Context, SCMP_FLTATR_CTL_TSYNC, 1) != 0) return false;
    // A rule that cannot be added (a call this machine lacks) leaves that call
    // refused, so failures here only make the filter stricter.
    const auto allow = [&](int call, std::initializer_list<scmp_arg_cmp> when = {}) {
        (void)seccomp_rule_add_array(filter.Context, SCMP_ACT_ALLOW, call,
                                     static_cast<unsigned>(when.size()), when.begin());
    };
    const int anyArguments[] = {
        // The input, from its descriptor (JPEG and bitmaps) or its duplicate
        // (libjpeg's stdio reads one); nothing else readable is left open.
        SCMP_SYS(read), SCMP_SYS(readv), SCMP_SYS(pread64), SCMP_SYS(preadv), SCMP_SYS(lseek),
        SCMP_SYS(dup), SCMP_SYS(close),
        // Qt asks a file's size, and pango whether each font file may be read
        // before it takes the font (loaded already). These name paths, but
        // tell only about a file, never what it holds.
        SCMP_SYS(fstat), SCMP_SYS(newfstatat), SCMP_SYS(statx), SCMP_SYS(access),
        SCMP_SYS(faccessat), SCMP_SYS(faccessat2),
        // Memory.
        SCMP_SYS(brk), SCMP_SYS(munmap), SCMP_SYS(mremap), SCMP_SYS(madvise),
        // Threads (glib's and librsvg's) and their locks and signal masks.
        SCMP_SYS(futex), SCMP_SYS(set_robust_list), SCMP_SYS(rseq), SCMP_SYS(gettid),
        SCMP_SYS(getpid), SCMP_SYS(sched_yield), SCMP_SYS(sched_getaffinity),
        SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigaction), SCMP_SYS(sigaltstack),
        SCMP_SYS(rt_sigreturn), SCMP_SYS(restart_syscall),
        // Time.
        SCMP_SYS(clock_gettime), SCMP_SYS(clock_getres), SCMP_SYS(gettimeofday), SCMP_SYS(time),
        SCMP_SYS(nanosleep), SCMP_SYS(clock_nanosleep),
        // Hash seeds (Rust's and glib's tables).
        SCMP_SYS(getrandom),
        // The end, of a thread or of the child.
        SCMP_SYS(exit), SCMP_SYS(exit_group)};
    for (int call : anyArguments) allow(call);
    if (kSanitized) {
        // UBSan makes sure an object's vtable can be read before it checks
        // the object's type, by writing the vtable into a pipe of its own.
        // Nothing else open can be written.
        for (int call : {SCMP_SYS(pipe), SCMP_SYS(pipe2), SCMP_SYS(write)}) allow(call);
    } else {
        // The verdict, and nothing written anywhere else.
        allow(SCMP_SYS(write), {ArgumentIs(0, static_cast<scmp_datum_t>(verdictFd))});
    }
    // No executable memory: no code but what is loaded already.
    for (int call : {SCMP_SYS(mmap), SCMP_SYS(mprotect)}) {
        allow(call, {ArgumentBitsAre(2, PROT_EXEC, 0)});
    }
    // Threads, no processes. clone3 hides its flags from the filter, so it
    // is answered as unknown, on which glibc falls back to clone.
    allow(SCMP_SYS(clone), {ArgumentBitsAre(kCloneFlags, CLONE_THREAD, CLONE_THREAD)});
    (void)seccomp_rule_add(filter.Context, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0);
    // Signals to this process alone, as abort() sends.
    allow(SCMP_SYS(tgkill), {ArgumentIs(0, static_cast<scmp_datum_t>(getpid()))});
    // fdopen asks for a descriptor's flags.
    for (int command : {F_GETFL, F_GETFD, F_SETFD}) {
        allow(SCMP_SYS(fcntl), {ArgumentIs(1, static_cast<scmp_datum_t>(command))});
    }
    return seccomp_load(filter.Context) == 0;
}

[[noreturn]] void RunChild(pid_t parent, int verdictFd, qint64 addressLimit, int millis,
                           const TSandboxInput& input, const std::function<bool()>& work) {
    // In a group of its own, which the parent kills whole, whatever the child
    // started; and gone with the parent.
    setpgid(0, 0);
    if (prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0 || getppid() != parent) EndChild(1);
    // The decoders' complaints about bad input are of no use to anyone, and
    // the standard descriptors' numbers are not to be taken by other files.
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (null >= 0 && standard != verdictFd && standard != input.Fd) dup2(null, standard);
    }
    CloseDescriptorsBut({verdictFd, input.Fd});
    // A crash must end the child at once: handlers inherited from this
    // process (a test runner's stack dumper, say) could outlast the limit.
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
        std::signal(signal, SIG_DFL);
    }
    sigset_t fatal;
    sigemptyset(&fatal);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaddset(&fatal, signal);
    sigprocmask(SIG_UNBLOCK, &fatal, nullptr);
    SetLimit(RLIMIT_CORE, 0, 0);
    if (addressLimit > 0) SetLimit(RLIMIT_AS, addressLimit, addressLimit);
    // A backstop for a child the parent somehow fails to kill.
    const rlim_t seconds = static_cast<rlim_t>(millis / 1000 + 1);
    SetLimit(RLIMIT_CPU, seconds, seconds + 1);

    char verdict = '0';
    // Nothing may unwind out of here into the copy of the caller: librsvg's
    // Rust panics, for one, travel like C++ exceptions.
    try {
        if (input.Prepare) input.Prepare();
        clearenv();
        if (!AllowOnlyDecoding(verdictFd)) EndChild(1);
        if (work()) verdict = '1';
    } catch (...) {
        verdict = '0';
    }
    (void)!write(verdictFd, &verdict, 1);
    EndChild(0);
}

// Ends the child's whole group, the child included.
void KillGroup(pid_t child) {
    if (kill(-child, SIGKILL) != 0) kill(child, SIGKILL);
}

// True when the child said it painted the image and then ended normally.
bool AwaitVerdict(int fd, pid_t child, int millis) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(millis);
    char verdict = 0;
    bool answered = false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = read(fd, &verdict, 1);
        if (n < 0 && errno == EINTR) continue;
        answered = n == 1;
        break;  // a verdict, or the pipe's end because the child is gone
    }
    if (!answered) KillGroup(child);
    // Whatever else of the group is left goes too; while the child is not
    // reaped, its number can name no other group.
    siginfo_t ended{};
    while (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
    kill(-child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return answered && verdict == '1' && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::unique_ptr<TSharedPixels> MapShared(std::size_t bytes) {
    auto shared = std::make_unique<TSharedPixels>();
    shared->Bytes = bytes;
    shared->Data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared->Data == MAP_FAILED) return nullptr;
    return shared;
}

// Runs work in a forked child under the limits: true when it returned true
// and the child then ended normally, in time.
bool RunSandboxed(const TSandboxLimits& limits, const TSandboxInput& input,
                  const std::function<bool()>& work) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const qint64 inUse = AddressSpaceInUse();
    const qint64 addressLimit = inUse < 0 ? -1 : inUse + limits.MemoryBytes;
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        RunChild(parent, fds[1], addressLimit, limits.Millis, input, work);
    }
    // Made here as well as in the child, so the group exists before any kill.
    if (child > 0) setpgid(child, child);
    close(fds[1]);
    const bool done = child > 0 && AwaitVerdict(fds[0], child, limits.Millis);
    close(fds[0]);
    return done;
}

// A decoded picture's size, ahead of its pixels in the shared memory; the
// pixels start at this offset, which keeps them aligned for any use.
struct TDecodedHeader {
    qint32 Width;
    qint32 Height;
};
constexpr std::size_t kPixelsOffset = 64;

}  // namespace

QImage PaintInSandbox(QSize size, const TSandboxLimits& limits,
                      const std::function<bool(QImage&)>& paint, const TSandboxInput& input) {
    if (size.isEmpty()) return {};
    std::unique_ptr<TSharedPixels> shared = MapShared(static_cast<std::size_t>(size.width()) *
                                                      static_cast<std::size_t>(size.height()) * 4);
    if (!shared) return {};
    uchar* pixels = static_cast<uchar*>(shared->Data);
    const bool painted = RunSandboxed(limits, input, [&] {
        QImage image(pixels, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        // A detached copy would leave the shared pixels unpainted.
        return paint(image) && image.constBits() == pixels;
    });
    if (!painted) return {};
    return QImage(pixels, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32,
                  ReleasePixels, shared.release());
}

QImage DecodeInSandbox(qint64 maxPixels, const TSandboxLimits& limits,
                       const std::function<QImage(const TCanvas&)>& decode,
                       const TSandboxInput& input) {
    if (maxPixels <= 0) return {};
    std::unique_ptr<TSharedPixels> shared =
        MapShared(kPixelsOffset + static_cast<std::size_t>(maxPixels) * 4);
    if (!shared) return {};
    auto* header = static_cast<TDecodedHeader*>(shared->Data);
    uchar* pixels = static_cast<uchar*>(shared->Data) + kPixelsOffset;
    const auto fits = [maxPixels](qint64 w, qint64 h) {
        return w > 0 && h > 0 && w * h <= maxPixels;
    };
    const bool decoded = RunSandboxed(limits, input, [&] {
        const TCanvas canvas = [&](QSize size) {
            if (!fits(size.width(), size.height())) return QImage();
            return QImage(pixels, size.width(), size.height(), size.width() * 4,
                          QImage::Format_RGB32);
        };
        const QImage image = decode(canvas).convertToFormat(QImage::Format_RGB32);
        if (image.isNull() || !fits(image.width(), image.height())) return false;
        // A picture made on the canvas is in place already.
        if (image.constBits() != pixels || image.bytesPerLine() != image.width() * 4) {
            const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
            for (int y = 0; y < image.height(); ++y) {
                std::memmove(pixels + row * static_cast<std::size_t>(y), image.constScanLine(y),
                             row);
            }
        }
        *header = {image.width(), image.height()};
        return true;
    });
    // The child's word on the size is checked like any other input.
    const TDecodedHeader size = *header;
    if (!decoded || !fits(size.Width, size.Height)) return {};
    return QImage(pixels, size.Width, size.Height, size.Width * 4, QImage::Format_RGB32,
                  ReleasePixels, shared.release());
}

}  // namespace vorb
