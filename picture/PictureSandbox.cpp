#include "PictureSandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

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

[[noreturn]] void RunChild(int verdictFd, qint64 addressLimit, int millis,
                           const std::function<bool()>& work) {
    // The decoders' complaints about bad input are of no use to anyone.
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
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
        if (work()) verdict = '1';
    } catch (...) {
        verdict = '0';
    }
    (void)!write(verdictFd, &verdict, 1);
    _exit(0);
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
    if (!answered) kill(child, SIGKILL);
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
bool RunSandboxed(const TSandboxLimits& limits, const std::function<bool()>& work) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const qint64 inUse = AddressSpaceInUse();
    const qint64 addressLimit = inUse < 0 ? -1 : inUse + limits.MemoryBytes;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        RunChild(fds[1], addressLimit, limits.Millis, work);
    }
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
                      const std::function<bool(QImage&)>& paint) {
    if (size.isEmpty()) return {};
    std::unique_ptr<TSharedPixels> shared = MapShared(static_cast<std::size_t>(size.width()) *
                                                      static_cast<std::size_t>(size.height()) * 4);
    if (!shared) return {};
    uchar* pixels = static_cast<uchar*>(shared->Data);
    const bool painted = RunSandboxed(limits, [&] {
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
                       const std::function<QImage(const TCanvas&)>& decode) {
    if (maxPixels <= 0) return {};
    std::unique_ptr<TSharedPixels> shared =
        MapShared(kPixelsOffset + static_cast<std::size_t>(maxPixels) * 4);
    if (!shared) return {};
    auto* header = static_cast<TDecodedHeader*>(shared->Data);
    uchar* pixels = static_cast<uchar*>(shared->Data) + kPixelsOffset;
    const auto fits = [maxPixels](qint64 w, qint64 h) {
        return w > 0 && h > 0 && w * h <= maxPixels;
    };
    const bool decoded = RunSandboxed(limits, [&] {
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
