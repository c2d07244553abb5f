// SPDX-License-Identifier: MIT
// Painting the step's cells into a plane of one code byte per cell, for
// painters that keep one: a word of 64 rows at a time.
#pragma once

#include <bit>
#include <cstdint>

#include "Cells.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorb {

// The plane's codes for the step's csVacate and csBorn; every aged code the
// step sends (csAgeFirst..254) is its own code in the plane.
struct TCodeMap {
    std::uint8_t Vacate;
    std::uint8_t Born;
};

// paint(c, row + i, pending[i]) for every set bit i of bits, lowest first: a
// word of cells handed to a painter that takes them one by one.
template <class P>
void PaintEachCell(P& paint, int c, int row, std::uint64_t bits, const std::uint8_t* pending) {
    for (; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        paint(c, row + i, pending[i]);
    }
}

inline std::uint8_t PlaneCode(std::uint8_t pending, TCodeMap map) {
    return pending == csVacate ? map.Vacate : pending == csBorn ? map.Born : pending;
}

// codes[i] = PlaneCode(pending[i]) for every set bit i of bits; the other
// codes keep theirs. For words with many cells to paint: all 64 bytes at codes
// and at pending must be readable, and codes' writable by this thread alone,
// for selects over all 64.
inline void PaintCodeWord(std::uint8_t* codes, std::uint64_t bits, const std::uint8_t* pending,
                          TCodeMap map) {
#if defined(__SSE2__)
    const __m128i vacateCode = _mm_set1_epi8(static_cast<char>(csVacate));
    const __m128i bornCode = _mm_set1_epi8(static_cast<char>(csBorn));
    const __m128i vacate = _mm_set1_epi8(static_cast<char>(map.Vacate));
    const __m128i born = _mm_set1_epi8(static_cast<char>(map.Born));
    const __m128i select = _mm_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    for (int k = 0; k < 4; ++k) {
        // Byte j of the mask all ones where bit j of these 16 is set.
        __m128i m = _mm_cvtsi32_si128(static_cast<int>((bits >> (16 * k)) & 0xFFFF));
        m = _mm_unpacklo_epi8(m, m);
        m = _mm_unpacklo_epi16(m, m);
        m = _mm_unpacklo_epi32(m, m);
        m = _mm_cmpeq_epi8(_mm_and_si128(m, select), select);
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pending + 16 * k));
        const __m128i isVacate = _mm_cmpeq_epi8(p, vacateCode);
        const __m128i isBorn = _mm_cmpeq_epi8(p, bornCode);
        __m128i v = _mm_or_si128(_mm_and_si128(isVacate, vacate), _mm_andnot_si128(isVacate, p));
        v = _mm_or_si128(_mm_and_si128(isBorn, born), _mm_andnot_si128(isBorn, v));
        __m128i* at = reinterpret_cast<__m128i*>(codes + 16 * k);
        const __m128i old = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(m, v), _mm_andnot_si128(m, old)));
    }
#else
    for (; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        codes[i] = PlaneCode(pending[i], map);
    }
#endif
}

}  // namespace vorb
