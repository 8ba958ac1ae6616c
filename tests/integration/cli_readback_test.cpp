// velkaron-cli download and connect against velkaron-sim over a
// pseudo-terminal, as a script runs them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>

#include "../unit/cli_runner.h"
#include "../unit/readback_support.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "pty_device.h"
#include "sim_process.h"

using namespace velkaron;
using velkaron::test::CliRun;
using velkaron::test::PtyDevice;
using velkaron::test::runCli;
using velkaron::test::SimProcess;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

class CliReadback : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("velkaron-cli-readback-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    CliRun cli(const Lines& args) { return runCli(dir, args); }
    std::string at(const char* name) const { return (dir / name).string(); }

    // A configuration file: unlinked stereo, way A's low-pass at 1000 Hz
    // (it realizes 1006), way C inverted.
    std::string uploadFile() {
        RecordingEffects fx;
        Window w = freshWindow(fx);
        openConfiguration(w);
        w.config.ConfLinkChannelsCheck.checked = false;
        configOk(w);
        w.way(LA).LPFreqValue.text = "1000";
        w.way(RC).InvertCheck.checked = true;
        std::string error;
        EXPECT_TRUE(writeFileReplacing(at("upload.vkd"), joinVkdLines(windowToLines(w)), error)) << error;
        return at("upload.vkd");
    }
    // A dump file for --dump-file.
    std::string dumpFile(const Lines& lines) {
        std::ofstream(at("dump.txt"), std::ios::binary) << velkaron::test::joinDump(lines);
        return at("dump.txt");
    }
};

Lines fileLines(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(path, bytes));
    return splitLines(bytes);
}

}  // namespace

TEST_F(CliReadback, DownloadKeepsWhatTheUploadSent) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    const CliRun up = cli({"upload", uploadFile(), "--port", sim.path()});
    ASSERT_EQ(up.status, 0) << up.err;

    const CliRun run = cli({"download", "--port", sim.path(), "-o", at("device.vkd")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    const Lines lines = fileLines(at("device.vkd"));
    ASSERT_EQ(lines.size(), 85u);
    EXPECT_EQ(lines[6], " 0 ");                  // Link Channels, never inferred here
    EXPECT_EQ(lines[8], "1006");                 // LA's low-pass
    EXPECT_EQ(lines[14], "LowPass 6dB/Oct");     // LA
    EXPECT_EQ(lines[27], "BandPass 6-6dB/Oct");  // LB
    EXPECT_EQ(lines[40], "HighPass 6dB/Oct");    // LC
    EXPECT_EQ(lines[47], "300");                 // RA's low-pass, from its own block
    EXPECT_EQ(lines[83], " 1 ");                 // RC inverted
    EXPECT_EQ(sim.loggedLines().back(), "#GC");

    // Without -o the file's bytes go to standard output.
    const CliRun out = cli({"download", "--port", sim.path()});
    EXPECT_EQ(out.status, 0) << out.err;
    std::string bytes;
    ASSERT_TRUE(readWholeFile(at("device.vkd"), bytes));
    EXPECT_EQ(out.out, bytes);
}

TEST_F(CliReadback, DownloadWritesNothingWhenTheDumpCannotBeUsed) {
    Lines bad = velkaron::test::dumpLines({});
    bad[30] = "PATH: 44G0";
    SimProcess sim({"--dump-file", dumpFile(bad)});
    ASSERT_TRUE(sim.ok()) << sim.error();
    const CliRun run = cli({"download", "--port", sim.path(), "-o", at("device.vkd")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.err,
        "Error: The configuration read from the device is not valid (line 31: the path word of Way C Left \"44G0\" "
        "should be 4 hexadecimal digits). Nothing was changed.\n");
    EXPECT_FALSE(fs::exists(at("device.vkd")));

    const CliRun offline = cli({"download", "--port", "Offline"});
    EXPECT_EQ(offline.status, 1);
    EXPECT_EQ(offline.err, "Reminder: COM port is offline\n");
    EXPECT_EQ(offline.out, "");
}

TEST_F(CliReadback, DownloadThatCannotWriteSaysSo) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    const std::string target = (dir / "no" / "such.vkd").string();
    const CliRun run = cli({"download", "--port", sim.path(), "-o", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Error: Error accessing " + target + ": No such file or directory\n");
}

// Issue 33, fault 6: download -o dl.vkd left the old dl.drivers in place,
// lending the download drivers and floors that are not its own. The
// configuration read from the crossover has no drivers: an old side file
// that reads whole goes, as Save removes it; anything else at that name (one
// that cannot be read, a link, a FIFO, a folder) is left as it is, and
// nothing is written through a link or into a FIFO.
TEST_F(CliReadback, DownloadOverAConfigurationTakesEverySideFileStateAsSaveDoes) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    const std::string thesis = "three years of work\n";
    std::ofstream(at("thesis.txt"), std::ios::binary) << thesis;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type after;  // what stands at dl.drivers afterwards
    };
    const std::string unreadable = "Velkaron drivers 1\r\nLA\tnear\tnormal\tw.frd\r\n";
    const Case cases[] = {
        {"none", [](const fs::path&) {}, fs::file_type::not_found},
        {"good",
         [](const fs::path& p) {
             std::ofstream(p, std::ios::binary) << "Velkaron drivers 1\r\nLA\t1\tnormal\tw.frd\r\n";
         },
         fs::file_type::not_found},
        {"unreadable", [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << unreadable; },
         fs::file_type::regular},
        {"symlink", [&](const fs::path& p) { fs::create_symlink(at("thesis.txt"), p); }, fs::file_type::symlink},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path side = dir / "dl.drivers";
        fs::remove_all(side);
        c.make(side);
        const CliRun run = cli({"download", "--port", sim.path(), "-o", at("dl.vkd")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(fileLines(at("dl.vkd")).size(), 85u);
        EXPECT_EQ(fs::symlink_status(side).type(), c.after);
        std::string bytes;
        ASSERT_TRUE(readWholeFile(at("thesis.txt"), bytes));
        EXPECT_EQ(bytes, thesis);
        if (c.after == fs::file_type::regular) {
            ASSERT_TRUE(readWholeFile(side.string(), bytes));
            EXPECT_EQ(bytes, unreadable);
        }
    }
}

TEST_F(CliReadback, ConnectLoadsTheDeviceIntoTheWindow) {
    velkaron::test::DumpLayout d;
    d.wayB = "FROM WAY A";
    d.path = "MONO";
    d.both(0, {.path = "6440"});
    d.both(1, {.lowPass = "3D3", .path = "7560", .level = "1700"});
    SimProcess sim({"--dump-file", dumpFile(velkaron::test::dumpLines(d))});
    ASSERT_TRUE(sim.ok()) << sim.error();

    const CliRun run = cli({"connect", "--port", sim.path(), uploadFile()});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto state = nlohmann::json::parse(run.out);
    EXPECT_EQ(state["caption"], "Velkaron Configurator - " + sim.path() + " - " + at("upload.vkd"));
    EXPECT_EQ(state["config"]["ConfPathCombo"]["text"], "Mono");
    EXPECT_EQ(state["config"]["ConfWayBInCombo"]["text"], "Way A Output");
    EXPECT_EQ(state["config"]["ConfLinkChannelsCheck"]["checked"], true);
    EXPECT_EQ(state["width"], 15620);
    EXPECT_EQ(state["ways"]["LA"]["FilterTypeCombo"]["text"], "LowPass 42dB/Oct + Shelving");
    EXPECT_EQ(state["ways"]["LB"]["FilterTypeCombo"]["items"], 0);
    EXPECT_EQ(state["ways"]["LB"]["LPFreqValue"]["text"], "1006");
    EXPECT_EQ(state["ways"]["RB"]["GainValue"]["text"], "-3.5");
    EXPECT_EQ(state["ways"]["RC"]["InvertCheck"]["checked"], false);  // the file's value is replaced
    // Only the configuration entries that changed went back to the device.
    EXPECT_EQ(sim.loggedLines(), (Lines{"#GC", "#SI,B,P", "#SM,M"}));
}

TEST_F(CliReadback, ConnectThatCannotReadShowsTheWindowAndExitsWithOne) {
    const CliRun run = cli({"connect", "--port", "Offline"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Reminder: COM port is offline\n");
    const auto state = nlohmann::json::parse(run.out);
    EXPECT_EQ(state["caption"], "Velkaron Configurator - Offline - noname.vkd");
    EXPECT_EQ(state["ways"]["LA"]["FilterTypeCombo"]["text"], "LowPass 6dB/Oct");
}

TEST_F(CliReadback, BadUsageExitsWithTwo) {
    const std::vector<Lines> cases = {
        {"download"},                                  // no port
        {"download", "--port", "/dev/null", "extra"},  // no file to read
        {"download", "--port", "/dev/null", "--way", "LA"},
        {"connect"},
        {"connect", "--port", "/dev/null", "a.vkd", "b.vkd"},
        {"diff", "--port", "/dev/null"},  // no file
        {"diff", "a.vkd"},                // no port
        {"diff", "a.vkd", "--port", "/dev/null", "--verify"},
        {"apply", "a.vkd", "--way", "LA", "--port", "/dev/null", "--changed-only"},
    };
    for (const Lines& args : cases) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 2) << args[0] << " " << run.err;
    }
}

// diff: one line per difference, values as the hardware realizes them, exit
// 0 when the crossover agrees and 3 when it differs; it sends only "#GC".
TEST_F(CliReadback, DiffListsTheDifferencesAndExitsWithThree) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    const std::string file = uploadFile();
    const CliRun before = cli({"diff", file, "--port", sim.path()});
    EXPECT_EQ(before.status, 3) << before.err;
    EXPECT_EQ(before.out,
              "Way A Left, 1 Pole Low Pass Freq.: window 1006 Hz, crossover 300 Hz\n"
              "Way C Right, Inverting: window checked, crossover unchecked\n");
    EXPECT_EQ(sim.loggedLines(), Lines{"#GC"});
    // The stable form for scripts.
    const CliRun codes = cli({"diff", file, "--port", sim.path(), "--codes"});
    EXPECT_EQ(codes.status, 3) << codes.err;
    EXPECT_EQ(codes.out,
              "LA LPFreqValue: window 1006, crossover 300\n"
              "RC InvertCheck: window checked, crossover unchecked\n");
    EXPECT_EQ(sim.loggedLines(), (Lines{"#GC", "#GC"}));

    // Upload differences sends LA and RC only; with --verify it reads back.
    const CliRun up = cli({"upload", file, "--port", sim.path(), "--changed-only", "--verify"});
    EXPECT_EQ(up.status, 0) << up.err;
    EXPECT_EQ(up.err, "");
    Lines sent;
    for (const std::string& line : splitLines(up.out))
        if (line.rfind("> ", 0) == 0) sent.push_back(line.substr(2));
    EXPECT_EQ(sent, (Lines{"#GC", "#SP,A,L,44A0", "#SF,A,L,L,3D3,1FF", "#SF,A,L,A,3E5,1FF", "#SL,A,L,10,00",
                           "#SP,C,R,8580", "#SF,C,R,H,3F1,1FF", "#SF,C,R,A,3E5,1FF", "#SL,C,R,10,00", "#GC"}));

    const CliRun after = cli({"diff", file, "--port", sim.path()});
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, "");

    // A crossover that cannot be read: exit 1, its message.
    SimProcess silent({"--silent"});
    ASSERT_TRUE(silent.ok()) << silent.error();
    const CliRun none = cli({"diff", file, "--port", silent.path()});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "Warning: COM port timed out!\n");
    EXPECT_EQ(none.out, "");
}

// --verify names what the crossover does not hold: a full upload sends no
// general configuration, so a file's own configuration stays different.
TEST_F(CliReadback, VerifyAfterAFullUploadNamesWhatTheCrossoverDoesNotHold) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    RecordingEffects fx;
    Window w = freshWindow(fx);
    w.config.ConfRemoteSenseCombo.putText("DAC");
    std::string error;
    ASSERT_TRUE(writeFileReplacing(at("dac.vkd"), joinVkdLines(windowToLines(w)), error)) << error;
    const CliRun run = cli({"upload", at("dac.vkd"), "--port", sim.path(), "--verify"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "General Configuration, Remote On/Off Sense: window DAC, crossover Disable\n");
}

// A dump damaged on its way (a NUL, a tab, a line dropped, a tap that is not
// hexadecimal or above 3FF, a blank after a value) was read as other
// settings before it was checked: "diff" could say the crossover matched.
// Each is refused, naming the line, and nothing is sent after "#GC"; from
// velkaron-sim and from a device of the test's own alike.
TEST_F(CliReadback, ADamagedDumpIsRefusedWithItsLineAndNothingIsSentAfterIt) {
    const Lines good = velkaron::test::dumpLines(velkaron::test::DumpLayout{});
    struct Damage {
        std::string what;
        int line;  // where the dump is refused, from 1
        std::function<void(Lines&)> change;
    };
    std::vector<Damage> damages;
    // The header, a block's two opening lines, its values and level, the
    // last block's level and the closing separator.
    for (int line : {1, 2, 4, 5, 6, 7, 9, 14, 59, 60}) {
        const auto at = static_cast<std::size_t>(line - 1);
        damages.push_back({"NUL-ended", line, [at](Lines& l) { l[at] += std::string(1, '\0'); }});
        damages.push_back({"a tab in front", line, [at](Lines& l) { l[at] = "\t" + l[at]; }});
    }
    for (int line : {9, 14, 59})
        damages.push_back({"padded", line, [line](Lines& l) { l[static_cast<std::size_t>(line - 1)] += " "; }});
    damages.push_back({"a tap not in hexadecimal", 9, [](Lines& l) { l[8] = "LOW PASS: 36G"; }});
    damages.push_back({"a tap of 400", 8, [](Lines& l) { l[7] = "ALL PASS: 400"; }});
    // Way A Left's opening line dropped: its low-pass line is read where the
    // all-pass tap stands, its high-pass line where the low-pass tap does.
    damages.push_back({"a line dropped", 9, [](Lines& l) { l.erase(l.begin() + 5); }});
    damages.push_back({"the dump cut short", 56, [](Lines& l) { l.erase(l.begin() + 55, l.end() - 1); }});

    // The test's own device answers "#GC" with the dump of the case at hand.
    std::mutex mutex;
    std::string served;
    PtyDevice own([&](const std::string& line, PtyDevice& d) {
        std::lock_guard<std::mutex> lock(mutex);
        d.send(line + "\r\n" + (line == "#GC" ? served : std::string("OK\r\n")));
    });
    const std::string file = VELKARON_TEST_DATA "/ui_unlinked_ab.vkd";
    for (const Damage& d : damages) {
        Lines lines = good;
        d.change(lines);
        const std::string where = "(line " + std::to_string(d.line) + ": ";
        SCOPED_TRACE(d.what + " " + where);
        {
            std::lock_guard<std::mutex> lock(mutex);
            served = velkaron::test::joinDump(lines);
        }
        const std::size_t before = own.lines().size();
        const CliRun own1 = cli({"diff", file, "--port", own.path()});
        EXPECT_EQ(own1.status, 1) << own1.out;
        EXPECT_NE(own1.err.find("The configuration read from the device is not valid " + where), std::string::npos)
            << own1.err;
        const CliRun up = cli({"upload", file, "--port", own.path(), "--changed-only", "--verify"});
        EXPECT_EQ(up.status, 1);
        const Lines received = own.lines();
        EXPECT_EQ(Lines(received.begin() + static_cast<std::ptrdiff_t>(before), received.end()), (Lines{"#GC", "#GC"}))
            << "diff, then the upload's comparison: nothing sent after a refused dump, and no check of an "
               "upload that never started";

        SimProcess sim({"--dump-file", dumpFile(lines)});
        ASSERT_TRUE(sim.ok()) << sim.error();
        const CliRun simRun = cli({"diff", file, "--port", sim.path()});
        EXPECT_EQ(simRun.status, 1) << simRun.out;
        EXPECT_NE(simRun.err.find("The configuration read from the device is not valid " + where), std::string::npos)
            << simRun.err;
        EXPECT_EQ(sim.loggedLines(), Lines{"#GC"});
    }
}

// A crossover words its labels, the lines that open a block, the header's
// other choices and what comes before the end line as it likes: written here
// by hand in every such place otherwise than velkaron-sim, each dump
// downloads as the same configuration, and diff and a verified upload of
// differences find the crossover matching the file.
TEST_F(CliReadback, EveryWordingOfTheDumpDownloadsAsTheSameConfiguration) {
    using velkaron::test::DumpLayout;
    DumpLayout plain;
    DumpLayout other;
    other.mainInput = "FROM BALANCED";
    other.path = "MONO";
    other.remote = "96";
    other.both(0, {.lowPass = "3D3", .level = "1700"});
    other.ways[5] = {.svf1 = "369,39A", .level = "103F"};
    std::mutex mutex;
    std::string served;
    PtyDevice own([&](const std::string& line, PtyDevice& d) {
        std::lock_guard<std::mutex> lock(mutex);
        d.send(line + "\r\n" + (line == "#GC" ? served : std::string("OK\r\n")));
    });
    auto serve = [&](const std::string& dump) {
        std::lock_guard<std::mutex> lock(mutex);
        served = dump;
    };
    for (const DumpLayout* layout : {&plain, &other}) {
        serve(velkaron::test::dumpText(*layout));
        const CliRun expected = cli({"download", "--port", own.path(), "-o", at("ours.vkd")});
        ASSERT_EQ(expected.status, 0) << expected.err;
        for (const velkaron::test::DumpWording& wording : velkaron::test::dumpWordings()) {
            SCOPED_TRACE(wording.name);
            serve(velkaron::test::joinDump(velkaron::test::dumpLines(*layout, wording)));
            const CliRun run = cli({"download", "--port", own.path(), "-o", at("theirs.vkd")});
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(fileLines(at("theirs.vkd")), fileLines(at("ours.vkd")));
            const CliRun diff = cli({"diff", at("ours.vkd"), "--port", own.path()});
            EXPECT_EQ(diff.status, 0) << diff.out << diff.err;
            EXPECT_EQ(diff.out, "");
            const CliRun up = cli({"upload", at("ours.vkd"), "--port", own.path(), "--changed-only", "--verify"});
            EXPECT_EQ(up.status, 0) << up.err;
        }
    }
}
