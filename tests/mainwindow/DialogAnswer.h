// Answers the next modal dialog of a test: a file dialog with a name (or
// cancels it when the name is empty), a message box by recording it and
// pressing OK. The "Save changes?" box is left to TSaveChangesAnswer.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QTimer>
#include <utility>

namespace vorb::testing {

struct TAnswer {
    explicit TAnswer(QString fileName = {}) : FileName(std::move(fileName)) {}
    QString FileName;
    QString BoxText, BoxCaption;
    QMessageBox::Icon BoxIcon = QMessageBox::NoIcon;
    bool Seen = false;
    QString Folder;  // the folder the file dialog showed
    // The pointer over each dialog and box answered.
    QList<Qt::CursorShape> Cursors;
    QObject Alive;  // polling ends with the answer
    void Arm() {
        QTimer::singleShot(0, &Alive, [this] { Poll(); });
    }
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() != QLatin1String("SaveChangesBox")) {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            Cursors.append(cursor ? cursor->shape() : Qt::ArrowCursor);
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            Seen = true;
            // directory() names the current folder even while the dialog
            // shows the file system root; the folder box tells what is shown.
            Folder = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"))->currentText();
            if (FileName.isEmpty()) {
                dialog->reject();
            } else {
                // Typed into the dialog's folder; done() takes the typed name
                // (with the default suffix) whatever the folder view is loading.
                dialog->setDirectory(QFileInfo(FileName).absolutePath());
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(QFileInfo(FileName).fileName());
                static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
            }
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->objectName() != QLatin1String("SaveChangesBox")) {
            Seen = true;
            BoxText = box->text();
            BoxCaption = box->windowTitle();
            BoxIcon = box->icon();
            box->button(QMessageBox::Ok)->click();
            return;
        }
        QTimer::singleShot(10, &Alive, [this] { Poll(); });
    }
};

}  // namespace vorb::testing
