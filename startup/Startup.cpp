// SPDX-License-Identifier: MIT
#include "Startup.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "CommandLine.h"
#include "CreationRecord.h"
#include "FileAssociation.h"
#include "InterruptedSaves.h"
#include "LanguageTables.h"
#include "ScriptCommands.h"
#include "Settings.h"
#include "TFMain.h"
#include "Uninstall.h"
#include "VorbApplication.h"
#include "XdgDirectories.h"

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

// False when the text could not be written (a closed or full output).
bool Print(const QString& text, std::FILE* to = stdout) {
    const bool written = std::fputs(text.toLocal8Bit().constData(), to) >= 0;
    return std::fflush(to) == 0 && written && !std::ferror(to);
}

// While the application object connects to the display, Qt's messages are held
// back: when no platform can start, Qt would print several lines and abort, and
// the user gets the one line of ours instead, with a plain failing exit code.
struct TStartMessages {
    int Language = 0;
    QtMessageHandler Previous = nullptr;
    std::vector<std::pair<QtMsgType, QString>> Held;
};
TStartMessages gStartMessages;

void HoldStartMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's own words say which platforms it tried and why each failed;
        // ours comes last.
        for (const auto& [held, line] : gStartMessages.Held)
            Print(line + QLatin1Char('\n'), stderr);
        Print(text + QLatin1Char('\n'), stderr);
        Print(lang::NoDisplayText(gStartMessages.Language), stderr);
        std::_Exit(1);
    }
    gStartMessages.Held.emplace_back(type, text);
}

std::unique_ptr<TVorbApplication> StartApplication(int& argc, char** argv, int language) {
    gStartMessages.Language = language;
    gStartMessages.Previous = qInstallMessageHandler(HoldStartMessage);
    auto app = std::make_unique<TVorbApplication>(argc, argv);
    qInstallMessageHandler(gStartMessages.Previous);
    for (const auto& [type, text] : gStartMessages.Held) {
        if (gStartMessages.Previous) {
            gStartMessages.Previous(type, QMessageLogContext(), text);
        } else {
            Print(text + QLatin1Char('\n'), stderr);
        }
    }
    gStartMessages.Held.clear();
    return app;
}

}  // namespace

int RunVorb(int argc, char** argv) {
    // The arguments are read here, never by Qt; --help and --version need no display.
    const QStringList arguments = ProgramArguments(argc, argv);
    if (const std::optional<QString> aside = SetOversizeSettingsAside()) {
        Print(lang::Filled(lang::CommandLineText(lang::CommandLineMessage::SettingsSetAside, 0),
                           *aside),
              stderr);
    }
    const int language = TSettingsStore().ReadInterfaceLanguage();
    if (auto text = StandardOutputRequest(arguments, language)) return Print(*text) ? 0 : 1;
    // Before any file is read: a file an interrupted save left half new gets
    // its old contents back first. --help and --version read no file.
    if (const QString told = RestoreInterruptedSaves(language); !told.isEmpty())
        Print(told, stderr);
    if (IsScriptCommand(arguments)) {
        const TScriptResult result = RunScriptCommand(arguments, language);
        if (!result.Error.isEmpty()) Print(result.Error, stderr);
        if (!result.Warning.isEmpty()) Print(result.Warning, stderr);
        if (!result.Output.isEmpty() && !Print(result.Output)) return 1;
        return result.ExitCode;
    }
    if (const std::optional<QString> unknown = UnknownOptionText(arguments, language)) {
        Print(*unknown, stderr);
        return 2;
    }
    if (!MayShowWindows(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"),
                        qgetenv("WAYLAND_DISPLAY"))) {
        Print(lang::NoDisplayText(language), stderr);
        return 1;
    }

    const std::unique_ptr<TVorbApplication> app = StartApplication(argc, argv, language);
    TSettingsStore settings;
    const TCommandLineCheck check =
        CheckCommandLine(arguments, QCoreApplication::applicationFilePath(), settings);
    lang::UseQtTranslation(check.Language);  // the Yes and No of the questions before the window
    switch (check.Action) {
        case TCommandLineAction::Print:
            return Print(check.Output) ? check.ExitCode : 1;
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

    // The folders the settings make at the window's end are Vorb's to remove again.
    const TFoldersMadeNote settingsFolders(QFileInfo(SettingsFilePath()).absolutePath(),
                                           CreationRecordPath(XdgStateHome()));
    TFMain main;
    main.ApplyStoredSettings(settings.ReadAll());
    main.WriteSettingsOnClose();
    const QString file = StartupFileToOpen(check.CommandLineFile);
    if (!file.isEmpty()) main.OpenFile(file);
    main.show();
    // The registration may launch the cache tools: not before the window is up.
    QTimer::singleShot(0, &main, [language = check.Language] {
        RegisterFileType(RunningProgramPath(), TAssociationPlaces::FromEnvironment(),
                         RunToolIfPresent, language);
    });
    const int result = app->exec();
    return result;
}

}  // namespace vorb
