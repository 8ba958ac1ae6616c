// The plot model: what the plot window draws for each view and option, the
// step view, ranges the user typed, a measured response laid over the
// predicted sum, and the read-out.
#include "plots/plot_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "model/reactions.h"
#include "plots/chart_summary.h"
#include "plots/driver_files.h"
#include "plots/step_response.h"
#include "test_support.h"

using namespace velkaron;

namespace {

// The default window: the channels linked, Way A a one-pole low-pass at
// 300 Hz, Way B a band-pass from 300 Hz to 3 kHz, Way C a one-pole high-pass
// at 3 kHz, every gain 0 dB.
Window defaultWindow() {
    RecordingEffects fx;
    return freshWindow(fx);
}

std::vector<std::string> labels(const std::vector<Curve>& curves) {
    std::vector<std::string> out;
    for (const Curve& c : curves) out.push_back(c.label);
    return out;
}

// A measurement at exactly the grid frequencies from `lowHz` to `highHz`: the
// predicted sum shifted by `offsetDb`, its phase as predicted.
std::shared_ptr<const Measurement> measurementOf(const std::vector<Phasor>& sum, double lowHz, double highHz,
                                                 double offsetDb) {
    auto m = std::make_shared<Measurement>();
    m->name = "speaker.frd";
    const auto& grid = PlotFrequencies();
    double unwrapped = 0, previous = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (grid[i] < lowHz || grid[i] > highHz) continue;
        const double phase = std::arg(sum[i]) * 180 / std::numbers::pi;
        double step = std::remainder(phase - previous, 360.0);
        unwrapped = m->data.hz.empty() ? phase : unwrapped + step;
        previous = phase;
        m->data.hz.push_back(grid[i]);
        m->data.db.push_back(20 * std::log10(std::abs(sum[i])) + offsetDb);
        m->data.degrees.push_back(unwrapped);
    }
    return m;
}

}  // namespace

// A range the user typed is drawn for its own view only, and stays through
// every redraw until it is taken away again.
TEST(PlotModel, TypedRangesHoldForTheirOwnView) {
    const Window w = defaultWindow();
    PlotOptions options;
    options.fixed[PlotAxis::Level] = {60, 100};
    options.fixed[PlotAxis::Step] = {-0.5, 1.5};
    const struct {
        const char* name;
        PlotQuantity quantity;
        bool step;
        bool fixed;
        LevelRange range;
    } cases[] = {
        {"level", PlotQuantity::Magnitude, false, true, {60, 100}},
        {"phase", PlotQuantity::Phase, false, false, {-180, 180}},
        {"step", PlotQuantity::Magnitude, true, true, {-0.5, 1.5}},
    };
    for (const auto& c : cases) {
        options.view.quantity = c.quantity;
        options.step = c.step;
        const PlotModel m = plotModel(w, {}, options);
        EXPECT_EQ(m.fixed, c.fixed) << c.name;
        EXPECT_EQ(m.range, c.range) << c.name;
    }
    // Back to automatic: the range that fits the curves (0 dB at most, so
    // 10 dB above it at the top and 80 dB down).
    options.fixed.clear();
    options.step = false;
    options.view.quantity = PlotQuantity::Magnitude;
    const PlotModel m = plotModel(w, {}, options);
    EXPECT_FALSE(m.fixed);
    EXPECT_EQ(m.range, m.automatic);
    EXPECT_EQ(m.range.top - m.range.bottom, 80);
}

TEST(PlotModel, TypedRangesThatCannotBeDrawn) {
    const struct {
        PlotAxis axis;
        LevelRange range;
        bool usable;
    } cases[] = {
        {PlotAxis::Level, {60, 100}, true},
        {PlotAxis::Level, {100, 60}, false},    // upside down
        {PlotAxis::Level, {60, 60}, false},     // nothing between
        {PlotAxis::Level, {NAN, 100}, false},   // not a number
        {PlotAxis::Level, {-2000, 0}, false},   // deeper than any curve
        {PlotAxis::Phase, {-180, 180}, true},
        {PlotAxis::Delay, {0, 0.0005}, false},  // finer than a thousandth
        {PlotAxis::Delay, {-0.5, 2.5}, true},
        {PlotAxis::Step, {-0.25, 1.25}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(usableRange(c.axis, c.range), c.usable) << c.range.bottom << " to " << c.range.top;
}

// The fourth view: each way and the sum over 0 to 10 ms. Way A, a one-pole
// low-pass at 300 Hz, steps as 1 - e^(-t/tau), tau = 1/(2 pi 300 Hz).
TEST(PlotModel, StepView) {
    const Window w = defaultWindow();
    PlotOptions options;
    options.step = true;
    const PlotModel m = plotModel(w, {}, options);
    EXPECT_EQ(m.xTitle, "Time (ms)");
    EXPECT_EQ(m.axisTitle, "Step response");
    ASSERT_EQ(m.times.size(), 1001u);
    EXPECT_EQ(labels(m.channels[0].curves), (std::vector<std::string>{"Way A", "Way B", "Way C", "Sum"}));
    const Curve& wayA = m.channels[0].curves[0];
    for (double t : {0.1, 0.5, 1.0, 3.0}) {
        const std::size_t k = nearestPoint(m, t);
        EXPECT_NEAR(m.times[k], t, 1e-9);
        EXPECT_NEAR(wayA.values[k], 1 - std::exp(-2 * std::numbers::pi * 300 * t / 1000), 0.002) << t;
    }
    EXPECT_TRUE(m.channels[0].crossovers.empty());
    // The range holds 0 and the settled 1, in round steps.
    EXPECT_LE(m.automatic.bottom, 0);
    EXPECT_GE(m.automatic.top, 1);
    // Save Data writes the same view.
    EXPECT_EQ(plotCsv(w, {}, options), stepCsv(w, electricalStep(w, true), true));
}

TEST(PlotModel, SmoothingIsForTheAcousticFrequencyViews) {
    const struct {
        bool acoustic, step;
        int expected;
    } cases[] = {{true, false, 6}, {false, false, 0}, {true, true, 0}};
    for (const auto& c : cases) {
        PlotOptions options;
        options.smoothing = 6;
        options.acoustic = c.acoustic;
        options.step = c.step;
        EXPECT_EQ(driverSmoothing(options), c.expected) << c.acoustic << c.step;
    }
}

// A measurement of the finished loudspeaker 3 dB louder than predicted from
// 100 Hz to 10 kHz: the measured curve on the level axis, its difference from
// the sum a flat +3 dB on its own axis, dashed where the file has no data.
TEST(PlotModel, MeasuredResponseAgainstThePredictedSum) {
    const Window w = defaultWindow();
    const Response r = computeResponse(w);
    Measurements measured{measurementOf(r.left.sum, 100, 10000, 3.0), nullptr};
    PlotOptions options;
    options.acoustic = true;
    const struct {
        const char* name;
        PlotQuantity quantity;
        bool sum;
        double difference;
        double tolerance;
    } cases[] = {
        {"level", PlotQuantity::Magnitude, true, 3.0, 1e-6},
        {"level without the sum drawn", PlotQuantity::Magnitude, false, 3.0, 1e-6},
        {"phase", PlotQuantity::Phase, true, 0.0, 1e-6},
    };
    const auto& grid = PlotFrequencies();
    for (const auto& c : cases) {
        options.view = {c.quantity, c.sum};
        const PlotModel m = plotModel(w, {}, options, measured);
        const ChannelPlot& left = m.channels[0];
        ASSERT_EQ(labels(left.overlay), (std::vector<std::string>{"Measured (speaker.frd)", "Measured minus Sum (electrical)"}))
            << c.name;
        EXPECT_EQ(left.curves.size(), c.sum ? 4u : 3u) << c.name;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const bool outside = grid[i] < 100 || grid[i] > 10000;
            EXPECT_EQ(left.overlayDashed[i], outside ? 1 : 0) << grid[i];
            if (!outside) {
                EXPECT_NEAR(left.overlay[1].values[i], c.difference, c.tolerance) << c.name << grid[i];
            }
        }
    }
    // The difference axis holds the difference, about 0.
    options.view = {PlotQuantity::Magnitude, true};
    const PlotModel m = plotModel(w, {}, options, measured);
    EXPECT_EQ(m.differenceTitle, "Difference (dB)");
    EXPECT_LT(m.difference.bottom, -3);
    EXPECT_GT(m.difference.top, 3);
    EXPECT_EQ(m.difference.bottom, -m.difference.top);
    // Only in the acoustic frequency views.
    options.acoustic = false;
    EXPECT_TRUE(plotModel(w, {}, options, measured).channels[0].overlay.empty());
    options.acoustic = true;
    options.step = true;
    EXPECT_TRUE(plotModel(w, {}, options, measured).channels[0].overlay.empty());
}

// Unlinked, each channel has its own measurement (or none).
TEST(PlotModel, MeasurementsPerChannel) {
    Window w = defaultWindow();
    test::unlink(w);
    const Response r = computeResponse(w);
    PlotOptions options;
    options.acoustic = true;
    const PlotModel m = plotModel(w, {}, options, {nullptr, measurementOf(r.right.sum, 20, 20000, -1.5)});
    EXPECT_TRUE(m.channels[0].overlay.empty());
    ASSERT_EQ(m.channels[1].overlay.size(), 2u);
    EXPECT_EQ(m.channels[1].overlay[1].label, "Measured minus Sum Right (electrical)");
    EXPECT_NEAR(m.channels[1].overlay[1].values[100], -1.5, 1e-6);
}

TEST(PlotModel, Readout) {
    const Window w = defaultWindow();
    PlotOptions options;
    options.acoustic = true;
    const Response r = computeResponse(w);
    PlotModel m = plotModel(w, {}, options, {measurementOf(r.left.sum, 20, 20000, 3.0), nullptr});
    const std::size_t at1k = nearestPoint(m, 1000);
    EXPECT_EQ(PlotFrequencies()[at1k], 1000.0f);
    const std::string text = plotReadout(m, 0, at1k, {"Way B (electrical)", "Way C (electrical)"});
    EXPECT_EQ(text.substr(0, text.find('\n')), "1.00 kHz");
    EXPECT_NE(text.find("\nWay A (electrical): -10.8 dB"), std::string::npos) << text;
    EXPECT_EQ(text.find("Way B"), std::string::npos) << text;
    EXPECT_NE(text.find("\nMeasured minus Sum (electrical): +3.0 dB"), std::string::npos) << text;

    options.step = true;
    m = plotModel(w, {}, options);
    EXPECT_EQ(plotReadout(m, 0, nearestPoint(m, 1.0), {}).rfind("1.00 ms\nWay A (electrical): ", 0), 0u)
        << plotReadout(m, 0, nearestPoint(m, 1.0), {});
    options.acoustic = false;
    m = plotModel(w, {}, options);
    const std::string step = plotReadout(m, 0, nearestPoint(m, 1.0), {});
    EXPECT_NE(step.find("\nWay A: 0.848"), std::string::npos) << step;
}

// The drivers' files are read once; another smoothing brings them onto the
// grid again from what was read. A file that cannot be read names its way.
TEST(PlotModel, DriverFilesReadOnceSmoothedOnDemand) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velkaron_driver_files_test";
    std::filesystem::create_directories(dir);
    {
        std::ofstream frd(dir / "woofer.frd");
        for (int i = 0; i <= 400; ++i) {
            const double f = 10 * std::pow(2000.0, i / 400.0);
            frd << f << ' ' << (i % 2 ? 84 : 86) << " 0\n";
        }
    }
    DriverAssignments a{};
    a[LA].path = (dir / "woofer.frd").string();
    a[LA].offsetMm = 12;
    a[LB].path = (dir / "missing.frd").string();
    const DriverFiles files = readDriverFiles(a);
    ASSERT_TRUE(files.files[LA]);
    EXPECT_FALSE(files.files[LB]);
    ASSERT_EQ(files.problems.size(), 1u);
    EXPECT_EQ(files.problems[0].rfind("Way B Left: " + a[LB].path + ": ", 0), 0u) << files.problems[0];
    const WayDrivers plain = driversOnGrid(files, a, 0), smooth = driversOnGrid(files, a, 3);
    EXPECT_EQ(plain[LA].offsetMm, 12);
    EXPECT_FALSE(plain[LB].driver);
    // From 300 Hz to 3 kHz the file swings by 2 dB from point to point: on
    // the grid unsmoothed the swing shows, a third of an octave averages it
    // away.
    double plainLow = 1e9, plainHigh = -1e9, smoothLow = 1e9, smoothHigh = -1e9;
    for (std::size_t k = 120; k <= 200; ++k) {
        const double p = magnitudeDb(plain[LA].driver->response[k]), q = magnitudeDb(smooth[LA].driver->response[k]);
        plainLow = std::min(plainLow, p), plainHigh = std::max(plainHigh, p);
        smoothLow = std::min(smoothLow, q), smoothHigh = std::max(smoothHigh, q);
    }
    EXPECT_GT(plainHigh - plainLow, 1.0);
    EXPECT_LT(smoothHigh - smoothLow, 0.2);
    std::filesystem::remove_all(dir);
}

// What a screen reader hears of a chart: its quantity, the crossover points
// with their levels, and how far the sum strays over the crossovers' band;
// the other views name their curves.
TEST(PlotModel, ChartSummary) {
    const Window w = defaultWindow();
    PlotOptions options;
    PlotModel m = plotModel(w, {}, options);
    const std::string level = chartSummary(m, 0);
    EXPECT_EQ(level.rfind("Level (dB) over Frequency (Hz). Way A and Way B cross at ", 0), 0u) << level;
    ASSERT_EQ(m.channels[0].crossovers.size(), 2u);
    EXPECT_NE(level.find(" Way B and Way C cross at "), std::string::npos) << level;
    // The band runs an octave beyond each outer crossover point.
    const double low = m.channels[0].crossovers.front().frequency / 2;
    const double high = m.channels[0].crossovers.back().frequency * 2;
    EXPECT_NE(level.find(" dB from " + frequencyText(low) + " to " + frequencyText(high) + "."), std::string::npos)
        << level;
    EXPECT_NE(level.find(" Sum lies between "), std::string::npos) << level;

    options.view = {PlotQuantity::Phase, true};
    m = plotModel(w, {}, options);
    EXPECT_EQ(chartSummary(m, 0), "Phase (°) over Frequency (Hz). Curves: Way A, Way B, Way C, Sum.");
    options.step = true;
    m = plotModel(w, {}, options);
    EXPECT_EQ(chartSummary(m, 0).rfind("Step response over Time (ms). Curves: Way A", 0), 0u) << chartSummary(m, 0);
}
