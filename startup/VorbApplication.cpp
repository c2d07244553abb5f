// SPDX-License-Identifier: MIT
#include "VorbApplication.h"

#include "LanguageTables.h"

#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <new>

namespace vorb {

namespace {

// QApplication keeps references to its argc and argv for its whole life; one
// application object exists at a time.
int gQtArgc = 1;
char gFallbackName[] = "vorb";
char* gQtArgv[] = {gFallbackName, nullptr};

int& QtArgc() {
    gQtArgc = 1;
    return gQtArgc;
}

char** QtArgv(int argc, char** argv) {
    gQtArgv[0] = argc > 0 && argv && argv[0] ? argv[0] : gFallbackName;
    return gQtArgv;
}

}  // namespace

TVorbApplication::TVorbApplication(int& argc, char** argv)
    : QApplication(QtArgc(), QtArgv(argc, argv)) {
    setApplicationName(QStringLiteral("Vorb"));
    setOrganizationName(QStringLiteral("Tandrel"));
    // Task bars find the icon through the window's own icon or through the
    // desktop entry the file association writes.
    setWindowIcon(QIcon(QStringLiteral(":/vorb/startup/vorb.svg")));
    setDesktopFileName(QStringLiteral("vorb"));
}

bool TVorbApplication::notify(QObject* receiver, QEvent* event) {
    const auto report = [](lang::ErrorText text) {
        ShowError(lang::ErrorString(text, lang::ShownLanguage()));
    };
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        report(lang::ErrorText::OutOfMemory);
    } catch (const std::exception& e) {
        // The library's own words are for a bug report, not the user.
        std::fprintf(stderr, "vorb: %s\n", e.what());
        report(lang::ErrorText::Failed);
    } catch (...) {
        report(lang::ErrorText::Failed);
    }
    return false;
}

void TVorbApplication::ShowError(const QString& text) {
    // Restore the cursor a failing command may have left as the hourglass.
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    QMessageBox box(QMessageBox::Critical, applicationName(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace vorb
