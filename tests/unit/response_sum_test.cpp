// The complex response: each way's phase with its polarity and all-pass, and
// the sum of a channel's ways, checked against answers known in closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "files/vkd.h"
#include "plots/response.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

using C = std::complex<double>;
constexpr double kDeg = 180.0 / std::numbers::pi;

class ResponseSum : public ::testing::Test {
protected:
    RecordingEffects fx;
    Window w = freshWindow(fx);

    static std::size_t at(double hz) {
        const auto& f = PlotFrequencies();
        return static_cast<std::size_t>(std::find(f.begin(), f.end(), static_cast<float>(hz)) - f.begin());
    }
    void choose(Way way, const std::string& type) {
        const int position = w.way(way).FilterTypeCombo.indexOf(type);
        ASSERT_GE(position, 0) << type;
        selectFilterType(w, way, position, fx);
    }
    // Every frequency box the ways show is set to `hz`, every Q box to `q`:
    // a shelving pair with both corners equal is flat and drops out.
    void tuneShownSections(std::initializer_list<Way> ways, const char* hz, const char* q) {
        for (Way way : ways) {
            WayPanel& p = w.way(way);
            for (Control* box : {&p.LPFreqValue, &p.HPFreqValue, &p.SVF1FreqValue, &p.SVF2FreqValue})
                if (box->visible) box->text = hz;
            for (Control* box : {&p.SVF1QValue, &p.SVF2QValue})
                if (box->visible) box->text = q;
        }
    }
    // A two-way channel: way A alone takes `low`; ways B and C are chained
    // into one high-pass `high` whose shelving pairs are made flat.
    void twoWays(const std::string& low, const std::string& high, const char* q) {
        route(w, Routing::BC, fx);
        choose(LA, low);
        choose(LB, high);
        tuneShownSections({LA, LB, LC}, "1000", q);
    }
};

}  // namespace

// A crossover whose two halves add up to a closed form: the sum of the left
// channel must follow it at every grid point, in magnitude and phase.
TEST_F(ResponseSum, ComplementaryPairsSumToTheirClosedForm) {
    struct Case {
        const char* name;
        const char* low;
        const char* high;
        const char* q;
        bool invertHigh;
        C (*expected)(double x);
    };
    const Case cases[] = {
        // 1/(1+jx) + jx/(1+jx) = 1: 0 dB and 0 degrees everywhere.
        {"one-pole pair", "LowPass 6dB/Oct", "HighPass 6dB/Oct + Shelving", "0.707", false,
         [](double) { return C(1, 0); }},
        // (1 - x^2)/(1+jx)^2: a null at the crossover frequency.
        {"two-pole pair in phase", "LowPass 12dB/Oct", "HighPass 12dB/Oct + 2 Shelving", "0.5", false,
         [](double x) { return (1 - x * x) / ((1.0 + C(0, x)) * (1.0 + C(0, x))); }},
        // (1 + x^2)/(1+jx)^2: flat, with the phase of a second-order all-pass.
        {"two-pole pair, high side inverted", "LowPass 12dB/Oct", "HighPass 12dB/Oct + 2 Shelving", "0.5", true,
         [](double x) { return (1 + x * x) / ((1.0 + C(0, x)) * (1.0 + C(0, x))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w = freshWindow(fx);
        twoWays(c.low, c.high, c.q);
        w.way(LB).InvertCheck.checked = c.invertHigh;
        const Response r = computeResponse(w);
        ASSERT_EQ(r.left.series.size(), 2u);
        const auto& f = PlotFrequencies();
        for (std::size_t i = 0; i < f.size(); ++i) {
            const C expected = c.expected(f[i] / 1000.0);
            const C sum = r.left.sum[i];
            if (std::abs(expected) < 1e-9) {
                EXPECT_LT(magnitudeDb(sum), -200) << f[i];
                continue;
            }
            EXPECT_NEAR(magnitudeDb(sum), magnitudeDb(expected), 1e-9) << f[i];
            EXPECT_NEAR(phaseDegrees(sum), phaseDegrees(expected), 1e-7) << f[i];
        }
    }
}

TEST_F(ResponseSum, TwoPolePairNullsAtTheCrossoverAndIsFlatWithOneSideInverted) {
    twoWays("LowPass 12dB/Oct", "HighPass 12dB/Oct + 2 Shelving", "0.5");
    const double inPhase = magnitudeDb(computeResponse(w).left.sum[at(1000)]);
    EXPECT_TRUE(std::isfinite(inPhase));
    EXPECT_LT(inPhase, -500);
    w.way(LA).InvertCheck.checked = true;
    const Response r = computeResponse(w);
    for (C h : r.left.sum) EXPECT_NEAR(magnitudeDb(h), 0.0, 1e-9);
    // Inverting the low side instead of the high one turns the sum over.
    EXPECT_NEAR(phaseDegrees(r.left.sum[at(1000)]), 90.0, 1e-9);
}

// The phase convention: H(j 2pi f) with the sections as drawn, so a delay is
// a lag (negative degrees); polarity adds 180, the all-pass -2 atan(f/fa).
TEST_F(ResponseSum, PhaseOfOneWay) {
    struct Case {
        const char* type;
        bool invert;
        bool allPass;
        double at1000;  // degrees at 1000 Hz, every section tuned to 1000 Hz
    };
    const Case cases[] = {
        {"LowPass 6dB/Oct", false, false, -45},  {"HighPass 6dB/Oct", false, false, 45},
        {"LowPass 12dB/Oct", false, false, -90}, {"HighPass 12dB/Oct", false, false, 90},
        {"LowPass 24dB/Oct", false, false, 180}, {"Flat", true, false, 180},
        {"LowPass 6dB/Oct", true, false, 135},   {"Flat", false, true, -90},
        {"HighPass 6dB/Oct", false, true, -45},  {"HighPass 12dB/Oct", true, true, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.invert ? " inverted" : "") + (c.allPass ? " all-pass" : ""));
        w = freshWindow(fx);
        choose(LA, c.type);
        tuneShownSections({LA}, "1000", "0.707");
        w.way(LA).InvertCheck.checked = c.invert;
        setAllPass(w, LA, c.allPass);
        w.way(LA).AllPassFrequencyText.text = "1000";
        const Response r = computeResponse(w);
        const Series& a = r.left.series[0];
        EXPECT_NEAR(phaseDegrees(a.phasors[at(1000)]), c.at1000, 1e-9);
        // Polarity and all-pass change no magnitude.
        EXPECT_NEAR(magnitudeDb(a.phasors[at(1000)]), a.values[at(1000)], 1e-4);
    }
}

TEST_F(ResponseSum, AllPassIsFlatAndTurnsFromZeroToMinus180) {
    choose(LA, "Flat");
    clickAllPass(w, LA);
    w.way(LA).AllPassFrequencyText.text = "1000";
    const Response r = computeResponse(w);
    const Series& a = r.left.series[0];
    const auto& f = PlotFrequencies();
    for (std::size_t i = 0; i < f.size(); ++i) {
        EXPECT_NEAR(magnitudeDb(a.phasors[i]), 0.0, 1e-9);
        EXPECT_NEAR(phaseDegrees(a.phasors[i]), -2 * std::atan(f[i] / 1000.0) * kDeg, 1e-9) << f[i];
    }
    EXPECT_NEAR(phaseDegrees(a.phasors[at(1000)]), -90.0, 1e-9);
    // Switched off, or with a frequency that is no number, it does nothing.
    for (const auto& [checked, text] : {std::pair{false, "1000"}, std::pair{true, "x"}}) {
        setAllPass(w, LA, checked);
        w.way(LA).AllPassFrequencyText.text = text;
        const Response off = computeResponse(w);
        for (C h : off.left.series[0].phasors) EXPECT_EQ(h, C(1, 0)) << text;
    }
}

// A chain is one series: the polarity of its head counts, the hidden one of
// a linked way does not; the all-pass of every way of the chain counts.
TEST_F(ResponseSum, ChainTakesItsHeadsPolarityAndEveryAllPass) {
    route(w, Routing::AB, fx);
    choose(LA, "LowPass 36dB/Oct");
    const C plain = computeResponse(w).left.series[0].phasors[at(1000)];
    ASSERT_FALSE(w.way(LB).InvertCheck.visible);
    w.way(LB).InvertCheck.checked = true;
    EXPECT_EQ(computeResponse(w).left.series[0].phasors[at(1000)], plain);
    w.way(LA).InvertCheck.checked = true;
    EXPECT_EQ(computeResponse(w).left.series[0].phasors[at(1000)], -plain);
    w.way(LA).InvertCheck.checked = w.way(LB).InvertCheck.checked = false;
    setAllPass(w, LB, true);
    w.way(LB).AllPassFrequencyText.text = "1000";
    const C turned = computeResponse(w).left.series[0].phasors[at(1000)];
    EXPECT_NEAR(std::abs(turned), std::abs(plain), 1e-12);
    EXPECT_NEAR(std::arg(turned / plain) * kDeg, -90.0, 1e-9);
}

// The gain scales a way's phasor, and the sum adds the ways as they are.
TEST_F(ResponseSum, SumAddsTheWaysWithTheirGains) {
    for (Way way : {LA, LB, LC}) choose(way, "Flat");
    w.way(LA).GainValue.text = "-6";
    w.way(LC).InvertCheck.checked = true;
    const Response r = computeResponse(w);
    const double a = std::pow(10.0, -6 / 20.0);
    for (std::size_t i = 0; i < r.left.sum.size(); ++i) {
        EXPECT_NEAR(r.left.series[0].phasors[i].real(), a, 1e-12);
        EXPECT_NEAR(r.left.sum[i].real(), a, 1e-12);  // way B and the inverted way C cancel
        EXPECT_NEAR(r.left.sum[i].imag(), 0.0, 1e-12);
    }
}

// The magnitudes of the complex model and of the dB model agree wherever the
// curves are drawn, for a configuration that uses every kind of section.
TEST_F(ResponseSum, PhasorMagnitudesMatchTheDrawnCurves) {
    std::string bytes;
    ASSERT_TRUE(readWholeFile(VELKARON_TEST_DATA "/ui_unlinked_ab.vkd", bytes));
    ASSERT_FALSE(checkConfigurationLines(splitLines(bytes)));
    readLinesIntoWindow(w, splitLines(bytes), fx);
    const Response r = computeResponse(w);
    for (const ChannelResponse* channel : {&r.left, &r.right}) {
        ASSERT_EQ(channel->sum.size(), 253u);
        for (const Series& s : channel->series) {
            ASSERT_EQ(s.phasors.size(), s.values.size());
            for (std::size_t i = 0; i < s.values.size(); ++i) {
                if (s.values[i] < -300) continue;  // a notch on a grid point: both only say "very deep"
                EXPECT_NEAR(magnitudeDb(s.phasors[i]), s.values[i], 1e-3) << s.label << i;
            }
        }
    }
}

TEST(PhaseDegrees, WrapsToAboveMinus180UpTo180) {
    struct Case {
        C h;
        double degrees;
    };
    const Case cases[] = {{{1, 0}, 0},    {{0, 1}, 90},      {{0, -1}, -90},
                          {{-1, 0}, 180}, {{-1, -0.0}, 180}, {{-1, -1e-12}, -180 + 1e-12 * kDeg},
                          {{1, -1}, -45}};
    for (const Case& c : cases) EXPECT_NEAR(phaseDegrees(c.h), c.degrees, 1e-9) << c.h;
    EXPECT_NEAR(magnitudeDb(C(0, 0)), -597.0, 0.5);
}

TEST_F(ResponseSum, CurvesOfAViewAndTheSumLabel) {
    const Response r = computeResponse(w);
    struct Case {
        PlotView view;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {{PlotQuantity::Magnitude, false}, {"Way A", "Way B", "Way C"}},
        {{PlotQuantity::Magnitude, true}, {"Way A", "Way B", "Way C", "Sum"}},
        {{PlotQuantity::Phase, true}, {"Way A", "Way B", "Way C", "Sum"}},
    };
    for (const Case& c : cases) {
        const std::vector<Curve> curves = channelCurves(r.left, sumLabel(0, true), c.view);
        std::vector<std::string> labels;
        for (const Curve& curve : curves) labels.push_back(curve.label);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(curves.back().isSum, c.view.sum);
        if (c.view.quantity == PlotQuantity::Magnitude) {
            EXPECT_EQ(curves[0].values, r.left.series[0].values);  // exactly the drawn magnitudes
        } else {
            EXPECT_NEAR(curves[0].values[at(300)], -45.0, 1e-9);  // way A: one pole at 300 Hz
            EXPECT_NEAR(curves[2].values[at(3000)], 45.0, 1e-9);  // way C: one pole at 3000 Hz
        }
    }
    EXPECT_EQ(sumLabel(0, false), "Sum Left");
    EXPECT_EQ(sumLabel(1, false), "Sum Right");
}

// Group delay from the complex response, against closed forms at 1000 Hz
// (every section tuned to 1000 Hz, so w0 = 2 pi 1000).
TEST_F(ResponseSum, GroupDelayOfOneWay) {
    const double w0 = 2 * std::numbers::pi * 1000;
    struct Case {
        const char* type;
        bool invert;
        bool allPass;
        double seconds;
    };
    const Case cases[] = {
        {"LowPass 6dB/Oct", false, false, 1 / (2 * w0)},  // 1/(4 pi f)
        {"HighPass 6dB/Oct", false, false, 1 / (2 * w0)},
        {"Flat", false, true, 1 / w0},                       // the hardware's first-order all-pass: 1/(2 pi f)
        {"Flat", true, false, 0},                            // polarity is no delay
        {"LowPass 12dB/Oct", false, false, 2 * 0.707 / w0},  // 2Q / w0
        {"LowPass 12dB/Oct", true, true, 2 * 0.707 / w0 + 1 / w0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.invert ? " inverted" : "") + (c.allPass ? " all-pass" : ""));
        w = freshWindow(fx);
        choose(LA, c.type);
        tuneShownSections({LA}, "1000", "0.707");
        w.way(LA).InvertCheck.checked = c.invert;
        setAllPass(w, LA, c.allPass);
        w.way(LA).AllPassFrequencyText.text = "1000";
        const Response r = computeResponse(w);
        const Series& a = r.left.series[0];
        EXPECT_NEAR(groupDelaySeconds(a.phasors[at(1000)], a.derivatives[at(1000)]), c.seconds, 1e-12);
        const std::vector<Curve> curves = channelCurves(r.left, "Sum", {PlotQuantity::GroupDelay, false});
        EXPECT_NEAR(curves[0].values[at(1000)], 1000 * c.seconds, 1e-9) << "milliseconds";
        // The exact derivative and the phase steps of the grid agree.
        const std::vector<double> stepped = gridGroupDelaySeconds(a.phasors);
        EXPECT_NEAR(stepped[at(1000)], c.seconds, 0.01 / w0);
    }
}

// The sum's group delay comes from the derivative of the sum, not from the
// ways': complementary one-pole halves sum to 1 (no delay); a two-pole pair
// with one side inverted sums to a first-order all-pass, 1/w0 at w0.
TEST_F(ResponseSum, GroupDelayOfTheSum) {
    const double w0 = 2 * std::numbers::pi * 1000;
    twoWays("LowPass 6dB/Oct", "HighPass 6dB/Oct + Shelving", "0.707");
    Response r = computeResponse(w);
    for (std::size_t i = 0; i < r.left.sum.size(); ++i)
        EXPECT_NEAR(groupDelaySeconds(r.left.sum[i], r.left.sumDerivatives[i]), 0.0, 1e-12);

    w = freshWindow(fx);
    twoWays("LowPass 12dB/Oct", "HighPass 12dB/Oct + 2 Shelving", "0.5");
    w.way(LB).InvertCheck.checked = true;
    r = computeResponse(w);
    const auto& f = PlotFrequencies();
    for (std::size_t i = 0; i < f.size(); ++i) {
        const double x = f[i] / 1000.0;
        EXPECT_NEAR(groupDelaySeconds(r.left.sum[i], r.left.sumDerivatives[i]), 2 / (w0 * (1 + x * x)), 1e-12) << f[i];
    }
    const std::vector<Curve> curves = channelCurves(r.left, "Sum", {PlotQuantity::GroupDelay, true});
    EXPECT_NEAR(curves.back().values[at(1000)], 1000 / w0, 1e-9);
}

// A notch on a grid point is a null: its phase jumps and has no slope there,
// so the delay reads 0 instead of an absurd number.
TEST_F(ResponseSum, GroupDelayAtANullIsZero) {
    EXPECT_EQ(groupDelaySeconds(C(0, 0), C(1, 1)), 0.0);
    EXPECT_EQ(groupDelaySeconds(C(1e-30, 1e-30), C(0, 1e-3)), 0.0);
}
