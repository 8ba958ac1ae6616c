// Fractional-octave smoothing against closed forms: levels are averaged as
// power over the band of 1/N octave around each point, over log frequency.
#include "plots/smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace velkaron;

namespace {

// The half-width of a 1/N-octave band in ln f.
double halfBand(int fraction) {
    return std::log(2.0) / (2.0 * fraction);
}

std::vector<double> levelsOf(const std::vector<float>& hz, double dbPerDecade) {
    std::vector<double> db;
    for (float f : hz) db.push_back(dbPerDecade * std::log10(f / 1000.0));
    return db;
}

}  // namespace

TEST(Smoothing, ChoicesFromNoneToAThirdOfAnOctave) {
    std::vector<int> fractions;
    for (const SmoothingChoice& c : smoothingChoices()) fractions.push_back(c.fraction);
    EXPECT_EQ(fractions, (std::vector<int>{0, 48, 24, 12, 6, 3}));
    EXPECT_STREQ(smoothingChoices()[1].label, "1/48 octave");
}

// A level that rises at a constant slope is a power f^p; its mean over a
// band of half-width h (in ln f) is f^p sinh(ph)/(ph): the smoothed curve
// lies 10 log10(sinh(ph)/(ph)) dB above it, the same at every point inside.
// Where the band runs past the data it is cut: at the lowest point the mean
// over [f, f e^h] is f^p (e^(ph) - 1)/(ph).
TEST(Smoothing, LevelsOfAConstantSlopeAsPower) {
    struct Case {
        double dbPerDecade;
        int fraction;
    };
    const Case cases[] = {{0, 3}, {20, 3}, {40, 3}, {-40, 6}, {80, 12}, {-60, 48}, {40, 24}};
    const std::vector<float>& hz = PlotFrequencies();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dbPerDecade << " dB a decade, 1/" << c.fraction << " octave");
        const std::vector<double> db = levelsOf(hz, c.dbPerDecade);
        const std::vector<double> smooth = smoothLevels(db, hz, c.fraction);
        ASSERT_EQ(smooth.size(), db.size());
        const double p = c.dbPerDecade / 10;  // power = 10^(dB/10) = f^p
        const double ph = p * halfBand(c.fraction);
        const double inside = ph == 0 ? 0 : 10 * std::log10(std::sinh(ph) / ph);
        const double h = halfBand(c.fraction);
        for (std::size_t i = 0; i < hz.size(); ++i) {
            if (std::log(hz[i] / hz.front()) < h || std::log(hz.back() / hz[i]) < h) continue;
            EXPECT_NEAR(smooth[i] - db[i], inside, 1e-9) << hz[i];
        }
        const double atLowest = ph == 0 ? 0 : 10 * std::log10(std::expm1(ph) / ph);
        EXPECT_NEAR(smooth.front() - db.front(), atLowest, 1e-9);
    }
}

// Half of a band at 0 dB and half at -40 dB average to (1 + 1e-4)/2 in power,
// -3.01 dB; an average of decibels would say -20 dB.
TEST(Smoothing, PowerAverageAcrossAStep) {
    std::vector<float> hz;
    std::vector<double> db;
    for (double f = 500; f < 999; f *= 1.01) hz.push_back(static_cast<float>(f)), db.push_back(0);
    hz.push_back(999.9f), db.push_back(0);
    hz.push_back(1000.1f), db.push_back(-40);
    for (double f = 1010; f < 2000; f *= 1.01) hz.push_back(static_cast<float>(f)), db.push_back(-40);
    const std::vector<double> smooth = smoothLevels(db, hz, 3);
    std::size_t at = 0;
    while (hz[at] != 999.9f) ++at;
    EXPECT_NEAR(smooth[at], 10 * std::log10((1 + 1e-4) / 2), 0.01);
    // Far from the step nothing changes.
    EXPECT_NEAR(smooth[1], 0, 1e-9);
    EXPECT_NEAR(smooth[smooth.size() - 2], -40, 1e-9);
}

// A phase that runs straight over log frequency is its own average; one that
// wraps from -180 to 180 is averaged unwrapped, not through 0.
TEST(Smoothing, PhasesAveragedUnwrapped) {
    const std::vector<float>& hz = PlotFrequencies();
    std::vector<double> wrapped;
    auto wrap = [](double d) {
        d = std::remainder(d, 360.0);
        return d <= -180 ? d + 360 : d;
    };
    for (float f : hz) wrapped.push_back(wrap(-100 - 300 * std::log10(f / 16.0)));
    const std::vector<double> smooth = smoothPhases(wrapped, hz, 3);
    const double h = halfBand(3);
    for (std::size_t i = 0; i < hz.size(); ++i) {
        if (std::log(hz[i] / hz.front()) < h || std::log(hz.back() / hz[i]) < h) continue;
        double d = std::abs(smooth[i] - wrapped[i]);
        d = std::min(d, 360 - d);
        EXPECT_NEAR(d, 0, 1e-9) << hz[i];
    }
}

TEST(Smoothing, NoneLeavesCurvesAsTheyAre) {
    const std::vector<float>& hz = PlotFrequencies();
    const std::vector<double> db = levelsOf(hz, 40);
    EXPECT_EQ(smoothLevels(db, hz, 0), db);
    std::vector<Curve> curves = {{"Way A", db, false}};
    smoothCurves(curves, PlotQuantity::Magnitude, 0);
    EXPECT_EQ(curves[0].values, db);
    // Values that do not match the grid are left alone rather than misread.
    EXPECT_EQ(smoothLevels({1, 2, 3}, hz, 3), (std::vector<double>{1, 2, 3}));
}

// A group delay is averaged as it is: a constant stays, a straight line over
// log frequency stays inside the data.
TEST(Smoothing, OtherValuesPlainly) {
    const std::vector<float>& hz = PlotFrequencies();
    std::vector<Curve> curves = {{"Way A", std::vector<double>(hz.size(), 0.25), false},
                                 {"Way B", levelsOf(hz, 2), false}};
    smoothCurves(curves, PlotQuantity::GroupDelay, 6);
    const double h = halfBand(6);
    for (std::size_t i = 0; i < hz.size(); ++i) {
        EXPECT_NEAR(curves[0].values[i], 0.25, 1e-12);
        if (std::log(hz[i] / hz.front()) < h || std::log(hz.back() / hz[i]) < h) continue;
        EXPECT_NEAR(curves[1].values[i], 2 * std::log10(hz[i] / 1000.0), 1e-9) << hz[i];
    }
}

// A dense file whose level swings between +3 and -3 dB from one point to the
// next: smoothed onto the grid, every band averages whole straight pieces
// from +3 to -3 dB, whose mean power is (10^0.3 - 10^-0.3) / (0.6 ln 10),
// 0.3395 dB; sampling it would read +3 or -3. The phase, straight over log
// frequency, stays where it runs.
TEST(Smoothing, DenseFileSmoothedOntoTheGrid) {
    FrdData frd;
    const int points = 200000;
    for (int i = 0; i < points; ++i) {
        const double f = 10 * std::pow(3000.0, static_cast<double>(i) / (points - 1));  // 10 Hz to 30 kHz
        frd.hz.push_back(f);
        frd.db.push_back(i % 2 == 0 ? 3 : -3);
        frd.degrees.push_back(-40 * std::log2(f / 10));
    }
    const double expected = 10 * std::log10((std::pow(10, 0.3) - std::pow(10, -0.3)) / (0.6 * std::log(10.0)));
    const std::vector<float>& grid = PlotFrequencies();
    for (int fraction : {3, 12, 48}) {
        const DriverOnGrid smooth = smoothedOnGrid(frd, fraction);
        ASSERT_EQ(smooth.response.size(), grid.size());
        for (std::size_t i = 0; i < grid.size(); ++i) {
            EXPECT_NEAR(magnitudeDb(smooth.response[i]), expected, 0.02) << "1/" << fraction << " at " << grid[i];
            double d = phaseDegrees(smooth.response[i]) + 40 * std::log2(grid[i] / 10.0);
            d = std::remainder(d, 360.0);
            EXPECT_NEAR(d, 0, 1e-6) << grid[i];
            EXPECT_EQ(smooth.extrapolated[i], 0);
        }
    }
    // No smoothing: the file brought onto the grid as it is.
    const DriverOnGrid plain = smoothedOnGrid(frd, 0);
    const DriverOnGrid expectedPlain = driverOnGrid(frd);
    EXPECT_EQ(plain.response, expectedPlain.response);
}

// Where a band misses the file, the end value holds and the point is marked
// outside the file, as when it is brought onto the grid unsmoothed.
TEST(Smoothing, BandsBeyondTheFile) {
    FrdData frd;
    frd.hz = {100, 200, 500, 1000};
    frd.db = {80, 82, 84, 86};
    frd.degrees = {0, -10, -20, -30};
    const DriverOnGrid smooth = smoothedOnGrid(frd, 3);
    const std::vector<float>& grid = PlotFrequencies();
    for (std::size_t i = 0; i < grid.size(); ++i) {
        EXPECT_EQ(smooth.extrapolated[i], grid[i] < 100 || grid[i] > 1000 ? 1 : 0) << grid[i];
        if (grid[i] < 70) {
            EXPECT_NEAR(magnitudeDb(smooth.response[i]), 80, 1e-9) << grid[i];
        }
        if (grid[i] > 1500) {
            EXPECT_NEAR(magnitudeDb(smooth.response[i]), 86, 1e-9) << grid[i];
        }
    }
}

// A flat driver that only delays, by 1 ms: its phase runs straight in f, and
// the average over a band of log frequency of a value straight in f is that
// value at f times (a - 1/a) / (2 ln a), a = 2^(1/2N). So the smoothed file's
// group delay (what the acoustic view draws from it) is 1 ms times that
// factor at every grid point inside the file, its level slope nothing; and
// nothing outside the file, where the end values hold.
TEST(Smoothing, SmoothedFileKeepsItsGroupDelay) {
    FrdData frd;
    const double delay = 1e-3;
    for (int i = 0; i < 20000; ++i) {
        const double f = 20 * std::pow(1000.0, i / 19999.0);  // 20 Hz to 20 kHz
        frd.hz.push_back(f);
        frd.db.push_back(85);
        frd.degrees.push_back(-360 * f * delay);
    }
    const std::vector<float>& grid = PlotFrequencies();
    for (int fraction : {3, 6, 24}) {
        const double a = std::pow(2.0, 1.0 / (2 * fraction));
        const double factor = (a - 1 / a) / (2 * std::log(a));
        const DriverOnGrid smooth = smoothedOnGrid(frd, fraction);
        ASSERT_EQ(smooth.logSlope.size(), grid.size());
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (grid[i] < 20 || grid[i] > 20000) {
                EXPECT_EQ(smooth.logSlope[i], Phasor(0, 0)) << grid[i];
                continue;
            }
            // Bands cut short at the file's ends (here or at a neighbour,
            // one grid step away) are no longer centred.
            if (grid[i] < 20 * a * 1.03 || grid[i] > 20000 / (a * 1.03)) continue;
            EXPECT_NEAR(-smooth.logSlope[i].imag(), delay * factor, delay * 1e-4) << "1/" << fraction << " at "
                                                                                  << grid[i];
            EXPECT_NEAR(smooth.logSlope[i].real(), 0, 1e-12) << grid[i];
        }
    }
}
