// SPDX-License-Identifier: MIT
// Runs the picture test classes in one process with a QGuiApplication, which
// the metafile text needs.
#include <QGuiApplication>

int RunPictureLoaderTest(int argc, char** argv);
int RunPictureSandboxTest(int argc, char** argv);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    int failed = 0;
    failed += RunPictureLoaderTest(argc, argv);
    failed += RunPictureSandboxTest(argc, argv);
    return failed;
}
