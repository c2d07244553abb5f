// SPDX-License-Identifier: MIT
#include "TFMain.h"

#include "Settings.h"

namespace vorb {

// Every setting has its case, without a default, so the compiler names one
// that a new key leaves out.
void TFMain::ApplyStoredSetting(TSetting setting, const TStoredSettings& stored) {
    // Settings that own widgets go through the window's methods, while colours, cell size and
    // model are only assigned: no case here repaints or lays out the Area for them. Settings
    // restored as a group act in one case and return at once in the others, which works because
    // stored already holds all the group's values.
    switch (setting) {
        case TSetting::Interface:
            SwitchLanguage(stored.InterfaceLanguage);
            return;
        case TSetting::StatusBar:
            // The bars come back together, each through its item.
            RestoreBars(
                {stored.StatusBar, stored.FileBar, stored.EditBar, stored.RunBar, stored.ToolsBar});
            return;
        case TSetting::FileBar:
        case TSetting::EditBar:
        case TSetting::RunBar:
        case TSetting::ToolsBar:
            return;  // with the status bar
        case TSetting::Grid:
            // Goes through the menu's handler, and only on a difference: a stored true with the
            // grid already shown makes no call.
            if (stored.Grid != GridShown()) miGridClick();
            return;
        case TSetting::Background:
            Appearance.Background = stored.Background;
            return;
        case TSetting::BackgroundFile:
            // Converts to UTF-8, and CollectStoredSetting reads it back as UTF-8, so names beyond
            // ASCII survive the round trip.
            Appearance.BackgroundFile = stored.BackgroundFile.toStdString();
            return;
        case TSetting::AnimalColor:
            Appearance.AnimalColor = stored.AnimalColor;
            return;
        case TSetting::AreaColor:
            Appearance.AreaColor = stored.AreaColor;
            return;
        case TSetting::AnimalSize:
            Appearance.AnimalSize = stored.AnimalSize;
            return;
        case TSetting::AreaModel:
            Document.Area.Model = stored.Model;
            return;
        case TSetting::ColorEach:
            Appearance.ColorEach = stored.ColorEach;
            return;
        case TSetting::PopupOn:
            // The mouse handlers read this at each press: when on, Alt erases and the right button
            // opens the menu; when off, the right button erases.
            PopupOn = stored.PopupOn;
            return;
        case TSetting::RecentFiles:
            m_files->SetRecentFiles(stored.RecentFiles);
            return;
        case TSetting::WindowLeft:
            // The place, the size and the maximised state come back together.
            RestoreWindowPlace(stored);
            return;
        case TSetting::WindowTop:
        case TSetting::WindowWidth:
        case TSetting::WindowHeight:
        case TSetting::WindowMaximized:
            return;  // with the left edge
        case TSetting::PopulationGraph:
            if (stored.PopulationGraph != m_graphOn) ShowGraph(stored.PopulationGraph);
            return;
    }
}

// The inverse of ApplyStoredSetting, except that nothing is grouped: each case fills just its own
// field. A bar or window side that merely returned here, as it may on the way in, would leave its
// field in s at the initial value.
void TFMain::CollectStoredSetting(TSetting setting, TStoredSettings& s) const {
    switch (setting) {
        case TSetting::Interface:
            s.InterfaceLanguage = InterfaceLanguage;
            return;
        case TSetting::StatusBar:
            s.StatusBar = BarsShown().StatusBar;
            return;
        case TSetting::FileBar:
            s.FileBar = BarsShown().FileBar;
            return;
        case TSetting::EditBar:
            s.EditBar = BarsShown().EditBar;
            return;
        case TSetting::RunBar:
            s.RunBar = BarsShown().RunBar;
            return;
        case TSetting::ToolsBar:
            s.ToolsBar = BarsShown().ToolsBar;
            return;
        case TSetting::Grid:
            s.Grid = GridShown();
            return;
        case TSetting::Background:
            s.Background = Appearance.Background;
            return;
        case TSetting::BackgroundFile:
            s.BackgroundFile = QString::fromStdString(Appearance.BackgroundFile);
            return;
        case TSetting::AnimalColor:
            s.AnimalColor = Appearance.AnimalColor;
            return;
        case TSetting::AreaColor:
            s.AreaColor = Appearance.AreaColor;
            return;
        case TSetting::AnimalSize:
            s.AnimalSize = Appearance.AnimalSize;
            return;
        case TSetting::AreaModel:
            s.Model = Document.Area.Model;
            return;
        case TSetting::ColorEach:
            s.ColorEach = Appearance.ColorEach;
            return;
        case TSetting::PopupOn:
            s.PopupOn = PopupOn;
            return;
        case TSetting::RecentFiles:
            s.RecentFiles = m_files->RecentFiles();
            return;
        // The normal place, also while maximised.
        case TSetting::WindowLeft:
            // Like setGeometry in RestoreWindowPlace, normalGeometry leaves out the window frame,
            // so saving and restoring do not shift the place by the frame's thickness.
            s.WindowLeft = normalGeometry().x();
            return;
        case TSetting::WindowTop:
            s.WindowTop = normalGeometry().y();
            return;
        case TSetting::WindowWidth:
            s.WindowWidth = normalGeometry().width();
            return;
        case TSetting::WindowHeight:
            s.WindowHeight = normalGeometry().height();
            return;
        case TSetting::WindowMaximized:
            // Kept beside the normal rectangle: a maximised window whose normal size is 800 by 600
            // stores 800, 600 and true, and gets both back.
            s.WindowMaximized = isMaximized();
            return;
        case TSetting::PopulationGraph:
            s.PopulationGraph = m_graphOn;
            return;
    }
}

void TFMain::ApplyStoredSettings(const TStoredSettings& stored) {
    // The table decides what is restored and in which order; a setting with a case but no entry in
    // kSettingKeys is never applied by this loop.
    for (const TSettingKey& key : kSettingKeys) ApplyStoredSetting(key.Setting, stored);
}

TStoredSettings TFMain::StoredSettings() const {
    TStoredSettings s;
    // The same table as for applying, so what is collected here is also what gets restored.
    for (const TSettingKey& key : kSettingKeys) CollectStoredSetting(key.Setting, s);
    return s;
}

void TFMain::WriteSettingsOnce() {
    // With writing switched off this returns without setting m_settingsWritten, so a later call
    // can still write once it is switched on.
    if (!m_writeSettingsOnClose || m_settingsWritten) return;
    // Set before the write, so a further call returns at once, however the write went. The
    // settings stored are those of the first call that gets here.
    m_settingsWritten = true;
    TSettingsStore().WriteAll(StoredSettings());
}

}  // namespace vorb
