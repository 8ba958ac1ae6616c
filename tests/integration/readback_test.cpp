// Reading the crossover back, against velkaron-sim over a pseudo-terminal:
// what an upload sends comes back from a download as the same configuration,
// and a dump that cannot be used changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "../unit/readback_support.h"
#include "device/config_commands.h"
#include "device/way_commands.h"
#include "files/vkd.h"
#include "model/catalogue.h"
#include "model/reactions.h"
#include "model/routing.h"
#include "readback/download.h"
#include "recorded_effects.h"
#include "serial/qt_serial_port.h"
#include "sim_process.h"

using namespace velkaron;
using velkaron::test::RecordedEffects;
using velkaron::test::SimProcess;

namespace {

std::string describe(const std::vector<Message>& messages) {
    std::string out;
    for (const Message& m : messages) out += m.title + ": " + m.text + "\n";
    return out;
}

enum class Channels { Mono, Unlinked, Linked };

struct Scenario {
    const char* name;
    Routing routing;
    Channels channels;
};

void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

// Every routing, in mono, in unlinked stereo and in linked stereo.
const Scenario kScenarios[] = {
    {"AloneMono", Routing::None, Channels::Mono},      {"AloneUnlinked", Routing::None, Channels::Unlinked},
    {"AloneLinked", Routing::None, Channels::Linked},  {"ABMono", Routing::AB, Channels::Mono},
    {"ABUnlinked", Routing::AB, Channels::Unlinked},   {"ABLinked", Routing::AB, Channels::Linked},
    {"BCMono", Routing::BC, Channels::Mono},           {"BCUnlinked", Routing::BC, Channels::Unlinked},
    {"BCLinked", Routing::BC, Channels::Linked},       {"ABCMono", Routing::ABC, Channels::Mono},
    {"ABCUnlinked", Routing::ABC, Channels::Unlinked}, {"ABCLinked", Routing::ABC, Channels::Linked},
};

// Values typed into the boxes, across their ranges. The highest Q and
// all-pass values stay below the top of their ranges: the nearest taps to
// 56 and 8000 realize 57.222 and 8149, which a way sent again (the second way
// of a chain is) refuses as out of range.
const char* const kFrequencies[] = {"45", "120", "300", "1000", "2700", "8000", "16000", "25000"};
const char* const kQs[] = {"0.5", "0.707", "1.3", "4", "12", "40"};
const char* const kAllPass[] = {"80", "400", "3000", "7000"};
const char* const kGains[] = {"-111.5", "-60", "-20.5", "-3.5", "0", "0.5", "6", "31.5"};

template <std::size_t N>
const char* pick(const char* const (&values)[N], int k) {
    return values[static_cast<std::size_t>(k) % N];
}

using Box = Control WayPanel::*;
const Box kFrequencyBoxes[] = {&WayPanel::LPFreqValue, &WayPanel::HPFreqValue, &WayPanel::SVF1FreqValue,
                               &WayPanel::SVF2FreqValue};
const Box kSectionBoxes[] = {&WayPanel::LPFreqValue, &WayPanel::HPFreqValue,   &WayPanel::SVF1FreqValue,
                             &WayPanel::SVF1QValue,  &WayPanel::SVF2FreqValue, &WayPanel::SVF2QValue,
                             &WayPanel::LPFLabel,    &WayPanel::HPFLabel,      &WayPanel::SVF1FreqLabel,
                             &WayPanel::SVF1QLabel,  &WayPanel::SVF2FreqLabel, &WayPanel::SVF2QLabel};

// Sets one way of a chain as a user would: notches where the panel offers
// them (a way with nothing else to do always gets one, or Apply refuses it),
// all-pass, polarity at the head, every shown value and the gain.
void setWay(Window& w, Way way, bool head, int k, Effects& fx) {
    WayPanel& p = w.way(way);
    const bool nothingElse =
        !p.LPFLabel.visible && !p.HPFLabel.visible && !p.SVF1FreqLabel.visible && !p.SVF2FreqLabel.visible;
    int notches = k % 3;
    if (notches == 0 && nothingElse) notches = 1;
    if (notches >= 1 && p.Notch1Check.visible) {
        setNotch1(w, way, true, fx);
        if (notches == 2 && p.Notch2Check.visible) setNotch2(w, way, true, fx);
    }
    setAllPass(w, way, (k / 3) % 2 == 1);
    if (head) p.InvertCheck.checked = (k / 2) % 2 == 1;
    int i = k;
    for (Box box : kFrequencyBoxes)
        if ((p.*box).visible) (p.*box).text = pick(kFrequencies, i++);
    for (Box box : {&WayPanel::SVF1QValue, &WayPanel::SVF2QValue})
        if ((p.*box).visible) (p.*box).text = pick(kQs, i++);
    p.AllPassFrequencyText.text = pick(kAllPass, k);
    p.GainValue.text = pick(kGains, k);
}

// A window connected to the simulator.
Window connected(const SimProcess& sim, Effects& fx) {
    Window w = freshWindow(fx);
    w.serial.comports.putText(sim.path());
    return w;
}

// What the download must show, taken from the window the upload was sent from.
void expectSameConfiguration(const Window& up, const Window& down, const Scenario& s, int round) {
    const ConfigDialog &u = up.config, &d = down.config;
    for (auto box : {&ConfigDialog::ConfPathCombo, &ConfigDialog::ConfMainInputCombo, &ConfigDialog::ConfWayBInCombo,
                     &ConfigDialog::ConfWayCInCombo, &ConfigDialog::ConfRemoteSenseCombo})
        EXPECT_EQ((d.*box).text, (u.*box).text) << "round " << round;
    EXPECT_FALSE(d.GainLinkCheck.checked);
    EXPECT_EQ(d.ConfLinkChannelsCheck.checked, s.channels == Channels::Linked) << "round " << round;
    EXPECT_EQ(down.width, up.width);

    const bool linked = s.channels == Channels::Linked;
    for (Way way : kAllWays) {
        // Linked channels: the right ways are what the left ones sent for both.
        const Way source = linked && sideOf(way) == 1 ? wayAt(0, letterOf(way)) : way;
        const WayPanel& sent = up.way(source);
        const WayPanel& back = down.way(way);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::string(wayCode(way)) + ", " +
                     up.way(chainPlace(s.routing, source).head).FilterTypeCombo.text);
        if (chainPlace(s.routing, way).slot == 0)
            EXPECT_EQ(back.FilterTypeCombo.text, sent.FilterTypeCombo.text);
        else
            EXPECT_TRUE(back.FilterTypeCombo.items.empty());
        for (Box box : kSectionBoxes) {
            EXPECT_EQ((back.*box).visible, (sent.*box).visible);
            if (!(sent.*box).visible) continue;  // not sent
            EXPECT_EQ((back.*box).text, (sent.*box).text);
            EXPECT_EQ((back.*box).caption, (sent.*box).caption);
        }
        EXPECT_EQ(back.Notch1Check.checked, sent.Notch1Check.checked);
        EXPECT_EQ(back.Notch2Check.checked, sent.Notch2Check.checked);
        EXPECT_EQ(back.InvertCheck.checked, sent.InvertCheck.checked);
        EXPECT_EQ(back.AllPassCheck.checked, sent.AllPassCheck.checked);
        EXPECT_EQ(back.AllPassFrequencyText.text, sent.AllPassFrequencyText.text);
        EXPECT_EQ(back.GainValue.text, sent.GainValue.text);
    }
}

class RoundTrip : public ::testing::TestWithParam<Scenario> {};

}  // namespace

// Upload, then download into a new window: every type of the lists the
// routing uses, placed in turn on the head ways, with notches, all-pass,
// polarity, values and gains across their ranges. What must come back is
// what the window showed after the upload: the types chosen, the values the
// hardware realizes (as Apply wrote them back) and the check boxes set.
TEST_P(RoundTrip, AnUploadComesBackAsTheSameConfiguration) {
    const Scenario& s = GetParam();
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    serial::QtSerialPort port;
    RecordedEffects fx;
    fx.port = &port;
    fx.timeout = std::chrono::milliseconds(2000);

    struct Head {
        Way way;
        const std::vector<std::string>* list;
        int slots;
    };
    std::vector<Head> heads;
    for (int side = 0; side < (s.channels == Channels::Linked ? 1 : 2); ++side)
        for (int letter : headLetters(s.routing)) {
            const ChainPlace place = chainPlace(s.routing, wayAt(side, letter));
            heads.push_back({place.head, place.list, place.slots});
        }
    std::map<const std::vector<std::string>*, std::size_t> next;
    for (const Head& h : heads) next[h.list] = 0;
    auto covered = [&] {
        for (const auto& [list, n] : next)
            if (n < list->size()) return false;
        return true;
    };

    int k = 0;
    for (int round = 0; !covered(); ++round) {
        Window up = connected(sim, fx);
        selectConfigEntry(up, ConfigCombo::MainInput, round % 2, fx);
        selectConfigEntry(up, ConfigCombo::RemoteSense, round % 4, fx);
        selectConfigEntry(up, ConfigCombo::Path, s.channels == Channels::Mono ? 1 : 0, fx);
        const bool b = s.routing == Routing::AB || s.routing == Routing::ABC;
        const bool c = s.routing == Routing::BC || s.routing == Routing::ABC;
        selectConfigEntry(up, ConfigCombo::WayBIn, b ? 1 : 0, fx);
        selectConfigEntry(up, ConfigCombo::WayCIn, c ? 1 : 0, fx);
        openConfiguration(up);
        up.config.ConfLinkChannelsCheck.checked = s.channels == Channels::Linked;
        configOk(up);

        for (const Head& h : heads) {
            const std::size_t type = next[h.list]++ % h.list->size();
            selectFilterType(up, h.way, static_cast<int>(type), fx);
            for (int slot = 0; slot < h.slots; ++slot)
                setWay(up, wayAt(sideOf(h.way), letterOf(h.way) + slot), slot == 0, k++, fx);
        }
        uploadAll(up, fx);
        ASSERT_TRUE(fx.messages.empty()) << "round " << round << ":\n" << describe(fx.messages);

        Window down = connected(sim, fx);
        const std::string before = sim.state();
        ASSERT_TRUE(downloadIntoWindow(down, fx)) << describe(fx.messages);
        ASSERT_TRUE(fx.messages.empty()) << describe(fx.messages);
        // The download sends nothing that changes the device.
        EXPECT_EQ(sim.state(), before);
        expectSameConfiguration(up, down, s, round);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRouting, RoundTrip, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// The dump over a real terminal when the device misbehaves, or sends a dump
// of its own: what fails changes nothing and names the reason.
TEST(Readback, WhatTheDeviceSendsDecidesTheDownload) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("velkaron-readback-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto dumpFile = [&](const char* name, const std::vector<std::string>& lines) {
        const fs::path file = dir / name;
        std::ofstream(file, std::ios::binary) << velkaron::test::joinDump(lines);
        return file.string();
    };
    velkaron::test::DumpLayout chained;
    chained.wayB = "FROM WAY A";
    chained.both(0, {.path = "6440"});
    chained.both(1, {.path = "7560"});
    std::vector<std::string> broken = velkaron::test::dumpLines(chained);
    broken[46] = "SVF1: 369,4FF";

    struct Case {
        const char* what;
        std::vector<std::string> switches;
        bool loaded;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"at the real baud rate", {"--baud", "19200"}, true, {}},
        {"a dump of the device's own",
         {"--dump-file", dumpFile("chained.txt", velkaron::test::dumpLines(chained))},
         true,
         {}},
        {"silent", {"--silent"}, false, {"Warning: COM port timed out!"}},
        {"cut short", {"--dump-cut", "30"}, false, {"Warning: COM port timed out!"}},
        {"a Q tap out of range",
         {"--dump-file", dumpFile("broken.txt", broken)},
         false,
         {"Error: The configuration read from the device is not valid (line 47: the SVF 1 Q tap of Way B Right \"4FF\" "
          "is "
          "out of range (000 to 3FF)). Nothing was changed."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimProcess sim(c.switches);
        ASSERT_TRUE(sim.ok()) << sim.error();
        serial::QtSerialPort port;
        RecordedEffects fx;
        fx.port = &port;
        fx.timeout = std::chrono::milliseconds(2000);
        Window w = connected(sim, fx);
        w.way(LA).LPFreqValue.text = "1234";
        const std::vector<std::string> before = windowToLines(w);

        EXPECT_EQ(downloadIntoWindow(w, fx), c.loaded);
        std::vector<std::string> messages;
        for (const Message& m : fx.messages) messages.push_back(m.title + ": " + m.text);
        EXPECT_EQ(messages, c.messages);
        EXPECT_FALSE(port.isOpen());
        if (c.loaded) {
            EXPECT_EQ(w.way(LA).LPFreqValue.text, "300");
        } else {
            EXPECT_EQ(windowToLines(w), before);
            EXPECT_EQ(sim.loggedLines(), std::vector<std::string>{"#GC"});
        }
    }
    // The device's own dump chains way B to way A: the window follows it.
    SimProcess sim({"--dump-file", (dir / "chained.txt").string()});
    ASSERT_TRUE(sim.ok()) << sim.error();
    serial::QtSerialPort port;
    RecordedEffects fx;
    fx.port = &port;
    Window w = connected(sim, fx);
    ASSERT_TRUE(downloadIntoWindow(w, fx));
    EXPECT_EQ(w.way(LA).FilterTypeCombo.text, "LowPass 42dB/Oct + Shelving");
    EXPECT_EQ(sim.loggedLines(), (std::vector<std::string>{"#GC", "#SI,B,P"}));
    fs::remove_all(dir);
}
