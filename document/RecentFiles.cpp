// SPDX-License-Identifier: MIT
#include "RecentFiles.h"

#include <algorithm>

namespace vorb {

// Works on the text alone and never asks the file system, so symbolic links are not resolved. The
// steps are views into the caller's path until they are joined.
std::string TRecentFiles::CleanPath(std::string_view path) {
    const bool absolute = path.starts_with('/');
    std::vector<std::string_view> steps;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step.empty() || step == ".") continue;
        // ".." cancels the step before it. With nothing to cancel it is kept, so "../../x" stays
        // whole.
        if (step == ".." && !steps.empty() && steps.back() != "..") {
            steps.pop_back();
            continue;
        }
        steps.push_back(step);
    }
    std::string clean;
    for (const std::string_view step : steps) {
        if (absolute || !clean.empty()) clean.push_back('/');
        clean.append(step);
    }
    // When every step cancelled out, "/a/.." becomes "/" and "a/.." becomes ".".
    if (clean.empty()) clean.push_back(absolute ? '/' : '.');
    return clean;
}

std::vector<std::string> TRecentFiles::Checked(const std::vector<std::string>& files) {
    std::vector<std::string> kept;
    for (const std::string& file : files) {
        if (kept.size() == kLimit) break;
        // Relative paths and duplicates are passed over without using up one of the kLimit places.
        if (!file.starts_with('/')) continue;
        std::string path = CleanPath(file);
        if (std::find(kept.begin(), kept.end(), path) == kept.end())
            kept.push_back(std::move(path));
    }
    return kept;
}

void TRecentFiles::Add(std::string_view path, std::string_view folder) {
    std::vector<std::string> files;
    files.reserve(m_files.size() + 1);
    if (path.starts_with('/')) {
        files.emplace_back(path);
    } else {
        std::string absolute(folder);
        if (!absolute.ends_with('/')) absolute += '/';
        files.push_back(absolute.append(path));
    }
    // The new path goes in front, so Checked drops its older duplicate further down and cuts off
    // whatever exceeds the limit.
    files.insert(files.end(), m_files.begin(), m_files.end());
    m_files = Checked(files);
}

void TRecentFiles::Remove(std::string_view path) {
    std::erase(m_files, path);
}

}  // namespace vorb
