// SPDX-License-Identifier: MIT
// The start after saves were interrupted while rewriting files in place: the
// old contents go back into a file that is still the same file, are kept and
// told of once when it is not, and a save still under way is left alone.
#include "SaveRecovery.h"
#include "TempFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace {

using vorb::files::RestoreInterruptedSaves;
using vorb::files::TOldContents;
using vorb::files::TRecoveryOutcome;

class SaveRecoveryTest : public vorb::test::TTempFolderTest {
protected:
    void TearDown() override {
        if (m_mounted) ::umount(Path("ro").c_str());
        TTempFolderTest::TearDown();
    }
    std::string State() const { return Path("state/vorb"); }
    void Write(const std::string& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::optional<std::string> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::set<std::string> StateNames() const {
        std::set<std::string> names;
        DIR* dir = ::opendir(State().c_str());
        while (dirent* entry = dir ? ::readdir(dir) : nullptr) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        if (dir) ::closedir(dir);
        return names;
    }
    // A save killed after it kept the old contents, and with the file half
    // rewritten: the copy stays, unlocked. Or, given contents, the same save
    // still under way.
    void Interrupt(const std::string& path, const std::string& half,
                   TOldContents* live = nullptr) const {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0) << path;
        struct stat st {};
        ASSERT_EQ(::fstat(fd, &st), 0);
        TOldContents killed;
        TOldContents& copy = live ? *live : killed;
        ASSERT_EQ(copy.Keep(State(), path, fd, st), 0);
        ASSERT_EQ(::pwrite(fd, half.data(), half.size(), 0), ssize_t(half.size()));
        ::close(fd);
    }
    bool m_mounted = false;
};

TEST_F(SaveRecoveryTest, OldContentsGoBackIntoTheSameFileOnly) {
    const std::string old = "old contents of the file";
    const std::string half = "NEW CONTENTS, LONGER THAN THE OLD, HALF WRITTEN";
    const std::string odd = Path("odd\nname\xff.vorb");  // a name's own bytes
    const struct {
        std::string path;
        void (*after)(const std::string& path);   // what happened to the file since
        std::optional<TRecoveryOutcome> outcome;  // none: not told of
        const char* left;  // what the file holds after the restore, nullptr when absent
    } cases[] = {
        {Path("rewritten.vorb"), [](const std::string&) {}, TRecoveryOutcome::Restored, nullptr},
        {odd, [](const std::string&) {}, TRecoveryOutcome::Restored, nullptr},
        {Path("replaced.rle"),
         [](const std::string& path) {
             std::ofstream(path + ".new") << "another file";
             ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
         },
         TRecoveryOutcome::Replaced, "another file"},
        {Path("removed.cells"), [](const std::string& path) { ::unlink(path.c_str()); },
         TRecoveryOutcome::Replaced, nullptr},
    };
    for (const auto& c : cases) {
        Write(c.path, old);
        Interrupt(c.path, half);
        c.after(c.path);
    }
    // A save under way in another process, and one of another user's.
    Write(Path("live.vorb"), old);
    auto live = std::make_unique<TOldContents>();
    Interrupt(Path("live.vorb"), half, live.get());
    const std::set<std::string> ours = StateNames();
    Write(Path("theirs.vorb"), old);
    Interrupt(Path("theirs.vorb"), half);
    for (const std::string& name : StateNames())
        if (!ours.count(name)) {
            ASSERT_EQ(::chown((State() + "/" + name).c_str(), 65534, 65534), 0);
        }
    // A save killed before its record was written, and a record that does not read.
    Write(State() + "/0123456789abcdef.copy", old);
    Write(State() + "/fedcba9876543210.copy", old);
    Write(State() + "/fedcba9876543210.record", "vorb old contents 1\ndevice x\n");

    std::map<std::string, vorb::files::TRecovery> told;
    for (const auto& recovery : RestoreInterruptedSaves(State())) told[recovery.Path] = recovery;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(told.count(c.path), 1u);
        const auto& recovery = told[c.path];
        EXPECT_EQ(recovery.Outcome, *c.outcome);
        if (*c.outcome == TRecoveryOutcome::Restored) {
            EXPECT_EQ(Read(c.path), old);
            EXPECT_TRUE(recovery.Kept.empty());
        } else {
            EXPECT_EQ(Read(c.path), c.left ? std::optional<std::string>(c.left) : std::nullopt);
            EXPECT_EQ(Read(recovery.Kept), old);
            // The copy's id, then the file's name.
            EXPECT_EQ(recovery.Kept.substr(0, State().size() + 1), State() + "/");
            EXPECT_EQ(recovery.Kept.substr(State().size() + 1 + 16),
                      "-" + c.path.substr(c.path.rfind('/') + 1));
        }
    }
    EXPECT_EQ(told.size(), std::size(cases));
    EXPECT_EQ(Read(Path("live.vorb")), half);
    EXPECT_EQ(Read(Path("theirs.vorb")), half);
    // Each is told of once: what is left is the kept copies, the live save's
    // copy and record and the other user's.
    EXPECT_TRUE(RestoreInterruptedSaves(State()).empty());
    std::set<std::string> left = StateNames();
    std::size_t kept = 0;
    for (const auto& [path, recovery] : told) {
        if (recovery.Kept.empty()) continue;
        EXPECT_EQ(left.erase(recovery.Kept.substr(State().size() + 1)), 1u);
        ++kept;
    }
    EXPECT_EQ(kept, 2u);
    EXPECT_EQ(left.size(), 4u);
    for (const std::string& name : left)
        EXPECT_TRUE(name.ends_with(".copy") || name.ends_with(".record")) << name;
    // Once the live save has ended, its copy goes with it.
    live->Drop();
    EXPECT_EQ(StateNames().size(), kept + 2);
}

TEST_F(SaveRecoveryTest, OldContentsThatCannotGoBackAreKeptAndToldOfOnce) {
    ASSERT_EQ(::mkdir(Path("ro").c_str(), 0755), 0);
    if (::mount("tmpfs", Path("ro").c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    m_mounted = true;
    const std::string file = Path("ro/a.vorb");
    Write(file, "old");
    Interrupt(file, "NEW");
    ASSERT_EQ(::mount(nullptr, Path("ro").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const auto told = RestoreInterruptedSaves(State());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Outcome, TRecoveryOutcome::Failed);
    EXPECT_EQ(told[0].Error, EROFS);
    EXPECT_EQ(told[0].Path, file);
    EXPECT_EQ(Read(told[0].Kept), "old");
    EXPECT_EQ(Read(file), "NEW");
    EXPECT_TRUE(RestoreInterruptedSaves(State()).empty());
}

}  // namespace
