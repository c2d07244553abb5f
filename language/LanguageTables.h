// SPDX-License-Identifier: MIT
// The interface texts in English and Russian: the fixed source tables, the
// run-time tables the windows read their texts from, and the lookups on them.
#pragma once

#include <QString>
#include <QStringList>

namespace vorb::lang {

// Values of InterfaceLanguage; every per-language pair of texts is indexed by them.
inline constexpr int English = 0;
inline constexpr int Russian = 1;

// Anything but Russian reads as English, as a stored language out of range must.
inline constexpr int NormalizedLanguage(int language) {
    return language == Russian ? Russian : English;
}

// The seven tables each language has, in this order.
enum class Table { MenuCaptions, MenuHints, StrMain, StrProp, Models, StrInsert, Objects };
inline constexpr int TableCount = 7;
inline constexpr Table AllTables[TableCount] = {
    Table::MenuCaptions, Table::MenuHints, Table::StrMain, Table::StrProp,
    Table::Models,       Table::StrInsert, Table::Objects};

// Properties components find their row as Tag - TagRowOffset; the main
// window's commands find their texts by key (CommandCaption, CommandHint).
inline constexpr int TagRowOffset = 10;

// The lines of one fixed source table: "key=value" lines, or plain lines for
// Models and Objects.
QStringList SourceTable(Table table, int language);

// The run-time tables the windows read; empty until the first LoadLanguage.
struct TLanguageTables {
    QStringList MenuCaptions;
    QStringList MenuHints;
    QStringList StrMain;
    QStringList StrProp;
    QStringList Models;
    QStringList StrInsert;
    QStringList Objects;

    QStringList& operator[](Table table);
    const QStringList& operator[](Table table) const;
};

// Replaces every run-time table as a whole by the language's source lines.
void LoadLanguage(TLanguageTables& tables, int language);
// A table set already filled with the language.
TLanguageTables LanguageTablesFor(int language);

// A key=value line splits at its first "="; a line without "=" has no key and
// is all value (the plain form).
bool HasKey(const QString& line);
QString KeyOf(const QString& line);
QString ValueOf(const QString& line);

// Value of the first line whose key equals key; empty if there is none.
QString ValueByKey(const QStringList& table, const QString& key);
// Value of line row (0-based); empty outside the table.
QString ValueByRow(const QStringList& table, int row);

// A hint is "short|long", split at the first "|"; without "|" both are the whole text.
struct THint {
    QString Short;  // the tool tip
    QString Long;   // the status-bar text
};
THint SplitHint(const QString& hint);

// A command's caption ("mi_<key>") and hint ("hint_<key>") in the run-time
// menu tables; empty when the key has none.
QString CommandCaption(const TLanguageTables& tables, const char* key);
THint CommandHint(const TLanguageTables& tables, const char* key);

// A floating toolbar shows its caption without the first access-key mark.
QString ToolbarTitle(const QString& caption);

// The strings other parts of the program show in titles and message boxes.
struct TLanguageStrings {
    QString UntitledText;     // title_Untitled
    QString MessageCaption;   // mess_Message
    QString NoAnimalsText;    // mess_DoesNotExist
    QString ReadFailureText;  // mess_ReadFailure
    QString AnimalWord;       // str_Animal
    QString AreaWord;         // str_Area
};
TLanguageStrings LanguageStrings(const TLanguageTables& tables);

// The template with its first "%s" replaced by the value.
QString Substituted(QString text, const QString& value);
// The tables break lines with a carriage return, which a Qt label or message
// box would show as a blank: the text with each one as a line feed.
QString WithNewlines(QString text);

// Texts outside the tables, needed before the main window exists or by lists
// that the tables do not hold. All take the language as an InterfaceLanguage value.

// The start-up messages, in the order of their rows.
enum class CommandLineMessage {
    UninstallCaption,     // caption of the uninstall question and result boxes
    UninstallDone,        // uninstall succeeded
    UninstallIncomplete,  // uninstall left something behind
    ErrorCaption,         // caption of every start-up error box and of the read failure
    WrongFileType,        // file of the wrong type
    BadCommand,           // unrecognised slash command
    FileNotFound,         // template: "%s" stands for the path
    UninstallQuestion,
    SettingsSetAside,  // standard error: "%s" the settings file's new name
};
inline constexpr int CommandLineMessageCount = 9;
QString CommandLineText(CommandLineMessage message, int language);

// "Vorb - Error" / "Vorb - Ошибка".
QString ErrorCaption(int language);
// The not-found text with the path put in place of "%s".
QString FileNotFoundText(int language, const QString& path);

// Why the file type is not registered: the program's path cannot be written
// in a desktop entry so that launchers run it.
enum class UnlaunchablePath {
    Unknown,  // the running program's path could not be found
    NotAbsolute,
    NotUtf8,           // a desktop entry is UTF-8 throughout
    Percent,           // launchers do not run a program whose path holds "%"
    ControlCharacter,  // a desktop entry has no way to write it
};
inline constexpr int UnlaunchablePathCount = 5;
// The line for standard error, ending in a line break, with the path (as the
// caller shows it) in the text.
QString UnlaunchablePathText(UnlaunchablePath reason, int language, const QString& path);

// Items of the Properties dialog's demo object and demo position lists.
QStringList DemoObjectItems(int language);
QStringList DemoPositionItems(int language);

// The About box's description line and memory line ("%s" stands for the amount).
QString AboutDescription(int language);
QString AboutMemoryFormat(int language);

// Dialog texts the seven tables do not hold: the texts of controls without a
// Tag (alike in both languages), the picture dialog's filter, the message of a
// picture that cannot be read, and the About box's own prose.
enum class DialogText {
    OkButton,           // "OK" of the Properties dialog and the About box
    RuleLess,           // the sign before the lower survival bound
    RuleAndGreater,     // the sign before the upper bound, "&&" showing one "&"
    PictureFilter,      // the Browse dialog's filter, in Qt form
    PictureUnreadable,  // template: "%s" stands for the path
    ProductName,        // "VORB"
    VersionLine,        // "Version 1.1"
    Credits,            // three lines
    QuotationTitle,     // the name above the quotation
    Quotation,
    QuotationSource,
    RuleField,        // the label of the Properties dialog's rule field
    DescriptionKept,  // the hint of a Description too long to edit (%1 characters)
};
inline constexpr int DialogTextCount = 13;
QString DialogString(DialogText text, int language);
// The unreadable-picture message with the path put in place of "%s".
QString PictureUnreadableText(int language, const QString& path);

// The help window's buttons and the folder of its pages in each language.
enum class HelpText {
    BackButton,
    ContentsButton,
    PageFolder,  // under the help pages' root: "en" or "ru"
};
inline constexpr int HelpTextCount = 3;
QString HelpString(HelpText text, int language);

// Qt's own texts (file and colour dialogs, message-box buttons) in the
// interface language: installs Qt's translation for Russian and removes it
// for English. Needs the application object; safe to call at every switch.
// False when the translation files are missing (Qt then shows English).
bool UseQtTranslation(int language);
// The language last given to UseQtTranslation (English before the first):
// the one the program's general error reports speak.
int ShownLanguage();

// The general error report of a command that failed unexpectedly.
enum class ErrorText {
    OutOfMemory,
    Failed,  // any other failure the command did not foresee
};
inline constexpr int ErrorTextCount = 2;
QString ErrorString(ErrorText text, int language);

// Texts of the document commands that the seven tables do not hold.
enum class FileText {
    SaveChanges,  // the question before New, Open or Exit drop unsaved changes
    SaveButton,   // its three answers
    DiscardButton,
    CancelButton,
    NotRegularFile,  // why a save to a FIFO, device or folder is refused
    UndoTooLarge,    // the hint of Undo and Redo where no step of the Area fits the history
};
inline constexpr int FileTextCount = 6;
QString FileString(FileText text, int language);

// Texts of the Recent submenu that the seven tables do not hold.
enum class RecentText {
    Empty,  // the disabled item of an empty list
};
inline constexpr int RecentTextCount = 1;
QString RecentString(RecentText text, int language);
// Texts of the Life pattern files in Open, Save and Paste.
enum class PatternText {
    LifePatterns,         // the file dialogs' filter of the pattern formats
    AllSupported,         // the open dialog's filter of every format it reads
    ClipboardUnreadable,  // Paste found clipboard text that is no pattern it can take
    ClipboardTooLarge,    // its pattern (%1 x %2) is larger than the Area (%3 x %4)
    ClipboardTooLong,     // its text is longer than the largest pattern file (%1 MiB)
};
inline constexpr int PatternTextCount = 5;
QString PatternString(PatternText text, int language);
// Texts of the speed read-out and the population graph; "%s" stands for a number.
enum class GraphText {
    Speed,   // generations per second
    Period,  // the period, then the generation it began at
};
inline constexpr int GraphTextCount = 2;
QString GraphString(GraphText text, int language);

// What a screen reader tells of the main window's parts that show no text of
// their own or only a number; "%s" stands for a number.
enum class AccessibleText {
    AreaDescription,        // %s columns, %s rows
    GenerationDescription,  // of the Generation read-out
    NumberDescription,      // of the Number read-out
    SpeedName,              // the speed read-out
    SpeedDescription,
    IndicatorName,  // the run indicator in the status bar
    IndicatorStopped,
    IndicatorRunning,
    GraphDescription,  // of the population graph
};
inline constexpr int AccessibleTextCount = 9;
QString AccessibleString(AccessibleText text, int language);

// The usage text "--help" prints on standard output, ending in a line break.
QString CommandLineHelp(int language);

// The licence lines "--version" prints after the version, ending in a line break.
QString LicenceText(int language);

// The one line on standard error when no window can be shown, ending in a line break.
QString NoDisplayText(int language);

// Messages of the commands for scripts (--run, --convert, --info); "%s" is
// replaced by a value, at most two, in order.
enum class ScriptText {
    UnknownOption,   // %s: the option
    MissingValue,    // %s: the option
    RepeatedOption,  // %s: the option
    OnlyForRun,      // %s: the option
    BadGenerations,  // %s: the text given
    BadRule,         // %s: the text given
    BadModel,        // %s: the text given
    FileCount,       // %s: the command
    CannotRead,      // %s: the file, %s: why
    CannotWrite,     // %s: the file, %s: why
    UnknownFormat,   // %s: the file
    NotRegular,      // why: a FIFO, device or folder
    TooLarge,        // why: past the largest file read
    Damaged,         // why: a .vorb file that does not read
    OutOfMemory,
    OnlyForRunAndConvert,  // %s: the option
    BadSize,               // %s: the text given
    ZeroSize,              // %s: the size given
    SizeTooLarge,          // %s: the size given (the text names the largest Area)
    SizeTooSmall,          // %s: the size given, %s: the pattern's size
    SizeOfItsOwn,          // %s: the file
    DescriptionLost,       // %s: the file written; a warning, the command goes on
    BadThreads,            // %s: the text given
};
inline constexpr int ScriptTextCount = 23;
QString ScriptString(ScriptText text, int language);

// What a start tells on standard error of a save that a killed process or a
// power cut interrupted: "%1" is the file, "%2" where its old contents are
// kept, "%3" why they could not be put back.
enum class RecoveryText {
    Restored,  // the old contents are back in the file
    Replaced,  // the file is gone or another has its name: %1, %2
    Failed,    // %1, %2, %3
};
inline constexpr int RecoveryTextCount = 3;
QString RecoveryString(RecoveryText text, int language);

// Why a pattern text was refused, by the reader's refusal kind (in its
// order); "%s" as in ScriptString.
inline constexpr int PatternRefusalCount = 23;
QString PatternRefusalString(int kind, int language);
// That text with its values put in.
QString PatternRefusalText(int kind, int language, const QString& value1, const QString& value2);

// What an installed Vorb puts on the desktop: its menu entry, its file type,
// its description for software centres and its manual page.
enum class DesktopText {
    GenericName,
    Comment,
    Keywords,           // each ending in ";"
    FileType,           // the MIME type's comment
    Summary,            // one line for software centres
    Description,        // paragraphs, each ending in a line break
    ScreenshotCaption,  // the main window shown in the software centre
    ManualPage,         // roff; "%1" is the release date, "%2" the version
};
inline constexpr int DesktopTextCount = 8;
QString DesktopString(DesktopText text, int language);

// Each "%s" of text in turn replaced by a value; a value's own "%s" stays.
QString Filled(const QString& text, const QString& value1, const QString& value2 = {});

}  // namespace vorb::lang
