// Where the charts put their ticks and what the ticks read.
#include "plots/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace velkaron;

namespace {

std::vector<std::string> labelsOf(const std::vector<AxisTick>& ticks) {
    std::vector<std::string> out;
    for (const AxisTick& t : ticks)
        if (!t.label.empty()) out.push_back(t.label);
    return out;
}

}  // namespace

TEST(AxisTicks, ValueAxisInRoundSteps) {
    struct Case {
        double low, high;
        int maxTicks;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        // A magnitude range that read 5, 2, 0, -2, -5, -8, -10, -13.
        {-13, 5, 9, {"-10", "-5", "0", "5"}},
        {-13, 5, 10, {"-12", "-10", "-8", "-6", "-4", "-2", "0", "2", "4"}},
        {60, 100, 9, {"60", "65", "70", "75", "80", "85", "90", "95", "100"}},
        {-70, 10, 9, {"-70", "-60", "-50", "-40", "-30", "-20", "-10", "0", "10"}},
        // A group delay of a few microseconds: enough decimals for the step.
        {0, 0.02, 9, {"0.000", "0.005", "0.010", "0.015", "0.020"}},
        {0,
         0.02,
         11,
         {"0.000", "0.002", "0.004", "0.006", "0.008", "0.010", "0.012", "0.014", "0.016", "0.018", "0.020"}},
        {0.1, 0.35, 6, {"0.10", "0.15", "0.20", "0.25", "0.30", "0.35"}},
        {-180, 180, 9, {"-150", "-100", "-50", "0", "50", "100", "150"}},
        {0, 10, 11, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        // Zero has no sign.
        {-0.5, 0.5, 3, {"-0.5", "0.0", "0.5"}},
        {-0.3, 0.25, 6, {"-0.2", "0.0", "0.2"}},
        {-1.2e-3, 1.1e-3, 5, {"-0.001", "0.000", "0.001"}},
        // Nothing to mark.
        {1, 1, 5, {}},
        {2, 1, 5, {}},
        {NAN, 1, 5, {}},
    };
    for (const Case& c : cases) {
        const std::vector<AxisTick> ticks = valueTicks(c.low, c.high, c.maxTicks);
        EXPECT_EQ(labelsOf(ticks), c.labels) << c.low << " to " << c.high << ", " << c.maxTicks << " ticks";
        EXPECT_LE(ticks.size(), static_cast<std::size_t>(std::max(c.maxTicks, 2)));
        for (const AxisTick& t : ticks) {
            EXPECT_GE(t.value, c.low - 1e-12);
            EXPECT_LE(t.value, c.high + 1e-12);
            EXPECT_NEAR(t.value, std::stod(t.label), 1e-12) << t.label;
        }
    }
}

TEST(AxisTicks, RoundedRangeEndsOnTicks) {
    struct Case {
        double low, high;
        int intervals;
        double bottom, top;
    };
    const Case cases[] = {
        {0, 0.013, 8, 0, 0.014},
        {-0.0004, 0.0093, 8, -0.002, 0.01},
        {-13, 5, 8, -15, 5},
        {0.2, 0.9, 8, 0.2, 0.9},
        {-63.2, 7.1, 8, -70, 10},
        // A flat curve: one round step either side.
        {3, 3, 8, 2.5, 3.5},
    };
    for (const Case& c : cases) {
        const AxisRange r = roundedRange(c.low, c.high, c.intervals);
        EXPECT_NEAR(r.low, c.bottom, 1e-12) << c.low << " to " << c.high;
        EXPECT_NEAR(r.high, c.top, 1e-12) << c.low << " to " << c.high;
    }
}

TEST(AxisTicks, FrequencyLabelsInOneStyle) {
    struct Case {
        double hz;
        const char* label;
    };
    const Case cases[] = {{16, "16"},       {20, "20"},     {31.5, "31.5"},  {500, "500"},
                          {999.9999, "1k"}, {1000, "1k"},   {1250, "1.25k"}, {2000.0000001, "2k"},
                          {12500, "12.5k"}, {20000, "20k"}, {22400, "22.4k"}};
    for (const Case& c : cases) EXPECT_EQ(frequencyTickLabel(c.hz), c.label) << c.hz;
}

// The frequency axis is labelled at every zoom: decades when narrow, 1-2-5
// of each decade, every multiple, and round linear steps within a decade.
TEST(AxisTicks, FrequencyAxisAtEveryZoom) {
    struct Case {
        double low, high;
        int maxLabels;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {16, 22400, 5, {"100", "1k", "10k"}},
        {16, 22400, 12, {"20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"}},
        {16, 22400, 40, {"20",  "30",  "40",  "50", "60", "70", "80", "90", "100", "200", "300", "400", "500", "600",
                         "700", "800", "900", "1k", "2k", "3k", "4k", "5k", "6k",  "7k",  "8k",  "9k",  "10k", "20k"}},
        {800, 3000, 8, {"800", "900", "1k", "2k", "3k"}},
        {16, 40, 8, {"20", "25", "30", "35", "40"}},
        // Zoomed in where the whole multiples give one label or none.
        {1000, 1500, 8, {"1k", "1.1k", "1.2k", "1.3k", "1.4k", "1.5k"}},
        {20000, 22400, 6, {"20k", "20.5k", "21k", "21.5k", "22k"}},
        {1030, 1090, 4, {"1.04k", "1.06k", "1.08k"}},
        {45, 55, 6, {"46", "48", "50", "52", "54"}},
        // The whole multiples would leave the top of the axis bare.
        {800, 1300, 12, {"800", "850", "900", "950", "1k", "1.05k", "1.1k", "1.15k", "1.2k", "1.25k", "1.3k"}},
        {800, 1300, 6, {"800", "900", "1k", "1.1k", "1.2k", "1.3k"}},
        {800, 1300, 3, {"800", "900", "1k"}},  // no more labels linear: the multiples stay
        // Linear steps fine enough to give more would crowd the top.
        {300, 900, 15, {"300", "400", "500", "600", "700", "800", "900"}},
        // Nothing to mark.
        {100, 100, 8, {}},
        {0, 100, 8, {}},
    };
    for (const Case& c : cases) {
        const std::vector<AxisTick> ticks = frequencyTicks(c.low, c.high, c.maxLabels);
        EXPECT_EQ(labelsOf(ticks), c.labels) << c.low << " to " << c.high << " Hz, " << c.maxLabels << " labels";
        for (const AxisTick& t : ticks) {
            EXPECT_GE(t.value, c.low * (1 - 1e-9));
            EXPECT_LE(t.value, c.high * (1 + 1e-9));
        }
    }
    // Unlabelled grid lines stand at the other whole multiples.
    const std::vector<AxisTick> ticks = frequencyTicks(16, 22400, 12);
    const std::vector<double> expectedLines = {30, 40, 60, 70, 80, 90};
    for (double f : expectedLines) {
        bool found = false;
        for (const AxisTick& t : ticks) found = found || (std::abs(t.value - f) < 1e-9 && t.label.empty());
        EXPECT_TRUE(found) << f;
    }
}

TEST(AxisTicks, OneWordForDegrees) {
    EXPECT_EQ(axisTitle(PlotQuantity::Magnitude), "Level (dB)");
    EXPECT_EQ(axisTitle(PlotQuantity::Phase), "Phase (\u00B0)");
    EXPECT_EQ(axisTitle(PlotQuantity::GroupDelay), "Group delay (ms)");
}
