// SPDX-License-Identifier: MIT
// Cut, Copy, Delete and Paste of regions, and the floating region.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "AreaGeometry.h"
#include "Rule.h"
#include "TFMain.h"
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

void TFMain::tbCopyClick(TCommand which) {
    const auto undo = UndoSteps.Step();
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
    // The selected cells; the document keeps to those inside the Document.Area.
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
        // The picture for painting programs, the cells as RLE for Life
        // programs and text editors.
        pattern::TPattern region = pattern::PatternOfCells(
            Document.RegionBuffer, 0, 0, Document.RegionCols, Document.RegionRows);
        region.Rule = RuleText(Document.Area.Rule);
        auto* data = new QMimeData;
        data->setImageData(RegionPicture());
        data->setText(QString::fromStdString(pattern::WritePattern(region, pattern::TFormat::Rle)));
        data->setData(kOwnRegionFormat, RunMark());
        QGuiApplication::clipboard()->setMimeData(data);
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
    iCopy->Picture().RepaintArea(Document.Floating, false, Appearance, AgeStart, GridShown(),
                                 TGround{pArea->AreaPict(), sSelect->Rect().topLeft()});
    iCopy->FlushUpdates();
}

TCellPainter TFMain::AreaPainter() {
    return [this](TAnimals& cells, int c, int r) {
        pArea->PaintCell(cells, c, r, Appearance, AgeStart);
    };
}

void TFMain::PlaceRegion() {
    Document.FloatBuffer();
    PlaceFloatingCells();
}

void TFMain::PlaceFloatingCells() {
    iCopy->SetAreaSize(Document.Floating.ColCount(), Document.Floating.RowCount(),
                       Appearance.AnimalSize);
    iCopy->move(0, 0);
    PaintRegion();
}

void TFMain::tbPasteClick() {
    const auto undo = UndoSteps.Step();
    DropFloatingRegion();
    Document.FloatBuffer();
    ShowFloatingCells();
}

void TFMain::ShowFloatingCells() {
    iCopy->SetAreaSize(Document.Floating.ColCount(), Document.Floating.RowCount(),
                       Appearance.AnimalSize);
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
    m_regionBuffered = value;
    UpdatePasteEnabled();
}

void TFMain::UpdatePasteEnabled() {
    Action(TCommand::Paste)->setEnabled(m_regionBuffered);
    Action(TCommand::PastePattern)->setEnabled(ForeignTextOffered());
}

namespace {
// An empty pattern would float a region of no cells.
bool HasLivingCells(const std::optional<pattern::TPattern>& read) {
    return read && std::find(read->Alive.begin(), read->Alive.end(), 1) != read->Alive.end();
}
}  // namespace

// Decided from the formats offered alone: fetching another program's text
// on every change would cost its whole size, however large, each time.
bool TFMain::ForeignTextOffered() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return false;
    return !(data->hasFormat(kOwnRegionFormat) && data->data(kOwnRegionFormat) == RunMark());
}

TFMain::TForeignText TFMain::FetchForeignText() const {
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

void TFMain::PastePatternCommand() {
    const auto undo = UndoSteps.Step();
    TForeignText text = FetchForeignText();
    if (!text.Offered) return;
    std::optional<pattern::TPattern> read;
    if (!text.TooLong && pattern::LooksLikePatternText(text.Text)) {
        read = pattern::ReadPattern(text.Text);
        if (!HasLivingCells(read)) read.reset();  // nothing to float
    }
    std::string().swap(text.Text);  // the text's memory goes back at once
    // A pattern larger than the Area is refused whole rather than losing
    // cells unseen; opened as a file, the Area grows to hold it.
    const bool tooLarge = read && (read->Width > Document.Area.cells.ColCount() ||
                                   read->Height > Document.Area.cells.RowCount());
    if (!read || tooLarge) {
        TPointerCursor pointer;
        const QString why =
            text.TooLong
                ? lang::PatternString(lang::PatternText::ClipboardTooLong, InterfaceLanguage)
                      .arg(kMaxClipboardText >> 20)
            : !read ? lang::PatternString(lang::PatternText::ClipboardUnreadable, InterfaceLanguage)
                    : lang::PatternString(lang::PatternText::ClipboardTooLarge, InterfaceLanguage)
                          .arg(read->Width)
                          .arg(read->Height)
                          .arg(Document.Area.cells.ColCount())
                          .arg(Document.Area.cells.RowCount());
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Vorb"), why, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("PasteRefusedBox"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // A floating region lands first, with its own cells; the region buffer
    // keeps what Cut, Copy or Insert Object put there.
    DropFloatingRegion();
    TAnimals region(read->Width, read->Height);
    for (int c = 0; c < read->Width; ++c) {
        for (int r = 0; r < read->Height; ++r) {
            if (read->IsAlive(c, r)) region.SetState(c, r, csAgeFirst);
        }
    }
    Document.Floating = std::move(region);
    ShowFloatingCells();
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
    // move leaves it in place. No limit: the region may leave the Document.Area.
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
    const auto undo = UndoSteps.Step();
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
