// SPDX-License-Identifier: MIT
// "vorb --run" against the window's own Next: the real program, started
// without a display, and the main window's NextGeneration over 100
// generations of the same soup, cell for cell, ages included, in every model.
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <random>

#include "QtPopulationFile.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"

using namespace vorb;

// Plays one soup twice and compares the results: the vorb program runs 100 generations in a child
// process, and a TFMain in this process opens the same file and steps its run loop 100 times. Both
// start from the file written here, so a difference must come from how each side reads, steps or
// stores the cells. The program receives the model by "--model", while the window has it set
// directly on its area after the file is open, since opening comes first.
class ScriptRunWindowTest : public QObject {
    Q_OBJECT
private slots:
    void runAgreesWithTheWindow_data();
    void runAgreesWithTheWindow();

private:
    // One folder serves all four rows; the row's name in the file names keeps their populations
    // apart.
    QTemporaryDir m_dir;
};

void ScriptRunWindowTest::runAgreesWithTheWindow_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("name");
    QTest::newRow("closed") << int(amClosed) << QStringLiteral("closed");
    QTest::newRow("horizontal") << int(amHorzClosed) << QStringLiteral("horizontal");
    QTest::newRow("vertical") << int(amVertClosed) << QStringLiteral("vertical");
    QTest::newRow("island") << int(amIsland) << QStringLiteral("island");
}

void ScriptRunWindowTest::runAgreesWithTheWindow() {
    QFETCH(int, model);
    QFETCH(QString, name);
    QVERIFY(m_dir.isValid());

    // A 60 x 40 soup with every kind of code a file may bring: ages about to
    // wrap, the codes 1 and 2 that are not alive, and 254 and 255.
    TArea soup;
    soup.ColCount = 60;
    soup.RowCount = 40;
    SetAreaSize(soup);
    // Seeded by the model, so each row has its own soup and a failure can be repeated exactly.
    std::mt19937 random(static_cast<std::uint32_t>(model) + 1);
    for (int c = 0; c < 60; ++c) {
        for (int r = 0; r < 40; ++r) {
            // Of the twelve values 0 to 2 give a first-age animal, 3 any code from 4 to 255, 4 a
            // code 1 or 2, and 5 to 11 an empty cell.
            const std::uint32_t x = random() % 12;
            const std::uint8_t code = x < 3    ? csAgeFirst
                                      : x < 4  ? static_cast<std::uint8_t>(4 + random() % 252)
                                      : x == 4 ? static_cast<std::uint8_t>(1 + random() % 2)
                                               : csEmpty;
            soup.cells.SetCell(c, r, {code, code});
        }
    }
    soup.Number = CountAnimals(soup.cells);
    const QString in = m_dir.filePath(name + QStringLiteral("-in.vorb"));
    const QString out = m_dir.filePath(name + QStringLiteral("-out.vorb"));
    TPopulationFileState state;
    QVERIFY(WritePopulationFile(in, state, soup).Ok());

    // The program as a script runs it: no display, no platform, a fresh home.
    QProcess vorb;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Replaces whatever platform this test process itself was given.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), m_dir.filePath(QStringLiteral("state")));
    vorb.setProcessEnvironment(env);
    vorb.start(QStringLiteral(VORB_BINARY), {QStringLiteral("--run"), QStringLiteral("100"),
                                             QStringLiteral("--model"), name, in, out});
    QVERIFY(vorb.waitForFinished(60000));
    // Compared before the exit code, so that a failing run shows its message in the log.
    QCOMPARE(vorb.readAllStandardError(), QByteArray());
    QCOMPARE(vorb.exitStatus(), QProcess::NormalExit);
    QCOMPARE(vorb.exitCode(), 0);
    const TReadResult script = ReadPopulationFile(out);
    QVERIFY(script.Ok());

    TFMain w;
    w.show();
    w.OpenFile(in);
    QCOMPARE(TFMainProbe::Area(w).ColCount, 60);
    TFMainProbe::Area(w).Model = static_cast<std::uint8_t>(model);
    for (int g = 0; g < 100; ++g) {
        TFMainProbe::RunLoop(w).Next();
        // Two empty areas would agree about everything and prove nothing.
        QVERIFY2(TFMainProbe::Area(w).Number > 0, "the soup died out");
    }
    QCOMPARE(TFMainProbe::Area(w).Generation, 100);
    QCOMPARE(script.Population.Number, TFMainProbe::Area(w).Number);
    // State holds the age code, so equal life with unequal ages fails too.
    for (int c = 0; c < 60; ++c)
        for (int r = 0; r < 40; ++r)
            QCOMPARE(script.Population.cells.State(c, r), TFMainProbe::Area(w).cells.State(c, r));
}

int main(int argc, char** argv) {
    // Constructed before the test runs, because TFMain is a widget and needs the application
    // object.
    TVorbApplication app(argc, argv);
    ScriptRunWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScriptRunWindowTest.moc"
