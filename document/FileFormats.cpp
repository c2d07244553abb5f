// SPDX-License-Identifier: MIT
#include "FileFormats.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "AsciiCase.h"
#include "PatternDocument.h"
#include "Windows1251.h"

namespace vorb::formats {

namespace {

// Puts the .vorb reader and writer and those of the pattern formats behind one table, kFormats,
// whose entries callers find by file name or pattern format and use through function pointers. A
// read reports in two ways: FileStatus when the bytes could not be had, Refused when the format
// rejects them, and Ok needs both to be good. Pattern bytes become a pattern, then a text format,
// then an Area through MakeArea; a .vorb file gives its population directly. Writers return the
// bytes or the reason there are none.
TRead ReadVorb(std::string_view bytes, const TReadOptions&) {
    TRead read;
    read.Population = ReadPopulation(bytes);
    read.Refused = !read.Population.Ok();
    return read;
}

TRead ReadVorbFile(const std::string& path, const TReadOptions&) {
    TRead read;
    // Read as it goes: a damaged header is found before any of a large file
    // is in memory.
    read.Population = ReadPopulationFile(path);
    read.Refused = !read.Population.Ok();
    // Only a failed open becomes a file status, with Refused set as well. Other errors leave
    // FileStatus at Ok and are told by Population.Error. EINVAL is taken to mean that the path is
    // not a regular file.
    if (read.Population.Error == TReadError::CannotOpen) {
        read.SystemError = read.Population.SystemError;
        read.FileStatus = read.SystemError == EINVAL ? files::TReadStatus::NotRegular
                                                     : files::TReadStatus::OpenFailed;
    }
    return read;
}

// These two exceptions end here as errno values with Bytes left empty; others pass on to the
// caller.
TWritten WriteVorb(const TWriteInput& input) {
    TWritten written;
    try {
        written.Bytes = WritePopulation(input.FileState, input.Area);
    } catch (const std::length_error&) {
        // A Description past what the file can state.
        written.Error = EFBIG;
    } catch (const std::bad_alloc&) {
        written.Error = ENOMEM;
    }
    return written;
}

}  // namespace

// read.Pattern must hold a pattern, as it is used unchecked. Refused is set anew from the outcome:
// on failure Area is empty and Refusal says why, but the pattern stays in read.
void MakeArea(TRead& read, const TReadOptions& options) {
    read.Area = pattern::AreaOfPattern(*read.Pattern, options.Model, &read.Refusal, options.Size);
    read.Refused = !read.Area;
    if (read.Area) read.Area->Description = DescriptionOfComments(*read.Pattern);
}

namespace {

// Any pattern text is read, whatever its name says; the name's format counts
// only for a bare body, which has no mark of its own.
template <pattern::TFormat Named>
TRead ReadPattern(std::string_view bytes, const TReadOptions& options) {
    TRead read;
    read.Pattern = pattern::ReadPattern(bytes, &read.Refusal);
    read.Refused = !read.Pattern;
    if (!read.Pattern) return read;
    read.TextFormat = pattern::SniffFormat(bytes);
    // A mark in the text wins over the name: RLE text in a .cells file is still RLE if its mark is
    // found.
    if (!read.TextFormat) read.TextFormat = Named;
    if (options.MakeArea) MakeArea(read, options);
    return read;
}

// When the file cannot be had, Refused stays false and only FileStatus and SystemError tell of it.
// Otherwise the bytes take the same way as those handed to ReadPattern.
template <pattern::TFormat Named>
TRead ReadPatternFile(const std::string& path, const TReadOptions& options) {
    files::TFileBytes file = files::ReadRegularFile(path, pattern::kMaxPatternFileBytes);
    if (!file.ok()) {
        TRead read;
        read.FileStatus = file.Status;
        read.SystemError = file.Error;
        return read;
    }
    return ReadPattern<Named>(file.Bytes, options);
}

// A given pattern is written with its own comments, and both Area and Comments are ignored.
// Otherwise the living cells are taken, and Comments, even when empty, replace the Area's
// Description, which is converted from Windows-1251 to UTF-8.
template <pattern::TFormat Written>
TWritten WritePattern(const TWriteInput& input) {
    pattern::TPattern out;
    if (input.Pattern) {
        out = *input.Pattern;
    } else {
        out = pattern::PatternOfArea(input.Area);
        if (input.Comments) {
            out.Name = input.Comments->Name;
            out.Author = input.Comments->Author;
            out.Description = input.Comments->Description;
        } else {
            out.Description = windows1251::ToUtf8(input.Area.Description);
        }
    }
    TWritten written;
    written.Bytes = pattern::WriteReadablePattern(out, Written, &written.Refusal);
    return written;
}

// The largest size_t, so the table sets no limit.
constexpr std::size_t kNoBound = static_cast<std::size_t>(-1);

using pattern::TFormat;

// The .vorb entry has to stay first, because Vorb returns entry 0. Extensions must be in lower
// case, as FormatOfFileName lowers the name's before comparing.
const TFileFormat kFormats[] = {
    {"Vorb", {"vorb", ""}, std::nullopt, kNoBound, ReadVorb, ReadVorbFile, WriteVorb},
    {"RLE",
     {"rle", ""},
     TFormat::Rle,
     pattern::kMaxPatternFileBytes,
     ReadPattern<TFormat::Rle>,
     ReadPatternFile<TFormat::Rle>,
     WritePattern<TFormat::Rle>},
    {"plaintext",
     {"cells", ""},
     TFormat::Plaintext,
     pattern::kMaxPatternFileBytes,
     ReadPattern<TFormat::Plaintext>,
     ReadPatternFile<TFormat::Plaintext>,
     WritePattern<TFormat::Plaintext>},
    {"Life 1.06",
     {"lif", "life"},
     TFormat::Life106,
     pattern::kMaxPatternFileBytes,
     ReadPattern<TFormat::Life106>,
     ReadPatternFile<TFormat::Life106>,
     WritePattern<TFormat::Life106>},
};

}  // namespace

bool TRead::Ok() const {
    return FileStatus == files::TReadStatus::Ok && !Refused;
}

std::span<const TFileFormat> Formats() {
    return kFormats;
}

const TFileFormat& Vorb() {
    return kFormats[0];
}

const TFileFormat& FormatOf(std::optional<pattern::TFormat> pattern) {
    if (!pattern) return Vorb();
    // No entry carries Life 1.05; without this step the search would fail and give the .vorb
    // format.
    const TFormat written = *pattern == TFormat::Life105 ? TFormat::Life106 : *pattern;
    for (const TFileFormat& format : kFormats)
        if (format.Pattern == written) return format;
    return Vorb();
}

// "old.v2/GLIDER.LIF" loses its folder, gives "LIF", then "lif", and finds Life 1.06. Cutting the
// folder first keeps its dots from counting. The result points into the static table and is not to
// be freed.
const TFileFormat* FormatOfFileName(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    std::string ext(fileName.substr(dot + 1));
    for (char& ch : ext) ch = AsciiLower(ch);
    for (const TFileFormat& format : kFormats) {
        // A name ending in a dot has an empty extension, which would match the "" filler of the
        // first entry.
        if (ext.empty()) break;
        if (std::find(format.Extensions.begin(), format.Extensions.end(), ext) !=
            format.Extensions.end())
            return &format;
    }
    return nullptr;
}

std::string DescriptionOfComments(const pattern::TPattern& pattern) {
    return windows1251::FromUtf8(pattern::CommentText(pattern));
}

}  // namespace vorb::formats
