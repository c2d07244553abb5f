// The application object as the program makes it: Qt takes nothing from the
// command line, and every window gets the program's icon.
#include <QIcon>
#include <QStringList>
#include <QStyle>
#include <QtTest>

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
char* gArgv[] = {gName,  gReverse,    gTitle, gTitleValue, gStyleSheet, gStyleSheetValue,
                 gStyle, gStyleValue, nullptr};
int gArgc = 8;

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void QtTakesNoArgument() {
        QCOMPARE(gArgc, 8);
        const char* expected[] = {"vorb",        "-reverse", "-title", "glider.vorb",
                                  "-stylesheet", "x",        "-style", "windows"};
        for (int i = 0; i < 8; ++i) QCOMPARE(QByteArray(gArgv[i]), QByteArray(expected[i]));
        QCOMPARE(QCoreApplication::arguments(), QStringList{QStringLiteral("vorb")});
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(qApp->styleSheet().isEmpty());
        QVERIFY(QApplication::style()->name().compare(QLatin1String("windows"),
                                                      Qt::CaseInsensitive) != 0);
    }

    void WindowsCarryTheProgramIcon() {
        QVERIFY(!QApplication::windowIcon().pixmap(32, 32).isNull());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("vorb"));
    }
};

}  // namespace vorb

int main(int, char**) {
    vorb::TVorbApplication app(vorb::gArgc, vorb::gArgv);
    vorb::ApplicationTest test;
    char* testArgv[] = {vorb::gName, nullptr};
    return QTest::qExec(&test, 1, testArgv);
}

#include "ApplicationTest.moc"
