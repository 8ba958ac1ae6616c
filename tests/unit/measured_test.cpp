// A measurement of the finished loudspeaker against the predicted sum.
#include "plots/measured.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace velkaron;

namespace {

// A predicted sum: a two-pole band-pass shape with its own phase.
std::vector<Phasor> predicted() {
    std::vector<Phasor> h;
    for (float f : PlotFrequencies()) {
        const double x = f / 1000.0;
        h.push_back(Phasor(0, x / 0.7) / Phasor(1 - x * x, x / 0.7));
    }
    return h;
}

// The same, `db` louder and turned by `degrees`, as a file with a point at
// every grid frequency (its phase unwrapped, as the reader gives it).
FrdData measuredFrom(const std::vector<Phasor>& h, double db, double degrees) {
    FrdData m;
    const Phasor factor = std::polar(std::pow(10.0, db / 20), degrees * std::numbers::pi / 180);
    double previous = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
        const Phasor p = h[i] * factor;
        m.hz.push_back(PlotFrequencies()[i]);
        m.db.push_back(magnitudeDb(p));
        double d = phaseDegrees(p);
        if (i > 0) d = previous + std::remainder(d - previous, 360.0);
        m.degrees.push_back(d);
        previous = d;
    }
    return m;
}

}  // namespace

// A measurement that is the prediction 6 dB louder and turned by 170 degrees
// differs by exactly that in every view and at every smoothing; the
// measured curve itself is the file's.
TEST(Measured, DifferenceFromThePrediction) {
    const std::vector<Phasor> sum = predicted();
    const FrdData m = measuredFrom(sum, 6, 170);
    struct Case {
        PlotQuantity quantity;
        int smoothing;
        double difference;
    };
    const Case cases[] = {{PlotQuantity::Magnitude, 0, 6},  {PlotQuantity::Magnitude, 3, 6},
                          {PlotQuantity::Phase, 0, 170},    {PlotQuantity::Phase, 12, 170},
                          {PlotQuantity::GroupDelay, 0, 0}, {PlotQuantity::GroupDelay, 6, 0}};
    for (const Case& c : cases) {
        const MeasuredCurves curves = measuredAgainst(m, sum, "speaker.frd", "Sum Left", c.quantity, c.smoothing);
        EXPECT_EQ(curves.measured.label, "Measured (speaker.frd)");
        EXPECT_EQ(curves.difference.label, "Measured minus Sum Left");
        ASSERT_EQ(curves.difference.values.size(), sum.size());
        for (std::size_t i = 0; i < sum.size(); ++i)
            EXPECT_NEAR(curves.difference.values[i], c.difference, 1e-6)
                << static_cast<int>(c.quantity) << " 1/" << c.smoothing << " at " << PlotFrequencies()[i];
        EXPECT_EQ(curves.extrapolated, std::vector<char>(sum.size(), 0));
    }
    const MeasuredCurves levels = measuredAgainst(m, sum, "speaker.frd", "Sum", PlotQuantity::Magnitude, 0);
    const auto& f = PlotFrequencies();
    const std::size_t at1k = static_cast<std::size_t>(std::find(f.begin(), f.end(), 1000.0f) - f.begin());
    ASSERT_LT(at1k, f.size());
    EXPECT_NEAR(levels.measured.values[at1k], 6.0, 1e-9);  // the band-pass is 0 dB at its centre
}

// Where measurement and prediction part, the difference says by how much:
// a measured dip of 10 dB over a third of an octave at 2 kHz.
TEST(Measured, DifferenceShowsADip) {
    const std::vector<Phasor> sum = predicted();
    FrdData m = measuredFrom(sum, 0, 0);
    const auto& f = PlotFrequencies();
    for (std::size_t i = 0; i < f.size(); ++i)
        if (std::abs(std::log2(f[i] / 2000.0)) <= 1.0 / 6) m.db[i] -= 10;
    const MeasuredCurves curves = measuredAgainst(m, sum, "speaker.frd", "Sum", PlotQuantity::Magnitude, 0);
    for (std::size_t i = 0; i < f.size(); ++i)
        EXPECT_NEAR(curves.difference.values[i], std::abs(std::log2(f[i] / 2000.0)) <= 1.0 / 6 ? -10 : 0, 1e-9) << f[i];
}
