// How far a measured sum strays in a band (measure/band_deviation.h), and
// the level meter a window reads while a sweep plays (audio/metered_audio.h).
#include "measure/band_deviation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "audio/fake_audio.h"
#include "audio/metered_audio.h"
#include "measure/record.h"

namespace velkaron {
namespace {

// 48 points an octave from 10 Hz to 24 kHz, the level `db(f)`.
FrdData frd(double (*db)(double)) {
    FrdData out;
    for (double f = 10; f <= 24000; f *= std::pow(2.0, 1.0 / 48)) {
        out.hz.push_back(f);
        out.db.push_back(db(f));
        out.degrees.push_back(0);
    }
    return out;
}

struct DeviationCase {
    const char* what;
    double (*db)(double);
    int smoothing;
    double plusMinus;
    double tolerance;
};

class BandDeviationCases : public ::testing::TestWithParam<DeviationCase> {};

TEST_P(BandDeviationCases, HalfTheSpreadInTheBand) {
    const DeviationCase& c = GetParam();
    const measure::BandDeviation d = measure::bandDeviation(frd(c.db), 150, 10000, c.smoothing);
    ASSERT_TRUE(d.known) << c.what;
    EXPECT_NEAR(d.plusMinusDb, c.plusMinus, c.tolerance) << c.what;
    EXPECT_EQ(d.fromHz, 150);
    EXPECT_EQ(d.toHz, 10000);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BandDeviationCases,
    ::testing::Values(DeviationCase{"flat", [](double) { return -6.0; }, 6, 0.0, 1e-9},
                      // 8 dB from 1 kHz up: +-4 dB, whatever the level below.
                      DeviationCase{"a step in the band", [](double f) { return f < 1000 ? 0.0 : 8.0; }, 0, 4.0, 1e-9},
                      // The bass roll-off and the top octave lie outside the band.
                      DeviationCase{"outside the band counts for nothing",
                                    [](double f) { return f < 100 || f > 12000 ? -30.0 : 1.0; }, 0, 0.0, 1e-9},
                      // A ripple of +-3 dB a few points wide is mostly smoothed away.
                      DeviationCase{"a narrow ripple smoothed over 1/6 octave",
                                    [](double f) { return 3 * std::sin(2 * 3.14159265 * 24 * std::log2(f)); }, 6, 0.0,
                                    0.5}));

TEST(BandDeviation, UnknownWithoutTwoPointsInTheBand) {
    FrdData one;
    one.hz = {100, 1000, 20000};
    one.db = {0, 0, 0};
    one.degrees = {0, 0, 0};
    EXPECT_FALSE(measure::bandDeviation(one, 150, 10000).known);
}

TEST(MeteredAudio, KeepsInputOnesPeakUntilRead) {
    // Input 1 hears output 1 at -6 dB; input 2 (the loopback) at full level
    // is not the microphone.
    audio::FakeAudio fake(audio::FakeAudio::paths({audio::Path{{audio::room::gain(-6)}}, audio::Path{}}));
    audio::MeteredAudio metered(fake);
    std::vector<float> signal(4800, 0.0f);
    signal[1000] = 0.5f;
    std::atomic<bool> stop{false};
    measure::PlaySetup setup;
    setup.stream.device = audio::FakeAudio::kDeviceName;
    const measure::Recording r = measure::playAndRecord(metered, setup, signal, 4800, stop);
    ASSERT_TRUE(r.complete()) << r.message;
    EXPECT_NEAR(metered.takePeak(), 0.5 * std::pow(10.0, -6.0 / 20), 1e-3);
    EXPECT_EQ(metered.takePeak(), 0.0f);
}

}  // namespace
}  // namespace velkaron
