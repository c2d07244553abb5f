// SPDX-License-Identifier: MIT
// What the window keeps about files: which names open, the recent list, and
// what a pattern file holds of the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpenableFiles.h"
#include "PatternFileRecord.h"
#include "RecentFiles.h"

namespace vorb {
namespace {

// Table-driven checks on made-up paths, so nothing depends on such files existing. The recent-list
// tests cover the filtering of a whole list, the cleaning that decides when two spellings are
// alike, and then changes to a live list. The pattern-record tests keep a snapshot of an area,
// change the area, and ask whether the two still agree.
TEST(OpenableFiles, TheExtensionAloneTellsInAnyAsciiCase) {
    const struct {
        const char* name;
        bool vorb, opens;
    } cases[] = {
        {"glider.vorb", true, true},
        {"pattern.VORB", true, true},
        {"pattern.Vorb", true, true},
        {"/home/u/My Files/g.vorb", true, true},
        {".vorb", true, true},
        {"glider.rle", false, true},
        {"glider.RLE", false, true},
        {"glider.cells", false, true},
        {"glider.lif", false, true},
        {"glider.LIFE", false, true},
        {"glider.vorb.txt", false, false},
        {"vorb", false, false},
        {"glider.vor", false, false},
        {"glider.vorbs", false, false},
        {"folder.vorb/glider", false, false},
        {"glider.", false, false},
        {"", false, false},
        // Bytes beyond ASCII never match a letter, whatever their case.
        {"glider.\xef\xbd\x96orb", false, false},
        {"glider.vor\xc3\x9f", false, false},
    };
    // Nothing need stand before the dot, so ".vorb" counts, but "vorb" without a dot does not.
    // Only the last part of the path is looked at, which is why "folder.vorb/glider" is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsVorbFileName(c.name), c.vorb);
        EXPECT_EQ(IsOpenableFileName(c.name), c.opens);
    }
}

// The paths are absolute, clean and distinct, so only the limit of eight can shorten such a list.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) files.push_back("/f/" + std::to_string(i) + ".vorb");
    return files;
}

using TList = std::vector<std::string>;

TEST(RecentFiles, EightAbsolutePathsOnceEach) {
    const TList ten = Numbered(10);
    const TList eight(ten.begin(), ten.begin() + 8);
    TList withDuplicate{"/f/0.vorb"};
    // Eleven entries, with "/f/0.vorb" twice at the front. Cutting to eight before dropping
    // duplicates would leave seven, 0 to 6, instead of 0 to 7.
    withDuplicate.insert(withDuplicate.end(), ten.begin(), ten.end());
    const struct {
        const char* name;
        TList in, out;
    } cases[] = {
        {"eight of ten", ten, eight},
        {"the first of two alike stays", {"/a", "/b", "/a"}, {"/a", "/b"}},
        {"alike once cleaned", {"/x/../a", "//a/", "/a/./"}, {"/a"}},
        {"relative and empty names go", {"a.vorb", "", "/b"}, {"/b"}},
        {"duplicates do not count towards eight", withDuplicate, eight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Names are cleaned before they are compared: "/x/../a", "//a/" and "/a/./" all become
        // "/a" and leave one entry. Relative names are dropped, as there is no folder here to
        // complete them.
        EXPECT_EQ(TRecentFiles::Checked(c.in), c.out);
        TRecentFiles recent;
        recent.Set(c.in);
        EXPECT_EQ(recent.Files(), c.out);
    }
}

TEST(RecentFiles, CleanPathKeepsWhatTheFileSystemWouldFind) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/", "/"},
        {"//a", "/a"},
        {"/a/", "/a"},
        {"/a/./b", "/a/b"},
        {"/a/../b", "/b"},
        {"/..", "/.."},
        {"/../a", "/../a"},
        {"/a/b/..", "/a"},
        {"/a//b", "/a/b"},
        {"/a/b/../../..", "/.."},
        {"/.", "/"},
        {"/a/..", "/"},
        {"/a/b/c/../../d/", "/a/d"},
        {"/a/.../b", "/a/.../b"},
    };
    // A ".." removes the folder before it, and one with nothing left to remove is kept. In
    // "/a/b/../../.." the first two cancel b and a, and the third stays as "/..". Three dots are
    // an ordinary name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TRecentFiles::CleanPath(c.in), c.out);
    }
}

TEST(RecentFiles, AnAddedFileComesFirstAndARemovedOneGoes) {
    TRecentFiles recent;
    recent.Set(Numbered(10));
    // The list already holds 0 to 7, so file 5 moves to the front and the size stays eight. The
    // folder has no effect on an absolute path.
    recent.Add("/f/5.vorb", "/anywhere");
    EXPECT_EQ(recent.Files().size(), 8u);
    EXPECT_EQ(TList(recent.Files().begin(), recent.Files().begin() + 3),
              TList({"/f/5.vorb", "/f/0.vorb", "/f/1.vorb"}));
    // A relative name is made absolute against the folder given.
    const struct {
        const char* folder;
        const char* added;
    } cases[] = {{"/home/u", "/home/u/sub/x.vorb"},
                 {"/", "/sub/x.vorb"},
                 {"/home/u/", "/home/u/sub/x.vorb"}};
    // The folder may end in a slash or not; the result has a single slash at the join.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        TRecentFiles fresh;
        fresh.Add("sub/x.vorb", c.folder);
        EXPECT_EQ(fresh.Files(), TList{c.added});
    }
    // The list is now 5, 0, 1, 2, 3, 4, 6, 7. Removing 0 brings 1 to second place, and removing a
    // name that is not there changes nothing.
    recent.Remove("/f/0.vorb");
    recent.Remove("/not/there.vorb");
    EXPECT_EQ(recent.Files().size(), 7u);
    EXPECT_EQ(recent.Files()[1], "/f/1.vorb");
}

TEST(PatternFileRecord, OnlyAnRleFileHoldsTheRuleAndTheModel) {
    TArea area;
    TPatternFileRecord file;
    file.KeepShape(area);
    EXPECT_FALSE(file.ShapeUnsaved(area));  // a .vorb: the history counts everything
    // Picks whichever model the area does not have, so the shape differs from the kept one
    // whatever the default is.
    area.Model = area.Model == amClosed ? amIsland : amClosed;
    EXPECT_FALSE(file.ShapeUnsaved(area));
    const struct {
        pattern::TFormat format;
        bool unsaved;
    } cases[] = {{pattern::TFormat::Rle, true},
                 {pattern::TFormat::Plaintext, false},
                 {pattern::TFormat::Life106, false},
                 {pattern::TFormat::Life105, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        // The kept shape and the area stay the same through the loop; only the format changes the
        // answer.
        file.Format = c.format;
        EXPECT_EQ(file.ShapeUnsaved(area), c.unsaved);
    }
    file.Format = pattern::TFormat::Rle;
    // Keeping the shape again, as after a save, makes the new model the one to compare with.
    file.KeepShape(area);
    EXPECT_FALSE(file.ShapeUnsaved(area));
}

TEST(PatternFileRecord, TheFilesCommentsGoBackWhileTheDescriptionIsTheirs) {
    pattern::TPattern read;
    read.Name = "Glider";
    read.Author = "R. K. Guy";
    read.Description = "The smallest ship";
    TPatternFileRecord file;
    // The second argument is the Description that stands for these comments. It leaves out the
    // author, so the record can give back what the Description alone would lose.
    file.KeepComments(read, "Glider\r\nThe smallest ship");
    TArea area;
    area.Description = "Glider\r\nThe smallest ship";
    ASSERT_TRUE(file.CommentsHold(area));
    EXPECT_EQ(file.Comments.Name, "Glider");
    EXPECT_EQ(file.Comments.Author, "R. K. Guy");
    EXPECT_EQ(file.Comments.Description, "The smallest ship");
    // Once the text differs from the one kept, the file's comments no longer speak for the area.
    area.Description = "edited";
    EXPECT_FALSE(file.CommentsHold(area));
    // After this an empty Description must not pass for a match with a record that holds nothing.
    file.ForgetComments();
    area.Description.clear();
    EXPECT_FALSE(file.CommentsHold(area));  // no file's comments: the Description's lines
}

}  // namespace
}  // namespace vorb
