// SPDX-License-Identifier: MIT
#include "InstalledFiles.h"

#include <QStringList>

#include "FileAssociation.h"
#include "LanguageTables.h"

namespace vorb {
namespace {

using lang::DesktopText;

QString Text(DesktopText text, int language) {
    return lang::DesktopString(text, language);
}

// Escapes the angle brackets, the ampersand and the double quote, so the result fits both element
// text and a double-quoted attribute, as the release line needs.
QByteArray Xml(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

}  // namespace

QByteArray InstalledEntryText(const QString& programPath) {
    QByteArray entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Vorb\n";
    // Each key is written first in English without a locale, the fallback for all other languages,
    // then as its [ru] variant. The texts go in unescaped, so a line break in one would end its
    // value early, and Keywords must bring its own semicolons.
    for (const auto& [key, text] : {std::pair("GenericName", DesktopText::GenericName),
                                    std::pair("Comment", DesktopText::Comment),
                                    std::pair("Keywords", DesktopText::Keywords)}) {
        entry += QByteArray(key) + '=' + Text(text, lang::English).toUtf8() + '\n';
        entry += QByteArray(key) + "[ru]=" + Text(text, lang::Russian).toUtf8() + '\n';
    }
    // DesktopExecValue does the quoting and appends the %f itself, so nothing may be added after
    // it but the line end.
    entry += "Exec=" + DesktopExecValue(programPath).toUtf8() +
             "\n"
             "Icon=vorb\n"
             "Terminal=false\n"
             "Categories=Game;Simulation;\n"
             "MimeType=application/x-vorb;\n";
    return entry;
}

QByteArray MetainfoText(const QString& version, const QString& date) {
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<component type=\"desktop-application\">\n"
        "  <id>" +
        QByteArray(kAppStreamId) +
        "</id>\n"
        "  <metadata_license>FSFAP</metadata_license>\n"
        "  <project_license>MIT</project_license>\n"
        "  <name>Vorb</name>\n";
    // Appends straight to xml, so calls must come in document order. Only the two texts are
    // escaped; element and indent go in as given.
    const auto translated = [&xml](const char* element, const QString& english,
                                   const QString& russian, const char* indent) {
        xml += QByteArray(indent) + '<' + element + '>' + Xml(english) + "</" + element + ">\n";
        xml += QByteArray(indent) + '<' + element + " xml:lang=\"ru\">" + Xml(russian) + "</" +
               element + ">\n";
    };
    translated("summary", Text(DesktopText::Summary, lang::English),
               Text(DesktopText::Summary, lang::Russian), "  ");
    xml += "  <description>\n";
    // Each line of the description becomes one paragraph; blank lines are dropped and yield no
    // empty paragraph.
    const QStringList english =
        Text(DesktopText::Description, lang::English).split(u'\n', Qt::SkipEmptyParts);
    const QStringList russian =
        Text(DesktopText::Description, lang::Russian).split(u'\n', Qt::SkipEmptyParts);
    // Paragraphs are paired by index and the English count decides. With three English and two
    // Russian ones, value(2) gives an empty string where russian[2] would be out of range; surplus
    // Russian ones are left out.
    for (qsizetype i = 0; i < english.size(); ++i)
        translated("p", english[i], russian.value(i), "    ");
    xml +=
        "  </description>\n"
        "  <launchable type=\"desktop-id\">" +
        QByteArray(kInstalledEntryId) +
        "</launchable>\n"
        "  <developer_name>the Vorb developers</developer_name>\n"
        "  <screenshots>\n"
        "    <screenshot type=\"default\">\n";
    translated("caption", Text(DesktopText::ScreenshotCaption, lang::English),
               Text(DesktopText::ScreenshotCaption, lang::Russian), "      ");
    xml +=
        "      <image>https://vorb.invalid/screenshots/main-window.png</image>\n"
        "    </screenshot>\n"
        "  </screenshots>\n"
        "  <content_rating type=\"oars-1.1\"/>\n"
        "  <provides>\n"
        "    <binary>vorb</binary>\n"
        "    <mediatype>application/x-vorb</mediatype>\n"
        "  </provides>\n"
        "  <releases>\n"
        "    <release version=\"" +
        Xml(version) + "\" date=\"" + Xml(date) +
        "\"/>\n"
        "  </releases>\n"
        "</component>\n";
    return xml;
}

// The page text takes the date as %1 and the version as %2, the reverse of the parameter order.
// One arg call fills both in a single pass, so a percent sign within the date is not taken for a
// placeholder.
QByteArray ManualPageText(int language, const QString& version, const QString& date) {
    return Text(DesktopText::ManualPage, language).arg(date, version).toUtf8();
}

}  // namespace vorb
