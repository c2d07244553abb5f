// Running a picture decoder that may crash, hang or run out of memory on
// hostile input, without harm to the program.
//
// The decoder runs in a forked child rather than in a helper program: there is
// nothing more to install or find, and it sees exactly the bytes checked here.
// The child is a copy of a process with threads, of which only the calling
// one goes on; should it need a lock that another thread held at the fork,
// it waits out the time limit, which is one more refusal.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>

namespace vorb {

struct TSandboxLimits {
    int Millis = 3000;                         // wall-clock time for the whole decode
    qint64 MemoryBytes = 512LL * 1024 * 1024;  // address space the decoder may add
};

// Calls paint in a forked child process on a white Format_RGB32 image of the
// given size, which lives in memory shared with this process, and returns
// that image when paint returned true. Null when paint returned false, threw,
// crashed, ran past the time limit (it is killed then) or past the memory
// limit, or when no child could be started. paint runs on a copy of this
// process, so it must not touch windows or other threads' state.
QImage PaintInSandbox(QSize size, const TSandboxLimits& limits,
                      const std::function<bool(QImage&)>& paint);

// Makes a Format_RGB32 image of the given size on the memory shared with the
// parent; null when larger than the picture may be.
using TCanvas = std::function<QImage(QSize)>;

// Calls decode in a forked child process and returns the picture it made, in
// Format_RGB32, when that has at most maxPixels pixels. decode may draw its
// picture on the canvas it is given, which saves a copy. Null when decode
// gave a null or larger picture, threw, crashed, ran past a limit, or when no
// child could be started. The same rules for decode as for paint above.
QImage DecodeInSandbox(qint64 maxPixels, const TSandboxLimits& limits,
                       const std::function<QImage(const TCanvas&)>& decode);

}  // namespace vorb
