// Switching presets against velkaron-sim: only what differs from the
// crossover is sent, and a crossover that cannot be reached leaves the window
// and its drivers as they were.
#include "readback/presets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "files/vkd.h"
#include "model/reactions.h"
#include "readback/compare.h"
#include "recorded_effects.h"
#include "serial/qt_serial_port.h"
#include "sim_process.h"

using namespace velkaron;
using velkaron::test::RecordedEffects;
using velkaron::test::SimProcess;

namespace {

class Quiet : public Effects {
public:
    void notify(const Message&) override {}
    bool comSend(Window&, const std::string&, std::string&) override { return false; }
    void refreshPlots(const Window&) override {}
};

// Three presets in the simulator's folder: unlinked stereo with way A a
// 24 dB low-pass; the same with way C 3 dB down; the same with way A at
// 1 kHz and a side file giving it a driver.
struct PresetFolder {
    std::string folder;
    std::vector<Preset> presets;
    explicit PresetFolder(const std::string& directory) : folder(directory + "/presets") {
        std::filesystem::create_directories(folder);
        Quiet quiet;
        Window w = freshWindow(quiet);
        openConfiguration(w);
        w.config.ConfLinkChannelsCheck.checked = false;
        configOk(w);
        selectFilterType(w, LA, w.way(LA).FilterTypeCombo.indexOf("LowPass 24dB/Oct"), quiet);
        fileSaveAs(w, folder + "/1 flat.vkd", quiet);
        w.way(LC).GainValue.text = "-3";
        fileSaveAs(w, folder + "/2 soft top.vkd", quiet);
        w.way(LC).GainValue.text = "0";
        w.way(LA).SVF1FreqValue.text = "1000";
        fileSaveAs(w, folder + "/3 low at 1k.vkd", quiet);
        std::ofstream(folder + "/3 low at 1k.drivers", std::ios::binary)
            << "Velkaron drivers 1\r\nLA\t12\tnormal\twoofer.frd\r\n";
        presets = listPresets(folder);
    }
};

// "#SF,C,L,..." -> "C,L": which way and side a way command is for.
std::set<std::string> waysAddressed(const std::vector<std::string>& sent) {
    std::set<std::string> out;
    for (const std::string& line : sent)
        if (line.rfind("#SP", 0) == 0 || line.rfind("#SF", 0) == 0 || line.rfind("#SL", 0) == 0)
            out.insert(line.substr(4, 3));
    return out;
}

std::vector<std::string> after(const std::vector<std::string>& lines, std::size_t from) {
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
}

}  // namespace

TEST(PresetSwitching, OnlyTheDifferencesAreSent) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    PresetFolder folder(sim.directory());
    ASSERT_EQ(folder.presets.size(), 3u);
    serial::QtSerialPort port;
    RecordedEffects fx;
    fx.port = &port;
    fx.timeout = std::chrono::milliseconds(3000);

    Quiet quiet;
    Window w = freshWindow(quiet);
    w.serial.comports.putText(sim.path());
    DriverAssignments drivers{};

    // From the crossover as it comes: much differs.
    PresetSwitch s = switchToPreset(w, drivers, folder.presets[0], fx);
    ASSERT_EQ(s.result, PresetSwitchResult::Switched) << (fx.messages.empty() ? "" : test::titles(fx.messages).front());
    EXPECT_TRUE(fx.messages.empty());
    EXPECT_EQ(w.filename, folder.presets[0].path);
    EXPECT_GT(s.commandsSent, 0);

    // To the preset with way C 3 dB down: "#GC", then way C's Apply on both
    // sides' way C that differs (the left one; the channels are not linked).
    std::size_t before = sim.loggedLines().size();
    s = switchToPreset(w, drivers, folder.presets[1], fx);
    ASSERT_EQ(s.result, PresetSwitchResult::Switched);
    std::vector<std::string> sent = after(sim.loggedLines(), before);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "#GC");
    EXPECT_EQ(waysAddressed(sent), (std::set<std::string>{"C,L"}));
    EXPECT_EQ(s.commandsSent, static_cast<int>(sent.size()) - 1);
    EXPECT_EQ(w.way(LC).GainValue.text, "-3");
    EXPECT_EQ(s.status, "Preset 2 soft top: switched, " + std::to_string(s.commandsSent) + " commands sent");

    // Way A at 1 kHz, with its driver.
    before = sim.loggedLines().size();
    s = switchToPreset(w, drivers, folder.presets[2], fx);
    ASSERT_EQ(s.result, PresetSwitchResult::Switched);
    sent = after(sim.loggedLines(), before);
    EXPECT_EQ(waysAddressed(sent), (std::set<std::string>{"A,L", "C,L"}));
    EXPECT_EQ(w.way(LA).SVF1FreqValue.text, "1006");  // as the hardware realizes it
    EXPECT_EQ(drivers[LA].path, folder.folder + "/woofer.frd");

    // The same again: the crossover holds it, only "#GC" goes out.
    before = sim.loggedLines().size();
    s = switchToPreset(w, drivers, folder.presets[2], fx);
    ASSERT_EQ(s.result, PresetSwitchResult::Switched);
    EXPECT_EQ(after(sim.loggedLines(), before), (std::vector<std::string>{"#GC"}));
    EXPECT_EQ(s.status, "Preset 3 low at 1k: the crossover already holds it");

    // And the crossover holds what the window shows.
    const std::optional<Comparison> check = compareWithCrossover(w, fx);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->agrees());
    EXPECT_TRUE(fx.messages.empty());
}

// The port does not open, the device falls silent or goes away, it refuses a
// value, or the user stops the switch half-way: the window, its file and its
// drivers stay as they were, and a failure is said once.
TEST(PresetSwitching, ACrossoverThatCannotBeReachedLeavesTheWindowAsItWas) {
    struct Case {
        const char* what;
        std::vector<std::string> switches;
        bool badPort = false;
        bool stop = false;  // Esc after the first value sent
        std::size_t messages = 1;
        // What the status bar says first: what the crossover may hold.
        const char* status =
            "Preset 3 low at 1k: not reached; the crossover may hold part of it; the window is as it was";
    };
    const char* const nothingSent = "Preset 3 low at 1k: not reached; the window is as it was";
    const Case cases[] = {
        {"the port does not open", {}, true, false, 1, nothingSent},
        {"no answer to the comparison", {"--silent-at", "1"}, false, false, 1, nothingSent},
        {"no answer to the first value sent", {"--silent-at", "2"}},
        {"no answer half-way", {"--silent-at", "4"}},
        {"the device goes away half-way", {"--hang-up-at", "3"}},
        {"a value refused",
         {"--wrong-answer", "3=ERROR"},
         false,
         false,
         1,
         "Preset 3 low at 1k: refused by the crossover (\"ERROR\"); it may hold part of it; the window is as it was"},
        {"stopped half-way", {}, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimProcess sim(c.switches);
        ASSERT_TRUE(sim.ok()) << sim.error();
        PresetFolder folder(sim.directory());
        serial::QtSerialPort port;
        RecordedEffects fx;
        fx.port = &port;
        fx.timeout = std::chrono::milliseconds(1500);

        Quiet quiet;
        Window w = freshWindow(quiet);
        w.way(LB).GainValue.text = "-2";
        w.serial.comports.putText(c.badPort ? sim.directory() + "/no-such-tty" : sim.path());
        DriverAssignments drivers{};
        drivers[LC].path = "/speakers/tweeter.frd";
        const Window was = w;
        const DriverAssignments driversWere = drivers;
        if (c.stop)
            fx.onExchange = [&fx](const std::string& line, const std::string*) {
                if (line != "#GC") fx.stopSending();
            };

        const PresetSwitch s = switchToPreset(w, drivers, folder.presets[2], fx);
        EXPECT_EQ(s.result, PresetSwitchResult::NotReached);
        EXPECT_EQ(windowToLines(w), windowToLines(was));
        EXPECT_EQ(w.filename, was.filename);
        EXPECT_EQ(w.caption, was.caption);
        EXPECT_EQ(drivers, driversWere);
        EXPECT_EQ(fx.messages.size(), c.messages) << (fx.messages.empty() ? "" : test::titles(fx.messages).front());
        EXPECT_EQ(s.status, c.status);
    }
}
