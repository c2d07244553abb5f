// SPDX-License-Identifier: MIT
// The X clipboard read against a real owner (xclip) on a virtual X server:
// texts within the bound arrive whole, in one piece or many; longer ones are
// refused by their announced size or as their pieces arrive.
#include "X11Clipboard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

extern char** environ;

namespace vorb {
namespace {

// xclip serving text as the clipboard's owner until it is killed.
class TOwner {
public:
    explicit TOwner(const std::string& text) {
        char path[] = "/tmp/vorb-clip-XXXXXX";
        const int fd = ::mkstemp(path);
        EXPECT_GE(fd, 0);
        m_file = path;
        EXPECT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
        ::close(fd);
        const char* argv[] = {"xclip", "-quiet", "-selection", "clipboard", "-i", path, nullptr};
        EXPECT_EQ(
            ::posix_spawnp(&m_pid, "xclip", nullptr, nullptr, const_cast<char**>(argv), environ),
            0);
        WaitForOwner(true);
    }
    ~TOwner() {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        // The server lets the clipboard go once it has seen the connection
        // close, which may be after the process is gone.
        WaitForOwner(false);
        ::unlink(m_file.c_str());
    }

private:
    // Until the clipboard has an owner, or none, for at most 4 seconds.
    static void WaitForOwner(bool owned) {
        // Asked only who owns it: a read would start a transfer of its own.
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr);
        for (int i = 0; atom && i < 200; ++i) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
            const bool now = owner && owner->owner != XCB_NONE;
            std::free(owner);
            if (now == owned) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::free(atom);
        xcb_disconnect(c);
    }

    pid_t m_pid = 0;
    std::string m_file;
};

std::string Text(std::size_t size) {
    std::string text(size, 'o');
    for (std::size_t i = 0; i < size; i += 61) text[i] = '\n';
    return text;
}

TEST(X11Clipboard, TextWithinTheBoundArrivesWholeAndLongerIsRefused) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    const struct {
        const char* Name;
        std::size_t Size;
        std::size_t Limit;
        TClipboardRead Result;
    } cases[] = {
        {"small", 1000, 1 << 20, TClipboardRead::Text},
        {"exactly the bound", 4096, 4096, TClipboardRead::Text},
        {"one piece past the bound", 4097, 4096, TClipboardRead::TooLong},
        {"many pieces", 24 << 20, 32 << 20, TClipboardRead::Text},
        {"many pieces past the bound", 24 << 20, 8 << 20, TClipboardRead::TooLong},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.Name);
        const std::string text = Text(tc.Size);
        TOwner owner(text);
        const TClipboardText read = ReadX11ClipboardText(tc.Limit);
        EXPECT_EQ(read.Result, tc.Result);
        if (tc.Result == TClipboardRead::Text) {
            EXPECT_TRUE(read.Text == text);
        } else {
            EXPECT_TRUE(read.Text.empty());
        }
    }
}

TEST(X11Clipboard, NoOwnerGivesNoText) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    EXPECT_EQ(ReadX11ClipboardText(1 << 20, 500).Result, TClipboardRead::None);
}

}  // namespace
}  // namespace vorb
