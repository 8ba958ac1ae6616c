// File names travel through the program as UTF-8 texts: the window toolkit
// gives them so, and the command-line tool takes its arguments so. A
// std::filesystem::path made straight from a std::string would read it in the
// ANSI code page on Windows, so every path is made and read back through these.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velkaron {

std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);
// With "/" between folders on every platform, for paths kept in files that
// travel between machines.
std::string portableUtf8FromPath(const std::filesystem::path& path);

}  // namespace velkaron
