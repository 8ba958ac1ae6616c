// How close a firmware update comes to what the serial line allows: a full
// image from 0x0800 to 0xFFFF (62 KiB), made by srec_cat, sent by
// `velkaron-cli flash` to velkaron-sim paced at 19200 baud. Reports the wall
// time against the wire-time bound (every character of every command, its
// echo and its answer, ten bits each, one exchange after the other), and the
// CPU time the program used against its wall time.
//
//   velkaron_flash_bench [--record-bytes 16|32] [--baud B] [--image-bytes N]
//
// A smaller image (--image-bytes, from 0x0800 on) gives a quicker look.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/unit/hex_tools.h"
#include "sim_process.h"

extern char** environ;

namespace {

using velkaron::test::HexMaker;
using velkaron::test::SimProcess;
namespace fs = std::filesystem;

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// The characters on the line for one exchange: the command and CR LF, its
// echo, and the answer and CR LF.
std::size_t exchangeChars(const std::string& line) {
    const std::size_t answer = line == "#US" ? 5 : 2;  // "READY" or "OK"
    return 2 * (line.size() + 2) + answer + 2;
}

}  // namespace

int main(int argc, char** argv) {
    int recordBytes = 16;
    long baud = 19200;
    long imageSize = 0x10000 - 0x0800;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--record-bytes") recordBytes = std::atoi(argv[i + 1]);
        if (name == "--baud") baud = std::atol(argv[i + 1]);
        if (name == "--image-bytes") imageSize = std::atol(argv[i + 1]);
    }
    if (recordBytes < 1 || recordBytes > 255 || baud < 1 || imageSize < 1 || imageSize > 0x10000 - 0x0800) {
        std::fprintf(stderr, "usage: velkaron_flash_bench [--record-bytes 16|32] [--baud B] [--image-bytes N]\n");
        return 2;
    }

    SimProcess sim({"--baud", std::to_string(baud)});
    if (!sim.ok()) {
        std::fprintf(stderr, "%s\n", sim.error().c_str());
        return 1;
    }
    HexMaker maker(sim.directory());
    const velkaron::test::Bytes image = velkaron::test::imageBytes(static_cast<std::size_t>(imageSize));
    const fs::path file = maker.srecCat("full.hex", {{0x0800, image}}, recordBytes);
    if (file.empty()) {
        std::fprintf(stderr, "%s\n", maker.error.c_str());
        return 1;
    }

    std::vector<std::string> args = {VELKARON_CLI, "flash", file.string(), "--port", sim.path(), "--yes"};
    std::vector<char*> raw;
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    const std::string errPath = sim.directory() + "/flash.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", raw[0], std::strerror(spawned));
        return 1;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || velkaron::test::readBytes(sim.imagePath()) != image) {
        std::fprintf(stderr, "the update failed:\n%s", velkaron::test::readText(errPath).c_str());
        return 1;
    }

    std::size_t chars = 0, records = 0;
    for (const std::string& line : sim.loggedLines()) {
        chars += exchangeChars(line);
        records += line.starts_with("#UD");
    }
    const double bound = static_cast<double>(chars) * 10.0 / static_cast<double>(baud);
    const double cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    std::printf("image             0x0800 to 0x%04zX, %zu bytes in %zu records of %d bytes\n",
                0x0800 + image.size() - 1, image.size(), records, recordBytes);
    std::printf("line              %ld baud, %zu characters on the wire\n", baud, chars);
    std::printf("wire-time bound   %.2f s\n", bound);
    std::printf("wall time         %.2f s\n", wall);
    std::printf("wall / bound      %.4f   (target at most 1.05)\n", wall / bound);
    std::printf("CPU time          %.3f s (user %.3f, system %.3f)\n", cpu, seconds(usage.ru_utime),
                seconds(usage.ru_stime));
    std::printf("CPU / wall        %.2f %%  (target at most 2 %%)\n", 100.0 * cpu / wall);
    std::printf("context switches  %ld voluntary, %ld involuntary (%.1f a record)\n", usage.ru_nvcsw, usage.ru_nivcsw,
                static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw) / static_cast<double>(records));
    return 0;
}
