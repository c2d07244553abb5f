// SPDX-License-Identifier: MIT
// The .vorb population file, byte by byte (integers are 32-bit signed, least
// significant byte first):
//
//   0   1   title length, 0..16
//   1   16  title characters; those beyond the length carry no meaning
//   17  3   alignment, no meaning
//   20  4   ColCount
//   24  4   RowCount
//   28  ColCount x RowCount  one State byte per cell, column 0 rows 0.., then column 1 ...
//   ..  4   description length D
//   ..  D   the Description's bytes (Windows-1251), no terminator
//
// Nothing follows; bytes after the description are never read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Area.h"
#include "Cells.h"
#include "FileHeader.h"
#include "SafeWrite.h"

namespace vorb {

enum class TReadError {
    None,
    CannotOpen,        // the file could not be opened (the current tool stays as it is)
    ShortHeader,       // fewer than 28 bytes
    BadCount,          // a count of 0 or less
    ShortCells,        // the data ends inside the cells
    ShortDescription,  // the data ends inside the description length or the description
    OutOfMemory,       // no storage for the stated size
};

// A population as read, apart from the document, so that a failed read leaves
// the open document exactly as it was.
struct TPopulation {
    TPopulationHeader Header;
    // Header.ColCount x Header.RowCount; State and Pending both hold the file's byte.
    TAnimals cells;
    // Cells whose byte is 3 or more (1 and 2 are kept but are not alive).
    std::int32_t Number = 0;
    // The file's bytes; empty for a length of 0 or less.
    std::string Description;
};

struct TReadResult {
    TReadError Error = TReadError::None;
    // errno for CannotOpen: EINVAL when the name holds anything but a regular file.
    int SystemError = 0;
    TPopulation Population;  // empty unless Ok()
    bool Ok() const { return Error == TReadError::None; }
};

// Reads a whole file held in memory. Every failure comes back as an error code;
// nothing is thrown. The counts are checked against the bytes present before
// any storage is made, so a small file claiming a huge Area fails at once.
// Counts above the Properties dialog's 1024 are accepted: the file holds every
// cell it claims, so the storage is bounded by the file itself.
TReadResult ReadPopulation(std::string_view data) noexcept;
// The same for a file on disk, named by the file system's bytes; reads only as
// far as the description ends. Anything but a regular file (a FIFO, a device)
// is never read and gives CannotOpen.
TReadResult ReadPopulationFile(const std::string& path) noexcept;

// Makes a read population the document: size, cells, Number and Description,
// with Generation 0; the Model and the rule stay. The header becomes the run's
// record and its title the next save's FileTitle. Only the title's few bytes
// are allocated, before anything changes.
void ApplyPopulation(TPopulation&& population, TArea& area, TPopulationFileState& state);

// Fills the run's header from FileTitle and the Area's size, then gives the
// file's bytes. Throws std::length_error for a Description longer than a file
// can state (over 2^31 - 1 bytes).
std::string WritePopulation(TPopulationFileState& state, const TArea& area);

// Writes the file (named by the file system's bytes) through
// files::WriteFileSafely: a failure leaves an existing file as it was, and
// anything but a regular file is refused unopened. A Description past what
// the file can state fails with EFBIG, storage that cannot be had with ENOMEM.
files::TWriteResult WritePopulationFile(const std::string& path, TPopulationFileState& state,
                                        const TArea& area);

}  // namespace vorb
