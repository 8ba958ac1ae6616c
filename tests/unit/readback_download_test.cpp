// Reading the device back: the "#GC" exchange, the loading sequence into the
// window, and the download to a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device_support.h"
#include "file_faults.h"
#include "files/vkd.h"
#include "model/shell.h"
#include "readback/download.h"
#include "readback_support.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;
using Chunks = std::vector<std::string>;

// Expected whenever a read is attempted on an Offline port.
// GetConfRemindsOfflineWhateverNotifySays shows this happens even with Notify unchecked.
const Message kOffline{"COM port is offline", "Reminder", Icon::Information};
// Expected when the device sends no echo of "#GC".
const Message kEchoTimeout{"COM port timed out!", "Warning", Icon::Warning};
// Expected when the echo arrives but the dump stops before its final line end.
const Message kDumpTimeout{"COM port timed out!", "Warning", Icon::Warning};

// w, fx and port come from DeviceFixture; this fixture adds a scratch directory for each test.
class Download : public ::testing::Test, protected DeviceFixture {
protected:
    fs::path dir;

    void SetUp() override {
        // The directory is named by process id and test name so concurrent runs and tests do not
        // share files. It is removed first so that leftovers from an earlier run cannot satisfy an
        // existence check.
        dir = fs::temp_directory_path() / ("velkaron-readback-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(dir, ec);
    }
    std::string path(const char* name) const { return (dir / name).string(); }

    // The device answers "#GC" with `dump` and every other line with "OK".
    void serve(const std::string& dump) {
        // The stub gets each line sent and returns the chunks as they should arrive. Each reply
        // starts with the line's echo and CR LF, followed by the dump for "#GC" or by "OK" for
        // anything else.
        port.device = [dump](const std::string& line) -> Chunks {
            if (line == "#GC") return {line + "\r\n" + dump};
            return {line + "\r\nOK\r\n"};
        };
    }
    void serve(const DumpLayout& d) { serve(dumpText(d)); }

    bool download() { return downloadIntoWindow(w, fx); }
    std::string type(Way way) const { return w.way(way).FilterTypeCombo.text; }
};

// Reads a file whole and fails the current test if it cannot be read.
std::string slurp(const std::string& file) {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(file, bytes));
    return bytes;
}

}  // namespace

// --- The "#GC" exchange --------------------------------------------------------------

TEST_F(Download, GetConfTakesTheWholeDumpWithinOneTimeOut) {
    // Each row scripts the chunks sent back for "#GC". Get_conf must return the whole dump only
    // when it arrives complete within one time-out; it must also send only "#GC" and leave the
    // port closed afterwards.
    const std::string dump = dumpText(DumpLayout{});
    const std::size_t half = dump.size() / 2;
    struct Case {
        const char* what;
        Chunks reply;
        bool received;
        std::vector<Message> messages;
    };
    const Case cases[] = {
        {"at once", {"#GC\r\n" + dump}, true, {}},
        {"in pieces", {"#G", "C\r\n", dump.substr(0, half), dump.substr(half)}, true, {}},
        {"noise before the echo, more after the end", {"\xFF#GC\r\n" + dump + "#SM,S\r\n"}, true, {}},
        {"silence", {}, false, {kEchoTimeout}},
        {"the dump stops halfway", {"#GC\r\n" + dump.substr(0, half)}, false, {kDumpTimeout}},
        {"the last line without its line end", {"#GC\r\n" + dump.substr(0, dump.size() - 2)}, false, {kDumpTimeout}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fx.messages.clear();
        port.lines.clear();
        port.device = [&](const std::string&) { return c.reply; };
        // Starts as "stale" so the test proves that a failed read empties the string instead of
        // leaving old text.
        std::string got = "stale";
        EXPECT_EQ(Get_conf(fx, w, got), c.received);
        EXPECT_EQ(got, c.received ? dump : "");
        EXPECT_EQ(fx.messages, c.messages);
        EXPECT_EQ(port.lines, Lines{"#GC"});
        EXPECT_FALSE(port.isOpen());
    }
}

TEST_F(Download, GetConfTakesADumpWhoseLinesEndInLineFeedsAlone) {
    std::string dump = dumpText(DumpLayout{});
    // Each pass erases the CR of the first remaining CR LF, leaving lines that end in LF alone.
    for (std::size_t at; (at = dump.find("\r\n")) != std::string::npos;) dump.erase(at, 1);
    ASSERT_EQ(dump.back(), '\n');
    // The echo and the dump are split at byte 50, so chunk boundaries fall inside a line.
    port.device = [&](const std::string&) -> Chunks { return {"#GC\n" + dump.substr(0, 50), dump.substr(50)}; };
    std::string got;
    EXPECT_TRUE(Get_conf(fx, w, got));
    EXPECT_EQ(got, dump);
    EXPECT_TRUE(fx.messages.empty());
    ConfigurationDump read;
    DumpFault fault;
    EXPECT_TRUE(parseDump(got, read, fault)) << fault.what;
}

// Unlike the combo commands in SilentWhenNotifyIsOff, a read reminds even with Notify unchecked,
// and the port is never opened.
TEST_F(Download, GetConfRemindsOfflineWhateverNotifySays) {
    w.serial.comports.putText("Offline");
    w.serial.NotifyCheck.checked = false;
    std::string dump;
    EXPECT_FALSE(Get_conf(fx, w, dump));
    EXPECT_EQ(fx.messages, std::vector<Message>{kOffline});
    EXPECT_EQ(port.opens, 0);
}

TEST_F(Download, NoOtherExchangeWhileTheDumpArrives) {
    const std::string dump = dumpText(DumpLayout{});
    port.device = [&](const std::string& line) -> Chunks {
        if (line == "#GC") return {"#GC\r\n", dump.substr(0, 100), dump.substr(100)};
        return {line + "\r\nOK\r\n"};
    };
    int nested = 0;
    // beforeWait runs while Get_conf is waiting for more data. A nested comSend made from there
    // must fail, so nested counts the refusals, and port.lines shows that "#SM,M" never reached
    // the device.
    fx.beforeWait = [&] {
        std::string answer;
        if (!fx.comSend(w, "#SM,M", answer)) ++nested;
    };
    std::string got;
    EXPECT_TRUE(Get_conf(fx, w, got));
    EXPECT_EQ(got, dump);
    EXPECT_GT(nested, 0);
    EXPECT_EQ(port.lines, Lines{"#GC"});
    EXPECT_TRUE(fx.messages.empty());
}

// --- OK in COM Ports ---------------------------------------------------------------

TEST_F(Download, OkInComPortsNamesThePortAndTheFile) {
    // Saved first so that a file path exists for the "a file open" row.
    fileSaveAs(w, path("current.vkd"), fx);
    struct Case {
        const char* what;
        void (*before)(Window&, Effects&);
        const char* port;
        bool download;
        const char* caption;  // "%" stands for the current file's path
    };
    // Each row types a port, sets the download box and presses OK. The caption must name the port
    // and the current file (or noname.vkd), the dialog must close, and nothing may be sent or
    // changed in the panels. Only the offline download shows a reminder.
    const Case cases[] = {
        {"no file", [](Window& w, Effects&) { w.filename.clear(); }, "COM 3", false,
         "Velkaron Configurator - COM 3 - noname.vkd"},
        {"a file open", [](Window&, Effects&) {}, "COM 3", false, "Velkaron Configurator - COM 3 - %"},
        // New forgets the file: the caption names none, whatever the file
        // dialogs returned before.
        {"after New", [](Window& w, Effects& fx) { fileNew(w, fx); }, "COM 3", false,
         "Velkaron Configurator - COM 3 - noname.vkd"},
        {"offline with the download", [](Window& w, Effects&) { w.filename.clear(); }, "Offline", true,
         "Velkaron Configurator - Offline - noname.vkd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset on each row so that before() always starts from the saved file.
        w.filename = path("current.vkd");
        c.before(w, fx);
        fx.messages.clear();
        port.lines.clear();
        typeComPort(w, c.port);
        w.serial.SerialDownloadCheck.checked = c.download;
        w.serial.shown = true;
        const Lines before = windowToLines(w);
        // The download runs only when serialOk returns true. The offline download row expects its
        // reminder from it.
        if (serialOk(w)) downloadIntoWindow(w, fx);
        std::string caption = c.caption;
        // Puts the current file's path in place of the '%' placeholder.
        if (const auto at = caption.find('%'); at != std::string::npos) caption.replace(at, 1, path("current.vkd"));
        EXPECT_EQ(w.caption, caption);
        EXPECT_EQ(w.Used_COM, c.port);
        EXPECT_FALSE(w.serial.shown);
        EXPECT_TRUE(port.lines.empty());
        EXPECT_EQ(fx.messages, c.download ? std::vector<Message>{kOffline} : std::vector<Message>{});
        EXPECT_EQ(windowToLines(w), before);
    }
}

// --- Loading into the window --------------------------------------------------------

TEST_F(Download, EveryPanelShowsWhatTheDeviceHolds) {
    // Each way gets its own path word, taps and level, with comments naming what each word loads.
    // The window differs from the device only in Remote Sense, so the only command sent back is
    // "#SR,96". The two sides differ, so Link Channels is cleared and the window widens to 15620.
    DumpLayout d;
    d.remote = "96";
    d.ways[LA] = {
        .allPass = "3AF", .lowPass = "3D3", .svf1 = "369,39A", .path = "4420", .level = "1700"};  // LowPass 12 + notch
    d.ways[LB] = {.highPass = "012", .path = "C580", .level = "100C"};                            // Shelving, inverted
    d.ways[LC] = {.svf1 = "3D3,3FD", .svf2 = "369,000", .path = "4401", .level = "EF00"};         // HighPass 24
    d.ways[RA] = {.path = "86A0", .level = "103F"};  // LowPass 6, inverted, all-pass
    d.ways[RB] = {.path = "64E0"};                   // LowPass 6 with a notch on SVF 1
    d.ways[RC] = {.path = "6423", .level = "1001"};  // LowPass 6 with both notches
    serve(d);
    ASSERT_TRUE(download());

    EXPECT_EQ(port.lines, (Lines{"#GC", "#SR,96"}));
    EXPECT_TRUE(fx.messages.empty());
    EXPECT_EQ(w.config.ConfRemoteSenseCombo.text, "Amplifier");
    EXPECT_FALSE(w.config.ConfLinkChannelsCheck.checked);
    EXPECT_EQ(w.width, 15620);

    const WayPanel& la = w.way(LA);
    EXPECT_EQ(type(LA), "LowPass 12dB/Oct");
    EXPECT_EQ(la.AllPassFrequencyText.text, "1006");
    EXPECT_EQ(la.LPFreqValue.text, "1006");
    EXPECT_EQ(la.SVF1FreqValue.text, "300");
    EXPECT_EQ(la.SVF1QValue.text, "2.007");
    EXPECT_EQ(la.GainValue.text, "-3.5");
    EXPECT_TRUE(la.Notch1Check.checked);
    // LowPass 12 uses the first SVF for the filter, so Notch 1 shows in the second SVF's boxes.
    EXPECT_TRUE(la.SVF2FreqValue.visible);  // the notch section shows
    EXPECT_EQ(la.SVF2FreqLabel.caption, "Notch 1 Frequency (Hz)");
    // The all-pass frequency is loaded but stays hidden, because LA's all-pass box is not checked.
    EXPECT_FALSE(la.AllPassFrequencyText.visible);

    EXPECT_EQ(type(LB), "Shelving");
    EXPECT_TRUE(w.way(LB).InvertCheck.checked);
    EXPECT_EQ(w.way(LB).HPFreqValue.text, "45");
    EXPECT_EQ(w.way(LB).GainValue.text, "6");

    EXPECT_EQ(type(LC), "HighPass 24dB/Oct");
    EXPECT_EQ(w.way(LC).SVF1QValue.text, "57.222");
    EXPECT_EQ(w.way(LC).SVF2QValue.text, "0.5");
    EXPECT_EQ(w.way(LC).GainValue.text, "-111.5");

    EXPECT_EQ(type(RA), "LowPass 6dB/Oct");
    EXPECT_TRUE(w.way(RA).InvertCheck.checked);
    EXPECT_TRUE(w.way(RA).AllPassCheck.checked);
    EXPECT_TRUE(w.way(RA).AllPassFrequencyText.visible);
    EXPECT_EQ(w.way(RA).GainValue.text, "31.5");

    EXPECT_EQ(type(RB), "LowPass 6dB/Oct");
    EXPECT_TRUE(w.way(RB).Notch1Check.checked);
    EXPECT_FALSE(w.way(RB).Notch2Check.checked);
    EXPECT_TRUE(w.way(RB).SVF1FreqValue.visible);
    EXPECT_FALSE(w.way(RB).SVF2FreqValue.visible);

    EXPECT_TRUE(w.way(RC).Notch1Check.checked);
    EXPECT_TRUE(w.way(RC).Notch2Check.checked);
    EXPECT_TRUE(w.way(RC).SVF2FreqValue.visible);
    EXPECT_EQ(w.way(RC).GainValue.text, "0.5");
}

// Only the entries that differ from the window are sent, in the order main input, path, remote
// sense. A second identical download sends nothing but "#GC".
TEST_F(Download, OnlyConfigurationEntriesThatChangeAreSent) {
    DumpLayout d;
    d.mainInput = "FROM BALANCED";
    d.path = "MONO";
    d.remote = "A5";
    serve(d);
    ASSERT_TRUE(download());
    EXPECT_EQ(port.lines, (Lines{"#GC", "#SI,A,B", "#SM,M", "#SR,A5"}));
    EXPECT_EQ(w.config.ConfMainInputCombo.text, "Balanced");
    EXPECT_EQ(w.config.ConfPathCombo.text, "Mono");
    EXPECT_FALSE(w.config.ConfLinkChannelsCheck.enabled);
    // Identical channels: checked, whatever the path.
    EXPECT_TRUE(w.config.ConfLinkChannelsCheck.checked);

    // The same again: the window agrees with the device, nothing is sent back.
    port.lines.clear();
    ASSERT_TRUE(download());
    EXPECT_EQ(port.lines, (Lines{"#GC"}));
}

// The device refuses only "#SM,M". The result is one protocol warning, but way A still takes its
// type.
TEST_F(Download, ARefusedConfigurationCommandIsReportedAndTheLoadGoesOn) {
    DumpLayout d;
    d.path = "MONO";
    d.ways[LA].path = "4460";
    const std::string dump = dumpText(d);
    port.device = [dump](const std::string& line) -> Chunks {
        return {line + "\r\n" + (line == "#GC" ? dump : line == "#SM,M" ? "ERR\r\n" : "OK\r\n")};
    };
    ASSERT_TRUE(download());
    EXPECT_EQ(fx.messages, (std::vector<Message>{{"COM protocol error!", "Warning", Icon::None}}));
    EXPECT_EQ(type(LA), "LowPass 12dB/Oct");
}

// With Way B fed from Way A, way A shows the combined chain type. Way B's lists are empty and
// hidden, yet its one-pole boxes stay visible for the shelving part.
TEST_F(Download, ChainedWaysComeBackAsTheirChain) {
    DumpLayout d;
    d.wayB = "FROM WAY A";
    d.both(0, {.path = "6440"});  // LowPass 30dB/Oct
    d.both(1, {.path = "7560"});  // LowPass 12dB/Oct + Shelving
    serve(d);
    ASSERT_TRUE(download());
    EXPECT_EQ(port.lines, (Lines{"#GC", "#SI,B,P"}));
    EXPECT_EQ(w.config.ConfWayBInCombo.text, "Way A Output");
    EXPECT_EQ(type(LA), "LowPass 42dB/Oct + Shelving");
    EXPECT_TRUE(w.way(LB).FilterTypeCombo.items.empty());
    EXPECT_TRUE(w.way(RB).FilterTypeCombo.items.empty());
    EXPECT_FALSE(w.way(LB).FilterTypeCombo.visible);
    // The shelving sits in way B: its one-pole sections show with their captions.
    EXPECT_EQ(w.way(LB).LPFLabel.caption, "Shelving Low Pass Freq. (Hz)");
    EXPECT_TRUE(w.way(LB).LPFreqValue.visible);
}

// Link Channels is checked only when both sides are identical. In the Normal state the width
// follows the layout (8025 for linked stereo, 15620 otherwise); a maximized window keeps the 12345
// set before.
TEST_F(Download, LinkChannelsAndTheWidth) {
    struct Case {
        const char* what;
        const char* path;
        bool identical;
        WindowState state;
        bool linked;
        int width;
    };
    const Case cases[] = {
        {"identical stereo", "STEREO", true, WindowState::Normal, true, 8025},
        {"identical mono", "MONO", true, WindowState::Normal, true, 15620},
        {"different stereo", "STEREO", false, WindowState::Normal, false, 15620},
        {"identical stereo, maximized", "STEREO", true, WindowState::Maximized, true, 12345},
        {"different stereo, maximized", "STEREO", false, WindowState::Maximized, false, 12345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // freshWindow starts Offline, so a port name is typed again before each download.
        w = freshWindow(fx);
        w.serial.comports.putText("/dev/ttyUSB0");
        // The window is unlinked first, so a checked result can only come from the dump.
        velkaron::test::unlink(w);
        w.state = c.state;
        w.width = 12345;
        DumpLayout d;
        d.path = c.path;
        d.both(0, {.lowPass = "3D3", .path = "44A0"});
        // A different right gain is enough to make the sides not identical.
        if (!c.identical) d.ways[RC].level = "1001";
        serve(d);
        ASSERT_TRUE(download());
        EXPECT_EQ(w.config.ConfLinkChannelsCheck.checked, c.linked);
        EXPECT_EQ(w.width, c.width);
        // A maximized window still takes every value.
        EXPECT_EQ(w.way(RA).LPFreqValue.text, "1006");
        // The right frames are hidden only for linked stereo.
        EXPECT_EQ(w.way(RA).Frame.visible, !(c.linked && std::string(c.path) == "STEREO"));
    }
}

// A path word that matches no type puts the combo back on its first entry, even though entry 4 was
// selected before. The frequency, all-pass, invert and gain values still load.
TEST_F(Download, AWordOfNoTypeKeepsTheDefaultTypeAndTakesTheValues) {
    w.way(LA).FilterTypeCombo.setListIndex(4);
    DumpLayout d;
    d.ways[LA] = {.lowPass = "3D3", .path = "C600", .level = "1700"};  // polarity 11 on a word that is no shelving
    serve(d);
    ASSERT_TRUE(download());
    EXPECT_EQ(type(LA), "LowPass 6dB/Oct");
    EXPECT_EQ(w.way(LA).LPFreqValue.text, "1006");
    EXPECT_TRUE(w.way(LA).AllPassCheck.checked);
    EXPECT_TRUE(w.way(LA).InvertCheck.checked);
    EXPECT_EQ(w.way(LA).GainValue.text, "-3.5");
}

// Every download clears the gain link and re-enables the gain boxes it had locked.
TEST_F(Download, LinkWaysGainIsAlwaysUnchecked) {
    setGainLink(w, true);
    ASSERT_FALSE(w.way(RB).GainValue.enabled);
    serve(DumpLayout{});
    ASSERT_TRUE(download());
    EXPECT_FALSE(w.config.GainLinkCheck.checked);
    EXPECT_TRUE(w.way(RB).GainValue.enabled);
}

// The first download checks a notch and the all-pass, and puts the design boxes back to "User" and
// 300, hiding the frequency. The second download uses a word without the notch and all-pass, so
// both checks must be cleared and the notch section hidden.
TEST_F(Download, ASecondDownloadClearsWhatTheFirstSet) {
    DumpLayout d;
    d.both(0, {.path = "4620"});  // LowPass 12dB/Oct, notch, all-pass
    serve(d);
    // A design named in the Filter Design boxes names nothing the crossover holds.
    w.way(LB).FilterDesignCombo.putText("Linkwitz-Riley");
    w.way(LB).FilterDesignFreqText.text = "351";
    ASSERT_TRUE(download());
    EXPECT_EQ(w.way(LB).FilterDesignCombo.text, "User");
    EXPECT_EQ(w.way(LB).FilterDesignFreqText.text, "300");
    EXPECT_FALSE(w.way(LB).FilterDesignFreqText.visible);
    ASSERT_TRUE(w.way(LA).Notch1Check.checked);
    ASSERT_TRUE(w.way(LA).SVF2FreqValue.visible);
    d.both(0, {.path = "4460"});
    serve(d);
    ASSERT_TRUE(download());
    EXPECT_FALSE(w.way(LA).Notch1Check.checked);
    EXPECT_FALSE(w.way(LA).AllPassCheck.checked);
    EXPECT_FALSE(w.way(LA).SVF2FreqValue.visible);
}

// A dump that times out or fails to parse leaves every panel as it was, including the typed 777.
// Nothing is sent after "#GC", even though the dump's Mono path differs from the window.
TEST_F(Download, AFailedOrRefusedDumpChangesNothing) {
    DumpLayout mono;
    mono.path = "MONO";
    std::vector<std::string> bad = dumpLines(mono);
    bad[7] = "ALL PASS: 4A7";
    struct Case {
        const char* what;
        Chunks reply;
        std::vector<Message> messages;
    };
    const Case cases[] = {
        {"time-out", {"#GC\r\n" + joinDump(bad).substr(0, 300)}, {kDumpTimeout}},
        {"malformed",
         {"#GC\r\n" + joinDump(bad)},
         {{"The configuration read from the device is not valid (line 8: the all-pass tap of Way A Left \"4A7\" is out "
           "of range (000 to 3FF)). Nothing was changed.",
           "Error", Icon::Warning}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fx.messages.clear();
        port.lines.clear();
        // Set on each row, so that a load that went ahead would show up as a change.
        w.way(LB).LPFreqValue.text = "777";
        const Lines before = windowToLines(w);
        port.device = [&](const std::string&) { return c.reply; };
        EXPECT_FALSE(download());
        EXPECT_EQ(fx.messages, c.messages);
        EXPECT_EQ(windowToLines(w), before);
        EXPECT_EQ(port.lines, Lines{"#GC"});  // the path "MONO" was not sent either
    }
}

// --- Download to a file -------------------------------------------------------------

TEST_F(Download, FileLinesFollowTheDumpAndItsOwnRouting) {
    // Each row changes the default dump, downloads it to a file and checks chosen lines of the
    // 85-line record by number. The file is written from the dump and its own routing, not from
    // the window.
    struct Case {
        const char* what;
        void (*change)(DumpLayout&);
        std::vector<std::pair<int, std::string>> lines;  // line number from 1, text
    };
    const Case cases[] = {
        {"defaults",
         [](DumpLayout&) {},
         {{1, "Single Ended"},
          {2, "Main Input"},
          {3, "Main Input"},
          {4, "Stereo"},
          {5, "Disable"},
          {6, " 0 "},
          {7, " 0 "},
          {15, "LowPass 6dB/Oct"}}},
        {"remote A5", [](DumpLayout& d) { d.remote = "A5"; }, {{5, "Player"}}},
        {"remote 6A", [](DumpLayout& d) { d.remote = "6A"; }, {{5, "DAC"}}},
        {"remote code A5", [](DumpLayout& d) { d.remote = "A5"; }, {{5, "Player"}}},
        {"balanced mono",
         [](DumpLayout& d) {
             d.mainInput = "FROM BALANCED";
             d.path = "MONO";
         },
         {{1, "Balanced"}, {4, "Mono"}}},
        {"right blocks from their own records",
         [](DumpLayout& d) {
             d.ways[RA] = {.lowPass = "3D3", .path = "84A0"};
             d.ways[RC].level = "1700";
         },
         {{7, " 0 "}, {48, "1006"}, {54, "LowPass 6dB/Oct"}, {58, " 1 "}, {9, "300"}, {83, "-3.5"}, {31, "0"}}},
        {"Way B fed from Way A",
         [](DumpLayout& d) {
             d.wayB = "FROM WAY A";
             d.both(0, {.path = "6440"});
             d.both(1, {.path = "7560"});
         },
         {{2, "Way A Output"},
          {15, "LowPass 42dB/Oct + Shelving"},
          {28, ""},
          {41, "LowPass 6dB/Oct"},
          {54, "LowPass 42dB/Oct + Shelving"},
          {67, ""}}},
        {"Way C fed from Way B",
         [](DumpLayout& d) { d.wayC = "FROM WAY B"; },
         {{3, "Way B Output"}, {28, "Error!"}, {41, ""}, {80, ""}}},
        {"all-pass", [](DumpLayout& d) { d.ways[LA].path = "46A0"; }, {{15, "LowPass 6dB/Oct"}, {20, " 1 "}}},
        {"notches", [](DumpLayout& d) { d.ways[LC].path = "6423"; }, {{42, " 1 "}, {43, " 1 "}, {45, " 0 "}}},
        {"a word of no type",
         [](DumpLayout& d) { d.ways[LA] = {.path = "4500", .level = "1001"}; },
         {{15, "Error!"}, {18, "0.5"}, {8, "3018"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DumpLayout d;
        c.change(d);
        serve(d);
        const std::string target = path("out.vkd");
        int asked = 0;
        // The chooser runs exactly once for each download that reads a valid dump.
        EXPECT_TRUE(downloadToFile(w, fx, [&] {
            ++asked;
            return target;
        }));
        EXPECT_EQ(asked, 1);
        const std::string bytes = slurp(target);
        const Lines lines = splitLines(bytes);
        ASSERT_EQ(lines.size(), 85u);
        // Rejoining the lines with CR LF gives back the exact bytes, which shows that every line,
        // including the last, ends in CR LF.
        EXPECT_EQ(joinVkdLines(lines), bytes);  // every line ends with CR LF
        for (const auto& [number, text] : c.lines)
            EXPECT_EQ(lines[static_cast<std::size_t>(number - 1)], text) << "line " << number;
    }
    EXPECT_TRUE(fx.messages.empty());
}

// Downloading to a file sends nothing back, even for a Mono path and a chained way B that a load
// into the window would send. The panels, caption, filename and width are left as they were.
TEST_F(Download, DownloadToFileLeavesTheWindowAlone) {
    fileSaveAs(w, path("current.vkd"), fx);
    const Window before = w;
    DumpLayout d;
    d.path = "MONO";
    d.wayB = "FROM WAY A";
    serve(d);
    ASSERT_TRUE(downloadToFile(w, fx, [&] { return path("device.vkd"); }));
    EXPECT_EQ(port.lines, Lines{"#GC"});
    EXPECT_EQ(windowToLines(w), windowToLines(before));
    EXPECT_EQ(w.caption, before.caption);
    EXPECT_EQ(w.filename, path("current.vkd"));
    EXPECT_EQ(w.width, before.width);
}

// Opening the written file in another window must give the same panels as downloading straight
// into w.
TEST_F(Download, TheFileOpensAsTheDownloadLoads) {
    DumpLayout d;
    d.wayC = "FROM WAY B";
    d.remote = "6A";
    d.both(0, {.allPass = "3AF", .lowPass = "3D3", .path = "66E0", .level = "1700"});  // LowPass 6, notch, all-pass
    d.both(1, {.svf1 = "3D3,39A", .path = "4440"});                                    // head of B+C: LowPass 24dB/Oct
    d.both(2, {.path = "4460", .level = "100C"});                                      // LowPass 12dB/Oct
    d.ways[RA].path = "A6E0";                                                          // the same inverted
    serve(d);
    ASSERT_TRUE(downloadToFile(w, fx, [&] { return path("device.vkd"); }));

    Window opened = freshWindow(fx);
    fileOpen(opened, path("device.vkd"), fx);
    ASSERT_TRUE(download());
    EXPECT_TRUE(fx.messages.empty());
    Lines fromFile = windowToLines(opened), downloaded = windowToLines(w);
    EXPECT_EQ(fromFile, downloaded);
    EXPECT_EQ(opened.way(LB).FilterTypeCombo.text, "LowPass 36dB/Oct");
    EXPECT_TRUE(opened.way(LA).Notch1Check.checked);
    EXPECT_TRUE(opened.way(RA).InvertCheck.checked);
}

// The file chooser is asked only after the dump has been read and parsed. In the offline, silent
// and cut-short rows each shows its message and no file is created.
TEST_F(Download, NoFileIsAskedForOrWrittenWhenTheDeviceCannotBeRead) {
    struct Case {
        const char* what;
        const char* port;
        Chunks reply;
        std::vector<Message> messages;
    };
    std::vector<std::string> bad = dumpLines(DumpLayout{});
    bad.erase(bad.begin() + 30, bad.end() - 1);
    const Case cases[] = {
        {"offline", "Offline", {}, {kOffline}},
        {"silent device", "/dev/ttyUSB0", {}, {kEchoTimeout}},
        {"cut short",
         "/dev/ttyUSB0",
         {"#GC\r\n" + joinDump(bad)},
         {{"The configuration read from the device is not valid (line 31: the dump ends where the path word of Way "
           "C Left should be: it was cut short). Nothing was changed.",
           "Error", Icon::Warning}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fx.messages.clear();
        w.serial.comports.putText(c.port);
        port.device = [&](const std::string&) { return c.reply; };
        int asked = 0;
        EXPECT_FALSE(downloadToFile(w, fx, [&] {
            ++asked;
            return path("never.vkd");
        }));
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(fx.messages, c.messages);
        EXPECT_FALSE(fs::exists(path("never.vkd")));
    }
}

// An empty path from the chooser returns false and shows nothing. A path in a missing directory
// reports "Error accessing". A write that fails keeps an existing file's content and leaves no
// extra file behind.
TEST_F(Download, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
    serve(DumpLayout{});
    // Cancelled: nothing written, nothing said.
    EXPECT_FALSE(downloadToFile(w, fx, [] { return std::string(); }));
    EXPECT_TRUE(fx.messages.empty());

    const std::string missing = (dir / "no" / "such.vkd").string();
    EXPECT_FALSE(downloadToFile(w, fx, [&] { return missing; }));
    EXPECT_EQ(fx.messages, (std::vector<Message>{{"Error accessing " + missing, "Error", Icon::Warning}}));

    // A record being replaced survives a write that fails.
    fx.messages.clear();
    const std::string kept = path("kept.vkd");
    // Written beforehand and compared byte for byte after the failed write.
    std::ofstream(kept, std::ios::binary) << "the record of yesterday\r\n";
#ifndef _WIN32
    // The disk fills up halfway through the write.
    const bool written = withFileSizeLimit(100, [&] { return downloadToFile(w, fx, [&] { return kept; }); });
    const std::string said = "Error accessing " + kept;
#else
    // Another program has the file open.
    HeldOpen holder(kept);
    ASSERT_TRUE(holder.held());
    const bool written = downloadToFile(w, fx, [&] { return kept; });
    const std::string said = "Error accessing " + kept + ": another program has it open; close it there and try again";
#endif
    EXPECT_FALSE(written);
    EXPECT_EQ(slurp(kept), "the record of yesterday\r\n");
    EXPECT_EQ(fx.messages, (std::vector<Message>{{said, "Error", Icon::Warning}}));
    // Only kept.vkd may remain in the scratch directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);  // no stray file
}
