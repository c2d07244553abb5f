// SPDX-License-Identifier: MIT
// The files a document opens from and saves to, in one table: the .vorb
// population file and the Life community's pattern files. The window, the
// command line and the script commands find a file's format here by its name
// and read and write through it, free of Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "Area.h"
#include "FileHeader.h"
#include "PatternFormats.h"
#include "PopulationFile.h"
#include "RegularFile.h"

namespace vorb::formats {

// How the Area a pattern opens in is made.
struct TReadOptions {
    // The model of an Area for a pattern without a grid of its own.
    std::uint8_t Model = TArea{}.Model;
    // That Area's size where given, as AreaOfPattern takes it.
    std::optional<std::pair<std::int32_t, std::int32_t>> Size;
    // False when the pattern alone is wanted: no Area is made.
    bool MakeArea = true;
};

// What a file's bytes gave.
struct TRead {
    // The file itself: Ok, or why its bytes could not be had; SystemError is
    // errno for OpenFailed and ReadFailed.
    files::TReadStatus FileStatus = files::TReadStatus::Ok;
    int SystemError = 0;
    // A .vorb file: the population, or why it is refused (CannotOpen where
    // FileStatus says why).
    TReadResult Population;
    // A pattern file: the pattern, the Area made for it (its Description the
    // comments in Windows-1251) and the format its text is in, Life 1.05 told
    // from 1.06 and a bare body taken as its name's; or why it is refused.
    std::optional<pattern::TPattern> Pattern;
    std::optional<TArea> Area;
    std::optional<pattern::TFormat> TextFormat;
    pattern::TRefusal Refusal;
    // The format refused the bytes: Population.Error or Refusal says why.
    bool Refused = false;

    bool Opened() const {
        return FileStatus != files::TReadStatus::OpenFailed &&
               FileStatus != files::TReadStatus::NotRegular;
    }
    bool Ok() const;
};

// A pattern file's comments by kind, UTF-8 (see TPattern).
struct TComments {
    std::string Name;
    std::string Author;
    std::string Description;
};

// The document to write.
struct TWriteInput {
    // A .vorb file's header, filled in from the Area as it is written.
    TPopulationFileState& FileState;
    const TArea& Area;
    // A pattern file's comments; without them the Area's Description is the
    // other comments.
    const TComments* Comments = nullptr;
    // A pattern written as it stands instead of the Area's living cells.
    const pattern::TPattern* Pattern = nullptr;
};

// The file's bytes, or why there are none: Error (errno) for a .vorb file
// that cannot be made, Refusal for a pattern that would not read back.
struct TWritten {
    std::optional<std::string> Bytes;
    int Error = 0;
    pattern::TRefusal Refusal;
};

struct TFileFormat {
    std::string_view Name;
    // Lower case, without the dot; "" where there are fewer.
    std::array<std::string_view, 2> Extensions;
    // The pattern format, nothing for a .vorb file.
    std::optional<pattern::TFormat> Pattern;
    // The most of a file read: a .vorb file is read only as far as it says
    // it goes, a pattern file whole.
    std::size_t MaxFileBytes;
    TRead (*Read)(std::string_view bytes, const TReadOptions& options);
    // Reads the file named by the file system's bytes: never anything but a
    // regular file, never past MaxFileBytes.
    TRead (*ReadFile)(const std::string& path, const TReadOptions& options);
    TWritten (*Write)(const TWriteInput& input);

    bool IsPattern() const { return Pattern.has_value(); }
};

// .vorb, RLE, plaintext and Life 1.06, which also reads Life 1.05.
std::span<const TFileFormat> Formats();
const TFileFormat& Vorb();
// The entry that writes a pattern format (Life 1.05 is written as 1.06), or
// the .vorb file for none.
const TFileFormat& FormatOf(std::optional<pattern::TFormat> pattern);
// The format a file name's extension names (any case), or nothing.
const TFileFormat* FormatOfFileName(std::string_view fileName);

// Makes the Area for a read pattern (read.Pattern) as Read does, for a
// caller that first looked at the pattern alone.
void MakeArea(TRead& read, const TReadOptions& options);

// What the document's Description holds of a pattern's comments: their
// characters that Windows-1251 has, the kinds' lines in order.
std::string DescriptionOfComments(const pattern::TPattern& pattern);

}  // namespace vorb::formats
