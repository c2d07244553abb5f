/*
 * Keeps the user's settings in a QSettings store under the XDG config folder and reads them so
 * that a missing or mistyped value gives the key's default. The TSetting enum indexes
 * kSettingKeys, which holds the group, name, default and check of each setting. Numbers pass from
 * Raw through AsInteger and CheckedSetting, booleans through AsInteger alone, and texts through
 * neither. Values are checked when read, hardly when written. ReadAll and WriteAll carry a whole
 * TStoredSettings; WriteAll flushes by itself, while a single write leaves that to Flush or to
 * QSettings.
 */
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <optional>

#include "XdgDirectories.h"

namespace vorb {
namespace {

// Row i must describe enum value i. With two rows swapped, a setting would be read and written
// under the other's key, which this finds at compile time.
constexpr bool TableIsInEnumOrder() {
    for (std::size_t i = 0; i < std::size(kSettingKeys); ++i) {
        if (static_cast<std::size_t>(kSettingKeys[i].Setting) != i) return false;
    }
    return true;
}
static_assert(TableIsInEnumOrder(), "SettingKey indexes the table by the enum");
// PopupOn has to stay the last value of the enum; a setting added after it must be named here
// instead.
static_assert(std::size(kSettingKeys) == static_cast<std::size_t>(TSetting::PopupOn) + 1);

constexpr std::int32_t kMaxAnimalSize = 16;
constexpr std::int32_t kLastAreaModel = amVertClosed;

// Qt fixes its user folder once per process; pointing it anew at every store
// makes the store follow XDG_CONFIG_HOME as it is now (tests move it).
QSettings::Format NativeFormatAtCurrentHome() {
    // Runs while the constructor's arguments are made, so the path is set before the QSettings
    // object settles on its file.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, XdgConfigHome());
    return QSettings::NativeFormat;
}

// Gives "Group/Name"; QSettings takes the part before the slash as the section.
QString KeyPath(TSetting setting) {
    const TSettingKey& key = SettingKey(setting);
    return QLatin1String(key.Group) + QLatin1Char('/') + QLatin1String(key.Name);
}

// A stored 32-bit integer. The text form is what a file-based store hands
// back after a restart; anything that is no whole number in 32 bits is of
// another type. An unsigned value above 2^31 reads as negative, as a signed
// 32-bit read of it does.
std::optional<std::int32_t> AsInteger(const QVariant& value) {
    bool ok = false;
    qlonglong number = 0;
    // A bool, a floating-point number or a missing value matches no case and counts as no integer.
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            number = value.toLongLong(&ok);
            break;
        case QMetaType::QString:
            number = value.toString().toLongLong(&ok);
            break;
        default:
            return std::nullopt;
    }
    if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
        number > static_cast<qlonglong>(std::numeric_limits<std::uint32_t>::max())) {
        return std::nullopt;
    }
    // Going through the unsigned type keeps the low 32 bits: 4294967295 becomes -1, and -5 stays
    // -5. The test above has already turned away 4294967296 and -2147483649.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

}  // namespace

// Replaces a value outside its key's range and does not clamp it: an AnimalSize of 17 gives the
// default, not 16.
std::int32_t CheckedSetting(TSetting setting, std::int32_t value) {
    const TSettingKey& key = SettingKey(setting);
    switch (key.Check) {
        case TSettingCheck::None:
            return value;
        case TSettingCheck::Language:
            // Falls back to language 0, not to the key's default.
            return value == 0 || value == 1 ? value : 0;
        case TSettingCheck::AnimalSize:
            return value >= 1 && value <= kMaxAnimalSize ? value : key.Default;
        case TSettingCheck::AreaModel: {
            // Only the low byte counts: 258 is taken as 2, and -1 as 255. ReadAll relies on this
            // when it narrows the model to 8 bits.
            const std::int32_t low = value & 0xFF;
            return low <= kLastAreaModel ? low : key.Default;
        }
    }
    return value;
}

// Used on reading and on writing, so a file deleted between two runs is dropped at the next read.
// A folder or an empty path gives an empty string.
QString BackgroundFileOrEmpty(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir() ? path : QString();
}

TSettingsStore::TSettingsStore()
    : settings_(NativeFormatAtCurrentHome(), QSettings::UserScope, QStringLiteral("Tandrel"),
                QStringLiteral("Vorb")) {
    // Only the program's own key counts, never values the maker's level might hold.
    settings_.setFallbacksEnabled(false);
}

// QSettings keeps the first error it met, so after one failed access the reads go on giving
// defaults.
bool TSettingsStore::IsReadable() const {
    return settings_.status() == QSettings::NoError;
}

// An unreadable store looks just like a missing key to the callers: both give an invalid QVariant.
QVariant TSettingsStore::Raw(TSetting setting) const {
    if (!IsReadable()) return {};
    return settings_.value(KeyPath(setting));
}

int TSettingsStore::ReadInterfaceLanguage() const {
    return ReadInteger(TSetting::Interface);
}

std::int32_t TSettingsStore::ReadInteger(TSetting setting) const {
    const std::optional<std::int32_t> value = AsInteger(Raw(setting));
    return value ? CheckedSetting(setting, *value) : SettingKey(setting).Default;
}

// Any nonzero integer is true. The word "true" is no integer and gives the default.
bool TSettingsStore::ReadBoolean(TSetting setting) const {
    const std::optional<std::int32_t> value = AsInteger(Raw(setting));
    return (value ? *value : SettingKey(setting).Default) != 0;
}

// Only a stored string counts; a value of another type gives the default text and is not
// converted.
QString TSettingsStore::ReadText(TSetting setting) const {
    const QVariant value = Raw(setting);
    if (value.typeId() != QMetaType::QString) {
        return QString::fromUtf8(SettingKey(setting).TextDefault);
    }
    return value.toString();
}

void TSettingsStore::Write(TSetting setting, const QVariant& value) {
    settings_.setValue(KeyPath(setting), value);
}

void TSettingsStore::WriteInteger(TSetting setting, std::int32_t value) {
    Write(setting, static_cast<int>(value));
}

// Stored as 1 or 0 because AsInteger does not accept a bool, which would read back as the default.
void TSettingsStore::WriteBoolean(TSetting setting, bool value) {
    Write(setting, value ? 1 : 0);
}

void TSettingsStore::WriteText(TSetting setting, const QString& value) {
    Write(setting, value);
}

TStoredSettings TSettingsStore::ReadAll() const {
    TStoredSettings values;
    // The other fields keep the values TStoredSettings starts with; the keys are not asked one by
    // one.
    if (!IsReadable()) {
        values.Grid = true;
        values.Background = false;
        values.BackgroundFile.clear();
        return values;
    }
    values.InterfaceLanguage = ReadInterfaceLanguage();
    values.StatusBar = ReadBoolean(TSetting::StatusBar);
    values.FileBar = ReadBoolean(TSetting::FileBar);
    values.EditBar = ReadBoolean(TSetting::EditBar);
    values.RunBar = ReadBoolean(TSetting::RunBar);
    values.ToolsBar = ReadBoolean(TSetting::ToolsBar);
    values.Grid = ReadBoolean(TSetting::Grid);
    values.Background = ReadBoolean(TSetting::Background);
    values.BackgroundFile = BackgroundFileOrEmpty(ReadText(TSetting::BackgroundFile));
    // Must follow both reads above: a background that is switched on but whose file is gone is
    // shown as off.
    if (values.BackgroundFile.isEmpty()) values.Background = false;
    values.AnimalColor = ReadInteger(TSetting::AnimalColor);
    values.AreaColor = ReadInteger(TSetting::AreaColor);
    values.AnimalSize = ReadInteger(TSetting::AnimalSize);
    values.Model = static_cast<std::uint8_t>(ReadInteger(TSetting::AreaModel));
    values.ColorEach = ReadBoolean(TSetting::ColorEach);
    values.PopupOn = ReadBoolean(TSetting::PopupOn);
    return values;
}

void TSettingsStore::WriteAll(const TStoredSettings& values) {
    WriteInteger(TSetting::Interface, values.InterfaceLanguage);
    WriteBoolean(TSetting::StatusBar, values.StatusBar);
    WriteBoolean(TSetting::FileBar, values.FileBar);
    WriteBoolean(TSetting::EditBar, values.EditBar);
    WriteBoolean(TSetting::RunBar, values.RunBar);
    WriteBoolean(TSetting::ToolsBar, values.ToolsBar);
    WriteBoolean(TSetting::Grid, values.Grid);
    WriteBoolean(TSetting::Background, values.Background);
    // A file that no longer exists is stored as an empty path, which makes the next ReadAll switch
    // the background off.
    WriteText(TSetting::BackgroundFile, BackgroundFileOrEmpty(values.BackgroundFile));
    WriteInteger(TSetting::AnimalColor, values.AnimalColor);
    WriteInteger(TSetting::AreaColor, values.AreaColor);
    WriteInteger(TSetting::AnimalSize, values.AnimalSize);
    WriteInteger(TSetting::AreaModel, values.Model);
    WriteBoolean(TSetting::ColorEach, values.ColorEach);
    WriteBoolean(TSetting::PopupOn, values.PopupOn);
    Flush();
}

void TSettingsStore::Flush() {
    settings_.sync();
}

// True when no settings file is left, also when there was none to begin with. A folder that stays
// behind does not count as a failure.
bool TSettingsStore::RemoveAll() {
    const QString file = settings_.fileName();
    settings_.clear();
    settings_.sync();
    // The emptied store is still a file; the maker's folder goes only when no
    // other product of the maker keeps its settings there.
    const QFileInfo info(file);
    if (info.exists() && !info.isDir()) QFile::remove(file);
    // rmdir removes only an empty folder, so one with other files in it stays.
    QDir().rmdir(info.absolutePath());
    return !QFileInfo::exists(file);
}

}  // namespace vorb
