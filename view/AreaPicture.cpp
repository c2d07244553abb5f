// SPDX-License-Identifier: MIT
#include "AreaPicture.h"

#include <QString>

#include "Colors.h"
#include "NearestSample.h"
#include "PictureLoader.h"

namespace vorb {

namespace {

constexpr QRgb kRgbBits = 0x00FFFFFF;

bool GroundIsPicture(const TAppearance& appearance, const TGround& ground) {
    return appearance.Background && !appearance.BackgroundFile.empty() && ground.Picture;
}

}  // namespace

// ---- TBackground -----------------------------------------------------------------

TBackground::TBackground(const QImage& picture, QSize areaSize)
    : m_picture(picture.convertToFormat(QImage::Format_RGB32)),
      m_areaSize(areaSize),
      m_colMap(NearestSampleMap(areaSize.width(), m_picture.width())),
      m_rowMap(NearestSampleMap(areaSize.height(), m_picture.height())) {}

std::size_t TBackground::MemoryBytes() const {
    return static_cast<std::size_t>(m_picture.sizeInBytes()) +
           (m_colMap.capacity() + m_rowMap.capacity()) * sizeof(int);
}

TBackgroundPtr LoadBackground(const TAppearance& appearance, QSize areaSize) {
    if (!appearance.Background || appearance.BackgroundFile.empty() || areaSize.isEmpty()) {
        return {};
    }
    // Every full preparation asks again (relayout, Refresh, New); the file is
    // decoded only when it or the Area's size changed.
    static TPictureMemo memo;
    const QImage picture = memo.Load(QString::fromStdString(appearance.BackgroundFile), areaSize);
    if (picture.isNull()) return {};
    return std::make_shared<const TBackground>(picture, areaSize);
}

// ---- TAreaPicture ------------------------------------------------------------------

QRect TAreaPicture::StepPainter::Dirty() const {
    if (m_lastC < 0) return {};
    const int p = Pitch(m_animalSize);
    return {QPoint(m_firstC * p + 1, m_minR * p + 1),
            QPoint(m_lastC * p + m_animalSize, m_maxR * p + m_animalSize)};
}

void TAreaPicture::StepPainter::Join(StepPainter&& band) {
    for (const auto& [index, colour] : band.m_ownColours) m_picture->m_own[index] = colour;
    if (band.m_lastC < 0) return;
    if (m_lastC < 0) m_firstC = band.m_firstC;
    m_firstC = std::min(m_firstC, band.m_firstC);
    m_lastC = std::max(m_lastC, band.m_lastC);
    m_column = m_codes + static_cast<std::size_t>(m_lastC) * m_rows;
    m_minR = std::min(m_minR, band.m_minR);
    m_maxR = std::max(m_maxR, band.m_maxR);
}

void TAreaPicture::ClearCells() {
    std::fill(m_codes.begin(), m_codes.end(), kGround);
    m_own = {};
    m_bound.reset();
    m_painterKey.reset();
}

void TAreaPicture::Resize(int cols, int rows, int animalSize) {
    m_cols = std::max(cols, 0);
    m_rows = std::max(rows, 0);
    m_size = std::max(animalSize, 1);
    m_codes.assign(static_cast<std::size_t>(m_cols) * static_cast<std::size_t>(m_rows), kGround);
    m_codes.shrink_to_fit();
    ClearCells();
    // A background was stretched over the old size; it is laid again by the
    // preparation that follows.
    m_ground = {};
    m_gridXor = 0;
    m_dirty = Rect();
}

void TAreaPicture::PrepareImage(const TAppearance& appearance, bool withGrid, TGround ground) {
    ClearCells();
    m_groundColour = ToQRgb(appearance.AreaColor);
    m_ground = GroundIsPicture(appearance, ground) ? std::move(ground) : TGround{};
    m_gridXor = withGrid ? (ToQRgb(appearance.GridColor) & kRgbBits) : 0;
    m_dirty = Rect();
}

bool TAreaPicture::Bind(int code, QRgb colour) {
    if (m_bound[code] && m_colour[code] != colour) return false;
    m_colour[code] = colour;
    m_bound[code] = true;
    return true;
}

std::uint8_t TAreaPicture::CodeFor(QRgb colour, int preferred) {
    if (colour == kGroundColour || (!m_ground.Picture && colour == m_groundColour)) {
        return kGround;
    }
    if (preferred >= kAnimal && Bind(preferred, colour))
        return static_cast<std::uint8_t>(preferred);
    for (int code = kAnimal; code < 256; ++code) {
        if (m_colour[code] == colour && Bind(code, colour)) return static_cast<std::uint8_t>(code);
    }
    return kOwn;
}

void TAreaPicture::SetCode(int c, int r, std::uint8_t code) {
    if (!Contains(c, r)) return;
    std::uint8_t& cell = m_codes[Index(c, r)];
    if (cell == kOwn && code != kOwn) m_own.erase(Index(c, r));
    cell = code;
    m_dirty |= CellRect(c, r, m_size);
}

void TAreaPicture::SetColour(int c, int r, QRgb colour, int preferred) {
    if (!Contains(c, r)) return;
    const std::uint8_t code = CodeFor(colour, preferred);
    if (code == kOwn) m_own[Index(c, r)] = colour;
    SetCode(c, r, code);
}

void TAreaPicture::SetOwnColour(int c, int r, QRgb colour) {
    m_own[Index(c, r)] = colour;
    m_codes[Index(c, r)] = kOwn;
}

void TAreaPicture::FillCell(int c, int r, TColor colour) {
    SetColour(c, r, ToQRgb(colour));
}

void TAreaPicture::FillGround(int c, int r) {
    SetCode(c, r, kGround);
}

QRgb TAreaPicture::VacateColour(const TAppearance& appearance) const {
    // With the background on, the square comes back from the prepared
    // background; without it, AreaColor, which is the ground only while it is
    // still the colour that was laid (CodeFor sees to that).
    if (appearance.Background && m_ground.Picture) return kGroundColour;
    return ToQRgb(appearance.AreaColor);
}

void TAreaPicture::PaintCell(TAnimals& cells, int c, int r, const TAppearance& appearance,
                             std::int32_t ageStart) {
    std::uint8_t code = cells.Pending(c, r);
    if (code == csVacate) {
        SetColour(c, r, VacateColour(appearance));
    } else if (code == csBorn) {
        SetColour(c, r, ToQRgb(appearance.AnimalColor), kAnimal);
    } else if (code >= csAgeFirst && code <= 254 && appearance.ColorEach) {
        code = AdvanceAge(code);
        cells.SetPending(c, r, code);
        SetColour(c, r, ToQRgb(AgeColor(code, ageStart, appearance.AreaColor)), code);
    }
}

void TAreaPicture::DrawGrid(TColor gridColor) {
    m_gridXor ^= ToQRgb(gridColor) & kRgbBits;
    m_dirty = Rect();
}

// A repaint's colour of a non-empty State, and the code it prefers (-1: none
// of its own): a newborn, or any living State when ages are reset, in
// AnimalColor; the rest in its age colour.
std::pair<QRgb, int> TAreaPicture::StateColour(int s, bool resetAges, const TAppearance& appearance,
                                               std::int32_t ageStart) {
    const bool asBorn = s == csAgeFirst || (resetAges && s > csAgeFirst);
    const QRgb colour =
        asBorn ? ToQRgb(appearance.AnimalColor)
               : ToQRgb(AgeColor(static_cast<std::uint8_t>(s), ageStart, appearance.AreaColor));
    // States 1 and 2 (from files) have no code of their own.
    return {colour, asBorn ? kAnimal : s >= csAgeFirst ? s : -1};
}

void TAreaPicture::PaintState(const TAnimals& cells, int c, int r, const TAppearance& appearance,
                              std::int32_t ageStart) {
    const std::uint8_t s = cells.State(c, r);
    if (s == csEmpty) {
        SetCode(c, r, kGround);
        return;
    }
    const auto [colour, preferred] = StateColour(s, false, appearance, ageStart);
    SetColour(c, r, colour, preferred);
}

void TAreaPicture::RepaintArea(TAnimals& cells, bool resetAges, const TAppearance& appearance,
                               std::int32_t ageStart, bool withGrid, TGround ground) {
    PrepareImage(appearance, withGrid, std::move(ground));
    // Per State its colour and code; State 0 keeps code 0, the ground.
    std::array<QRgb, 256> colour{};
    std::array<std::uint8_t, 256> code{};
    bool anyOwn = false;
    for (int s = 1; s < 256; ++s) {
        // Codes 1 and 2 are not alive: a reset of ages leaves them as they are.
        const auto [shown, preferred] = StateColour(s, resetAges, appearance, ageStart);
        colour[s] = shown;
        code[s] = CodeFor(shown, preferred);
        anyOwn |= code[s] == kOwn;
    }
    const int cols = std::min(m_cols, cells.ColCount());
    const int rows = std::min(m_rows, cells.RowCount());
    for (int c = 0; c < cols; ++c) {
        const std::uint8_t* state = cells.StateColumn(c);
        std::uint8_t* dst = m_codes.data() + Index(c, 0);
        for (int r = 0; r < rows; ++r) dst[r] = code[state[r]];
        if (anyOwn) {
            for (int r = 0; r < rows; ++r) {
                if (dst[r] == kOwn) m_own[Index(c, r)] = colour[state[r]];
            }
        }
        if (!resetAges) continue;
        bool aged = false;
        for (int r = 0; r < rows; ++r) aged |= state[r] > csAgeFirst;
        if (!aged) continue;
        std::uint8_t* reset = cells.MutableStateColumn(c);
        for (int r = 0; r < rows; ++r) {
            if (reset[r] > csAgeFirst) reset[r] = csAgeFirst;
        }
    }
}

TAreaPicture::StepPainter TAreaPicture::MakeStepPainter(const TAppearance& appearance,
                                                        std::int32_t ageStart) {
    // The codes a table names stay bound until the next preparation, so a
    // table made for the same appearance still holds.
    const TPainterKey key{appearance.AnimalColor, appearance.AreaColor, ageStart,
                          appearance.ColorEach, appearance.Background};
    if (m_painterKey != key) {
        auto entry = [this](QRgb colour, int preferred) -> std::uint32_t {
            const std::uint8_t code = CodeFor(colour, preferred);
            return code == kOwn ? colour : code;
        };
        auto& table = m_painterTable.Entry;
        table.fill(StepPainter::kKeep);
        table[csVacate] = entry(VacateColour(appearance), -1);
        table[csBorn] = entry(ToQRgb(appearance.AnimalColor), kAnimal);
        bool plain = table[csVacate] <= 0xFF && table[csBorn] <= 0xFF;
        if (appearance.ColorEach) {
            for (int code = csAgeFirst; code <= 254; ++code) {
                table[code] = entry(ToQRgb(AgeColor(static_cast<std::uint8_t>(code), ageStart,
                                                    appearance.AreaColor)),
                                    code);
                plain = plain && table[code] == static_cast<std::uint32_t>(code);
            }
        }
        m_painterTable.Plain = plain;
        m_painterTable.Map = {static_cast<std::uint8_t>(table[csVacate]),
                              static_cast<std::uint8_t>(table[csBorn])};
        m_painterKey = key;
    }
    return StepPainter(*this, m_painterTable);
}

std::size_t TAreaPicture::MemoryBytes() const {
    std::size_t bytes = m_codes.capacity();
    if (!m_own.empty()) {
        // Nodes of a key, a colour and a link, and the bucket array.
        bytes += m_own.size() * (sizeof(std::pair<const std::size_t, QRgb>) + sizeof(void*)) +
                 m_own.bucket_count() * sizeof(void*);
    }
    return bytes;
}

QRgb TAreaPicture::GroundAt(int x, int y) const {
    if (m_ground.Picture) {
        const QSize area = m_ground.Picture->AreaSize();
        const int bx = x + m_ground.Origin.x();
        const int by = y + m_ground.Origin.y();
        if (bx >= 0 && by >= 0 && bx < area.width() && by < area.height()) {
            return m_ground.Picture->PixelAt(bx, by);
        }
    }
    return m_groundColour;
}

TColor TAreaPicture::PixelAt(int x, int y) const {
    const int p = Pitch(m_size);
    const QRgb ground = GroundAt(x, y);
    const bool vertical = x % p == 0;
    const bool horizontal = y % p == 0;
    if (vertical || horizontal) {
        // A crossing is XORed by both lines and shows the ground.
        return FromQRgb(vertical != horizontal ? ground ^ m_gridXor : ground);
    }
    const std::size_t i = Index(x / p, y / p);
    const std::uint8_t code = m_codes[i];
    return FromQRgb(code == kGround ? ground : code == kOwn ? OwnColour(i) : m_colour[code]);
}

void TAreaPicture::GroundRow(int y, int x0, int x1, QRgb* out) const {
    const int n = x1 - x0;
    if (!m_ground.Picture) {
        std::fill_n(out, n, m_groundColour);
        return;
    }
    const TBackground& bg = *m_ground.Picture;
    const int by = y + m_ground.Origin.y();
    if (by < 0 || by >= bg.AreaSize().height()) {
        std::fill_n(out, n, m_groundColour);
        return;
    }
    const int ox = m_ground.Origin.x();
    const int a = std::clamp(x0 + ox, 0, bg.AreaSize().width()) - ox;
    const int b = std::clamp(x1 + ox, 0, bg.AreaSize().width()) - ox;
    std::fill(out, out + (a - x0), m_groundColour);
    const QRgb* src = bg.Row(by);
    const int* map = bg.ColumnMap();
    for (int x = a; x < b; ++x) out[x - x0] = src[map[x + ox]];
    std::fill(out + (b - x0), out + n, m_groundColour);
}

/*
 * One logical row [x0, x1) of pixel row y. The row is first laid with the
 * ground, then every painted cell's span overwrites it with one fill of its
 * code's colour (a lookup elsewhere only for the rare kOwn), then the
 * grid's XOR mask goes over the line pixels: on a cell row only the vertical
 * line pixels (every pitch-th column), on a grid row every pixel except the
 * crossings, which are XORed twice and so keep the ground. Cell painting never
 * reaches a line pixel, so the three layers never disturb each other. Runs
 * are filled whole; nothing is decided per pixel except on the background,
 * which is a table lookup.
 */
void TAreaPicture::ComposeRow(int y, int x0, int x1, QRgb* out) const {
    const int p = Pitch(m_size);
    GroundRow(y, x0, x1, out);
    const int firstLine = (x0 + p - 1) / p * p;
    if (y % p != 0) {
        const int r = y / p;
        const std::uint8_t* cell = m_codes.data() + static_cast<std::size_t>(r);
        const std::size_t stride = static_cast<std::size_t>(m_rows);
        for (int c = x0 / p, left = c * p + 1; c < m_cols && left < x1; ++c, left += p) {
            const std::uint8_t code = cell[static_cast<std::size_t>(c) * stride];
            if (code == kGround) continue;
            const QRgb v = code == kOwn ? OwnColour(Index(c, r)) : m_colour[code];
            const int a = std::max(left, x0);
            const int b = std::min(left + m_size, x1);
            std::fill(out + (a - x0), out + (b - x0), v);
        }
        if (m_gridXor != 0) {
            for (int x = firstLine; x < x1; x += p) out[x - x0] ^= m_gridXor;
        }
    } else if (m_gridXor != 0) {
        for (int i = 0; i < x1 - x0; ++i) out[i] ^= m_gridXor;
        for (int x = firstLine; x < x1; x += p) out[x - x0] ^= m_gridXor;
    }
}

QImage TAreaPicture::Compose(const QRect& rect, int scale) const {
    const QRect r = rect & Rect();
    scale = std::max(scale, 1);
    QImage image(r.size() * scale, QImage::Format_RGB32);
    if (image.isNull()) return image;
    Compose(r, scale, reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4);
    return image;
}

/*
 * Rows are composed once at logical resolution and widened by repeating each
 * pixel scale times; the device rows of one logical row are copies. When the
 * ground is one colour every pixel row inside a cell row is the same, so only
 * the first of them is composed and the rest are copied: a whole screen then
 * costs little more than a memcpy.
 */
void TAreaPicture::Compose(const QRect& rect, int scale, QRgb* out, std::ptrdiff_t stride) const {
    if (rect.isEmpty()) return;
    const int p = Pitch(m_size);
    const int x0 = rect.left();
    const int x1 = rect.right() + 1;
    const int n = x1 - x0;
    const std::size_t deviceWidth = static_cast<std::size_t>(n) * static_cast<std::size_t>(scale);
    std::vector<QRgb> line(scale > 1 ? static_cast<std::size_t>(n) : 0);
    const bool uniformGround = !m_ground.Picture;
    int lastCellRow = -1;
    const QRgb* lastRow = nullptr;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        QRgb* dst = out + static_cast<std::ptrdiff_t>(y - rect.top()) * scale * stride;
        const int cellRow = y % p != 0 ? y / p : -1;
        if (uniformGround && cellRow >= 0 && cellRow == lastCellRow) {
            for (int k = 0; k < scale; ++k) std::copy_n(lastRow, deviceWidth, dst + k * stride);
            continue;
        }
        if (scale == 1) {
            ComposeRow(y, x0, x1, dst);
        } else {
            ComposeRow(y, x0, x1, line.data());
            QRgb* d = dst;
            for (int i = 0; i < n; ++i, d += scale) std::fill_n(d, scale, line[i]);
            for (int k = 1; k < scale; ++k) std::copy_n(dst, deviceWidth, dst + k * stride);
        }
        lastCellRow = cellRow;
        lastRow = dst;
    }
}

}  // namespace vorb
