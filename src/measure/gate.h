// A quasi-anechoic response: the impulse response cut before the first
// reflection, and its magnitude and phase on a log frequency grid.
//
// The gate opens before the direct sound's peak (a half Hann rise) and
// closes with a half Hann taper over its last part; a gate of G ms resolves
// frequencies down to about 1/G kHz.
//
// How far before the peak it opens matters at the bottom of the range: the
// measured response is band-limited below the sweep's start without phase,
// so it rings before the peak as after it; a gate that cuts that ringing
// off is 2 degrees out at 20 Hz with a 10 Hz sweep (1 ms before the peak)
// and 0.05 degrees with 125 ms.
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

#include "measure/deconvolve.h"

namespace velkaron::measure {

// The automatic gate when no reflection comes within it.
constexpr double kLongestAutomaticGateMs = 500;

struct GateSettings {
    // The gate's length from the direct sound's peak; 0: up to the first
    // reflection (kLongestAutomaticGateMs when none comes before).
    double ms = 0;
    // Opened this long before the peak; 0: a quarter of the gate, at most
    // 125 ms, and never back to the 2nd harmonic's half of the way.
    double leadMs = 0;
    double taperFraction = 0.2;  // the closing half Hann, as a part of the gate
    // A reflection: after the direct sound has fallen under half of this
    // level, the first sample at or above it (relative to the peak).
    double reflectionDb = -20;
};

struct Gate {
    std::size_t start = 0;   // samples of the impulse response: the window's first
    std::size_t peak = 0;    // the direct sound's peak
    std::size_t end = 0;     // one past the window's last
    double ms = 0;           // from the peak to the end
    bool automatic = false;  // found before a reflection
    bool reflectionFound = false;
    std::size_t reflection = 0;  // where the reflection begins, when found
    double lowestHz() const { return ms > 0 ? 1000.0 / ms : 0; }
};

Gate findGate(const ImpulseResponse& ir, const GateSettings& settings = {});

// The window's weight for each sample of [gate.start, gate.end).
std::vector<double> gateWindow(const Gate& gate, double rate, const GateSettings& settings = {});

struct FrequencyResponse {
    std::vector<double> hz;
    std::vector<std::complex<double>> h;  // phase relative to `delaySeconds` after time zero
    double delaySeconds = 0;
};

// The gated response at `hz`, its phase taken relative to `delaySeconds`
// after time zero (the direct sound's arrival keeps the phase of a driver's
// own response; 0 keeps the time of flight in it).
FrequencyResponse gatedResponse(const ImpulseResponse& ir, const Gate& gate, const std::vector<double>& hz,
                                double delaySeconds, const GateSettings& settings = {});

// `perOctave` points an octave from `fromHz` up to `toHz` (both included).
std::vector<double> logGrid(double fromHz, double toHz, int perOctave);

// The spectrum of `samples` (from `first`, `count` of them, weighted by
// `window` when not empty) at `hz`, its phase relative to sample
// `timeIndex`, as a continuous function: an FFT padded to at least twice
// times the length, interpolated between bins.
std::vector<std::complex<double>> spectrumAt(const std::vector<double>& samples, std::size_t first, std::size_t count,
                                             const std::vector<double>& window, double rate,
                                             const std::vector<double>& hz, double timeIndex);

}  // namespace velkaron::measure
