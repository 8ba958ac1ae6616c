// The whole loop against real components the test starts: a JACK server
// (dummy back end) with a room client whose loudspeaker (three drivers,
// minimum phase, at offsets of 0, +35 and -20 mm) follows what velkaron-sim
// holds when a sweep starts, velkaron-sim on a pseudo-terminal, RtAudio's
// JACK back end. Measure each way, fit to the measured drivers, upload the
// differences, measure again: the sum flat within 1 dB where it was not, and
// the offsets found within one sample. And a straight loop through
// PulseAudio's null sink measures flat.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../unit/cli_runner.h"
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
using namespace velkaron::loop;

namespace {

constexpr double kRate = 48000;
constexpr double kFlight = 0.002;  // the microphone 686 mm in front of the woofer
constexpr double kBandFrom = 200, kBandTo = 10000;

class TestEffects : public PortEffects {
public:
    std::vector<Message> messages;
    void notify(const Message& m) override { messages.push_back(m); }
    void refreshPlots(const Window&) override {}
};

measure::MeasureSettings shortSweep() {
    measure::MeasureSettings s;
    s.sweep.seconds = 1.0;
    s.sweep.rate = kRate;
    s.tailSeconds = 0.5;
    return s;
}

// The largest departure of the level from its own mean over the band.
double deviationDb(const measure::Measurement& m) {
    std::vector<double> db;
    for (std::size_t i = 0; i < m.response.hz.size(); ++i)
        if (m.response.hz[i] >= kBandFrom && m.response.hz[i] <= kBandTo)
            db.push_back(20 * std::log10(std::abs(m.response.h[i])));
    if (db.empty()) return 1e9;
    const double lo = *std::min_element(db.begin(), db.end()), hi = *std::max_element(db.begin(), db.end());
    return (hi - lo) / 2;
}

}  // namespace

TEST(WholeLoop, MeasureEachWayFitUploadMeasureAgain) {
    test::JackServer jack;
    ASSERT_TRUE(jack.ok()) << jack.error();
    jack.useHere();
    test::SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    const test::DriverModels drivers = test::threeDrivers();
    test::Room room(std::make_unique<test::DelayGain>(0, 0.0f));
    ASSERT_TRUE(room.ok()) << room.error();

    audio::RtAudioDevice card;
    test::FollowingAudio audio(card, [&] {
        const Window held = test::windowFromSimState(sim.state());
        room.setPath(std::make_unique<test::Fir>(test::loudspeakerImpulse(held, 0, drivers, kRate, kFlight, 2048)));
    });

    serial::QtSerialPort port;
    TestEffects fx;
    fx.port = &port;
    Window w = freshWindow(fx);
    w.serial.comports.putText(sim.path());

    // A three-way Linkwitz-Riley crossover at 400 Hz and 3 kHz, uploaded.
    CrossoverRequest request;
    request.ways = 3;
    request.slopes = {12, 12};
    request.frequencies = {400, 3000};
    const CrossoverPlan plan = planCrossover(w, request);
    ASSERT_TRUE(plan.holds) << plan.refusal;
    ASSERT_FALSE(plan.acrossChannels);
    applyCrossover(w, plan, fx);
    CrossoverSession session;
    const SessionReport uploaded = session.upload(w, fx);
    ASSERT_TRUE(uploaded.verified && uploaded.found && uploaded.found->agrees());

    audio::StreamSetup stream;
    stream.device = "JACK: room";
    stream.rate = static_cast<int>(kRate);
    std::atomic<bool> stop{false};

    const measure::Measurement before = measure::runMeasurement(audio, stream, shortSweep(), stop);
    ASSERT_TRUE(before.ok()) << before.error;
    const double beforeDb = deviationDb(before);

    // Each way.
    EachWayRequest each;
    each.settings = shortSweep();
    each.stream = stream;
    const EachWayReport report = measureEachWay(w, ProtectionFloors{}, each, audio, session, fx, stop);
    ASSERT_EQ(report.end, EachWayEnd::Measured) << report.message;
    ASSERT_TRUE(report.restored);
    ASSERT_EQ(report.ways.size(), 3u);
    // Behind the tweeter, the earliest: the woofer 20 mm, the midrange 55 mm.
    const double expected[] = {20, 55, 0};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(report.ways[k].name);
        EXPECT_NEAR(report.ways[k].offsetMm, expected[k], 343000.0 / kRate);
        std::printf("%s: offset %.1f mm (model %.0f mm)\n", report.ways[k].name.c_str(), report.ways[k].offsetMm,
                    expected[k]);
    }

    // The drivers' files, and the fit to them.
    const std::filesystem::path dir = std::filesystem::path(sim.directory()) / "measured";
    std::filesystem::create_directories(dir);
    std::vector<std::string> paths;
    for (const WayMeasurement& m : report.ways) {
        paths.push_back((dir / measuredDriverFileName(m.way)).string());
        std::ofstream(paths.back(), std::ios::binary) << m.frdText;
    }
    const DriverAssignments assignments = measuredDrivers(report, paths, DriverAssignments{});
    const LoadedDrivers loaded = loadDrivers(assignments);
    ASSERT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    FitRequest fitRequest;
    fitRequest.fromHz = kBandFrom;
    fitRequest.toHz = kBandTo;
    const FitResult fit = fitToDrivers(w, loaded.drivers, ProtectionFloors{}, fitRequest);
    ASSERT_TRUE(fit.ok) << fit.problem;
    applyFit(w, fit, fx);
    const SessionReport sent = session.uploadDifferences(w, fx);
    ASSERT_TRUE(sent.verified && sent.found && sent.found->agrees());

    const measure::Measurement after = measure::runMeasurement(audio, stream, shortSweep(), stop);
    ASSERT_TRUE(after.ok()) << after.error;
    const double afterDb = deviationDb(after);
    std::printf("sum from %.0f Hz to %.0f Hz: +/-%.2f dB before, +/-%.2f dB after (fit predicted %.2f -> %.2f)\n",
                kBandFrom, kBandTo, beforeDb, afterDb, fit.channels.front().beforeDb, fit.channels.front().afterDb);
    EXPECT_GT(beforeDb, 1.0);
    EXPECT_LE(afterDb, 1.0);
}

// A straight loop (the null sink's monitor) through RtAudio's PulseAudio back
// end measures flat.
TEST(PulseMeasure, StraightLoopMeasuresFlat) {
    test::PulseServer pulse;
    ASSERT_TRUE(pulse.ok()) << pulse.error();
    for (const auto& [key, value] : test::noSoundServers()) setenv(key.c_str(), value.c_str(), 1);
    pulse.useHere();
    audio::RtAudioDevice card;
    audio::StreamSetup stream;
    stream.device = "PulseAudio: Loopback";
    stream.rate = static_cast<int>(kRate);
    measure::MeasureSettings s = shortSweep();
    s.loopback = false;  // input 2 is the same monitor: divided by the sweep, what the card does shows
    s.tailSeconds = 3;   // the null sink delivers its first block late
    std::atomic<bool> stop{false};
    const measure::Measurement m = measure::runMeasurement(card, stream, s, stop);
    ASSERT_TRUE(m.ok()) << m.error;
    double lo = 1e9, hi = -1e9;
    for (std::size_t i = 0; i < m.response.hz.size(); ++i) {
        if (m.response.hz[i] < 20 || m.response.hz[i] > 20000) continue;
        const double db = 20 * std::log10(std::abs(m.response.h[i]));
        lo = std::min(lo, db);
        hi = std::max(hi, db);
    }
    std::printf("PulseAudio loop, 20 Hz to 20 kHz: %.3f to %.3f dB\n", lo, hi);
    EXPECT_LT(hi - lo, 0.5);
    EXPECT_NEAR((hi + lo) / 2, 0, 0.5);
}

namespace {

// The room's loudspeaker follows velkaron-sim's state file as it changes (the
// simulator writes it before it answers), for a velkaron-cli run in a
// process of its own.
class RoomFollowingSim {
public:
    RoomFollowingSim(test::Room& room, const test::SimProcess& sim, test::DriverModels drivers)
        : thread_([this, &room, &sim, drivers] {
              std::string seen;
              while (!quit_) {
                  const std::string state = sim.state();
                  if (!state.empty() && state != seen) {
                      seen = state;
                      room.setPath(std::make_unique<test::Fir>(
                          test::loudspeakerImpulse(test::windowFromSimState(state), 0, drivers, kRate, kFlight, 2048)));
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~RoomFollowingSim() {
        quit_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

}  // namespace

// velkaron-cli measure, both forms, against the room on JACK.
TEST(CliMeasure, TheLoudspeakerAndEachWayWithTheSideFile) {
    test::JackServer jack;
    ASSERT_TRUE(jack.ok()) << jack.error();
    jack.useHere();
    test::SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    test::Room room(std::make_unique<test::DelayGain>(96, 0.5f));
    ASSERT_TRUE(room.ok()) << room.error();
    const std::filesystem::path dir = sim.directory();

    // The loudspeaker: here a delay of 2 ms and -6 dB.
    const test::CliRun plain =
        test::runCli(dir, {"measure", "--device", "JACK: room", "--length", "1", "-o", (dir / "plain.frd").string()});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string frd = test::slurpFile(dir / "plain.frd");
    EXPECT_EQ(frd.rfind("* Velkaron Configurator: measured the loudspeaker\r\n", 0), 0u) << frd.substr(0, 200);
    FrdData read;
    FrdError error;
    ASSERT_TRUE(parseFrd(frd, read, error)) << error.reason;
    for (std::size_t i = 0; i < read.hz.size(); ++i) {
        if (read.hz[i] < 50 || read.hz[i] > 15000) continue;
        EXPECT_NEAR(read.db[i], -6.02, 0.2) << read.hz[i] << " Hz";
    }

    // Each way: the drivers' files and the side file beside the configuration.
    const std::filesystem::path file = dir / "speaker.vkd";
    std::filesystem::copy_file(std::filesystem::path(VELKARON_TEST_DATA) / "design_single.vkd", file);
    const std::string before = sim.state();
    RoomFollowingSim follow(room, sim, test::threeDrivers());
    const test::CliRun each = test::runCli(dir, {"measure", file.string(), "--ways", "--port", sim.path(), "--device",
                                                 "JACK: room", "--length", "1", "-o", (dir / "measured").string()});
    ASSERT_EQ(each.status, 0) << each.err;
    EXPECT_NE(each.err.find("Measured 3 ways; the crossover holds its configuration again (verified)"),
              std::string::npos)
        << each.err;
    EXPECT_EQ(sim.state(), before);
    DriverAssignments drivers{};
    ASSERT_EQ(readDriversFile((dir / "measured" / "speaker.vkd").string(), drivers, error), DriversFileResult::Read)
        << error.reason;
    const double expected[] = {20, 55, 0};
    for (int letter = 0; letter < 3; ++letter) {
        const DriverAssignment& d = drivers[static_cast<std::size_t>(wayAt(0, letter))];
        EXPECT_EQ(std::filesystem::path(d.path).filename(), std::string(wayCode(wayAt(0, letter))) + ".frd");
        EXPECT_NEAR(d.offsetMm, expected[letter], 343000.0 / kRate) << d.path;
        EXPECT_TRUE(std::filesystem::exists(d.path)) << d.path;
    }
}

// Ctrl+C in the middle of measuring each way: the sweep stops, the crossover
// is given back what it held (verified) before velkaron-cli ends.
TEST(CliMeasure, CtrlCGivesTheCrossoverBack) {
    test::JackServer jack;
    ASSERT_TRUE(jack.ok()) << jack.error();
    jack.useHere();
    test::SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    test::Room room(std::make_unique<test::DelayGain>(96, 0.5f));
    ASSERT_TRUE(room.ok()) << room.error();
    const std::filesystem::path dir = sim.directory();
    const std::filesystem::path file = dir / "speaker.vkd";
    std::filesystem::copy_file(std::filesystem::path(VELKARON_TEST_DATA) / "design_single.vkd", file);
    const std::string before = sim.state();
    // SIGINT 3 s in: during the first or second way's 3 s sweep.
    const std::string command = "timeout --preserve-status -s INT 3 " + test::shellQuote(VELKARON_CLI) + " measure " +
                                test::shellQuote(file.string()) + " --ways --port " + test::shellQuote(sim.path()) +
                                " --device 'JACK: room' -o " + test::shellQuote((dir / "measured").string()) + " 2>" +
                                test::shellQuote((dir / "stderr").string()) + " </dev/null";
    const int raw = std::system(command.c_str());
    const std::string err = test::slurpFile(dir / "stderr");
    ASSERT_TRUE(WIFEXITED(raw)) << err;
    EXPECT_EQ(WEXITSTATUS(raw), 1) << err;
    EXPECT_NE(err.find("Stopped with "), std::string::npos) << err;
    EXPECT_NE(err.find("the crossover holds its configuration again (verified)"), std::string::npos) << err;
    EXPECT_EQ(sim.state(), before);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
