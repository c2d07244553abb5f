// SPDX-License-Identifier: MIT
// Running a picture decoder that may crash, hang or run out of memory on
// hostile input, without harm to the program.
//
// The decoder runs in a forked child rather than in a helper program: there is
// nothing more to install or find, and it sees exactly the bytes checked here.
// The child is a copy of a process with threads, of which only the calling
// one goes on; should it need a lock that another thread held at the fork,
// it waits out the time limit, which is one more refusal.
//
// Before the decoder runs, the child gives up what a decoder never needs, so
// that one taken over by its input can do no more than spoil its own
// picture: it keeps no descriptor but its input and the line back to this
// process (the display connection and every file are closed), has no
// environment, and may then make only the system calls that decoding needs
// (a seccomp filter): it cannot open a file, make a socket, start a process,
// signal another or gain privileges. It leads a process group of its own,
// which is killed whole when the time is up, and it dies with this process.
// A child that cannot be confined so decodes nothing.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>

namespace vorb {

struct TSandboxLimits {
    int Millis = 3000;                         // wall-clock time for the whole decode
    qint64 MemoryBytes = 512LL * 1024 * 1024;  // address space the decoder may add
};

// What the child keeps of this process besides its memory, and what it
// readies while it still may.
struct TSandboxInput {
    // Where the decoder reads its input: kept open (every other descriptor is
    // closed in the child), and -1 when the input is in memory.
    int Fd = -1;
    // Runs in the child before it is confined, to open or initialise what the
    // decoder will need of the system (fonts, say). It runs unconfined, so it
    // must not decode the input; it may read what checked input names.
    std::function<void()> Prepare;
};

// Calls paint in a forked child process on a white Format_RGB32 image of the
// given size, which lives in memory shared with this process, and returns
// that image when paint returned true. Null when paint returned false, threw,
// crashed, ran past the time limit (it is killed then) or past the memory
// limit, or when no child could be started or confined. paint runs on a copy
// of this process, so it must not touch windows or other threads' state.
QImage PaintInSandbox(QSize size, const TSandboxLimits& limits,
                      const std::function<bool(QImage&)>& paint, const TSandboxInput& input = {});

// Makes a Format_RGB32 image of the given size on the memory shared with the
// parent; null when larger than the picture may be.
using TCanvas = std::function<QImage(QSize)>;

// Calls decode in a forked child process and returns the picture it made, in
// Format_RGB32, when that has at most maxPixels pixels. decode may draw its
// picture on the canvas it is given, which saves a copy. Null when decode
// gave a null or larger picture, threw, crashed, ran past a limit, or when no
// child could be started or confined. The same rules for decode as for paint
// above.
QImage DecodeInSandbox(qint64 maxPixels, const TSandboxLimits& limits,
                       const std::function<QImage(const TCanvas&)>& decode,
                       const TSandboxInput& input = {});

}  // namespace vorb
