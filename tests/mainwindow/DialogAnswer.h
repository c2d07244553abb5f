// SPDX-License-Identifier: MIT
// The one way tests answer the main window's dialogs and message boxes, so
// that no test waits on one. TSaveChangesAnswer answers every "Save changes?"
// box while it lives; TAnswer answers the next other modal dialog (or each of
// them, with Repeat).
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace vorb::testing {

inline bool IsSaveChangesBox(const QObject* object) {
    return object && object->objectName() == QLatin1String("SaveChangesBox");
}

// Clicks the box's first button of that role; false when it has none.
inline bool PressButton(QMessageBox& box, QMessageBox::ButtonRole role) {
    for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) == role) {
            button->click();
            return true;
        }
    }
    return false;
}

class TSaveChangesAnswer : public QObject {
public:
    enum class TReply { Save, Discard, Cancel };
    explicit TSaveChangesAnswer(TReply reply = TReply::Discard) : Reply(reply) {
        qApp->installEventFilter(this);
    }
    ~TSaveChangesAnswer() override { qApp->removeEventFilter(this); }

    TReply Reply;
    int Asked = 0;  // boxes answered so far

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !IsSaveChangesBox(watched)) return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box) return false;
        ++Asked;
        const QMessageBox::ButtonRole role = Reply == TReply::Save ? QMessageBox::AcceptRole
                                             : Reply == TReply::Discard
                                                 ? QMessageBox::DestructiveRole
                                                 : QMessageBox::RejectRole;
        QPointer<QMessageBox> guard(box);
        QTimer::singleShot(0, box, [guard, role] {
            if (!guard || !guard->isVisible()) return;  // another answer came first
            PressButton(*guard, role);
        });
        return false;
    }
};

struct TAnswer {
    explicit TAnswer(QString fileName = {}) : FileName(std::move(fileName)) {}
    QString FileName;
    QString BoxText, BoxCaption;
    QMessageBox::Icon BoxIcon = QMessageBox::NoIcon;
    bool Seen = false;
    QString Folder;                 // the folder the file dialog showed
    QFileDialog* Dialog = nullptr;  // the file dialog answered
    QString Directory;              // its current folder when shown
    bool Repeat = false;            // goes on answering every dialog after the first
    // The pointer over each dialog and box answered.
    QList<Qt::CursorShape> Cursors;
    QObject Alive;  // polling ends with the answer
    void Arm() {
        QTimer::singleShot(0, &Alive, [this] { Poll(); });
    }
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !IsSaveChangesBox(modal)) {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            Cursors.append(cursor ? cursor->shape() : Qt::ArrowCursor);
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            Seen = true;
            Dialog = dialog;
            Directory = dialog->directory().absolutePath();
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
            return Answered();
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && !IsSaveChangesBox(box)) {
            Seen = true;
            BoxText = box->text();
            BoxCaption = box->windowTitle();
            BoxIcon = box->icon();
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
            return Answered();
        }
        QTimer::singleShot(10, &Alive, [this] { Poll(); });
    }
    void Answered() {
        if (Repeat) QTimer::singleShot(10, &Alive, [this] { Poll(); });
    }
};

}  // namespace vorb::testing
