// SPDX-License-Identifier: MIT
// Cut, Copy, Delete and Paste of regions, and the floating region.
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "AreaEditor.h"
#include "AreaGeometry.h"
#include "LanguageTables.h"
#include "PastedPattern.h"
#include "PatternFormats.h"
#include "Rule.h"
#include "WaitCursor.h"
#include "X11Clipboard.h"

namespace vorb {

namespace {
// Marks the clipboard's contents as our own Cut or Copy, whose region the
// buffer holds with its ages and empty margins. The mark names this run, so
// a copy in another Vorb pastes here as its text.
const QString kOwnRegionFormat = QStringLiteral("application/x-vorb-region");
const QByteArray& RunMark() {
    static const QByteArray mark = QByteArray::number(QCoreApplication::applicationPid()) + ':' +
                                   QByteArray::number(QRandomGenerator::global()->generate64());
    return mark;
}
// Longer clipboard text is no pattern a reader would take.
constexpr qsizetype kMaxClipboardText = qsizetype(pattern::kMaxPatternFileBytes);

}  // namespace

void TAreaEditor::TakeRegion(TCommand which) {
    const auto undo = m_hooks.UndoStep();
    const bool cut = which == TCommand::Cut;
    const bool del = which == TCommand::Delete;
    const bool copy = !cut && !del;
    if (FloatingShown()) {
        // Cut and Delete throw the floating region away; Copy has nothing to take.
        if (copy) return;
        m_floating->hide();
        m_select->hide();
        EnableSelectionCommands(false);
        return;
    }
    if (!SelectionVisible()) return;  // a hidden rectangle selects nothing
    TWaitCursor wait;
    QCoreApplication::processEvents();  // let a closing menu repaint first
    // Those events may have ended the selection or floated a region.
    if (FloatingShown() || !SelectionVisible()) return;

    const int p = Pitch(m_appearance.AnimalSize);
    const QRect sel = m_select->Rect();
    // The selected cells; the document keeps to those inside the Area.
    const TCellRect cells{sel.left() / p, sel.top() / p, (sel.left() + sel.width() - 1) / p - 1,
                          (sel.top() + sel.height() - 1) / p - 1};
    const TRegionCommand command = cut   ? TRegionCommand::Cut
                                   : del ? TRegionCommand::Delete
                                         : TRegionCommand::Copy;
    // A selection still empty (its press not yet moved) holds no cell:
    // nothing to take, and the buffer keeps the last region.
    if (!m_document.TakeRegion(command, cells, AreaPainter())) return;

    if (!del) {
        EnablePaste(true);
        PlaceRegion();
        // The picture for painting programs, the cells as RLE for Life
        // programs and text editors.
        pattern::TPattern region = pattern::PatternOfCells(
            m_document.RegionBuffer, 0, 0, m_document.RegionCols, m_document.RegionRows);
        region.Rule = RuleText(m_document.Area.Rule);
        auto* data = new QMimeData;
        data->setImageData(RegionPicture());
        data->setText(QString::fromStdString(pattern::WritePattern(region, pattern::TFormat::Rle)));
        data->setData(kOwnRegionFormat, RunMark());
        QGuiApplication::clipboard()->setMimeData(data);
    }
    if (!copy) {
        m_area.ScheduleUpdate();
        emit cellsChanged();
        AreaPress(TMouseButton::Left, kLeftHeld, m_selectAnchor.x(), m_selectAnchor.y());
        m_select->hide();
        EnableSelectionCommands(false);
    }
}

void TAreaEditor::PaintRegion() {
    // The floating picture lies on the background under its own place.
    m_floating->Picture().RepaintArea(m_document.Floating, false, m_appearance, m_hooks.AgeStart(),
                                      m_hooks.GridShown(),
                                      TGround{m_area.AreaPict(), m_select->Rect().topLeft()});
    m_floating->FlushUpdates();
}

TCellPainter TAreaEditor::AreaPainter() {
    return [this, ageStart = m_hooks.AgeStart()](TAnimals& cells, int c, int r) {
        m_area.PaintCell(cells, c, r, m_appearance, ageStart);
    };
}

void TAreaEditor::PlaceRegion() {
    m_document.FloatBuffer();
    PlaceFloatingCells();
}

void TAreaEditor::PlaceFloatingCells() {
    m_floating->SetAreaSize(m_document.Floating.ColCount(), m_document.Floating.RowCount(),
                            m_appearance.AnimalSize);
    m_floating->move(0, 0);
    PaintRegion();
}

void TAreaEditor::PasteInserted(const TAnimals& region, const QImage& picture) {
    m_document.SetRegion(region);
    EnablePaste(true);
    PlaceRegion();
    QGuiApplication::clipboard()->setImage(picture);
    Paste();
}

void TAreaEditor::HideRegion() {
    m_floating->hide();
    m_select->hide();
    EnableSelectionCommands(false);
}

void TAreaEditor::RedrawFloatingGrid() {
    if (FloatingShown()) m_floating->DrawGrid(m_appearance);
}

void TAreaEditor::Paste() {
    const auto undo = m_hooks.UndoStep();
    DropFloatingRegion();
    m_document.FloatBuffer();
    ShowFloatingCells();
}

void TAreaEditor::ShowFloatingCells() {
    m_floating->SetAreaSize(m_document.Floating.ColCount(), m_document.Floating.RowCount(),
                            m_appearance.AnimalSize);
    m_floating->move(0, 0);
    m_floating->show();
    m_regionGrabbed = false;  // a drag already under way does not carry it off
    m_select->SetRect(m_floating->geometry());
    m_select->show();
    m_select->raise();
    PaintRegion();
    m_document.Modified = true;
    ChooseSelect();
    EnableSelectionCommands(true);
}

void TAreaEditor::EnablePaste(bool value) {
    m_regionBuffered = value;
    UpdatePasteEnabled();
}

void TAreaEditor::UpdatePasteEnabled() {
    m_paste->setEnabled(m_regionBuffered);
    m_pastePattern->setEnabled(ForeignTextOffered());
}

// Decided from the formats offered alone: fetching another program's text
// on every change would cost its whole size, however large, each time.
bool TAreaEditor::ForeignTextOffered() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return false;
    return !(data->hasFormat(kOwnRegionFormat) && data->data(kOwnRegionFormat) == RunMark());
}

TAreaEditor::TForeignText TAreaEditor::FetchForeignText() const {
    TForeignText fetched;
    if (!ForeignTextOffered()) return fetched;
    fetched.Offered = true;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Read apart from the toolkit, which would hold a huge text whole.
        TClipboardText read = ReadX11ClipboardText(std::size_t(kMaxClipboardText));
        if (read.Result != TClipboardRead::Unavailable) {
            fetched.TooLong = read.Result == TClipboardRead::TooLong;
            fetched.Text = std::move(read.Text);
            return fetched;
        }
    }
    const QByteArray bytes =
        QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain"));
    if (bytes.size() > kMaxClipboardText) {
        fetched.TooLong = true;
        return fetched;
    }
    fetched.Text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return fetched;
}

void TAreaEditor::PastePattern() {
    const auto undo = m_hooks.UndoStep();
    TForeignText text = FetchForeignText();
    if (!text.Offered) return;
    const std::int32_t cols = m_document.Area.cells.ColCount();
    const std::int32_t rows = m_document.Area.cells.RowCount();
    pattern::TPastedPattern pasted =
        pattern::PastedPattern(std::move(text.Text), text.TooLong, cols, rows);
    if (pasted.Refusal != pattern::TPasteRefusal::None) {
        TPointerCursor pointer;
        const int language = m_hooks.Language();
        const QString why =
            pasted.Refusal == pattern::TPasteRefusal::TooLong
                ? lang::PatternString(lang::PatternText::ClipboardTooLong, language)
                      .arg(kMaxClipboardText >> 20)
            : pasted.Refusal == pattern::TPasteRefusal::Unreadable
                ? lang::PatternString(lang::PatternText::ClipboardUnreadable, language)
                : lang::PatternString(lang::PatternText::ClipboardTooLarge, language)
                      .arg(pasted.Width)
                      .arg(pasted.Height)
                      .arg(cols)
                      .arg(rows);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Vorb"), why, QMessageBox::Ok,
                        m_area.window());
        box.setObjectName(QStringLiteral("PasteRefusedBox"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // A floating region lands first, with its own cells; the region buffer
    // keeps what Cut, Copy or Insert Object put there.
    DropFloatingRegion();
    m_document.Floating = std::move(pasted.Cells);
    ShowFloatingCells();
}

void TAreaEditor::FloatingPress(int x, int y) {
    m_dragAnchor = {x, y};
    m_dragOrigin = m_floating->pos();
    m_regionGrabbed = true;
}

void TAreaEditor::FloatingMove(TShiftState shift, int x, int y) {
    if (!shift.Left || !m_regionGrabbed) return;
    // The pointer's way since the press, in Area pixels; the region follows
    // it in whole cells from where it was grabbed, so a press that does not
    // move leaves it in place. No limit: the region may leave the Area.
    const QPoint moved = QPoint(x, y) + m_floating->pos() - (m_dragAnchor + m_dragOrigin);
    PlaceFloating(m_dragOrigin.x() + DragStep(moved.x(), m_appearance.AnimalSize),
                  m_dragOrigin.y() + DragStep(moved.y(), m_appearance.AnimalSize));
}

void TAreaEditor::PlaceFloating(int left, int top) {
    if (left != m_floating->x() || top != m_floating->y()) m_floating->move(left, top);
    if (m_select->x() != m_floating->x() || m_select->y() != m_floating->y()) {
        m_select->SetRect(m_floating->geometry());
    }
    if (!m_appearance.BackgroundFile.empty()) PaintRegion();
}

void TAreaEditor::MoveRegionTo(int x, int y) {
    // The region's top left cell goes onto the cell holding (x, y), counted
    // from the region's place: right after Paste that is PixelToCell (x, y).
    const int p = Pitch(m_appearance.AnimalSize);
    const QPoint cell =
        PixelToCell(x + m_floating->x(), y + m_floating->y(), m_appearance.AnimalSize);
    PlaceFloating(p * cell.x(), p * cell.y());
}

void TAreaEditor::DropRegion() {
    const auto undo = m_hooks.UndoStep();
    const int p = Pitch(m_appearance.AnimalSize);
    const QRect sel = m_select->Rect();
    // Exact multiples of the pitch, negative off the left or top.
    m_document.DropRegion(sel.left() / p, sel.top() / p, AreaPainter());
    m_area.ScheduleUpdate();
    emit cellsChanged();
    m_floating->hide();
    m_select->hide();
    // Nothing is selected now, also when the drop was a simulated press.
    EnableSelectionCommands(false);
}

QImage TAreaEditor::RegionPicture() const {
    const TAreaPicture& picture = m_floating->Picture();
    const QSize size = picture.Size();
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (bytes <= kMaxClipboardBytes) return picture.Compose(picture.Rect());
    // Too large for one bitmap: a picture scaled down to the bound, sampled
    // from single composed rows so the full size never exists.
    const double scale = std::sqrt(double(kMaxClipboardBytes) / double(bytes));
    const int w = std::max(1, int(size.width() * scale));
    const int h = std::max(1, int(size.height() * scale));
    QImage out(w, h, QImage::Format_RGB32);
    std::vector<QRgb> row(static_cast<std::size_t>(size.width()));
    for (int y = 0; y < h; ++y) {
        const int sy = int(qint64(y) * size.height() / h);
        picture.Compose(QRect(0, sy, size.width(), 1), 1, row.data(), size.width());
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = row[std::size_t(qint64(x) * size.width() / w)];
    }
    return out;
}

}  // namespace vorb
