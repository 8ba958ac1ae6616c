// Which protected way a send would hurt, asked before it goes out: the value
// an Enter would send (rounded as the hardware holds it), the ways an Apply
// or an upload reaches, and nothing when nothing would be sent.
#include "readback/protected_send.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

// The tweeter on way C: a second-order high-pass of Q 0.5, |H| = x^2 / (1 + x^2)
// with x = f / f0, crossed at 4000 Hz (-14.3 dB at 1500 Hz, below the limit).
Window tweeterWindow(Effects& fx) {
    Window w = freshWindow(fx);  // channels linked
    const int type = w.way(LC).FilterTypeCombo.indexOf("HighPass 12dB/Oct");
    selectFilterType(w, LC, type, fx);
    w.way(LC).SVF1FreqValue.text = "4000";
    w.way(LC).SVF1QValue.text = "0.5";
    w.serial.comports.text = "/dev/ttyUSB0";
    return w;
}

std::vector<std::string> texts(const std::vector<ProtectionBreach>& breaches) {
    std::vector<std::string> out;
    for (const ProtectionBreach& b : breaches) out.push_back(breachText(b));
    return out;
}

// f0 = 1006 Hz (1000 as the potentiometer realizes it): at the grid's 1000 Hz
// x^2 = 0.988 and |H| = -6.07 dB, at 1030 Hz x^2 = 1.048 and |H| = -5.82 dB.
const std::string kCrossedAt1006 = "Way C Left plays down to 1030 Hz at -5.8 dB; it is protected below 1500 Hz";

}  // namespace

TEST(ProtectedSend, JudgesTheWindowAsTheSendLeavesIt) {
    using K = PlannedSend::Kind;
    struct Case {
        const char* what;
        void (*edit)(Window&);  // what the user typed before the send
        PlannedSend send;
        ProtectionFloors floors;
        std::vector<std::string> expected;
    };
    const ProtectionFloors tweeter{0, 0, 1500, 0, 0, 0};
    const Case cases[] = {
        {"Enter sends the typed frequency, as the hardware realizes it",
         [](Window& w) { w.way(LC).SVF1FreqValue.text = "1000"; },
         {K::Entry, LC, LiveBox::Svf1},
         tweeter,
         {kCrossedAt1006}},
        {"Enter with the frequency the way had", [](Window&) {}, {K::Entry, LC, LiveBox::Svf1}, tweeter, {}},
        {"Enter on a text the box refuses sends nothing",
         [](Window& w) { w.way(LC).SVF1FreqValue.text = "1000x"; },
         {K::Entry, LC, LiveBox::Svf1},
         tweeter,
         {}},
        {"Enter in another way reaches only that way",
         [](Window& w) { w.way(LC).SVF1FreqValue.text = "1000"; },
         {K::Entry, LA, LiveBox::Gain},
         tweeter,
         {}},
        {"the way's Apply",
         [](Window& w) { w.way(LC).SVF1FreqValue.text = "1000"; },
         {K::Apply, LC},
         tweeter,
         {kCrossedAt1006}},
        {"another way's Apply", [](Window& w) { w.way(LC).SVF1FreqValue.text = "1000"; }, {K::Apply, LA}, tweeter, {}},
        {"an Apply the gain box stops sends nothing",
         [](Window& w) {
             w.way(LC).SVF1FreqValue.text = "1000";
             w.way(LC).GainValue.text = "99";
         },
         {K::Apply, LC},
         tweeter,
         {}},
        {"an upload", [](Window& w) { w.way(LC).SVF1FreqValue.text = "1000"; }, {K::Upload}, tweeter, {kCrossedAt1006}},
        // Linked channels: the left panels go to both, so the right floor counts.
        {"an upload, the floor on the right twin",
         [](Window& w) { w.way(LC).SVF1FreqValue.text = "1000"; },
         {K::Upload},
         {0, 0, 0, 0, 0, 1500},
         {kCrossedAt1006}},
        {"an upload while offline sends nothing",
         [](Window& w) {
             w.way(LC).SVF1FreqValue.text = "1000";
             w.serial.comports.text = "Offline";
         },
         {K::Upload},
         tweeter,
         {}},
        {"no way protected", [](Window& w) { w.way(LC).SVF1FreqValue.text = "1000"; }, {K::Upload}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingEffects fx;
        Window w = tweeterWindow(fx);
        c.edit(w);
        const auto before = w.ways;
        EXPECT_EQ(texts(sendBreaches(w, c.floors, c.send)), c.expected);
        // Asking sends nothing and changes nothing.
        EXPECT_TRUE(w.ways == before);
        EXPECT_TRUE(fx.commands.empty());
    }
}

TEST(ProtectedSend, WaysReached) {
    using K = PlannedSend::Kind;
    RecordingEffects fx;
    Window w = freshWindow(fx);
    EXPECT_EQ(waysReached(w, {K::Entry, LB, LiveBox::Gain}), (std::vector<Way>{LB}));
    EXPECT_EQ(waysReached(w, {K::Upload}), (std::vector<Way>{LA, LB, LC}));
    unlink(w);
    route(w, Routing::AB, fx);
    EXPECT_EQ(waysReached(w, {K::Apply, LA}), (std::vector<Way>{LA, LB}));
    EXPECT_EQ(waysReached(w, {K::Apply, RC}), (std::vector<Way>{RC}));
    EXPECT_EQ(waysReached(w, {K::Upload}), (std::vector<Way>{LA, LB, LC, RA, RB, RC}));
}
