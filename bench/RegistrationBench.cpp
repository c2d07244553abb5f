// SPDX-License-Identifier: MIT
// How long the file-type registration of every start takes when nothing
// changed since the last start, and when something did; the real cache tools
// run, in a temporary home. Medians of a few runs.
//
//   build/bench/registration_bench
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "FileAssociation.h"

using namespace vorb;

namespace {

constexpr int kRuns = 15;

void Measure(const char* name, const std::function<QString(int)>& prepare,
             const TAssociationPlaces& places) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        const QString program = prepare(i);
        QThread::msleep(300);  // a tool started by the run before has finished
        QElapsedTimer timer;
        timer.start();
        RegisterFileType(program, places, RunToolIfPresent, 0);
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-46s median %7.3f ms  (min %.3f, max %.3f)\n", name, ms[ms.size() / 2],
                ms.front(), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // No installed entry is looked for: every run registers.
    const TAssociationPlaces places{dir.filePath(QStringLiteral("data")),
                                    dir.filePath(QStringLiteral("config")),
                                    dir.filePath(QStringLiteral("state")), QStringList()};
    const QString program = QStringLiteral("/usr/bin/vorb");
    RegisterFileType(program, places, RunToolIfPresent, 0);

    Measure(
        "unchanged", [&](int) { return program; }, places);
    Measure(
        "unchanged, a cache deleted by another program",
        [&](int) {
            QFile::remove(places.DataHome + QStringLiteral("/mime/mime.cache"));
            return program;
        },
        places);
    Measure(
        "changed: program moved (desktop entry)",
        [&](int i) { return i % 2 ? program : QStringLiteral("/usr/local/bin/vorb"); }, places);
    Measure(
        "changed: MIME type rewritten (its tool runs)",
        [&](int) {
            QFile::remove(places.MimePackage());
            return program;
        },
        places);
    Measure(
        "first start: nothing there (every tool runs)",
        [&](int) {
            QDir(places.DataHome).removeRecursively();
            QFile::remove(places.MimeApps());
            return program;
        },
        places);
    QThread::msleep(500);  // the last tool is done before the folder goes
    return 0;
}
