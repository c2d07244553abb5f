// SPDX-License-Identifier: MIT
#include "FuzzEnvironment.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "FuzzEntries.h"

namespace vorb::fuzz {

namespace {

QTemporaryDir* g_root = nullptr;
pid_t g_process = 0;

// The entries' messages would flood the fuzzer's output; the code under test
// may complain about its input, so messages are dropped, not checked.
void Silence(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

pid_t PreparedProcess() {
    return g_process;
}

const QString& RootFolder() {
    static const QString path = g_root ? g_root->path() : QString();
    return path;
}

TInWorkFolder::TInWorkFolder() : m_saved(QDir::currentPath()) {
    Check(QDir::setCurrent(RootFolder() + QStringLiteral("/work")), "no working folder");
}

TInWorkFolder::~TInWorkFolder() {
    QDir::setCurrent(m_saved);
}

void WriteWholeFile(const QString& path, const char* data, qsizetype size) {
    Check(QDir().mkpath(QFileInfo(path).absolutePath()), "cannot make a folder for a file");
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write a file");
    Check(file.write(data, size) == size, "cannot write a file");
}

void Prepare() {
    if (g_root) return;
    g_process = getpid();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Silence);
    // Never freed: the application lives as long as the process, and so does
    // the folder (removed by its destructor only on a normal exit).
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/vorb-fuzz-XXXXXX"));
    Check(root.isValid(), "no temporary folder");
    g_root = &root;
    const QString home = RootFolder();
    qputenv("HOME", QFile::encodeName(home + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/data")));
    const QString work = home + QStringLiteral("/work");
    for (const char* name : {"a.vorb", "notes.txt", "two words.vorb", "UPPER.VORB"}) {
        WriteWholeFile(work + QLatin1Char('/') + QLatin1String(name), "x", 1);
    }
    for (const char* name : {"folder", "folder.vorb"}) {
        Check(QDir(work).mkpath(QLatin1String(name)), "cannot make a folder");
    }
    // A QGuiApplication, since metafile text needs one; offscreen, so no
    // display. It gets arguments of its own: Qt takes out the ones it knows.
    static int argc = 1;
    static char name[] = "vorb-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

}  // namespace vorb::fuzz
