// The step response against the closed forms of the filters it is made of:
// a one-pole low-pass settles as 1 - e^(-t/tau), a one-pole high-pass decays
// as e^(-t/tau), two poles ring as their damping says. The times are the
// step view's: 0 to 10 ms in steps of 0.01 ms.
#include "plots/step_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/reactions.h"
#include "plots/acoustic.h"
#include "test_support.h"

using namespace velkaron;

namespace {

constexpr double kPi = std::numbers::pi;

double omega(double hz) {
    return 2 * kPi * hz;
}

// The step of 1/(1 + s/w).
double lowPass1(double t, double hz) {
    return 1 - std::exp(-omega(hz) * t);
}
// The step of (s/w)/(1 + s/w).
double highPass1(double t, double hz) {
    return std::exp(-omega(hz) * t);
}
// The step of 1/(1 + s/(wQ) + s^2/w^2).
double lowPass2(double t, double hz, double q) {
    const double w = omega(hz), zeta = 1 / (2 * q);
    if (zeta == 1) return 1 - (1 + w * t) * std::exp(-w * t);
    const double wd = w * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * w * t) * (std::cos(wd * t) + zeta / std::sqrt(1 - zeta * zeta) * std::sin(wd * t));
}
// The step of (s^2/w^2)/(1 + s/(wQ) + s^2/w^2).
double highPass2(double t, double hz, double q) {
    const double w = omega(hz), zeta = 1 / (2 * q);
    const double wd = w * std::sqrt(1 - zeta * zeta);
    return std::exp(-zeta * w * t) * (std::cos(wd * t) - zeta / std::sqrt(1 - zeta * zeta) * std::sin(wd * t));
}
// The step of a one-pole high-pass at f1 followed by a one-pole low-pass at f2.
double bandPass11(double t, double f1, double f2) {
    const double w1 = omega(f1), w2 = omega(f2);
    return w2 / (w2 - w1) * (std::exp(-w1 * t) - std::exp(-w2 * t));
}

class Quiet : public Effects {
public:
    void notify(const Message&) override {}
    bool comSend(Window&, const std::string&, std::string&) override { return false; }
    void refreshPlots(const Window&) override {}
};

void type(Window& w, Way way, const char* name) {
    Quiet quiet;
    const int position = w.way(way).FilterTypeCombo.indexOf(name);
    ASSERT_GE(position, 0) << name;
    selectFilterType(w, way, position, quiet);
}

}  // namespace

TEST(StepResponse, TimesRunFromZeroToTenMilliseconds) {
    const std::vector<double>& t = stepTimesMs();
    ASSERT_EQ(t.size(), 1001u);
    EXPECT_EQ(t.front(), 0.0);
    EXPECT_DOUBLE_EQ(t[1], 0.01);
    EXPECT_DOUBLE_EQ(t.back(), 10.0);
}

// Each way of a window against the closed form of its filters (way A of the
// left channel; unlinked, so that the right channel may differ).
TEST(StepResponse, WaysFollowTheirClosedForms) {
    struct Case {
        const char* what;
        std::function<void(Window&)> set;
        std::size_t curve;  // in the left channel
        std::function<double(double)> expected;
    };
    const std::vector<Case> cases = {
        {"one-pole low-pass at 300 Hz (way A as it starts)", [](Window&) {}, 0,
         [](double t) { return lowPass1(t, 300); }},
        {"one-pole high-pass at 3000 Hz (way C as it starts)", [](Window&) {}, 2,
         [](double t) { return highPass1(t, 3000); }},
        {"one-pole band-pass 300 to 3000 Hz (way B as it starts)", [](Window&) {}, 1,
         [](double t) { return bandPass11(t, 300, 3000); }},
        {"one-pole low-pass at 1 kHz, 6.02 dB down and inverted",
         [](Window& w) {
             w.way(LA).LPFreqValue.text = "1000";
             w.way(LA).GainValue.text = "-6.0206";
             w.way(LA).InvertCheck.checked = true;
         },
         0, [](double t) { return -0.5 * lowPass1(t, 1000); }},
        {"two poles at 1 kHz, Q 0.5 (critically damped)",
         [](Window& w) {
             type(w, LA, "LowPass 12dB/Oct");
             w.way(LA).SVF1FreqValue.text = "1000";
             w.way(LA).SVF1QValue.text = "0.5";
         },
         0, [](double t) { return lowPass2(t, 1000, 0.5); }},
        {"two poles at 500 Hz, Q 2 (ringing)",
         [](Window& w) {
             type(w, LA, "LowPass 12dB/Oct");
             w.way(LA).SVF1FreqValue.text = "500";
             w.way(LA).SVF1QValue.text = "2";
         },
         0, [](double t) { return lowPass2(t, 500, 2); }},
        {"two-pole high-pass at 200 Hz, Q 0.707",
         [](Window& w) {
             type(w, LC, "HighPass 12dB/Oct");
             w.way(LC).SVF1FreqValue.text = "200";
             w.way(LC).SVF1QValue.text = "0.707";
         },
         2, [](double t) { return highPass2(t, 200, 0.707); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quiet quiet;
        Window w = freshWindow(quiet);
        test::unlink(w);
        c.set(w);
        const StepResponse step = electricalStep(w, false);
        ASSERT_GT(step.left.size(), c.curve);
        const std::vector<double>& values = step.left[c.curve].values;
        const std::vector<double>& ms = stepTimesMs();
        ASSERT_EQ(values.size(), ms.size());
        for (std::size_t i = 1; i < ms.size(); ++i) {
            EXPECT_NEAR(values[i], c.expected(ms[i] / 1000), 2e-3) << "at " << ms[i] << " ms";
        }
    }
}

// At the instant of the step a response that passes the highest frequencies
// stands half-way (the Fourier integral's mean of before and after); one
// that does not, at 0.
TEST(StepResponse, AtTheInstantOfTheStep) {
    Quiet quiet;
    Window w = freshWindow(quiet);
    type(w, LB, "Flat");
    const StepResponse step = electricalStep(w, false);
    EXPECT_NEAR(step.left[0].values[0], 0.0, 2e-3);  // low-pass
    EXPECT_NEAR(step.left[1].values[0], 0.5, 2e-3);  // flat
    EXPECT_NEAR(step.left[2].values[0], 0.5, 2e-3);  // high-pass
    for (std::size_t i = 1; i < stepTimesMs().size(); ++i) EXPECT_NEAR(step.left[1].values[i], 1.0, 2e-3) << i;
}

// The sum of a channel's ways steps as the sum of their closed forms: for the
// window as it starts, a low-pass at 300 Hz, a band-pass from 300 to 3000 Hz
// and a high-pass at 3000 Hz.
TEST(StepResponse, SumOfTheWays) {
    Quiet quiet;
    const Window w = freshWindow(quiet);
    const StepResponse step = electricalStep(w, true);
    ASSERT_EQ(step.left.size(), 4u);
    EXPECT_TRUE(step.left[3].isSum);
    EXPECT_EQ(step.left[3].label, "Sum");
    for (std::size_t i = 1; i < stepTimesMs().size(); ++i) {
        const double t = stepTimesMs()[i] / 1000;
        EXPECT_NEAR(step.left[3].values[i], lowPass1(t, 300) + bandPass11(t, 300, 3000) + highPass1(t, 3000), 3e-3)
            << stepTimesMs()[i] << " ms";
    }
}

// A response known only from 16 Hz to 22.4 kHz (as an acoustic one is) is
// continued beyond the grid at the slopes of its end octaves.
TEST(StepResponse, ResponseKnownOnlyOnThePlotGrid) {
    struct Case {
        const char* what;
        std::function<Phasor(double f)> h;
        std::function<double(double t)> expected;
        double tolerance;
    };
    const std::vector<Case> cases = {
        {"one-pole low-pass at 1 kHz", [](double f) { return 1.0 / Phasor(1, f / 1000); },
         [](double t) { return lowPass1(t, 1000); }, 5e-3},
        {"two-pole high-pass at 100 Hz, Q 0.707",
         [](double f) {
             const double x = f / 100;
             return -x * x / Phasor(1 - x * x, x / 0.707);
         },
         [](double t) { return highPass2(t, 100, 0.707); }, 5e-3},
        {"two-pole low-pass at 2 kHz, Q 0.707, twice as loud",
         [](double f) {
             const double x = f / 2000;
             return 2.0 / Phasor(1 - x * x, x / 0.707);
         },
         [](double t) { return 2 * lowPass2(t, 2000, 0.707); }, 1e-2},
    };
    std::vector<double> hz(PlotFrequencies().begin(), PlotFrequencies().end());
    std::vector<double> seconds;
    for (double ms : stepTimesMs()) seconds.push_back(ms / 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Phasor> h;
        for (double f : hz) h.push_back(c.h(f));
        const std::vector<double> s = stepResponse(hz, h, seconds);
        for (std::size_t i = 1; i < seconds.size(); ++i)
            EXPECT_NEAR(s[i], c.expected(seconds[i]), c.tolerance) << seconds[i] * 1000 << " ms";
    }
}

TEST(StepResponse, CsvHasAMillisecondColumnAndTheCurves) {
    Quiet quiet;
    Window w = freshWindow(quiet);
    const std::string csv = stepCsv(w, electricalStep(w, true), true);
    const std::string header = csv.substr(0, csv.find('\n'));
    EXPECT_EQ(header, "ms,Way A Left,Way B Left,Way C Left,Way A Right,Way B Right,Way C Right,Sum Left,Sum Right");
    std::size_t lines = 0;
    for (char c : csv) lines += c == '\n';
    EXPECT_EQ(lines, 1 + stepTimesMs().size());
    // 1 ms: the low-pass at 300 Hz has risen to 1 - e^(-2 pi 0.3) = 0.8482.
    const std::size_t row = csv.find("\n1.00,");
    ASSERT_NE(row, std::string::npos);
    EXPECT_EQ(csv.substr(row + 1, 12), "1.00,0.8482,");
}

// Through drivers the step is given against the level the loudspeaker plays
// at. A low-pass and a high-pass of one pole at one frequency sum to a flat
// line (way B is turned down out of the way); through flat drivers 20 dB up
// the sum plays at 20 dB, so way A's step reads as the low-pass's own,
// 1 - e^(-t/tau), and the sum's as 1 after the step.
TEST(StepResponse, AcousticAgainstTheLevelOfTheSum) {
    Quiet quiet;
    Window w = freshWindow(quiet);
    w.way(LA).LPFreqValue.text = "1000";
    w.way(LC).HPFreqValue.text = "1000";
    w.way(LB).GainValue.text = "-200";
    auto driver = std::make_shared<DriverOnGrid>();
    driver->response.assign(PlotFrequencies().size(), Phasor(10, 0));
    driver->extrapolated.assign(PlotFrequencies().size(), 0);
    WayDrivers drivers;
    for (WayDriver& d : drivers) d.driver = driver;
    const AcousticResponse heard = acousticResponse(w, computeResponse(w), drivers);
    const StepResponse step = acousticStep(w, heard, true);
    ASSERT_EQ(step.left.size(), 4u);
    for (std::size_t i = 1; i < stepTimesMs().size(); ++i) {
        const double t = stepTimesMs()[i] / 1000;
        EXPECT_NEAR(step.left[0].values[i], lowPass1(t, 1000), 5e-3) << stepTimesMs()[i] << " ms";
        EXPECT_NEAR(step.left[3].values[i], 1.0, 5e-3) << stepTimesMs()[i] << " ms";
    }
}
