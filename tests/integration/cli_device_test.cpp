// velkaron-cli's device subcommands as a user runs them: the dry run, and
// upload and apply against velkaron-sim over a pseudo-terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "../unit/cli_runner.h"
#include "device/config_commands.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "sim_process.h"

using namespace velkaron;
using velkaron::test::CliRun;
using velkaron::test::runCli;
using velkaron::test::SimProcess;

namespace {

using Lines = std::vector<std::string>;

// Splits on '\n' and keeps only complete lines, so text after the last newline is dropped: "a\nb"
// gives {"a"}, "a\n\n" gives {"a", ""}, and "" gives an empty list.
Lines linesOf(const std::string& text) {
    Lines lines;
    std::size_t from = 0, end;
    while ((end = text.find('\n', from)) != std::string::npos) {
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// Each test gets its own temporary folder, named from the process id and the test name, so
// concurrent runs do not share files; TearDown deletes it with everything the CLI wrote.
class CliDevice : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("velkaron-cli-device-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A configuration file: the fresh window, changed by `edit`.
    template <typename Edit>
    std::string file(const char* name, Edit edit) {
        RecordingEffects fx;
        Window w = freshWindow(fx);
        edit(w, fx);
        const std::string path = (dir / name).string();
        std::string error;
        // A failed write is reported through EXPECT rather than ASSERT, so the path is still
        // returned and the CLI call that follows reports its own failure.
        EXPECT_TRUE(writeFileReplacing(path, joinVkdLines(windowToLines(w)), error)) << error;
        return path;
    }
    // Every CLI run uses the test's folder.
    CliRun cli(const Lines& args) { return runCli(dir, args); }
};

// Unlinked stereo, way A's low pass at 1000 Hz.
void unlinkedWithLowPassAt1000(Window& w, Effects&) {
    // Unlinking is done between opening the configuration and confirming it, so the two channels
    // keep separate settings and only Way A Left takes the new low pass.
    openConfiguration(w);
    w.config.ConfLinkChannelsCheck.checked = false;
    configOk(w);
    w.way(LA).LPFreqValue.text = "1000";
}

}  // namespace

TEST_F(CliDevice, CommandsPrintsTheUploadOfAFile) {
    const std::string f = file("unlinked.vkd", unlinkedWithLowPassAt1000);
    const CliRun run = cli({"commands", f});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The order is Left A, B, C, then Right A, B, C, and each way runs from its #SP line to its
    // #SL line; Left A's low-pass tap is 3D3 while Right A keeps 369, because only LA was edited.
    const Lines expected{// LowPass 6dB/Oct at 1000 Hz
                         "#SP,A,L,44A0", "#SF,A,L,L,3D3,1FF", "#SF,A,L,A,3E5,1FF", "#SL,A,L,10,00",
                         // BandPass 6-6dB/Oct from 300 to 3000 Hz
                         "#SP,B,L,4480", "#SF,B,L,H,369,1FF", "#SF,B,L,L,3F1,1FF", "#SF,B,L,A,3E5,1FF", "#SL,B,L,10,00",
                         // HighPass 6dB/Oct at 3000 Hz
                         "#SP,C,L,4580", "#SF,C,L,H,3F1,1FF", "#SF,C,L,A,3E5,1FF", "#SL,C,L,10,00", "#SP,A,R,44A0",
                         "#SF,A,R,L,369,1FF", "#SF,A,R,A,3E5,1FF", "#SL,A,R,10,00", "#SP,B,R,4480", "#SF,B,R,H,369,1FF",
                         "#SF,B,R,L,3F1,1FF", "#SF,B,R,A,3E5,1FF", "#SL,B,R,10,00", "#SP,C,R,4580", "#SF,C,R,H,3F1,1FF",
                         "#SF,C,R,A,3E5,1FF", "#SL,C,R,10,00"};
    // An exact comparison, so both the order and the count of the 26 commands are checked.
    EXPECT_EQ(linesOf(run.out), expected);
}

TEST_F(CliDevice, CommandsOfOneWayFollowItsChain) {
    const std::string f = file("chained.vkd", [](Window& w, Effects& fx) {
        selectConfigEntry(w, ConfigCombo::WayBIn, 1, fx);
        selectConfigEntry(w, ConfigCombo::WayCIn, 1, fx);
    });
    const CliRun run = cli({"commands", f, "--way", "LA"});
    EXPECT_EQ(run.status, 0) << run.err;
    Lines ways;
    for (const std::string& line : linesOf(run.out))
        if (line.rfind("#SP,", 0) == 0) ways.push_back(line.substr(4, 3));
    // With ways B and C fed from input 1, the commands for LA reach all three ways, one #SP line
    // for each.
    EXPECT_EQ(ways, (Lines{"A,B", "B,B", "C,B"}));
}

TEST_F(CliDevice, CommandsReportARefusedWayAndSendNothingOfIt) {
    // A gain of 40 is refused, so the way sends nothing: exit 1, empty standard output, and one
    // warning.
    const std::string f = file("bad.vkd", [](Window& w, Effects&) { w.way(LA).GainValue.text = "40"; });
    const CliRun run = cli({"commands", f, "--way", "LA"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Warning: Argument out of range\n");
}

TEST_F(CliDevice, UploadTalksToTheDeviceAndSavesWhatItRealizes) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    const std::string f = file("unlinked.vkd", unlinkedWithLowPassAt1000);
    const std::string out = (dir / "out.vkd").string();
    const CliRun run = cli({"upload", f, "--port", sim.path(), "-o", out});
    EXPECT_EQ(run.status, 0) << run.err;
    const Lines printed = linesOf(run.out);
    // 52 lines are the 26 commands, each printed as "> command" and followed by its "< OK" answer;
    // the simulator logs the same 26 commands.
    ASSERT_EQ(printed.size(), 52u);
    EXPECT_EQ(printed[0], "> #SP,A,L,44A0");
    EXPECT_EQ(printed[1], "< OK");
    EXPECT_EQ(sim.loggedLines().size(), 26u);

    const CliRun shown = cli({"show", out});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto state = nlohmann::json::parse(shown.out);
    // The saved file holds the realized value, 1006, not the 1000 that was requested.
    EXPECT_EQ(state["ways"]["LA"]["LPFreqValue"]["text"], "1006");
}

TEST_F(CliDevice, ApplyReportsEachFailureAndExitsWithOne) {
    const std::string f = file("unlinked.vkd", unlinkedWithLowPassAt1000);
    {
        SimProcess sim({"--wrong-answer", "2=NO"});
        ASSERT_TRUE(sim.ok()) << sim.error();
        const CliRun run = cli({"apply", f, "--way", "LA", "--port", sim.path()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Warning: COM protocol error!\n");
        // Way LA has four commands (#SP, two #SF, #SL), each printed with its answer, which gives
        // 8 lines even though one answer is wrong.
        EXPECT_EQ(linesOf(run.out).size(), 8u) << "every line of the way is still sent";
    }
    {
        // The real five seconds of the window, once.
        SimProcess sim({"--silent-at", "1"});
        ASSERT_TRUE(sim.ok()) << sim.error();
        const CliRun run = cli({"apply", f, "--way", "LA", "--port", sim.path()});
        EXPECT_EQ(run.status, 1);
        // The time-out ends the Apply: one message says what was not sent.
        EXPECT_EQ(run.err, "Warning: COM port timed out! The crossover on " + sim.path() +
                               " did not answer the command setting the filter type of Way A Left. The 3 commands "
                               "after it were not sent.\n");
        // Only the unanswered first command is printed, with no answer line; the message counts
        // the 3 commands that were not sent.
        EXPECT_EQ(linesOf(run.out), Lines{"> #SP,A,L,44A0"});
    }
    {
        const CliRun run = cli({"apply", f, "--way", "LA", "--port", "/dev/velkaron-no-such-port"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("Cannot open the port /dev/velkaron-no-such-port"), std::string::npos) << run.err;
        // Exactly one line on standard error.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
        EXPECT_EQ(run.out, "") << "no line was written";
    }
}

TEST_F(CliDevice, BadUsageExitsWithTwo) {
    const std::string f = file("unlinked.vkd", unlinkedWithLowPassAt1000);
    // Usage errors exit with 2, which keeps them apart from the exit 1 of device failures.
    const std::vector<Lines> cases = {
        {"apply", f, "--port", "/dev/null"},                 // no way
        {"apply", f, "--way", "LD", "--port", "/dev/null"},  // no such way
        {"upload", f},                                       // no port
        {"commands"},                                        // no file
        {"commands", f, "--way", "XX"},
        {"ports", "extra"},
    };
    for (const Lines& args : cases) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 2) << args[0] << " " << run.err;
    }
}

TEST_F(CliDevice, PortsStartWithOffline) {
    const CliRun run = cli({"ports"});
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(linesOf(run.out).empty());
    // "Offline" always comes first, ahead of any real port.
    EXPECT_EQ(linesOf(run.out).front(), "Offline");
}
