/*
 * Carries values between a TStoredSettings record and the live main window, in both directions.
 * LoadSettings and CollectSettings each walk kSettingKeys and hand one key at a time to a switch
 * that names the window member or call behind it. Loading uses window methods for the language,
 * the bars and the grid, and assigns the display values directly. No file is touched here:
 * reading, checking and saving the record is the work of TSettingsStore.
 */
#include "SettingsApply.h"

#include "TFMain.h"

namespace vorb {
namespace {

// Every setting has its case, without a default, so the compiler names one
// that a new key leaves out.
void LoadSetting(TFMain& main, TSetting setting, const TStoredSettings& stored) {
    switch (setting) {
        case TSetting::Interface:
            main.SwitchLanguage(stored.InterfaceLanguage);
            return;
        case TSetting::StatusBar:
            // The bars come back together, each through its item.
            main.RestoreBars(
                {stored.StatusBar, stored.FileBar, stored.EditBar, stored.RunBar, stored.ToolsBar});
            return;
        case TSetting::FileBar:
        case TSetting::EditBar:
        case TSetting::RunBar:
        case TSetting::ToolsBar:
            return;  // with the status bar
        case TSetting::Grid:
            // The click handler takes no target state, so it is called only when the stored and
            // the shown state differ; a grid that is already right is left alone.
            if (stored.Grid != main.GridShown()) main.miGridClick();
            return;
        case TSetting::Background:
            main.Appearance.Background = stored.Background;
            return;
        case TSetting::BackgroundFile:
            // toStdString encodes as UTF-8 and fromStdString in CollectSetting decodes the same
            // way, so the two must change together.
            main.Appearance.BackgroundFile = stored.BackgroundFile.toStdString();
            return;
        case TSetting::AnimalColor:
            main.Appearance.AnimalColor = stored.AnimalColor;
            return;
        case TSetting::AreaColor:
            main.Appearance.AreaColor = stored.AreaColor;
            return;
        case TSetting::AnimalSize:
            // Assigned without a range check: a record from ReadAll has already been through
            // CheckedSetting, and one built elsewhere must keep to 1..kMaxAnimalSize itself.
            main.Appearance.AnimalSize = stored.AnimalSize;
            return;
        case TSetting::AreaModel:
            main.Area.Model = stored.Model;
            return;
        case TSetting::ColorEach:
            main.Appearance.ColorEach = stored.ColorEach;
            return;
        case TSetting::PopupOn:
            main.PopupOn = stored.PopupOn;
            return;
    }
}

// The reverse of LoadSetting. It only reads the window, and here each bar has its own case, since
// the bars can be queried one by one though they are restored together.
void CollectSetting(const TFMain& main, TSetting setting, TStoredSettings& s) {
    switch (setting) {
        case TSetting::Interface:
            s.InterfaceLanguage = main.InterfaceLanguage;
            return;
        case TSetting::StatusBar:
            s.StatusBar = main.BarsShown().StatusBar;
            return;
        case TSetting::FileBar:
            s.FileBar = main.BarsShown().FileBar;
            return;
        case TSetting::EditBar:
            s.EditBar = main.BarsShown().EditBar;
            return;
        case TSetting::RunBar:
            s.RunBar = main.BarsShown().RunBar;
            return;
        case TSetting::ToolsBar:
            s.ToolsBar = main.BarsShown().ToolsBar;
            return;
        case TSetting::Grid:
            s.Grid = main.GridShown();
            return;
        case TSetting::Background:
            s.Background = main.Appearance.Background;
            return;
        case TSetting::BackgroundFile:
            s.BackgroundFile = QString::fromStdString(main.Appearance.BackgroundFile);
            return;
        case TSetting::AnimalColor:
            s.AnimalColor = main.Appearance.AnimalColor;
            return;
        case TSetting::AreaColor:
            s.AreaColor = main.Appearance.AreaColor;
            return;
        case TSetting::AnimalSize:
            s.AnimalSize = main.Appearance.AnimalSize;
            return;
        case TSetting::AreaModel:
            s.Model = main.Area.Model;
            return;
        case TSetting::ColorEach:
            s.ColorEach = main.Appearance.ColorEach;
            return;
        case TSetting::PopupOn:
            s.PopupOn = main.PopupOn;
            return;
    }
}

}  // namespace

void LoadSettings(TFMain& main, const TStoredSettings& stored) {
    // The table's order decides the order of the calls on the window, so moving a row also changes
    // when its setting takes effect at start.
    for (const TSettingKey& key : kSettingKeys) LoadSetting(main, key.Setting, stored);
}

TStoredSettings CollectSettings(const TFMain& main) {
    TStoredSettings s;
    for (const TSettingKey& key : kSettingKeys) CollectSetting(main, key.Setting, s);
    return s;
}

}  // namespace vorb
