// The impulse response of a recorded sweep, by division in the frequency
// domain.
//
// With a loopback reference (the output wired back to input 2) the
// response is microphone / loopback: the sound card's own response and its
// latency are in both and cancel, so time zero is when the sweep left the
// card. Without one, the recording is divided by the sweep that was played,
// and time zero is the start of the stream (the card's latency is in the
// delay). Outside the sweep's range the division is regularised (Kirkeby):
// where the sweep put no energy the response fades to nothing instead of
// amplifying noise.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "measure/sweep.h"

namespace velkaron::measure {

struct ImpulseResponse {
    // Circular: samples[zero] is time zero, later samples later times, and
    // the samples before `zero` are negative times, where the harmonics'
    // responses lie (L ln k before the linear one).
    std::vector<double> samples;
    std::size_t zero = 0;
    double rate = 48000;
    double timeConstant = 0;  // the sweep's L (seconds)
    double startHz = 0;       // the sweep's range
    double endHz = 0;
    // Within the fades: where the sweep's level was whole. A harmonic of
    // a faded part rises as the fade's power, not as the fundamental.
    double fullFromHz = 0;
    double fullToHz = 0;
    bool referenced = false;  // divided by a loopback reference

    double seconds(std::size_t index) const { return (static_cast<double>(index) - static_cast<double>(zero)) / rate; }
};

// The impulse response of `recorded` (input 1, from the stream's first
// frame) to `sweep`; with `reference` (input 2, as long as `recorded`)
// divided by the loopback instead of the sweep. The recording holds the
// sweep and a tail, at least as long as the sweep.
ImpulseResponse deconvolve(const Sweep& sweep, std::span<const float> recorded, std::span<const float> reference = {});

// The sample of the direct sound: the largest magnitude at times from half
// way to the 2nd harmonic's response on.
std::size_t directPeak(const ImpulseResponse& ir);

// The direct sound's arrival in seconds after time zero, to a fraction of a
// sample: the peak of the response interpolated between its samples.
double arrivalSeconds(const ImpulseResponse& ir);

}  // namespace velkaron::measure
