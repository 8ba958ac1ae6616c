// Intel HEX files made the way a firmware build makes them: a binary image
// turned into records by objcopy (binutils) or srec_cat (srecord). Plain C++,
// no test framework, so that every kind of test can use it.
#pragma once

#ifndef _WIN32
#include <sys/wait.h>
#else
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <chrono>
#include <thread>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velkaron::test {

using Bytes = std::vector<std::uint8_t>;

// `size` bytes of a firmware image: a fixed pseudo-random pattern, different
// for every seed, so that a byte written to the wrong address shows.
inline Bytes imageBytes(std::size_t size, std::uint32_t seed = 1) {
    Bytes bytes(size);
    std::uint32_t x = 2463534242u ^ (seed * 0x9E3779B9u);
    for (std::uint8_t& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return bytes;
}

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string hexAddress(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", address);
    return text;
}

// One block of an image: its bytes and where they belong.
struct Block {
    std::uint32_t address;
    Bytes bytes;
};

// Makes HEX files in a folder. Each maker returns the file's path, or an
// empty path with `error` saying what the tool said.
class HexMaker {
public:
    explicit HexMaker(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::string error;

    // objcopy -I binary -O ihex --change-addresses ADDRESS: records of 16
    // bytes from ADDRESS on, a start address record (type 03) at the end.
    std::filesystem::path objcopy(const std::string& name, const Block& block) {
        const auto bin = binary(name, 0, block.bytes);
        const auto hex = dir_ / name;
        return run("objcopy -I binary -O ihex --change-addresses " + hexAddress(block.address) + " " + quote(bin) +
                       " " + quote(hex),
                   hex);
    }

    // srec_cat of several blocks into one file with records of at most
    // `recordBytes` bytes, starting with an extended linear address record;
    // the records break at multiples of their size and at each gap.
    std::filesystem::path srecCat(const std::string& name, const std::vector<Block>& blocks, int recordBytes) {
        std::string command = "srec_cat";
        for (std::size_t i = 0; i < blocks.size(); ++i)
            command +=
                " " + quote(binary(name, i, blocks[i].bytes)) + " -binary -offset " + hexAddress(blocks[i].address);
        const auto hex = dir_ / name;
        command += " -o " + quote(hex) + " -intel -Output_Block_Size " + std::to_string(recordBytes);
        return run(command, hex);
    }

private:
#ifndef _WIN32
    // A path as one word of the command line (no path here holds a quote).
    static std::string quote(const std::filesystem::path& p) {
        return "'" + p.string() + "'";
    }

    std::filesystem::path run(const std::string& command, const std::filesystem::path& out) {
        const auto log = dir_ / "tool.log";
        const int raw = std::system((command + " >" + quote(log) + " 2>&1").c_str());
        if (WIFEXITED(raw) && WEXITSTATUS(raw) == 0 && std::filesystem::exists(out)) return out;
        error = command + ": " + readText(log);
        return {};
    }
#else
    // Under wine the tools are the build machine's own programs: wine starts
    // a Unix program when asked to, with Unix paths, but gives nothing to wait
    // on, so the command runs in /bin/sh, which leaves its exit status in a
    // file when it is done. On Windows itself the tools are on PATH.
    using UnixFileName = char*(__cdecl*)(const wchar_t*);
    static UnixFileName wineUnixFileName() {
        const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
        return kernel ? reinterpret_cast<UnixFileName>(
                            reinterpret_cast<void*>(::GetProcAddress(kernel, "wine_get_unix_file_name")))
                      : nullptr;
    }

    static std::string quote(const std::filesystem::path& p) {
        if (const UnixFileName unixName = wineUnixFileName()) {
            char* name = unixName(std::filesystem::absolute(p).c_str());
            const std::string text = name ? name : p.string();
            ::HeapFree(::GetProcessHeap(), 0, name);
            return "'" + text + "'";
        }
        return "\"" + p.string() + "\"";
    }

    std::filesystem::path run(const std::string& command, const std::filesystem::path& out) {
        const auto log = dir_ / "tool.log";
        bool succeeded = false;
        if (wineUnixFileName()) {
            const auto status = dir_ / "tool.status";
            std::filesystem::remove(status);
            const std::string script = "PATH=/usr/local/bin:/usr/bin:/bin; " + command + " >" + quote(log) +
                                       " 2>&1; echo $? >" + quote(status) + ".part && mv " + quote(status) + ".part " +
                                       quote(status);
            std::wstring line = L"Z:\\bin\\sh -c \"" + std::filesystem::path(script).wstring() + L"\"";
            STARTUPINFOW startup{};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION process{};
            if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process)) {
                if (process.hThread) ::CloseHandle(process.hThread);
                if (process.hProcess) ::CloseHandle(process.hProcess);
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
                while (!std::filesystem::exists(status) && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                succeeded = readText(status) == "0\n";
            }
        } else {
            succeeded = std::system((command + " >" + quote(log) + " 2>&1").c_str()) == 0;
        }
        if (succeeded && std::filesystem::exists(out)) return out;
        error = command + ": " + readText(log);
        return {};
    }
#endif

    std::filesystem::path binary(const std::string& name, std::size_t index, const Bytes& bytes) {
        const auto path = dir_ / (name + "." + std::to_string(index) + ".bin");
        writeBytes(path, bytes);
        return path;
    }

    std::filesystem::path dir_;
};

}  // namespace velkaron::test
