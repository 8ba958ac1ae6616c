// A mono six-way upload against velkaron-sim paced at a real 19200 baud.
// Reports the wall time against the wire-time bound (every byte of each
// line, its echo and its answer at 10 bits a character, back to back), and
// the CPU time this program used against the wall time: the host should
// add almost nothing to the line's own time and sleep while it waits.
// PER_COMMAND=1 lets the port go after every command, as the link did before
// an action held it: the same machine's figure to compare with.
//
//   build/bin/velkaron_upload_bench [runs]
#include <sys/resource.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "device/way_commands.h"
#include "device_bench.h"
#include "serial/qt_serial_port.h"
#include "sim_process.h"

using namespace velkaron;

namespace {

constexpr double kBaud = 19200;
constexpr double kBitsPerCharacter = 10;

struct CpuTime {
    double user = 0, system = 0;
    long wakeUps = 0;  // the times the program gave up the processor to wait
};
CpuTime cpuTime() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime), usage.ru_nvcsw};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    std::printf("%-4s %6s %8s %8s %10s %8s %8s %8s %8s\n", "run", "lines", "wall s", "wire s", "wall/wire", "cpu %",
                "user ms", "sys ms", "waits");
    double worstRatio = 0, worstCpu = 0;
    for (int run = 1; run <= runs; ++run) {
        test::SimProcess sim(std::getenv("NOBAUD") ? std::vector<std::string>{}
                                                   : std::vector<std::string>{"--baud", "19200"});
        if (!sim.ok()) {
            std::fprintf(stderr, "velkaron-sim: %s\n", sim.error().c_str());
            return 1;
        }
        serial::QtSerialPort port;
        bench::CountingEffects fx;
        fx.port = &port;
        Window w = bench::monoWindowOn(sim.path(), fx);
        const std::size_t before = sim.loggedLines().size();
        // Every answer is "OK": the wire carries line + CR LF, its echo, "OK" + CR LF.
        double characters = 0;
        const bool perCommand = std::getenv("PER_COMMAND") != nullptr;
        fx.onExchange = [&](const std::string& line, const std::string* answer) {
            characters += 2.0 * (line.size() + 2) + (answer ? answer->size() + 2 : 0);
            if (perCommand) fx.letGo();
        };

        const CpuTime cpuBefore = cpuTime();
        const auto start = std::chrono::steady_clock::now();
        uploadAll(w, fx);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const CpuTime cpuAfter = cpuTime();
        const double user = cpuAfter.user - cpuBefore.user, system = cpuAfter.system - cpuBefore.system;
        const double cpu = user + system;
        const double wire = characters * kBitsPerCharacter / kBaud;
        const std::size_t lines = sim.loggedLines().size() - before;
        if (fx.messages != 0) return 1;
        std::printf("%-4d %6zu %8.3f %8.3f %10.4f %8.2f %8.1f %8.1f %8ld\n", run, lines, wall, wire, wall / wire,
                    100 * cpu / wall, 1000 * user, 1000 * system, cpuAfter.wakeUps - cpuBefore.wakeUps);
        worstRatio = std::max(worstRatio, wall / wire);
        worstCpu = std::max(worstCpu, 100 * cpu / wall);
    }
    std::printf("worst: wall/wire %.4f (target <= 1.03), cpu %.2f %% (target <= 2 %%)\n", worstRatio, worstCpu);
    return 0;
}
