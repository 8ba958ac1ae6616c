// The exponential sine sweep (Farina, AES 2000) a measurement plays, and its
// inverse filter: the sweep time-reversed and weighted by 6 dB an octave,
// so that the sweep convolved with it is a band-limited impulse.
//
// The frequency rises as f(t) = f1 e^(t/L): every octave takes the same
// time, and the k-th harmonic of the sweep runs L ln k ahead of the
// fundamental, which is why deconvolution puts each harmonic's response
// before the linear one (harmonicAdvanceSeconds).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace velkaron::measure {

// The loudest sweep the measurement plays unless the user allows more.
constexpr double kDefaultLevelLimitDbfs = -6.0;

struct SweepSettings {
    double rate = 48000;               // Hz
    double startHz = 10;               // f1
    double endHz = 24000;              // f2, lowered to kTopOfNyquist of half the rate
    double seconds = 3;                // the sweep's length
    double levelDbfs = -12;            // the sweep's peak
    double fadeInOctaves = 0.5;        // a half Hann window over the first half octave
    double fadeOutOctaves = 1.0 / 12;  // and over the last twelfth of an octave
};

// The highest top frequency, as a fraction of half the rate: room for the
// fade-out and the sound card's anti-alias filter under the Nyquist.
constexpr double kTopOfNyquist = 0.96;

struct Sweep {
    SweepSettings settings;     // as played: endHz clamped
    std::vector<float> signal;  // the sweep, at its level
    // The inverse filter, as long as the sweep: the sweep convolved with it
    // is a band-limited impulse of gain 1 (0 dB) at frame signal.size() - 1.
    std::vector<double> inverse;
    double timeConstant = 0;  // L in seconds: f(t) = f1 e^(t / L)
};

// What is wrong with the settings, in the user's words; empty when they can
// be played. The level is checked against `levelLimitDbfs`.
std::string sweepSettingsError(const SweepSettings& settings, double levelLimitDbfs = kDefaultLevelLimitDbfs);

// The sweep for `settings` (which should pass sweepSettingsError).
Sweep makeSweep(SweepSettings settings);

// How far the k-th harmonic's response lies before the fundamental's: L ln k.
double harmonicAdvanceSeconds(const Sweep& sweep, int k);
double harmonicAdvanceSeconds(double timeConstant, int k);

// dBFS as a peak factor, and back.
double dbfsToGain(double dbfs);
double gainToDbfs(double gain);

}  // namespace velkaron::measure
