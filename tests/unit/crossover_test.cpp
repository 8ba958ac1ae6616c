// The crossover designer: every combination of drivers, alignment and slope
// the hardware can hold is laid out and designed with values it realizes; a
// Linkwitz-Riley sum is flat, a Butterworth one has the ripple theory gives;
// what it cannot hold is refused with what it can do.
#include "design/crossover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <set>

#include "device/way_commands.h"
#include "plots/response.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

Window windowWithPath(const std::string& path, bool linked) {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    openConfiguration(w);
    w.config.ConfPathCombo.putText(path);
    w.config.ConfLinkChannelsCheck.checked = linked;
    configOk(w);
    return w;
}

CrossoverRequest request(int ways, const std::string& alignment, int slope, std::vector<int> at) {
    CrossoverRequest r;
    r.ways = ways;
    r.alignment = alignment;
    r.slopes.assign(at.size(), slope);
    r.frequencies = std::move(at);
    return r;
}

// The loudspeaker's electrical sum as the plots compute it: the series of
// the ways that feed its drivers.
std::vector<std::complex<double>> loudspeakerSum(const Window& w, const CrossoverPlan& plan) {
    const Response r = computeResponse(w);
    const std::vector<int> heads = headLetters(routingOf(w));
    std::vector<std::complex<double>> sum(PlotFrequencies().size());
    for (const PlannedOutput& o : plan.outputs) {
        const ChannelResponse& channel = o.side == 0 ? r.left : r.right;
        const std::size_t index =
            static_cast<std::size_t>(std::find(heads.begin(), heads.end(), letterOf(o.head)) - heads.begin());
        for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += channel.series.at(index).phasors[i];
    }
    return sum;
}

// The largest |level| of the sum from 20 Hz to 20 kHz.
double farthestFromFlat(const std::vector<std::complex<double>>& sum) {
    double worst = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const double f = PlotFrequencies()[i];
        if (f >= 20 && f <= 20000) worst = std::max(worst, std::abs(20 * std::log10(std::abs(sum[i]))));
    }
    return worst;
}

// Every value box of the loudspeaker's ways holds what the hardware realizes:
// an Apply would write back the very same text.
void expectRealizable(const Window& w, const CrossoverPlan& plan) {
    for (const PlannedOutput& o : plan.outputs) {
        for (int letter = letterOf(o.head); letter <= letterOf(o.output); ++letter) {
            const WayPanel& p = w.way(wayAt(o.side, letter));
            const std::pair<const Control*, ValueKind> boxes[] = {
                {&p.LPFreqValue, ValueKind::Frequency},   {&p.HPFreqValue, ValueKind::Frequency},
                {&p.SVF1FreqValue, ValueKind::Frequency}, {&p.SVF1QValue, ValueKind::Q},
                {&p.SVF2FreqValue, ValueKind::Frequency}, {&p.SVF2QValue, ValueKind::Q},
                {&p.GainValue, ValueKind::Gain}};
            for (auto [box, kind] : boxes) {
                const bool used = kind == ValueKind::Q
                                      ? (box == &p.SVF1QValue ? p.SVF1FreqValue.visible : p.SVF2FreqValue.visible)
                                      : box->visible;
                if (!used) continue;
                EXPECT_EQ(realizedValueText(w, kind, box->text), std::optional<std::string>(box->text))
                    << wayTitle(wayAt(o.side, letter)) << " holds " << box->text;
            }
        }
    }
}

// Butterworth of order n at 1 rad/s, from its poles: low-pass, or high-pass
// (s -> 1/s) at x = f / fc.
std::complex<double> butterworth(int n, double x, bool lowPass) {
    const std::complex<double> s(0, lowPass ? x : -1 / x);
    std::complex<double> h = 1;
    for (int k = 0; k < n; ++k) h /= s - std::polar(1.0, std::numbers::pi * (2 * k + n + 1) / (2 * n));
    return h;
}

// What theory says a Butterworth crossover's sum strays from flat between
// 20 Hz and 20 kHz: the ideal sections at the crossover points, each driver
// in the polarity that strays least.
double butterworthRipple(int n, const std::vector<double>& points) {
    double best = 1e9;
    const int drivers = static_cast<int>(points.size()) + 1;
    for (int signs = 0; signs < (1 << (drivers - 1)); ++signs) {
        double worst = 0;
        for (float f : PlotFrequencies()) {
            if (f < 20 || f > 20000) continue;
            std::complex<double> sum = 0;
            for (int d = 0; d < drivers; ++d) {
                // A driver takes the high-pass of the point below it and the
                // low-pass of the point above it.
                std::complex<double> h = 1;
                if (d > 0) h *= butterworth(n, f / points[static_cast<std::size_t>(d - 1)], false);
                if (d + 1 < drivers) h *= butterworth(n, f / points[static_cast<std::size_t>(d)], true);
                sum += (d > 0 && ((signs >> (d - 1)) & 1) ? -1.0 : 1.0) * h;
            }
            worst = std::max(worst, std::abs(20 * std::log10(std::abs(sum))));
        }
        best = std::min(best, worst);
    }
    return best;
}

}  // namespace

TEST(Crossover, EveryCombinationTheHardwareHolds) {
    // Which equal slopes at every point each path holds: a way alone reaches
    // 30 dB/Oct on one side and BandPass 18-18dB/Oct; chains hold steeper
    // types but leave a channel fewer outputs than drivers. In Mono one
    // loudspeaker may take the ways of both channels.
    const std::set<int> any{6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78};
    struct Holds {
        int ways;
        const char* path;
        std::set<int> slopes;
    };
    const Holds holds[] = {
        {2, "Stereo", {6, 12, 18, 24, 30}},
        {3, "Stereo", {6, 12, 18}},
        {2, "Mono", any},
        {3, "Mono", {6, 12, 18, 24, 30}},
    };
    const char* alignments[] = {"Bessel", "Butterworth", "Chebishev", "Linkwitz-Riley"};
    for (const Holds& h : holds) {
        for (const char* alignment : alignments) {
            for (int slope : any) {
                const std::string name =
                    std::to_string(h.ways) + "-way " + alignment + " " + std::to_string(slope) + " dB/Oct in " + h.path;
                SCOPED_TRACE(name);
                const bool lr = std::string(alignment) == "Linkwitz-Riley";
                const bool expected = h.slopes.count(slope) > 0 && (!lr || slope % 12 == 0) && slope <= (lr ? 72 : 78);
                Window w = windowWithPath(h.path, false);
                const std::vector<int> at = h.ways == 2 ? std::vector<int>{1000} : std::vector<int>{300, 3000};
                const CrossoverPlan plan = planCrossover(w, request(h.ways, alignment, slope, at));
                ASSERT_EQ(plan.holds, expected) << plan.refusal;
                if (!plan.holds) {
                    // Refused with what it can do, and that holds.
                    EXPECT_NE(plan.refusal.find("What fits in"), std::string::npos) << plan.refusal;
                    ASSERT_FALSE(plan.nearestSlopes.empty()) << plan.refusal;
                    CrossoverRequest nearer = plan.request;
                    nearer.slopes = plan.nearestSlopes;
                    EXPECT_TRUE(planCrossover(w, nearer).holds);
                    continue;
                }
                RecordingEffects fx;
                applyCrossover(w, plan, fx);
                EXPECT_TRUE(fx.commands.empty());
                for (const PlannedOutput& o : plan.outputs) EXPECT_EQ(w.way(o.head).FilterTypeCombo.text, o.type);
                expectRealizable(w, plan);

                const std::vector<std::complex<double>> sum = loudspeakerSum(w, plan);
                if (lr) {
                    EXPECT_LE(farthestFromFlat(sum), 1.0);
                } else if (std::string(alignment) == "Butterworth") {
                    // Theory: of two drivers, odd orders add up to an all-pass
                    // (flat) and even ones to +3.01 dB at the crossover; of
                    // three, the ideal sections say. The hardware's points are
                    // 1006 Hz, or 300 and 3018 Hz, and its Qs are taps.
                    const std::vector<double> points =
                        h.ways == 2 ? std::vector<double>{1006} : std::vector<double>{300, 3018};
                    const double theory = butterworthRipple(slope / 6, points);
                    if (h.ways == 2) {
                        // The grid passes near, not through, the crossover.
                        EXPECT_NEAR(theory, (slope / 6) % 2 == 1 ? 0.0 : 3.0103, 0.01);
                    }
                    EXPECT_NEAR(farthestFromFlat(sum), theory, 0.1);
                }
            }
        }
    }
}

TEST(Crossover, AMidrangeOfTwoChainedWaysIsRefusedInStereoWithWhatFits) {
    const Window w = windowWithPath("Stereo", true);
    const CrossoverPlan plan = planCrossover(w, request(3, "Linkwitz-Riley", 24, {300, 3000}));
    ASSERT_FALSE(plan.holds);
    EXPECT_EQ(plan.refusal,
              "The hardware cannot hold a Linkwitz-Riley 3-way crossover at 24 dB/Oct in Stereo: its midrange needs "
              "BandPass 24-24dB/Oct, which takes two chained ways; a channel has three ways, and each of its 3 drivers "
              "needs a way or chain of its own. What fits in Stereo: 12 dB/Oct (LowPass 12dB/Oct, BandPass "
              "12-12dB/Oct and HighPass 12dB/Oct). In Mono (one loudspeaker on the ways of both channels) it fits as "
              "asked, on Way A Left, Way B+C Left and Way A Right.");
    EXPECT_EQ(plan.nearestSlopes, (std::vector<int>{12, 12}));
}

TEST(Crossover, RefusalsSayWhatTheHardwareCanDo) {
    struct Case {
        CrossoverRequest request;
        const char* starts;        // the refusal begins so
        std::vector<int> nearest;  // slopes offered instead
    };
    const Case cases[] = {
        {request(3, "Linkwitz-Riley", 18, {300, 3000}),
         "Linkwitz-Riley needs an even slope (12, 24, 36, 48, 60 or 72 dB/Oct); 18 dB/Oct is odd.",
         {12, 12}},
        {request(2, "Butterworth", 20, {1000}),
         "Slopes are multiples of 6 dB/Oct from 6 to 78; 20 dB/Oct is not one.",
         {18}},
        {request(2, "Butterworth", 36, {1000}),
         "The hardware cannot hold a Butterworth 2-way crossover at 36 dB/Oct",
         {30}},
        {request(3, "Bessel", 24, {300, 3000}),
         "The hardware cannot hold a Bessel 3-way crossover at 24 dB/Oct",
         {18, 18}},
        {request(3, "Butterworth", 12, {3000, 300}),
         "The crossover frequencies must rise: the hardware holds 3000 Hz as 3018 Hz and 300 Hz as 300 Hz.",
         {}},
        {request(3, "Butterworth", 12, {20000, 25000}),
         "The crossover frequencies must rise: the hardware holds 20000 Hz as 22636 Hz and 25000 Hz as 22636 Hz.",
         {}},
        {request(2, "Butterworth", 12, {40}),
         "A crossover frequency is a whole number of hertz from 45 to 25000; 40 Hz is not.",
         {}},
    };
    for (const Case& c : cases) {
        const CrossoverPlan plan = planCrossover(windowWithPath("Stereo", true), c.request);
        SCOPED_TRACE(plan.refusal);
        EXPECT_FALSE(plan.holds);
        EXPECT_EQ(plan.refusal.rfind(c.starts, 0), 0u);
        EXPECT_EQ(plan.nearestSlopes, c.nearest);
    }
}

TEST(Crossover, ThreeWaysAtTwelveDesignBothSidesOfTheMidrangeAndInvertIt) {
    Window w = windowWithPath("Stereo", false);
    const CrossoverPlan plan = planCrossover(w, request(3, "Linkwitz-Riley", 12, {300, 3000}));
    ASSERT_TRUE(plan.holds) << plan.refusal;
    EXPECT_EQ(plan.routing, Routing::None);
    EXPECT_FALSE(plan.acrossChannels);
    EXPECT_EQ(plan.realizedFrequencies, (std::vector<int>{300, 3018}));
    ASSERT_EQ(plan.outputs.size(), 3u);
    EXPECT_TRUE(plan.outputs[1].inverted);  // second-order sides are 180 degrees apart
    EXPECT_FALSE(plan.outputs[2].inverted);
    RecordingEffects fx;
    applyCrossover(w, plan, fx);
    for (int side = 0; side < 2; ++side) {
        const WayPanel& mid = w.way(wayAt(side, 1));
        EXPECT_EQ(mid.FilterTypeCombo.text, "BandPass 12-12dB/Oct");
        // Low-pass side (the upper edge) on SVF 1, high-pass side on SVF 2, both at once.
        EXPECT_EQ(mid.SVF1FreqValue.text, "3018");
        EXPECT_EQ(mid.SVF1QValue.text, "0.5");
        EXPECT_EQ(mid.SVF2FreqValue.text, "300");
        EXPECT_EQ(mid.SVF2QValue.text, "0.5");
        EXPECT_TRUE(mid.InvertCheck.checked);
        EXPECT_EQ(w.way(wayAt(side, 0)).SVF1FreqValue.text, "300");
        EXPECT_EQ(w.way(wayAt(side, 2)).SVF1FreqValue.text, "3018");
        EXPECT_EQ(mid.GainValue.text, "0");
    }
    // Flat but for the two points' meeting: the woofer's low-pass against a
    // midrange band a decade wide, within a quarter of a decibel.
    EXPECT_LE(farthestFromFlat(loudspeakerSum(w, plan)), 0.25);
    const std::vector<std::string> notes = plan.notes;
    EXPECT_NE(std::find(notes.begin(), notes.end(),
                        "The crossover at 3000 Hz is at 3018 Hz: the nearest frequency the hardware holds."),
              notes.end());
    EXPECT_NE(
        std::find(notes.begin(), notes.end(), "The midrange on Way B (Left and Right alike): BandPass 12-12dB/Oct."),
        notes.end());
}

TEST(Crossover, MonoTakesTheWaysOfBothChannelsWhenOneCannotHoldIt) {
    Window w = windowWithPath("Mono", false);
    const CrossoverPlan plan = planCrossover(w, request(3, "Linkwitz-Riley", 24, {400, 4000}));
    ASSERT_TRUE(plan.holds) << plan.refusal;
    EXPECT_TRUE(plan.acrossChannels);
    EXPECT_EQ(plan.routing, Routing::BC);
    ASSERT_EQ(plan.outputs.size(), 3u);
    EXPECT_EQ(plan.outputs[0].head, LA);
    EXPECT_EQ(plan.outputs[1].head, LB);
    EXPECT_EQ(plan.outputs[1].output, LC);
    EXPECT_EQ(plan.outputs[2].head, RA);
    EXPECT_EQ(plan.silenced, (std::vector<Way>{RB}));
    RecordingEffects fx;
    applyCrossover(w, plan, fx);
    EXPECT_EQ(w.way(LA).FilterTypeCombo.text, "LowPass 24dB/Oct");
    EXPECT_EQ(w.way(LB).FilterTypeCombo.text, "BandPass 24-24dB/Oct");
    EXPECT_EQ(w.way(RA).FilterTypeCombo.text, "HighPass 24dB/Oct");
    EXPECT_EQ(w.way(RB).FilterTypeCombo.text, "Flat");
    EXPECT_EQ(w.way(RC).GainValue.text, "-111.5");
    EXPECT_EQ(w.way(LC).GainValue.text, "0");
    EXPECT_EQ(w.config.ConfWayCInCombo.text, "Way B Output");
    EXPECT_LE(farthestFromFlat(loudspeakerSum(w, plan)), 1.0);
}

TEST(Crossover, TwoWaysLeaveTheMiddleWaySilent) {
    Window w = windowWithPath("Stereo", true);
    w.way(LB).Notch1Check.checked = true;  // switched off with the rest
    w.way(LA).AllPassCheck.checked = true;
    const CrossoverPlan plan = planCrossover(w, request(2, "Butterworth", 18, {2500}));
    ASSERT_TRUE(plan.holds) << plan.refusal;
    EXPECT_EQ(plan.outputs[0].head, LA);
    EXPECT_EQ(plan.outputs[1].head, LC);
    EXPECT_EQ(plan.silenced, (std::vector<Way>{LB, RB}));
    RecordingEffects fx;
    applyCrossover(w, plan, fx);
    EXPECT_EQ(w.way(LB).FilterTypeCombo.text, "Flat");
    EXPECT_EQ(w.way(LB).GainValue.text, "-111.5");
    EXPECT_FALSE(w.way(LB).Notch1Check.checked);
    EXPECT_FALSE(w.way(LA).AllPassCheck.checked);
    // Butterworth 18 dB/Oct: a one-pole and a section of Q 1 at the crossover (2500 Hz holds 2515 Hz).
    EXPECT_EQ(w.way(LA).LPFreqValue.text, "2515");
    EXPECT_EQ(w.way(LA).SVF1FreqValue.text, "2515");
    EXPECT_EQ(w.way(LC).HPFreqValue.text, "2515");
    EXPECT_EQ(w.way(LC).SVF1QValue.text, "1");
    EXPECT_NE(std::find(plan.notes.begin(), plan.notes.end(),
                        "Way B feeds no driver: \"Flat\" at -111.5 dB, so that it plays nothing."),
              plan.notes.end());
}
