// SPDX-License-Identifier: MIT
// A file rewritten in place has no second copy on the disk while the new
// bytes go over the old: a killed process or a power cut would leave it half
// new. So its old contents are first kept in the user's state folder, with a
// record of the file they belong to, and removed once the new contents are on
// the disk; the next start puts back whatever an interrupted save left there.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace vorb::files {

// $XDG_STATE_HOME/vorb, or ~/.local/state/vorb when it is unset or not
// absolute, read from the environment at every call.
std::string StateFolder();

// The kept old contents of one file while it is rewritten. A live process
// holds a lock on the copy, so that a start meanwhile leaves it alone.
class TOldContents {
public:
    TOldContents() = default;
    TOldContents(const TOldContents&) = delete;
    TOldContents& operator=(const TOldContents&) = delete;
    // Lets go of the copy; unless Drop() came first it stays for the next start.
    ~TOldContents();

    // Copies the contents of fd, the regular file st at the absolute path,
    // into folder (made 0700 where missing) with its record, both on the disk
    // when it returns; 0, or errno when they could not be kept.
    int Keep(const std::string& folder, const std::string& path, int fd, const struct stat& st);
    // The kept bytes back over fd, which is cut to their length and synced;
    // 0 or errno.
    int PutBack(int fd) const;
    // Removes the copy and its record: the file holds whole contents again.
    void Drop();

private:
    void Close();

    std::string m_folder;
    std::string m_id;
    int m_copy = -1;
    off_t m_size = 0;
};

enum class TRecoveryOutcome {
    Restored,  // the old contents are back in the file
    Replaced,  // the file is gone, or another file has its name: left alone
    Failed,    // the old contents could not be put back
};

struct TRecovery {
    TRecoveryOutcome Outcome = TRecoveryOutcome::Restored;
    std::string Path;  // the file whose save was interrupted
    std::string Kept;  // unless restored: the copy of its old contents
    int Error = 0;     // Failed: errno
};

// Puts back the old contents of each interrupted save found in folder into its
// file, when that is still the same file (device and inode). A copy that is
// not put back is renamed to Kept (its id and the file's name) and never
// looked at again, so each save is told of once. Saves under way in other
// processes are left alone.
std::vector<TRecovery> RestoreInterruptedSaves(const std::string& folder = StateFolder());

}  // namespace vorb::files
