// Cut, Copy, Delete and Paste of regions, and the floating region.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cmath>

#include "AreaGeometry.h"
#include "TFMain.h"
#include "WaitCursor.h"

namespace vorb {

void TFMain::tbCopyClick(TCommand which) {
    const auto undo = UndoStep();
    const bool cut = which == TCommand::Cut;
    const bool del = which == TCommand::Delete;
    const bool copy = !cut && !del;
    if (FloatingShown()) {
        // Cut and Delete throw the floating region away; Copy has nothing to take.
        if (copy) return;
        iCopy->hide();
        sSelect->hide();
        EnableSelectionCommands(false);
        return;
    }
    if (!SelectionVisible()) return;  // a hidden rectangle selects nothing
    TWaitCursor wait;
    QCoreApplication::processEvents();  // let a closing menu repaint first
    // Those events may have ended the selection or floated a region.
    if (FloatingShown() || !SelectionVisible()) return;

    const int p = Pitch(Appearance.AnimalSize);
    const QRect sel = sSelect->Rect();
    // The selected cells; the document keeps to those inside the Area.
    const TCellRect cells{sel.left() / p, sel.top() / p, (sel.left() + sel.width() - 1) / p - 1,
                          (sel.top() + sel.height() - 1) / p - 1};
    const TRegionCommand command = cut   ? TRegionCommand::Cut
                                   : del ? TRegionCommand::Delete
                                         : TRegionCommand::Copy;
    // A selection still empty (its press not yet moved) holds no cell:
    // nothing to take, and the buffer keeps the last region.
    if (!Document.TakeRegion(command, cells, AreaPainter())) return;

    if (!del) {
        EnablePaste(true);
        PlaceRegion();
        QGuiApplication::clipboard()->setImage(RegionPicture());
    }
    if (!copy) {
        pArea->ScheduleUpdate();
        ShowCounters();
        iAreaMouseDown(TMouseButton::Left, kLeftHeld, SelectAnchor.x(), SelectAnchor.y());
        sSelect->hide();
        EnableSelectionCommands(false);
    }
}

void TFMain::PaintRegion() {
    // The floating picture lies on the background under its own place.
    iCopy->Picture().RepaintArea(Document.RegionBuffer, false, Appearance, AgeStart, GridShown(),
                                 TGround{pArea->AreaPict(), sSelect->Rect().topLeft()});
    iCopy->FlushUpdates();
}

TCellPainter TFMain::AreaPainter() {
    return [this](TAnimals& cells, int c, int r) {
        pArea->PaintCell(cells, c, r, Appearance, AgeStart);
    };
}

void TFMain::PlaceRegion() {
    iCopy->SetAreaSize(Document.RegionCols, Document.RegionRows, Appearance.AnimalSize);
    iCopy->move(0, 0);
    PaintRegion();
}

void TFMain::tbPasteClick() {
    const auto undo = UndoStep();
    DropFloatingRegion();
    iCopy->SetAreaSize(Document.RegionCols, Document.RegionRows, Appearance.AnimalSize);
    iCopy->move(0, 0);
    iCopy->show();
    m_regionGrabbed = false;  // a drag already under way does not carry it off
    sSelect->SetRect(iCopy->geometry());
    sSelect->show();
    sSelect->raise();
    PaintRegion();
    Document.Modified = true;
    miSelectClick();
    EnableSelectionCommands(true);
}

void TFMain::EnablePaste(bool value) {
    miPaste->setEnabled(value);
}

void TFMain::iCopyMouseDown(TMouseButton, TShiftState, int x, int y) {
    DragAnchor = {x, y};
    DragOrigin = iCopy->pos();
    m_regionGrabbed = true;
}

void TFMain::iCopyMouseMove(TShiftState shift, int x, int y) {
    if (!shift.Left || !m_regionGrabbed) return;
    // The pointer's way since the press, in Area pixels; the region follows
    // it in whole cells from where it was grabbed, so a press that does not
    // move leaves it in place. No limit: the region may leave the Area.
    const QPoint moved = QPoint(x, y) + iCopy->pos() - (DragAnchor + DragOrigin);
    PlaceFloating(DragOrigin.x() + DragStep(moved.x(), Appearance.AnimalSize),
                  DragOrigin.y() + DragStep(moved.y(), Appearance.AnimalSize));
}

void TFMain::PlaceFloating(int left, int top) {
    if (left != iCopy->x() || top != iCopy->y()) iCopy->move(left, top);
    if (sSelect->x() != iCopy->x() || sSelect->y() != iCopy->y()) {
        sSelect->SetRect(iCopy->geometry());
    }
    if (!Appearance.BackgroundFile.empty()) PaintRegion();
}

void TFMain::MoveRegionTo(int x, int y) {
    // The region's top left cell goes onto the cell holding (x, y), counted
    // from the region's place: right after Paste that is PixelToCell (x, y).
    const int p = Pitch(Appearance.AnimalSize);
    const QPoint cell = PixelToCell(x + iCopy->x(), y + iCopy->y(), Appearance.AnimalSize);
    PlaceFloating(p * cell.x(), p * cell.y());
}

void TFMain::DropRegion() {
    const auto undo = UndoStep();
    const int p = Pitch(Appearance.AnimalSize);
    const QRect sel = sSelect->Rect();
    // Exact multiples of the pitch, negative off the left or top.
    Document.DropRegion(sel.left() / p, sel.top() / p, AreaPainter());
    pArea->ScheduleUpdate();
    ShowCounters();
    iCopy->hide();
    sSelect->hide();
    // Nothing is selected now, also when the drop was a simulated press.
    EnableSelectionCommands(false);
}

QImage TFMain::RegionPicture() const {
    const TAreaPicture& picture = iCopy->Picture();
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
