// SPDX-License-Identifier: MIT
#include "FileCommands.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <cstring>

#include "DisplayNames.h"
#include "FileFormats.h"
#include "OpenableFiles.h"
#include "PatternDocument.h"
#include "QtFileNames.h"
#include "QtWindows1251.h"
#include "RegularFile.h"
#include "SafeWrite.h"
#include "WaitCursor.h"

namespace vorb {

namespace {
const QString kVorbFilter = QStringLiteral("Vorb Data (*.vorb)");
const QString kPatternGlobs = QStringLiteral("*.rle *.cells *.lif *.life");

QString PatternFilter(int language) {
    return lang::PatternString(lang::PatternText::LifePatterns, language) + QStringLiteral(" (") +
           kPatternGlobs + QLatin1Char(')');
}

// The program's own filters first, the first of them chosen; the pattern
// formats after them.
QStringList OpenFilters(int language) {
    return {kVorbFilter, QStringLiteral("All Files (*)"), PatternFilter(language),
            lang::PatternString(lang::PatternText::AllSupported, language) +
                QStringLiteral(" (*.vorb ") + kPatternGlobs + QLatin1Char(')')};
}

QStringList SaveFilters(int language) {
    return {kVorbFilter, PatternFilter(language)};
}

// The first extension a filter names: "rle" for "Life patterns (*.rle ...)".
QString FirstExtension(const QString& filter) {
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star < 0) return {};
    qsizetype end = star + 2;
    while (end < filter.size() && filter[end].isLetterOrNumber()) ++end;
    return filter.mid(star + 2, end - star - 2);
}

// The filters in the current language, keeping the one the user chose last.
void SetFilters(QFileDialog& dialog, const QStringList& filters) {
    const qsizetype chosen = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    dialog.setNameFilters(filters);
    if (chosen > 0 && chosen < filters.size()) dialog.selectNameFilter(filters[chosen]);
}

// The pattern format a name's extension names; nothing for a .vorb file, as
// which any other name is read.
std::optional<pattern::TFormat> FormatOfName(const QString& fileName) {
    const formats::TFileFormat* format =
        formats::FormatOfFileName(NativePath(QFileInfo(fileName).fileName()));
    return format ? format->Pattern : std::nullopt;
}

// Gone, not merely unreadable: a dangling link counts as gone too.
bool IsMissing(const QString& fileName) {
    struct stat st {};
    return ::stat(NativePath(fileName).c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

void ShowError(QWidget* owner, Qt::WindowModality modality, int language, const QString& text) {
    TPointerCursor pointer;
    QMessageBox box(QMessageBox::Critical, lang::ErrorCaption(language), text, QMessageBox::Ok,
                    owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(modality);
    box.exec();
}

}  // namespace

// A name's bytes that are not UTF-8 are kept as U+DC80..U+DCFF, which no font
// draws; the replacement character every font has stands for each of them.
QString DisplayName(const QString& name) {
    QString shown = name;
    for (QChar& ch : shown) {
        if (ch.unicode() >= 0xDC80 && ch.unicode() <= 0xDCFF) ch = QChar::ReplacementCharacter;
    }
    return shown;
}

QString DisplayPath(const QString& fileName) {
    return QDir::toNativeSeparators(DisplayName(QFileInfo(fileName).absoluteFilePath()));
}

TFileCommands::TFileCommands(QWidget* window, TDocument& document, TPatternFileRecord& patternFile,
                             TUndoSteps& undo, QMenu* recentMenu, const int& language,
                             const lang::TLanguageStrings& strings, THooks hooks)
    : QObject(window),
      m_window(window),
      m_document(document),
      m_patternFile(patternFile),
      m_undo(undo),
      m_recentMenu(recentMenu),
      m_language(language),
      m_strings(strings),
      m_hooks(std::move(hooks)) {
    FillRecentMenu();  // never an empty submenu
}

TFileCommands::~TFileCommands() {
    DropUnshownFileDialogs();
}

void TFileCommands::CreateFileDialogs() {
    m_openDialog = new QFileDialog(m_window);
    m_openDialog->setAcceptMode(QFileDialog::AcceptOpen);
    m_openDialog->setFileMode(QFileDialog::ExistingFile);
    m_openDialog->setNameFilters(OpenFilters(m_language));
    m_saveDialog = new QFileDialog(m_window);
    m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
    m_saveDialog->setFileMode(QFileDialog::AnyFile);
    m_saveDialog->setNameFilters(SaveFilters(m_language));
    m_saveDialog->setDefaultSuffix(QStringLiteral("vorb"));
    // A name typed without an extension gets the chosen filter's first one.
    QFileDialog* sd = m_saveDialog;
    connect(sd, &QFileDialog::filterSelected, sd,
            [sd](const QString& filter) { sd->setDefaultSuffix(FirstExtension(filter)); });
}

void TFileCommands::DropUnshownFileDialogs() {
    // Qt's file dialog writes its history into the user's QtProject.conf
    // whenever one is destroyed, shown or not. Those made ahead of their first
    // use and never shown write theirs into a folder that goes with them, so
    // that a start that showed no file dialog leaves no such file.
    QList<QFileDialog*> unshown;
    for (const TMadeOnFirstUse<QFileDialog>* dialog : {&m_openDialog, &m_saveDialog}) {
        if (dialog->Made() && !(*dialog)->testAttribute(Qt::WA_WState_ExplicitShowHide))
            unshown.append(dialog->get());
    }
    if (unshown.isEmpty()) return;
    const QTemporaryDir aside;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, aside.path());
    for (QFileDialog* dialog : unshown) {
        if (m_openDialog.Made() && dialog == m_openDialog.get()) m_openDialog = nullptr;
        if (m_saveDialog.Made() && dialog == m_saveDialog.get()) m_saveDialog = nullptr;
        delete dialog;
    }
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, config);
}

QString TFileCommands::UntitledTitle() const {
    return QStringLiteral("Vorb - [") + m_strings.UntitledText + QStringLiteral("]");
}

void TFileCommands::SetFileName(const QString& fileName) {
    QString title = fileName.isEmpty()
                        ? UntitledTitle()
                        : QStringLiteral("Vorb - ") + DisplayName(QFileInfo(fileName).fileName());
    // Qt takes "[*]" in a title for the modified mark and drops it; doubled,
    // it shows as written.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    emit TitleChanged(title);
    m_document.IsUntitled = fileName.isEmpty();
    m_fileName = fileName;
}

void TFileCommands::ShowTitle() {
    SetFileName(m_document.IsUntitled ? QString() : m_chosenFile);
}

void TFileCommands::ApplyLanguage() {
    if (m_document.IsUntitled) emit TitleChanged(UntitledTitle());
    // Qt names the file dialogs' side-bar places only when they are set; dialogs
    // not made yet are named in the new language when they are.
    if (m_openDialog.Made()) m_openDialog->setSidebarUrls(m_openDialog->sidebarUrls());
    if (m_saveDialog.Made()) m_saveDialog->setSidebarUrls(m_saveDialog->sidebarUrls());
}

bool TFileCommands::AskSaveChanges() {
    if (!m_document.Modified) return true;
    TPointerCursor pointer;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vorb"),
                    lang::FileString(lang::FileText::SaveChanges, m_language),
                    QMessageBox::NoButton, m_window);
    box.setObjectName(QStringLiteral("SaveChangesBox"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(lang::FileString(lang::FileText::SaveButton, m_language),
                                      QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(
        lang::FileString(lang::FileText::DiscardButton, m_language), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(lang::FileString(lang::FileText::CancelButton, m_language),
                                        QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == discard) return true;
    // As File > Save: the dialog asks for the name, and cancelling it cancels the command.
    if (box.clickedButton() == save) return SaveDocument(true);
    return false;
}

void TFileCommands::New() {
    const auto undo = m_undo.Step(TUndoKind::Fresh);
    m_hooks.StopRun();
    if (!AskSaveChanges()) return;
    TWaitCursor wait;
    m_document.New();
    m_patternFile.ForgetComments();
    m_hooks.NewImage();
    m_hooks.ShowCounters();
    SetFileName(QString());
    m_patternFile.Format.reset();
}

void TFileCommands::Open() {
    m_hooks.StopRun();
    if (!AskSaveChanges()) return;
    // Like Save, the first Open starts in the current folder.
    m_openDialog->setDirectory(m_chosenFile.isEmpty() ? QDir::currentPath()
                                                      : QFileInfo(m_chosenFile).absolutePath());
    SetFilters(*m_openDialog, OpenFilters(m_language));
    {
        TPointerCursor pointer;
        if (m_openDialog->exec() != QDialog::Accepted || m_openDialog->selectedFiles().isEmpty())
            return;
    }
    m_chosenFile = m_openDialog->selectedFiles().constFirst();
    LoadPopulation();
}

QString TFileCommands::DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    // A uri-list may be empty or hold only comments and junk: only its first
    // URL is the file meant.
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty()) return {};
    const QUrl& first = urls.constFirst();
    if (!first.isValid() || first.path().isEmpty()) return {};
    // A file on another host is none of ours, even where its path exists here.
    if (!first.isLocalFile() ||
        !(first.host().isEmpty() || first.host() == QLatin1String("localhost")))
        return {};
    // The path's own bytes, so a name that is not UTF-8 still opens.
    const QString path =
        DecodeFileName(QByteArray::fromPercentEncoding(first.path(QUrl::FullyEncoded).toLatin1()));
    // A NUL would end the name early, at another file's name.
    if (path.contains(QChar(0))) return {};
    // A folder is a place, not a file to open, whatever its name; a file
    // manager drops only what exists.
    struct stat st {};
    if (::stat(NativePath(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return {};
    return IsOpenableFileName(NativePath(path)) ? path : QString();
}

void TFileCommands::OpenDroppedFile(const QString& fileName) {
    m_hooks.StopRun();
    if (AskSaveChanges()) OpenFile(fileName);
}

void TFileCommands::OpenFile(const QString& fileName) {
    m_chosenFile = fileName;
    LoadPopulation();
}

void TFileCommands::LoadPopulation() {
    // Why a file was refused; the generic read failure where nothing better
    // is known (a .vorb file that does not read).
    QString why;
    {
        TWaitCursor wait;
        // A pattern by its extension alone; any other name is read as a .vorb.
        const formats::TFileFormat& format = formats::FormatOf(FormatOfName(m_chosenFile));
        formats::TReadOptions options;
        options.Model = m_document.Area.Model;
        formats::TRead read = format.ReadFile(NativePath(m_chosenFile), options);
        // The view cannot lay out an image wider than Qt's widget limit.
        if (read.Ok() && !format.IsPattern() &&
            (read.Population.Population.Header.ColCount > kMaxLayoutSide ||
             read.Population.Population.Header.RowCount > kMaxLayoutSide)) {
            read.Population.Error = TReadError::BadCount;
            read.Refused = true;
        }
        if (read.Opened()) m_hooks.SelectTool();
        if (read.Ok() && format.IsPattern()) {
            LoadPattern(std::move(read));
            AddRecentFile(m_chosenFile);
            m_undo.Reset();
            return;
        }
        if (read.Ok()) {
            ApplyPopulation(std::move(read.Population.Population), m_document.Area,
                            m_document.FileState);
            m_patternFile.ForgetComments();
            m_hooks.ForgetCellsToShow();
            m_hooks.Relayout();
            m_document.Area.Generation = 0;
            m_hooks.ShowCounters();
            SetFileName(m_chosenFile);
            m_document.Modified = false;
            m_patternFile.Format.reset();
            AddRecentFile(m_chosenFile);
            m_undo.Reset();
            return;
        }
        if (format.IsPattern()) {
            // As the commands for scripts say it.
            switch (read.FileStatus) {
                case files::TReadStatus::Ok:
                    why = lang::PatternRefusalText(static_cast<int>(read.Refusal.Kind), m_language,
                                                   QString::fromStdString(read.Refusal.Value1),
                                                   QString::fromStdString(read.Refusal.Value2));
                    break;
                case files::TReadStatus::NotRegular:
                    why = lang::ScriptString(lang::ScriptText::NotRegular, m_language);
                    break;
                case files::TReadStatus::TooLarge:
                    why = lang::ScriptString(lang::ScriptText::TooLarge, m_language);
                    break;
                default:
                    why = QString::fromLocal8Bit(std::strerror(read.SystemError));
            }
        }
    }
    // The document, its view and its title stay as they were.
    ShowError(nullptr, Qt::ApplicationModal, m_language,
              DisplayPath(m_chosenFile) + QLatin1Char('\n') +
                  (why.isEmpty() ? m_strings.ReadFailureText : why));
}

void TFileCommands::LoadPattern(formats::TRead&& read) {
    // The rule is the pattern's, Life where it names none; the model the
    // pattern's where it names one.
    m_document.Area = std::move(*read.Area);
    m_patternFile.KeepComments(*read.Pattern, m_document.Area.Description);
    // The Properties rule fields are not reloaded when shown: give them the
    // file's rule, or the next OK would put the old one back.
    m_hooks.RuleRead();
    m_hooks.Relayout();
    // A pattern has room around it: the view starts where it lies.
    const auto [left, top] =
        pattern::PatternPlace(*read.Pattern, m_document.Area.ColCount, m_document.Area.RowCount);
    m_hooks.ShowCells(left, top, read.Pattern->Width, read.Pattern->Height);
    m_hooks.ShowCounters();
    SetFileName(m_chosenFile);
    m_document.Modified = false;
    // The text tells Life 1.05 from 1.06; a bare body keeps to its extension.
    m_patternFile.Format = read.TextFormat;
    m_patternFile.KeepShape(m_document.Area);
}

bool TFileCommands::SaveDocument(bool askName) {
    QString fileName = m_fileName;
    std::optional<pattern::TFormat> format = m_patternFile.Format;
    if (askName || m_document.IsUntitled) {
        SetFilters(*m_saveDialog, SaveFilters(m_language));
        m_saveDialog->setDefaultSuffix(FirstExtension(m_saveDialog->selectedNameFilter()));
        {
            TPointerCursor pointer;
            if (m_saveDialog->exec() != QDialog::Accepted ||
                m_saveDialog->selectedFiles().isEmpty())
                return false;
        }
        fileName = m_saveDialog->selectedFiles().constFirst();
        // The extension typed decides; another one keeps to the filter's format.
        format = FormatOfName(fileName);
        if (!format && !IsVorbFileName(NativePath(fileName)) &&
            m_saveDialog->selectedNameFilter() == PatternFilter(m_language)) {
            format = pattern::TFormat::Rle;
        }
    }
    TSaveResult saved;
    {
        TWaitCursor wait;
        saved = WriteDocumentFile(fileName, format);
    }
    if (!saved) {
        // A FIFO or a device is never opened: it would block or swallow the file.
        const QString why = saved.Status == files::TWriteStatus::NotRegular
                                ? lang::FileString(lang::FileText::NotRegularFile, m_language)
                                : saved.ErrorText;
        ShowError(m_window, Qt::WindowModal, m_language,
                  DisplayPath(fileName) + QLatin1Char('\n') + why);
        return false;
    }
    SetFileName(fileName);
    m_document.Modified = false;
    m_patternFile.Format = format;
    m_patternFile.KeepShape(m_document.Area);
    AddRecentFile(fileName);
    m_undo.Saved();
    return true;
}

TSaveResult TFileCommands::WriteDocumentFile(const QString& fileName,
                                             std::optional<pattern::TFormat> pattern) {
    const formats::TFileFormat& format = formats::FormatOf(pattern);
    // A pattern keeps the comments it was opened with while the Description
    // is theirs.
    formats::TComments comments;
    const bool fileComments = m_patternFile.CommentsHold(m_document.Area);
    if (fileComments) {
        comments = {m_patternFile.Comments.Name, m_patternFile.Comments.Author,
                    m_patternFile.Comments.Description};
    }
    const formats::TWritten written = format.Write(
        {m_document.FileState, m_document.Area, fileComments ? &comments : nullptr, nullptr});
    if (!written.Bytes) {
        TSaveResult result;
        result.Status = files::TWriteStatus::Failed;
        // What could not be read back is not written: the old file stays.
        result.ErrorText =
            written.Error != 0
                ? QString::fromLocal8Bit(std::strerror(written.Error))
                : lang::PatternRefusalText(static_cast<int>(written.Refusal.Kind), m_language,
                                           QString::fromStdString(written.Refusal.Value1),
                                           QString::fromStdString(written.Refusal.Value2));
        return result;
    }
    return SaveResultOf(files::WriteFileSafely(NativePath(fileName), *written.Bytes));
}

void TFileCommands::Save() {
    m_hooks.StopRun();
    if (SaveDocument(true)) m_hooks.SelectTool();
}

QStringList TFileCommands::RecentFiles() const {
    QStringList files;
    for (const std::string& file : m_recent.Files())
        files.append(DecodeFileName(QByteArray::fromStdString(file)));
    return files;
}

void TFileCommands::SetRecentFiles(const QStringList& files) {
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(files.size()));
    for (const QString& file : files) paths.push_back(NativePath(file));
    m_recent.Set(paths);
    FillRecentMenu();
}

void TFileCommands::FillRecentMenu() {
    // Items may be rebuilt from inside one's own trigger: they go later.
    for (QAction* item : m_recentMenu->actions()) {
        m_recentMenu->removeAction(item);
        item->deleteLater();
    }
    m_recentMenu->setToolTipsVisible(true);  // the full path of the item under the pointer
    const QStringList files = RecentFiles();
    if (files.isEmpty()) {
        QAction* empty =
            m_recentMenu->addAction(lang::RecentString(lang::RecentText::Empty, m_language));
        empty->setEnabled(false);
        return;
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString fileName = files[i];
        QString name = DisplayName(QFileInfo(fileName).fileName());
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));  // no access key of its own
        QAction* item =
            m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(QString::number(i + 1), name));
        const QString path = DisplayPath(fileName);
        item->setStatusTip(path);
        item->setToolTip(path);
        connect(item, &QAction::triggered, this, [this, fileName] { OpenRecentFile(fileName); });
    }
}

void TFileCommands::AddRecentFile(const QString& fileName) {
    m_recent.Add(NativePath(fileName), NativePath(QDir::currentPath()));
    FillRecentMenu();
}

void TFileCommands::OpenRecentFile(const QString& fileName) {
    m_hooks.StopRun();
    if (!AskSaveChanges()) return;
    if (IsMissing(fileName)) {
        m_recent.Remove(NativePath(fileName));
        FillRecentMenu();
    }
    m_chosenFile = fileName;
    LoadPopulation();
}

}  // namespace vorb
