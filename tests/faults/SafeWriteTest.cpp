// Replacing a file: special files are refused unopened, a full disk or a
// folder we may not write never costs the old contents.
#include "SafeWrite.h"
#include "TempFolder.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

using vorb::files::TWriteStatus;
using vorb::files::WriteFileSafely;

constexpr uid_t kNobody = 65534;

class SafeWriteTest : public vorb::test::TTempFolderTest {
protected:
    void SetUp() override {
        TTempFolderTest::SetUp();
        ASSERT_FALSE(m_dir.empty());
        ::chmod(m_dir.c_str(), 0755);  // nobody must reach the folders inside
    }
    void TearDown() override {
        if (m_mounted) ::umount(m_dir.c_str());
        TTempFolderTest::TearDown();
    }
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
        std::set<std::string> names;
        DIR* dir = ::opendir(folder.empty() ? m_dir.c_str() : Path(folder).c_str());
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
    // Runs body in a child process as nobody (root would ignore the folder's
    // write bits) and gives its exit code.
    template <class Body>
    int AsNobody(Body body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
            ::_exit(body());
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
    }
    bool m_mounted = false;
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
    // A new file needs the folder: the system's refusal stands.
    EXPECT_EQ(AsNobody([&] { return WriteFileSafely(absent, "x").Error; }), EACCES);
    if (!small) GTEST_SKIP() << "cannot mount a small tmpfs for the full-disk half";
    EXPECT_EQ(AsNobody([&] { return WriteFileSafely(file, std::string(200 * 1024, 'n')).Error; }),
              ENOSPC);
    EXPECT_EQ(Read("locked/a.vorb"), "shorter");
    EXPECT_EQ(Names("locked"), std::set<std::string>{"a.vorb"});
}

}  // namespace
