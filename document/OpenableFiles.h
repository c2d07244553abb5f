// SPDX-License-Identifier: MIT
// Which files the program opens, told by the name alone: one whose extension
// (in any ASCII case) is a format's of the table of file formats, a
// population file (.vorb) or a Life pattern (.rle, .cells, .lif, .life). The
// name is the file system's bytes; a path's folders do not count.
#pragma once

#include <string_view>

namespace vorb {

bool IsVorbFileName(std::string_view fileName);
bool IsOpenableFileName(std::string_view fileName);

}  // namespace vorb
