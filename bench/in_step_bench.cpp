// From one changed way to a verified crossover, against velkaron-sim paced at
// a real 19200 baud: "Upload differences" (a "#GC", the one way's Apply, the
// verifying "#GC") against "Upload full configuration" and the same
// verification, on a mono window (six ways sent on their own).
//
//   build/bin/velkaron_in_step_bench [runs]
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "device/way_commands.h"
#include "device_bench.h"
#include "readback/compare.h"
#include "serial/qt_serial_port.h"
#include "sim_process.h"

using namespace velkaron;

namespace {

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    test::SimProcess sim({"--baud", "19200"});
    if (!sim.ok()) {
        std::fprintf(stderr, "velkaron-sim: %s\n", sim.error().c_str());
        return 1;
    }
    serial::QtSerialPort port;
    bench::CountingEffects fx;
    fx.port = &port;
    Window w = bench::monoWindowOn(sim.path(), fx);
    uploadAll(w, fx);

    std::printf("%-4s %22s %22s %8s\n", "run", "differences+verify s", "full upload+verify s", "ratio");
    double sumDiff = 0, sumFull = 0;
    for (int run = 1; run <= runs; ++run) {
        using Clock = std::chrono::steady_clock;
        w.way(RB).GainValue.text = run % 2 ? "-6" : "-3";
        auto start = Clock::now();
        uploadDifferences(w, fx);
        const std::optional<Comparison> a = compareWithCrossover(w, fx);
        const double diff = seconds(Clock::now() - start);

        w.way(RB).GainValue.text = run % 2 ? "-1" : "-2";
        start = Clock::now();
        uploadAll(w, fx);
        const std::optional<Comparison> b = compareWithCrossover(w, fx);
        const double full = seconds(Clock::now() - start);
        if (!a || !a->agrees() || !b || !b->agrees() || fx.messages) {
            std::fprintf(stderr, "the crossover did not end in step\n");
            return 1;
        }
        std::printf("%-4d %22.2f %22.2f %8.2f\n", run, diff, full, full / diff);
        sumDiff += diff;
        sumFull += full;
    }
    std::printf("mean %22.2f %22.2f %8.2f\n", sumDiff / runs, sumFull / runs, sumFull / sumDiff);
    return 0;
}
