// SPDX-License-Identifier: MIT
#include "Settings.h"

#include "QtFileNames.h"
#include "TempHome.h"

namespace vorb {
namespace {

using test::U;

// Checks what the settings store returns and what it leaves on disk: defaults, checks on loading,
// round trips, recent files, and places that cannot be read or written. A test puts raw text in
// place with WriteStore or saves through a TSettingsStore, then mostly reads through a fresh
// store, so that values come from the file. FirstRun is the usual base for expected values, with
// the differing fields changed afterwards. Loops over stored cases call UseNewConfigHome first, so
// that one case does not show through in the next.
class Settings : public test::TTempHome {
protected:
    // The store as another run of the program left it: every value is text.
    void WriteStore(const QByteArray& ini) const { WriteFile(SettingsFile(), ini); }

    static std::int32_t ReadAsInteger(const TSettingsStore& store, TSetting setting) {
        // A switch becomes 0 or 1 here, which lets one table hold the expected results of both
        // types.
        return SettingKey(setting).Type() == TSettingType::Boolean ? store.ReadBoolean(setting)
                                                                   : store.ReadInteger(setting);
    }
};

// The values a first run gets, before the rule for a missing picture.
TStoredSettings FirstRun() {
    // Fields not named below, such as RecentFiles and the window's place, keep the struct's own
    // initial values.
    TStoredSettings values;
    values.InterfaceLanguage = 0;
    values.StatusBar = values.FileBar = values.EditBar = values.RunBar = values.ToolsBar = true;
    values.Grid = false;
    values.Background = true;
    values.BackgroundFile = QStringLiteral("Background.jpg");
    values.AnimalColor = 0x00FF00;
    values.AreaColor = 0x008000;
    values.AnimalSize = 6;
    values.Model = 1;
    values.ColorEach = true;
    values.PopupOn = true;
    return values;
}

TEST_F(Settings, FirstRunGetsEveryDefault) {
    TStoredSettings expected = FirstRun();
    // Ties FirstRun to the initial values of TStoredSettings; the tests that build on it would
    // otherwise drift from them.
    EXPECT_EQ(TStoredSettings{}, expected);

    // No Background.jpg exists in the current folder yet, so the load turns the switch off and
    // empties the name.
    expected.Background = false;
    expected.BackgroundFile.clear();
    EXPECT_EQ(TSettingsStore().ReadAll(), expected);
    EXPECT_EQ(TSettingsStore().ReadInterfaceLanguage(), 0);
    // Reading creates nothing.
    EXPECT_FALSE(QFileInfo::exists(ConfigHome() + QStringLiteral("/Tandrel")));

    // The default picture is looked up in the current folder.
    WriteFile(QStringLiteral("Background.jpg"));
    EXPECT_EQ(TSettingsStore().ReadAll(), FirstRun());
}

TEST_F(Settings, LoadChecksAndWrongTypesGiveTheTableResults) {
    // Animal sizes 1 to 16 are kept and others give 6. Area models behave as if cut to one byte
    // before the check: 256 gives 0 and 258 gives 2, while 4 and 255 fall back to 1. Colours keep
    // their 32 bits in a signed number, so 4294967295 reads as -1, but 4294967296 no longer fits
    // and gives the default.
    const struct {
        TSetting setting;
        const char* stored;  // as the store's text holds it
        // Switches take numbers, not words: "5" gives 1, while "false" for the status bar gives
        // its default 1 and "true" for the grid its default 0. A window place of -1048576 still
        // counts and -1048577 gives kNoWindowPlace; a width of 1048577 gives 0.
        std::int32_t expected;
    } cases[] = {
        {TSetting::AnimalSize, "0", 6},
        {TSetting::AnimalSize, "-3", 6},
        {TSetting::AnimalSize, "17", 6},
        {TSetting::AnimalSize, "16", 16},
        {TSetting::AnimalSize, "1", 1},
        {TSetting::AnimalSize, "abc", 6},
        {TSetting::AnimalSize, "7.5", 6},
        {TSetting::AreaModel, "4", 1},
        {TSetting::AreaModel, "255", 1},
        {TSetting::AreaModel, "256", 0},
        {TSetting::AreaModel, "258", 2},
        {TSetting::AreaModel, "3", 3},
        {TSetting::AreaModel, "0", 0},
        {TSetting::Interface, "2", 0},
        {TSetting::Interface, "-1", 0},
        {TSetting::Interface, "1", 1},
        {TSetting::Interface, "Russian", 0},
        {TSetting::AnimalColor, "255", 255},
        {TSetting::AnimalColor, "4294967295", -1},
        {TSetting::AnimalColor, "4294967296", 0x00FF00},
        {TSetting::AnimalColor, "1, 2", 0x00FF00},
        {TSetting::AreaColor, "\"12\"", 12},
        {TSetting::AreaColor, "", 0x008000},
        {TSetting::StatusBar, "0", 0},
        {TSetting::StatusBar, "5", 1},
        {TSetting::StatusBar, "false", 1},
        {TSetting::ToolsBar, "0", 0},
        {TSetting::Grid, "1", 1},
        {TSetting::Grid, "true", 0},
        {TSetting::Background, "0", 0},
        {TSetting::ColorEach, "0", 0},
        {TSetting::PopupOn, "0", 0},
        {TSetting::PopupOn, "@ByteArray(1)", 1},
        {TSetting::WindowWidth, "0", 0},
        {TSetting::WindowWidth, "-5", 0},
        {TSetting::WindowHeight, "1", 1},
        {TSetting::WindowHeight, "x", 0},
        {TSetting::WindowLeft, "-1200", -1200},
        {TSetting::WindowLeft, "-1048576", -1048576},
        {TSetting::WindowLeft, "2147483647", kNoWindowPlace},
        {TSetting::WindowTop, "-1048577", kNoWindowPlace},
        {TSetting::WindowWidth, "1048576", 1048576},
        {TSetting::WindowWidth, "1048577", 0},
        {TSetting::WindowTop, "", kNoWindowPlace},
        {TSetting::WindowMaximized, "1", 1},
    };
    for (const auto& c : cases) {
        const TSettingKey& key = SettingKey(c.setting);
        SCOPED_TRACE(std::string(key.Name) + " = " + c.stored);
        QByteArray name = key.Name;
        // A space in a key is written as %20 in the store's text, so "Animal Size" has to appear
        // as "Animal%20Size" or the value would not be found.
        name.replace(' ', "%20");
        UseNewConfigHome();
        WriteStore(QByteArray("[") + key.Group + "]\n" + name + '=' + c.stored + '\n');
        EXPECT_EQ(ReadAsInteger(TSettingsStore(), c.setting), c.expected);
    }
}

TEST_F(Settings, ReadAllAppliesTheChecks) {
    WriteStore(
        "[Interface]\nInterface=2\n"
        "[View]\nStatus%20Bar=0\nGrid=1\nBackground%20File=7\n"
        "[Properties]\nAnimal%20Size=17\nArea%20Model=256\nAnimal%20Color=x\n");
    // Interface 2, animal size 17 and animal colour x need no line of their own: each falls back
    // to the default already in FirstRun.
    TStoredSettings expected = FirstRun();
    expected.StatusBar = false;
    expected.Grid = true;
    expected.Background = false;  // no picture "7"
    expected.BackgroundFile.clear();
    // The stored 256 passes as 0, as in the table above, and does not become the default 1.
    expected.Model = 0;
    EXPECT_EQ(TSettingsStore().ReadAll(), expected);
}

TEST_F(Settings, TextValueOfAnotherTypeReadsAsDefault) {
    WriteFile(QStringLiteral("Background.jpg"));
    // An unquoted comma makes the value a list instead of a text, hence the default name.
    WriteStore("[View]\nBackground%20File=a, b\n");
    EXPECT_EQ(TSettingsStore().ReadText(TSetting::BackgroundFile), U("Background.jpg"));
    UseNewConfigHome();
    WriteStore("[View]\nBackground%20File=\n");
    // An empty value counts as stored, so it stays empty and the default does not replace it.
    EXPECT_EQ(TSettingsStore().ReadText(TSetting::BackgroundFile), QString());
}

TEST_F(Settings, RoundTripKeepsEveryValueUnderItsName) {
    // The picture has to exist, or ReadAll would clear its name and switch. The comma in the name
    // would split the value into a list if it were saved unquoted.
    WriteFile(QStringLiteral("pictures/sky, blue.bmp"));
    TStoredSettings values;
    values.InterfaceLanguage = 1;
    // The five bars alternate, so a mix-up between neighbouring keys would show.
    values.StatusBar = false;
    values.FileBar = true;
    values.EditBar = false;
    values.RunBar = true;
    values.ToolsBar = false;
    values.Grid = true;
    values.Background = true;
    values.BackgroundFile = Root() + QStringLiteral("/pictures/sky, blue.bmp");
    values.AnimalColor = 0x123456;
    // Zero is a colour like the others and must not be taken for a missing value, which would give
    // 0x008000.
    values.AreaColor = 0;
    // 16 here and 3 for the model are the highest values that the load checks accept.
    values.AnimalSize = 16;
    values.Model = 3;
    values.ColorEach = false;
    values.PopupOn = false;
    // Out of alphabetical order, so a list that came back sorted would fail.
    values.RecentFiles = {QStringLiteral("/b/one.vorb"), QStringLiteral("/a/two.vorb")};
    values.WindowLeft = -40;
    values.WindowTop = 25;
    values.WindowWidth = 700;
    values.WindowHeight = 500;
    values.WindowMaximized = true;
    values.PopulationGraph = true;
    TSettingsStore().WriteAll(values);
    EXPECT_EQ(TSettingsStore().ReadAll(), values);
    // A single write reaches the disk when its store goes, and its store reads it back at once.
    {
        TSettingsStore store;
        store.WriteInteger(TSetting::AnimalSize, 3);
        EXPECT_EQ(store.ReadInteger(TSetting::AnimalSize), 3);
    }
    EXPECT_EQ(TSettingsStore().ReadInteger(TSetting::AnimalSize), 3);
    // Puts animal size 16 back over the 3 just written, since the text below is checked for it.
    TSettingsStore().WriteAll(values);

    const QByteArray text = ReadFile(SettingsFile());
    // Fixes the names and number forms on disk: switches as 0 or 1, colours in decimal, so
    // 0x123456 is 1193046. The newline in each text keeps "Grid=1" from matching a longer number.
    for (const char* line : {"[Interface]\nInterface=1\n",
                             "[View]\n",
                             "Status%20Bar=0\n",
                             "File=1\n",
                             "Edit=0\n",
                             "Run=1\n",
                             "Tools=0\n",
                             "Grid=1\n",
                             "Background=1\n",
                             "[Properties]\n",
                             "Animal%20Color=1193046\n",
                             "Area%20Color=0\n",
                             "Animal%20Size=16\n",
                             "Area%20Model=3\n",
                             "Color%20Each%20Generation=0\n",
                             "Popup%20On=0\n",
                             "Population%20Graph=1\n",
                             "[Recent]\n",
                             "Files=@ByteArray(/b/one.vorb), @ByteArray(/a/two.vorb)\n",
                             "[Window]\n",
                             "Left=-40\n",
                             "Top=25\n",
                             "Width=700\n",
                             "Height=500\n",
                             "Maximized=1\n"}) {
        EXPECT_TRUE(text.contains(line)) << line << "\nin\n" << text.toStdString();
    }
}

// Names are the file system's bytes: whatever they hold comes back.
TEST_F(Settings, RecentFileNamesSurviveAsTheirBytes) {
    // A list of one is a case of its own, because without a comma the stored text looks like a
    // single value. The last list holds characters that mean something in the store's text:
    // commas, quotes, backslashes, line breaks, brackets and a name that looks like a stored byte
    // array.
    const QList<QStringList> lists = {
        {},
        {DecodeFileName("/tmp/a\xff\xfe.vorb")},  // one name, not UTF-8
        {DecodeFileName("/tmp/a\xff\xfe.vorb"), U("/t/ряд, \"x\"\\y.vorb"),
         U("/t/@ByteArray(z).vorb"), U("/t/line\nbreak;=#[x].vorb"), U("/t/ sp .vorb")},
    };
    for (const QStringList& list : lists) {
        SCOPED_TRACE(list.join(u'|').toStdString());
        UseNewConfigHome();
        TStoredSettings values;
        values.RecentFiles = list;
        TSettingsStore().WriteAll(values);
        EXPECT_EQ(TSettingsStore().ReadFileList(TSetting::RecentFiles), list);
        if (!list.isEmpty()) {
            // Comparing the encoded bytes shows that the name still leads to the same file;
            // constFirst needs a list that is not empty.
            EXPECT_EQ(EncodeFileName(TSettingsStore().ReadAll().RecentFiles.constFirst()),
                      EncodeFileName(list.constFirst()));
        }
    }
    // A list typed in by hand is text.
    UseNewConfigHome();
    WriteStore("[Recent]\nFiles=/x/a.vorb, /x/b.vorb, relative.vorb, /x/a.vorb\n");
    // The relative name goes, and so does the second /x/a.vorb.
    EXPECT_EQ(TSettingsStore().ReadAll().RecentFiles,
              QStringList({U("/x/a.vorb"), U("/x/b.vorb")}));
    UseNewConfigHome();
    WriteStore("[Recent]\nFiles=12\n");
    // The lone 12 is read as a relative name, which leaves nothing.
    EXPECT_EQ(TSettingsStore().ReadAll().RecentFiles, QStringList());
}

TEST_F(Settings, RecentListKeepsEightAbsolutePathsOnceEach) {
    QStringList ten;
    for (int i = 0; i < 10; ++i) ten << QStringLiteral("/f/%1.vorb").arg(i);
    const struct {
        const char* name;
        QStringList in, out;
    } cases[] = {
        {"eight of ten", ten, ten.mid(0, 8)},
        {"the first of two alike stays", {U("/a"), U("/b"), U("/a")}, {U("/a"), U("/b")}},
        {"alike once cleaned", {U("/x/../a"), U("//a/"), U("/a/./")}, {U("/a")}},
        {"relative and empty names go", {U("a.vorb"), QString(), U("/b")}, {U("/b")}},
        {"duplicates do not count towards eight", QStringList{U("/f/0.vorb")} + ten, ten.mid(0, 8)},
    };
    // None of these files is created, so the check has to work on the names alone. In the last
    // case eleven names hold ten different ones, and the first eight of those remain.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckedRecentFiles(c.in), c.out);
    }
    // A file added comes first and leaves its older place; a relative name is
    // made absolute against the current folder.
    EXPECT_EQ(WithRecentFile(ten, U("/f/5.vorb")).mid(0, 3),
              QStringList({U("/f/5.vorb"), U("/f/0.vorb"), U("/f/1.vorb")}));
    // Moving a name to the front leaves ten, which are still cut to eight.
    EXPECT_EQ(WithRecentFile(ten, U("/f/5.vorb")).size(), 8);
    EXPECT_EQ(WithRecentFile({}, U("sub/x.vorb")), QStringList{Root() + U("/sub/x.vorb")});
}

TEST_F(Settings, MissingPictureIsClearedOnLoadAndSavedEmpty) {
    WriteFile(QStringLiteral("old.jpg"));
    // Background keeps its initial true, so the switch can go off below only because the picture
    // is gone.
    TStoredSettings values;
    values.BackgroundFile = QStringLiteral("old.jpg");
    TSettingsStore().WriteAll(values);
    ASSERT_EQ(TSettingsStore().ReadAll().BackgroundFile, U("old.jpg"));

    ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("old.jpg"))));
    // The file still holds the name old.jpg; it is the load that clears it, and the next save that
    // makes this lasting.
    const TStoredSettings loaded = TSettingsStore().ReadAll();
    EXPECT_FALSE(loaded.Background);
    EXPECT_TRUE(loaded.BackgroundFile.isEmpty());
    TSettingsStore().WriteAll(loaded);
    EXPECT_TRUE(ReadFile(SettingsFile()).contains("Background=0\nBackground%20File=\n"));

    // Saving empties a missing picture's path but leaves the switch alone.
    values.Background = true;
    TSettingsStore().WriteAll(values);
    // The values are read singly because ReadAll applies the rule for a missing picture, which
    // would hide what was stored in the switch.
    TSettingsStore store;
    EXPECT_TRUE(store.ReadBoolean(TSetting::Background));
    EXPECT_EQ(store.ReadText(TSetting::BackgroundFile), QString());

    EXPECT_EQ(BackgroundFileOrEmpty(QStringLiteral("old.jpg")), QString());
    EXPECT_EQ(BackgroundFileOrEmpty(QStringLiteral("config")), QString());  // a folder
    EXPECT_EQ(BackgroundFileOrEmpty(QString()), QString());
}

TEST_F(Settings, UnreadableStoreGivesTheBuiltInState) {
    // The section "[View" lacks its closing bracket, which spoils the whole file: even the
    // well-formed Interface=1 before it is not used.
    WriteStore("[Interface]\nInterface=1\n[View\nStatus%20Bar=0\n");
    TSettingsStore store;
    EXPECT_FALSE(store.IsReadable());
    EXPECT_EQ(store.ReadInterfaceLanguage(), 0);
    TStoredSettings builtIn = FirstRun();
    // The grid tells the two states apart: on when the store cannot be read, off when it is merely
    // empty.
    builtIn.Grid = true;
    builtIn.Background = false;
    builtIn.BackgroundFile.clear();
    EXPECT_EQ(store.ReadAll(), builtIn);
}

// The blocked writes must neither throw nor report anything (the fixture
// fails on any Qt message); what is read afterwards is what a store that was
// never written, or one that cannot be read, gives.
TEST_F(Settings, UnwritableLocationStaysSilent) {
    TStoredSettings nothingStored = FirstRun();
    nothingStored.Background = false;
    nothingStored.BackgroundFile.clear();
    TStoredSettings builtIn = nothingStored;
    builtIn.Grid = true;

    const struct {
        const char* name;
        const char* blocker;  // under the config folder
        bool blockerIsFolder;
        // Refers to the two locals above, which outlive the table.
        const TStoredSettings& readAfter;
    } cases[] = {
        {"maker folder is a file", "Tandrel", false, nothingStored},
        {"settings file is a folder", "Tandrel/Vorb.conf", true, builtIn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseNewConfigHome();
        const QString blocker = ConfigHome() + u'/' + U(c.blocker);
        // A file in place of the folder leaves no settings file at all, which reads as nothing
        // stored. A folder in place of the settings file is there but cannot be read, which gives
        // the built-in state.
        if (c.blockerIsFolder) {
            MakeFolder(blocker);
        } else {
            WriteFile(blocker);
        }
        TStoredSettings values = FirstRun();
        // 9 differs from the default 6, so a write that got through would show in the final
        // comparison.
        values.AnimalSize = 9;
        {
            // The inner block ends this store before a new one reads, so a write left for its
            // destruction also happens under the blocked conditions.
            TSettingsStore store;
            store.WriteAll(values);
            store.WriteInteger(TSetting::Interface, 1);
            store.Flush();
        }
        EXPECT_EQ(TSettingsStore().ReadAll(), c.readAfter);
    }
}

}  // namespace
}  // namespace vorb
