// SPDX-License-Identifier: MIT
// The per-user settings: the one place that reads and writes them.
#pragma once

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "Appearance.h"
#include "Area.h"

namespace vorb {

enum class TSettingType { Integer, Boolean, Text, FileList };

// What a loaded integer must satisfy; a value that fails takes a fixed result.
enum class TSettingCheck {
    None,
    Language,     // anything but 0 and 1 reads as 0
    AnimalSize,   // outside 1..kMaxAnimalSize (the Properties field's range) reads as the default
    AreaModel,    // only the low 8 bits count; above 3 (the last model) reads as 1
    WindowPlace,  // beyond kWindowExtent either way reads as the default: no place
    WindowSize,   // below 1 or beyond kWindowExtent reads as the default: no size
};

// Every stored value, in the order of the key table.
enum class TSetting {
    Interface,
    StatusBar,
    FileBar,
    EditBar,
    RunBar,
    ToolsBar,
    Grid,
    Background,
    BackgroundFile,
    AnimalColor,
    AreaColor,
    AnimalSize,
    AreaModel,
    ColorEach,
    PopupOn,
    // The recent files, the window's place and the graph.
    RecentFiles,
    WindowLeft,
    WindowTop,
    WindowWidth,
    WindowHeight,
    WindowMaximized,
    PopulationGraph,
};

// The longest list of recent files kept.
inline constexpr int kMaxRecentFiles = 8;
// A window place that was never stored.
inline constexpr std::int32_t kNoWindowPlace = std::numeric_limits<std::int32_t>::min();
// Far beyond any desktop, and small enough that a place plus a size never
// overflows.
inline constexpr std::int32_t kWindowExtent = 1 << 20;

// Every stored value; a default-made one holds the values of a first run
// before the missing-picture rule, and each field's default is what a missing
// or unreadable value reads as. The display values start as the Area's and the
// appearance's own.
struct TStoredSettings {
    int InterfaceLanguage = 0;
    bool StatusBar = true;
    bool FileBar = true;
    bool EditBar = true;
    bool RunBar = true;
    bool ToolsBar = true;
    bool Grid = false;
    bool Background = true;
    QString BackgroundFile = QStringLiteral("Background.jpg");
    TColor AnimalColor = TAppearance{}.AnimalColor;
    TColor AreaColor = TAppearance{}.AreaColor;
    std::int32_t AnimalSize = TAppearance{}.AnimalSize;
    std::uint8_t Model = TArea{}.Model;
    bool ColorEach = TAppearance{}.ColorEach;
    bool PopupOn = true;
    // Full paths, the most recent first: at most kMaxRecentFiles, no two alike.
    QStringList RecentFiles;
    // The main window's normal (not maximised) place and size; a place of
    // kNoWindowPlace or a size of 0 was never stored.
    std::int32_t WindowLeft = kNoWindowPlace;
    std::int32_t WindowTop = kNoWindowPlace;
    std::int32_t WindowWidth = 0;
    std::int32_t WindowHeight = 0;
    bool WindowMaximized = false;
    bool PopulationGraph = false;

    bool operator==(const TStoredSettings&) const = default;
};

// Where a stored value lives in TStoredSettings.
using TSettingField = std::variant<bool TStoredSettings::*, std::int32_t TStoredSettings::*,
                                   std::uint8_t TStoredSettings::*, QString TStoredSettings::*,
                                   QStringList TStoredSettings::*>;

struct TSettingKey {
    TSetting Setting;
    const char* Group;
    const char* Name;
    TSettingCheck Check;
    TSettingField Field;  // which also gives the type and the default

    // Text for a string, a boolean for a bool, an integer for a whole number.
    constexpr TSettingType Type() const {
        if (std::holds_alternative<QString TStoredSettings::*>(Field)) return TSettingType::Text;
        if (std::holds_alternative<QStringList TStoredSettings::*>(Field))
            return TSettingType::FileList;
        if (std::holds_alternative<bool TStoredSettings::*>(Field)) return TSettingType::Boolean;
        return TSettingType::Integer;
    }
};

// The one table of stored values. Its order is the order of loading and of
// saving; booleans are stored as the integers 0 and 1, a file list as the
// names' bytes, so that names that are not UTF-8 survive.
inline constexpr TSettingKey kSettingKeys[] = {
    {TSetting::Interface, "Interface", "Interface", TSettingCheck::Language,
     &TStoredSettings::InterfaceLanguage},
    {TSetting::StatusBar, "View", "Status Bar", TSettingCheck::None, &TStoredSettings::StatusBar},
    {TSetting::FileBar, "View", "File", TSettingCheck::None, &TStoredSettings::FileBar},
    {TSetting::EditBar, "View", "Edit", TSettingCheck::None, &TStoredSettings::EditBar},
    {TSetting::RunBar, "View", "Run", TSettingCheck::None, &TStoredSettings::RunBar},
    {TSetting::ToolsBar, "View", "Tools", TSettingCheck::None, &TStoredSettings::ToolsBar},
    {TSetting::Grid, "View", "Grid", TSettingCheck::None, &TStoredSettings::Grid},
    {TSetting::Background, "View", "Background", TSettingCheck::None, &TStoredSettings::Background},
    {TSetting::BackgroundFile, "View", "Background File", TSettingCheck::None,
     &TStoredSettings::BackgroundFile},
    {TSetting::AnimalColor, "Properties", "Animal Color", TSettingCheck::None,
     &TStoredSettings::AnimalColor},
    {TSetting::AreaColor, "Properties", "Area Color", TSettingCheck::None,
     &TStoredSettings::AreaColor},
    {TSetting::AnimalSize, "Properties", "Animal Size", TSettingCheck::AnimalSize,
     &TStoredSettings::AnimalSize},
    {TSetting::AreaModel, "Properties", "Area Model", TSettingCheck::AreaModel,
     &TStoredSettings::Model},
    {TSetting::ColorEach, "Properties", "Color Each Generation", TSettingCheck::None,
     &TStoredSettings::ColorEach},
    {TSetting::PopupOn, "Properties", "Popup On", TSettingCheck::None, &TStoredSettings::PopupOn},
    {TSetting::RecentFiles, "Recent", "Files", TSettingCheck::None, &TStoredSettings::RecentFiles},
    {TSetting::WindowLeft, "Window", "Left", TSettingCheck::WindowPlace,
     &TStoredSettings::WindowLeft},
    {TSetting::WindowTop, "Window", "Top", TSettingCheck::WindowPlace, &TStoredSettings::WindowTop},
    {TSetting::WindowWidth, "Window", "Width", TSettingCheck::WindowSize,
     &TStoredSettings::WindowWidth},
    {TSetting::WindowHeight, "Window", "Height", TSettingCheck::WindowSize,
     &TStoredSettings::WindowHeight},
    {TSetting::WindowMaximized, "Window", "Maximized", TSettingCheck::None,
     &TStoredSettings::WindowMaximized},
    {TSetting::PopulationGraph, "View", "Population Graph", TSettingCheck::None,
     &TStoredSettings::PopulationGraph},
};

constexpr const TSettingKey& SettingKey(TSetting setting) {
    return kSettingKeys[static_cast<int>(setting)];
}

// The result of a check on load, for a value that was read.
std::int32_t CheckedSetting(TSetting setting, std::int32_t value);

// The list as it may be kept: absolute paths only, each once (the first
// stays), at most kMaxRecentFiles.
QStringList CheckedRecentFiles(const QStringList& files);
// The list with path (made absolute) first.
QStringList WithRecentFile(const QStringList& files, const QString& path);

// The background picture's path, or empty when no file (FileExists) of that path exists.
QString BackgroundFileOrEmpty(const QString& path);

// The settings file, Tandrel/Vorb.conf under XDG_CONFIG_HOME as it is now.
QString SettingsFilePath();

// Far more than the settings ever take; a larger file is not ours.
inline constexpr long long kMaxSettingsFileBytes = 1 << 20;

// Whether the settings reader may be given the file: nothing there, or a
// regular file (after following links) of at most kMaxSettingsFileBytes. The
// reader opens files blocking and reads them whole, so a FIFO would hang it,
// a device feed it without end, and a write would replace the device node.
bool IsSafeSettingsFile(const QString& path);

// A settings file past kMaxSettingsFileBytes would keep the settings from
// ever being read or written again: it is renamed beside itself (its name
// with ".too-large", numbered when that is taken) and its new path given,
// so the next write starts a sound file. Nothing for any other file, and
// for anything but a regular file (after following links).
std::optional<QString> SetOversizeSettingsAside();

// The user's settings in the native store (organisation "Tandrel", application
// "Vorb"). Nothing here ever reports a failure: a value that is missing or of
// another type reads as its default, a write that fails is lost.
class TSettingsStore {
public:
    // The location follows XDG_CONFIG_HOME as it is when the store is made.
    TSettingsStore();
    // Pending writes are flushed.
    ~TSettingsStore();
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;

    // False when the store exists but cannot be read (then every read gives its default).
    bool IsReadable() const;

    // 0 or 1, the language of the start-up messages and of the interface.
    int ReadInterfaceLanguage() const;

    // Typed reads with the default and the load check of the table.
    std::int32_t ReadInteger(TSetting setting) const;
    bool ReadBoolean(TSetting setting) const;
    QString ReadText(TSetting setting) const;
    QStringList ReadFileList(TSetting setting) const;

    void WriteInteger(TSetting setting, std::int32_t value);
    void WriteBoolean(TSetting setting, bool value);
    void WriteText(TSetting setting, const QString& value);
    void WriteFileList(TSetting setting, const QStringList& value);

    // Everything, in table order, the missing-picture rule applied. An
    // unreadable store gives the windows' built-in state instead: bars and grid
    // shown, no background picture, built-in display values.
    TStoredSettings ReadAll() const;
    // Everything, in table order; a missing picture is saved as an empty path.
    void WriteAll(const TStoredSettings& values);

    // Removes every value and the store itself, and the maker's folder when
    // nothing else is in it; true when the store no longer exists.
    bool RemoveAll();

    // Makes pending writes reach the disk; a failure stays silent. Nothing is
    // written while the file or its lock is anything but a regular file of
    // bounded size (or absent): such a target is left as it is.
    void Flush();

private:
    QVariant Raw(TSetting setting) const;
    void Write(TSetting setting, const QVariant& value);
    // One value of the table, by its type, into or out of the record.
    void ReadInto(const TSettingKey& key, TStoredSettings& values) const;
    void WriteFrom(const TSettingKey& key, const TStoredSettings& values);

    QString m_file;
    // Null when the file may not be read; then every value reads as unreadable.
    std::unique_ptr<QSettings> m_reader;
    // Writes wait here, so that no reader ever writes on its own at its end.
    QList<std::pair<QString, QVariant>> m_pending;
};

}  // namespace vorb
