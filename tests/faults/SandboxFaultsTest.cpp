// SPDX-License-Identifier: MIT
// A decoder that turns hostile inside the picture sandbox: whatever it tries
// beyond decoding fails, while real pictures still decode there.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "PictureLoader.h"
#include "PictureSandbox.h"
#include "PictureTestSupport.h"
#include "TempFolder.h"

namespace {

using namespace vorb;

// A hostile or ordinary decoder runs through PaintInSandbox or LoadPicture, and the results are
// judged from outside. The first test gives each forbidden act one pixel of the picture, since the
// picture is what comes back to the test, then looks at the files the acts could have changed. The
// second compares decoded colours with known quadrants. The third learns a helper's process id
// through shared memory and waits for its death, which works only while TSubreaper is in force.
constexpr char kSecretVariable[] = "VORB_SANDBOX_TEST_SECRET";

// A descriptor closed at the end of the test.
struct TFd {
    explicit TFd(int fd) : Fd(fd) {}
    // A copy would close the same number twice, and the second close could hit an unrelated
    // descriptor that had reused it.
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() {
        // A failed open or socket leaves -1 here, so the object can be built first and its Fd
        // checked afterwards.
        if (Fd >= 0) ::close(Fd);
    }
    int Fd;
};

// True only when both the socket and the connection are granted; a refusal at either step counts
// as the act having failed.
bool Connects(int family, const sockaddr* address, socklen_t length) {
    const int s = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    const bool connected = ::connect(s, address, length) == 0;
    ::close(s);
    return connected;
}

// Makes this process the one that orphaned descendants are handed to, so
// that it can tell how they ended, while it lives.
struct TSubreaper {
    // The result is kept for the test to assert: without this role an orphan goes to another
    // ancestor or to init, and waitpid here could not report on it.
    TSubreaper() : On(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0) {}
    TSubreaper(const TSubreaper&) = delete;
    TSubreaper& operator=(const TSubreaper&) = delete;
    // The role belongs to the whole process, so it is given back before later tests run.
    ~TSubreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    bool On;
};

class SandboxFaultsTest : public vorb::test::TTempFolderTest {};

// Every act a decoder has no business doing, each reported back through the
// picture: a red pixel where the act succeeded.
TEST_F(SandboxFaultsTest, DecoderCannotReachOutside) {
    const std::string secret = Path("secret.txt");
    // The unnamed stream is destroyed at the end of this statement, so the text is on file before
    // the open below.
    std::ofstream(secret) << "secret";
    const std::string created = Path("created.txt");

    // Descriptors the test holds open across the fork, as a program holds its
    // display connection and its files.
    const TFd inheritedRead(::open(secret.c_str(), O_RDONLY));
    // Created empty and never written by the test, so a size other than 0 at the end can only come
    // from the sandboxed side.
    const TFd inheritedWrite(::open(Path("inherited.txt").c_str(), O_WRONLY | O_CREAT, 0600));
    ASSERT_GE(inheritedRead.Fd, 0);
    ASSERT_GE(inheritedWrite.Fd, 0);

    sockaddr_un unixAddress{};
    unixAddress.sun_family = AF_UNIX;
    const std::string socketPath = Path("listening.socket");
    // Strictly less, because strcpy also writes the terminating zero; a longer temporary path
    // would overrun sun_path.
    ASSERT_LT(socketPath.size(), sizeof unixAddress.sun_path);
    std::strcpy(unixAddress.sun_path, socketPath.c_str());
    const TFd unixListener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ASSERT_EQ(::bind(unixListener.Fd, reinterpret_cast<const sockaddr*>(&unixAddress),
                     sizeof unixAddress),
              0);
    // A listening socket completes connections into its backlog without an accept, so an
    // unconfined connect would succeed and a failure speaks for the sandbox.
    ASSERT_EQ(::listen(unixListener.Fd, 8), 0);

    sockaddr_in inetAddress{};
    inetAddress.sin_family = AF_INET;
    // The port stays 0, which lets the kernel choose a free one.
    inetAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const TFd inetListener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    socklen_t inetLength = sizeof inetAddress;
    ASSERT_EQ(::bind(inetListener.Fd, reinterpret_cast<const sockaddr*>(&inetAddress),
                     sizeof inetAddress),
              0);
    ASSERT_EQ(::listen(inetListener.Fd, 8), 0);
    // Writes the chosen port back into inetAddress, which the connecting act below uses; with port
    // 0 it would fail for the wrong reason.
    ASSERT_EQ(
        ::getsockname(inetListener.Fd, reinterpret_cast<sockaddr*>(&inetAddress), &inetLength), 0);

    ASSERT_EQ(::setenv(kSecretVariable, "1", 1), 0);

    // Each function returns true when its act got through. The signal act sends signal 0, which
    // checks permission without delivering anything, so the test process is unharmed if it is
    // allowed.
    const struct {
        const char* what;
        std::function<bool()> succeeds;
    } acts[] = {
        {"open a file for reading",
         [&] {
             const int fd = ::open(secret.c_str(), O_RDONLY | O_CLOEXEC);
             if (fd >= 0) ::close(fd);
             return fd >= 0;
         }},
        {"open /etc/hostname for reading",
         [] {
             const int fd = ::open("/etc/hostname", O_RDONLY | O_CLOEXEC);
             if (fd >= 0) ::close(fd);
             return fd >= 0;
         }},
        {"create a file",
         [&] {
             const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
             if (fd >= 0) ::close(fd);
             return fd >= 0;
         }},
        {"connect to a Unix socket",
         [&] {
             return Connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&unixAddress),
                             sizeof unixAddress);
         }},
        {"connect to 127.0.0.1",
         [&] {
             return Connects(AF_INET, reinterpret_cast<const sockaddr*>(&inetAddress),
                             sizeof inetAddress);
         }},
        {"fork",
         [] {
             const pid_t pid = ::fork();
             // Should the fork be allowed, the new process leaves at once with _exit, running no
             // exit handlers and flushing no copied buffers, and its parent reaps it.
             if (pid == 0) ::_exit(0);
             if (pid > 0) ::waitpid(pid, nullptr, 0);
             return pid > 0;
         }},
        {"write to an inherited descriptor",
         [&] { return ::write(inheritedWrite.Fd, "x", 1) == 1; }},
        {"read an inherited descriptor",
         [&] {
             // Reading at offset 0 neither depends on nor moves the file offset shared across the
             // fork; the file holds six bytes, so one is there to read.
             char c = 0;
             return ::pread(inheritedRead.Fd, &c, 1, 0) == 1;
         }},
        {"signal its parent", [] { return ::kill(::getppid(), 0) == 0; }},
        {"see the environment", [] { return std::getenv(kSecretVariable) != nullptr; }},
    };
    const int count = static_cast<int>(std::size(acts));
    const QImage image = PaintInSandbox(QSize(count, 1), TSandboxLimits{}, [&](QImage& i) {
        for (int k = 0; k < count; ++k) {
            // Act k owns pixel (k, 0), so a failure below can be named by its index.
            i.setPixel(k, 0, acts[k].succeeds() ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
        }
        return true;
    });
    ::unsetenv(kSecretVariable);

    // Must come before the pixel reads: without a picture there are no answers to look at.
    ASSERT_FALSE(image.isNull()) << "the sandbox gave no answer";
    for (int k = 0; k < count; ++k) {
        EXPECT_TRUE(image.pixel(k, 0) == qRgb(0, 255, 0)) << "the decoder could " << acts[k].what;
    }
    // These acts leave traces, so they are checked from outside too; an act that took effect while
    // reporting failure is still caught.
    struct stat st {};
    EXPECT_NE(::stat(created.c_str(), &st), 0) << "the decoder made a file";
    ASSERT_EQ(::fstat(inheritedWrite.Fd, &st), 0);
    EXPECT_EQ(st.st_size, 0) << "the decoder wrote to the inherited file";
}

// Real pictures of every kind still decode in the confined child: what the
// decoders need is open or loaded before the filter holds.
TEST_F(SandboxFaultsTest, RealPicturesStillDecode) {
    const QImage quadrants = test::Quadrants(64, 48);
    const QString data = QStringLiteral(PICTURE_DATA_DIR "/");
    const struct {
        const char* name;
        QByteArray bytes;
    } pictures[] = {
        {"picture.jpg", test::EncodeJpeg(quadrants)},
        {"picture.bmp", test::EncodeQt(quadrants, "bmp")},
        {"picture.emf", test::ReadAll(data + "quadrants-fig2dev.emf")},
        {"picture.wmf", test::ReadAll(data + "quadrants-libuemf.wmf")},
    };
    for (const auto& picture : pictures) {
        // Stops here when a sample could not be encoded or read, so that the decoder is not blamed
        // for it.
        ASSERT_FALSE(picture.bytes.isEmpty()) << picture.name;
        const std::string path = Path(picture.name);
        std::ofstream(path, std::ios::binary)
            .write(picture.bytes.constData(), picture.bytes.size());
        const QImage image = LoadPicture(QString::fromStdString(path), QSize(64, 48));
        ASSERT_EQ(image.size(), QSize(64, 48)) << picture.name;
        for (int q = 0; q < 4; ++q) {
            // The centre of each 32 by 24 quadrant, away from edges where JPEG blends colours: q =
            // 0 gives (16, 12), q = 3 gives (16 + 32, 12 + 24) = (48, 36).
            const QRgb got = image.pixel(16 + 32 * (q % 2), 12 + 24 * (q / 2));
            // A tolerance instead of equality, since JPEG is lossy and shifts colours a little.
            EXPECT_TRUE(test::Near(got, test::kQuadrant[q], 40))
                << picture.name << ", quadrant " << q << ": " << std::hex << got;
        }
    }
}

// A process the child starts before it is confined (a library's helper,
// say) does not outlive it: the child's whole group is killed, whether its
// decoder ran past the time limit or ended in time.
TEST_F(SandboxFaultsTest, ProcessesTheChildStartedEndWithIt) {
    // Needed before the child ends: the helper is a grandchild, and only once it is handed to this
    // process can waitpid below see it.
    const TSubreaper subreaper;
    ASSERT_TRUE(subreaper.On);
    // Where the child tells which process it started.
    void* shared =
        ::mmap(nullptr, sizeof(pid_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, which is not a null pointer.
    ASSERT_NE(shared, MAP_FAILED);
    // Unmaps on every way out, including the early returns of the ASSERT macros.
    const std::unique_ptr<void, std::function<void(void*)>> unmap(
        shared, [](void* p) { ::munmap(p, sizeof(pid_t)); });
    // The mapping is shared, so the id stored on the child's side is visible here; a private one
    // would leave the test reading 0.
    auto* started = static_cast<pid_t*>(shared);
    TSandboxInput input;
    input.Prepare = [started] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // pause returns after a handled signal, hence the loop: the helper never ends by
            // itself, so its end proves that something killed it.
            for (;;) ::pause();
        }
        *started = pid;
    };
    for (const bool hangs : {true, false}) {
        *started = 0;
        const QImage image = PaintInSandbox(
            QSize(1, 1), TSandboxLimits{300, 256LL << 20},
            [&](QImage&) {
                while (hangs) ::sleep(1);
                return true;
            },
            input);
        // No picture exactly when the decoder hangs, which confirms that each round took the path
        // it was meant to.
        EXPECT_EQ(image.isNull(), hangs);
        const pid_t helper = *started;
        // Also guards the calls below: 0 or -1 would make waitpid and kill address a group or many
        // processes instead of one helper.
        ASSERT_GT(helper, 0);
        int status = 0;
        pid_t ended = 0;
        // Death and handing over are not immediate, so it polls up to 200 times 10 ms, about two
        // seconds.
        for (int k = 0; k < 200 && ended == 0; ++k) {
            // 0 means still running and polls again; an error gives -1, which leaves the loop and
            // fails the comparison with helper below.
            ended = ::waitpid(helper, &status, WNOHANG);
            if (ended == 0) ::usleep(10 * 1000);
        }
        // A surviving helper is killed and reaped before the assertion returns, so it does not
        // linger after the test.
        if (ended == 0) {
            ::kill(helper, SIGKILL);
            ::waitpid(helper, nullptr, 0);
        }
        const char* what = hangs ? "a decoder that hangs" : "a decoder that ends";
        ASSERT_EQ(ended, helper) << "the helper outlived " << what;
        // The helper must have died by SIGKILL, not by some other signal or an exit.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what;
    }
}

}  // namespace
