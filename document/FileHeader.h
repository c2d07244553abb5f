// SPDX-License-Identifier: MIT
// The header of a .vorb file as one record, and the run's memory of it;
// free of Qt, so the document holds it without the codec.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorb {

inline constexpr std::size_t kPopulationHeaderSize = 28;
inline constexpr std::size_t kTitleCapacity = 16;
inline constexpr std::string_view kDefaultFileTitle = "VORB Data";

// The first 28 bytes of a file as one record. The program keeps one for its
// whole run: the bytes without meaning hold zero until a file is read, then
// whatever that file had there, and every save writes them back unchanged.
struct TPopulationHeader {
    std::uint8_t TitleLength = 0;
    std::array<std::uint8_t, kTitleCapacity> TitleChars{};
    std::array<std::uint8_t, 3> Alignment{};
    std::int32_t ColCount = 0;
    std::int32_t RowCount = 0;

    // The stored title: at most 16 characters whatever the length byte says.
    std::string Title() const;
    // The first 16 characters of title; the character bytes past its end keep
    // what they hold.
    void SetTitle(std::string_view title);

    std::array<std::uint8_t, kPopulationHeaderSize> ToBytes() const;
    static TPopulationHeader FromBytes(
        const std::array<std::uint8_t, kPopulationHeaderSize>& bytes);

    friend bool operator==(const TPopulationHeader&, const TPopulationHeader&) = default;
};

// What the program remembers of population files between commands.
struct TPopulationFileState {
    TPopulationHeader Header;
    // The next save's title, as raw bytes; every successful read replaces it.
    std::string FileTitle{kDefaultFileTitle};
};

// Integers in files are 32-bit signed, least significant byte first.
inline std::int32_t LoadInt32(const std::uint8_t* p) {
    const std::uint32_t v = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                            std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    return static_cast<std::int32_t>(v);
}

inline void StoreInt32(std::uint8_t* p, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace vorb
