// SPDX-License-Identifier: MIT
// The recent files as data: file-system paths (their bytes), the most recent
// first, absolute, each once, at most kLimit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorb {

class TRecentFiles {
public:
    static constexpr std::size_t kLimit = 8;

    // The list as it may be kept: absolute paths only, each cleaned of "."
    // and ".." steps and doubled slashes, once (the first stays), at most kLimit.
    static std::vector<std::string> Checked(const std::vector<std::string>& files);
    // "/a//b/./c/../d/" as "/a/b/d"; ".." above the root stays.
    static std::string CleanPath(std::string_view path);

    const std::vector<std::string>& Files() const { return m_files; }
    void Set(const std::vector<std::string>& files) { m_files = Checked(files); }
    // path first, made absolute against folder when it is relative.
    void Add(std::string_view path, std::string_view folder);
    void Remove(std::string_view path);

private:
    std::vector<std::string> m_files;
};

}  // namespace vorb
