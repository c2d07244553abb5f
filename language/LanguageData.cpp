// SPDX-License-Identifier: MIT
// Every interface text of both languages, kept in one place. The menu tables are
// made from the command texts, found by key. The other tables hold their lines
// exactly as the windows read them ("key=value" or plain), and a line's position
// is its row, so neither the order nor the count may change.
#include "LanguageTables.h"

#include <cstddef>
#include <iterator>

namespace vorb::lang {
namespace {

// The part before the "=" is the key and stays the same in the Russian list at the same index;
// only the part after it is translated. Renaming a key here means renaming it there too, or a
// search by key would fail in one language only.
const char* const kStrMainEng[] = {
    "str_Generation=Generation",
    "str_Number=Number",
    "str_Area=Area",
    "str_Animal=Animal",
    "mess_Message=Message",
    "mess_DoesNotExist=Animals do not exist!",
    "mess_ReadFailure=File has an incorrect format or is damaged.",
    "title_Untitled=Untitled",
    "str_About=About Vorb",
};

// The lists are tied to each other by length alone, through Pick. A row moved or given another key
// in this list still compiles, and the change would show only when the interface is in Russian.
const char* const kStrMainRus[] = {
    "str_Generation=Поколение",
    "str_Number=Количество",
    "str_Area=Ареал",
    "str_Animal=Особь",
    "mess_Message=Сообщение",
    "mess_DoesNotExist=Колония не существует!",
    "mess_ReadFailure=Файл записан в неверном формате или поврежден.",
    "title_Untitled=Без Имени",
    "str_About=О программе",
};

// An "&" marks the letter that Qt underlines and uses as the label's keyboard shortcut; it is not
// shown itself. Keys are unique within one table only: str_Caption, str_Object and str_Cancel are
// also in the insert table, with a different text for str_Caption, so a lookup must start from the
// right table.
const char* const kStrPropEng[] = {
    "str_Caption=Properties",
    "str_General=General",
    "str_Appearance=Appearance",
    "str_Advanced=Advanced",
    "str_Color=&Color",
    "str_Cancel=Cancel",
    "str_ColorEach=Color &Each",
    "str_Generation=Generation",
    "str_AnimSize=Animal &Size",
    "str_DescriptionBox=Description",
    "str_Description=&Description",
    "str_AreaSize=Area Size",
    "str_AreaModel=Area Model",
    "str_ColCount=C&olumn Number",
    "str_RowCount=&Row Number",
    "str_Rules=Rules",
    "str_TimeDelay=Time Delay",
    "str_Birth=&Birth",
    "str_Death=&Death",
    "str_Animals=Animals",
    "str_Restore=&Restore Default",
    "str_DelayBetween=&Time Delay Between Generations",
    "str_MilliSec=Milliseconds",
    "str_Mix=Miscellaneous",
    "str_Object=&Object",
    "str_ObjPos=Object &Position",
    "str_Demo=Demo Mode",
    "str_RightButton=Right Mouse Button",
    "str_Popup=Popup &Menu",
    "str_Deleting=&Deleting of Animal",
    "str_Browse=&Browse...",
    "str_Back=Bac&kground",
};

// The marked letter is picked for each language separately, because the words share no alphabet:
// str_Color is on "C" in English and on "Ц" here, str_ColorEach on "E" and on "ш". After changing
// a text, compare its mark with the other labels of this list.
const char* const kStrPropRus[] = {
    "str_Caption=Свойства",
    "str_General=Общие",
    "str_Appearance=Оформление",
    "str_Advanced=Дополнительно",
    "str_Color=&Цвет",
    "str_Cancel=Отмена",
    "str_ColorEach=Окра&шивать",
    "str_Generation=Поколения",
    "str_AnimSize=&Размер Особи",
    "str_DescriptionBox=Описание",
    "str_Description=&Описание",
    "str_AreaSize=Размер Ареала",
    "str_AreaModel=Модель Ареала",
    "str_ColCount=Число Столб&цов",
    "str_RowCount=Число С&трок",
    "str_Rules=Правила",
    "str_TimeDelay=Временная Задержка",
    "str_Birth=&Рождение",
    "str_Death=&Гибель",
    "str_Animals=Особей",
    "str_Restore=&Восстановить По Умолчанию",
    "str_DelayBetween=&Пауза Между Поколениями",
    "str_MilliSec=Миллисекунд",
    "str_Mix=Разное",
    "str_Object=&Объект",
    "str_ObjPos=&Позиция Объекта",
    "str_Demo=Демо Режим",
    "str_RightButton=Правая Кнопка Мыши",
    "str_Popup=Контекстное &Меню",
    "str_Deleting=&Удаление Особи",
    "str_Browse=&Обзор...",
    "str_Back=&Фон",
};

// These rows have no key, so position alone says which model a caption names: 0 is the island, 1
// closed on all sides, 2 closed horizontally, 3 closed vertically. Inserting a model anywhere but
// at the end would shift the captions of those after it.
const char* const kModelsEng[] = {
    "I&sland",
    "&Closed Area",
    "&Horizontally Closed",
    "&Vertically Closed",
};

// Same four models in the same positions as the English list. A swap of two rows here would
// compile and would label a model wrongly in Russian alone.
const char* const kModelsRus[] = {
    "О&стров",
    "&Замкнутый Ареал",
    "&Гориз. Замкнутый",
    "&Вертик. Замкнутый",
};

// The smallest of the keyed tables. Its str_Cancel and str_Object repeat texts of the properties
// table, and the two copies are independent: changing one leaves the other as it was.
const char* const kStrInsertEng[] = {
    "str_Caption=Insert Object",
    "str_Object=&Object",
    "str_Insert=I&nsert",
    "str_Cancel=Cancel",
};

// Keys and order follow the English list; the shortcut of str_Insert moves from "n" to "а", since
// it has to be a letter of the translated word.
const char* const kStrInsertRus[] = {
    "str_Caption=Вставить Объект",
    "str_Object=&Объект",
    "str_Insert=Вст&авить",
    "str_Cancel=Отмена",
};

// Names of the ready set as plain text without keys. The index is the only link between a name and
// its object: 0 is "winking lights", 2 is "glider", 12 is "toad". The names are in no alphabetical
// order, and sorting them would attach them to other objects.
const char* const kStrObjectsEng[] = {
    "winking lights", "block", "glider", "pail",  "bot",   "ship", "barge",
    "hive",           "loaf",  "pond",   "snake", "watch", "toad",
};

// Name by name the translation of the list above, thirteen entries on two lines, so index 2 is the
// glider here as well. When adding an object, append to both lists and raise the number in the
// assertion below.
const char* const kStrObjectsRus[] = {
    "мигалка", "блок",    "глайдер", "бадья", "лодка", "корабль", "баржа",
    "улей",    "каравай", "пруд",    "змея",  "часы",  "жаба",
};
// The row counts the windows' Tags and the ready set depend on.
static_assert(std::size(kStrMainEng) == 9);
// Adding or removing a property text stops the build here until the number is changed on purpose,
// which is the moment to look at the code that reads these rows by position. The Russian list
// needs no assertion of its own, because Pick accepts only two arrays of equal length.
static_assert(std::size(kStrPropEng) == 32);
// One caption for each of the four models; a fifth model needs a row in both languages and a new
// number here.
static_assert(std::size(kModelsEng) == 4);
// Guards the English list directly and the Russian one through the call in SourceTable.
static_assert(std::size(kStrInsertEng) == 4);
// Counts entries, not lines: the names are written seven to a line, so a forgotten comma would
// join two neighbouring literals into one name. That leaves twelve entries, which fails here.
static_assert(std::size(kStrObjectsEng) == 13);

// One text in both languages. Tables of these pairs cannot have a text in one language without a
// place for the other, unlike the separate lists above. Where a table's size is given by a Count
// constant, too many rows do not compile, but a missing last row does: it becomes two null
// pointers, which QString::fromUtf8 turns into an empty string.
struct TPair {
    // Comes first because every row is written as {English, Russian}. Swapping the two fields
    // would still compile and would exchange the languages of all pairs.
    const char* eng;
    // UTF-8 bytes of a string literal, like the English text; the pair owns nothing, and the
    // literals live as long as the program.
    const char* rus;
};

// Row order is CommandLineMessage order.
const TPair kCommandLineMessages[CommandLineMessageCount] = {
    {"Uninstall of Vorb", "Удаление программы Vorb"},
    {"Uninstall of Vorb registry entries successfully completed.",
     "Удаление данных программы Vorb из реестра успешно завершено."},
    {"It was not possible to completely remove of Vorb registry entries.",
     "Не удалось удалить все данные программы Vorb из реестра."},
    {"Vorb - Error", "Vorb - Ошибка"},
    {"The format of the given file is not supported.", "Формат данного файла не поддерживается."},
    {"As parameter an incorrect command was specified.",
     "В качестве параметра была указана неверная команда."},
    {"It is not possible to find the file %s.\rCheck up correctness of the typing of the file "
     "name and the path.",
     "Не удается найти файл %s.\rПроверьте правильность указания имени файла и пути."},
    {"Are you sure want to completely remove Vorb registry entries?",
     "Вы уверены, что хотите удалить все данные программы Vorb из реестра?"},
    {"vorb: the settings file was too large to read; it is kept as %s, and the settings "
     "start from their defaults\n",
     "vorb: файл настроек слишком велик для чтения; он сохранён как %s, а настройки "
     "начинаются со значений по умолчанию\n"},
};

// Row order is UnlaunchablePath order; "%s" stands for the program's path.
const TPair kUnlaunchablePaths[UnlaunchablePathCount] = {
    {"Vorb does not register its file type: the program's own path cannot be found.\n",
     "Vorb не регистрирует тип своих файлов: не удается найти путь к самой программе.\n"},
    {"Vorb does not register its file type: the program's path \"%s\" is not absolute.\n",
     "Vorb не регистрирует тип своих файлов: путь к программе \"%s\" не абсолютный.\n"},
    {"Vorb does not register its file type: the program's path \"%s\" is not valid UTF-8, "
     "which a desktop entry must be.\n",
     "Vorb не регистрирует тип своих файлов: путь к программе \"%s\" не в кодировке UTF-8, "
     "а ярлык рабочего стола должен быть в ней.\n"},
    {"Vorb does not register its file type: the program's path \"%s\" holds a percent sign, "
     "which desktop launchers refuse.\n",
     "Vorb не регистрирует тип своих файлов: путь к программе \"%s\" содержит знак процента, "
     "а программы запуска рабочего стола его не принимают.\n"},
    {"Vorb does not register its file type: the program's path \"%s\" holds a control "
     "character, which a desktop entry cannot hold.\n",
     "Vorb не регистрирует тип своих файлов: путь к программе \"%s\" содержит управляющий "
     "символ, а в ярлыке рабочего стола его записать нельзя.\n"},
};

// Choices without keys, so the index of an item is its meaning: 0 takes one object of the ready
// set, 1 a random population, 2 everything in random order. No assertion fixes the count; only the
// match with the Russian list is checked.
const char* const kDemoObjectsEng[] = {"Random of the ready set", "The random population",
                                       "All in the random order"};
// Index for index the same three choices, so an index chosen in one language keeps its meaning
// after a switch to the other.
const char* const kDemoObjectsRus[] = {"Случайный из готового набора", "Произвольная популяция",
                                       "Все в случайном порядке"};

// Two items in both languages; the form's third item does not survive a switch.
const char* const kDemoPositionsEng[] = {"Evenly", "In center"};
// Must stay at two items like the English list, or DemoPositionItems does not compile. Index 0 is
// the even spread and 1 the centre.
const char* const kDemoPositionsRus[] = {"Равномерно", "В центре"};

// The quotation marks around the name in the Russian text are escaped for C++ and are part of what
// the user sees.
const TPair kAboutDescription = {"The Game of Vorb", "Реализация игры \"Vorb\""};
// A format, not a finished text: the "\r" divides it into two lines, the "\t" sets the number
// apart, and "%s" takes the amount, with the unit already written behind it. A translation has to
// keep all three.
const TPair kAboutMemoryFormat = {"Physical memory\ravailable to Windows:\t%s Kb",
                                  "Физическая память,\rдоступная Windows:\t%s Кбайт"};

// Adjacent literals join into one string, so the only comma between them, after the English
// "--version" line, is what divides the two languages. A comma lost there would join both texts
// into the English one. The options stay untranslated because the user types them; the columns are
// aligned with spaces and need a fixed-width font.
const TPair kCommandLineHelp = {
    "Usage: vorb [FILE.vorb]\n"
    "       vorb /UNINSTALL\n"
    "The Game of Vorb; opens FILE.vorb when it is given.\n"
    "\n"
    "  /UNINSTALL   remove the file association and the settings of Vorb\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n",
    "Использование: vorb [ФАЙЛ.vorb]\n"
    "               vorb /UNINSTALL\n"
    "Реализация игры \"Vorb\"; открывает ФАЙЛ.vorb, если он указан.\n"
    "\n"
    "  /UNINSTALL   удалить связь с файлами и настройки программы Vorb\n"
    "  -h, --help   показать эту справку и выйти\n"
    "  --version    показать версию и выйти\n"};

// Carries its own line end, as a message for a terminal does, so whoever prints it need not add
// one.
const TPair kNoDisplay = {
    "Vorb needs a graphical session: no X or Wayland display could be reached.\n",
    "Для Vorb нужен графический сеанс: не удалось подключиться к дисплею X или Wayland.\n"};

// Row order is DialogText order. The quotation is Ecclesiastes 1:4-5 and 9, in
// the King James Version (1611) and the Russian Synodal translation (1876).
const TPair kDialogTexts[DialogTextCount] = {
    {"OK", "OK"},
    {"<", "<"},
    {"&&   >", "&&   >"},
    {"All (*.jpg *.jpeg *.bmp *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
     "Bitmaps (*.bmp);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)",
     "All (*.jpg *.jpeg *.bmp *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
     "Bitmaps (*.bmp);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"},
    {"The picture %s cannot be read.", "Не удается прочитать рисунок %s."},
    {"VORB", "VORB"},
    {"Version 1.1", "Version 1.1"},
    {"Idea: John H. Conway, 1970\rCode and pictures: the Vorb team\rThanks to every friend of Life",
     "Идея: Джон Х. Конвей, 1970\rКод и рисунки: команда Vorb\rСпасибо всем друзьям «Жизни»"},
    {"VORB", "VORB"},
    {"One generation passeth away, and another generation cometh: but the earth abideth for "
     "ever. The sun also ariseth, and the sun goeth down, and hasteth to his place where he "
     "arose. The thing that hath been, it is that which shall be; and that which is done is "
     "that which shall be done: and there is no new thing under the sun.",
     "Род проходит, и род приходит, а земля пребывает вовеки. Восходит солнце, и заходит "
     "солнце, и спешит к месту своему, где оно восходит. Что было, то и будет; и что делалось, "
     "то и будет делаться, и нет ничего нового под солнцем."},
    {"Ecclesiastes 1:4-5, 9", "Екклесиаст 1:4-5, 9"},
    // "&Р" is the Birth field's key already.
    {"R&ule", "Пр&авило"},
    {"The Description is too long to edit here (%1 characters); it is kept as it is.",
     "Описание слишком длинное для правки здесь (%1 знаков); оно сохраняется как есть."},
};

// Row order is HelpText order.
const TPair kHelpTexts[HelpTextCount] = {
    {"&Back", "&Назад"},
    {"&Contents", "&Содержание"},
    {"en", "ru"},
};

// Row order is FileText order.
const TPair kFileTexts[FileTextCount] = {
    {"Save changes?", "Сохранить изменения?"},
    {"&Save", "&Сохранить"},
    {"&Discard", "&Не сохранять"},
    {"Cancel", "Отмена"},
    {"It is not a regular file; nothing was written.", "Это не обычный файл; ничего не записано."},
    {"The changes of an Area this large cannot be undone.",
     "Изменения столь большого Ареала отменить нельзя."},
};

// Row order is ErrorText order.
const TPair kErrorTexts[ErrorTextCount] = {
    {"Out of memory: the command could not be completed.",
     "Недостаточно памяти: команда не выполнена."},
    {"The command could not be completed because of an unexpected error.",
     "Команда не выполнена из-за непредвиденной ошибки."},
};

// Row order is RecentText order.
const TPair kRecentTexts[RecentTextCount] = {
    {"(empty)", "(пусто)"},
};

// Row order is PatternText order.
const TPair kPatternTexts[PatternTextCount] = {
    {"Life patterns", "Образцы Life"},
    {"All supported", "Все поддерживаемые"},
    {"The clipboard holds no pattern that can be pasted.",
     "В буфере обмена нет образца, который можно вставить."},
    {"The pattern on the clipboard (%1 x %2) is larger than the Area (%3 x %4).",
     "Образец в буфере обмена (%1 x %2) больше Ареала (%3 x %4)."},
    {"The text on the clipboard is longer than %1 MiB, the most a pattern may hold.",
     "Текст в буфере обмена длиннее %1 МиБ, наибольшего размера образца."},
};

// Row order is GraphText order.
const TPair kGraphTexts[GraphTextCount] = {
    {"%s gen/s", "%s пок./с"},
    {"Period %s since generation %s", "Период %s с поколения %s"},
};

// Row order is AccessibleText order.
const TPair kAccessibleTexts[AccessibleTextCount] = {
    {"The Area of %s x %s cells where the Animals live. The Menu key or Shift+F10 opens its "
     "context menu.",
     "Ареал из %s x %s клеток, где живут Особи. Клавиша меню или Shift+F10 открывает его "
     "контекстное меню."},
    {"The number of the generation shown in the Area.", "Номер поколения, показанного в Ареале."},
    {"The number of Animals in the Area.", "Количество Особей в Ареале."},
    {"Speed", "Скорость"},
    {"Generations per second during a run.", "Поколений в секунду во время запуска."},
    {"Run indicator", "Индикатор запуска"},
    {"The generation is stopped.", "Генерация остановлена."},
    {"The generation is running.", "Идёт генерация."},
    {"The number of Animals in each generation.", "Количество Особей в каждом поколении."},
};

// The captions and hints of the main window's commands and submenus, found by
// their key: a command's row names the key, and the run-time tables hold
// "mi_<key>=caption" and "hint_<key>=hint". A hint is "tool tip|status text".
struct TCommandText {
    // Goes into the line between the prefix and the "=", so it must not hold a "=" itself. It is
    // read as Latin-1 and therefore has to stay plain ASCII, and it is the same in both languages.
    const char* key;
    // Menu text with its "&" mark. Three dots at its end, as in "I&nsert Object...", belong to the
    // text; the hint of the same command goes without them.
    TPair caption;
    // Several rows have no "|", for example the menus' and the toolbar switches'. Code that splits
    // a hint must therefore expect a single part as well as two.
    TPair hint;
};
// The rows run in the order of TCommand from FileMenu (10) to PastePattern (53) without a gap, so
// a row's index is its tag less 10: Grid has tag 27 and index 17. TextRow counts on this order in
// the lists built from here. No assertion compares the table with the enum, so a new command is
// appended to both in the same step, with the next number and the next row.
const TCommandText kCommandTexts[] = {
    {"FileMenu",
     {"&File", "&Файл"},
     {"Commands for work with files.", "Команды для работы с файлами."}},
    {"New",
     {"&New", "Созд&ать"},
     {"New|Creating of a new file.", "Создать|Создание нового файла."}},
    {"Open",
     {"&Open", "&Открыть"},
     {"Open|Opening a file with data.", "Открыть|Открытие файла с данными."}},
    {"Save", {"&Save", "&Сохранить"}, {"Save|Saving of the file.", "Сохранить|Сохранение файла."}},
    {"Properties",
     {"P&roperties", "Сво&йства"},
     {"Properties|Editing of the program properties.",
      "Свойства|Редактирование свойств программы."}},
    {"Exit", {"E&xit", "В&ыход"}, {"Exit|Closing the application.", "Выход|Закрытие программы."}},
    {"EditMenu",
     {"&Edit", "&Правка"},
     {"Commands for work with Area.", "Команды для работы с Ареалом."}},
    {"Edit",
     {"&Edit", "&Правка"},
     {"Edit|Editing the population of Animals.", "Правка|Редактирование популяции Особей."}},
    {"Select",
     {"&Select", "В&ыделить"},
     {"Select|Selecting the region of Area.", "Выделить|Выделение области Ареала."}},
    {"Cut",
     {"Cu&t", "&Вырезать"},
     {"Cut|Cutting the selected region of Area to the Clipboard.",
      "Вырезать|Вырезание выделенной области Ареала в буфер."}},
    {"Copy",
     {"&Copy", "&Копировать"},
     {"Copy|Copying the selected region of Area to the Clipboard.",
      "Копировать|Копирование выделенной области Ареала в буфер."}},
    {"Paste",
     {"&Paste", "Вст&авить"},
     {"Paste|Pasting the Clipboard contents into Area.",
      "Вставить|Вставка содержимого буфера в Ареал."}},
    {"Delete",
     {"&Delete", "&Удалить"},
     {"Delete|Deleting the selected region of Area.",
      "Удалить|Удаление выделенной области Ареала."}},
    {"SelectAll",
     {"Select &All", "Выделить в&се"},
     {"Select All|Selecting the entire Area.", "Выделить все|Выделение всего Ареала."}},
    {"Insert",
     {"I&nsert Object...", "Вс&тавить Объект..."},
     {"Insert Object|Inserting of the population of Animals from the ready set.",
      "Вставить Объект|Вставка популяции Особей из готового набора."}},
    {"ViewMenu",
     {"&View", "&Вид"},
     {"Commands for set-up of the window.", "Команды для настройки окна."}},
    {"ToolbarsMenu",
     {"&Tollbars", "Панели &инструментов"},
     {"Showing/hiding of toolbars.", "Вывод/скрытие панелей инструментов."}},
    {"Grid",
     {"&Grid", "С&етка"},
     {"Grid|Showing/hiding of the grid.", "Сетка|Вывод/скрытие сетки."}},
    {"StatusBar",
     {"&Status Bar", "&Строка состояния"},
     {"Status bar|Showing/hiding of the status bar.",
      "Строка состояния|Вывод/скрытие строки состояния."}},
    {"Refresh",
     {"&Refresh", "&Обновить"},
     {"Refresh|Refreshing the window.", "Обновить|Обновление окна."}},
    {"BarFile", {"&File", "&Файл"}, {"Showing/hiding File.", "Вывод/скрытие Файл."}},
    {"BarEdit", {"&Edit", "&Правка"}, {"Showing/hiding Edit.", "Вывод/скрытие Правка."}},
    {"BarRun", {"&Run", "&Запуск"}, {"Showing/hiding Run.", "Вывод/скрытие Запуск."}},
    {"BarTools", {"&Tools", "&Средства"}, {"Showing/hiding Tools.", "Вывод/скрытие Средства."}},
    {"RunMenu",
     {"&Run", "&Запуск"},
     {"Commands of generation control.", "Команды управления генерацией."}},
    {"Next",
     {"&Next", "&Дальше"},
     {"Next|Showing of next generation.", "Дальше|Вывод следующего поколения."}},
    {"Run", {"&Run", "&Запуск"}, {"Run|Running of generation.", "Запуск|Запуск генерации."}},
    {"Stop", {"&Stop", "&Стоп"}, {"Stop|Stopping of generation.", "Стоп|Остановка генерации."}},
    {"HelpMenu", {"&Help", "&?"}, {"Commands of showing of Help.", "Команды вывода справки."}},
    {"About",
     {"&About...", "&О программе..."},
     {"About|Showing of About.", "О программе|Вывод информации о программе."}},
    {"InterfaceMenu",
     {"I&nterface", "И&нтерфейс"},
     {"Interface|Selecting language of the interface.", "Интерфейс|Выбор языка интерфейса."}},
    {"English",
     {"&English", "&Английский"},
     {"English|Selecting English.", "Английский|Выбор английского языка."}},
    {"Russian",
     {"&Russian", "&Русский"},
     {"Russian|Selecting Russian.", "Русский|Выбор русского языка."}},
    {"Help", {"&Help", "&Справка"}, {"Showing of Help.", "Вывод справки."}},
    {"Demo",
     {"&Demo Mode", "&Демо Режим"},
     {"Demo mode|Demo mode on/off.", "Демо режим|Включение/выключение демо режима."}},
    {"AllBars", {"&All", "&Все"}, {"Showing/hiding all toolbars.", "Вывод/скрытие всех панелей."}},
    {"ZoomIn",
     {"Zoom &In", "&Увеличить"},
     {"Zoom In|Enlarging of the Animals.", "Увеличить|Увеличение размера Особей."}},
    {"ZoomOut",
     {"Zoom &Out", "У&меньшить"},
     {"Zoom Out|Reducing of the Animals.", "Уменьшить|Уменьшение размера Особей."}},
    {"FitArea",
     {"&Fit Area", "&Вместить Ареал"},
     {"Fit Area|The largest Animals at which the whole Area fits the window.",
      "Вместить Ареал|Наибольший размер Особей, при котором весь Ареал виден в окне."}},
    {"Undo",
     {"&Undo", "&Отменить"},
     {"Undo|Undoing of the last change.", "Отменить|Отмена последнего изменения."}},
    {"Redo",
     {"&Redo", "Повто&рить"},
     {"Redo|Redoing of the undone change.", "Повторить|Повтор отменённого изменения."}},
    {"PopulationGraph",
     {"&Population Graph", "&График численности"},
     {"Population Graph|Showing/hiding the graph of the number of Animals.",
      "График численности|Показ/скрытие графика численности Особей."}},
    {"RecentMenu",
     {"Recen&t", "&Последние"},
     {"Recent|Opening of a recently used file.",
      "Последние|Открытие недавно использованного файла."}},
    {"PastePattern",
     {"Paste Pattern", "Вставить о&бразец"},
     {"Paste Pattern|Pasting into Area a pattern that another program put on the Clipboard.",
      "Вставить образец|Вставка в Ареал образца, помещённого в буфер другой программой."}},
};

// Appended to the usage text of "--help".
const TPair kScriptHelp = {
    "\n"
    "Commands for scripts (no display needed; exit code 2 on bad input):\n"
    "  --run N [--rule RULE] [--model MODEL] [--size WxH] IN OUT\n"
    "               step the population of IN N generations and save it as OUT;\n"
    "               RULE as B3/S23, B3S23, 23/3 or a name such as Life or HighLife,\n"
    "               MODEL closed, horizontal, vertical or island;\n"
    "               without them the rule and model are IN's or the defaults;\n"
    "               --threads T steps on T threads (0, the default: as many as the\n"
    "               Area repays, up to the CPUs the program may use)\n"
    "  --convert [--size WxH] IN OUT\n"
    "               save IN as OUT\n"
    "  --info IN    print the size, population, rule and model IN holds\n"
    "Files are .vorb or Life patterns: .rle, .cells, .lif and .life (Life 1.06).\n"
    "A pattern that names no rule is a Life pattern (B3/S23). A pattern without a\n"
    "bounded grid of its own opens, in the window as with these commands, centred\n"
    "in an Area of at least 1024 x 1024 cells, or of its own size with as much\n"
    "again free on each side where that is larger, up to 32768 cells a side and\n"
    "67108864 cells in all; --size WxH gives the Area that size instead.\n",
    "\n"
    "Команды для сценариев (дисплей не нужен; код выхода 2 при неверных данных):\n"
    "  --run N [--rule ПРАВИЛО] [--model МОДЕЛЬ] [--size ШxВ] ВХОД ВЫХОД\n"
    "               рассчитать N поколений популяции из ВХОДА и сохранить её в ВЫХОД;\n"
    "               ПРАВИЛО вида B3/S23, B3S23, 23/3 или название, например Life или\n"
    "               HighLife, МОДЕЛЬ closed, horizontal, vertical или island;\n"
    "               без них правило и модель берутся из ВХОДА или по умолчанию;\n"
    "               --threads T считает в T потоков (0, по умолчанию: сколько\n"
    "               окупается на этом ареале, не больше доступных программе процессоров)\n"
    "  --convert [--size ШxВ] ВХОД ВЫХОД\n"
    "               сохранить ВХОД как ВЫХОД\n"
    "  --info ВХОД  вывести размер, численность, правило и модель из ВХОДА\n"
    "Файлы: .vorb или образцы Life: .rle, .cells, .lif и .life (Life 1.06).\n"
    "Образец, в котором не названо правило, считается образцом Life (B3/S23).\n"
    "Образец без собственного ограниченного поля открывается, в окне и этими\n"
    "командами, в центре ареала не меньше 1024 x 1024 клеток или, если так\n"
    "больше, своего размера со столькими же свободными клетками с каждой стороны,\n"
    "но не больше 32768 клеток в сторону и 67108864 клеток всего; --size ШxВ\n"
    "задаёт ареалу этот размер.\n"};

// Row order is ScriptText order.
const TPair kScriptTexts[ScriptTextCount] = {
    {"vorb: unknown option %s (see vorb --help)",
     "vorb: неизвестный параметр %s (см. vorb --help)"},
    {"vorb: the option %s needs a value", "vorb: для параметра %s нужно значение"},
    {"vorb: the option %s is given twice", "vorb: параметр %s указан дважды"},
    {"vorb: the option %s is only for --run", "vorb: параметр %s допустим только с --run"},
    {"vorb: the number of generations must be a whole number from 0 to 2147483647, not \"%s\"",
     "vorb: число поколений должно быть целым от 0 до 2147483647, а не \"%s\""},
    {"vorb: \"%s\" is not a rule such as B3/S23", "vorb: \"%s\" не является правилом вида B3/S23"},
    {"vorb: the model must be closed, horizontal, vertical or island, not \"%s\"",
     "vorb: модель должна быть closed, horizontal, vertical или island, а не \"%s\""},
    {"vorb: wrong number of file names for %s (see vorb --help)",
     "vorb: неверное число имён файлов для %s (см. vorb --help)"},
    {"vorb: cannot read %s: %s", "vorb: не удаётся прочитать %s: %s"},
    {"vorb: cannot write %s: %s", "vorb: не удаётся записать %s: %s"},
    {"vorb: %s: unknown file type; use .vorb, .rle, .cells, .lif or .life",
     "vorb: %s: неизвестный тип файла; допустимы .vorb, .rle, .cells, .lif и .life"},
    {"not a regular file", "это не обычный файл"},
    {"the file is too large", "файл слишком велик"},
    {"the file has an incorrect format or is damaged",
     "файл записан в неверном формате или поврежден"},
    {"vorb: not enough memory", "vorb: недостаточно памяти"},
    {"vorb: the option %s is only for --run and --convert",
     "vorb: параметр %s допустим только с --run и --convert"},
    {"vorb: the size must be WIDTHxHEIGHT in cells, such as 1024x1024, not \"%s\"",
     "vorb: размер должен быть вида ШИРИНАxВЫСОТА в клетках, например 1024x1024, а не \"%s\""},
    {"vorb: the size %s has a side of 0 cells", "vorb: у размера %s есть сторона в 0 клеток"},
    {"vorb: the size %s is larger than the largest Area, 32768 cells a side and 67108864 cells "
     "in all",
     "vorb: размер %s больше наибольшего ареала: 32768 клеток в сторону и 67108864 клеток всего"},
    {"vorb: the size %s is too small for the pattern, which is %s cells",
     "vorb: размер %s мал для образца размером %s клеток"},
    {"vorb: %s has a size of its own (a bounded grid, or the Area of a .vorb file); --size is "
     "only for a pattern without one",
     "vorb: у %s есть свой размер (ограниченное поле или ареал файла .vorb); --size допустим "
     "только для образца без него"},
    {"vorb: warning: %s: a .vorb Description holds only the characters of Windows-1251; each "
     "other one is written as \"?\"",
     "vorb: предупреждение: %s: описание файла .vorb хранит только символы Windows-1251; каждый "
     "другой символ записан как \"?\""},
    {"vorb: the number of threads must be a whole number from 0 (as many as pay) to 1024, not "
     "\"%s\"",
     "vorb: число потоков должно быть целым числом от 0 (сколько окупается) до 1024, а не "
     "\"%s\""},
};

// Row order is RecoveryText order.
const TPair kRecoveryTexts[RecoveryTextCount] = {
    {"vorb: a save of %1 was interrupted; the file's old contents were put back",
     "vorb: сохранение %1 было прервано; прежнее содержимое файла восстановлено"},
    {"vorb: a save of %1 was interrupted, and the file has been replaced or removed since; its "
     "old contents are kept in %2",
     "vorb: сохранение %1 было прервано, а файл с тех пор заменён или удалён; его прежнее "
     "содержимое сохранено в %2"},
    {"vorb: a save of %1 was interrupted, and its old contents could not be put back: %3; they "
     "are kept in %2",
     "vorb: сохранение %1 было прервано, и прежнее содержимое файла не удаётся восстановить: %3; "
     "оно сохранено в %2"},
};

// Row order is the pattern reader's refusal kinds.
const TPair kPatternRefusals[PatternRefusalCount] = {
    {"the pattern's %s is not a number", "значение %s образца не является числом"},
    {"the pattern's %s is out of range", "значение %s образца вне допустимых пределов"},
    {"the pattern's %s is negative", "значение %s образца отрицательно"},
    {"a position is not a number", "позиция не является числом"},
    {"a position is out of range", "позиция вне допустимых пределов"},
    {"the bounded grid is too large (%s x %s cells; the largest Area is 32768 cells a side and "
     "67108864 cells in all)",
     "ограниченное поле слишком велико (%s x %s клеток; наибольший ареал — 32768 клеток в сторону "
     "и 67108864 клеток всего)"},
    {"the header line is malformed", "строка заголовка искажена"},
    {"the header line lacks x or y", "в строке заголовка нет x или y"},
    {"the text holds no pattern", "текст не содержит образца"},
    {"a run count is too large", "число повторов слишком велико"},
    {"a run count is 0", "число повторов равно 0"},
    {"the pattern holds an unexpected character", "образец содержит недопустимый символ"},
    {"the pattern is too large (more than 32768 cells a side)",
     "образец слишком велик (больше 32768 клеток в сторону)"},
    {"the pattern has no header line and does not end with \"!\"",
     "у образца нет строки заголовка, и он не заканчивается знаком \"!\""},
    {"the text holds binary data", "текст содержит двоичные данные"},
    {"the text is not a pattern of a known format",
     "текст не является образцом известного формата"},
    {"the pattern does not fit its bounded grid", "образец не помещается в своё ограниченное поле"},
    {"the pattern is too large (%s x %s cells; with 8 cells free on each side it must fit an Area "
     "of at most 32768 cells a side and 67108864 cells in all)",
     "образец слишком велик (%s x %s клеток; вместе с 8 свободными клетками с каждой стороны он "
     "должен поместиться в ареал не больше 32768 клеток в сторону и 67108864 клеток всего)"},
    {"not enough memory for the pattern", "недостаточно памяти для образца"},
    {"the rule %s is not a Life-like rule", "правило %s не является правилом типа Life"},
    {"the file would be larger than %s MiB, the most a pattern file is read back",
     "файл был бы больше %s МиБ, наибольшего размера файла образца, который читается обратно"},
    {"the bounded grid :%s is not one the program can make: only a torus (:T) or a plane (:P), "
     "bounded both ways",
     "ограниченное поле :%s программа создать не может: только тор (:T) или плоскость (:P), "
     "ограниченные в обе стороны"},
    {"the pattern holds cells of a state other than alive or dead (\"%s\"), which no Life-like "
     "rule has",
     "образец содержит клетки в состоянии, отличном от живого и пустого (\"%s\"), какого нет ни у "
     "одного правила типа Life"},
};

// Row order is DesktopText order.
const TPair kDesktopTexts[DesktopTextCount] = {
    {"Game of Life", "Игра «Жизнь»"},
    {"Draw a population on a bounded grid and watch it live by the rules of Life",
     "Рисуйте популяцию в ограниченном Ареале и смотрите, как она живёт по правилам игры «Жизнь»"},
    {"life;conway;cellular automaton;simulation;pattern;",
     "жизнь;конвей;клеточный автомат;моделирование;образец;"},
    {"Vorb Data", "Данные Vorb"},
    {"Conway's Game of Life on a bounded grid", "Игра «Жизнь» Конвея в ограниченном Ареале"},
    {"Vorb is a desktop Game of Life program: draw a population on a bounded grid of up to "
     "1024 cells each way, then step it or run it generation by generation under an editable "
     "Life-like rule.\n"
     "The Area is closed, closed across one pair of edges, or an island; Animals can be "
     "coloured by their age, and a graph follows how many there are.\n"
     "Populations are saved in .vorb files or in the Life community's pattern files: RLE, "
     "plaintext and Life 1.06. Commands for scripts step and convert files without a display.\n",
     "Vorb — программа игры «Жизнь» для рабочего стола: нарисуйте популяцию в ограниченном "
     "Ареале до 1024 клеток в каждую сторону, затем рассчитывайте её по шагам или непрерывно по "
     "изменяемому правилу типа Life.\n"
     "Ареал замкнут, замкнут по одной паре краёв или остров; Особей можно раскрашивать по "
     "возрасту, а график показывает их численность.\n"
     "Популяции сохраняются в файлах .vorb или в файлах образцов сообщества Life: RLE, "
     "plaintext и Life 1.06. Команды для сценариев рассчитывают и преобразуют файлы без "
     "дисплея.\n"},
    {"The main window with a population", "Главное окно с популяцией"},
    {R"(.TH VORB 6 "%1" "Vorb %2" "Games"
.SH NAME
vorb \- Conway's Game of Life on a bounded grid
.SH SYNOPSIS
.B vorb
.RI [ FILE.vorb ]
.br
.B vorb /UNINSTALL
.br
\fBvorb \-\-run\fR \fIN\fR [\fB\-\-rule\fR \fIRULE\fR] [\fB\-\-model\fR \fIMODEL\fR] [\fB\-\-size\fR \fIW\fBx\fIH\fR] [\fB\-\-threads\fR \fIT\fR] \fIIN OUT\fR
.br
\fBvorb \-\-convert\fR [\fB\-\-size\fR \fIW\fBx\fIH\fR] \fIIN OUT\fR
.br
\fBvorb \-\-info\fR \fIIN\fR
.br
\fBvorb\fR \fB\-h\fR | \fB\-\-help\fR | \fB\-\-version\fR
.SH DESCRIPTION
.B vorb
is a desktop Game of Life program: draw a population on a bounded grid of 1 to
1024 cells each way, step or run generations under an editable rule and four
edge models, colour cells by age, and save populations in
.B .vorb
files or in the Life community's pattern files (RLE, plaintext, Life 1.06).
Given a file, it opens it at start.
.PP
At every start Vorb registers
.B .vorb
files for the current user, unless the same program is installed with its
menu entry.
.SH OPTIONS
.TP
.B /UNINSTALL
remove the file association and the settings of Vorb, after asking
.TP
.BR \-h ", " \-\-help
show the usage and exit
.TP
.B \-\-version
show the version and exit
.SH COMMANDS FOR SCRIPTS
These need no display.
Files are
.B .vorb
files or Life patterns:
.BR .rle ,
.BR .cells ,
.B .lif
and
.B .life
(Life 1.06), told apart by their extension.
.TP
\fB\-\-run\fR \fIN\fR [\fB\-\-rule\fR \fIRULE\fR] [\fB\-\-model\fR \fIMODEL\fR] [\fB\-\-size\fR \fIW\fBx\fIH\fR] [\fB\-\-threads\fR \fIT\fR] \fIIN OUT\fR
step the population of \fIIN\fR \fIN\fR generations and save it as \fIOUT\fR;
\fIRULE\fR is written as B3/S23, \fIMODEL\fR is \fBclosed\fR, \fBhorizontal\fR,
\fBvertical\fR or \fBisland\fR; without them the rule and model are those of
\fIIN\fR or the defaults; \fB\-\-threads\fR \fIT\fR steps on \fIT\fR threads (0, the
default: as many as the Area repays); \fB\-\-size\fR \fIW\fBx\fIH\fR, with \fB\-\-run\fR
or \fB\-\-convert\fR, is the size of the Area a pattern without a bounded grid of
its own opens in
.TP
\fB\-\-convert\fR [\fB\-\-size\fR \fIW\fBx\fIH\fR] \fIIN OUT\fR
save \fIIN\fR as \fIOUT\fR
.TP
\fB\-\-info\fR \fIIN\fR
print the size, population, rule and model that \fIIN\fR holds
.SH EXIT STATUS
.TP
.B 0
the window was closed, or the command is done
.TP
.B 1
no display could be reached, a file named at start could not be opened, the
command is not known, or the output could not be written
.TP
.B 2
a command for scripts was given wrong arguments or input, or could not write
\fIOUT\fR
.SH FILES
.TP
.I $XDG_CONFIG_HOME/Tandrel/Vorb.conf
the settings (\fI~/.config/Tandrel/Vorb.conf\fR when XDG_CONFIG_HOME is not set)
.TP
.I $XDG_STATE_HOME/vorb/
(\fI~/.local/state/vorb/\fR) the old contents of a file saved in place, kept
until its new contents are on the disk, so that the next start after a crash
puts them back; and \fIcreated\fR, the record of the files and folders Vorb
made, which \fB/UNINSTALL\fR removes again
.TP
.I $XDG_DATA_HOME/applications/vorb-open.desktop
(\fI~/.local/share/applications/\fR) the hidden entry that opens \fB.vorb\fR
files, with the file type in \fImime/packages/vorb.xml\fR and the icons under
\fIicons/hicolor/\fR; \fI$XDG_CONFIG_HOME/mimeapps.list\fR names it the
default when no other program is
)",
     R"(.TH VORB 6 "%1" "Vorb %2" "Игры"
.SH ИМЯ
vorb \- игра «Жизнь» Конвея в ограниченном Ареале
.SH ОБЗОР
.B vorb
.RI [ ФАЙЛ.vorb ]
.br
.B vorb /UNINSTALL
.br
\fBvorb \-\-run\fR \fIN\fR [\fB\-\-rule\fR \fIПРАВИЛО\fR] [\fB\-\-model\fR \fIМОДЕЛЬ\fR] [\fB\-\-size\fR \fIШ\fBx\fIВ\fR] [\fB\-\-threads\fR \fIT\fR] \fIВХОД ВЫХОД\fR
.br
\fBvorb \-\-convert\fR [\fB\-\-size\fR \fIШ\fBx\fIВ\fR] \fIВХОД ВЫХОД\fR
.br
\fBvorb \-\-info\fR \fIВХОД\fR
.br
\fBvorb\fR \fB\-h\fR | \fB\-\-help\fR | \fB\-\-version\fR
.SH ОПИСАНИЕ
.B vorb
\(em программа игры «Жизнь» для рабочего стола: нарисуйте популяцию в
ограниченном Ареале от 1 до 1024 клеток в каждую сторону, рассчитывайте
поколения по шагам или непрерывно по изменяемому правилу и четырём моделям
края, раскрашивайте клетки по возрасту и сохраняйте популяции в файлах
.B .vorb
или в файлах образцов сообщества Life (RLE, plaintext, Life 1.06).
Если указан файл, программа открывает его при запуске.
.PP
При каждом запуске Vorb регистрирует файлы
.B .vorb
для текущего пользователя, если та же программа не установлена вместе со
своим пунктом меню.
.SH ПАРАМЕТРЫ
.TP
.B /UNINSTALL
удалить связь с файлами и настройки программы Vorb, предварительно спросив
.TP
.BR \-h ", " \-\-help
показать справку и выйти
.TP
.B \-\-version
показать версию и выйти
.SH КОМАНДЫ ДЛЯ СЦЕНАРИЕВ
Дисплей для них не нужен.
Файлы \(em это файлы
.B .vorb
или образцы Life:
.BR .rle ,
.BR .cells ,
.B .lif
и
.B .life
(Life 1.06), различаемые по расширению.
.TP
\fB\-\-run\fR \fIN\fR [\fB\-\-rule\fR \fIПРАВИЛО\fR] [\fB\-\-model\fR \fIМОДЕЛЬ\fR] [\fB\-\-size\fR \fIШ\fBx\fIВ\fR] [\fB\-\-threads\fR \fIT\fR] \fIВХОД ВЫХОД\fR
рассчитать \fIN\fR поколений популяции из \fIВХОДА\fR и сохранить её в
\fIВЫХОД\fR; \fIПРАВИЛО\fR вида B3/S23, \fIМОДЕЛЬ\fR \fBclosed\fR,
\fBhorizontal\fR, \fBvertical\fR или \fBisland\fR; без них правило и модель
берутся из \fIВХОДА\fR или по умолчанию; \fB\-\-threads\fR \fIT\fR считает в \fIT\fR
потоков (0, по умолчанию: сколько окупается на этом ареале); \fB\-\-size\fR
\fIШ\fBx\fIВ\fR, с \fB\-\-run\fR или \fB\-\-convert\fR, задаёт размер ареала, в котором
открывается образец без собственной ограниченной сетки
.TP
\fB\-\-convert\fR [\fB\-\-size\fR \fIШ\fBx\fIВ\fR] \fIВХОД ВЫХОД\fR
сохранить \fIВХОД\fR как \fIВЫХОД\fR
.TP
\fB\-\-info\fR \fIВХОД\fR
вывести размер, численность, правило и модель из \fIВХОДА\fR
.SH "КОД ВЫХОДА"
.TP
.B 0
окно закрыто или команда выполнена
.TP
.B 1
не удалось подключиться к дисплею, открыть указанный при запуске файл,
команда неизвестна или не удалось записать вывод
.TP
.B 2
команде для сценариев даны неверные параметры или данные, или не удалось
записать \fIВЫХОД\fR
.SH ФАЙЛЫ
.TP
.I $XDG_CONFIG_HOME/Tandrel/Vorb.conf
настройки (\fI~/.config/Tandrel/Vorb.conf\fR, если XDG_CONFIG_HOME не задан)
.TP
.I $XDG_STATE_HOME/vorb/
(\fI~/.local/state/vorb/\fR) прежнее содержимое файла, сохраняемого на месте,
пока новое не записано на диск, чтобы следующий запуск после сбоя вернул его;
и \fIcreated\fR \(em запись о файлах и папках, созданных Vorb, которые
удаляет \fB/UNINSTALL\fR
.TP
.I $XDG_DATA_HOME/applications/vorb-open.desktop
(\fI~/.local/share/applications/\fR) скрытый ярлык, открывающий файлы
\fB.vorb\fR, с типом файлов в \fImime/packages/vorb.xml\fR и значками в
\fIicons/hicolor/\fR; \fI$XDG_CONFIG_HOME/mimeapps.list\fR называет его
программой по умолчанию, если другой такой программы нет
)"},
};

// Takes the array by reference so that it does not decay to a pointer: the compiler deduces N from
// the table, and no caller passes a length that could disagree with it.
template <std::size_t N>
QStringList ToList(const char* const (&lines)[N]) {
    // A new list is built on each call, and nothing is cached here. A caller that needs many rows
    // should keep the list instead of asking again for each row.
    QStringList list;
    // The final length is known, so the list allocates its storage once. The cast is there because
    // Qt counts in a signed type and N is unsigned.
    list.reserve(static_cast<qsizetype>(N));
    // The tables hold Cyrillic as UTF-8, two bytes a letter. Reading them as Latin-1 would turn
    // every such letter into two wrong characters, while the English texts would still look right.
    for (const char* line : lines) list.append(QString::fromUtf8(line));
    return list;
}

// Both arrays share the single N, so deduction fails and the build stops when a language has a row
// more or less than the other. That is how the Russian lists are held to the counts asserted for
// the English ones. Giving each array its own length parameter would lose this check.
template <std::size_t N>
QStringList Pick(int language, const char* const (&eng)[N], const char* const (&rus)[N]) {
    // The raw number goes through NormalizedLanguage before it is compared, and whatever is then
    // not Russian gets English. Only the chosen list is converted to QStrings.
    return NormalizedLanguage(language) == Russian ? ToList(rus) : ToList(eng);
}

// The row of a table indexed by a text enum; empty for a value past its end.
template <class E, std::size_t N>
QString PickRow(int language, const TPair (&rows)[N], E text) {
    // A scoped enum does not convert to a number by itself, so the cast is explicit. It makes the
    // enumerator's value the row index, which is why a table's rows must follow the order of its
    // enum.
    const int row = static_cast<int>(text);
    // N is cast to int so that both comparisons are signed; a negative row compared with the
    // unsigned N would turn into a huge number. For a table of three rows, 0 to 2 pass, while 3
    // and -1 give an empty string. A caller therefore sees a bad value as a missing text and not
    // as an error.
    if (row < 0 || row >= static_cast<int>(N)) return {};
    // Calls the overload for a single pair, which is declared only further down. This works
    // because the type of rows depends on N: the name is looked up again when the template is
    // instantiated, through the namespace of TPair. Calling it with an argument that does not
    // depend on the template would need a declaration above.
    return Pick(language, rows[row]);
}

// The two-argument overload, for a single text. It is the point where texts stored as pairs become
// QStrings: PickRow, CommandLines and the functions for single texts all end here.
QString Pick(int language, const TPair& pair) {
    // Uses the same test as the overload for lists, so a given language number can never yield
    // Russian lists beside English single texts. Change the two together.
    return QString::fromUtf8(NormalizedLanguage(language) == Russian ? pair.rus : pair.eng);
}

// The "prefix<key>=text" line of every command, in the table's order.
QStringList CommandLines(int language, const char* prefix, TPair TCommandText::*text) {
    // Starts empty and gains one line for each command, none skipped, so that index and row stay
    // equal. Leaving out a command without a text would move all later ones up by one.
    QStringList lines;
    // Walks the whole table, so a command added there appears in both the caption list and the
    // hint list with no change here.
    for (const TCommandText& command : kCommandTexts) {
        // The pointer to member chooses the field, which lets one loop serve captions and hints.
        // "+" binds tighter than "<<", so the pieces form one list entry. For Open in Russian with
        // the prefix "mi_" they give "mi_Open=&Открыть"; for Save in English with "hint_" they
        // give "hint_Save=Save|Saving of the file.". The prefix and key are ASCII, and only the
        // text needs UTF-8.
        lines << QString::fromLatin1(prefix) + QString::fromLatin1(command.key) + u'=' +
                     Pick(language, command.*text);
    }
    return lines;
}

}  // namespace

// Gives a whole table in one language, as a fresh list owned by the caller. Two kinds of source
// end in the same form: the menu tables are put together from kCommandTexts, the others are copied
// line by line from their pair of arrays.
QStringList SourceTable(Table table, int language) {
    // There is no default label, so a compiler that warns about switches over enums can point out
    // a Table value added without a case.
    switch (table) {
        case Table::MenuCaptions:
            // The prefix is part of the key a reader searches for, "mi_New" for instance. It keeps
            // captions apart from hints, whose keys are otherwise the same words.
            return CommandLines(language, "mi_", &TCommandText::caption);
        case Table::MenuHints:
            // Walks the same rows as the captions, so entry i of both lists belongs to the same
            // command.
            return CommandLines(language, "hint_", &TCommandText::hint);
        case Table::StrMain:
            // Both arrays are named at each call, English first. Their types are the same, so
            // exchanging them would compile and swap the languages of that table.
            return Pick(language, kStrMainEng, kStrMainRus);
        case Table::StrProp:
            return Pick(language, kStrPropEng, kStrPropRus);
        case Table::Models:
            // Comes without keys, like Objects below: the reader has to take these lines by index
            // and must not look for a "=".
            return Pick(language, kModelsEng, kModelsRus);
        case Table::StrInsert:
            return Pick(language, kStrInsertEng, kStrInsertRus);
        case Table::Objects:
            return Pick(language, kStrObjectsEng, kStrObjectsRus);
    }
    // Reached only by a number cast to Table that matches none of the cases; the caller then gets
    // an empty list and has to check its length before indexing.
    return {};
}

// The text comes back with its "%s" still in it. Row 6, for a file that was not found, and row 8,
// for a settings file that was set aside, each have one, and the caller has to fill it. Row 6 also
// breaks its line with "\r", not "\n".
QString CommandLineText(CommandLineMessage message, int language) {
    return PickRow(language, kCommandLineMessages, message);
}

// Unlike CommandLineText, this returns a finished message, with the path handed to Substituted.
// Rows 1 to 4 quote the path; row 0 is for the case where no path was found and has no place for
// one, so what is passed as path does not matter to its wording.
QString UnlaunchablePathText(UnlaunchablePath reason, int language, const QString& path) {
    return Substituted(PickRow(language, kUnlaunchablePaths, reason), path);
}

// The index of an item carries the choice, not its text, so code that stores the user's choice
// should store the index; the text changes with the language.
QStringList DemoObjectItems(int language) {
    return Pick(language, kDemoObjectsEng, kDemoObjectsRus);
}

// Gives two items in either language. An index of 2 kept from a longer list has no text here, so
// it must be brought into range before it is used.
QStringList DemoPositionItems(int language) {
    return Pick(language, kDemoPositionsEng, kDemoPositionsRus);
}

// A single sentence with no place for a value, ready to show as it is.
QString AboutDescription(int language) {
    return Pick(language, kAboutDescription);
}

// Returned unfilled; Filled with the amount as its first value completes it. With "2048", the last
// line of the English text ends in "2048 Kb".
QString AboutMemoryFormat(int language) {
    return Pick(language, kAboutMemoryFormat);
}

// Joins two separately kept texts. The first ends with a line end and the second begins with one,
// which makes the blank line between the options and the commands for scripts. Dropping either
// would run the two sections together.
QString CommandLineHelp(int language) {
    return Pick(language, kCommandLineHelp) + Pick(language, kScriptHelp);
}

// Several lines, the last one ended as well, so the text can be printed after another one that
// ends its line, without further separators.
QString LicenceText(int language) {
    // Lives inside the function because nothing else uses it. It is static and holds just two
    // pointers to literals, so it is not built anew on each call; the QString is.
    static const TPair kLicence = {
        "Copyright (c) the Vorb developers.\n"
        "This is free software under the MIT License: you may use, copy, change and pass it on;\n"
        "it comes with no warranty.\n",
        "Copyright (c) разработчики Vorb.\n"
        "Это свободная программа по лицензии MIT: её можно использовать, копировать, изменять\n"
        "и передавать другим; она предоставляется без каких-либо гарантий.\n"};
    return Pick(language, kLicence);
}

// Needs no display and no window, only the language number, so it can be used before any part of
// the interface exists.
QString NoDisplayText(int language) {
    return Pick(language, kNoDisplay);
}

// Rows differ in how many "%s" they hold: none for "not enough memory", one for an unknown option,
// two for "cannot read %s: %s". Rows 11 to 13 lack the "vorb: " at the start because they are
// reasons and fit the second mark, as in "vorb: cannot read a.rle: the file is too large". No row
// ends its line, so the caller adds the line end.
QString ScriptString(ScriptText text, int language) {
    return PickRow(language, kScriptTexts, text);
}

// These rows use Qt's numbered marks, which Filled does not touch. The numbers let a sentence name
// its values out of order: the third row has %1, then %3, then %2. Pass all values in one call of
// arg(); with chained calls, a file name that holds "%2" itself would be filled a second time.
QString RecoveryString(RecoveryText text, int language) {
    return PickRow(language, kRecoveryTexts, text);
}

// Takes a plain int because the number is the kind that the pattern reader reports. The marks are
// left in the text; PatternRefusalText is the variant that fills them.
QString PatternRefusalString(int kind, int language) {
    // Checked before the array is touched, since an index outside it would be undefined behaviour.
    // The first kind is 0 and the last is PatternRefusalCount less 1; others give an empty string.
    if (kind < 0 || kind >= PatternRefusalCount) return {};
    return Pick(language, kPatternRefusals[kind]);
}

// Puts the values in place of the first two "%s", left to right. Trace for "%s gen/s" with "12":
// the first search finds the mark at 0, so filled becomes "12" and from becomes 2; the second
// search finds nothing and ends the loop; the rest, " gen/s", is added, giving "12 gen/s". Surplus
// values are dropped silently, a text without marks comes back unchanged, and a third "%s" would
// stay in the result.
QString Filled(const QString& text, const QString& value1, const QString& value2) {
    // The result grows in a string of its own while text stays unchanged, so positions found in
    // text remain valid throughout.
    QString filled;
    // The first character of text not yet copied. Everything before it is already in filled,
    // either as it was or replaced by a value.
    qsizetype from = 0;
    // Loops over pointers because a list of the strings themselves would copy both. The order in
    // the list is the order in which the marks are filled.
    for (const QString* value : {&value1, &value2}) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        // Once a mark is missing there cannot be a later one either, so the second value need not
        // be tried.
        if (at < 0) break;
        filled += text.mid(from, at - from) + *value;  // a value's own "%s" stays
        // Steps over the two characters of the mark, so that it is neither copied nor found again.
        from = at + 2;
    }
    // Adds what follows the last filled mark. This is the whole text if there was no mark, and
    // nothing if the mark stood at the very end.
    return filled + text.mid(from);
}

// The finished form of a refusal. Callers may pass values for every kind, since rows without a
// mark ignore them. Kind 5 with "40000" and "10" reads "the bounded grid is too large (40000 x 10
// cells; ...". An unknown kind gives an empty string, whatever the values are.
QString PatternRefusalText(int kind, int language, const QString& value1, const QString& value2) {
    return Filled(PatternRefusalString(kind, language), value1, value2);
}

// Marks are not uniform in this table: the row about a picture that cannot be read has "%s", the
// one about a long Description has "%1". Look at the row before choosing between Filled and arg().
// Row 3 is a file dialog filter, where ";;" separates the entries, and it is the same in both
// languages.
QString DialogString(DialogText text, int language) {
    return PickRow(language, kDialogTexts, text);
}

// Row 2 is not meant for display: it is the language's short code, "en" or "ru", kept here so that
// it follows the same choice as the captions.
QString HelpString(HelpText text, int language) {
    return PickRow(language, kHelpTexts, text);
}

// The question and its three button captions are rows 0 to 3, and the remaining rows are whole
// sentences. None of them has a place for a value.
QString FileString(FileText text, int language) {
    return PickRow(language, kFileTexts, text);
}

// The string is built during the call and so needs a little memory itself, also for row 0, which
// reports that memory has run out. A caller in that state must be ready for the call to fail.
QString ErrorString(ErrorText text, int language) {
    return PickRow(language, kErrorTexts, text);
}

// The table has a single row, the entry for an empty list, so only the enumerator with value 0
// gives a text.
QString RecentString(RecentText text, int language) {
    return PickRow(language, kRecentTexts, text);
};

// Uses numbered marks up to %4: in the row about size, %1 x %2 is the pattern and %3 x %4 is the
// Area. The first two rows are names for groups of files and hold no mark.
QString PatternString(PatternText text, int language) {
    return PickRow(language, kPatternTexts, text);
};

// Both rows use "%s" and suit Filled. The second takes the period first and the generation it
// began at second; the Russian sentence keeps that order, as it must, because these marks have no
// numbers.
QString GraphString(GraphText text, int language) {
    return PickRow(language, kGraphTexts, text);
}

// Texts for assistive programs such as screen readers. Only row 0 needs values, the two sides of
// the Area, in the same order in both languages; names such as "Speed" and the longer descriptions
// are used as they are.
QString AccessibleString(AccessibleText text, int language) {
    return PickRow(language, kAccessibleTexts, text);
}

// Rows range from a short name to a whole manual page. The page is a raw string, so its troff
// backslashes stand as written; its "%1" and "%2", both in the .TH line, are left for the caller.
// The keyword row ends with ";" because a desktop entry closes each item of a list that way, and a
// translation has to keep it.
QString DesktopString(DesktopText text, int language) {
    return PickRow(language, kDesktopTexts, text);
}

}  // namespace vorb::lang
