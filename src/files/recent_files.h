// The File menu's list of recently used configuration files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace velkaron {

constexpr std::size_t kRecentFileCount = 8;

// The list after `path` was opened or saved: `path` first, each file once,
// at most eight, the oldest dropped.
std::vector<std::string> withRecentFile(const std::vector<std::string>& list, const std::string& path);
// The list without `path` (a file that has gone).
std::vector<std::string> withoutRecentFile(const std::vector<std::string>& list, const std::string& path);

// The text of the menu entry at `index` (0 first): "&1 " and the path, any
// "&" in it doubled so that it shows as written.
std::string recentFileEntry(std::size_t index, const std::string& path);

}  // namespace velkaron
