// Files that cannot be written, made on purpose for the tests of Save and of
// the download to a file. Each system has its own: on POSIX no file may grow
// past a size (a full disk, halfway through the write); on Windows another
// program holds the target open (an editor, a spreadsheet, a virus scanner),
// which Windows lets nobody replace until it is closed there.
#pragma once

#include <filesystem>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/resource.h>

#include <csignal>
#endif

namespace velkaron::test {

#ifndef _WIN32

// Runs `write` while no file may grow past `bytes` (this works for root too,
// unlike a read-only folder), and returns what it returned.
template <typename Write>
auto withFileSizeLimit(rlim_t bytes, Write&& write) {
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = bytes;
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto result = write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return result;
}

#else

// Holds a file open for reading, letting others read it but not write,
// rename or delete it, as most programs that show a file do.
class HeldOpen {
public:
    explicit HeldOpen(const std::filesystem::path& file)
        : handle_(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() {
        if (held()) ::CloseHandle(handle_);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

#endif

}  // namespace velkaron::test
