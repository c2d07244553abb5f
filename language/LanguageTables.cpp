// SPDX-License-Identifier: MIT
#include "LanguageTables.h"

namespace vorb::lang {

namespace {

// One switch for both the mutable and the const access.
template <class Tables>
auto& TableOf(Tables& tables, Table table) {
    // There is no default case: Objects, and any value outside the enum, leaves the switch and
    // gets the Objects table, so a reference is returned on every path. The deduced return type
    // follows the constness of tables, which lets both operators share this body.
    switch (table) {
        case Table::MenuCaptions:
            return tables.MenuCaptions;
        case Table::MenuHints:
            return tables.MenuHints;
        case Table::StrMain:
            return tables.StrMain;
        case Table::StrProp:
            return tables.StrProp;
        case Table::Models:
            return tables.Models;
        case Table::StrInsert:
            return tables.StrInsert;
        case Table::Objects:
            break;
    }
    return tables.Objects;
}

}  // namespace

QStringList& TLanguageTables::operator[](Table table) {
    return TableOf(*this, table);
}

const QStringList& TLanguageTables::operator[](Table table) const {
    return TableOf(*this, table);
}

void LoadLanguage(TLanguageTables& tables, int language) {
    // A table left out of AllTables would keep the lines of the previous language after a switch.
    for (Table table : AllTables) tables[table] = SourceTable(table, language);
}

TLanguageTables LanguageTablesFor(int language) {
    TLanguageTables tables;
    LoadLanguage(tables, language);
    return tables;
}

bool HasKey(const QString& line) {
    return line.contains(QLatin1Char('='));
}

QString KeyOf(const QString& line) {
    const qsizetype at = line.indexOf(QLatin1Char('='));
    // An empty result is ambiguous: both "text" and "=text" give it, and only HasKey tells them
    // apart.
    return at < 0 ? QString() : line.left(at);
}

QString ValueOf(const QString& line) {
    const qsizetype at = line.indexOf(QLatin1Char('='));
    // Later "=" signs belong to the value: "a=b=c" gives "b=c".
    return at < 0 ? line : line.mid(at + 1);
}

QString ValueByKey(const QStringList& table, const QString& key) {
    for (const QString& line : table) {
        const qsizetype at = line.indexOf(QLatin1Char('='));
        // The test of at comes first because a view must not be cut at -1; it also keeps a plain
        // line from matching, even one equal to key. The comparison is case-sensitive and covers
        // the whole key, not a prefix.
        if (at >= 0 && QStringView(line).left(at) == key) return line.mid(at + 1);
    }
    return {};
}

QString ValueByRow(const QStringList& table, int row) {
    if (row < 0 || row >= table.size()) return {};
    return ValueOf(table.at(row));
}

THint SplitHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // "Open|Open a file" gives "Open" and "Open a file"; a missing hint arrives as an empty string
    // and gives two empty parts.
    if (bar < 0) return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

QString CommandCaption(const TLanguageTables& tables, const char* key) {
    return ValueByKey(tables.MenuCaptions, QStringLiteral("mi_") + QString::fromLatin1(key));
}

THint CommandHint(const TLanguageTables& tables, const char* key) {
    return SplitHint(
        ValueByKey(tables.MenuHints, QStringLiteral("hint_") + QString::fromLatin1(key)));
}

QString ToolbarTitle(const QString& caption) {
    QString title = caption;
    const qsizetype amp = title.indexOf(QLatin1Char('&'));
    // Only one character goes, so "&Cut" becomes "Cut" and "A && B" becomes "A & B".
    if (amp >= 0) title.remove(amp, 1);
    return title;
}

TLanguageStrings LanguageStrings(const TLanguageTables& tables) {
    const QStringList& s = tables.StrMain;
    // These values fill TLanguageStrings by position. All its fields are QString, so a changed
    // order on either side still compiles but swaps texts.
    return {ValueByKey(s, QStringLiteral("title_Untitled")),
            ValueByKey(s, QStringLiteral("mess_Message")),
            ValueByKey(s, QStringLiteral("mess_DoesNotExist")),
            ValueByKey(s, QStringLiteral("mess_ReadFailure")),
            ValueByKey(s, QStringLiteral("str_Animal")),
            ValueByKey(s, QStringLiteral("str_Area"))};
}

QString ErrorCaption(int language) {
    return CommandLineText(CommandLineMessage::ErrorCaption, language);
}

QString Substituted(QString text, const QString& value) {
    // Only the template is scanned, so a "%s" inside the value stays as it is.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    // The 2 is the length of "%s". A template without it comes back unchanged and the value is
    // dropped.
    if (at >= 0) text.replace(at, 2, value);
    return text;
}

QString WithNewlines(QString text) {
    // Each "\r" is replaced on its own, so a "\r\n" pair would become two line feeds.
    return text.replace(u'\r', u'\n');
}

QString FileNotFoundText(int language, const QString& path) {
    return Substituted(CommandLineText(CommandLineMessage::FileNotFound, language), path);
}

QString PictureUnreadableText(int language, const QString& path) {
    return Substituted(DialogString(DialogText::PictureUnreadable, language), path);
}

}  // namespace vorb::lang
