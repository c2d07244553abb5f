// SPDX-License-Identifier: MIT
// Editing the Area with the mouse, and the floating region: drawing and
// erasing strokes, the select tool's rectangle, Cut, Copy, Delete, Paste,
// Paste Pattern, Select All, the region Insert Object places, and the region
// that floats over the Area until a press drops it. The selection marks the
// floating region and one press decides for both, so one class serves both.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Appearance.h"
#include "AreaWidget.h"
#include "CommandTags.h"
#include "MouseState.h"
#include "SelectionShape.h"
#include "TDocument.h"

class QAction;
class QEvent;

namespace vorb {

class TAreaEditor : public QObject {
    Q_OBJECT
public:
    // What the editor asks of the window around it.
    struct THooks {
        // The window's action of a command; asked once, when the editor is made.
        std::function<QAction*(TCommand)> Action;
        std::function<bool()> GridShown;
        // The right button opens the Area's context menu (else it erases).
        std::function<bool()> PopupOn;
        std::function<std::int32_t()> AgeStart;
        std::function<int()> Language;
        // An undo step that lasts while the returned handle lives; the start
        // of the history before an edit.
        std::function<std::shared_ptr<void>()> UndoStep;
        std::function<void()> StartUndo;
        // The Area's context menu at a point on the screen.
        std::function<void(QPoint)> OpenMenu;
        // The scroll box's viewport, and whether a widget is part of the view.
        std::function<QWidget*()> Viewport;
        std::function<bool(const QObject*)> IsViewWidget;
    };

    // The selection and the floating image are made on the Area widget.
    TAreaEditor(TDocument& document, TAppearance& appearance, TAreaWidget& area, THooks hooks);

    // The commands.
    void ChooseEdit();
    void ChooseSelect();
    void SelectAll();
    void Cut() { TakeRegion(TCommand::Cut); }
    void Copy() { TakeRegion(TCommand::Copy); }
    void Delete() { TakeRegion(TCommand::Delete); }
    void Paste();
    // Paste Pattern: pattern text another program put on the clipboard
    // floats as a Paste's region does; the region buffer stays as it is.
    void PastePattern();
    // Insert Object's region goes into the buffer and the clipboard, and floats.
    void PasteInserted(const TAnimals& region, const QImage& picture);

    // The Area image's mouse handlers, in Area pixels.
    void AreaPress(TMouseButton button, TShiftState shift, int x, int y);
    void AreaMove(TShiftState shift, int x, int y);
    void AreaRelease(TMouseButton button, TShiftState shift, int x, int y);
    // A click at the last mouse position: draws or erases its cell.
    void AreaClick();
    // Every key release in the window ends erasing.
    void KeyReleased() { m_deleting = false; }
    // The selection from the last press's anchor to (x, y), in whole cells.
    void StretchSelection(int x, int y);
    void SetSelectAnchor(QPoint anchor) { m_selectAnchor = anchor; }

    // The Qt events of the Area image, the selection and the floating image,
    // the window's key releases and the view's context menu keys; true when
    // taken.
    bool HandleEvent(QObject* watched, QEvent* event);

    bool SelectTool() const;
    bool SelectionVisible() const { return m_select->isVisible(); }
    bool FloatingShown() const { return m_floating->isVisible(); }
    TSelectionShape* Selection() const { return m_select; }
    TAreaWidget* FloatingImage() const { return m_floating; }
    QPoint LastMouse() const { return m_lastMouse; }

    // Drops a floating region where it floats, as a left press on the Area
    // does; nothing when none floats.
    void DropFloatingRegion();
    // Hides a floating region and the selection without dropping it.
    void HideRegion();
    // Puts the floating region's top left cell onto the cell holding (x, y),
    // counted from the region's place.
    void MoveRegionTo(int x, int y);
    void EnableSelectionCommands(bool value);
    void UpdatePasteEnabled();
    // After the Area was laid out anew: a selection keeps only its cells
    // inside the Area.
    void KeepSelectionInside();
    void RedrawFloatingGrid();
    // Before the cell size goes from `from` to `to`: what the mouse handlers
    // keep in Area pixels (the selection, the drags' anchors, a shown floating
    // region's place) keeps its cells.
    void KeepCells(int from, int to);
    // After the Area was laid out at the new size: a shown floating region
    // redrawn at it.
    void RedrawFloating();

    // The floating image's picture for the system clipboard, scaled down when
    // it would exceed kMaxClipboardBytes.
    QImage RegionPicture() const;
    static constexpr qint64 kMaxClipboardBytes = 256ll * 1024 * 1024;

signals:
    // The cells or their counters changed: the read-outs follow.
    void cellsChanged();

private:
    void TakeRegion(TCommand which);  // Cut, Copy or Delete
    void DropRegion();
    void SelectionPress(TMouseButton button, TShiftState shift, int x, int y);
    void SelectionMove(TShiftState shift, int x, int y);
    void SelectionRelease();
    void FloatingPress(int x, int y);
    void FloatingMove(TShiftState shift, int x, int y);
    bool MouseEvent(QObject* watched, QEvent* event);
    void OpenAreaMenu(QPoint at);
    // Where the keyboard opens the Area's context menu, on the screen: the
    // middle of the selection's part in view, else of the Area's part in view.
    QPoint KeyboardMenuPoint() const;
    // The last mouse position := (x, y) kept inside the Area image.
    void TrackMouse(int x, int y);
    void PaintRegion();
    TCellPainter AreaPainter();
    void PlaceRegion();
    // The floating region shown at the Area's top left from the document's
    // floating cells.
    void ShowFloatingCells();
    // Those cells' picture made and placed at the origin, not shown.
    void PlaceFloatingCells();
    // Moves the floating image to (left, top) and the selection with it.
    void PlaceFloating(int left, int top);
    void EnablePaste(bool value);
    // Another program's text is on the clipboard (after our last Copy).
    bool ForeignTextOffered() const;
    // That text, fetched only when the user pastes and never past the
    // largest pattern file.
    struct TForeignText {
        bool Offered = false;
        bool TooLong = false;
        std::string Text;
    };
    TForeignText FetchForeignText() const;
    bool Erases(TShiftState shift) const;

    TDocument& m_document;
    TAppearance& m_appearance;
    TAreaWidget& m_area;
    THooks m_hooks;
    TSelectionShape* m_select = nullptr;
    TAreaWidget* m_floating = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_selectTool = nullptr;
    std::array<QAction*, 3> m_selectionCommands{};  // Cut, Copy, Delete
    QAction* m_paste = nullptr;
    QAction* m_pastePattern = nullptr;

    bool m_deleting = false;  // the current press erases
    QPoint m_lastMouse;
    QPoint m_selectAnchor;
    QPoint m_dragAnchor;
    QPoint m_dragOrigin;  // the floating image's place when the current drag began
    bool m_leftPressedOnArea = false;
    bool m_regionGrabbed = false;   // the shown floating region was pressed on since Paste
    bool m_regionBuffered = false;  // Cut, Copy or Insert has filled the region buffer
};

}  // namespace vorb
