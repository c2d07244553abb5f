// SPDX-License-Identifier: MIT
#include "RegularFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using vorb::files::TReadStatus;

// Checks on real files that ReadRegularFile returns bytes only for a regular file within the
// caller's limit, and that IsRegularOrAbsent accepts a regular file or an unused name. Each test
// makes its files first, with ASSERT on the system calls, so a failed setup ends it before the
// checks. Links are judged by what they lead to.
class RegularFileTest : public vorb::test::TTempFolderTest {
protected:
    void Write(const std::string& name, const std::string& bytes) const {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the test goes on.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
};

TEST_F(RegularFileTest, ReadsRegularFilesAndRefusesEverythingElse) {
    Write("plain", "abc");
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(Path("plain").c_str(), Path("link").c_str()), 0);
    ASSERT_EQ(::symlink(Path("fifo").c_str(), Path("link-to-fifo").c_str()), 0);
    const struct {
        std::string path;
        TReadStatus status;
    } cases[] = {
        {Path("plain"), TReadStatus::Ok},
        {Path("link"), TReadStatus::Ok},
        {Path("fifo"), TReadStatus::NotRegular},  // no writer: a blocking open would hang
        {Path("link-to-fifo"), TReadStatus::NotRegular},
        {Path("folder"), TReadStatus::NotRegular},
        {"/dev/zero", TReadStatus::NotRegular},  // endless: only read, never written
        {Path("missing"), TReadStatus::OpenFailed},
    };
    for (const auto& c : cases) {
        // The limit of 1048576 bytes is far above the three in "abc", so size decides no case
        // here.
        const auto result = vorb::files::ReadRegularFile(c.path, 1 << 20);
        EXPECT_EQ(result.Status, c.status) << c.path;
        if (c.status == TReadStatus::Ok) {
            EXPECT_EQ(result.Bytes, "abc");
        }
    }
}

TEST_F(RegularFileTest, BoundsWhatIsRead) {
    Write("big", std::string(1001, 'x'));
    // The limit is inclusive: 1001 bytes are refused at 1000 and read at 1001.
    EXPECT_EQ(vorb::files::ReadRegularFile(Path("big"), 1000).Status, TReadStatus::TooLarge);
    EXPECT_TRUE(vorb::files::ReadRegularFile(Path("big"), 1001).ok());
}

TEST_F(RegularFileTest, WritableTargetsAreRegularFilesOrNothing) {
    Write("plain", "abc");
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(Path("fifo").c_str(), Path("link-to-fifo").c_str()), 0);
    // Nothing creates "nowhere", so stat() fails with ENOENT here just as for "missing"; only a
    // look at the link itself tells them apart.
    ASSERT_EQ(::symlink(Path("nowhere").c_str(), Path("dangling").c_str()), 0);
    EXPECT_TRUE(vorb::files::IsRegularOrAbsent(Path("plain")));
    EXPECT_TRUE(vorb::files::IsRegularOrAbsent(Path("missing")));
    EXPECT_FALSE(vorb::files::IsRegularOrAbsent(Path("fifo")));
    EXPECT_FALSE(vorb::files::IsRegularOrAbsent(Path("link-to-fifo")));
    // A dangling link would be written through to wherever it points.
    EXPECT_FALSE(vorb::files::IsRegularOrAbsent(Path("dangling")));
}

}  // namespace
