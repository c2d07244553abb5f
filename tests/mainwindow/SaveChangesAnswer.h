// Answers every "Save changes?" box the main window shows while this lives,
// so that tests and benchmarks that close windows or press New after edits
// never wait on it.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace vorb::testing {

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
        if (event->type() != QEvent::Show ||
            watched->objectName() != QLatin1String("SaveChangesBox"))
            return false;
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
            for (QAbstractButton* button : guard->buttons()) {
                if (guard->buttonRole(button) == role) {
                    button->click();
                    return;
                }
            }
        });
        return false;
    }
};

}  // namespace vorb::testing
