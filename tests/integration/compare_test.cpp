// "Compare with crossover" and "Upload differences" against velkaron-sim: a
// window that was uploaded agrees with the crossover; each field changed
// alone is named with both sides' texts as the hardware realizes them; an
// upload of the differences sends only what differs and leaves the crossover
// as a full upload of the same window would.
#include "readback/compare.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "device/config_commands.h"
#include "device/way_commands.h"
#include "model/reactions.h"
#include "readback/download.h"
#include "recorded_effects.h"
#include "serial/qt_serial_port.h"
#include "sim_process.h"

using namespace velkaron;
using velkaron::test::RecordedEffects;
using velkaron::test::SimProcess;

namespace {

// Effects that neither send nor remind: for changing a window as a user
// would while no port is chosen.
class Quiet : public Effects {
public:
    void notify(const Message&) override {}
    bool comSend(Window&, const std::string&, std::string&) override { return false; }
    void refreshPlots(const Window&) override {}
};

// The window the crossover was set up from: unlinked stereo, LA a 24 dB
// low-pass (both SVFs), the other ways at their default types, SVF 2 of LA
// typed as 3000 (the hardware realizes 3018).
Window baseWindow() {
    Quiet quiet;
    Window w = freshWindow(quiet);
    openConfiguration(w);
    w.config.ConfLinkChannelsCheck.checked = false;
    configOk(w);
    selectFilterType(w, LA, w.way(LA).FilterTypeCombo.indexOf("LowPass 24dB/Oct"), quiet);
    return w;
}

// Every configuration command for the window's texts, then the full upload.
void sendAll(Window& w, Effects& fx) {
    for (ConfigCombo c : {ConfigCombo::Path, ConfigCombo::MainInput, ConfigCombo::WayBIn, ConfigCombo::WayCIn,
                          ConfigCombo::RemoteSense}) {
        const std::string command = configCommand(c, configCombo(w, c).text);
        std::string answer;
        if (!command.empty()) fx.comSend(w, command, answer);
    }
    uploadAll(w, fx);
}

struct Rig {
    SimProcess sim;
    serial::QtSerialPort port;
    RecordedEffects fx;
    Rig() {
        fx.port = &port;
        fx.timeout = std::chrono::milliseconds(3000);
    }
    void connect(Window& w) const { w.serial.comports.putText(sim.path()); }
};

std::vector<std::string> lines(const Comparison& c) {
    std::vector<std::string> out;
    for (const Difference& d : c.differences) out.push_back(differenceCode(d));
    return out;
}

// "#SF,B,L,..." -> "B,L": which way and side a way command is for.
std::set<std::string> waysAddressed(const std::vector<std::string>& sent) {
    std::set<std::string> out;
    for (const std::string& line : sent)
        if (line.rfind("#SP", 0) == 0 || line.rfind("#SF", 0) == 0 || line.rfind("#SL", 0) == 0)
            out.insert(line.substr(4, 3));
    return out;
}

std::vector<std::string> configLines(const std::vector<std::string>& sent) {
    std::vector<std::string> out;
    for (const std::string& line : sent)
        if (line.rfind("#SI", 0) == 0 || line.rfind("#SM", 0) == 0 || line.rfind("#SR", 0) == 0) out.push_back(line);
    return out;
}

struct Case {
    const char* what;
    std::function<void(Window&)> change;
    std::vector<std::string> differences;  // empty: only the lines below are checked
    std::set<std::string> waysSent;        // the ways "Upload differences" applies
    std::vector<std::string> configSent;   // its configuration commands
};

void type(Window& w, Way way, const char* name) {
    Quiet quiet;
    selectFilterType(w, way, w.way(way).FilterTypeCombo.indexOf(name), quiet);
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"nothing changed", [](Window&) {}, {}, {}, {}},
        {"a value equal once realized", [](Window& w) { w.way(LA).SVF2FreqValue.text = "3010"; }, {}, {}, {}},
        {"SVF 1 frequency",
         [](Window& w) { w.way(LA).SVF1FreqValue.text = "1000"; },
         {"LA SVF1FreqValue: window 1006, crossover 300"},
         {"A,L"},
         {}},
        {"SVF 1 Q",
         [](Window& w) { w.way(LA).SVF1QValue.text = "2"; },
         {"LA SVF1QValue: window 2.007, crossover 0.707"},
         {"A,L"},
         {}},
        {"SVF 2 frequency",
         [](Window& w) { w.way(LA).SVF2FreqValue.text = "1000"; },
         {"LA SVF2FreqValue: window 1006, crossover 3018"},
         {"A,L"},
         {}},
        {"SVF 2 Q",
         [](Window& w) { w.way(LA).SVF2QValue.text = "0.5"; },
         {"LA SVF2QValue: window 0.5, crossover 0.707"},
         {"A,L"},
         {}},
        {"low-pass frequency",
         [](Window& w) { w.way(LB).LPFreqValue.text = "1000"; },
         {"LB LPFreqValue: window 1006, crossover 3018"},
         {"B,L"},
         {}},
        {"high-pass frequency",
         [](Window& w) { w.way(LB).HPFreqValue.text = "100"; },
         {"LB HPFreqValue: window 100, crossover 300"},
         {"B,L"},
         {}},
        {"all-pass frequency",
         [](Window& w) { w.way(LC).AllPassFrequencyText.text = "1000"; },
         {"LC AllPassFrequencyText: window 1006, crossover 3018"},
         {"C,L"},
         {}},
        {"gain, rounded to the half decibel",
         [](Window& w) { w.way(RC).GainValue.text = "-3.3"; },
         {"RC GainValue: window -3.5, crossover 0"},
         {"C,R"},
         {}},
        {"polarity",
         [](Window& w) { w.way(RA).InvertCheck.checked = true; },
         {"RA InvertCheck: window checked, crossover unchecked"},
         {"A,R"},
         {}},
        {"all-pass on",
         [](Window& w) { setAllPass(w, RB, true); },
         {"RB AllPassCheck: window checked, crossover unchecked"},
         {"B,R"},
         {}},
        {"a notch",
         [](Window& w) {
             Quiet quiet;
             setNotch1(w, LC, true, quiet);
         },
         {},
         {"C,L"},
         {}},
        {"filter type", [](Window& w) { type(w, RC, "HighPass 12dB/Oct"); }, {}, {"C,R"}, {}},
        {"path",
         [](Window& w) { w.config.ConfPathCombo.putText("Mono"); },
         {"Config ConfPathCombo: window Mono, crossover Stereo"},
         {},
         {"#SM,M"}},
        {"main input",
         [](Window& w) { w.config.ConfMainInputCombo.putText("Balanced"); },
         {"Config ConfMainInputCombo: window Balanced, crossover Single Ended"},
         {},
         {"#SI,A,B"}},
        {"remote sense",
         [](Window& w) { w.config.ConfRemoteSenseCombo.putText("Player"); },
         {"Config ConfRemoteSenseCombo: window Player, crossover Disable"},
         {},
         {"#SR,A5"}},
        {"way B fed from way A",
         [](Window& w) {
             Quiet quiet;
             w.config.ConfWayBInCombo.putText("Way A Output");
             Filter_Select_Update(w, quiet);
         },
         {},
         {"A,L", "B,L", "A,R", "B,R"},
         {"#SI,B,P"}},
        {"linked channels send the left ways for both",
         [](Window& w) {
             openConfiguration(w);
             w.config.ConfLinkChannelsCheck.checked = true;
             configOk(w);
         },
         {},
         {"A,B"},
         {}},
    };
    return all;
}

class CompareCase : public ::testing::TestWithParam<std::size_t> {};

}  // namespace

TEST_P(CompareCase, NamesWhatDiffersAndUploadsOnlyThat) {
    const Case& c = cases()[GetParam()];
    SCOPED_TRACE(c.what);

    // The crossover as the base window left it.
    Rig rig;
    ASSERT_TRUE(rig.sim.ok()) << rig.sim.error();
    Window base = baseWindow();
    rig.connect(base);
    sendAll(base, rig.fx);
    ASSERT_TRUE(rig.fx.messages.empty()) << test::titles(rig.fx.messages).front();
    const std::optional<Comparison> same = compareWithCrossover(base, rig.fx);
    ASSERT_TRUE(same);
    ASSERT_TRUE(same->agrees()) << lines(*same).front();

    Window changed = base;
    c.change(changed);
    const std::size_t before = rig.sim.loggedLines().size();
    const std::optional<Comparison> found = compareWithCrossover(changed, rig.fx);
    ASSERT_TRUE(found);
    // Comparing sends nothing but "#GC".
    const std::vector<std::string> compared = rig.sim.loggedLines();
    EXPECT_EQ(std::vector<std::string>(compared.begin() + static_cast<long>(before), compared.end()),
              std::vector<std::string>{"#GC"});
    if (!c.differences.empty()) {
        EXPECT_EQ(lines(*found), c.differences);
    }
    std::set<std::string> differing;
    for (Way way : found->differingWays()) differing.insert(std::string(wayCode(way)));
    EXPECT_EQ(found->agrees(), c.waysSent.empty() && c.configSent.empty()) << testing::PrintToString(lines(*found));

    // Upload differences: "#GC", then what differs and nothing else.
    Window uploaded = changed;
    const std::size_t start = rig.sim.loggedLines().size();
    ASSERT_TRUE(uploadDifferences(uploaded, rig.fx));
    EXPECT_TRUE(rig.fx.messages.empty()) << testing::PrintToString(test::titles(rig.fx.messages));
    const std::vector<std::string> log = rig.sim.loggedLines();
    const std::vector<std::string> sent(log.begin() + static_cast<long>(start), log.end());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "#GC");
    EXPECT_EQ(waysAddressed(sent), c.waysSent) << testing::PrintToString(sent);
    EXPECT_EQ(configLines(sent), c.configSent);
    if (c.waysSent.empty() && c.configSent.empty()) {
        EXPECT_EQ(sent, std::vector<std::string>{"#GC"});
    }
    // Afterwards the crossover holds what the window shows...
    const std::optional<Comparison> after = compareWithCrossover(uploaded, rig.fx);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->agrees()) << testing::PrintToString(lines(*after));

    // ... exactly as after the full upload of the same window.
    Rig full;
    ASSERT_TRUE(full.sim.ok()) << full.sim.error();
    Window fullBase = baseWindow();
    full.connect(fullBase);
    sendAll(fullBase, full.fx);
    Window fullChanged = fullBase;
    c.change(fullChanged);
    sendAll(fullChanged, full.fx);
    EXPECT_EQ(rig.sim.state(), full.sim.state());
}

INSTANTIATE_TEST_SUITE_P(EachField, CompareCase, ::testing::Range<std::size_t>(0, cases().size()));
