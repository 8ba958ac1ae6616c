/*
 * Builds the File menu's recent list and the text of its entries.
 */
#include "files/recent_files.h"

#include <algorithm>

namespace velkaron {

std::vector<std::string> withRecentFile(const std::vector<std::string>& list, const std::string& path) {
    std::vector<std::string> out{path};
    for (const std::string& entry : list) {
        // Checked before each add, so `path` plus seven older entries make at most eight. Empty
        // entries and repeats are skipped.
        if (out.size() == kRecentFileCount) break;
        if (!entry.empty() && std::find(out.begin(), out.end(), entry) == out.end()) out.push_back(entry);
    }
    return out;
}

std::vector<std::string> withoutRecentFile(const std::vector<std::string>& list, const std::string& path) {
    std::vector<std::string> out;
    for (const std::string& entry : list)
        if (entry != path) out.push_back(entry);
    return out;
}

std::string recentFileEntry(std::size_t index, const std::string& path) {
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : path) {
        // Each & is doubled so the menu shows it rather than taking it as a shortcut mark.
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

}  // namespace velkaron
