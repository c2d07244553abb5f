// SPDX-License-Identifier: MIT
// Replacing a file: special files and write-protected files are refused
// unopened, a full disk, a folder we may not write or a process killed at any
// moment never costs the old contents, and the temporaries of killed saves are
// cleared by the next save.
#include "PosixIo.h"
#include "SafeWrite.h"
#include "SaveRecovery.h"
#include "TempFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using vorb::files::TWriteStatus;
using vorb::files::WriteFileSafely;

constexpr uid_t kNobody = 65534;

class SafeWriteTest : public vorb::test::TTempFolderTest {
protected:
    // The state folder, where in-place saves keep the old contents, is one of
    // the test's own, which nobody may write, outside the folder a small disk
    // is mounted over.
    void SetUp() override {
        TTempFolderTest::SetUp();
        ASSERT_FALSE(m_dir.empty());
        ::chmod(m_dir.c_str(), 0755);  // nobody must reach the folders inside
        char state[] = "/tmp/vorb-state-XXXXXX";
        ASSERT_NE(::mkdtemp(state), nullptr);
        m_stateHome = state;
        ASSERT_EQ(::chown(m_stateHome.c_str(), kNobody, kNobody), 0);
        if (const char* old = std::getenv("XDG_STATE_HOME")) m_savedStateHome = old;
        ::setenv("XDG_STATE_HOME", m_stateHome.c_str(), 1);
    }
    void TearDown() override {
        if (m_mounted) ::umount(m_dir.c_str());
        if (m_savedStateHome.empty()) {
            ::unsetenv("XDG_STATE_HOME");
        } else {
            ::setenv("XDG_STATE_HOME", m_savedStateHome.c_str(), 1);
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_stateHome, ignored);
        TTempFolderTest::TearDown();
    }
    std::string StateFolder() const { return m_stateHome + "/vorb"; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::set<std::string> Names(const std::string& folder = "") const {
        return NamesAt(folder.empty() ? m_dir : Path(folder));
    }
    static std::set<std::string> NamesAt(const std::string& folder) {
        std::set<std::string> names;
        DIR* dir = ::opendir(folder.c_str());
        while (dirent* entry = dir ? ::readdir(dir) : nullptr) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        if (dir) ::closedir(dir);
        return names;
    }
    // A file system of 64 KiB over the test folder, so that a large write
    // runs out of space; false where mounting is not allowed.
    bool MountSmallDisk() {
        m_mounted = ::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
        return m_mounted;
    }
    // Starts body in a child process as nobody (root would ignore the
    // folder's write bits); its exit code is body's.
    template <class Body>
    static pid_t StartAsNobody(Body body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
            ::_exit(body());
        }
        return pid;
    }
    static int ExitCode(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
    }
    template <class Body>
    static int AsNobody(Body body) {
        return ExitCode(StartAsNobody(body));
    }
    bool m_mounted = false;
    std::string m_stateHome;
    std::string m_savedStateHome;
};

TEST_F(SafeWriteTest, ReplacesRegularFilesAndRefusesEverythingElse) {
    ::umask(022);
    Write("old", "old contents");
    ::chmod(Path("old").c_str(), 0640);
    Write("target", "x");
    ASSERT_EQ(::symlink(Path("target").c_str(), Path("link").c_str()), 0);
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(Path("fifo").c_str(), Path("link-to-fifo").c_str()), 0);
    ASSERT_EQ(::symlink(Path("nowhere").c_str(), Path("dangling").c_str()), 0);
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0700), 0);
    const struct {
        std::string name;
        TWriteStatus status;
        int error;
        mode_t mode;  // of the file written, 0 when refused
    } cases[] = {
        {"new", TWriteStatus::Ok, 0, 0644},
        {"old", TWriteStatus::Ok, 0, 0640},
        {"link", TWriteStatus::Ok, 0, 0644},       // written through, the link stays
        {"fifo", TWriteStatus::NotRegular, 0, 0},  // opening it would wait for a reader
        {"link-to-fifo", TWriteStatus::NotRegular, 0, 0},
        {"dangling", TWriteStatus::NotRegular, 0, 0},
        {"folder", TWriteStatus::NotRegular, 0, 0},
        {"no/such/folder", TWriteStatus::Failed, ENOENT, 0},
    };
    for (const auto& c : cases) {
        const auto result = WriteFileSafely(Path(c.name), "new bytes");
        EXPECT_EQ(result.Status, c.status) << c.name;
        EXPECT_EQ(result.Error, c.error) << c.name;
        if (c.status != TWriteStatus::Ok) continue;
        EXPECT_EQ(Read(c.name), "new bytes") << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(Path(c.name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
    }
    struct stat st {};
    ASSERT_EQ(::lstat(Path("link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat(Path("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // No file of our own was left behind.
    EXPECT_EQ(Names(), (std::set<std::string>{"dangling", "fifo", "folder", "link", "link-to-fifo",
                                              "new", "old", "target"}));
}

TEST_F(SafeWriteTest, FullDiskKeepsTheOldFileAndSaysWhy) {
    if (!MountSmallDisk()) GTEST_SKIP() << "cannot mount a small tmpfs here";
    Write("old", "old contents");
    const auto result = WriteFileSafely(Path("old"), std::string(200 * 1024, 'n'));
    EXPECT_EQ(result.Status, TWriteStatus::Failed);
    EXPECT_EQ(result.Error, ENOSPC);
    EXPECT_EQ(Read("old"), "old contents");
    EXPECT_EQ(Names(), std::set<std::string>{"old"});
}

TEST_F(SafeWriteTest, FileInAFolderWeMayNotWriteIsRewrittenInPlace) {
    const bool small = MountSmallDisk();  // also the restore after a full disk
    ASSERT_EQ(::mkdir(Path("locked").c_str(), 0755), 0);
    Write("locked/a.vorb", std::string(1000, 'o'));
    ASSERT_EQ(::chown(Path("locked/a.vorb").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(Path("locked").c_str(), 0555), 0);

    const std::string file = Path("locked/a.vorb");
    const std::string absent = Path("locked/b.vorb");
    EXPECT_EQ(AsNobody([&] {
                  const auto r = WriteFileSafely(file, "shorter");
                  return r.ok() ? 0 : r.Error;
              }),
              0);
    EXPECT_EQ(Read("locked/a.vorb"), "shorter");
    // The old contents were kept while the file was rewritten, in a folder
    // of the user's own, and are gone again.
    struct stat state {};
    ASSERT_EQ(::stat(StateFolder().c_str(), &state), 0);
    EXPECT_EQ(state.st_mode & 07777, 0700u);
    EXPECT_EQ(NamesAt(StateFolder()), std::set<std::string>{});
    // A new file needs the folder: the system's refusal stands.
    EXPECT_EQ(AsNobody([&] { return WriteFileSafely(absent, "x").Error; }), EACCES);
    if (!small) GTEST_SKIP() << "cannot mount a small tmpfs for the full-disk half";
    EXPECT_EQ(AsNobody([&] { return WriteFileSafely(file, std::string(200 * 1024, 'n')).Error; }),
              ENOSPC);
    EXPECT_EQ(Read("locked/a.vorb"), "shorter");
    EXPECT_EQ(Names("locked"), std::set<std::string>{"a.vorb"});
    EXPECT_EQ(NamesAt(StateFolder()), std::set<std::string>{});
}

// With no copy of the old contents there is nothing to put back after a
// crash: the save is refused and the file stays as it was.
TEST_F(SafeWriteTest, InPlaceSaveWithNowhereToKeepTheOldContentsIsRefused) {
    ASSERT_EQ(::mkdir(Path("locked").c_str(), 0755), 0);
    const std::string old(200 * 1024, 'o');
    Write("locked/a.vorb", old);
    ASSERT_EQ(::chown(Path("locked/a.vorb").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(Path("locked").c_str(), 0555), 0);
    ASSERT_EQ(::mkdir(Path("roots").c_str(), 0755), 0);
    const struct {
        const char* name;
        std::function<bool()> prepare;  // false when the case cannot be made here
        int error;
    } cases[] = {
        {"a state folder nobody may write",
         [&] { return ::setenv("XDG_STATE_HOME", Path("roots").c_str(), 1) == 0; }, EACCES},
        {"a full state folder",
         [&] {
             ::setenv("XDG_STATE_HOME", m_stateHome.c_str(), 1);
             return ::mount("tmpfs", m_stateHome.c_str(), "tmpfs", 0,
                            "size=64k,mode=0700,uid=65534,gid=65534") == 0;
         },
         ENOSPC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.prepare()) {
            ADD_FAILURE() << "cannot make the case here";
            continue;
        }
        EXPECT_EQ(AsNobody([&] { return WriteFileSafely(Path("locked/a.vorb"), "new").Error; }),
                  c.error);
        EXPECT_EQ(Read("locked/a.vorb"), old);
        EXPECT_EQ(NamesAt(StateFolder()), std::set<std::string>{});
    }
    ::umount(m_stateHome.c_str());
}

// A file made read-only stays as it is, whoever may write its folder; root
// is held to the mode's write bits as well.
TEST_F(SafeWriteTest, WriteProtectedFilesAreRefused) {
    const struct {
        const char* name;
        mode_t mode;
        uid_t owner;
        bool refused;
    } cases[] = {
        {"mine-0444", 0444, 0, true},
        {"mine-0466", 0466, 0, true},  // others may write it, but its owner may not
        {"mine-0644", 0644, 0, false},
        {"nobodys-0644", 0644, kNobody, false},  // writable by its owner
        {"nobodys-0444", 0444, kNobody, true},
    };
    for (const auto& c : cases) {
        Write(c.name, "old");
        ASSERT_EQ(::chown(Path(c.name).c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(Path(c.name).c_str(), c.mode), 0);
        const auto result = WriteFileSafely(Path(c.name), "new");
        EXPECT_EQ(result.Status, c.refused ? TWriteStatus::Failed : TWriteStatus::Ok) << c.name;
        EXPECT_EQ(result.Error, c.refused ? EACCES : 0) << c.name;
        EXPECT_EQ(Read(c.name), c.refused ? "old" : "new") << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(Path(c.name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
    }
    ASSERT_EQ(::symlink(Path("mine-0444").c_str(), Path("link").c_str()), 0);
    EXPECT_EQ(WriteFileSafely(Path("link"), "new").Error, EACCES);
    EXPECT_EQ(Read("mine-0444"), "old");
    // Without root, access() refuses: a file of root's in a folder nobody may
    // write, and nobody's own file made read-only.
    ASSERT_EQ(::mkdir(Path("open").c_str(), 0755), 0);
    ASSERT_EQ(::chown(Path("open").c_str(), kNobody, kNobody), 0);
    Write("open/roots", "old");
    Write("open/own", "old");
    ASSERT_EQ(::chown(Path("open/own").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(Path("open/own").c_str(), 0444), 0);
    for (const char* name : {"open/roots", "open/own"}) {
        EXPECT_EQ(AsNobody([&] { return WriteFileSafely(Path(name), "new").Error; }), EACCES)
            << name;
        EXPECT_EQ(Read(name), "old") << name;
    }
    EXPECT_EQ(Names("open"), (std::set<std::string>{"own", "roots"}));
    EXPECT_EQ(Names(), (std::set<std::string>{"link", "mine-0444", "mine-0466", "mine-0644",
                                              "nobodys-0444", "nobodys-0644", "open"}));
}

// Old and new bytes differ at every offset (old below 0x80, new above) and
// change along the file, so a block in the wrong place shows too.
std::string Contents(std::size_t size, bool fresh) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        const auto v =
            static_cast<unsigned>(i * 2654435761u >> 11) ^ static_cast<unsigned>(i >> 12);
        bytes[i] = static_cast<char>(fresh ? 0x80 | (v & 0x7f) : v & 0x7f);
    }
    return bytes;
}

bool IsNewAt(int fd, off_t offset) {
    unsigned char c = 0;
    return ::pread(fd, &c, 1, offset) == 1 && (c & 0x80) != 0;
}

using Clock = std::chrono::steady_clock;

// A save of several MB killed at moments spread over all of it, on both
// paths: rewritten in place (in a folder the user nobody may not write) and replaced
// by rename. After the restore the next start makes, the file holds exactly
// the old bytes or exactly the new ones, and nothing is left behind.
TEST_F(SafeWriteTest, KilledSaveLeavesTheOldOrTheNewBytes) {
    const std::string old = Contents(8 << 20, false);
    const std::string fresh = Contents(12 << 20, true);
    ASSERT_EQ(::mkdir(Path("locked").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(Path("open").c_str(), 0755), 0);
    ASSERT_EQ(::chown(Path("open").c_str(), kNobody, kNobody), 0);
    for (const char* name : {"locked/big.vorb", "open/big.vorb"}) {
        Write(name, old);
        ASSERT_EQ(::chown(Path(name).c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(Path("locked").c_str(), 0555), 0);

    for (const bool inPlace : {true, false}) {
        const std::string name = inPlace ? "locked/big.vorb" : "open/big.vorb";
        const std::string file = Path(name);
        SCOPED_TRACE(name);
        auto save = [&] {
            return StartAsNobody([&] { return WriteFileSafely(file, fresh).ok() ? 0 : 1; });
        };
        // Starts a save, waits until ready() says it got that far, then for
        // delay, and kills it; polls the file's bytes through fd.
        auto saveAndKill = [&](const std::function<bool()>& ready, Clock::duration delay) {
            const pid_t pid = save();
            int status = 0;
            const auto giveUp = Clock::now() + std::chrono::seconds(30);
            while (!ready() && Clock::now() < giveUp)
                if (::waitpid(pid, &status, WNOHANG) == pid) return;
            std::this_thread::sleep_for(delay);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        };
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const off_t last = static_cast<off_t>(fresh.size()) - 1;

        // One whole save first: when its first and last new bytes show, when it ends.
        const auto start = Clock::now();
        auto firstNew = start, lastNew = start;
        const pid_t pid = save();
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) != pid) {
            if (firstNew == start && IsNewAt(fd, 0)) firstNew = Clock::now();
            if (lastNew == start && IsNewAt(fd, last)) lastNew = Clock::now();
        }
        const auto end = Clock::now();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ::close(fd);

        struct TKill {
            std::function<bool()> ready;
            Clock::duration delay;
        };
        std::vector<TKill> kills;
        int refd = -1;
        const auto always = [] { return true; };
        constexpr int kSteps = 8;
        if (!inPlace) {
            // The old file is never opened for writing: moments all through.
            for (int k = 0; k < 3 * kSteps; ++k)
                kills.push_back({always, (end - start) * k / (3 * kSteps)});
        }
        for (int k = 0; inPlace && k < kSteps; ++k) {
            // Before the first new byte: starting, keeping the old contents.
            kills.push_back({always, (firstNew - start) * k / kSteps});
            // While the new bytes go in, at offsets all over the file.
            for (const int half : {0, 1}) {
                const off_t at =
                    static_cast<off_t>(fresh.size()) * (4 * k + 2 * half + 1) / (4 * kSteps);
                kills.push_back({[&refd, at] { return IsNewAt(refd, at); }, {}});
            }
            // After the last: syncing, clearing up.
            kills.push_back(
                {[&refd, last] { return IsNewAt(refd, last); }, (end - lastNew) * k / kSteps});
        }

        int halfNew = 0;
        for (std::size_t k = 0; k < kills.size(); ++k) {
            SCOPED_TRACE("kill " + std::to_string(k));
            Write(name, old);  // the same file again, as nobody's
            refd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(refd, 0);
            saveAndKill(kills[k].ready, kills[k].delay);
            ::close(refd);
            const std::string left = Read(name);
            const bool mixed = left != old && left != fresh;
            halfNew += mixed;
            // The next start, as the same user.
            const int told = AsNobody([&] {
                const auto found = vorb::files::RestoreInterruptedSaves(vorb::files::StateFolder());
                if (found.empty()) return 0;
                return found.size() == 1 &&
                               found[0].Outcome == vorb::files::TRecoveryOutcome::Restored &&
                               found[0].Path == file
                           ? 1
                           : 2;
            });
            EXPECT_NE(told, 2);
            EXPECT_TRUE(!mixed || told == 1) << "a half-new file was not put back";
            const std::string after = Read(name);
            EXPECT_TRUE(after == old || after == fresh)
                << "the file holds " << after.size() << " bytes, neither the old nor the new";
            EXPECT_EQ(NamesAt(StateFolder()), std::set<std::string>{});
        }
        // Kills while the file was being rewritten are what the copy is for.
        EXPECT_TRUE(!inPlace || halfNew > 0) << "no kill came while the file was half new";
        // Whatever temporaries the kills left, the next save clears.
        EXPECT_EQ(ExitCode(save()), 0);
        EXPECT_EQ(Names(inPlace ? "locked" : "open"), std::set<std::string>{"big.vorb"});
        EXPECT_EQ(Read(name), fresh);
    }
}

// What killed saves left beside their files goes with the next save into the
// folder: only regular files of ours shaped like our temporaries whose lock
// no live save holds.
TEST_F(SafeWriteTest, TheNextSaveRemovesOnlyTheTemporariesOfKilledSaves) {
    const std::set<std::string> stale = {".a.vorb.0123abcd", ".glider.rle.deadbeef"};
    const std::set<std::string> others = {
        ".a.vorb.89abcdef",   // a live save holds its lock
        "a.vorb.0123abcd",    // not hidden
        ".a.vorb.0123abc",    // seven digits
        ".a.vorb.0123ABCD",   // we write lower case
        ".a.vorb-0123abcd",   // no dot before the digits
        "..0123abcd",         // no name
        ".nobodys.0123abcd",  // another user's
        "elsewhere",
    };
    for (const auto& name : stale) Write(name, "x");
    for (const auto& name : others) Write(name, "x");
    ASSERT_EQ(::chown(Path(".nobodys.0123abcd").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::mkdir(Path(".folder.0123abcd").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(Path("elsewhere").c_str(), Path(".link.0123abcd").c_str()), 0);
    ASSERT_EQ(::mkfifo(Path(".fifo.0123abcd").c_str(), 0600), 0);
    const int live = ::open(Path(".a.vorb.89abcdef").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileSafely(Path("a.vorb"), "new").ok());
    std::set<std::string> kept = others;
    kept.insert({"a.vorb", ".folder.0123abcd", ".link.0123abcd", ".fifo.0123abcd"});
    EXPECT_EQ(Names(), kept);
    EXPECT_EQ(Read(".link.0123abcd"), "x");
    // Once its save is gone, the lock can be had and the file goes too.
    ::close(live);
    ASSERT_TRUE(WriteFileSafely(Path("new.rle"), "new").ok());
    kept.erase(".a.vorb.89abcdef");
    kept.insert("new.rle");
    EXPECT_EQ(Names(), kept);
}

}  // namespace

// The calls that put a save on the disk, each logged and one of them made to
// fail on demand (the given time it is made): a file's fsync and close are
// told from a folder's by the descriptor's kind.
class TDiskCallLog {
public:
    explicit TDiskCallLog(std::string failing = "", int error = EIO, int time = 1) {
        s_log = this;
        m_failing = std::move(failing);
        m_error = error;
        m_time = time;
        m_saved = vorb::files::DiskCalls();
        vorb::files::DiskCalls() = {&Fsync, &Close, &Rename};
    }
    ~TDiskCallLog() {
        vorb::files::DiskCalls() = m_saved;
        s_log = nullptr;
    }
    TDiskCallLog(const TDiskCallLog&) = delete;
    TDiskCallLog& operator=(const TDiskCallLog&) = delete;
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    static std::string Kind(int fd) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? "folder" : "file";
    }
    // Logs the call; true when it is the one to fail, with errno set.
    static bool Fails(const std::string& call) {
        s_log->m_calls.push_back(call);
        if (call != s_log->m_failing || --s_log->m_time != 0) return false;
        errno = s_log->m_error;
        return true;
    }
    static int Fsync(int fd) { return Fails("fsync " + Kind(fd)) ? -1 : ::fsync(fd); }
    static int Close(int fd) {
        // The descriptor goes either way, as close() leaves it after an error.
        const bool fails = Fails("close " + Kind(fd));
        const int closed = ::close(fd);
        return fails ? -1 : closed;
    }
    static int Rename(const char* from, const char* to) {
        return Fails("rename") ? -1 : ::rename(from, to);
    }

    static inline TDiskCallLog* s_log = nullptr;
    std::string m_failing;
    int m_error = 0;
    int m_time = 1;
    std::vector<std::string> m_calls;
    vorb::files::TDiskCalls m_saved{};
};

TEST_F(SafeWriteTest, TheNewFileReachesTheDiskBeforeItsNameAndTheNameAfter) {
    Write("target", "old");
    TDiskCallLog log;
    ASSERT_TRUE(WriteFileSafely(Path("target"), "new").ok());
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"fsync file", "close file", "rename",
                                                     "fsync folder", "close folder"}));
    EXPECT_EQ(Read("target"), "new");
}

// Some file systems cannot sync a folder at all and say so with EINVAL:
// there is nothing more to be had from them, and the save stands.
TEST_F(SafeWriteTest, AFolderThatCannotBeSyncedAtAllLeavesTheSaveDone) {
    Write("target", "old");
    TDiskCallLog log("fsync folder", EINVAL);
    EXPECT_TRUE(WriteFileSafely(Path("target"), "new").ok());
    EXPECT_EQ(Read("target"), "new");
}

TEST_F(SafeWriteTest, EveryFailingStepOfASaveFailsTheSave) {
    const struct {
        const char* failing;
        int error;
        const char* left;  // what the target holds afterwards
    } cases[] = {
        // Before the rename the old file is all there is under the name.
        {"fsync file", EIO, "old"},
        {"close file", EDQUOT, "old"},
        {"rename", EXDEV, "old"},
        // After it the bytes are in place, but a power cut may still undo that.
        {"fsync folder", EIO, "new"},
        {"close folder", EIO, "new"},
    };
    for (const auto& c : cases) {
        Write("target", "old");
        vorb::files::TWriteResult result;
        {
            TDiskCallLog log(c.failing, c.error);
            result = WriteFileSafely(Path("target"), "new");
        }
        EXPECT_EQ(result.Status, TWriteStatus::Failed) << c.failing;
        EXPECT_EQ(result.Error, c.error) << c.failing;
        EXPECT_EQ(Read("target"), c.left) << c.failing;
        EXPECT_EQ(Names(), std::set<std::string>{"target"}) << c.failing;
    }
}

TEST_F(SafeWriteTest, EveryFailingStepOfASaveInPlaceFailsTheSave) {
    ASSERT_EQ(::mkdir(Path("locked").c_str(), 0755), 0);
    const std::string file = Path("locked/a.vorb");
    const struct {
        const char* failing;
        int time;
        bool kept;  // the old contents stay in the state folder for the next start
    } cases[] = {
        // Keeping the old contents: the copy, its record, the state folder.
        {"fsync file", 1, false},
        {"fsync file", 2, false},
        {"close file", 1, false},
        {"fsync folder", 1, false},
        // The file's own: its old bytes go back at once, or at the next start.
        {"fsync file", 3, false},
        {"close file", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + " " + std::to_string(c.time));
        ::chmod(Path("locked").c_str(), 0755);
        Write("locked/a.vorb", "old");
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(Path("locked").c_str(), 0555), 0);
        EXPECT_EQ(AsNobody([&] {
                      TDiskCallLog log(c.failing, EIO, c.time);
                      return WriteFileSafely(file, "new").Error;
                  }),
                  EIO);
        EXPECT_EQ(Names("locked"), std::set<std::string>{"a.vorb"});
        EXPECT_EQ(NamesAt(StateFolder()).empty(), !c.kept);
        // The next start, as the same user, puts the old contents back.
        EXPECT_EQ(
            AsNobody([&] {
                return static_cast<int>(vorb::files::RestoreInterruptedSaves(StateFolder()).size());
            }),
            c.kept ? 1 : 0);
        EXPECT_EQ(Read("locked/a.vorb"), "old");
    }
}
