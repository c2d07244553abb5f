// SPDX-License-Identifier: MIT
// The application object as the program makes it: Qt takes nothing from the
// command line, and every window gets the program's icon.
#include <QIcon>
#include <QStringList>
#include <QStyle>
#include <QtTest>

#include <QMessageBox>
#include <QTimer>
#include <stdexcept>

#include "LanguageTables.h"
#include "VorbApplication.h"

namespace vorb {

// Qt's own options the program must not obey: each would change the program or
// swallow a file name that follows it.
char gName[] = "vorb";
char gReverse[] = "-reverse";
char gTitle[] = "-title";
char gTitleValue[] = "glider.vorb";
char gStyleSheet[] = "-stylesheet";
char gStyleSheetValue[] = "x";
char gStyle[] = "-style";
char gStyleValue[] = "windows";
// The closing null ends the list as in a real argv and is not part of the count of 8.
char* gArgv[] = {gName,  gReverse,    gTitle, gTitleValue, gStyleSheet, gStyleSheetValue,
                 gStyle, gStyleValue, nullptr};
// QApplication takes the count by reference and goes on using it and the array, so both must
// outlive the application object.
int gArgc = 8;

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void QtTakesNoArgument() {
        // Qt removes an option it obeys from argv and lowers the count, so an unchanged count and
        // list show that none was taken.
        QCOMPARE(gArgc, 8);
        const char* expected[] = {"vorb",        "-reverse", "-title", "glider.vorb",
                                  "-stylesheet", "x",        "-style", "windows"};
        for (int i = 0; i < 8; ++i) QCOMPARE(QByteArray(gArgv[i]), QByteArray(expected[i]));
        // Qt is told of the program name alone, although gArgv holds eight entries.
        QCOMPARE(QCoreApplication::arguments(), QStringList{QStringLiteral("vorb")});
        // From here on the effects are checked: -reverse would turn the layout right to left, and
        // the other options would set a style sheet or a style.
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(qApp->styleSheet().isEmpty());
        QVERIFY(QApplication::style()->name().compare(QLatin1String("windows"),
                                                      Qt::CaseInsensitive) != 0);
    }

    // A failure no command foresaw ends that command with the program's own
    // words in the interface language, never a library's text.
    void UnforeseenFailuresAreReportedInTheLanguage() {
        struct TThrower : QObject {
            int Kind = 0;
            bool event(QEvent* e) override {
                // Other events take the usual path, so the throw happens just for the one the test
                // sends.
                if (e->type() != QEvent::User) return QObject::event(e);
                if (Kind == 0) throw std::bad_alloc();
                if (Kind == 1) throw std::runtime_error("basic_string::_M_create");
                // Not derived from std::exception, so a handler for that type alone would miss it.
                throw 42;
            }
        };
        const struct {
            int Kind;
            int Language;
            const char* Text;
        } cases[] = {
            {0, lang::English, "Out of memory: the command could not be completed."},
            {1, lang::English,
             "The command could not be completed because of an unexpected error."},
            {2, lang::English,
             "The command could not be completed because of an unexpected error."},
            {0, lang::Russian, "Недостаточно памяти: команда не выполнена."},
            {1, lang::Russian, "Команда не выполнена из-за непредвиденной ошибки."},
        };
        for (const auto& tc : cases) {
            // Set before the event is sent, because the message is worded when the failure is
            // caught.
            lang::UseQtTranslation(tc.Language);
            TThrower thrower;
            thrower.Kind = tc.Kind;
            // Stays empty if no box appears, and then the comparison below fails.
            QString shown;
            // Queued before the event is sent: the message box blocks sendEvent in an event loop
            // of its own, where this timer fires, reads the text and closes the box.
            QTimer::singleShot(0, [&shown] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    shown = box->text();
                    box->accept();
                }
            });
            QEvent event(QEvent::User);
            // A command that failed counts as not handled, so sendEvent returns false instead of
            // letting the exception through.
            QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));
            QCOMPARE(shown, QString::fromUtf8(tc.Text));
        }
        // The language is shared by the whole program, so it is put back for the tests that
        // follow.
        lang::UseQtTranslation(lang::English);
    }

    void WindowsCarryTheProgramIcon() {
        QVERIFY(!QApplication::windowIcon().pixmap(32, 32).isNull());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("vorb"));
    }
};

}  // namespace vorb

int main(int, char**) {
    // Built from the prepared arguments, not from those of main, and before the test runs, since
    // its slots use the application object.
    vorb::TVorbApplication app(vorb::gArgc, vorb::gArgv);
    vorb::ApplicationTest test;
    // QTest parses options itself and would stumble over those in gArgv, so it gets a list with
    // just the program name.
    char* testArgv[] = {vorb::gName, nullptr};
    return QTest::qExec(&test, 1, testArgv);
}

#include "ApplicationTest.moc"
