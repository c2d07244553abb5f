// SPDX-License-Identifier: MIT
// New, Open and Save of population files, unsaved changes, and the window title.
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>

#include "AreaGeometry.h"
#include "DisplayNames.h"
#include "FileFormats.h"
#include "PatternDocument.h"
#include "QtFileNames.h"
#include "QtWindows1251.h"
#include "RegularFile.h"
#include "SafeWrite.h"
#include "TFMain.h"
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

bool HasVorbSuffix(const QString& fileName) {
    return QFileInfo(fileName).suffix().compare(QLatin1String("vorb"), Qt::CaseInsensitive) == 0;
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

namespace {

void ShowError(QWidget* owner, Qt::WindowModality modality, int language, const QString& text) {
    TPointerCursor pointer;
    QMessageBox box(QMessageBox::Critical, lang::ErrorCaption(language), text, QMessageBox::Ok,
                    owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(modality);
    box.exec();
}
}  // namespace

void TFMain::CreateFileDialogs() {
    OD = new QFileDialog(this);
    OD->setAcceptMode(QFileDialog::AcceptOpen);
    OD->setFileMode(QFileDialog::ExistingFile);
    OD->setNameFilters(OpenFilters(InterfaceLanguage));
    SD = new QFileDialog(this);
    SD->setAcceptMode(QFileDialog::AcceptSave);
    SD->setFileMode(QFileDialog::AnyFile);
    SD->setNameFilters(SaveFilters(InterfaceLanguage));
    SD->setDefaultSuffix(QStringLiteral("vorb"));
    // A name typed without an extension gets the chosen filter's first one.
    QFileDialog* sd = SD;
    connect(sd, &QFileDialog::filterSelected, sd,
            [sd](const QString& filter) { sd->setDefaultSuffix(FirstExtension(filter)); });
}

void TFMain::DropUnshownFileDialogs() {
    // Qt's file dialog writes its history into the user's QtProject.conf
    // whenever one is destroyed, shown or not. Those made ahead of their first
    // use and never shown write theirs into a folder that goes with them, so
    // that a start that showed no file dialog leaves no such file.
    QList<QFileDialog*> unshown;
    for (const TMadeOnFirstUse<QFileDialog>* dialog : {&OD, &SD}) {
        if (dialog->Made() && !(*dialog)->testAttribute(Qt::WA_WState_ExplicitShowHide))
            unshown.append(dialog->get());
    }
    if (unshown.isEmpty()) return;
    const QTemporaryDir aside;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, aside.path());
    for (QFileDialog* dialog : unshown) {
        if (OD.Made() && dialog == OD.get()) OD = nullptr;
        if (SD.Made() && dialog == SD.get()) SD = nullptr;
        delete dialog;
    }
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, config);
}

void TFMain::UpdateTitle(const QString& fileName) {
    QString title = fileName.isEmpty()
                        ? UntitledTitle()
                        : QStringLiteral("Vorb - ") + DisplayName(QFileInfo(fileName).fileName());
    // Qt takes "[*]" in a title for the modified mark and drops it; doubled,
    // it shows as written.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title);
    Document.IsUntitled = fileName.isEmpty();
    FileName = fileName;
}

bool TFMain::AskSaveChanges() {
    if (!Document.Modified) return true;
    TPointerCursor pointer;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vorb"),
                    lang::FileString(lang::FileText::SaveChanges, InterfaceLanguage),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("SaveChangesBox"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(
        lang::FileString(lang::FileText::SaveButton, InterfaceLanguage), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(lang::FileString(lang::FileText::DiscardButton, InterfaceLanguage),
                      QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(
        lang::FileString(lang::FileText::CancelButton, InterfaceLanguage), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == discard) return true;
    // As File > Save: the dialog asks for the name, and cancelling it cancels the command.
    if (box.clickedButton() == save) return SaveDocument(true);
    return false;
}

void TFMain::tbNewClick() {
    const auto undo = UndoStep(TUndoKind::Fresh);
    tbStopClick();
    if (!AskSaveChanges()) return;
    TWaitCursor wait;
    Document.New();
    m_fileComments = {};
    m_fileDescription.clear();
    pArea->PrepareImage(Appearance, GridShown());
    pArea->FlushUpdates();
    ShowCounters();
    UpdateTitle(QString());
    DocumentFormat.reset();
}

void TFMain::tbOpenClick() {
    tbStopClick();
    if (!AskSaveChanges()) return;
    // Like Save, the first Open starts in the current folder.
    OD->setDirectory(ODFileName.isEmpty() ? QDir::currentPath()
                                          : QFileInfo(ODFileName).absolutePath());
    SetFilters(*OD, OpenFilters(InterfaceLanguage));
    {
        TPointerCursor pointer;
        if (OD->exec() != QDialog::Accepted || OD->selectedFiles().isEmpty()) return;
    }
    ODFileName = OD->selectedFiles().constFirst();
    LoadPopulation();
}

void TFMain::OpenFile(const QString& fileName) {
    ODFileName = fileName;
    LoadPopulation();
}

void TFMain::LoadPopulation() {
    // Why a file was refused; the generic read failure where nothing better
    // is known (a .vorb file that does not read).
    QString why;
    {
        TWaitCursor wait;
        // A pattern by its extension alone; any other name is read as a .vorb.
        const formats::TFileFormat& format = formats::FormatOf(FormatOfName(ODFileName));
        formats::TReadOptions options;
        options.Model = Document.Area.Model;
        formats::TRead read = format.ReadFile(NativePath(ODFileName), options);
        // The view cannot lay out an image wider than Qt's widget limit.
        if (read.Ok() && !format.IsPattern() &&
            (read.Population.Population.Header.ColCount > kMaxLayoutSide ||
             read.Population.Population.Header.RowCount > kMaxLayoutSide)) {
            read.Population.Error = TReadError::BadCount;
            read.Refused = true;
        }
        if (read.Opened()) miSelectClick();
        if (read.Ok() && format.IsPattern()) {
            LoadPattern(std::move(read));
            AddRecentFile(ODFileName);
            ResetUndo();
            return;
        }
        if (read.Ok()) {
            ApplyPopulation(std::move(read.Population.Population), Document.Area,
                            Document.FileState);
            m_fileComments = {};
            m_fileDescription.clear();
            m_cellsToShow.reset();
            RelayoutArea();
            Document.Area.Generation = 0;
            ShowCounters();
            UpdateTitle(ODFileName);
            Document.Modified = false;
            DocumentFormat.reset();
            AddRecentFile(ODFileName);
            ResetUndo();
            return;
        }
        if (format.IsPattern()) {
            // As the commands for scripts say it.
            switch (read.FileStatus) {
                case files::TReadStatus::Ok:
                    why = lang::PatternRefusalText(static_cast<int>(read.Refusal.Kind),
                                                   InterfaceLanguage,
                                                   QString::fromStdString(read.Refusal.Value1),
                                                   QString::fromStdString(read.Refusal.Value2));
                    break;
                case files::TReadStatus::NotRegular:
                    why = lang::ScriptString(lang::ScriptText::NotRegular, InterfaceLanguage);
                    break;
                case files::TReadStatus::TooLarge:
                    why = lang::ScriptString(lang::ScriptText::TooLarge, InterfaceLanguage);
                    break;
                default:
                    why = QString::fromLocal8Bit(std::strerror(read.SystemError));
            }
        }
    }
    // The document, its view and its title stay as they were.
    ShowError(nullptr, Qt::ApplicationModal, InterfaceLanguage,
              DisplayPath(ODFileName) + QLatin1Char('\n') +
                  (why.isEmpty() ? Strings.ReadFailureText : why));
}

void TFMain::LoadPattern(formats::TRead&& read) {
    // The rule is the pattern's, Life where it names none; the model the
    // pattern's where it names one.
    Document.Area = std::move(*read.Area);
    m_fileDescription = Document.Area.Description;
    m_fileComments = {};
    m_fileComments.Name = std::move(read.Pattern->Name);
    m_fileComments.Author = std::move(read.Pattern->Author);
    m_fileComments.Description = std::move(read.Pattern->Description);
    // The Properties rule fields are not reloaded when shown: give them the
    // file's rule, or the next OK would put the old one back.
    if (FProp) FProp->SetRule(Document.Area.Rule);
    RelayoutArea();
    // A pattern has room around it: the view starts where it lies.
    const auto [left, top] =
        pattern::PatternPlace(*read.Pattern, Document.Area.ColCount, Document.Area.RowCount);
    ShowCells(left, top, read.Pattern->Width, read.Pattern->Height);
    ShowCounters();
    UpdateTitle(ODFileName);
    Document.Modified = false;
    // The text tells Life 1.05 from 1.06; a bare body keeps to its extension.
    DocumentFormat = read.TextFormat;
    KeepPatternFileShape();
}

void TFMain::ShowCells(std::int64_t left, std::int64_t top, std::int64_t width,
                       std::int64_t height) {
    // A hidden window's view has no size yet to centre in.
    m_cellsToShow.reset();
    if (!m_shown) {
        m_cellsToShow = {left, top, width, height};
        return;
    }
    const int size = Appearance.AnimalSize;
    const QPoint from = CellToPixel(static_cast<int>(left), static_cast<int>(top), size);
    const QPoint to = CellToPixel(static_cast<int>(left + std::max<std::int64_t>(width, 1)),
                                  static_cast<int>(top + std::max<std::int64_t>(height, 1)), size);
    const QPoint middle = pArea->pos() + (from + to) / 2;
    const QSize view = SB->viewport()->size();
    SB->ensureVisible(middle.x(), middle.y(), view.width() / 2, view.height() / 2);
}

bool TFMain::SaveDocument(bool askName) {
    QString fileName = FileName;
    std::optional<pattern::TFormat> format = DocumentFormat;
    if (askName || Document.IsUntitled) {
        SetFilters(*SD, SaveFilters(InterfaceLanguage));
        SD->setDefaultSuffix(FirstExtension(SD->selectedNameFilter()));
        {
            TPointerCursor pointer;
            if (SD->exec() != QDialog::Accepted || SD->selectedFiles().isEmpty()) return false;
        }
        fileName = SD->selectedFiles().constFirst();
        // The extension typed decides; another one keeps to the filter's format.
        format = FormatOfName(fileName);
        if (!format && !HasVorbSuffix(fileName) &&
            SD->selectedNameFilter() == PatternFilter(InterfaceLanguage)) {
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
        const QString why =
            saved.Status == files::TWriteStatus::NotRegular
                ? lang::FileString(lang::FileText::NotRegularFile, InterfaceLanguage)
                : saved.ErrorText;
        ShowError(this, Qt::WindowModal, InterfaceLanguage,
                  DisplayPath(fileName) + QLatin1Char('\n') + why);
        return false;
    }
    UpdateTitle(fileName);
    Document.Modified = false;
    DocumentFormat = format;
    KeepPatternFileShape();
    AddRecentFile(fileName);
    UndoSaved();
    return true;
}

void TFMain::KeepPatternFileShape() {
    m_fileRule = Document.Area.Rule;
    m_fileModel = Document.Area.Model;
}

bool TFMain::PatternShapeUnsaved() const {
    if (!DocumentFormat) return false;
    // Every format holds the living cells' box alone; RLE holds the rule and
    // the model's grid besides.
    return DocumentFormat == pattern::TFormat::Rle &&
           (Document.Area.Model != m_fileModel || Document.Area.Rule != m_fileRule);
}

TSaveResult TFMain::WriteDocumentFile(const QString& fileName,
                                      std::optional<pattern::TFormat> pattern) {
    const formats::TFileFormat& format = formats::FormatOf(pattern);
    // A pattern keeps the comments it was opened with while the Description
    // is theirs.
    formats::TComments comments;
    const bool fileComments =
        !m_fileDescription.empty() && Document.Area.Description == m_fileDescription;
    if (fileComments)
        comments = {m_fileComments.Name, m_fileComments.Author, m_fileComments.Description};
    const formats::TWritten written = format.Write(
        {Document.FileState, Document.Area, fileComments ? &comments : nullptr, nullptr});
    if (!written.Bytes) {
        TSaveResult result;
        result.Status = files::TWriteStatus::Failed;
        // What could not be read back is not written: the old file stays.
        result.ErrorText = written.Error != 0
                               ? QString::fromLocal8Bit(std::strerror(written.Error))
                               : lang::PatternRefusalText(
                                     static_cast<int>(written.Refusal.Kind), InterfaceLanguage,
                                     QString::fromStdString(written.Refusal.Value1),
                                     QString::fromStdString(written.Refusal.Value2));
        return result;
    }
    return SaveResultOf(files::WriteFileSafely(NativePath(fileName), *written.Bytes));
}

void TFMain::tbSaveClick() {
    tbStopClick();
    if (SaveDocument(true)) miSelectClick();
}

}  // namespace vorb
