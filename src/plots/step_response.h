// The step response: what each way (or chain) and each channel's sum put out
// when the input steps from 0 to 1, worked out from the complex response.
//
// For a real, causal response H, the step response is
//
//   s(t) = H(0)/2 + (1/pi) * integral over w from 0 to infinity of Im(H(jw) e^(jwt)) / w dw,
//
// an integral over log frequency (dw / w), so the response's own grid serves
// it. Between two frequencies the integrand is taken as straight in w
// with the oscillating factor integrated exactly (Filon's rule), and a
// stretch whose phase turns by more than about 11 degrees is first divided
// with level and phase straight over log frequency. Beyond the frequencies
// given, the response is continued as a filter's would be: below them at the
// slope of their lowest octave (a whole number of 6 dB per octave, none when
// it rises), its phase settling linearly in f on the value such a slope has
// at 0 Hz (n x 90 degrees, or that plus 180); above them at the slope of
// their top octave, the phase settling as 1/f on its value at infinity. The
// electrical response is computed from 0.16 Hz to 224 kHz, 160 points a
// decade, for it, so that the continuation hardly matters; an acoustic one
// is known on the plot grid only (16 Hz to 22.4 kHz, 80 a decade).
#pragma once

#include <string>
#include <vector>

#include "plots/acoustic.h"
#include "plots/response.h"

namespace velkaron {

// The times of the step view: 0 to 10 ms in steps of 0.01 ms (1001 points).
const std::vector<double>& stepTimesMs();

// The step response, in units of the input step, at each of `seconds`, of a
// response `h` known at the ascending frequencies `hz` (at least two,
// every one above 0).
std::vector<double> stepResponse(const std::vector<double>& hz, const std::vector<Phasor>& h,
                                 const std::vector<double>& seconds);

// The frequencies the electrical step response is computed at: 160 a
// decade, from 0.16 Hz to 224 kHz.
const std::vector<float>& stepFrequencies();

// The step responses of both channels on stepTimesMs(): each way or chain as
// the plots label it, then the channel's sum when `sum` is asked for.
struct StepResponse {
    std::vector<Curve> left, right;
};

// The electrical step response: each way's filters, gain, polarity and
// all-pass; 1 is the level of the input step (the level at which a way that
// passes 0 Hz at 0 dB settles).
StepResponse electricalStep(const Window& w, bool sum);

// What the listener hears. A driver's file gives a level in dB SPL, so the
// curves of a channel are given as fractions of the level of its acoustic
// sum (the median of the sum's levels on the plot grid): 1 is a step as loud
// as the loudspeaker plays.
StepResponse acousticStep(const Window& w, const AcousticResponse& acoustic, bool sum);

// The step response as the CSV table of velkaron-cli response --step: "ms",
// the left curves, the right curves (labelled as when not linked), "Sum Left"
// and "Sum Right" with the sum; one row per time with the time in ms (two
// decimals) and each value with four.
std::string stepCsv(const Window& w, const StepResponse& step, bool sum);

}  // namespace velkaron
