// SPDX-License-Identifier: MIT
#include "Settings.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

#include "QtFileNames.h"
#include "RecentFiles.h"
#include "RegularFile.h"
#include "XdgDirectories.h"

namespace vorb {
namespace {

constexpr bool TableIsInEnumOrder() {
    for (std::size_t i = 0; i < std::size(kSettingKeys); ++i) {
        if (static_cast<std::size_t>(kSettingKeys[i].Setting) != i) return false;
    }
    return true;
}
static_assert(TableIsInEnumOrder(), "SettingKey indexes the table by the enum");
static_assert(std::size(kSettingKeys) == static_cast<std::size_t>(TSetting::PopulationGraph) + 1);

constexpr std::int32_t kLastAreaModel = amVertClosed;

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
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

template <class... F>
struct TOverloaded : F... {
    using F::operator()...;
};
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;

// What a key reads as when its value is missing or of another type: the
// default-made record's field (a boolean as 0 or 1, text as no number).
const TStoredSettings& Defaults() {
    static const TStoredSettings defaults;
    return defaults;
}

std::int32_t DefaultInteger(const TSettingKey& key) {
    return std::visit(TOverloaded{
                          [](QString TStoredSettings::*) { return std::int32_t{0}; },
                          [](QStringList TStoredSettings::*) { return std::int32_t{0}; },
                          [](auto field) { return std::int32_t{Defaults().*field}; },
                      },
                      key.Field);
}

QString DefaultText(const TSettingKey& key) {
    const auto* field = std::get_if<QString TStoredSettings::*>(&key.Field);
    return field ? Defaults().**field : QString();
}

}  // namespace

std::int32_t CheckedSetting(TSetting setting, std::int32_t value) {
    const TSettingKey& key = SettingKey(setting);
    switch (key.Check) {
        case TSettingCheck::None:
            return value;
        case TSettingCheck::Language:
            return value == 0 || value == 1 ? value : 0;
        case TSettingCheck::AnimalSize:
            return value >= 1 && value <= kMaxAnimalSize ? value : DefaultInteger(key);
        case TSettingCheck::AreaModel: {
            const std::int32_t low = value & 0xFF;
            return low <= kLastAreaModel ? low : DefaultInteger(key);
        }
        case TSettingCheck::WindowPlace:
            return value >= -kWindowExtent && value <= kWindowExtent ? value : DefaultInteger(key);
        case TSettingCheck::WindowSize:
            return value >= 1 && value <= kWindowExtent ? value : DefaultInteger(key);
    }
    return value;
}

namespace {
// The list's rule lives with the list, which keeps the names' bytes.
std::vector<std::string> PathsOf(const QStringList& files) {
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(files.size()));
    for (const QString& file : files) paths.push_back(NativePath(file));
    return paths;
}

QStringList NamesOf(const std::vector<std::string>& paths) {
    QStringList files;
    for (const std::string& path : paths)
        files.append(DecodeFileName(QByteArray::fromStdString(path)));
    return files;
}
}  // namespace

QStringList CheckedRecentFiles(const QStringList& files) {
    static_assert(kMaxRecentFiles == TRecentFiles::kLimit);
    return NamesOf(TRecentFiles::Checked(PathsOf(files)));
}

QStringList WithRecentFile(const QStringList& files, const QString& path) {
    TRecentFiles recent;
    recent.Set(PathsOf(files));
    recent.Add(NativePath(path), NativePath(QDir::currentPath()));
    return NamesOf(recent.Files());
}

QString BackgroundFileOrEmpty(const QString& path) {
    return FileExists(path) ? path : QString();
}

QString SettingsFilePath() {
    return XdgConfigHome() + QStringLiteral("/Tandrel/Vorb.conf");
}

bool IsSafeSettingsFile(const QString& path) {
    const std::string native = NativePath(path);
    struct stat st {};
    // Beneath a file that is no folder nothing can be: as good as absent.
    if (::lstat(native.c_str(), &st) != 0 && errno == ENOTDIR) return true;
    if (!files::IsRegularOrAbsent(native)) return false;
    return ::stat(native.c_str(), &st) != 0 || st.st_size <= kMaxSettingsFileBytes;
}

std::optional<QString> SetOversizeSettingsAside() {
    const QString path = SettingsFilePath();
    struct stat st {};
    if (::stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size <= kMaxSettingsFileBytes)
        return std::nullopt;
    QString aside = path + QStringLiteral(".too-large");
    for (int n = 2; ::lstat(NativePath(aside).c_str(), &st) == 0 && n < 1000; ++n)
        aside = path + QStringLiteral(".too-large.") + QString::number(n);
    // A link is renamed, not what it points to.
    if (::rename(NativePath(path).c_str(), NativePath(aside).c_str()) != 0) return std::nullopt;
    return aside;
}

// The file named outright: the organisation and application form would also
// read the maker's own file and the system's, which no check here covers, and
// only the program's own key counts anyway.
TSettingsStore::TSettingsStore() : m_file(SettingsFilePath()) {
    if (IsSafeSettingsFile(m_file)) {
        m_reader = std::make_unique<QSettings>(m_file, QSettings::NativeFormat);
    }
}

TSettingsStore::~TSettingsStore() {
    Flush();
}

bool TSettingsStore::IsReadable() const {
    return m_reader && m_reader->status() == QSettings::NoError;
}

QVariant TSettingsStore::Raw(TSetting setting) const {
    const QString key = KeyPath(setting);
    const auto written = std::find_if(m_pending.rbegin(), m_pending.rend(),
                                      [&key](const auto& entry) { return entry.first == key; });
    if (written != m_pending.rend()) return written->second;
    if (!IsReadable()) return {};
    return m_reader->value(key);
}

int TSettingsStore::ReadInterfaceLanguage() const {
    return ReadInteger(TSetting::Interface);
}

std::int32_t TSettingsStore::ReadInteger(TSetting setting) const {
    const std::optional<std::int32_t> value = AsInteger(Raw(setting));
    return value ? CheckedSetting(setting, *value) : DefaultInteger(SettingKey(setting));
}

bool TSettingsStore::ReadBoolean(TSetting setting) const {
    const std::optional<std::int32_t> value = AsInteger(Raw(setting));
    return (value ? *value : DefaultInteger(SettingKey(setting))) != 0;
}

QString TSettingsStore::ReadText(TSetting setting) const {
    const QVariant value = Raw(setting);
    if (value.typeId() != QMetaType::QString) {
        return DefaultText(SettingKey(setting));
    }
    return value.toString();
}

// Bytes are what the writer stores; a text is what a person may have typed in.
QStringList TSettingsStore::ReadFileList(TSetting setting) const {
    const QVariant value = Raw(setting);
    QVariantList items;
    switch (value.typeId()) {
        case QMetaType::QVariantList:
            items = value.toList();
            break;
        case QMetaType::QStringList:
        case QMetaType::QByteArray:
        case QMetaType::QString:
            items.append(value);  // a one-name list is stored as the name alone
            break;
        default:
            return {};
    }
    QStringList files;
    for (const QVariant& item : items) {
        if (item.typeId() == QMetaType::QByteArray) {
            files.append(DecodeFileName(item.toByteArray()));
        } else if (item.typeId() == QMetaType::QString) {
            files.append(item.toString());
        } else if (item.typeId() == QMetaType::QStringList) {
            files.append(item.toStringList());
        }
    }
    return CheckedRecentFiles(files);
}

void TSettingsStore::Write(TSetting setting, const QVariant& value) {
    m_pending.append({KeyPath(setting), value});
}

void TSettingsStore::WriteInteger(TSetting setting, std::int32_t value) {
    Write(setting, static_cast<int>(value));
}

void TSettingsStore::WriteBoolean(TSetting setting, bool value) {
    Write(setting, value ? 1 : 0);
}

void TSettingsStore::WriteText(TSetting setting, const QString& value) {
    Write(setting, value);
}

void TSettingsStore::WriteFileList(TSetting setting, const QStringList& value) {
    QVariantList names;
    for (const QString& name : value) names.append(EncodeFileName(name));
    Write(setting, names);
}

void TSettingsStore::ReadInto(const TSettingKey& key, TStoredSettings& values) const {
    std::visit(
        TOverloaded{
            [&](bool TStoredSettings::*field) { values.*field = ReadBoolean(key.Setting); },
            [&](std::int32_t TStoredSettings::*field) { values.*field = ReadInteger(key.Setting); },
            [&](std::uint8_t TStoredSettings::*field) {
                values.*field = static_cast<std::uint8_t>(ReadInteger(key.Setting));
            },
            [&](QString TStoredSettings::*field) { values.*field = ReadText(key.Setting); },
            [&](QStringList TStoredSettings::*field) { values.*field = ReadFileList(key.Setting); },
        },
        key.Field);
}

void TSettingsStore::WriteFrom(const TSettingKey& key, const TStoredSettings& values) {
    std::visit(
        TOverloaded{
            [&](bool TStoredSettings::*field) { WriteBoolean(key.Setting, values.*field); },
            [&](std::int32_t TStoredSettings::*field) { WriteInteger(key.Setting, values.*field); },
            [&](std::uint8_t TStoredSettings::*field) { WriteInteger(key.Setting, values.*field); },
            [&](QString TStoredSettings::*field) { WriteText(key.Setting, values.*field); },
            [&](QStringList TStoredSettings::*field) { WriteFileList(key.Setting, values.*field); },
        },
        key.Field);
}

TStoredSettings TSettingsStore::ReadAll() const {
    TStoredSettings values;
    if (!IsReadable()) {
        values.Grid = true;
        values.Background = false;
        values.BackgroundFile.clear();
        return values;
    }
    for (const TSettingKey& key : kSettingKeys) ReadInto(key, values);
    values.BackgroundFile = BackgroundFileOrEmpty(values.BackgroundFile);
    if (values.BackgroundFile.isEmpty()) values.Background = false;
    return values;
}

void TSettingsStore::WriteAll(const TStoredSettings& values) {
    TStoredSettings saved = values;
    saved.BackgroundFile = BackgroundFileOrEmpty(values.BackgroundFile);
    for (const TSettingKey& key : kSettingKeys) WriteFrom(key, saved);
    Flush();
}

void TSettingsStore::Flush() {
    if (m_pending.isEmpty()) return;
    const QList<std::pair<QString, QVariant>> pending = std::exchange(m_pending, {});
    // The writer rereads the file and takes its lock file (reading a stale one).
    if (!IsSafeSettingsFile(m_file) || !IsSafeSettingsFile(m_file + QStringLiteral(".lock")))
        return;
    QSettings writer(m_file, QSettings::NativeFormat);
    for (const auto& [key, value] : pending) writer.setValue(key, value);
    writer.sync();
    // Later reads of this store see what is on the disk now.
    if (m_reader) m_reader->sync();
}

bool TSettingsStore::RemoveAll() {
    m_pending.clear();
    m_reader.reset();
    // The file, or the link kept in its place, goes; whatever a link points
    // to stays. The maker's folder goes only when no other product of the
    // maker keeps its settings there.
    const QFileInfo info(m_file);
    if (info.isSymLink() || (info.exists() && !info.isDir())) QFile::remove(m_file);
    QDir().rmdir(info.absolutePath());
    return !QFileInfo::exists(m_file) && !QFileInfo(m_file).isSymLink();
}

}  // namespace vorb
