// SPDX-License-Identifier: MIT
// Hostile command lines: special files named as the population file, a flood
// of arguments, arguments far longer than any path. The check only looks
// files up; it never opens one, so nothing here can block it.
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "CommandLine.h"
#include "Settings.h"
#include "TempHome.h"

namespace vorb {
namespace {

using test::U;

class CommandLineFaults : public test::TTempHome {
protected:
    TCommandLineCheck Check(const QStringList& arguments) const {
        TSettingsStore settings;
        return CheckCommandLine(arguments, U("/usr/bin/vorb"), settings);
    }
    QByteArray Bytes(const char* name) const { return QFile::encodeName(PathOf(U(name))); }
};

enum class TOutcome { Start, NotFound, WrongType };

void ExpectOutcome(const TCommandLineCheck& check, TOutcome outcome, const QString& named) {
    switch (outcome) {
        case TOutcome::Start:
            EXPECT_EQ(check.Action, TCommandLineAction::Start) << check.Message.Text.toStdString();
            EXPECT_EQ(check.CommandLineFile, named);
            break;
        case TOutcome::NotFound:
            EXPECT_EQ(check.Action, TCommandLineAction::Fail);
            EXPECT_TRUE(check.Message.Text.startsWith(U("It is not possible to find the file ") +
                                                      named + u'.'));
            break;
        case TOutcome::WrongType:
            EXPECT_EQ(check.Action, TCommandLineAction::Fail);
            EXPECT_TRUE(check.Message.Text.startsWith(named + u'\n'));
            break;
    }
}

// A FIFO exists and is handed on (the reader refuses it); what does not exist
// or is a folder, also through a link, is not found.
TEST_F(CommandLineFaults, SpecialFilesAreOnlyLookedUp) {
    ASSERT_EQ(::mkfifo(Bytes("pipe.vorb").constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(Bytes("pipe.txt").constData(), 0600), 0);
    ASSERT_EQ(::symlink(Bytes("pipe.vorb").constData(), Bytes("to-pipe.vorb").constData()), 0);
    ASSERT_EQ(::symlink(Bytes("nowhere").constData(), Bytes("dangling.vorb").constData()), 0);
    MakeFolder(U("folder"));
    ASSERT_EQ(::symlink(Bytes("folder").constData(), Bytes("to-folder.vorb").constData()), 0);
    const struct {
        const char* argument;
        TOutcome outcome;
    } cases[] = {
        {"pipe.vorb", TOutcome::Start},         {"to-pipe.vorb", TOutcome::Start},
        {"pipe.txt", TOutcome::WrongType},      {"dangling.vorb", TOutcome::NotFound},
        {"to-folder.vorb", TOutcome::NotFound}, {"/dev/null", TOutcome::WrongType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        ExpectOutcome(Check({U(c.argument)}), c.outcome, U(c.argument));
    }
}

// The number of arguments the shell passes is bounded only by its limits;
// the rebuilt name takes time in proportion to them.
TEST_F(CommandLineFaults, EightyThousandArguments) {
    WriteFile(U("a b.vorb"));
    QStringList found = {U("a"), U("b.vorb")};
    QStringList missing = {U("none.vorb")};
    for (int i = 0; i < 80000; ++i) {
        found.append(U("x"));
        missing.append(QString::number(i));
    }
    ExpectOutcome(Check(found), TOutcome::Start, U("a b.vorb"));
    ExpectOutcome(Check(missing), TOutcome::NotFound, U("none.vorb"));
}

TEST_F(CommandLineFaults, ArgumentsLongerThanAnyPath) {
    const QString longName = QString(300, u'n') + U(".vorb");  // beyond a name's 255 bytes
    const QString huge = QString(1 << 20, u'h');
    ExpectOutcome(Check({longName}), TOutcome::NotFound, longName);
    ExpectOutcome(Check({huge, U("tail.vorb")}), TOutcome::NotFound, huge);
    // A slash command of a megabyte is told apart and named as typed.
    const TCommandLineCheck command = Check({u'/' + huge});
    EXPECT_EQ(command.Action, TCommandLineAction::Fail);
    EXPECT_TRUE(command.Message.Text.contains(u'/' + huge + u'\n'));
}

}  // namespace
}  // namespace vorb
