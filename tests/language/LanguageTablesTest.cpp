// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "LanguageTables.h"

// Readable failures for Cyrillic texts.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorb::lang {
namespace {

// Expected texts are UTF-8 literals; they become QString here so that Cyrillic is compared as
// characters and not as bytes.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Both values also serve as indexes into a two-element array in the wording test below.
const int kLanguages[] = {English, Russian};

// What a source table must look like in either language: its length and whether its rows have the
// form key=value.
struct TShape {
    Table table;
    int rows;  // 0 for the command tables, which have a row per command
    bool keyed;
};

// A changed row count has to be entered here as well. The plain tables, Models and Objects, have
// no keys, so their rows can be told apart only by position.
const TShape kShapes[] = {
    {Table::MenuCaptions, 0, true}, {Table::MenuHints, 0, true}, {Table::StrMain, 9, true},
    {Table::StrProp, 32, true},     {Table::Models, 4, false},   {Table::StrInsert, 4, true},
    {Table::Objects, 13, false},
};

// Rows are found by number from the dialogs' Tags or by key, so both languages
// must agree on every row's key, and each key may occur once.
TEST(LanguageTables, BothLanguagesHaveTheSameRowsAndKeys) {
    for (const TShape& shape : kShapes) {
        SCOPED_TRACE(static_cast<int>(shape.table));
        const QStringList eng = SourceTable(shape.table, English);
        const QStringList rus = SourceTable(shape.table, Russian);
        // With no fixed count the English table sets the length, and the Russian one has to match
        // it.
        const int rows = shape.rows != 0 ? shape.rows : static_cast<int>(eng.size());
        // Without this, two empty command tables would agree with each other and pass.
        ASSERT_GT(rows, 0);
        // Asserted, not just expected, because the loop indexes both lists up to rows.
        ASSERT_EQ(eng.size(), rows);
        ASSERT_EQ(rus.size(), rows);
        std::set<QString> keys;
        for (int row = 0; row < rows; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(HasKey(eng[row]), shape.keyed);
            EXPECT_EQ(HasKey(rus[row]), shape.keyed);
            // For plain tables this compares two empty keys; for keyed ones it ties row n of one
            // language to row n of the other.
            EXPECT_EQ(KeyOf(eng[row]), KeyOf(rus[row]));
            EXPECT_FALSE(ValueOf(eng[row]).isEmpty());
            EXPECT_FALSE(ValueOf(rus[row]).isEmpty());
            // A row left untranslated, with the same text in both languages, fails here.
            EXPECT_NE(ValueOf(eng[row]), ValueOf(rus[row]));
            if (shape.keyed) {
                EXPECT_FALSE(KeyOf(eng[row]).isEmpty());
                // insert reports false for a key already in the set. Collecting the English keys
                // is enough, as the Russian ones were just found equal.
                EXPECT_TRUE(keys.insert(KeyOf(eng[row])).second) << "duplicate key";
            }
        }
    }
}

// A hint row belongs to the caption row of the same Tag: mi_X goes with hint_X.
TEST(LanguageTables, HintRowsFollowCaptionRows) {
    // English alone is read, since the test above already holds the Russian keys equal row by row.
    const QStringList captions = SourceTable(Table::MenuCaptions, English);
    const QStringList hints = SourceTable(Table::MenuHints, English);
    // The loop uses a caption's index on the hints, so a shorter hint table must stop the test
    // first.
    ASSERT_EQ(captions.size(), hints.size());
    for (int row = 0; row < captions.size(); ++row) {
        const QString key = KeyOf(captions[row]);
        ASSERT_TRUE(key.startsWith(QStringLiteral("mi_"))) << row;
        // mid(3) drops "mi_", so "mi_New" leaves "New" and the hint's key has to be "hint_New".
        EXPECT_EQ(KeyOf(hints[row]), QStringLiteral("hint_") + key.mid(3)) << row;
    }
}

// The command tables' texts are found by key only, wherever their rows are.
constexpr int kByKey = -1;

// One text in both languages with the ways to reach it: by row, by key, or by both when row and
// key are given.
struct TText {
    Table table;
    int row;          // or kByKey
    const char* key;  // nullptr for plain tables
    const char* eng;
    const char* rus;
};

// Texts are compared whole, access-key marks and the "|" of hints included, so a reworded table
// row needs the same change here. Rows at the start and the end of a table reveal a shift in
// numbering.
const TText kTexts[] = {
    {Table::MenuCaptions, kByKey, "mi_FileMenu", "&File", "&Файл"},
    {Table::MenuCaptions, kByKey, "mi_New", "&New", "Созд&ать"},
    {Table::MenuCaptions, kByKey, "mi_ToolbarsMenu", "&Tollbars", "Панели &инструментов"},
    {Table::MenuCaptions, kByKey, "mi_Run", "&Run", "&Запуск"},
    {Table::MenuCaptions, kByKey, "mi_Russian", "&Russian", "&Русский"},
    {Table::MenuCaptions, kByKey, "mi_AllBars", "&All", "&Все"},
    {Table::MenuHints, kByKey, "hint_FileMenu", "Commands for work with files.",
     "Команды для работы с файлами."},
    {Table::MenuHints, kByKey, "hint_New", "New|Creating of a new file.",
     "Создать|Создание нового файла."},
    {Table::MenuHints, kByKey, "hint_AllBars", "Showing/hiding all toolbars.",
     "Вывод/скрытие всех панелей."},
    {Table::StrMain, 0, "str_Generation", "Generation", "Поколение"},
    {Table::StrMain, 5, "mess_DoesNotExist", "Animals do not exist!", "Колония не существует!"},
    {Table::StrMain, 7, "title_Untitled", "Untitled", "Без Имени"},
    {Table::StrMain, 8, "str_About", "About Vorb", "О программе"},
    {Table::StrProp, 0, "str_Caption", "Properties", "Свойства"},
    {Table::StrProp, 19, "str_Animals", "Animals", "Особей"},
    {Table::StrProp, 20, "str_Restore", "&Restore Default", "&Восстановить По Умолчанию"},
    {Table::StrProp, 31, "str_Back", "Bac&kground", "&Фон"},
    {Table::Models, 0, nullptr, "I&sland", "О&стров"},
    {Table::Models, 3, nullptr, "&Vertically Closed", "&Вертик. Замкнутый"},
    {Table::StrInsert, 2, "str_Insert", "I&nsert", "Вст&авить"},
    {Table::Objects, 0, nullptr, "winking lights", "мигалка"},
    {Table::Objects, 12, nullptr, "toad", "жаба"},
};

TEST(LanguageTables, SpotTextsByRowAndByKey) {
    // Each entry is tried in both languages, so a key or row must lead to the matching text in
    // each.
    for (const TText& t : kTexts) {
        SCOPED_TRACE(t.eng);
        for (int language : kLanguages) {
            const QString expected = U(language == English ? t.eng : t.rus);
            const TLanguageTables tables = LanguageTablesFor(language);
            // Command rows are skipped here, as their position is not part of what is promised; -1
            // as a row would only give an empty text.
            if (t.row != kByKey) {
                EXPECT_EQ(ValueByRow(tables[t.table], t.row), expected);
            }
            // Plain tables have no key to look up, and their nullptr must not reach the lookup.
            if (t.key) {
                EXPECT_EQ(ValueByKey(tables[t.table], U(t.key)), expected);
            }
        }
    }
}

TEST(LanguageTables, LookupSemantics) {
    // Row numbers used below: 1 is "b=x=y", 2 is the second "a", 3 is "plain". The table has seven
    // rows, so 7 is the first number out of range.
    const QStringList table = {U("a=1"),     U("b=x=y"),  U("a=2"), U("plain"),
                               U("=no key"), U("amp=&&"), U("c=")};
    struct {
        const char* key;
        const char* value;
    } const byKey[] = {
        {"a", "1"},       // the first of equal keys wins
        {"b", "x=y"},     // split at the first "="
        {"amp", "&&"},    // a doubled access-key mark is kept as written
        {"c", ""},        // present but empty
        {"missing", ""},  // absent
        {"plain", ""},    // a line without "=" has no key
        {"", "no key"},   // a line starting with "=" has the empty key
        {"a=1", ""},      // the key never includes the "="
    };
    // An empty value and an absent key give the same empty answer, so a caller cannot tell them
    // apart by the result.
    for (const auto& c : byKey) EXPECT_EQ(ValueByKey(table, U(c.key)), U(c.value)) << c.key;

    EXPECT_EQ(ValueByRow(table, 1), U("x=y"));
    // A row number reaches the second "a", which a lookup by key cannot, since that stops at the
    // first.
    EXPECT_EQ(ValueByRow(table, 2), U("2"));
    EXPECT_EQ(ValueByRow(table, 3), U("plain"));  // plain lines are all value
    // Numbers on either side of the table give an empty text instead of an access out of bounds.
    EXPECT_EQ(ValueByRow(table, -1), QString());
    EXPECT_EQ(ValueByRow(table, static_cast<int>(table.size())), QString());
    // An empty table, as before any language is loaded, simply finds nothing.
    EXPECT_EQ(ValueByKey({}, U("a")), QString());
}

// The split is at the first bar alone, so "a|b|c" gives "a" and "b|c". Without a bar both parts
// are the whole text, while a bar at either end leaves that part empty.
TEST(LanguageTables, SplitHint) {
    struct {
        const char* hint;
        const char* shortPart;
        const char* longPart;
    } const cases[] = {
        {"Создать|Создание нового файла.", "Создать", "Создание нового файла."},
        {"Commands for work with files.", "Commands for work with files.",
         "Commands for work with files."},
        {"a|b|c", "a", "b|c"},
        {"|long", "", "long"},
        {"short|", "short", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const THint hint = SplitHint(U(c.hint));
        EXPECT_EQ(hint.Short, U(c.shortPart)) << c.hint;
        EXPECT_EQ(hint.Long, U(c.longPart)) << c.hint;
    }
}

// Just one mark goes, wherever it stands: "P&roperties" becomes "Properties", and "&&x" keeps its
// second mark as "&x".
TEST(LanguageTables, ToolbarTitleDropsTheFirstMark) {
    EXPECT_EQ(ToolbarTitle(U("&File")), U("File"));
    EXPECT_EQ(ToolbarTitle(U("&Файл")), U("Файл"));
    EXPECT_EQ(ToolbarTitle(U("P&roperties")), U("Properties"));
    EXPECT_EQ(ToolbarTitle(U("&&x")), U("&x"));
    EXPECT_EQ(ToolbarTitle(U("Tools")), U("Tools"));
}

// Loading is tried on empty tables, on one with a stray row, and over another language, because a
// switch must leave nothing of the earlier contents.
TEST(LanguageTables, LoadLanguageReplacesEveryTable) {
    TLanguageTables tables;
    for (Table table : AllTables) EXPECT_TRUE(tables[table].isEmpty());

    // A row that no source table has: were the new rows appended to the old, it would still be
    // found after the load.
    tables.StrMain.append(U("leftover=1"));
    LoadLanguage(tables, Russian);
    // Compares whole lists, so order and length count as well as the texts.
    for (Table table : AllTables) EXPECT_EQ(tables[table], SourceTable(table, Russian));
    EXPECT_EQ(ValueByKey(tables.StrMain, U("leftover")), QString());

    LoadLanguage(tables, English);
    // The second load goes over full Russian tables, as a language switch does while the program
    // runs.
    for (Table table : AllTables) EXPECT_EQ(tables[table], SourceTable(table, English));

    // The named members and the indexed access are the same tables.
    EXPECT_EQ(&tables[Table::Objects], &tables.Objects);
    // Addresses are compared, not contents: equal copies would pass a comparison of lists, yet a
    // change made through one name would not show through the other.
    EXPECT_EQ(&tables[Table::MenuCaptions], &tables.MenuCaptions);
}

// The commands whose texts the check of the program's own words below reads.
const char* const kAddedCommandKeys[] = {"ZoomIn", "ZoomOut",         "FitArea",    "Undo",
                                         "Redo",   "PopulationGraph", "RecentMenu", "PastePattern"};

// Callers give the bare command name, without the "mi_" or "hint_" that the table keys carry. An
// unknown name gives empty texts for caption and hint alike.
TEST(LanguageTables, CommandTextsAreFoundByKey) {
    struct TCase {
        const char* key;
        const char* caption;
        const char* russianCaption;
        const char* tip;
        const char* russianTip;
    };
    // "AllBars" has a hint without a bar, so its short part is the full sentence; the others show
    // the part before the bar.
    const TCase cases[] = {
        {"ZoomIn", "Zoom &In", "&Увеличить", "Zoom In", "Увеличить"},
        {"Undo", "&Undo", "&Отменить", "Undo", "Отменить"},
        {"RecentMenu", "Recen&t", "&Последние", "Recent", "Последние"},
        {"New", "&New", "Созд&ать", "New", "Создать"},
        {"AllBars", "&All", "&Все", "Showing/hiding all toolbars.", "Вывод/скрытие всех панелей."},
        {"NoSuchCommand", "", "", "", ""},
    };
    const TLanguageTables english = LanguageTablesFor(English);
    const TLanguageTables russian = LanguageTablesFor(Russian);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CommandCaption(english, c.key), U(c.caption));
        EXPECT_EQ(CommandCaption(russian, c.key), U(c.russianCaption));
        EXPECT_EQ(CommandHint(english, c.key).Short, U(c.tip));
        EXPECT_EQ(CommandHint(russian, c.key).Short, U(c.russianTip));
    }
    // Every added command has a caption and a hint in both languages.
    for (const TLanguageTables* tables : {&english, &russian}) {
        ASSERT_EQ(tables->MenuCaptions.size(), tables->MenuHints.size());
        for (const char* key : kAddedCommandKeys) {
            EXPECT_FALSE(CommandCaption(*tables, key).isEmpty()) << key;
            // The long part is checked, so a hint that ends at its bar, such as "short|", would
            // fail although its short part is there.
            EXPECT_FALSE(CommandHint(*tables, key).Long.isEmpty()) << key;
        }
    }
}

// The added commands speak of the program's things in its own words:
// "Animals" and "Area" capitalised, "Особи" and "Ареал" in Russian.
TEST(LanguageTables, AddedTextsUseTheProgramsWords) {
    // One list per language, indexed by the language number, so that each is searched with its own
    // pattern.
    QStringList texts[2];
    for (const int language : kLanguages) {
        const TLanguageTables tables = LanguageTablesFor(language);
        for (const char* key : kAddedCommandKeys) {
            // The hint is taken raw by its key, not through CommandHint, so the words on both
            // sides of the bar are searched.
            texts[language] << CommandCaption(tables, key)
                            << ValueByKey(tables.MenuHints, QStringLiteral("hint_") + U(key));
        }
        // This loop and the ones after it run to the count of each set, so a text added within
        // that count is checked without a change here.
        for (int i = 0; i < PatternTextCount; ++i)
            texts[language] << PatternString(static_cast<PatternText>(i), language);
        for (int i = 0; i < FileTextCount; ++i)
            texts[language] << FileString(static_cast<FileText>(i), language);
        for (int i = 0; i < AccessibleTextCount; ++i)
            texts[language] << AccessibleString(static_cast<AccessibleText>(i), language);
        for (int i = 0; i < DesktopTextCount; ++i) {
            texts[language] << DesktopString(static_cast<DesktopText>(i), language);
            // Checked on the spot, because an empty text would pass the search for unwanted words
            // below.
            EXPECT_FALSE(texts[language].last().isEmpty()) << i;
        }
    }
    // Case matters here: "Animals" and "Area" pass, while "animal", "animals" or "area" as whole
    // words fail. The word boundaries let "areas" through.
    const QRegularExpression english(QStringLiteral("\\b(animals?|area)\\b"));
    // The first part matches inside any word, the second only the whole words "поле", "поля",
    // "полю" and "полем", so a word like "полезный" passes. The Unicode option is needed for the
    // boundaries to treat Cyrillic letters as parts of words.
    const QRegularExpression russian(
        QStringLiteral("животн|\\bпол(е|я|ю|ем)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // The text itself is printed on failure, as an index into the joined list would not tell which
    // set it came from.
    for (const QString& text : texts[English])
        EXPECT_FALSE(english.match(text).hasMatch()) << text.toStdString();
    for (const QString& text : texts[Russian])
        EXPECT_FALSE(russian.match(text).hasMatch()) << text.toStdString();
}

// The language number can come from stored settings, so values below, just above and far above the
// two valid ones must read as English and not index past a table.
TEST(LanguageTables, LanguageOutOfRangeReadsAsEnglish) {
    for (int language : {-1, 2, 255}) {
        EXPECT_EQ(NormalizedLanguage(language), English);
        EXPECT_EQ(SourceTable(Table::StrMain, language), SourceTable(Table::StrMain, English));
        EXPECT_EQ(ErrorCaption(language), U("Vorb - Error"));
    }
}

// Every field has its own expected text, so two fields filled from each other's rows are noticed.
TEST(LanguageTables, LanguageStringsComeFromStrMain) {
    struct {
        int language;
        TLanguageStrings expected;
    } const cases[] = {
        {English,
         {U("Untitled"), U("Message"), U("Animals do not exist!"),
          U("File has an incorrect format or is damaged."), U("Animal"), U("Area")}},
        {Russian,
         {U("Без Имени"), U("Сообщение"), U("Колония не существует!"),
          U("Файл записан в неверном формате или поврежден."), U("Особь"), U("Ареал")}},
    };
    // The strings are built from loaded tables, not from a language number, so they follow
    // whatever the tables hold at that moment.
    for (const auto& c : cases) {
        const TLanguageStrings s = LanguageStrings(LanguageTablesFor(c.language));
        EXPECT_EQ(s.UntitledText, c.expected.UntitledText);
        EXPECT_EQ(s.MessageCaption, c.expected.MessageCaption);
        EXPECT_EQ(s.NoAnimalsText, c.expected.NoAnimalsText);
        EXPECT_EQ(s.ReadFailureText, c.expected.ReadFailureText);
        EXPECT_EQ(s.AnimalWord, c.expected.AnimalWord);
        EXPECT_EQ(s.AreaWord, c.expected.AreaWord);
    }
    // Before the first switch every string is empty.
    const TLanguageStrings none = LanguageStrings(TLanguageTables{});
    // Default tables have no rows, so each lookup ends empty; the first and last fields stand for
    // the rest.
    EXPECT_TRUE(none.UntitledText.isEmpty());
    EXPECT_TRUE(none.AreaWord.isEmpty());
}

TEST(LanguageTables, CommandLineMessages) {
    // Every message must have an English text and a Russian one that differs from it, which
    // catches a row left out or left untranslated.
    for (int row = 0; row < CommandLineMessageCount; ++row) {
        const auto message = static_cast<CommandLineMessage>(row);
        EXPECT_FALSE(CommandLineText(message, English).isEmpty()) << row;
        EXPECT_NE(CommandLineText(message, English), CommandLineText(message, Russian)) << row;
    }
    EXPECT_EQ(ErrorCaption(English), U("Vorb - Error"));
    EXPECT_EQ(ErrorCaption(Russian), U("Vorb - Ошибка"));
    // Spot checks by name: the loop above would not notice two messages that had changed places.
    EXPECT_EQ(CommandLineText(CommandLineMessage::UninstallCaption, Russian),
              U("Удаление программы Vorb"));
    EXPECT_EQ(CommandLineText(CommandLineMessage::WrongFileType, English),
              U("The format of the given file is not supported."));
    EXPECT_EQ(CommandLineText(CommandLineMessage::UninstallQuestion, English),
              U("Are you sure want to completely remove Vorb registry entries?"));

    // The line break is one carriage return; "%s" in the path is not a placeholder.
    EXPECT_EQ(FileNotFoundText(English, U("C:\\a%s.vorb")),
              U("It is not possible to find the file C:\\a%s.vorb.\rCheck up correctness of the "
                "typing of the file name and the path."));
    // The same template in Russian, with the name followed directly by a full stop and the
    // carriage return.
    EXPECT_EQ(FileNotFoundText(Russian, U("x.vorb")),
              U("Не удается найти файл x.vorb.\rПроверьте правильность указания имени файла и "
                "пути."));
}

// The reasons and script messages name bounds as numbers and take values at
// "%s": both languages give the same numbers and the same places, so neither
// says another bound than the program keeps.
TEST(LanguageTables, ReasonsGiveTheSameNumbersInBothLanguages) {
    // Gathers each run of digits as one string in order of appearance: "from 3 to 120" gives "3"
    // and "120". Comparing strings keeps the work free of number parsing and overflow.
    const auto numbers = [](const QString& text) {
        QStringList found;
        QString run;
        // The added space ends a run that reaches the end of the text; without it a final number
        // would never be appended.
        for (const QChar ch : text + u' ') {
            if (ch.isDigit()) {
                run += ch;
            } else if (!run.isEmpty()) {
                found.append(run);
                run.clear();
            }
        }
        return found;
    };
    // English and Russian side by side, from refusals, script messages and the command-line help,
    // so that one loop applies the same checks to all.
    std::vector<std::pair<QString, QString>> rows;
    for (int kind = 0; kind < PatternRefusalCount; ++kind)
        rows.emplace_back(PatternRefusalString(kind, English), PatternRefusalString(kind, Russian));
    for (int row = 0; row < ScriptTextCount; ++row) {
        const auto text = static_cast<ScriptText>(row);
        rows.emplace_back(ScriptString(text, English), ScriptString(text, Russian));
    }
    // The help is a single long text, so all its numbers must come in the same order in both
    // languages.
    rows.emplace_back(CommandLineHelp(English), CommandLineHelp(Russian));
    for (const auto& [eng, rus] : rows) {
        SCOPED_TRACE(eng.toStdString());
        EXPECT_FALSE(rus.isEmpty());
        // Lists are compared in order, so a translation that names the same bounds the other way
        // round fails too.
        EXPECT_EQ(numbers(eng), numbers(rus));
        // Counts placeholders alone: a "%s" lost in translation would drop the value from the
        // message.
        EXPECT_EQ(eng.count(QStringLiteral("%s")), rus.count(QStringLiteral("%s")));
    }
}

// Substitution makes one pass: "a%sb" put into "file %s." gives "file a%sb.", and the "%s" that
// came with the value is not filled again.
TEST(LanguageTables, TemplatesAndLineBreaks) {
    struct TCase {
        const char* text;
        const char* value;
        const char* substituted;
    };
    // Only the first "%s" of the template counts; the value is put in as it is.
    const TCase cases[] = {
        {"file %s.", "a%sb", "file a%sb."},
        {"%s and %s", "x", "x and %s"},
        {"no place", "x", "no place"},
        {"", "x", ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Substituted(U(c.text), U(c.value)), U(c.substituted)) << c.text;
    }
    // Each carriage return becomes one newline by itself, so "\r\n" turns into two newlines and is
    // not joined into one.
    EXPECT_EQ(WithNewlines(U("a\rb\r\nc")), U("a\nb\n\nc"));
}

TEST(LanguageTables, DialogListsAndAboutTexts) {
    // List equality checks the order as well as the words, so an entry that moves to another
    // position fails.
    EXPECT_EQ(DemoObjectItems(English),
              QStringList({U("Random of the ready set"), U("The random population"),
                           U("All in the random order")}));
    EXPECT_EQ(DemoObjectItems(Russian),
              QStringList({U("Случайный из готового набора"), U("Произвольная популяция"),
                           U("Все в случайном порядке")}));
    EXPECT_EQ(DemoPositionItems(English), QStringList({U("Evenly"), U("In center")}));
    EXPECT_EQ(DemoPositionItems(Russian), QStringList({U("Равномерно"), U("В центре")}));

    EXPECT_EQ(AboutDescription(English), U("The Game of Vorb"));
    EXPECT_EQ(AboutDescription(Russian), U("Реализация игры \"Vorb\""));
    // The format is compared unprocessed: the carriage return, the tab and the "%s" must all still
    // be in it for the caller to treat.
    EXPECT_EQ(AboutMemoryFormat(English), U("Physical memory\ravailable to Windows:\t%s Kb"));
    EXPECT_EQ(AboutMemoryFormat(Russian), U("Физическая память,\rдоступная Windows:\t%s Кбайт"));
}

// PageFolder is a folder name and not a caption, which is why it is the one entry without an
// access-key mark.
TEST(LanguageTables, HelpTexts) {
    struct {
        HelpText text;
        QString english, russian;
    } const cases[] = {
        {HelpText::BackButton, U("&Back"), U("&Назад")},
        {HelpText::ContentsButton, U("&Contents"), U("&Содержание")},
        {HelpText::PageFolder, U("en"), U("ru")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelpString(c.text, English), c.english);
        EXPECT_EQ(HelpString(c.text, Russian), c.russian);
        // A stored language out of range still finds the English pages.
        EXPECT_EQ(HelpString(c.text, 7), c.english);
    }
    // The count is one past the last text, so it is the nearest invalid number; it has to give an
    // empty string.
    EXPECT_TRUE(HelpString(static_cast<HelpText>(HelpTextCount), English).isEmpty());
}

}  // namespace
}  // namespace vorb::lang
