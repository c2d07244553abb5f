// New, Open and Save of population files, and the window title.
#include <QFileInfo>
#include <QMessageBox>
#include <stdexcept>

#include "TFMain.h"
#include "WaitCursor.h"

namespace vorb {

namespace {
const QStringList kOpenFilters = {QStringLiteral("Vorb Data (*.vorb)"),
                                  QStringLiteral("All Files (*)")};
const QStringList kSaveFilters = {QStringLiteral("Vorb Data (*.vorb)")};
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
    setWindowTitle(fileName.isEmpty() ? UntitledTitle()
                                      : QStringLiteral("Vorb - ") + QFileInfo(fileName).fileName());
    IsUntitled = fileName.isEmpty();
}

void TFMain::tbNewClick() {
    TWaitCursor wait;
    tbStopClick();
    for (int c = 0; c < Area.cells.ColCount(); ++c) {
        for (int r = 0; r < Area.cells.RowCount(); ++r) {
            if (IsAlive(Area.cells.State(c, r))) Area.cells.SetPending(c, r, csVacate);
            CommitCell(Area.cells, c, r);
        }
    }
    pArea->PrepareImage(Appearance, GridShown());
    pArea->FlushUpdates();
    Area.Description.clear();
    Area.Generation = 0;
    Area.Number = 0;
    ShowCounters();
    UpdateTitle(QString());
}

void TFMain::tbOpenClick() {
    tbStopClick();
    TWaitCursor wait;
    OD->setDirectory(ODFileName.isEmpty() ? QString() : QFileInfo(ODFileName).absolutePath());
    if (OD->exec() != QDialog::Accepted || OD->selectedFiles().isEmpty()) return;
    ODFileName = OD->selectedFiles().constFirst();
    LoadPopulation();
}

void TFMain::LoadPopulation() {
    TReadResult read = ReadPopulationFile(ODFileName);
    // The view cannot lay out an image wider than Qt's widget limit.
    if (read.Ok() && (read.Population.Header.ColCount > kMaxLayoutSide ||
                      read.Population.Header.RowCount > kMaxLayoutSide)) {
        read.Error = TReadError::BadCount;
    }
    if (read.Error != TReadError::CannotOpen) miSelectClick();
    if (!read.Ok()) {
        // The document, its view and its title stay as they were.
        QMessageBox box(QMessageBox::Critical, lang::ErrorCaption(InterfaceLanguage),
                        QDir::toNativeSeparators(QFileInfo(ODFileName).absoluteFilePath()) +
                            QLatin1Char('\n') + Strings.ReadFailureText,
                        QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        return;
    }
    ApplyPopulation(std::move(read.Population), Area, FileState);
    RelayoutArea();
    Area.Generation = 0;
    ShowCounters();
    UpdateTitle(ODFileName);
}

void TFMain::tbSaveClick() {
    tbStopClick();
    TWaitCursor wait;
    if (SD->exec() != QDialog::Accepted || SD->selectedFiles().isEmpty()) return;
    const QString fileName = SD->selectedFiles().constFirst();
    QString error;
    if (!WritePopulationFile(fileName, FileState, Area, &error)) {
        // Shown by the application's general error report; nothing else changes.
        throw std::runtime_error(error.toStdString());
    }
    UpdateTitle(fileName);
    miSelectClick();
}

}  // namespace vorb
