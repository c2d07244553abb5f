// SPDX-License-Identifier: MIT
// Replacing a file's contents without ever leaving a half-written file in
// place of a good one, and without opening anything but a regular file
// (a FIFO or a device would block or swallow the bytes).
#pragma once

#include <string>
#include <string_view>

namespace vorb::files {

enum class TWriteStatus {
    Ok,
    NotRegular,  // the name holds a FIFO, device, socket, folder or dangling link
    Failed,      // Error holds errno
};

struct TWriteResult {
    TWriteStatus Status = TWriteStatus::Ok;
    int Error = 0;
    bool ok() const { return Status == TWriteStatus::Ok; }
};

// Writes bytes as the whole new contents of path (a link is followed and
// stays a link). The bytes go to a new file beside the old one, which takes
// its place only once it is on the disk; the save is done once the folder
// holding the new name is on the disk too, so that a power cut leaves the
// old file or the new one. A failing fsync() or close() fails the save. When the folder may not be
// written but the file may, the file is rewritten in place instead, with its old contents kept in
// the user's state folder until the new ones are on the disk (see SaveRecovery.h); with nowhere to
// keep them the save is refused. Either way a failure leaves the old file as it was, and a killed
// process leaves it whole, old or new, once the next start has run. A file made read-only is
// refused (EACCES), even to root. The new files that killed saves left beside their targets in the
// folder are removed first.
TWriteResult WriteFileSafely(const std::string& path, std::string_view bytes);

}  // namespace vorb::files
