// "Compare with crossover" against a dump: settings the crossover holds
// differently never compare equal, even where both show the same text, and
// each difference reads in the panels' words with units, beside a stable form
// for scripts.
#include <gtest/gtest.h>

#include "readback/compare.h"
#include "readback/download.h"
#include "readback_support.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

// Parses the text built from layout and fails the current test, giving the parser's reason, when
// it does not parse. The dump is returned either way.
ConfigurationDump parsedDump(const DumpLayout& layout) {
    ConfigurationDump out;
    DumpFault fault;
    EXPECT_TRUE(parseDump(dumpText(layout), out, fault)) << fault.what;
    return out;
}

}  // namespace

// Each row loads a fresh window from one dump and lets the crossover hold another, possibly after
// editing the window. It then expects the differences in two forms: readable lines in panel
// captions with units, and codes naming the way and control.
TEST(CompareWithDump, ComparesWhatTheHardwareHoldsAndSaysItInThePanelsWords) {
    struct Case {
        const char* what;
        void (*loaded)(DumpLayout&);     // the dump the window was loaded from
        void (*crossover)(DumpLayout&);  // what the crossover holds when compared
        void (*window)(Window&);       // the window changed since
        std::vector<std::string> readable;
        std::vector<std::string> codes;
    };
    // none leaves a dump at its defaults, and same leaves the window untouched.
    auto none = [](DumpLayout&) {};
    auto same = [](Window&) {};
    const Case cases[] = {
        {"as loaded", none, none, same, {}, {}},
        // Taps 007 and 012 both show 45 Hz: the window sends 012.
        {"two low-pass taps of one whole hertz",
         [](DumpLayout& d) { d.ways[LB].lowPass = "007"; },
         [](DumpLayout& d) { d.ways[LB].lowPass = "007"; },
         same,
         {"Way B Left, 1 Pole Low Pass Freq.: window 45 Hz (tap 012), crossover 45 Hz (tap 007)"},
         {"LB LPFreqValue: window 45 (tap 012), crossover 45 (tap 007)"}},
        {"a tap the window sends as it shows",
         [](DumpLayout& d) { d.ways[LB].lowPass = "012"; },
         [](DumpLayout& d) { d.ways[LB].lowPass = "012"; },
         same,
         {},
         {}},
        // Q taps 000 and 001 both show 0.5.
        {"two Q taps of one Q",
         [](DumpLayout& d) {
             d.ways[LA].path = "4460";
             d.ways[LA].svf1 = "369,001";
         },
         [](DumpLayout& d) {
             d.ways[LA].path = "4460";
             d.ways[LA].svf1 = "369,001";
         },
         same,
         {"Way A Left, 2P LP Q: window 0.5 (tap 000), crossover 0.5 (tap 001)"},
         {"LA SVF1QValue: window 0.5 (tap 000), crossover 0.5 (tap 001)"}},
        {"a frequency",
         none,
         [](DumpLayout& d) { d.ways[RA].lowPass = "3D3"; },
         same,
         {"Way A Right, 1 Pole Low Pass Freq.: window 300 Hz, crossover 1006 Hz"},
         {"RA LPFreqValue: window 300, crossover 1006"}},
        {"a value Apply would refuse",
         none,
         none,
         [](Window& w) { w.way(LC).LPFreqValue.text = "44"; },
         {"Way C Left, 1 Pole Low Pass Freq.: window 44 Hz (not accepted by Apply), crossover 300 Hz"},
         {"LC LPFreqValue: window 44, crossover 300"}},
        {"a gain",
         none,
         [](DumpLayout& d) { d.ways[RC].level = "1700"; },
         same,
         {"Way C Right, Gain: window 0 dB, crossover -3.5 dB"},
         {"RC GainValue: window 0, crossover -3.5"}},
        {"polarity",
         none,
         [](DumpLayout& d) { d.ways[RB].path = "84A0"; },
         same,
         {"Way B Right, Inverting: window unchecked, crossover checked"},
         {"RB InvertCheck: window unchecked, crossover checked"}},
        {"the type",
         none,
         [](DumpLayout& d) { d.ways[LA].path = "4580"; },
         same,
         {"Way A Left, Filter Type: window LowPass 6dB/Oct, crossover HighPass 6dB/Oct"},
         {"LA FilterTypeCombo: window LowPass 6dB/Oct, crossover HighPass 6dB/Oct"}},
        {"a word the window does not know",
         none,
         [](DumpLayout& d) { d.ways[LA].path = "4500"; },
         same,
         {"Way A Left, Filter Type: window LowPass 6dB/Oct, crossover a type the window does not know"},
         {"LA FilterTypeCombo: window LowPass 6dB/Oct, crossover unknown (path word 4500)"}},
        {"the path",
         none,
         [](DumpLayout& d) { d.path = "MONO"; },
         same,
         {"General Configuration, Path: window Stereo, crossover Mono"},
         {"Config ConfPathCombo: window Stereo, crossover Mono"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingEffects fx;
        // Each row starts from a fresh window, so no row sees another's loaded state.
        Window w = freshWindow(fx);
        DumpLayout loaded;
        // The left low-pass taps are all "369", which the window shows as 300 Hz, as the Way C
        // Left row shows. Rows may overwrite one of them.
        loaded.ways[LA].lowPass = loaded.ways[LB].lowPass = loaded.ways[LC].lowPass = "369";
        c.loaded(loaded);
        // Unlinked, so that each side is compared with its own panels.
        loaded.ways[RC].level = "1001";
        loadConfiguration(w, parsedDump(loaded), fx);
        // After loading, the window gain is set to "0" while the crossover holds "1000". The "as
        // loaded" row finds no difference, so the two agree, and only "a gain" changes this pair.
        w.way(RC).GainValue.text = "0";
        DumpLayout crossover = loaded;
        crossover.ways[RC].level = "1000";
        c.crossover(crossover);
        c.window(w);
        const Comparison found = compareWithDump(w, parsedDump(crossover));
        std::vector<std::string> readable, codes;
        for (const Difference& d : found.differences) {
            readable.push_back(differenceLine(d));
            codes.push_back(differenceCode(d));
        }
        EXPECT_EQ(readable, c.readable);
        EXPECT_EQ(codes, c.codes);
        // agrees() must be true exactly when there are no differences.
        EXPECT_EQ(found.agrees(), c.readable.empty());
    }
}
