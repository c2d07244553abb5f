// SPDX-License-Identifier: MIT
#include "PopulationFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "RegularFile.h"

namespace vorb {

namespace {

// Size of the description length field. It must match the 32-bit integer LoadInt32 and StoreInt32
// handle, and both Parse's size checks and WritePopulation's buffer size count it.
constexpr std::size_t kLengthSize = 4;

// Does not own the bytes, so they must outlive it. Parse is a template over the source: this class
// and TFileSource need the same Remaining and Read, but no common base.
class TMemorySource {
public:
    explicit TMemorySource(std::string_view data)
        : m_data(reinterpret_cast<const std::uint8_t*>(data.data())),
          m_size(static_cast<std::uint64_t>(data.size())) {}

    std::uint64_t Remaining() const { return m_size - m_pos; }
    bool Read(std::uint8_t* dst, std::size_t n) {
        // m_pos never passes m_size, so Remaining cannot wrap, and comparing n with it avoids a
        // sum that could overflow. A refused read copies nothing and leaves the position alone.
        if (n > Remaining()) return false;
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (n > 0) std::memcpy(dst, m_data + m_pos, n);
        m_pos += n;
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::uint64_t m_size;
    std::uint64_t m_pos = 0;
};

// Owns the descriptor from construction on and closes it once; a copy would close the same number
// a second time. m_pos starts at 0, so the descriptor must stand at the file's start.
class TFileSource {
public:
    explicit TFileSource(int fd) : m_fd(fd) {}
    ~TFileSource() { ::close(m_fd); }
    TFileSource(const TFileSource&) = delete;
    TFileSource& operator=(const TFileSource&) = delete;

    // Only as good as the file's size; a file that shrinks under us makes a
    // later Read fail instead.
    std::uint64_t Remaining() const {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0 || st.st_size < 0) return 0;
        const auto size = static_cast<std::uint64_t>(st.st_size);
        // A file cut to less than what was already read would make the unsigned difference wrap to
        // a huge value.
        return size > m_pos ? size - m_pos : 0;
    }
    bool Read(std::uint8_t* dst, std::size_t n) {
        // read() may deliver fewer bytes than asked, so the loop goes on until n is used up. With
        // n above 0, a result of 0 means the file has ended. A failed call may already have filled
        // part of dst and moved m_pos.
        while (n > 0) {
            const ssize_t got = ::read(m_fd, dst, n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            dst += got;
            n -= static_cast<std::size_t>(got);
            m_pos += static_cast<std::uint64_t>(got);
        }
        return true;
    }

private:
    int m_fd;
    std::uint64_t m_pos = 0;
};

// Population stays at its defaults, so cells read before a failure are dropped with Parse's local
// result.
TReadResult Failure(TReadError error) {
    TReadResult result;
    result.Error = error;
    return result;
}

// Takes the parts strictly in file order, since a source only moves forward: header, cells,
// description length, description. Each size is compared with Remaining before its storage is
// made.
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
        // For 3 x 2 cells, 28 + 6 + 4 = 38 bytes is the least accepted: 33 bytes end here with
        // ShortCells, 37 at the next check with ShortDescription. This check must stay first, or
        // the subtraction there could wrap.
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
        // A length of 0 or less is no failure; the description just stays empty.
        if (d > 0) {
            const auto n = static_cast<std::size_t>(d);
            // Must come before the resize, so that a small file stating a length near 2^31
            // allocates nothing.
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

TReadResult ReadPopulation(std::string_view data) noexcept {
    TMemorySource source(data);
    return Parse(source);
}

TReadResult ReadPopulationFile(const std::string& path) noexcept {
    try {
        // Opened by the name's own bytes, without blocking and checked first:
        // a FIFO would hang open() or read(), a device could be endless.
        const int fd = files::OpenRegularFile(path);
        if (fd < 0) {
            TReadResult failed = Failure(TReadError::CannotOpen);
            failed.SystemError = errno;
            return failed;
        }
        // From here the source closes fd, whichever way Parse returns.
        TFileSource source(fd);
        return Parse(source);
    } catch (const std::exception&) {
        return Failure(TReadError::OutOfMemory);
    }
}

// Consumes the population: cells and Description are moved out. The header's counts must match the
// grid, as Parse makes them, because WritePopulation asserts that the Area and its cells agree.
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

std::string WritePopulation(TPopulationFileState& state, const TArea& area) {
    const TAnimals& cells = area.cells;
    // The grid's own size is written so the file always holds what it claims.
    assert(cells.ColCount() == area.ColCount && cells.RowCount() == area.RowCount);
    // Checked before the header is touched; it also makes the cast to 32 bits below lossless.
    if (area.Description.size() >
        static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("Description too long for a population file");

    state.Header.SetTitle(state.FileTitle);
    state.Header.ColCount = cells.ColCount();
    state.Header.RowCount = cells.RowCount();

    const auto rows = static_cast<std::size_t>(cells.RowCount());
    const std::size_t cellBytes = static_cast<std::size_t>(cells.ColCount()) * rows;
    // The exact file size: 3 x 2 cells with a 3-byte description give 28 + 6 + 4 + 3 = 41. The
    // writes below advance p through this buffer without bounds checks, so a new field must be
    // added to the sum too.
    std::string out(kPopulationHeaderSize + cellBytes + kLengthSize + area.Description.size(),
                    '\0');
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

files::TWriteResult WritePopulationFile(const std::string& path, TPopulationFileState& state,
                                        const TArea& area) {
    // The whole file is built in memory first, so a failure to build it returns before the path is
    // used.
    std::string bytes;
    try {
        bytes = WritePopulation(state, area);
    } catch (const std::length_error&) {
        // A Description past what the file can state: the system's own words.
        return {files::TWriteStatus::Failed, EFBIG};
    } catch (const std::bad_alloc&) {
        return {files::TWriteStatus::Failed, ENOMEM};
    }
    return files::WriteFileSafely(path, bytes);
}

}  // namespace vorb
