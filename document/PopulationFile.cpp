#include "PopulationFile.h"

#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "FileNames.h"
#include "RegularFile.h"

namespace vorb {

namespace {

constexpr std::size_t kTitleOffset = 1;
constexpr std::size_t kAlignmentOffset = kTitleOffset + kTitleCapacity;
constexpr std::size_t kColCountOffset = 20;
constexpr std::size_t kRowCountOffset = 24;
constexpr std::size_t kLengthSize = 4;

std::int32_t LoadInt32(const std::uint8_t* p) {
    const std::uint32_t v = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                            std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    return static_cast<std::int32_t>(v);
}

void StoreInt32(std::uint8_t* p, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class TMemorySource {
public:
    explicit TMemorySource(QByteArrayView data)
        : m_data(reinterpret_cast<const std::uint8_t*>(data.data())),
          m_size(static_cast<std::uint64_t>(data.size())) {}

    std::uint64_t Remaining() const { return m_size - m_pos; }
    bool Read(std::uint8_t* dst, std::size_t n) {
        if (n > Remaining()) return false;
        if (n > 0) std::memcpy(dst, m_data + m_pos, n);
        m_pos += n;
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::uint64_t m_size;
    std::uint64_t m_pos = 0;
};

class TFileSource {
public:
    explicit TFileSource(QFile& file) : m_file(file) {}

    // Only as good as the file's size; a file that shrinks under us makes a
    // later Read fail instead.
    std::uint64_t Remaining() const {
        const qint64 left = m_file.size() - m_file.pos();
        return left > 0 ? static_cast<std::uint64_t>(left) : 0;
    }
    bool Read(std::uint8_t* dst, std::size_t n) {
        if (n == 0) return true;
        const auto want = static_cast<qint64>(n);
        return m_file.read(reinterpret_cast<char*>(dst), want) == want;
    }

private:
    QFile& m_file;
};

TReadResult Failure(TReadError error) {
    TReadResult result;
    result.Error = error;
    return result;
}

template <class Source>
TReadResult Parse(Source& source) noexcept {
    try {
        std::array<std::uint8_t, kPopulationHeaderSize> raw{};
        if (!source.Read(raw.data(), raw.size())) return Failure(TReadError::ShortHeader);
        TReadResult result;
        TPopulation& p = result.Population;
        p.Header = TPopulationHeader::FromBytes(raw);
        const std::int32_t cols = p.Header.ColCount;
        const std::int32_t rows = p.Header.RowCount;
        // An Area without columns or rows could not be shown or edited; such a
        // file is refused like a damaged one.
        if (cols <= 0 || rows <= 0) return Failure(TReadError::BadCount);

        // Both counts are below 2^31, so the product cannot overflow 64 bits.
        const std::uint64_t cellBytes = static_cast<std::uint64_t>(cols) * rows;
        if (source.Remaining() < cellBytes) return Failure(TReadError::ShortCells);
        if (source.Remaining() - cellBytes < kLengthSize)
            return Failure(TReadError::ShortDescription);

        p.cells = TAnimals(cols, rows);
        for (int c = 0; c < cols; ++c) {
            std::uint8_t* state = p.cells.MutableStateColumn(c);
            if (!source.Read(state, static_cast<std::size_t>(rows)))
                return Failure(TReadError::ShortCells);
            std::memcpy(p.cells.MutablePendingColumn(c), state, static_cast<std::size_t>(rows));
        }
        p.Number = CountAnimals(p.cells);

        std::array<std::uint8_t, kLengthSize> length{};
        if (!source.Read(length.data(), length.size()))
            return Failure(TReadError::ShortDescription);
        const std::int32_t d = LoadInt32(length.data());
        if (d > 0) {
            const auto n = static_cast<std::size_t>(d);
            if (source.Remaining() < n) return Failure(TReadError::ShortDescription);
            p.Description.resize(n);
            if (!source.Read(reinterpret_cast<std::uint8_t*>(p.Description.data()), n))
                return Failure(TReadError::ShortDescription);
        }
        return result;
    } catch (const std::exception&) {
        // bad_alloc or length_error from the cell or description storage.
        return Failure(TReadError::OutOfMemory);
    }
}

}  // namespace

std::string TPopulationHeader::Title() const {
    const std::size_t n = std::min<std::size_t>(TitleLength, kTitleCapacity);
    return std::string(reinterpret_cast<const char*>(TitleChars.data()), n);
}

void TPopulationHeader::SetTitle(std::string_view title) {
    const std::size_t n = std::min(title.size(), kTitleCapacity);
    TitleLength = static_cast<std::uint8_t>(n);
    std::memcpy(TitleChars.data(), title.data(), n);
}

std::array<std::uint8_t, kPopulationHeaderSize> TPopulationHeader::ToBytes() const {
    std::array<std::uint8_t, kPopulationHeaderSize> b{};
    b[0] = TitleLength;
    std::copy(TitleChars.begin(), TitleChars.end(), b.begin() + kTitleOffset);
    std::copy(Alignment.begin(), Alignment.end(), b.begin() + kAlignmentOffset);
    StoreInt32(b.data() + kColCountOffset, ColCount);
    StoreInt32(b.data() + kRowCountOffset, RowCount);
    return b;
}

TPopulationHeader TPopulationHeader::FromBytes(
    const std::array<std::uint8_t, kPopulationHeaderSize>& b) {
    TPopulationHeader h;
    h.TitleLength = b[0];
    std::copy_n(b.begin() + kTitleOffset, kTitleCapacity, h.TitleChars.begin());
    std::copy_n(b.begin() + kAlignmentOffset, h.Alignment.size(), h.Alignment.begin());
    h.ColCount = LoadInt32(b.data() + kColCountOffset);
    h.RowCount = LoadInt32(b.data() + kRowCountOffset);
    return h;
}

TReadResult ReadPopulation(QByteArrayView data) noexcept {
    TMemorySource source(data);
    return Parse(source);
}

TReadResult ReadPopulationFile(const QString& path) noexcept {
    try {
        // Opened by the name's own bytes (QFile would re-encode a name that is not
        // valid UTF-8), without blocking and checked first: a FIFO would hang
        // open() or read(), a device could be endless.
        const int fd = files::OpenRegularFile(NativePath(path));
        if (fd < 0) return Failure(TReadError::CannotOpen);
        QFile file;
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return Failure(TReadError::CannotOpen);
        }
        TFileSource source(file);
        return Parse(source);
    } catch (const std::exception&) {
        return Failure(TReadError::OutOfMemory);
    }
}

void ApplyPopulation(TPopulation&& population, TArea& area, TPopulationFileState& state) {
    // The only step that can fail comes first, so nothing is half applied.
    std::string title = population.Header.Title();
    state.Header = population.Header;
    state.FileTitle = std::move(title);
    area.ColCount = population.Header.ColCount;
    area.RowCount = population.Header.RowCount;
    area.cells = std::move(population.cells);
    area.Number = population.Number;
    area.Description = std::move(population.Description);
    area.Generation = 0;
}

QByteArray WritePopulation(TPopulationFileState& state, const TArea& area) {
    const TAnimals& cells = area.cells;
    // The grid's own size is written so the file always holds what it claims.
    assert(cells.ColCount() == area.ColCount && cells.RowCount() == area.RowCount);
    if (area.Description.size() >
        static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("Description too long for a population file");

    state.Header.SetTitle(state.FileTitle);
    state.Header.ColCount = cells.ColCount();
    state.Header.RowCount = cells.RowCount();

    const auto rows = static_cast<std::size_t>(cells.RowCount());
    const std::size_t cellBytes = static_cast<std::size_t>(cells.ColCount()) * rows;
    QByteArray out;
    out.resize(static_cast<qsizetype>(kPopulationHeaderSize + cellBytes + kLengthSize +
                                      area.Description.size()));
    auto* p = reinterpret_cast<std::uint8_t*>(out.data());
    const auto header = state.Header.ToBytes();
    p = std::copy(header.begin(), header.end(), p);
    for (int c = 0; c < cells.ColCount(); ++c) {
        if (rows > 0) std::memcpy(p, cells.StateColumn(c), rows);
        p += rows;
    }
    StoreInt32(p, static_cast<std::int32_t>(area.Description.size()));
    p += kLengthSize;
    if (!area.Description.empty()) std::memcpy(p, area.Description.data(), area.Description.size());
    return out;
}

TSaveResult WritePopulationFile(const QString& path, TPopulationFileState& state,
                                const TArea& area) {
    TSaveResult result;
    QByteArray bytes;
    try {
        bytes = WritePopulation(state, area);
    } catch (const std::exception& e) {
        result.Status = files::TWriteStatus::Failed;
        result.ErrorText = QString::fromLocal8Bit(e.what());
        return result;
    }
    const files::TWriteResult written = files::WriteFileSafely(
        NativePath(path),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    result.Status = written.Status;
    if (written.Status == files::TWriteStatus::Failed)
        result.ErrorText = QString::fromLocal8Bit(std::strerror(written.Error));
    return result;
}

}  // namespace vorb
