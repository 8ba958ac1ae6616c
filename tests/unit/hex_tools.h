// Intel HEX files made the way a firmware build makes them: a binary image
// turned into records by objcopy (binutils) or srec_cat (srecord). Plain C++,
// no test framework, so that every kind of test can use it.
#pragma once

#include <sys/wait.h>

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
    static std::string quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

    std::filesystem::path binary(const std::string& name, std::size_t index, const Bytes& bytes) {
        const auto path = dir_ / (name + "." + std::to_string(index) + ".bin");
        writeBytes(path, bytes);
        return path;
    }

    std::filesystem::path run(const std::string& command, const std::filesystem::path& out) {
        const auto log = dir_ / "tool.log";
        const int raw = std::system((command + " >" + quote(log) + " 2>&1").c_str());
        if (WIFEXITED(raw) && WEXITSTATUS(raw) == 0 && std::filesystem::exists(out)) return out;
        error = command + ": " + readText(log);
        return {};
    }

    std::filesystem::path dir_;
};

}  // namespace velkaron::test
