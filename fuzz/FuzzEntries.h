// SPDX-License-Identifier: MIT
// The fuzz targets' entry functions, shared by the libFuzzer binaries and the
// regression runner. Each takes one input of any bytes, must neither crash nor
// leak on it, and aborts when a property of the code under test fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorb::fuzz {

using TEntry = int (*)(const std::uint8_t* data, std::size_t size);

// A .vorb file's bytes: read, then applied, stepped and written back.
int Population(const std::uint8_t* data, std::size_t size);
// Arguments split at NUL bytes, checked in a folder with a few files.
int CommandLine(const std::uint8_t* data, std::size_t size);
// A settings file's bytes, loaded through the settings store.
int Settings(const std::uint8_t* data, std::size_t size);
// A background picture: the first byte picks the file's extension and the
// target size, the rest is the file.
int Picture(const std::uint8_t* data, std::size_t size);
// A metafile drawn in this process, without the picture sandbox.
int Metafile(const std::uint8_t* data, std::size_t size);
// A Life pattern file: read, written back in every format, made a document.
int Pattern(const std::uint8_t* data, std::size_t size);

struct TTarget {
    std::string_view Name;  // the folder under fuzz/corpus and fuzz/regressions
    TEntry Entry;
};

inline constexpr TTarget kTargets[] = {
    {"population", Population}, {"command_line", CommandLine}, {"settings", Settings},
    {"picture", Picture},       {"metafile", Metafile},        {"pattern", Pattern},
};

// Makes the process ready for every entry: a Qt application on the offscreen
// platform, and a private temporary folder that XDG_CONFIG_HOME, XDG_DATA_HOME
// and the current folder point into. Called once, before the first input.
void Prepare();

// Stops the process with a message when a property fails.
[[noreturn]] void Fail(const char* what);
inline void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

}  // namespace vorb::fuzz
