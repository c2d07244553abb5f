// SPDX-License-Identifier: MIT
// The application object: the general error report for every handler.
#pragma once

#include <QApplication>

namespace vorb {

class TVorbApplication : public QApplication {
    Q_OBJECT
public:
    // Qt is given only the program's name: every argument is the program's own
    // (a file may be called "-title"), so Qt's options like -reverse or
    // -stylesheet are never taken from the command line. argv is left as it is.
    TVorbApplication(int& argc, char** argv);

    // Delivers an event; a failure that escapes a handler ends only that
    // command and is shown in a message box with its text.
    bool notify(QObject* receiver, QEvent* event) override;

    // The general error report itself.
    static void ShowError(const QString& text);
};

}  // namespace vorb
