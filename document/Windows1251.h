// SPDX-License-Identifier: MIT
// The Description's 8-bit character set: Windows-1251 (ASCII and Cyrillic).
//
// The document keeps the file's bytes; these turn them into text for showing
// and editing and back. Every byte 0..255 survives bytes -> text -> bytes,
// including 0x98, which the set leaves undefined and which becomes U+0098.
#pragma once

#include <string>
#include <string_view>

namespace vorb::windows1251 {

// One UTF-16 unit per byte: every character of the set is in the Basic
// Multilingual Plane.
std::u16string Decode(std::string_view bytes);
// A character the set cannot hold becomes "?" (one per character, also for
// characters outside the Basic Multilingual Plane and lone surrogates).
std::string Encode(std::u16string_view text);

// The same to and from UTF-8, the pattern files' comments. Each byte outside
// a valid UTF-8 sequence is a character the set cannot hold; a byte order
// mark at the start is no character at all.
std::string ToUtf8(std::string_view bytes);
std::string FromUtf8(std::string_view text);

}  // namespace vorb::windows1251
