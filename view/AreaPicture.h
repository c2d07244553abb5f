// SPDX-License-Identifier: MIT
// The Area image as what it is made of, not as a bitmap: at the largest
// settings (1024 x 1024 cells at AnimalSize 16) a bitmap and its background
// copy would be 17 409 pixels square each, 1.2 GB apiece. Instead the picture
// keeps one byte per cell naming its colour, the grid's XOR mask and the
// background at a bounded resolution, and composes any rectangle of pixels on
// demand.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AgePalette.h"
#include "Appearance.h"
#include "Area.h"
#include "AreaGeometry.h"
#include "Cells.h"
#include "PaintCodes.h"

namespace vorb {

// The background picture stretched over an Area image of AreaSize pixels
// (what TAreaWidget::AreaPict holds), kept at the picture's own bounded resolution and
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
// be read. An unchanged file is decoded once per size (TPictureMemo).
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
    // Paints the cells that a generation step hands over (see ComputeNextGeneration):
    // code 1 vacate, 2 born, or an already aged living code; each cell as
    // PaintCell would paint it after its ageing. Codes PaintCell leaves alone
    // (0, 255, living codes while ColorEach is off) are left alone here too.
    // Cells must come in column-major order, as the step hands them over.
    // Valid while the picture is neither resized nor prepared and no other
    // painter is made: every painter and its forks read the picture's table.
    class StepPainter {
    public:
        /*
         * Per cell: one table lookup, one byte store and two well-predicted
         * branches. m_table maps a step code to the cell code to store
         * (0..255), or rarely to kKeep or to a colour that no code shows
         * (alpha 0xFF, kept per cell). Cells come column by column with rows
         * increasing, so m_column holds column m_lastC's codes, the first
         * column and each column's first row give the left and top bounds,
         * and the bottom bound seldom moves. Bounds kept by min/max on every
         * call would make each call wait on the previous one's stores.
         */
        void operator()(int c, int r, std::uint8_t code) {
            const std::uint32_t v = m_table->Entry[code];
            if (v > 0xFF) return PaintOther(c, r, v);
            Track(c, r);
            m_column[r] = static_cast<std::uint8_t>(v);
        }
        // The cells row + i for every set bit i of bits (not 0), pending[i]
        // their codes: as operator() for each, in one pass over a whole word
        // when every code the step sends has a plain byte code.
        void PaintWord(int c, int row, std::uint64_t bits, const std::uint8_t* pending) {
            if (m_table->Plain && static_cast<std::size_t>(row) + 64 <= m_rows) {
                Track(c, row + std::countr_zero(bits));
                Track(c, row + 63 - std::countl_zero(bits));
                PaintCodeWord(m_column + row, bits, pending, m_table->Map);
                return;
            }
            PaintEachCell(*this, c, row, bits, pending);
        }
        // Logical pixels covering every cell painted so far (empty if none).
        QRect Dirty() const;

        // For the step's bands: a painter for other columns than any other
        // fork's, safe to use beside them; Join takes its cells back.
        StepPainter Fork() const {
            StepPainter band(*m_picture, *m_table);
            band.m_band = true;
            return band;
        }
        void Join(StepPainter&& band);

    private:
        friend class TAreaPicture;
        static constexpr std::uint32_t kKeep = 0x100;  // above every code, alpha 0
        struct TTable {
            std::array<std::uint32_t, 256> Entry;
            // Every code the step sends has a byte entry, each aged one its
            // own code: Map gives the other two.
            bool Plain = false;
            TCodeMap Map{};
        };
        StepPainter(TAreaPicture& picture, const TTable& table)
            : m_picture(&picture),
              m_codes(picture.m_codes.data()),
              m_rows(static_cast<std::size_t>(picture.m_rows)),
              m_animalSize(picture.m_size),
              m_table(&table) {}

        void Track(int c, int r) {
            if (c != m_lastC) {
                if (m_lastC < 0) m_firstC = c;
                m_lastC = c;
                m_column = m_codes + static_cast<std::size_t>(c) * m_rows;
                m_minR = std::min(m_minR, r);
            }
            if (r > m_maxR) m_maxR = r;
        }
        void PaintOther(int c, int r, std::uint32_t v) {
            if (v == kKeep) return;  // never taken for the codes the step sends
            Track(c, r);
            if (m_band) {
                // The colour map is shared: a band notes its colours for Join.
                const std::size_t index = static_cast<std::size_t>(c) * m_rows + r;
                m_codes[index] = kOwn;
                m_ownColours.emplace_back(index, v);
            } else {
                m_picture->SetOwnColour(c, r, v);
            }
        }

        TAreaPicture* m_picture;
        std::uint8_t* m_codes;
        std::size_t m_rows;
        int m_animalSize;
        std::uint8_t* m_column = nullptr;
        int m_firstC = -1;
        int m_lastC = -1;
        int m_minR = INT_MAX;
        int m_maxR = -1;
        bool m_band = false;
        std::vector<std::pair<std::size_t, QRgb>> m_ownColours;  // a band's, for Join
        // Shared, so a fork costs no copy of it.
        const TTable* m_table;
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
    // whether or not ColorEach is on; or, with resetAges, every living State
    // (3 and above) set back to 3 and AnimalColor. Pending is not touched.
    void RepaintArea(TAnimals& cells, bool resetAges, const TAppearance& appearance,
                     std::int32_t ageStart, bool withGrid, TGround ground = {});
    // One cell as RepaintArea (without resetAges) paints it, from its State.
    void PaintState(const TAnimals& cells, int c, int r, const TAppearance& appearance,
                    std::int32_t ageStart);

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

    std::size_t MemoryBytes() const;

private:
    // Cell codes. A code from kAnimal up stands for m_colour[code], which is
    // bound (m_bound) from the first time a cell may hold the code until the
    // next preparation, so painted cells never change colour. Ordinarily
    // kAnimal shows AnimalColor and 3..255 AgeColor of the code; a colour no
    // code can show is kept per cell in m_own.
    static constexpr std::uint8_t kGround = 0;  // the ground PrepareImage laid
    static constexpr std::uint8_t kOwn = 1;     // the colour in m_own
    static constexpr std::uint8_t kAnimal = 2;

    // What MakeStepPainter's table was made from; equal keys give equal tables
    // until the next preparation.
    struct TPainterKey {
        TColor AnimalColor;
        TColor AreaColor;
        std::int32_t AgeStart;
        bool ColorEach;
        bool Background;
        bool operator==(const TPainterKey&) const = default;
    };

    std::size_t Index(int c, int r) const {
        return static_cast<std::size_t>(c) * static_cast<std::size_t>(m_rows) +
               static_cast<std::size_t>(r);
    }
    bool Contains(int c, int r) const { return c >= 0 && r >= 0 && c < m_cols && r < m_rows; }
    // Every cell on the ground, every code free.
    void ClearCells();
    // The code that shows colour (Qt form): the ground when it is that colour,
    // else preferred if it shows the colour or is still free to, else any code
    // that shows it; kOwn if none does. Binds the code it returns.
    // A repaint's colour of a non-empty State and the code it prefers (-1:
    // none of its own).
    static std::pair<QRgb, int> StateColour(int s, bool resetAges, const TAppearance& appearance,
                                            std::int32_t ageStart);
    std::uint8_t CodeFor(QRgb colour, int preferred = -1);
    bool Bind(int code, QRgb colour);
    void SetCode(int c, int r, std::uint8_t code);
    void SetColour(int c, int r, QRgb colour, int preferred = -1);
    void SetOwnColour(int c, int r, QRgb colour);
    QRgb OwnColour(std::size_t index) const { return m_own.find(index)->second; }
    // What painting a vacated cell shows under the appearance: kGroundColour
    // for the ground, or a colour.
    QRgb VacateColour(const TAppearance& appearance) const;
    QRgb GroundAt(int x, int y) const;
    void GroundRow(int y, int x0, int x1, QRgb* out) const;
    void ComposeRow(int y, int x0, int x1, QRgb* out) const;

    static constexpr QRgb kGroundColour = 0;  // alpha 0: no painted colour

    int m_cols = 0;
    int m_rows = 0;
    int m_size = 6;
    // Column-major, as TAnimals (and stored as its planes): the step paints
    // column by column.
    TPlane<std::uint8_t> m_codes;
    std::array<QRgb, 256> m_colour{};
    std::bitset<256> m_bound;
    // By cell index. The step painter leaves the entries of cells it paints
    // over; they are never read again and go at the next preparation.
    std::unordered_map<std::size_t, QRgb> m_own;
    std::optional<TPainterKey> m_painterKey;
    StepPainter::TTable m_painterTable{};
    QRgb m_groundColour = 0xFF000000;
    TGround m_ground;    // Picture null when the ground is m_groundColour
    QRgb m_gridXor = 0;  // RGB bits only; 0 when no grid is shown
    QRect m_dirty;
};

}  // namespace vorb
