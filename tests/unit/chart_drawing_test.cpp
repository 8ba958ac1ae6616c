// What the charts draw, below any chart library: each curve in pieces
// (phase wraps, dashed ends, the dotted difference) in drawing order, and
// the zoom's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plots/chart_curves.h"
#include "plots/plot_zoom.h"

using namespace velkaron;

namespace {

std::vector<double> xsOf(std::size_t n) {
    std::vector<double> xs;
    for (std::size_t i = 0; i < n; ++i) xs.push_back(static_cast<double>(i));
    return xs;
}

// The pieces' points as x values, each piece after a '|', dashed ones
// marked with a '~'.
std::string shape(const std::vector<CurvePart>& parts) {
    std::string out;
    for (const CurvePart& part : parts) {
        out += part.dashed ? "|~" : "|";
        for (const ChartPoint& p : part.points) out += std::to_string(static_cast<int>(p.x));
    }
    return out;
}

Curve filled(const char* label, double value, bool sum = false) {
    return {label, std::vector<double>(PlotFrequencies().size(), value), sum};
}

}  // namespace

TEST(ChartCurves, PiecesOfOneCurve) {
    struct Case {
        const char* what;
        std::vector<double> values;
        std::vector<char> marks;
        bool wrapped;
        std::string shape;
    };
    const Case cases[] = {
        {"one piece", {0, 1, 2, 3}, {}, false, "|0123"},
        {"a value that is no number is left out", {0, NAN, 2, 3}, {}, false, "|023"},
        {"a wrap of the phase starts a piece", {170, 179, -179, -170}, {}, true, "|01|23"},
        {"a jump joined where no phase wraps", {170, 179, -179, -170}, {}, false, "|0123"},
        {"a jump of 180 exactly is no wrap", {90, -90, 0}, {}, true, "|012"},
        // The steps into and out of the dashed points are dashed: the dashed
        // piece shares a point with each solid one.
        {"dashed in the middle", {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}, false, "|01|~1234|4"},
        {"dashed at both ends", {0, 0, 0, 0}, {1, 0, 0, 1}, false, "|~01|12|~23"},
        {"marks shorter than the curve: the rest solid", {0, 0, 0}, {1}, false, "|~01|12"},
    };
    for (const Case& c : cases) {
        const std::vector<CurvePart> parts =
            curveParts(xsOf(c.values.size()), c.values, c.marks.empty() ? nullptr : &c.marks, -90, 200, c.wrapped);
        EXPECT_EQ(shape(parts), c.shape) << c.what;
    }
}

TEST(ChartCurves, ValuesBeyondTheRangeAreDrawnJustBeyondItsEdge) {
    const std::vector<double> values{-597, -30, 12, 1e300, -INFINITY};
    const std::vector<CurvePart> parts = curveParts(xsOf(values.size()), values, nullptr, -60, 10, false);
    ASSERT_EQ(parts.size(), 1u);
    std::vector<double> drawn;
    for (const ChartPoint& p : parts[0].points) drawn.push_back(p.y);
    EXPECT_EQ(drawn, (std::vector<double>{-61, -30, 11, 11, -61}));
}

TEST(ChartCurves, DrawingOrderKeepsTheLegendsOrderAndTheSumOnTop) {
    PlotModel model;
    model.options.view = {PlotQuantity::Phase, true};
    ChannelPlot& channel = model.channels[0];
    // Way A wraps once; Way B does not; the sum last among the curves.
    Curve a = filled("Way A", 100);
    for (std::size_t k = a.values.size() / 2; k < a.values.size(); ++k) a.values[k] = -100;
    channel.curves = {a, filled("Way B", 0), filled("Sum", 10, true)};
    const std::vector<ChartPiece> pieces = chartPieces(model, 0, -180, 180);
    std::vector<std::string> order;
    for (const ChartPiece& p : pieces) order.push_back(p.label + (p.legend ? "" : " (more)"));
    EXPECT_EQ(order, (std::vector<std::string>{"Way A", "Way B", "Way A (more)", "Sum"}));
    EXPECT_EQ(pieces[0].kind, CurveKind::Way);
    EXPECT_EQ(pieces[1].colour, 1u);  // the second way's colour
    EXPECT_EQ(pieces[2].colour, 0u);  // a further piece in its way's colour
    EXPECT_EQ(pieces[3].kind, CurveKind::Sum);

    // Over magnitude nothing wraps: one piece each.
    model.options.view = {PlotQuantity::Magnitude, true};
    EXPECT_EQ(chartPieces(model, 0, -180, 180).size(), 3u);
    // The step view draws over its times.
    model.times = {0, 0.5, 1};
    EXPECT_EQ(chartPieces(model, 0, -180, 180)[0].points.size(), 3u);
}

TEST(ChartCurves, TheDifferenceIsDottedOnlyWhereTheFileHasData) {
    PlotModel model;
    ChannelPlot& channel = model.channels[0];
    channel.curves = {filled("Way A", 0), filled("Sum", 0, true)};
    channel.overlay = {filled("Measured (room.frd)", 80), filled("Measured minus Sum", 2)};
    const std::size_t n = PlotFrequencies().size();
    channel.overlayDashed.assign(n, 0);
    for (std::size_t k = 0; k < 10; ++k) channel.overlayDashed[k] = 1;  // below the file's range
    model.difference = {-10, 10};
    const std::vector<ChartPiece> pieces = chartPieces(model, 0, -70, 10);
    std::vector<std::string> order;
    for (const ChartPiece& p : pieces) order.push_back(p.label + (p.dashed ? " dashed" : ""));
    // The measured curve is dashed below the file's range; its difference
    // is left out there.
    EXPECT_EQ(order, (std::vector<std::string>{"Way A", "Sum", "Measured (room.frd) dashed", "Measured minus Sum",
                                               "Measured (room.frd)"}));
    const ChartPiece& difference = pieces[3];
    EXPECT_EQ(difference.kind, CurveKind::Difference);
    EXPECT_EQ(difference.points.front().x, PlotFrequencies()[10]);
    // Against its own axis: 2 dB stays 2 dB although the level range is -70 to 10.
    EXPECT_EQ(difference.points.front().y, 2);
    // The measured 80 dB against the level range: drawn at its edge.
    EXPECT_EQ(pieces[4].points.back().y, 11);

    // No data at all: no difference to draw.
    channel.overlayDashed.assign(n, 1);
    for (const ChartPiece& p : chartPieces(model, 0, -70, 10)) EXPECT_NE(p.kind, CurveKind::Difference);
}

TEST(PlotZoom, RefusesWhatCannotBeDrawn) {
    struct Case {
        const char* what;
        bool overTime;
        double lowX, highX, bottom, top;
        bool taken;
    };
    const Case cases[] = {
        {"a decade", false, 100, 1000, -20, 0, true},
        {"closer than 1.1 to one", false, 1000, 1090, -20, 0, false},
        {"upside down", false, 100, 1000, 0, -20, false},
        {"no height", false, 100, 1000, -20, -20, false},
        {"no number", false, NAN, 1000, -20, 0, false},
        {"a level that is no number", false, 100, 1000, NAN, 0, false},
        {"a millisecond", true, 1, 2, -0.5, 1, true},
        {"closer than 0.05 ms", true, 1, 1.04, -0.5, 1, false},
    };
    for (const Case& c : cases) {
        PlotZoom zoom;
        zoom.setView(c.overTime, c.overTime ? PlotAxis::Step : PlotAxis::Level);
        EXPECT_EQ(zoom.zoomTo(c.lowX, c.highX, c.bottom, c.top), c.taken) << c.what;
        EXPECT_EQ(zoom.zoomed(), c.taken) << c.what;
    }
}

TEST(PlotZoom, KeptPerViewAndWithinTheFullRanges) {
    PlotZoom zoom;
    zoom.setAutomatic({-70, 10});
    ASSERT_TRUE(zoom.zoomTo(5, 100000, -30, 0));
    EXPECT_EQ(zoom.frequencies(), (ZoomRange{kLowestPlotHz, kHighestPlotHz}));
    EXPECT_EQ(zoom.vertical(), (ZoomRange{-30, 0}));
    // The points beyond a zoom out are drawn: the drawn levels take in both.
    ASSERT_TRUE(zoom.zoomTo(100, 1000, -100, 20));
    EXPECT_EQ(zoom.drawnLevels(), (ZoomRange{-100, 20}));

    // Another view has its own vertical range, the same frequencies.
    zoom.setView(false, PlotAxis::Phase);
    zoom.setAutomatic({-180, 180});
    EXPECT_EQ(zoom.vertical(), (ZoomRange{-180, 180}));
    EXPECT_EQ(zoom.frequencies(), (ZoomRange{100, 1000}));
    EXPECT_TRUE(zoom.zoomed());
    // The step view zooms its times alone; its reset leaves the frequencies.
    zoom.setView(true, PlotAxis::Step);
    EXPECT_FALSE(zoom.zoomed());
    ASSERT_TRUE(zoom.zoomTo(1, 3, 0, 1));
    zoom.reset();
    EXPECT_EQ(zoom.times(), (ZoomRange{kLowestPlotMs, kHighestPlotMs}));
    EXPECT_EQ(zoom.frequencies(), (ZoomRange{100, 1000}));
    // Back in the level view its zoom is there still, until a typed range
    // takes its place.
    zoom.setView(false, PlotAxis::Level);
    zoom.setAutomatic({-70, 10});
    EXPECT_EQ(zoom.vertical(), (ZoomRange{-100, 20}));
    zoom.forgetLevel(PlotAxis::Level);
    EXPECT_EQ(zoom.vertical(), (ZoomRange{-70, 10}));
}

TEST(PlotZoom, TheWheelZoomsAroundThePointer) {
    PlotZoom zoom;
    zoom.setAutomatic({-70, 10});
    // One notch closer at 1 kHz, -30 dB: both stay where they were in the
    // chart (logarithmically across, linearly up).
    ASSERT_TRUE(zoom.wheel(1, 1000, -30));
    const auto [low, high] = zoom.frequencies();
    const auto [bottom, top] = zoom.vertical();
    auto across = [](double x, double a, double b) { return (std::log10(x) - std::log10(a)) / (std::log10(b) - std::log10(a)); };
    EXPECT_NEAR(across(1000, low, high), across(1000, kLowestPlotHz, kHighestPlotHz), 1e-9);
    EXPECT_NEAR((-30 - bottom) / (top - bottom), 0.5, 1e-9);
    EXPECT_NEAR(top - bottom, 80 * 0.8, 1e-9);
    // A notch back out returns to the full ranges.
    ASSERT_TRUE(zoom.wheel(-1, 1000, -30));
    EXPECT_NEAR(zoom.frequencies().first, kLowestPlotHz, 1e-6);
    EXPECT_NEAR(zoom.vertical().second, 10, 1e-9);
    // A pointer beyond the range zooms around its edge; no notch, no zoom.
    EXPECT_FALSE(zoom.wheel(0, 1000, -30));
    EXPECT_FALSE(zoom.wheel(NAN, 1000, -30));
}
