// The folder of the running program (program_folder.h).
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <string>

#include "cli/program_folder.h"

namespace velkaron::cli {

QString programFolder() {
#ifdef _WIN32
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut short and n equals the buffer's size, so the buffer
        // doubles (260, 520, and so on) until n is smaller.
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return QFileInfo(QString::fromStdWString(path)).absolutePath();
#else
    std::error_code error;
    // The link /proc/self/exe names the running program; where it cannot be read the folder is
    // empty.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return QFileInfo(QFile::decodeName(self.c_str())).absolutePath();
#endif
}

}  // namespace velkaron::cli
