#include "VorbApplication.h"

#include <QMessageBox>
#include <exception>
#include <new>

namespace vorb {

TVorbApplication::TVorbApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Vorb"));
    setOrganizationName(QStringLiteral("Tandrel"));
}

bool TVorbApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        ShowError(QStringLiteral("Out of memory."));
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error."));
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
