// New, Open and Save of population files, unsaved changes, and the window title.
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "DisplayNames.h"
#include "TFMain.h"
#include "WaitCursor.h"

namespace vorb {

namespace {
const QStringList kOpenFilters = {QStringLiteral("Vorb Data (*.vorb)"),
                                  QStringLiteral("All Files (*)")};
const QStringList kSaveFilters = {QStringLiteral("Vorb Data (*.vorb)")};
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
    OD->setNameFilters(kOpenFilters);
    SD = new QFileDialog(this);
    SD->setAcceptMode(QFileDialog::AcceptSave);
    SD->setFileMode(QFileDialog::AnyFile);
    SD->setNameFilters(kSaveFilters);
    SD->setDefaultSuffix(QStringLiteral("vorb"));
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
    if (box.clickedButton() == save) return SaveDocument(false);
    return false;
}

void TFMain::tbNewClick() {
    const auto undo = UndoStep(TUndoKind::Fresh);
    tbStopClick();
    if (!AskSaveChanges()) return;
    TWaitCursor wait;
    Document.New();
    pArea->PrepareImage(Appearance, GridShown());
    pArea->FlushUpdates();
    ShowCounters();
    UpdateTitle(QString());
}

void TFMain::tbOpenClick() {
    tbStopClick();
    if (!AskSaveChanges()) return;
    // Like Save, the first Open starts in the current folder.
    OD->setDirectory(ODFileName.isEmpty() ? QDir::currentPath()
                                          : QFileInfo(ODFileName).absolutePath());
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
    TReadResult read;
    {
        TWaitCursor wait;
        read = ReadPopulationFile(ODFileName);
        // The view cannot lay out an image wider than Qt's widget limit.
        if (read.Ok() && (read.Population.Header.ColCount > kMaxLayoutSide ||
                          read.Population.Header.RowCount > kMaxLayoutSide)) {
            read.Error = TReadError::BadCount;
        }
        if (read.Error != TReadError::CannotOpen) miSelectClick();
        if (read.Ok()) {
            ApplyPopulation(std::move(read.Population), Document.Area, Document.FileState);
            RelayoutArea();
            Document.Area.Generation = 0;
            ShowCounters();
            UpdateTitle(ODFileName);
            Document.Modified = false;
            AddRecentFile(ODFileName);
            ResetUndo();
            return;
        }
    }
    // The document, its view and its title stay as they were.
    ShowError(nullptr, Qt::ApplicationModal, InterfaceLanguage,
              DisplayPath(ODFileName) + QLatin1Char('\n') + Strings.ReadFailureText);
}

bool TFMain::SaveDocument(bool askName) {
    QString fileName = FileName;
    if (askName || Document.IsUntitled) {
        TPointerCursor pointer;
        if (SD->exec() != QDialog::Accepted || SD->selectedFiles().isEmpty()) return false;
        fileName = SD->selectedFiles().constFirst();
    }
    TSaveResult saved;
    {
        TWaitCursor wait;
        saved = WritePopulationFile(fileName, Document.FileState, Document.Area);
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
    AddRecentFile(fileName);
    UndoSaved();
    return true;
}

void TFMain::tbSaveClick() {
    tbStopClick();
    if (SaveDocument(true)) miSelectClick();
}

}  // namespace vorb
