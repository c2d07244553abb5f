#include "Startup.h"

#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "CommandLine.h"
#include "FileAssociation.h"
#include "Settings.h"
#include "SettingsApply.h"
#include "TFMain.h"
#include "Uninstall.h"
#include "VorbApplication.h"

namespace vorb {

namespace {

QMessageBox::StandardButton ShowStartupMessage(const TStartupMessage& message) {
    const QMessageBox::Icon icon = message.Icon == TMessageIcon::Question ? QMessageBox::Question
                                   : message.Icon == TMessageIcon::Information
                                       ? QMessageBox::Information
                                       : QMessageBox::Critical;
    const auto buttons = message.Icon == TMessageIcon::Question
                             ? QMessageBox::Yes | QMessageBox::No
                             : QMessageBox::StandardButtons(QMessageBox::Ok);
    QMessageBox box(icon, message.Caption, message.Text, buttons);
    box.setTextFormat(Qt::PlainText);  // paths from the command line are shown as they are
    box.setWindowModality(Qt::ApplicationModal);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void Print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

int RunVorb(int argc, char** argv) {
    // --help and --version need no display.
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i) rawArguments << QFile::decodeName(argv[i]);
    if (auto text = StandardOutputRequest(rawArguments, TSettingsStore().ReadInterfaceLanguage())) {
        Print(*text);
        return 0;
    }

    TVorbApplication app(argc, argv);
    TSettingsStore settings;
    const TCommandLineCheck check = CheckCommandLine(
        QCoreApplication::arguments().mid(1), QCoreApplication::applicationFilePath(), settings);
    switch (check.Action) {
        case TCommandLineAction::Print:
            Print(check.Output);
            return check.ExitCode;
        case TCommandLineAction::Fail:
            ShowStartupMessage(check.Message);
            return check.ExitCode;
        case TCommandLineAction::Uninstall:
            if (ShowStartupMessage(check.Message) == QMessageBox::Yes) {
                const bool complete =
                    RunUninstall(settings, TAssociationPlaces::FromEnvironment(), RunToolIfPresent);
                ShowStartupMessage(UninstallResult(complete, check.Language));
            }
            return check.ExitCode;
        case TCommandLineAction::Start:
            break;
    }

    TFMain main;
    // Written when the main window goes, after it released the document.
    main.OnDestroy = [&main] { TSettingsStore().WriteAll(CollectSettings(main)); };
    LoadSettings(main, settings.ReadAll());
    const QString file = StartupFileToOpen(check.CommandLineFile);
    if (!file.isEmpty()) {
        main.ODFileName = file;
        main.LoadPopulation();
    }
    main.show();
    // The registration may launch the cache tools: not before the window is up.
    QTimer::singleShot(0, &main, [language = check.Language] {
        RegisterFileType(RunningProgramPath(), TAssociationPlaces::FromEnvironment(),
                         RunToolIfPresent, language);
    });
    const int result = app.exec();
    return result;
}

}  // namespace vorb
