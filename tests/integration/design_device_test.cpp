// The whole-loudspeaker design against velkaron-sim: a protected way stops
// every send path of velkaron-cli before anything reaches the crossover, and
// a fit's values are what the crossover gives back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../unit/cli_runner.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "sim_process.h"

using namespace velkaron;
using velkaron::test::CliRun;
using velkaron::test::runCli;
using velkaron::test::SimProcess;

namespace {

// Gives each test its own scratch directory, so the speaker files written by one case or one test
// cannot be read by another.
class DesignDevice : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The directory name joins the process id and the test's name, so parallel test processes
        // and the two tests of this fixture never share speaker.vkd or speaker.drivers.
        dir =
            std::filesystem::temp_directory_path() / ("velkaron-design-device-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing first clears whatever an earlier run that stopped before TearDown left under
        // the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string at(const char* name) const { return (dir / name).string(); }
    // Every command-line run is handed the scratch directory along with its arguments.
    CliRun cli(const std::vector<std::string>& args) const { return runCli(dir, args); }
};

// A file that fails to open fails the test through EXPECT_EQ but still returns the fresh window,
// so the comparisons that follow still run.
Window opened(const std::string& path) {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    EXPECT_EQ(fileOpen(w, path, fx), OpenResult::Opened);
    return w;
}

}  // namespace

// The design is written inside its own block, so its window and effects are gone before any case
// runs and only the file carries it.
TEST_F(DesignDevice, AProtectedWayStopsEverySendThatWouldHurtIt) {
    // Way C crossed at 900 Hz, a tweeter that may play nothing below 1500 Hz.
    {
        RecordingEffects fx;
        Window w = freshWindow(fx);
        selectFilterType(w, LC, w.way(LC).FilterTypeCombo.indexOf("HighPass 12dB/Oct"), fx);
        w.way(LC).SVF1FreqValue.text = "900";
        w.way(LC).SVF1QValue.text = "0.5";
        std::string error;
        ASSERT_TRUE(writeFileReplacing(at("speaker.vkd"), joinVkdLines(windowToLines(w)), error)) << error;
    }
    // Standard error must begin with this line when the check refuses; 925 Hz and -5.8 dB are what
    // the check reports for this way's 900 Hz, Q 0.5 high-pass against the 1500 Hz floor.
    const char* const kBreach =
        "Protected way: Way C Left plays down to 925 Hz at -5.8 dB; it is protected below 1500 Hz\n";
    // A drivers file: a header line, then way, the word floor and the frequency, separated by tabs
    // and ended by CRLF. The unreadable one puts a word where the frequency goes, which refuses
    // the send just as a breach does unless --unprotected is given.
    const std::string protectedSide = "Velkaron drivers 2\r\nLC\tfloor\t1500\r\n";
    const std::string unreadableSide = "Velkaron drivers 2\r\nLC\tfloor\tloud\r\n";
    struct Case {
        std::vector<std::string> args;  // after FILE
        const std::string* side;
        bool sent;
        const char* err;  // standard error begins so; nullptr: nothing is said
    };
    const Case cases[] = {
        {{"upload"}, &protectedSide, false, kBreach},
        {{"upload", "--changed-only"}, &protectedSide, false, kBreach},
        {{"upload", "--verify"}, &protectedSide, false, kBreach},
        {{"apply", "--way", "LC"}, &protectedSide, false, kBreach},
        {{"apply", "--way", "LA"}, &protectedSide, true, nullptr},  // Way A does not reach Way C
        {{"upload", "--unprotected"}, &protectedSide, true, nullptr},
        {{"apply", "--way", "LC", "--unprotected"}, &protectedSide, true, nullptr},
        {{"upload"}, &unreadableSide, false, "Protected way: cannot read "},
        {{"upload", "--unprotected"}, &unreadableSide, true, nullptr},
    };
    // A fresh simulator for each case, so its log holds only that case's traffic; speaker.drivers
    // is rewritten for each case.
    for (const Case& c : cases) {
        SimProcess sim;
        ASSERT_TRUE(sim.ok()) << sim.error();
        std::ofstream(dir / "speaker.drivers", std::ios::binary) << *c.side;
        // The arguments run subcommand, design file, the case's switches, then --port; for example
        // {"apply", "--way", "LC"} becomes apply FILE --way LC --port PATH.
        std::vector<std::string> args{c.args.front(), at("speaker.vkd")};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        args.insert(args.end(), {"--port", sim.path()});
        const CliRun run = cli(args);
        // Six or more arguments means the case had switches, and args[2] is the first of them,
        // e.g. "upload --changed-only"; plain "upload" has four.
        SCOPED_TRACE(args[0] + (args.size() > 4 ? " " + args[2] : "") + ": " + run.err);
        EXPECT_EQ(run.status, c.sent ? 0 : 1);
        // An empty simulator log is what shows that a refusal came before any command was sent.
        EXPECT_EQ(!sim.loggedLines().empty(), c.sent);
        if (c.err) {
            // rfind with position 0 tests for a prefix, since the cannot-read message goes on
            // after the text given.
            EXPECT_EQ(run.err.rfind(c.err, 0), 0u);
        } else {
            EXPECT_EQ(run.err, "");
        }
        if (!c.sent) {
            EXPECT_EQ(run.out, "");
        }
    }
}

// Chains crossover, fit, upload and download through the command line, then compares the fitted
// file with the downloaded one.
TEST_F(DesignDevice, AFitIsWhatTheCrossoverGivesBack) {
    const std::string data = VELKARON_TEST_DATA "/fit/";
    const CliRun designed =
        cli({"crossover", VELKARON_TEST_DATA "/../../docs/demo/three-way.vkd", "--ways", "3", "--alignment",
             "Linkwitz-Riley", "--slope", "12", "--at", "500,4000", "-o", at("designed.vkd")});
    ASSERT_EQ(designed.status, 0) << designed.err;
    const CliRun fitted =
        cli({"fit", at("designed.vkd"), "--driver", "LA=" + data + "woofer.frd,offset=30", "--driver",
             "LB=" + data + "midrange.frd,offset=20", "--driver", "LC=" + data + "tweeter.frd,offset=10", "--target",
             "flat", "--band", "150-10000", "-o", at("fitted.vkd")});
    ASSERT_EQ(fitted.status, 0) << fitted.err;
    EXPECT_NE(fitted.err.find("after 0."), std::string::npos) << fitted.err;

    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    // Upload and download use the same simulator, so the download reads back exactly what the
    // upload left there.
    const CliRun upload = cli({"upload", at("fitted.vkd"), "--port", sim.path()});
    ASSERT_EQ(upload.status, 0) << upload.err;
    const CliRun download = cli({"download", "--port", sim.path(), "-o", at("back.vkd")});
    ASSERT_EQ(download.status, 0) << download.err;

    // Every value the ways use comes back as the fit wrote it.
    const Window sent = opened(at("fitted.vkd"));
    const Window back = opened(at("back.vkd"));
    for (Way way : {LA, LB, LC}) {
        const WayPanel& s = sent.way(way);
        const WayPanel& b = back.way(way);
        SCOPED_TRACE(wayTitle(way));
        EXPECT_EQ(b.FilterTypeCombo.text, s.FilterTypeCombo.text);
        for (Control WayPanel::*box : {&WayPanel::LPFreqValue, &WayPanel::HPFreqValue, &WayPanel::SVF1FreqValue,
                                       &WayPanel::SVF1QValue, &WayPanel::SVF2FreqValue, &WayPanel::SVF2QValue}) {
            // A Q box counts as used when its SVF's frequency box is visible; every other box
            // counts by its own visibility. Hidden boxes are skipped.
            const bool used = (box == &WayPanel::SVF1QValue   ? s.SVF1FreqValue
                               : box == &WayPanel::SVF2QValue ? s.SVF2FreqValue
                                                              : s.*box)
                                  .visible;
            if (used) {
                // Texts must match exactly, so a fitted value must come back unchanged, unlike a
                // typed 1000 that the hardware turns into 1006.
                EXPECT_EQ((b.*box).text, (s.*box).text);
            }
        }
        EXPECT_EQ(b.GainValue.text, s.GainValue.text);
        EXPECT_EQ(b.InvertCheck.checked, s.InvertCheck.checked);
    }
}
