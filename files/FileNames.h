// SPDX-License-Identifier: MIT
// File names are the file system's bytes. Text of a name is UTF-16 decoded
// from UTF-8, and a decoder that turned every byte that is not valid UTF-8
// into U+FFFD would leave such a file unopenable. Here each such byte is kept
// as a lone low surrogate U+DC80..U+DCFF (Python's "surrogateescape"): the
// name survives the trip to text and back, and shows as well as the font can.
#pragma once

#include <string>
#include <string_view>

namespace vorb::files {

std::u16string DecodeFileName(std::string_view bytes);
// A lone surrogate other than an escaped byte, which no name holds, becomes "?".
std::string EncodeFileName(std::u16string_view name);

// The length of the valid UTF-8 sequence at bytes[i], with its code point, or
// 0 when it is not one (a stray byte, a cut sequence, an overlong form, a
// surrogate, beyond U+10FFFF).
int Utf8Sequence(std::string_view bytes, std::size_t i, char32_t& codePoint);
// The code point as UTF-8, appended to out.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace vorb::files
