// SPDX-License-Identifier: MIT
#include "FileHeader.h"

#include <algorithm>
#include <cstring>

namespace vorb {

namespace {
// Moves the header between its 28 bytes and the record, field by field at fixed offsets, so
// neither padding nor the machine's byte order matters. The length byte comes first, then 16 title
// characters, 3 alignment bytes and the two counts. ToBytes and FromBytes mirror each other, so an
// unchanged record gives back the bytes it was read from, even a length byte above 16.
constexpr std::size_t kTitleOffset = 1;
constexpr std::size_t kAlignmentOffset = kTitleOffset + kTitleCapacity;
constexpr std::size_t kColCountOffset = 20;
constexpr std::size_t kRowCountOffset = 24;
}  // namespace

std::string TPopulationHeader::Title() const {
    // A length byte of 200 still gives 16 characters, so the read stays inside the array.
    const std::size_t n = std::min<std::size_t>(TitleLength, kTitleCapacity);
    return std::string(reinterpret_cast<const char*>(TitleChars.data()), n);
}

void TPopulationHeader::SetTitle(std::string_view title) {
    const std::size_t n = std::min(title.size(), kTitleCapacity);
    TitleLength = static_cast<std::uint8_t>(n);
    // "VORB Data" sets the length to 9 and overwrites characters 0 to 8; 9 to 15 stay.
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

}  // namespace vorb
