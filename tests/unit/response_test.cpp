// The magnitude response computed from the panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plots/response.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

// Each test gets a fresh default window whose side effects are recorded in fx.
class ResponseModel : public ::testing::Test {
protected:
    RecordingEffects fx;
    Window w = freshWindow(fx);

    // Finds the grid index of a frequency by exact float equality with the stored grid value, so
    // only values that are on the grid can be used. A value that is not on the grid gives
    // f.size().
    static std::size_t at(double hz) {
        const auto& f = PlotFrequencies();
        return static_cast<std::size_t>(std::find(f.begin(), f.end(), static_cast<float>(hz)) - f.begin());
    }
};

}  // namespace

// The grid has 253 points. The labels show that steps are 0.5 Hz at the bottom and 600 Hz at the
// top.
TEST_F(ResponseModel, GridIsR80From16HzTo22400Hz) {
    const auto& f = PlotFrequencies();
    const auto& labels = plotFrequencyLabels();
    ASSERT_EQ(f.size(), 253u);
    ASSERT_EQ(labels.size(), 253u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 4),
              (std::vector<std::string>{"16", "16.5", "17", "17.5"}));
    EXPECT_EQ(std::vector<std::string>(labels.end() - 5, labels.end()),
              (std::vector<std::string>{"20000", "20600", "21200", "21800", "22400"}));
    EXPECT_TRUE(std::is_sorted(f.begin(), f.end()));
    // Checks that 20.6, converted to float, matches a grid point exactly. The at helper depends on
    // this.
    EXPECT_FLOAT_EQ(f[at(20.6)], 20.6f);
    EXPECT_EQ(labels[at(1000)], "1000");
    EXPECT_EQ(labels[at(97.5)], "97.5");
}

// In the default window, Way A's one-pole low pass is at 300 Hz, Way B is a band, and Way C has
// its corner at 3000 Hz.
TEST_F(ResponseModel, DefaultWindowDrawsThreeCurves) {
    const Response r = computeResponse(w);
    ASSERT_EQ(r.left.series.size(), 3u);
    EXPECT_EQ(r.left.series[0].label, "Way A");
    EXPECT_EQ(r.left.series[2].label, "Way C");
    const auto& a = r.left.series[0].values;
    const auto& c = r.left.series[2].values;
    // At the corner of a one-pole filter |H|² = 1/2, so the level is 10·log10(0.5) = -3.0103 dB.
    EXPECT_NEAR(a[at(300)], -3.0103, 1e-3);
    EXPECT_NEAR(a.front(), 0.0, 0.02);
    // At 3000 Hz the ratio to the 300 Hz corner is 10, so |H|² = 1/(1+10²) and the level is
    // -10·log10(101) = -20.04 dB.
    EXPECT_NEAR(a[at(3000)], -20.04, 0.01);  // 6 dB/Oct: a decade above, about 20 dB down
    EXPECT_NEAR(c[at(3000)], -3.0103, 1e-3);
    EXPECT_NEAR(c.back(), 0.0, 0.1);
    const auto& b = r.left.series[1].values;
    EXPECT_NEAR(b[at(300)], b[at(3000)], 1e-3);  // a symmetric band
    EXPECT_LT(b.front(), -20);
    // The right channel is computed while hidden.
    ASSERT_EQ(r.right.series.size(), 3u);
    // Linked channels must give the right side the same values as the left side.
    EXPECT_EQ(r.right.series[0].values, a);
}

TEST_F(ResponseModel, FlatIsAStraightLineAtItsGain) {
    // Filter type index 29 gives a curve with no frequency dependence, so every point equals the
    // gain text.
    selectFilterType(w, LA, 29, fx);
    w.way(LA).GainValue.text = "-3.5";
    const Response r = computeResponse(w);
    for (double v : r.left.series[0].values) EXPECT_DOUBLE_EQ(v, -3.5);
}

TEST_F(ResponseModel, ShelvingWithEqualCornersIsFlat) {
    // With filter type 23 and both corners at 1000 Hz, the rise and fall cancel to within 1e-4 dB
    // at every grid point.
    selectFilterType(w, LA, 23, fx);
    w.way(LA).LPFreqValue.text = "1000";
    w.way(LA).HPFreqValue.text = "1000";
    const Response r = computeResponse(w);
    for (double v : r.left.series[0].values) EXPECT_NEAR(v, 0.0, 1e-4);
}

// A notch centred exactly on a grid point would divide to minus infinity. The expected -597 dB
// shows the value is kept finite.
TEST_F(ResponseModel, NotchOnAGridPointStaysFinite) {
    selectFilterType(w, LA, 29, fx);
    clickNotch1(w, LA, fx);
    w.way(LA).SVF1FreqValue.text = "1000";
    w.way(LA).SVF1QValue.text = "0.707";
    const auto v = computeResponse(w).left.series[0].values;
    EXPECT_NEAR(v[at(1000)], -597.0, 0.5);
    EXPECT_NEAR(v.front(), 0.0, 0.01);
    // A peak of at most 1e-6 dB means the notch only cuts and never lifts the curve near it.
    EXPECT_LE(*std::max_element(v.begin(), v.end()), 1e-6);  // no peak beside it
}

// In an A+B chain, Way A's own gain field is not used. Only the gain of the last way in the chain
// (B) sets the level, so any point, such as index 100, reads -6 dB.
TEST_F(ResponseModel, ChainIsOneCurveWithItsLastGain) {
    route(w, Routing::AB, fx);
    selectFilterType(w, LA, 105, fx);  // "Flat" in the two-way list
    w.way(LA).GainValue.text = "10";  // hidden, does not count
    w.way(LB).GainValue.text = "-6";
    const Response r = computeResponse(w);
    ASSERT_EQ(r.left.series.size(), 2u);
    EXPECT_EQ(r.left.series[0].label, "Way A+B");
    EXPECT_EQ(r.left.series[1].label, "Way C");
    EXPECT_DOUBLE_EQ(r.left.series[0].values[100], -6.0);
}

// With all three ways chained, the sections of A, B and C all contribute to the single curve.
TEST_F(ResponseModel, ChainSumsTheSectionsOfAllItsWays) {
    route(w, Routing::ABC, fx);
    selectFilterType(w, LA, 0, fx);  // "LowPass 60dB/Oct": five two-pole sections
    for (Way way : {LA, LB, LC}) {
        WayPanel& p = w.way(way);
        p.SVF1FreqValue.text = p.SVF2FreqValue.text = "1000";
        p.SVF1QValue.text = p.SVF2QValue.text = "0.707";
    }
    const auto v = computeResponse(w).left.series[0].values;
    // Five two-pole sections at Q 0.707: -3.01 dB each at the corner.
    EXPECT_NEAR(v[at(1000)], 5 * -3.0116, 0.01);
}

// The default filter type does not use the SVF1 or high-pass fields. Editing them must leave the
// left curve identical element by element.
TEST_F(ResponseModel, HiddenSectionsDoNotCount) {
    const auto before = computeResponse(w).left.series[0].values;
    w.way(LA).SVF1FreqValue.text = "50";
    w.way(LA).HPFreqValue.text = "20000";
    EXPECT_EQ(computeResponse(w).left.series[0].values, before);
}

// The bad texts are: not a number, empty, zero, negative, and a value that overflows to infinity.
// Each one makes Way A's low pass drop out, so A becomes a flat 0 dB line. The bad gain on Way B
// must not change Way C.
TEST_F(ResponseModel, BadTextsLeaveTheirSectionOut) {
    const auto before = computeResponse(w);
    for (const char* text : {"abc", "", "0", "-300", "1e999"}) {
        // Copies the window for each case so that every bad text starts from the default state.
        Window bad = w;
        bad.way(LA).LPFreqValue.text = text;
        bad.way(LB).GainValue.text = "x";
        const Response r = computeResponse(bad);
        for (const Series& s : r.left.series)
            for (double v : s.values) EXPECT_TRUE(std::isfinite(v)) << text;
        for (double v : r.left.series[0].values) EXPECT_DOUBLE_EQ(v, 0.0) << text;
        EXPECT_EQ(r.left.series[2].values, before.left.series[2].values);
    }
}

// For each routing, the expected labels are given for the linked left side and for the unlinked
// right side with its " Right" suffix. The number of computed curves must equal the number of
// linked labels.
TEST_F(ResponseModel, SeriesLabelsByRouting) {
    struct Case {
        Routing routing;
        std::vector<std::string> linked, right;
    };
    const Case cases[] = {
        {Routing::None, {"Way A", "Way B", "Way C"}, {"Way A Right", "Way B Right", "Way C Right"}},
        {Routing::AB, {"Way A+B", "Way C"}, {"Way A+B Right", "Way C Right"}},
        {Routing::BC, {"Way A", "Way B+C"}, {"Way A Right", "Way B+C Right"}},
        {Routing::ABC, {"Way A+B+C"}, {"Way A+B+C Right"}},
    };
    for (const Case& c : cases) {
        route(w, c.routing, fx);
        EXPECT_EQ(seriesLabels(w, 0, true), c.linked);
        EXPECT_EQ(seriesLabels(w, 1, false), c.right);
        const Response r = computeResponse(w);
        EXPECT_EQ(r.left.series.size(), c.linked.size());
    }
}
