// The texts written over the charts: frequencies, values, the read-out under
// the cursor and the crossover points of adjacent ways.
#include "plots/readout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace velkaron;

namespace {

// A one-pole low-pass or high-pass at `hz`, in dB on the grid.
Curve onePole(const char* label, double hz, bool lowPass) {
    Curve c{label, {}, false};
    for (float f : PlotFrequencies()) {
        const double x = f / hz;
        c.values.push_back(-10 * std::log10(1 + x * x) + (lowPass ? 0 : 20 * std::log10(x)));
    }
    return c;
}

}  // namespace

TEST(Readout, FrequencyAndValueTexts) {
    struct Case {
        double hz;
        const char* text;
    };
    const Case cases[] = {{16, "16.0 Hz"},    {97.5, "97.5 Hz"},  {300, "300 Hz"},    {975, "975 Hz"},
                          {2000, "2.00 kHz"}, {1234, "1.23 kHz"}, {22400, "22.4 kHz"}};
    for (const Case& c : cases) EXPECT_EQ(frequencyText(c.hz), c.text) << c.hz;
    EXPECT_EQ(valueText(-6.0206, PlotQuantity::Magnitude), "-6.0 dB");
    EXPECT_EQ(valueText(-0.01, PlotQuantity::Magnitude), "0.0 dB");
    EXPECT_EQ(valueText(-90, PlotQuantity::Phase), "-90\u00B0");
    EXPECT_EQ(valueText(0.26526, PlotQuantity::GroupDelay), "0.265 ms");
}

TEST(Readout, ListsTheShownCurvesAtAPoint) {
    const std::vector<Curve> curves = {onePole("Way A", 1000, true), onePole("Way B", 1000, false)};
    const auto& f = PlotFrequencies();
    const std::size_t at1000 = static_cast<std::size_t>(std::find(f.begin(), f.end(), 1000.0f) - f.begin());
    EXPECT_EQ(readoutText(curves, {}, at1000, PlotQuantity::Magnitude), "1.00 kHz\nWay A: -3.0 dB\nWay B: -3.0 dB");
    // A curve hidden from its legend entry is left out.
    EXPECT_EQ(readoutText(curves, {true, false}, at1000, PlotQuantity::Magnitude), "1.00 kHz\nWay A: -3.0 dB");
    EXPECT_EQ(readoutText(curves, {}, 9999, PlotQuantity::Magnitude), "");
}

// Two one-pole halves at f0 differ by 20 log10(f/f0): their crossing, found
// on a logarithmic scale between grid points, is f0 itself at -3 dB.
TEST(Readout, CrossoverOfComplementaryHalves) {
    struct Case {
        double hz;
        const char* text;
    };
    const Case cases[] = {{1234, "-3.0 dB at 1.23 kHz"}, {300, "-3.0 dB at 300 Hz"}, {2000, "-3.0 dB at 2.00 kHz"}};
    for (const Case& c : cases) {
        const std::vector<Curve> curves = {onePole("Way A", c.hz, true), onePole("Way B", c.hz, false)};
        const std::vector<Crossover> x = crossovers(curves);
        ASSERT_EQ(x.size(), 1u) << c.hz;
        EXPECT_NEAR(x[0].frequency, c.hz, c.hz * 1e-6);  // the grid is single precision
        EXPECT_NEAR(x[0].level, -3.0103, 0.01);
        EXPECT_EQ(x[0].lower, 0u);
        EXPECT_EQ(crossoverText(x[0]), c.text);
    }
}

TEST(Readout, CrossoversOfAdjacentWaysOnly) {
    // Three ways: A low-pass at 300, B a band-pass, C a high-pass at 3000;
    // A meets B near 300 Hz and B meets C near 3000 Hz. The sum is no way.
    Curve b = onePole("Way B", 300, false);
    const Curve bTop = onePole("", 3000, true);
    for (std::size_t i = 0; i < b.values.size(); ++i) b.values[i] += bTop.values[i];
    Curve sum{"Sum", std::vector<double>(b.values.size(), 0.0), true};
    const std::vector<Crossover> x = crossovers({onePole("Way A", 300, true), b, onePole("Way C", 3000, false), sum});
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(x[0].frequency, 300, 10);
    EXPECT_NEAR(x[1].frequency, 3000, 100);
    EXPECT_EQ(x[1].lower, 1u);
    // Curves that never meet have no crossover.
    Curve quiet = onePole("Way B", 1000, false);
    for (double& v : quiet.values) v = -200;
    EXPECT_TRUE(crossovers({Curve{"Way A", std::vector<double>(quiet.values.size(), 0.0), false}, quiet}).empty());
}
