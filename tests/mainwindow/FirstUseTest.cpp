// SPDX-License-Identifier: MIT
// What start-up leaves until it is first needed: the windows made later must
// look and behave as if they had been made at start.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DialogAnswer.h"
#include "DialogProbe.h"
#include "TFMain.h"
#include "TFMainProbe.h"
#include "VorbApplication.h"
#include "WaitCursor.h"

using namespace vorb;

namespace {

// Runs `open` while answering the file dialog it shows: records the dialog and
// its folder, then selects `fileName` (cancels when it is empty).
struct TFileDialogSeen {
    QFileDialog* Dialog = nullptr;
    QString Folder;
};
TFileDialogSeen AnswerFileDialog(const std::function<void()>& open, const QString& fileName = {}) {
    vorb::testing::TAnswer answer(fileName);
    answer.Arm();
    open();
    return {answer.Dialog, answer.Directory};
}

QStringList LabelTexts(const QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

QString FileDialogLabel(QFileDialog* dialog) {
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    return label ? label->text() : QString();
}

}  // namespace

class FirstUseTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void fileDialogsAreMadeAfterTheFirstFrame();
    void fileDialogsAreMadeOnUseBeforeThat();
    void onlyAShownFileDialogWritesQtsHistory();
    void saveDialogStartsInTheStartFolder_data();
    void saveDialogStartsInTheStartFolder();
    void aboutBoxIsMadeOnFirstUse();
    void waitCursorOnlyWithAWindowOnScreen();

private:
    QTemporaryDir m_dir;
    QString m_start;
};

void FirstUseTest::init() {
    QVERIFY(m_dir.isValid());
    // Qt's file dialogs keep their last folder in the user's settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    m_start = m_dir.filePath(QStringLiteral("start"));
    QVERIFY(QDir().mkpath(m_start));
    QVERIFY(QDir::setCurrent(m_start));
    // Qt's shared last folder outlives a main window: every case begins with
    // it at the start folder.
    QFileDialog().setDirectory(m_start);
}

void FirstUseTest::fileDialogsAreMadeAfterTheFirstFrame() {
    TFMain w;
    TFMainProbe::Action(w, TCommand::Russian)->trigger();
    w.show();
    QVERIFY(!TFMainProbe::Files(w).OpenDialog().Made() &&
            !TFMainProbe::Files(w).SaveDialog().Made());
    QVERIFY(w.findChildren<QFileDialog*>().isEmpty());
    QTRY_VERIFY(TFMainProbe::Files(w).OpenDialog().Made() &&
                TFMainProbe::Files(w).SaveDialog().Made());

    // Made in the language of the moment, with the filters and modes they had.
    QCOMPARE(FileDialogLabel(TFMainProbe::Files(w).OpenDialog()), QStringLiteral("&Имя файла:"));
    QCOMPARE(FileDialogLabel(TFMainProbe::Files(w).SaveDialog()), QStringLiteral("&Имя файла:"));
    QCOMPARE(TFMainProbe::Files(w).OpenDialog()->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(TFMainProbe::Files(w).OpenDialog()->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(
        TFMainProbe::Files(w).OpenDialog()->nameFilters(),
        QStringList({QStringLiteral("Vorb Data (*.vorb)"), QStringLiteral("All Files (*)"),
                     QStringLiteral("Образцы Life (*.rle *.cells *.lif *.life)"),
                     QStringLiteral("Все поддерживаемые (*.vorb *.rle *.cells *.lif *.life)")}));
    QCOMPARE(TFMainProbe::Files(w).OpenDialog()->selectedNameFilter(),
             QStringLiteral("Vorb Data (*.vorb)"));
    QCOMPARE(TFMainProbe::Files(w).SaveDialog()->selectedNameFilter(),
             QStringLiteral("Vorb Data (*.vorb)"));
    QCOMPARE(TFMainProbe::Files(w).SaveDialog()->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(TFMainProbe::Files(w).SaveDialog()->nameFilters(),
             QStringList({QStringLiteral("Vorb Data (*.vorb)"),
                          QStringLiteral("Образцы Life (*.rle *.cells *.lif *.life)")}));
    QCOMPARE(TFMainProbe::Files(w).SaveDialog()->defaultSuffix(), QStringLiteral("vorb"));

    // Made once: Save and Open show these dialogs.
    QFileDialog* const od = TFMainProbe::Files(w).OpenDialog();
    QCOMPARE(AnswerFileDialog([&w] { TFMainProbe::Files(w).Save(); }).Dialog,
             TFMainProbe::Files(w).SaveDialog().get());
    QCOMPARE(AnswerFileDialog([&w] { TFMainProbe::Files(w).Open(); }).Dialog, od);
    QCOMPARE(w.findChildren<QFileDialog*>().size(), 2);
    TFMainProbe::Action(w, TCommand::English)->trigger();
    QTRY_COMPARE(FileDialogLabel(TFMainProbe::Files(w).OpenDialog()),
                 QStringLiteral("File &name:"));
}

void FirstUseTest::fileDialogsAreMadeOnUseBeforeThat() {
    TFMain w;  // never shown
    QVERIFY(!TFMainProbe::Files(w).OpenDialog().Made());
    QCOMPARE(AnswerFileDialog([&w] { TFMainProbe::Files(w).Save(); }).Dialog,
             TFMainProbe::Files(w).SaveDialog().get());
    QVERIFY(TFMainProbe::Files(w).OpenDialog().Made());
}

// Qt keeps a file dialog's history in QtProject.conf: a start that showed
// none leaves no such file, and one that showed a dialog keeps its history.
void FirstUseTest::onlyAShownFileDialogWritesQtsHistory() {
    const QString config = m_dir.filePath(QStringLiteral("history"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    // Qt reads its settings folder once per process: as a new start finds it.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, config);
    const QString history = config + QStringLiteral("/QtProject.conf");
    {
        TFMain w;
        w.show();
        QTRY_VERIFY(TFMainProbe::Files(w).OpenDialog().Made() &&
                    TFMainProbe::Files(w).SaveDialog().Made());
    }
    QVERIFY(!QFileInfo::exists(history));
    {
        TFMain w;
        w.show();
        AnswerFileDialog([&w] { TFMainProbe::Files(w).Open(); });
    }
    QVERIFY(QFileInfo::exists(history));
}

// Any file dialog moves Qt's shared "last visited" folder, where a newly made
// file dialog starts. The save dialog's first folder stays the one it had when
// it was made at start, whatever dialog ran before the first Save.
void FirstUseTest::saveDialogStartsInTheStartFolder_data() {
    QTest::addColumn<int>("before");
    QTest::newRow("an Open elsewhere") << 1;
    QTest::newRow("a picture browsed elsewhere") << 2;
}

void FirstUseTest::saveDialogStartsInTheStartFolder() {
    QFETCH(int, before);
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    TFMain w;
    w.show();
    if (before == 1) {
        TPopulationFileState state;
        const QString file = elsewhere + QStringLiteral("/one.vorb");
        QVERIFY(WritePopulationFile(file, state, TFMainProbe::Area(w)));
        const TFileDialogSeen open = AnswerFileDialog([&w] { TFMainProbe::Files(w).Open(); }, file);
        QCOMPARE(open.Folder, m_start);
        QCOMPARE(TFMainProbe::Files(w).ChosenFile(), file);
    } else if (before == 2) {
        AnswerFileDialog([&w, &elsewhere] { TFMainProbe::FProp(w)->ChoosePictureFile(elsewhere); });
    }
    QCOMPARE(AnswerFileDialog([&w] { TFMainProbe::Files(w).Save(); }).Folder, m_start);
}

void FirstUseTest::aboutBoxIsMadeOnFirstUse() {
    TFMain w;
    w.show();
    TFMainProbe::Action(w, TCommand::Russian)->trigger();
    QVERIFY(!TFMainProbe::FAbout(w).Made());
    QStringList texts;
    bool quotationShown = true;
    std::function<void()> poll = [&] {
        if (QApplication::activeModalWidget() != TFMainProbe::FAbout(w).get()) {
            QTimer::singleShot(10, poll);
            return;
        }
        texts = LabelTexts(TFMainProbe::FAbout(w));
        quotationShown = TFMainProbe::FAbout(w)->QuotationShown();
        TFMainProbe::FAbout(w)->accept();
    };
    QTimer::singleShot(0, poll);
    TFMainProbe::Action(w, TCommand::About)->trigger();
    // The texts of a box made at start and switched with the window.
    TFAbout early;
    early.ApplyLanguage(lang::LanguageTablesFor(lang::Russian), lang::Russian);
    TFAboutProbe::FormShow(early);
    QCOMPARE(texts, LabelTexts(&early));
    QVERIFY(!quotationShown);
    // Made once, and from then on it follows every switch.
    TFAbout* const about = TFMainProbe::FAbout(w);
    TFMainProbe::Action(w, TCommand::English)->trigger();
    QCOMPARE(TFMainProbe::FAbout(w).get(), about);
    QCOMPARE(TFAboutProbe::OKButton(about)->text(), QStringLiteral("OK"));
}

void FirstUseTest::waitCursorOnlyWithAWindowOnScreen() {
    TFMain w;
    {
        TWaitCursor wait;
        QVERIFY(!QGuiApplication::overrideCursor());
        w.show();  // the first layout runs before the window is on screen
        QVERIFY(!QGuiApplication::overrideCursor());
    }
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    {
        TWaitCursor outer;
        TWaitCursor inner;
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

int main(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    FirstUseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FirstUseTest.moc"
