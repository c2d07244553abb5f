// SPDX-License-Identifier: MIT
#include "Uninstall.h"

#include "LanguageTables.h"
#include "Settings.h"

namespace vorb {
namespace {

// Supplies the wording of the uninstall boxes in the given language and does the removal that
// comes between question and result.
QString Text(lang::CommandLineMessage message, int language) {
    return lang::CommandLineText(message, language);
}

}  // namespace

TStartupMessage UninstallQuestion(int language) {
    return {Text(lang::CommandLineMessage::UninstallQuestion, language),
            Text(lang::CommandLineMessage::UninstallCaption, language), TMessageIcon::Question};
}

bool RunUninstall(TSettingsStore& settings, const TAssociationPlaces& places,
                  const TToolRunner& runTool) {
    // Each result is stored before the two are combined: with both calls inside the &&, a failure
    // here would skip the association.
    const bool settingsGone = settings.RemoveAll();
    const bool associationGone = UnregisterFileType(places, runTool);
    return settingsGone && associationGone;
}

TStartupMessage UninstallResult(bool complete, int language) {
    using lang::CommandLineMessage;
    // An incomplete removal changes only the text; caption and icon stay the same.
    return {
        Text(complete ? CommandLineMessage::UninstallDone : CommandLineMessage::UninstallIncomplete,
             language),
        Text(CommandLineMessage::UninstallCaption, language), TMessageIcon::Information};
}

}  // namespace vorb
