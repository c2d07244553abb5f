// SPDX-License-Identifier: MIT
// A settings file of any bytes, loaded through the settings store. What loads
// must pass the load checks, and saving it and loading it again must give it
// back.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "Area.h"
#include "FuzzEntries.h"
#include "FuzzEnvironment.h"
#include "Settings.h"

namespace vorb::fuzz {

namespace {

// Points XDG_CONFIG_HOME at home while alive.
class TConfigHome {
public:
    explicit TConfigHome(const QString& home) : m_saved(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    }
    ~TConfigHome() { qputenv("XDG_CONFIG_HOME", m_saved); }
    TConfigHome(const TConfigHome&) = delete;
    TConfigHome& operator=(const TConfigHome&) = delete;

private:
    QByteArray m_saved;
};

void CheckLoaded(const TStoredSettings& values) {
    Check(values.InterfaceLanguage == 0 || values.InterfaceLanguage == 1, "the language");
    Check(values.AnimalSize >= 1 && values.AnimalSize <= kMaxAnimalSize, "the Animal size");
    Check(values.Model <= amVertClosed, "the Area model");
    Check(!values.Background || !values.BackgroundFile.isEmpty(),
          "a background picture without a file");
    Check(values.BackgroundFile.isEmpty() ||
              BackgroundFileOrEmpty(values.BackgroundFile) == values.BackgroundFile,
          "a background file that does not exist");
}

}  // namespace

int Settings(const std::uint8_t* data, std::size_t size) {
    // Qt rereads a file whose size or time changed; a home comes back only
    // after 64 other inputs, long after its file's time last changed.
    static unsigned serial = 0;
    serial = (serial + 1) % 64;
    const QString home = RootFolder() + QStringLiteral("/settings/") + QString::number(serial);
    WriteWholeFile(home + QStringLiteral("/load/Tandrel/Vorb.conf"),
                   reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The background picture's path may be relative.
    const TInWorkFolder inWork;
    TStoredSettings loaded;
    {
        TConfigHome at(home + QStringLiteral("/load"));
        const TSettingsStore store;
        loaded = store.ReadAll();
        if (store.IsReadable()) {
            // The single reads agree with the whole load.
            Check(store.ReadInterfaceLanguage() == loaded.InterfaceLanguage,
                  "the language read alone");
            Check(store.ReadInteger(TSetting::AnimalSize) == loaded.AnimalSize,
                  "the Animal size read alone");
            (void)store.ReadText(TSetting::BackgroundFile);
        }
    }
    CheckLoaded(loaded);

    {
        TConfigHome at(home + QStringLiteral("/save"));
        TSettingsStore store;
        store.WriteAll(loaded);
    }
    {
        TConfigHome at(home + QStringLiteral("/save"));
        Check(TSettingsStore().ReadAll() == loaded, "saved settings load differently");
    }
    Check(QDir(home).removeRecursively(), "cannot remove a settings folder");
    return 0;
}

}  // namespace vorb::fuzz
