// The crossover session against velkaron-sim: an upload that does not
// complete (a time-out, a crossover that hangs up, a stop) is not verified,
// so a silent crossover costs one wait and one message; an upload that
// completes is read back once. The command-line tool keeps the same rule.
#include "readback/crossover_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../unit/cli_runner.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "recorded_effects.h"
#include "serial/qt_serial_port.h"
#include "sim_process.h"

using namespace velkaron;
using velkaron::test::RecordedEffects;
using velkaron::test::SimProcess;

namespace {

long count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

struct Rig {
    SimProcess sim;
    serial::QtSerialPort port;
    RecordedEffects fx;
    Window w;
    CrossoverSession session;
    explicit Rig(std::vector<std::string> switches) : sim(std::move(switches)), w(freshWindow(fx)) {
        fx.port = &port;
        fx.timeout = std::chrono::milliseconds(1500);
        w.serial.comports.putText(sim.path());
    }
};

}  // namespace

// Verify after an upload that did not finish sent "#GC" anyway: a second
// wait and a second box against a silent crossover.
TEST(CrossoverSession, NothingIsReadBackAfterAnUploadThatDidNotComplete) {
    struct Case {
        const char* name;
        std::vector<std::string> switches;
        bool differences;  // Upload differences instead of the full upload
        SessionReport::End end;
    };
    const Case cases[] = {
        {"a time-out", {"--silent-at", "3"}, false, SessionReport::End::Failed},
        {"a crossover that hangs up", {"--hang-up-at", "3"}, false, SessionReport::End::Failed},
        {"a time-out of Upload differences", {"--silent-at", "2"}, true, SessionReport::End::Failed},
        {"a dump that never comes", {"--silent-at", "1"}, true, SessionReport::End::NotStarted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.switches);
        ASSERT_TRUE(rig.sim.ok()) << rig.sim.error();
        if (c.differences) rig.w.way(LA).GainValue.text = "-6";  // something to send
        const SessionReport report =
            c.differences ? rig.session.uploadDifferences(rig.w, rig.fx) : rig.session.upload(rig.w, rig.fx);
        EXPECT_EQ(report.end, c.end);
        EXPECT_FALSE(report.verified);
        EXPECT_EQ(rig.fx.messages.size(), 1u) << "one message, for the failure";
        const auto lines = rig.sim.loggedLines();
        EXPECT_EQ(count(lines, "#GC"), c.differences ? 1 : 0) << "read back after a failure";
    }
}

TEST(CrossoverSession, AStoppedUploadIsNotReadBack) {
    Rig rig({"--baud", "19200"});
    ASSERT_TRUE(rig.sim.ok()) << rig.sim.error();
    int exchanges = 0;
    rig.fx.onExchange = [&](const std::string&, const std::string*) {
        if (++exchanges == 2) rig.fx.stopSending();
    };
    const SessionReport report = rig.session.upload(rig.w, rig.fx);
    EXPECT_EQ(report.end, SessionReport::End::Stopped);
    EXPECT_FALSE(report.verified);
    EXPECT_EQ(count(rig.sim.loggedLines(), "#GC"), 0);
    EXPECT_TRUE(rig.fx.messages.empty());
}

TEST(CrossoverSession, ACompletedUploadIsReadBackOnceAndRemembered) {
    Rig rig({});
    ASSERT_TRUE(rig.sim.ok()) << rig.sim.error();
    const SessionReport report = rig.session.upload(rig.w, rig.fx);
    EXPECT_EQ(report.end, SessionReport::End::Completed);
    ASSERT_TRUE(report.verified && report.found);
    EXPECT_TRUE(report.found->agrees());
    EXPECT_EQ(count(rig.sim.loggedLines(), "#GC"), 1);
    EXPECT_EQ(rig.session.state(rig.w).knowledge, StepKnowledge::Matches);
    EXPECT_EQ(sessionStatusText(report), "The crossover holds what the window shows");
    // Turned off, nothing is read back.
    rig.session.verifyAfterUpload = false;
    EXPECT_FALSE(rig.session.upload(rig.w, rig.fx).verified);
    EXPECT_EQ(count(rig.sim.loggedLines(), "#GC"), 1);
}

// upload --changed-only --verify sent "#GC" twice when the first dump timed
// out.
TEST(CrossoverSession, TheCommandLineReadsBackOnlyAfterACompletedUpload) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velkaron-session-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    RecordingEffects fx;
    const std::string file = (dir / "design.vkd").string();
    std::string error;
    ASSERT_TRUE(writeFileReplacing(file, joinVkdLines(windowToLines(freshWindow(fx))), error)) << error;
    struct Case {
        std::vector<std::string> switches;
        std::vector<std::string> args;
        long reads;
    };
    const Case cases[] = {
        {{"--silent-at", "1"}, {"--changed-only", "--verify"}, 1},
        {{"--silent-at", "4"}, {"--verify"}, 0},
        {{}, {"--verify"}, 1},
    };
    for (const Case& c : cases) {
        SimProcess sim(c.switches);
        ASSERT_TRUE(sim.ok()) << sim.error();
        std::vector<std::string> args{"upload", file, "--port", sim.path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::CliRun run = test::runCli(dir, args);
        EXPECT_EQ(count(sim.loggedLines(), "#GC"), c.reads) << run.err;
        EXPECT_EQ(run.status, c.switches.empty() ? 0 : 1) << run.err;
    }
    std::filesystem::remove_all(dir);
}
