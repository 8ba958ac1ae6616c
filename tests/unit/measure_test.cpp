// The measurement through a sound card in software (FakeAudio): known rooms
// measured end to end, the FFT and the sweep on their own, and the safety
// rules (Stop, clipping, the level limit).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "audio/fake_audio.h"
#include "measure/deconvolve.h"
#include "measure/fft.h"
#include "measure/gate.h"
#include "measure/measurement.h"
#include "measure/record.h"
#include "measure/sweep.h"
#include "plots/frd.h"

using namespace velkaron;
using namespace velkaron::measure;
using audio::FakeAudio;
using audio::Path;
namespace room = audio::room;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRate = 48000;
constexpr int kBlock = 256;
constexpr int kLatencyBlocks = 3;

using Complex = std::complex<double>;

// A biquad's response at `hz` (a0 = 1), from its coefficients.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    Complex at(double hz) const {
        const Complex z1 = std::polar(1.0, -2 * kPi * hz / kRate);
        return (b0 + b1 * z1 + b2 * z1 * z1) / (1.0 + a1 * z1 + a2 * z1 * z1);
    }
    audio::Stage stage() const { return room::biquad(b0, b1, b2, a1, a2); }
};

// The cookbook's (R. Bristow-Johnson) second-order high-pass and peaking
// filters.
Biquad highPass(double hz, double q) {
    const double w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}
Biquad peaking(double hz, double q, double db) {
    const double A = std::pow(10.0, db / 40), w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w), a0 = 1 + alpha / A;
    return {(1 + alpha * A) / a0, -2 * c / a0, (1 - alpha * A) / a0, -2 * c / a0, (1 - alpha / A) / a0};
}

double db(Complex h) {
    return 20 * std::log10(std::abs(h));
}
double degreesBetween(Complex a, Complex b) {
    return std::abs(std::arg(a / b)) * 180 / kPi;
}

audio::StreamSetup stream(int inputs = 2) {
    audio::StreamSetup s;
    s.rate = static_cast<int>(kRate);
    s.inputs = inputs;
    s.block = kBlock;
    return s;
}

MeasureSettings settings(double seconds = 1.5) {
    MeasureSettings m;
    m.sweep.seconds = seconds;
    m.tailSeconds = 0.5;
    return m;
}

// A room: output 1 to input 1 through `mic`, straight back to input 2.
FakeAudio fakeCard(std::vector<audio::Stage> mic, std::vector<audio::Stage> card = {}) {
    Path microphone{card}, loopback{card};
    microphone.stages.insert(microphone.stages.end(), mic.begin(), mic.end());
    return FakeAudio(FakeAudio::paths({microphone, loopback}), kLatencyBlocks);
}

// --- Rooms measured end to end ---------------------------------------------------

struct RoomCase {
    const char* name;
    std::function<std::vector<audio::Stage>()> mic;
    std::size_t delay;                        // frames from output to the microphone
    std::function<Complex(double)> expected;  // the room's response, delay removed
    double fromHz, toHz;                      // where it is checked
    double dbTolerance, degreeTolerance;
    GateSettings gate;     // automatic unless set
    double seconds = 1.5;  // the sweep's length
};

const Biquad kHighPass = highPass(80, 0.707);
const Biquad kPeak = peaking(1000, 2, 6);

std::vector<RoomCase> roomCases() {
    GateSettings whole;
    whole.ms = 1000;
    return {
        {"PureDelay",
         [] { return std::vector{room::delay(37)}; },
         37,
         [](double) { return Complex(1); },
         20,
         20000,
         0.02,
         0.3,
         {}},
        {"Gain",
         [] {
             return std::vector{room::delay(5), room::gain(-9.5)};
         },
         5,
         [](double) { return Complex(std::pow(10.0, -9.5 / 20)); },
         20,
         20000,
         0.02,
         0.3,
         {}},
        {"HighPass80Hz",
         [] {
             return std::vector{room::delay(12), kHighPass.stage()};
         },
         12, [](double f) { return kHighPass.at(f); }, 20, 20000, 0.05, 0.5, whole},
        {"Peak1kHz",
         [] {
             return std::vector{room::delay(12), kPeak.stage()};
         },
         12, [](double f) { return kPeak.at(f); }, 20, 20000, 0.05, 0.5, whole},
        // An echo 4 ms later at -6 dB: a comb of +3.5 / -6 dB ungated; the
        // automatic gate ends before it.
        {"ReflectionGatedAway",
         [] {
             return std::vector{room::delay(20), room::reflection(192, -6)};
         },
         20,
         [](double) { return Complex(1); },
         1000,
         20000,
         0.05,
         0.5,
         {}},
        {"NoiseAt60dB",
         [] {
             return std::vector{room::delay(20), room::noise(-60, 7)};
         },
         20,
         [](double) { return Complex(1); },
         20,
         20000,
         0.1,
         2,
         {},
         3.0},
    };
}

class MeasuredRoom : public testing::TestWithParam<RoomCase> {};

TEST_P(MeasuredRoom, ResponseAndDelayWithTheLoopback) {
    const RoomCase& c = GetParam();
    FakeAudio card = fakeCard(c.mic());
    MeasureSettings s = settings(c.seconds);
    s.gate = c.gate;
    std::atomic<bool> stop{false};
    const Measurement m = runMeasurement(card, stream(), s, stop);
    ASSERT_TRUE(m.ok()) << m.error;
    EXPECT_EQ(m.gate.peak - m.ir.zero, c.delay);
    const std::vector<double> grid = logGrid(c.fromHz, c.toHz, 24);
    const FrequencyResponse r = gatedResponse(m.ir, m.gate, grid, static_cast<double>(c.delay) / kRate, s.gate);
    double worstDb = 0, worstDegrees = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const Complex want = c.expected(grid[i]);
        worstDb = std::max(worstDb, std::abs(db(r.h[i]) - db(want)));
        worstDegrees = std::max(worstDegrees, degreesBetween(r.h[i], want));
    }
    EXPECT_LE(worstDb, c.dbTolerance) << c.fromHz << " to " << c.toHz << " Hz";
    EXPECT_LE(worstDegrees, c.degreeTolerance);
    RecordProperty("worst_db", std::to_string(worstDb));
    RecordProperty("worst_degrees", std::to_string(worstDegrees));
    std::printf("[ %s ] worst %.4f dB, %.4f degrees, gate %.2f ms\n", c.name, worstDb, worstDegrees, m.gate.ms);
}

INSTANTIATE_TEST_SUITE_P(Rooms, MeasuredRoom, testing::ValuesIn(roomCases()),
                         [](const testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

struct GateCase {
    const char* name;
    std::function<std::vector<audio::Stage>()> mic;
    double fromMs, toMs;  // where the automatic gate must end
};

// The automatic gate ends before the echo, whatever the direct sound does
// first: a spike, a ringing peak, a slow low-pass (a woofer's shape).
TEST(MeasureGate, FoundBeforeTheReflection) {
    const Biquad lowPass300 = [] {
        const double w = 2 * kPi * 300 / kRate, alpha = std::sin(w) / (2 * 0.707), c = std::cos(w), a0 = 1 + alpha;
        return Biquad{(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
    }();
    const GateCase cases[] = {
        {"spike, echo at 4 ms",
         [] {
             return std::vector{room::delay(20), room::reflection(192, -6)};
         },
         3.7, 4.0},
        {"peak 1 kHz Q 2, echo at 5 ms",
         [] {
             return std::vector{room::delay(20), kPeak.stage(), room::reflection(240, -6)};
         },
         4.5, 5.0},
        {"low-pass 300 Hz, echo at 8 ms",
         [&] {
             return std::vector{room::delay(20), lowPass300.stage(), room::reflection(384, -3)};
         },
         6.0, 8.0},
        {"no echo",
         [] {
             return std::vector{room::delay(20), kPeak.stage()};
         },
         499, 501},
    };
    for (const GateCase& c : cases) {
        FakeAudio card = fakeCard(c.mic());
        std::atomic<bool> stop{false};
        const Measurement m = runMeasurement(card, stream(), settings(), stop);
        ASSERT_TRUE(m.ok()) << m.error;
        EXPECT_TRUE(m.gate.automatic) << c.name;
        EXPECT_GE(m.gate.ms, c.fromMs) << c.name;
        EXPECT_LE(m.gate.ms, c.toMs) << c.name;
    }
}

// Ungated, the comb of an echo shows: it is what the gate removed.
TEST(MeasureGate, UngatedTheEchoShows) {
    FakeAudio card = fakeCard({room::delay(20), room::reflection(192, -6)});
    std::atomic<bool> stop{false};
    const Measurement m = runMeasurement(card, stream(), settings(), stop);
    ASSERT_TRUE(m.ok()) << m.error;
    GateSettings whole;
    whole.ms = 100;
    const Gate g = findGate(m.ir, whole);
    const std::vector<double> grid = logGrid(1000, 20000, 24);
    const FrequencyResponse r = gatedResponse(m.ir, g, grid, m.arrivalSeconds, whole);
    double spread = 0;
    for (const Complex& h : r.h) spread = std::max(spread, std::abs(db(h)));
    EXPECT_GT(spread, 3.0);
}

// Without the loopback the card's latency is in the delay; with it, only
// the room's.
TEST(MeasureLoopback, TimingExactWhateverTheLatency) {
    for (int latency : {1, 3, 7}) {
        FakeAudio card(FakeAudio::paths({Path{{room::delay(37)}}, Path{}}), latency);
        MeasureSettings s = settings(1.0);
        std::atomic<bool> stop{false};
        s.loopback = true;
        const Measurement with = runMeasurement(card, stream(), s, stop);
        ASSERT_TRUE(with.ok()) << with.error;
        EXPECT_EQ(with.gate.peak - with.ir.zero, 37u) << latency;
        s.loopback = false;
        const Measurement without = runMeasurement(card, stream(), s, stop);
        ASSERT_TRUE(without.ok()) << without.error;
        EXPECT_EQ(without.gate.peak - without.ir.zero, 37u + static_cast<std::size_t>(latency * kBlock)) << latency;
    }
}

// A sound card that rolls off the bass and delays, on both inputs: divided
// by the loopback it is gone, without it it shows.
TEST(MeasureLoopback, RemovesTheSoundCardsResponse) {
    const Biquad cardHighPass = highPass(40, 0.6);
    const std::vector<double> grid = logGrid(20, 20000, 24);
    const auto worstDb = [&](bool loopback) {
        FakeAudio card = fakeCard({room::delay(25), room::gain(-3)}, {room::delay(100), cardHighPass.stage()});
        MeasureSettings s = settings();
        s.loopback = loopback;
        s.gate.ms = 1000;
        std::atomic<bool> stop{false};
        const Measurement m = runMeasurement(card, stream(), s, stop);
        EXPECT_TRUE(m.ok()) << m.error;
        const FrequencyResponse r = gatedResponse(m.ir, m.gate, grid, m.arrivalSeconds, s.gate);
        double worst = 0;
        for (const Complex& h : r.h) worst = std::max(worst, std::abs(db(h) + 3));
        return worst;
    };
    EXPECT_LE(worstDb(true), 0.1);
    EXPECT_GT(worstDb(false), 3.0);  // the card's high-pass at 20 Hz
}

// --- Harmonic distortion -------------------------------------------------------

struct DistortionCase {
    const char* name;
    double a, b;               // y = x + a x^2 + b x^3
    double secondDb, thirdDb;  // expected, relative to the fundamental
};

class MeasuredDistortion : public testing::TestWithParam<DistortionCase> {};

// At a peak A = -12 dBFS (0.2512), x + a x^2 has a 2nd harmonic of a A^2 / 2
// against A (a A / 2), and b x^3 a 3rd of b A^3 / 4 (b A^2 / 4). Checked
// from 40 Hz, where the sweep's fade-in (10 to 14 Hz) no longer leaks into
// the harmonics, up to 5 kHz: the fake room's nonlinearity is digital, and the harmonics of
// the sweep's top octave fold back under the Nyquist, some into the 2nd
// harmonic's window (a sound card's anti-alias filter removes them).
TEST_P(MeasuredDistortion, HarmonicsAtTheirLevel) {
    const DistortionCase& c = GetParam();
    FakeAudio card = fakeCard({room::delay(30), room::nonlinear(c.a, c.b)});
    std::atomic<bool> stop{false};
    const Measurement m = runMeasurement(card, stream(), settings(2.0), stop);
    ASSERT_TRUE(m.ok()) << m.error;
    ASSERT_EQ(m.distortion.size(), 2u);
    for (const HarmonicDistortion& d : m.distortion) {
        const double want = d.order == 2 ? c.secondDb : c.thirdDb;
        ASSERT_FALSE(d.hz.empty());
        double worst = 0;
        for (std::size_t i = 0; i < d.hz.size(); ++i) {
            if (d.hz[i] < 40 || d.hz[i] > 5000) continue;
            if (want > -100) {
                worst = std::max(worst, std::abs(d.db[i] - want));
            } else if (d.hz[i] >= 50) {  // below, the fade-in's leak is about -60 dB
                EXPECT_LT(d.db[i], -70) << d.order << " at " << d.hz[i] << " Hz";
            }
        }
        EXPECT_LE(worst, 1.0) << "harmonic " << d.order;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nonlinear, MeasuredDistortion,
    testing::Values(DistortionCase{"Square", 0.1, 0, 20 * std::log10(0.1 * 0.25119 / 2), -1000},
                    DistortionCase{"Cube", 0, 0.2, -1000, 20 * std::log10(0.2 * 0.25119 * 0.25119 / 4)},
                    DistortionCase{"Both", 0.05, 0.4, 20 * std::log10(0.05 * 0.25119 / 2),
                                   20 * std::log10(0.4 * 0.25119 * 0.25119 / 4)}),
    [](const testing::TestParamInfo<DistortionCase>& info) { return std::string(info.param.name); });

// --- The sweep, its inverse and the FFT ------------------------------------------

TEST(MeasureFft, MatchesTheDefinitionAndInvertsExactly) {
    for (std::size_t n : {4u, 8u, 64u, 1024u}) {
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i) x[i] = std::sin(0.37 * i * i + 1.0) + (i % 3 == 0 ? 0.5 : -0.25);
        RealFft fft(n);
        std::vector<Complex> X(n / 2 + 1);
        fft.forward(x.data(), X.data());
        for (std::size_t k = 0; k <= n / 2; ++k) {
            Complex want = 0;
            for (std::size_t t = 0; t < n; ++t)
                want += x[t] * std::polar(1.0, -2 * kPi * double(k * t % n) / double(n));
            EXPECT_NEAR(std::abs(X[k] - want), 0, 1e-9 * double(n)) << n << " bin " << k;
        }
        std::vector<double> back(n);
        fft.inverse(X.data(), back.data());
        for (std::size_t i = 0; i < n; ++i) EXPECT_NEAR(back[i], x[i], 1e-12) << n;
    }
}

TEST(MeasureSweep, LevelRangeAndTheInverseGiveAnImpulse) {
    SweepSettings s;
    s.seconds = 1.0;
    const Sweep sweep = makeSweep(s);
    EXPECT_DOUBLE_EQ(sweep.settings.endHz, 23040.0);  // 24 kHz clamped under the Nyquist
    EXPECT_EQ(sweep.signal.size(), 48000u);
    float peak = 0;
    for (float v : sweep.signal) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(gainToDbfs(peak), -12.0, 0.01);
    EXPECT_EQ(sweep.signal.front(), 0.0f);
    EXPECT_NEAR(sweep.signal.back(), 0.0f, 1e-5);
    // L = T / ln(f2 / f1): the 2nd harmonic 1 s / ln(2304) * ln 2 ahead.
    EXPECT_NEAR(harmonicAdvanceSeconds(sweep, 2), std::log(2.0) / std::log(2304.0), 1e-9);

    // Sweep convolved with its inverse: flat within the range, peaking at
    // the sweep's last frame. Near the ends the fades leave ripples (+1.9 dB
    // at 20 Hz, -1.8 dB at 22 kHz): flat from 2.3 octaves above the start.
    const std::size_t n = fftSizeFor(2 * sweep.signal.size());
    std::vector<double> a(n, 0.0), b(n, 0.0);
    std::copy(sweep.signal.begin(), sweep.signal.end(), a.begin());
    std::copy(sweep.inverse.begin(), sweep.inverse.end(), b.begin());
    RealFft fft(n);
    std::vector<Complex> A(n / 2 + 1), B(n / 2 + 1);
    fft.forward(a.data(), A.data());
    fft.forward(b.data(), B.data());
    double worst = 0;
    for (std::size_t k = 0; k <= n / 2; ++k) {
        const double hz = kRate * double(k) / double(n);
        if (hz >= 50 && hz <= 21000) worst = std::max(worst, std::abs(db(A[k] * B[k])));
        A[k] *= B[k];
    }
    EXPECT_LE(worst, 0.1);
    fft.inverse(A.data(), a.data());
    const auto at = std::max_element(a.begin(), a.end(), [](double x, double y) { return std::abs(x) < std::abs(y); });
    EXPECT_EQ(static_cast<std::size_t>(at - a.begin()), sweep.signal.size() - 1);
}

TEST(MeasureSweep, SettingsRefusedInTheUsersWords) {
    const struct {
        SweepSettings s;
        double limit;
        const char* says;
    } cases[] = {
        {{48000, 10, 24000, 3, -3}, -6, "The sweep's level, -3 dBFS, is above the limit of -6 dBFS."},
        {{48000, 10, 24000, 0.01, -12}, -6, "The sweep's length, 0.01 s, is not from 0.1 to 60 s."},
        {{48000, 15000, 24000, 3, -12},
         -6,
         "The sweep's range, 15000 to 24000 Hz, is less than an octave at 48000 Hz."},
    };
    for (const auto& c : cases) EXPECT_EQ(sweepSettingsError(c.s, c.limit), c.says);
    EXPECT_EQ(sweepSettingsError(SweepSettings{}, -6), "");
}

// --- Safety: Stop, clipping, the level limit --------------------------------------

// Stop pressed while the sweep plays: from the room at a known frame (the
// callback sees it within its block), and from the waiting thread on a
// sound card running in real time.
TEST(MeasureSafety, StopMidSweep) {
    const Sweep sweep = makeSweep(SweepSettings{48000, 10, 24000, 1.0, -12});
    PlaySetup setup;
    setup.stream = stream();
    {
        std::atomic<bool> stop{false};
        std::size_t heard = 0;
        audio::Stage pressStop = [&](double x) {
            if (++heard == 20000) stop = true;
            return x;
        };
        FakeAudio card = fakeCard({pressStop});
        const Recording rec = playAndRecord(card, setup, sweep.signal, 24000, stop);
        EXPECT_EQ(rec.end, RecordingEnd::Stopped);
        EXPECT_EQ(rec.message, "The measurement was stopped.");
        EXPECT_FALSE(card.running());
        ASSERT_EQ(rec.channels.size(), 2u);
        // Pressed at frame 20000 of the room, which the card hears
        // kLatencyBlocks blocks late: at most a block more is played.
        EXPECT_LE(rec.channels[0].size(), 20000u + (kLatencyBlocks + 1) * kBlock);
        EXPECT_GE(rec.channels[0].size(), 20000u);
    }
    {
        FakeAudio card = fakeCard({room::delay(10)});
        card.setRealTime(true);
        std::atomic<bool> stop{false};
        double last = 0;
        const Recording rec = playAndRecord(card, setup, sweep.signal, 4800, stop, [&](double done) {
            last = done;
            if (done > 0.3) stop = true;
        });
        EXPECT_EQ(rec.end, RecordingEnd::Stopped);
        EXPECT_FALSE(card.running());
        EXPECT_LT(rec.channels[0].size(), sweep.signal.size());
        const std::size_t blocks = card.blocksRun();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(card.blocksRun(), blocks);  // nothing played after the stop
        EXPECT_LT(last, 0.6);
    }
}

TEST(MeasureSafety, ClippingStopsTheSweep) {
    for (int input : {1, 2}) {
        // +20 dB into one input: -12 dBFS becomes +8 dBFS, held at full scale.
        std::vector<Path> paths{Path{{room::delay(10)}}, Path{}};
        paths[static_cast<std::size_t>(input - 1)].stages.push_back(room::gain(20));
        FakeAudio card(FakeAudio::paths(paths), kLatencyBlocks);
        std::atomic<bool> stop{false};
        const Measurement m = runMeasurement(card, stream(), settings(), stop);
        EXPECT_EQ(m.recording.end, RecordingEnd::Clipped);
        EXPECT_EQ(m.recording.clippedInput, input);
        EXPECT_EQ(m.error, inputName(input) +
                               " reached full scale: the measurement was stopped. Lower the level (-12.0 dBFS) or the "
                               "input's gain and measure again.");
        EXPECT_LT(m.recording.channels[0].size(), 48000u);
        EXPECT_FALSE(card.running());
    }
}

TEST(MeasureSafety, NeverStartsAboveTheLimit) {
    FakeAudio card = fakeCard({});
    std::atomic<bool> stop{false};
    SweepSettings loud;
    loud.levelDbfs = -3;
    PlaySetup setup;
    setup.stream = stream();
    setup.levelLimitDbfs = -6;
    const Recording rec = playAndRecord(card, setup, makeSweep(loud).signal, 100, stop);
    EXPECT_EQ(rec.end, RecordingEnd::Refused);
    EXPECT_EQ(rec.message, "The sweep's level, -3.0 dBFS, is above the limit of -6.0 dBFS: nothing was played.");
    MeasureSettings s = settings();
    s.sweep.levelDbfs = -3;
    const Measurement m = runMeasurement(card, stream(), s, stop);
    EXPECT_EQ(m.error, "The sweep's level, -3 dBFS, is above the limit of -6 dBFS.");
    EXPECT_EQ(card.blocksRun(), 0u);
}

TEST(MeasureSafety, CardFailuresSaidOnce) {
    std::atomic<bool> stop{false};
    const Sweep sweep = makeSweep(SweepSettings{48000, 10, 24000, 0.5, -12});
    PlaySetup setup;
    setup.stream = stream();
    {
        FakeAudio card = fakeCard({});
        card.setStartFailure("The sound device \"X\" is busy.");
        const Recording rec = playAndRecord(card, setup, sweep.signal, 100, stop);
        EXPECT_EQ(rec.end, RecordingEnd::Failed);
        EXPECT_EQ(rec.message, "The sound device \"X\" is busy.");
    }
    {
        FakeAudio card = fakeCard({});
        card.setStallAfterBlocks(10);
        setup.stallSeconds = 0.2;
        const Recording rec = playAndRecord(card, setup, sweep.signal, 100, stop);
        EXPECT_EQ(rec.end, RecordingEnd::Failed);
        EXPECT_EQ(rec.message, "The sound card stopped delivering sound: the measurement was stopped.");
    }
}

// The direct sound's arrival to a fraction of a frame (what the offsets
// between drivers are made of): within a hundredth of a frame, 0.07 mm at 48 kHz.
TEST(MeasureLoopback, ArrivalBetweenFrames) {
    for (double frames : {40.0, 40.25, 40.5, 57.8}) {
        FakeAudio card = fakeCard({room::fractionalDelay(frames)});
        std::atomic<bool> stop{false};
        const Measurement m = runMeasurement(card, stream(), settings(1.0), stop);
        ASSERT_TRUE(m.ok()) << m.error;
        EXPECT_NEAR(arrivalSeconds(m.ir) * kRate, frames, 0.01);
        EXPECT_DOUBLE_EQ(m.arrivalSeconds, arrivalSeconds(m.ir));
    }
}

// The loopback asked for but not wired: said, instead of a response
// divided by silence.
TEST(MeasureLoopback, MissingWireSaid) {
    FakeAudio card(FakeAudio::paths({Path{{room::delay(10)}}, Path{{room::gain(-200)}}}), kLatencyBlocks);
    std::atomic<bool> stop{false};
    const Measurement m = runMeasurement(card, stream(), settings(1.0), stop);
    EXPECT_EQ(m.error,
              "Input 2 (loopback) received nothing of the sweep: wire output 1 to it, or measure without the loopback "
              "reference.");
}

struct LevelCase {
    double roomDb;
    double proposed;
    bool limited;
};

TEST(MeasureLevelCheck, ProposesTheSweepLevel) {
    // A -40 dBFS probe through the room's gain peaks at -40 + gain at input
    // 1; the proposal brings that to -12 dBFS, never above the -6 limit.
    for (const LevelCase& c : {LevelCase{10, -22, false}, LevelCase{0, -12, false}, LevelCase{-20, -6, true}}) {
        FakeAudio card = fakeCard({room::delay(5), room::gain(c.roomDb)});
        PlaySetup setup;
        setup.stream = stream();
        std::atomic<bool> stop{false};
        const LevelCheck check = checkLevel(card, setup, SweepSettings{}, stop);
        ASSERT_TRUE(check.ok) << check.message;
        EXPECT_NEAR(check.inputPeakDbfs, -40 + c.roomDb, 0.1) << c.roomDb;
        EXPECT_NEAR(check.proposedDbfs, c.proposed, 0.15) << c.roomDb;
        EXPECT_EQ(check.limited, c.limited) << c.roomDb;
    }
    FakeAudio silent = fakeCard({room::gain(-200)});
    PlaySetup setup;
    setup.stream = stream();
    std::atomic<bool> stop{false};
    const LevelCheck check = checkLevel(silent, setup, SweepSettings{}, stop);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.message,
              "Input 1 (microphone) received nothing at -40.0 dBFS: check the microphone, its power and the wiring.");
}

// --- Files ----------------------------------------------------------------------

TEST(MeasureFiles, FrdReadBackByTheDriverFileReader) {
    FakeAudio card = fakeCard({room::delay(20), room::gain(-6), room::nonlinear(0.1)});
    std::atomic<bool> stop{false};
    const MeasureSettings s = settings();
    const Measurement m = runMeasurement(card, stream(), s, stop);
    ASSERT_TRUE(m.ok()) << m.error;
    const std::vector<std::string> comments = measurementComments(m, s, "Way A Left", "2026-12-14 21:30:05 UTC");
    const std::string text = responseFrdText(m, comments);
    EXPECT_EQ(text.rfind("* Velkaron Configurator: measured Way A Left\r\n* measured 2026-12-14 21:30:05 UTC\r\n"
                         "* sweep 10 to 23040 Hz, 1.5 s, level -12 dBFS\r\n"
                         "* sample rate 48000 Hz, divided by the loopback reference (Input 2)\r\n",
                         0),
              0u)
        << text.substr(0, 400);
    FrdData data;
    FrdError error;
    ASSERT_TRUE(parseFrd(text, data, error)) << error.reason;
    ASSERT_EQ(data.hz.size(), m.response.hz.size());
    EXPECT_FALSE(data.minimumPhase);
    for (std::size_t i = 0; i < data.hz.size(); ++i) {
        EXPECT_NEAR(data.db[i], -6.0, 0.05) << data.hz[i];
        EXPECT_NEAR(std::remainder(data.degrees[i], 360.0), 0.0, 1.0) << data.hz[i];
    }
    for (const HarmonicDistortion& d : m.distortion) {
        FrdData h;
        ASSERT_TRUE(parseFrd(distortionFrdText(d, comments), h, error)) << error.reason;
        EXPECT_EQ(h.hz.size(), d.hz.size());
        EXPECT_TRUE(h.minimumPhase);
    }
}

}  // namespace
