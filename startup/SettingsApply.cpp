#include "SettingsApply.h"

#include "TFMain.h"

namespace vorb {

void LoadSettings(TFMain& main, const TStoredSettings& stored) {
    main.SwitchLanguage(stored.InterfaceLanguage);
    main.RestoreBars(
        {stored.StatusBar, stored.FileBar, stored.EditBar, stored.RunBar, stored.ToolsBar});
    if (stored.Grid != main.GridShown()) main.miGridClick();
    main.Appearance.Background = stored.Background;
    main.Appearance.BackgroundFile = stored.BackgroundFile.toStdString();
    main.Appearance.AnimalColor = stored.AnimalColor;
    main.Appearance.AreaColor = stored.AreaColor;
    main.Appearance.AnimalSize = stored.AnimalSize;
    main.Area.Model = stored.Model;
    main.Appearance.ColorEach = stored.ColorEach;
    main.PopupOn = stored.PopupOn;
}

TStoredSettings CollectSettings(const TFMain& main) {
    TStoredSettings s;
    s.InterfaceLanguage = main.InterfaceLanguage;
    const TFMain::TBarsShown bars = main.BarsShown();
    s.StatusBar = bars.StatusBar;
    s.FileBar = bars.FileBar;
    s.EditBar = bars.EditBar;
    s.RunBar = bars.RunBar;
    s.ToolsBar = bars.ToolsBar;
    s.Grid = main.GridShown();
    s.Background = main.Appearance.Background;
    s.BackgroundFile = QString::fromStdString(main.Appearance.BackgroundFile);
    s.AnimalColor = main.Appearance.AnimalColor;
    s.AreaColor = main.Appearance.AreaColor;
    s.AnimalSize = main.Appearance.AnimalSize;
    s.Model = main.Area.Model;
    s.ColorEach = main.Appearance.ColorEach;
    s.PopupOn = main.PopupOn;
    return s;
}

}  // namespace vorb
