// SPDX-License-Identifier: MIT
// What a start says of the saves a killed process left unfinished: one line
// each on standard error, in the interface language; and the real program
// putting a file's old contents back when it starts.
#include "InterruptedSaves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "LanguageTables.h"
#include "TempHome.h"

namespace vorb {
namespace {

using files::TRecovery;
using files::TRecoveryOutcome;
using test::U;

class InterruptedSaves : public test::TTempHome {};

TEST_F(InterruptedSaves, EachIsToldOfInOneLineInTheLanguage) {
    const struct {
        TRecovery recovery;
        const char* english;
        const char* russian;
    } cases[] = {
        {{TRecoveryOutcome::Restored, "/home/u/a.vorb", "", 0},
         "vorb: a save of /home/u/a.vorb was interrupted; the file's old contents were put back\n",
         "vorb: сохранение /home/u/a.vorb было прервано; прежнее содержимое файла "
         "восстановлено\n"},
        // A "%" of a name is no place for a value.
        {{TRecoveryOutcome::Replaced, "/u/b%2.rle", "/s/vorb/0123456789abcdef-b%2.rle", 0},
         "vorb: a save of /u/b%2.rle was interrupted, and the file has been replaced or removed "
         "since; its old contents are kept in /s/vorb/0123456789abcdef-b%2.rle\n",
         "vorb: сохранение /u/b%2.rle было прервано, а файл с тех пор заменён или удалён; его "
         "прежнее содержимое сохранено в /s/vorb/0123456789abcdef-b%2.rle\n"},
        {{TRecoveryOutcome::Failed, "/u/c\nd.vorb", "/s/vorb/0123456789abcdef-c\nd.vorb", EROFS},
         "vorb: a save of /u/c d.vorb was interrupted, and its old contents could not be put "
         "back: Read-only file system; they are kept in /s/vorb/0123456789abcdef-c d.vorb\n",
         "vorb: сохранение /u/c d.vorb было прервано, и прежнее содержимое файла не удаётся "
         "восстановить: Read-only file system; оно сохранено в /s/vorb/0123456789abcdef-c "
         "d.vorb\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecoveryLine(c.recovery, lang::English), U(c.english));
        EXPECT_EQ(RecoveryLine(c.recovery, lang::Russian), U(c.russian));
    }
}

// The start of a script command (the window's start takes the same step)
// finds the save that was interrupted and says so, once.
TEST_F(InterruptedSaves, TheProgramPutsTheOldContentsBackWhenItStarts) {
    const QByteArray old = "x = 3, y = 1\n3o!\n";
    WriteFile(QStringLiteral("line.rle"), old);
    const std::string file = QFile::encodeName(PathOf(QStringLiteral("line.rle"))).toStdString();
    {
        const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        struct stat st {};
        ASSERT_EQ(::fstat(fd, &st), 0);
        files::TOldContents killed;  // let go of without Drop(), as by a killed process
        ASSERT_EQ(killed.Keep(files::StateFolder(), file, fd, st), 0);
        ASSERT_EQ(::pwrite(fd, "garbage", 7, 0), 7);
        ::close(fd);
    }
    const QByteArray run =
        "env -u DISPLAY -u WAYLAND_DISPLAY '" VORB_BINARY "' --info line.rle >out 2>err";
    ASSERT_EQ(std::system(run.constData()), 0);
    EXPECT_EQ(ReadFile(QStringLiteral("err")),
              "vorb: a save of " + QByteArray::fromStdString(file) +
                  " was interrupted; the file's old contents were put back\n");
    EXPECT_TRUE(ReadFile(QStringLiteral("out")).contains("population: 3\n"));
    EXPECT_EQ(ReadFile(QStringLiteral("line.rle")), old);
    ASSERT_EQ(std::system(run.constData()), 0);
    EXPECT_EQ(ReadFile(QStringLiteral("err")), QByteArray());
}

}  // namespace
}  // namespace vorb
