// Paths travel as UTF-8 texts. files/utf8_path.h stands on the same floor as
// the plots, so its two conversions are repeated here for the driver files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velkaron::plots_detail {

inline std::filesystem::path pathOf(std::string_view utf8) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return std::filesystem::path(std::string(utf8));
#endif
}

inline std::string textOf(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

// With "/" between folders on every platform, for files that travel.
inline std::string portableTextOf(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
#else
    return path.generic_string();
#endif
}

}  // namespace velkaron::plots_detail
