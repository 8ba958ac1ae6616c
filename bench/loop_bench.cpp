// The whole loop as a user runs it, against JACK's dummy server with the
// tests' room client (a three-way loudspeaker that follows the crossover)
// and velkaron-sim (at a real 19200 baud unless NOBAUD is set): measure each
// of three ways through the crossover (the others muted, the crossover
// given back and verified), fit to the measured drivers, upload the
// differences, measure again. Sweeps as velkaron-cli measure plays them by
// default (3 s and 1 s of tail at 48 kHz). Prints the wall time of each
// step and of the whole, and the CPU time this program used.
//
//   build/bin/velkaron_loop_bench [runs]
#include <sys/resource.h>

#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "audio/rt_audio.h"
#include "audio_servers.h"
#include "design/crossover.h"
#include "design/fit.h"
#include "loop/each_way.h"
#include "loop_rig.h"
#include "model/reactions.h"
#include "room.h"
#include "serial/qt_serial_port.h"
#include "sim_process.h"

using namespace velkaron;

namespace {

// Unlike the other benchmarks, this one prints each message to stderr, so a failing step shows
// why. Plot refreshes are ignored.
class QuietEffects : public PortEffects {
public:
    void notify(const Message& m) override { std::fprintf(stderr, "%s: %s\n", m.title.c_str(), m.text.c_str()); }
    void refreshPlots(const Window&) override {}
};

// User plus system time of the whole process, all threads included, in seconds.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // With no argument there are 3 runs. A non-numeric argument gives atoi's 0, so only the header
    // is printed.
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    test::JackServer jack;
    if (!jack.ok()) {
        std::fprintf(stderr, "jackd: %s\n", jack.error().c_str());
        return 1;
    }
    jack.useHere();
    std::printf("%-4s %10s %8s %8s %10s %8s %8s %9s %9s %18s\n", "run", "each way s", "fit s", "upload s", "again s",
                "total s", "cpu s", "before dB", "after dB", "offsets mm");
    for (int run = 1; run <= runs; ++run) {
        // Each run gets a fresh simulator. If NOBAUD is set to any value, the pacing argument is
        // left out.
        test::SimProcess sim(std::getenv("NOBAUD") ? std::vector<std::string>{}
                                                   : std::vector<std::string>{"--baud", "19200"});
        if (!sim.ok()) {
            std::fprintf(stderr, "velkaron-sim: %s\n", sim.error().c_str());
            return 1;
        }
        const test::DriverModels drivers = test::threeDrivers();
        // The room starts with this placeholder path until the callback below replaces it.
        test::Room room(std::make_unique<test::DelayGain>(0, 0.0f));
        if (!room.ok()) {
            std::fprintf(stderr, "room: %s\n", room.error().c_str());
            return 1;
        }
        audio::RtAudioDevice card;
        // Each time FollowingAudio calls this, the room's path becomes an FIR built from the
        // window read back from the simulator's state. The room therefore follows whatever
        // crossover the simulator holds.
        test::FollowingAudio audio(card, [&] {
            room.setPath(std::make_unique<test::Fir>(
                test::loudspeakerImpulse(test::windowFromSimState(sim.state()), 0, drivers, 48000, 0.002, 2048)));
        });
        serial::QtSerialPort port;
        QuietEffects fx;
        fx.port = &port;
        Window w = freshWindow(fx);
        w.serial.comports.putText(sim.path());
        CrossoverRequest request;
        request.ways = 3;
        request.slopes = {12, 12};
        request.frequencies = {400, 3000};
        // Two crossover points need two slopes: 12 dB/Oct each, at 400 Hz and 3000 Hz.
        applyCrossover(w, planCrossover(w, request), fx);
        CrossoverSession session;
        // The same session is later used by uploadDifferences, so it must live for the whole run.
        session.upload(w, fx);

        loop::EachWayRequest each;
        each.stream.device = "JACK: room";
        // Nothing sets stop, so each measurement runs to completion.
        std::atomic<bool> stop{false};
        const double cpu0 = cpuSeconds();
        // cpu0 and t0 are taken only after setup, so the total and the CPU figure cover just the
        // measuring, fit, upload and second measurement.
        const auto t0 = std::chrono::steady_clock::now();
        const loop::EachWayReport report = loop::measureEachWay(w, ProtectionFloors{}, each, audio, session, fx, stop);
        const double eachS = since(t0);
        // Any ending other than Measured aborts the whole benchmark with exit status 1.
        if (report.end != loop::EachWayEnd::Measured) {
            std::fprintf(stderr, "%s\n", report.message.c_str());
            return 1;
        }
        auto t = std::chrono::steady_clock::now();
        const std::filesystem::path dir = std::filesystem::path(sim.directory()) / "measured";
        std::filesystem::create_directories(dir);
        std::vector<std::string> paths;
        for (const loop::WayMeasurement& m : report.ways) {
            paths.push_back((dir / loop::measuredDriverFileName(m.way)).string());
            // loadDrivers reads from paths, so each way's measured FRD text is first written to
            // its own file under the simulator's directory. Binary mode keeps the line ends
            // unchanged.
            std::ofstream(paths.back(), std::ios::binary) << m.frdText;
        }
        // The driver assignments come from the report and these paths, starting from an empty
        // DriverAssignments.
        const LoadedDrivers loaded = loadDrivers(loop::measuredDrivers(report, paths, DriverAssignments{}));
        FitRequest fitRequest;
        fitRequest.fromHz = 200;
        fitRequest.toHz = 10000;
        const FitResult fit = fitToDrivers(w, loaded.drivers, ProtectionFloors{}, fitRequest);
        applyFit(w, fit, fx);
        // The fit time also includes writing and loading the files and applying the fit.
        const double fitS = since(t);
        t = std::chrono::steady_clock::now();
        session.uploadDifferences(w, fx);
        const double uploadS = since(t);
        t = std::chrono::steady_clock::now();
        // This uses the same stream and settings as the per-way measurements, so the before and
        // after figures are comparable.
        const measure::Measurement again = measure::runMeasurement(audio, each.stream, each.settings, stop);
        const double againS = since(t);
        const double total = since(t0);
        // These start beyond any real dB value, so the first point in the 200 Hz to 10 kHz band
        // sets both lo and hi.
        double lo = 1e9, hi = -1e9;
        for (std::size_t i = 0; i < again.response.hz.size(); ++i) {
            if (again.response.hz[i] < 200 || again.response.hz[i] > 10000) continue;
            const double db = 20 * std::log10(std::abs(again.response.h[i]));
            lo = std::min(lo, db);
            hi = std::max(hi, db);
        }
        // "after dB" is half the peak-to-peak spread: hi 1.5 and lo −2.5 print as 2.0. The three
        // offsets read report.ways[0] to [2], one for each of the three ways requested.
        std::printf("%-4d %10.2f %8.2f %8.2f %10.2f %8.2f %8.2f %9.2f %9.2f %6.1f%6.1f%6.1f\n", run, eachS, fitS,
                    uploadS, againS, total, cpuSeconds() - cpu0, fit.channels.front().beforeDb, (hi - lo) / 2,
                    report.ways[0].offsetMm, report.ways[1].offsetMm, report.ways[2].offsetMm);
    }
    return 0;
}
