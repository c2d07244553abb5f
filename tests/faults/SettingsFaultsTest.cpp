// SPDX-License-Identifier: MIT
// The settings file and the desktop files as FIFOs, links to FIFOs and files
// far too large: nothing may hang, nothing may be read without bound, and no
// such node may be written through or replaced.
#include <sys/stat.h>
#include <unistd.h>

#include "FileAssociation.h"
#include "Settings.h"
#include "TempHome.h"

namespace vorb {
namespace {

class SpecialFiles : public test::TTempHome {
protected:
    void SetUp() override {
        TTempHome::SetUp();
        // A hang ends the test process instead of the suite's patience.
        ::alarm(60);
    }
    void TearDown() override {
        ::alarm(0);
        TTempHome::TearDown();
    }

    enum class TKind { Fifo, LinkToFifo, Oversize };

    // Puts a node of that kind at path; for a link, the FIFO is elsewhere.
    void Make(const QString& path, TKind kind) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        switch (kind) {
            case TKind::Fifo:
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                break;
            case TKind::LinkToFifo: {
                const QString fifo =
                    Root() + QStringLiteral("/elsewhere/fifo") + QString::number(++m_fifos);
                Make(fifo, TKind::Fifo);
                ASSERT_TRUE(QFile::link(fifo, path));
                break;
            }
            case TKind::Oversize:
                // Sparse: no disk is used, yet a whole read would take it all.
                WriteFile(path, "[Default Applications]\n");
                ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), kOversize), 0);
                break;
        }
    }

    // The node at path is as Make left it.
    static bool Untouched(const QString& path, TKind kind) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
        switch (kind) {
            case TKind::Fifo:
                return S_ISFIFO(st.st_mode);
            case TKind::LinkToFifo: {
                struct stat target {};
                return S_ISLNK(st.st_mode) &&
                       ::stat(QFile::encodeName(path).constData(), &target) == 0 &&
                       S_ISFIFO(target.st_mode);
            }
            case TKind::Oversize:
                return S_ISREG(st.st_mode) && st.st_size == kOversize;
        }
        return false;
    }

    static constexpr off_t kOversize = 64 << 20;

private:
    int m_fifos = 0;
};

constexpr const char* KindName(int kind) {
    return kind == 0 ? "FIFO" : kind == 1 ? "link to a FIFO" : "oversize file";
}

TStoredSettings NothingStored() {
    TStoredSettings values;
    values.Background = false;
    values.BackgroundFile.clear();
    return values;
}

TEST_F(SpecialFiles, SettingsFileIsNeitherReadNorWritten) {
    // What a damaged store gives: the windows' built-in state.
    TStoredSettings builtIn = NothingStored();
    builtIn.Grid = true;
    TStoredSettings values;
    values.InterfaceLanguage = 1;
    values.AnimalSize = 9;
    for (const TKind kind : {TKind::Fifo, TKind::LinkToFifo, TKind::Oversize}) {
        SCOPED_TRACE(KindName(static_cast<int>(kind)));
        UseNewConfigHome();
        Make(SettingsFile(), kind);
        {
            TSettingsStore store;
            EXPECT_FALSE(store.IsReadable());
            EXPECT_EQ(store.ReadInterfaceLanguage(), 0);
            EXPECT_EQ(store.ReadAll(), builtIn);
            store.WriteAll(values);
            store.WriteInteger(TSetting::AnimalSize, 3);
        }
        EXPECT_TRUE(Untouched(SettingsFile(), kind));

        // The clean-up takes the node away without reading it; a link's FIFO stays.
        EXPECT_TRUE(TSettingsStore().RemoveAll());
        EXPECT_FALSE(QFileInfo(SettingsFile()).isSymLink());
    }
}

// A file too large to read is set aside once, kept whole under a name
// beside it, and the settings are written afresh; anything else stays.
TEST_F(SpecialFiles, OversizeSettingsFileIsSetAsideOnce) {
    for (const TKind kind : {TKind::Fifo, TKind::LinkToFifo}) {
        UseNewConfigHome();
        Make(SettingsFile(), kind);
        EXPECT_FALSE(SetOversizeSettingsAside());
        EXPECT_TRUE(Untouched(SettingsFile(), kind));
    }
    UseNewConfigHome();
    EXPECT_FALSE(SetOversizeSettingsAside());  // no file at all
    Make(SettingsFile(), TKind::Oversize);
    // A name taken already is not overwritten.
    ASSERT_TRUE(QFile(SettingsFile() + QStringLiteral(".too-large")).open(QIODevice::WriteOnly));
    const std::optional<QString> aside = SetOversizeSettingsAside();
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, SettingsFile() + QStringLiteral(".too-large.2"));
    EXPECT_TRUE(Untouched(*aside, TKind::Oversize));
    EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
    EXPECT_FALSE(SetOversizeSettingsAside());
    TStoredSettings values;
    values.InterfaceLanguage = 1;
    TSettingsStore().WriteAll(values);
    EXPECT_TRUE(TSettingsStore().IsReadable());
    EXPECT_EQ(TSettingsStore().ReadInterfaceLanguage(), 1);
}

// The writer takes a lock file and reads a stale one; the maker's own file
// and the system's are never the program's to read.
TEST_F(SpecialFiles, FilesBesideTheSettingsAreNotRead) {
    TStoredSettings values;
    values.AnimalSize = 9;

    Make(SettingsFile() + ".lock", TKind::Fifo);
    TSettingsStore().WriteAll(values);
    EXPECT_TRUE(Untouched(SettingsFile() + ".lock", TKind::Fifo));
    EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
    EXPECT_EQ(TSettingsStore().ReadAll(), NothingStored());

    UseNewConfigHome();
    Make(ConfigHome() + "/Tandrel.conf", TKind::Fifo);
    TSettingsStore().WriteAll(values);
    values.Background = false;
    values.BackgroundFile.clear();
    EXPECT_EQ(TSettingsStore().ReadAll(), values);
    EXPECT_TRUE(Untouched(ConfigHome() + "/Tandrel.conf", TKind::Fifo));
}

TEST_F(SpecialFiles, AssociationLeavesThemAsTheyAre) {
    const TAssociationPlaces places = TAssociationPlaces::FromEnvironment();
    const auto noTool = [](const QString&, const QStringList&) {};
    const struct {
        const char* name;
        QString path;
        // What registration still writes: the files before the first failure.
        bool mimeWritten;
        bool desktopWritten;
    } targets[] = {
        {"mimeapps.list", places.MimeApps(), true, true},
        {"MIME type", places.MimePackage(), false, false},
        {"desktop entry", places.DesktopEntry(), true, false},
        {"icon", places.Icon(), true, true},
    };
    for (const auto& target : targets) {
        for (const TKind kind : {TKind::Fifo, TKind::LinkToFifo, TKind::Oversize}) {
            SCOPED_TRACE(std::string(target.name) + " as " + KindName(static_cast<int>(kind)));
            ASSERT_TRUE(QDir(DataHome()).removeRecursively());
            QFile::remove(places.MimeApps());
            Make(target.path, kind);

            EXPECT_TRUE(RegisterFileType(QStringLiteral("/usr/bin/vorb"), places, noTool, 0));
            if (kind != TKind::Oversize || target.path == places.MimeApps()) {
                EXPECT_TRUE(Untouched(target.path, kind));
            }
            if (target.path != places.MimePackage()) {
                EXPECT_EQ(QFileInfo::exists(places.MimePackage()), target.mimeWritten);
            }
            // A file of ours that is far too large is only replaced.
            const bool ours = target.path != places.MimeApps();
            if (kind == TKind::Oversize && ours) {
                EXPECT_LT(QFileInfo(target.path).size(), kOversize);
            }
            if (target.path != places.DesktopEntry()) {
                EXPECT_EQ(QFileInfo::exists(places.DesktopEntry()),
                          target.desktopWritten || (kind == TKind::Oversize && ours));
            }
            // A default handler is added only to a list that could be read.
            if (ours) {
                EXPECT_TRUE(HasDefaultHandler(ReadFile(places.MimeApps())));
            }

            UnregisterFileType(places, noTool);
            if (target.path == places.MimeApps()) {
                EXPECT_TRUE(Untouched(target.path, kind));
            }
            QFile::remove(target.path);
        }
    }
}

}  // namespace
}  // namespace vorb
