// The Area image as what it is made of, not as a bitmap: at the largest
// settings (1024 x 1024 cells at AnimalSize 16) a bitmap and its background
// copy would be 17 409 pixels square each, 1.2 GB apiece. Instead the picture
// keeps one colour per cell, the grid's XOR mask and the background at a
// bounded resolution, and composes any rectangle of pixels on demand.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "AgePalette.h"
#include "Area.h"
#include "AreaGeometry.h"
#include "Cells.h"

namespace vorb {

// The background picture stretched over an Area image of AreaSize pixels
// (what iAreaPict holds), kept at the picture's own bounded resolution and
// sampled nearest-neighbour; the aspect ratio is not kept.
class TBackground {
public:
    // picture must not be null.
    TBackground(const QImage& picture, QSize areaSize);

    QSize AreaSize() const { return m_areaSize; }
    const QImage& Picture() const { return m_picture; }

    // Area pixel (x, y), inside AreaSize, in Qt form.
    QRgb PixelAt(int x, int y) const { return Row(y)[m_colMap[static_cast<std::size_t>(x)]]; }
    // The picture's row under Area row y, and per Area column the picture column.
    const QRgb* Row(int y) const {
        return reinterpret_cast<const QRgb*>(
            m_picture.constScanLine(m_rowMap[static_cast<std::size_t>(y)]));
    }
    const int* ColumnMap() const { return m_colMap.data(); }

    std::size_t MemoryBytes() const;

private:
    QImage m_picture;  // Format_RGB32
    QSize m_areaSize;
    std::vector<int> m_colMap;
    std::vector<int> m_rowMap;
};

using TBackgroundPtr = std::shared_ptr<const TBackground>;

// Reads the appearance's background picture for an Area image of the given
// size. Null when the background is off, no file is set, or the file cannot
// be read.
TBackgroundPtr LoadBackground(const TAppearance& appearance, QSize areaSize);

// What an empty cell and the grid lie on: AreaColor, or the background with
// the picture's pixel (0, 0) at Origin of the background's Area image. Origin
// is (0, 0) except for the floating region, which shows the background under
// its own place; where that reaches past the Area, AreaColor shows.
struct TGround {
    TBackgroundPtr Picture;
    QPoint Origin;
};

class TAreaPicture {
public:
    // A cell holds the colour it was last painted with (Qt form, alpha 0xFF),
    // or this: it shows the ground that PrepareImage laid.
    static constexpr QRgb kGround = 0;

    // Paints the cells that a generation step hands over (see ComputeNextGeneration):
    // code 1 vacate, 2 born, or an already aged living code; each cell as
    // PaintCell would paint it after its ageing. Codes PaintCell leaves alone
    // (0, 255, living codes while ColorEach is off) are left alone here too.
    // Valid while the picture is neither resized nor prepared.
    class StepPainter {
    public:
        void operator()(int c, int r, std::uint8_t code) {
            const QRgb v = m_table[code];
            if (v == kKeep) return;  // never taken for the codes the step sends
            m_cells[static_cast<std::size_t>(c) * m_rows + static_cast<std::size_t>(r)] = v;
            m_minC = std::min(m_minC, c);
            m_maxC = std::max(m_maxC, c);
            m_minR = std::min(m_minR, r);
            m_maxR = std::max(m_maxR, r);
        }
        // Logical pixels covering every cell painted so far (empty if none).
        QRect Dirty() const;

    private:
        friend class TAreaPicture;
        static constexpr QRgb kKeep = 1;  // alpha 0 and not kGround: never stored
        StepPainter(QRgb* cells, int rows, int animalSize)
            : m_cells(cells), m_rows(static_cast<std::size_t>(rows)), m_animalSize(animalSize) {}

        QRgb* m_cells;
        std::size_t m_rows;
        int m_animalSize;
        int m_minC = INT_MAX;
        int m_maxC = -1;
        int m_minR = INT_MAX;
        int m_maxR = -1;
        std::array<QRgb, 256> m_table{};
    };

    TAreaPicture() = default;
    TAreaPicture(int cols, int rows, int animalSize) { Resize(cols, rows, animalSize); }

    // A picture for cols x rows cells, every cell showing the last prepared
    // AreaColor, no background and no grid; PrepareImage or RepaintArea comes next.
    void Resize(int cols, int rows, int animalSize);

    int ColCount() const { return m_cols; }
    int RowCount() const { return m_rows; }
    int AnimalSize() const { return m_size; }
    QSize Size() const { return AreaImageSize(m_cols, m_rows, m_size); }
    QRect Rect() const { return {QPoint(0, 0), Size()}; }
    bool GridShown() const { return m_gridXor != 0; }
    const TGround& Ground() const { return m_ground; }

    // Clears every cell to the ground: the background when the appearance has
    // it on with a file and ground.Picture is loaded, else AreaColor; then the
    // grid if asked.
    void PrepareImage(const TAppearance& appearance, bool withGrid, TGround ground = {});

    // The cell's square in a colour (0x00BBGGRR), or showing the ground again.
    // Cells outside the picture are ignored.
    void FillCell(int c, int r, TColor colour);
    void FillGround(int c, int r);

    // Paints one cell from its Pending code: 1 shows the ground (the background
    // square when Background is on and loaded, else AreaColor); 2 AnimalColor;
    // 3..254 while ColorEach is on are aged first (Pending rewritten) and
    // painted in AgeColor; nothing for 0, 255 and living codes while ColorEach
    // is off.
    void PaintCell(TAnimals& cells, int c, int r, const TAppearance& appearance,
                   std::int32_t ageStart);

    // XORs the grid lines in or out; twice restores every pixel.
    void DrawGrid(TColor gridColor);

    // PrepareImage, then every non-empty State: 3 in AnimalColor, any other code
    // in AgeColor (also 1 and 2 from files, through AgeColor's clamped lookup),
    // whether or not ColorEach is on; or, with resetAges, State set back to 3
    // and AnimalColor. Pending is not touched.
    void RepaintArea(TAnimals& cells, bool resetAges, const TAppearance& appearance,
                     std::int32_t ageStart, bool withGrid, TGround ground = {});

    StepPainter MakeStepPainter(const TAppearance& appearance, std::int32_t ageStart);

    // The colour (0x00BBGGRR) that the Area bitmap would hold at pixel (x, y),
    // inside Size().
    TColor PixelAt(int x, int y) const;

    // The pixels of rect (inside Rect()) with each pixel scale x scale, as
    // Format_RGB32. The second form writes into rows of stride QRgb values.
    QImage Compose(const QRect& rect, int scale = 1) const;
    void Compose(const QRect& rect, int scale, QRgb* out, std::ptrdiff_t stride) const;

    // Pixels changed since the last TakeDirty.
    QRect Dirty() const { return m_dirty; }
    QRect TakeDirty() { return std::exchange(m_dirty, QRect()); }

    std::size_t MemoryBytes() const { return m_cells.capacity() * sizeof(QRgb); }

private:
    std::size_t Index(int c, int r) const {
        return static_cast<std::size_t>(c) * static_cast<std::size_t>(m_rows) +
               static_cast<std::size_t>(r);
    }
    bool Contains(int c, int r) const { return c >= 0 && r >= 0 && c < m_cols && r < m_rows; }
    void SetCell(int c, int r, QRgb v);
    // What painting a vacated cell stores under the appearance.
    QRgb VacateValue(const TAppearance& appearance) const;
    QRgb GroundAt(int x, int y) const;
    void GroundRow(int y, int x0, int x1, QRgb* out) const;
    void ComposeRow(int y, int x0, int x1, QRgb* out) const;

    int m_cols = 0;
    int m_rows = 0;
    int m_size = 6;
    std::vector<QRgb> m_cells;  // column-major, as TAnimals: the step paints column by column
    QRgb m_groundColour = 0xFF000000;
    TGround m_ground;    // Picture null when the ground is m_groundColour
    QRgb m_gridXor = 0;  // RGB bits only; 0 when no grid is shown
    QRect m_dirty;
};

}  // namespace vorb
