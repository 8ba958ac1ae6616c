// The response of each channel, computed from what the panels show: the
// magnitude of every way or chain, and their complex responses with the
// polarity and all-pass of each way, summed per channel.
#pragma once

#include <complex>
#include <string>
#include <vector>

#include "model/controls.h"

namespace velkaron {

constexpr int kPlotPoints = 253;

// The grid: 253 frequencies from 16 Hz to 22.4 kHz, 80 per decade (R80).
const std::vector<float>& PlotFrequencies();
// Each grid frequency as the chart labels it ("16", "16.5", ..., "22400").
const std::vector<std::string>& plotFrequencyLabels();

using Phasor = std::complex<double>;

struct Series {
    std::string label;
    std::vector<double> values;  // dB, one per grid point
    // The same way or chain as a complex response, one per grid point, with
    // its gain, polarity and all-pass. Its phase is that of H(j2pi f): a
    // section that delays the signal lags, so a one-pole low-pass is at -45
    // degrees at its corner and a first-order all-pass at -90.
    std::vector<Phasor> phasors;
    // dH/d(omega) of the same response at each grid point (seconds per
    // radian), exact from the sections: the group delay is -Im(dH/H).
    std::vector<Phasor> derivatives;
};

struct ChannelResponse {
    std::vector<Series> series;          // way A (or its chain) first, then B, then C
    std::vector<Phasor> sum;             // what the channel's ways add up to, per grid point
    std::vector<Phasor> sumDerivatives;  // d(sum)/d(omega), per grid point
};

struct Response {
    ChannelResponse left, right;
};

// The series labels of one channel: "Way A+B Left" and so on, without the
// side word while the channels are linked.
std::vector<std::string> seriesLabels(const Window& w, int side, bool linked);

// Refresh_Plots' computation. Both channels are computed, the right one also
// while it is not drawn. Labels follow the linked state.
Response computeResponse(const Window& w);
// The same response at other frequencies (ascending, in Hz): the step
// response reads it far beyond the plot grid.
Response computeResponse(const Window& w, const std::vector<float>& frequencies);

// A complex response in dB; an exact zero (a perfect null) reads as the depth
// of a notch on a grid point, about -597 dB, so that it stays finite.
double magnitudeDb(Phasor h);
// Its phase in degrees, wrapped to the range above -180 up to 180.
double phaseDegrees(Phasor h);

// The group delay of a response h with the derivative dh = dH/d(omega):
// -d(phase)/d(omega) = -Im(dh / h), in seconds. A one-pole low-pass delays by
// 1/(4 pi f) at its corner, a first-order all-pass by 1/(2 pi f) at its
// frequency. 0 at a null (the phase jumps there and has no slope).
double groupDelaySeconds(Phasor h, Phasor dh);

// The group delay of a response known only on the grid (a measured one), in
// seconds: the phase step between the neighbours of each point over their
// angular distance (one-sided at the ends). Needs no unwrapping as long as
// the phase turns by less than 180 degrees from one grid point to the next.
std::vector<double> gridGroupDelaySeconds(const std::vector<Phasor>& h);

// What a plot or a table of the response shows.
enum class PlotQuantity { Magnitude, Phase, GroupDelay };
struct PlotView {
    PlotQuantity quantity = PlotQuantity::Magnitude;
    bool sum = false;  // one more curve per channel: the sum of its ways
};

// One curve: its label and one value per grid point, in dB, degrees or
// milliseconds.
struct Curve {
    std::string label;
    std::vector<double> values;
    bool isSum = false;
};

// The label of a channel's sum: "Sum", with the side word when not linked.
std::string sumLabel(int side, bool linked);

// The curves of one channel for a view: the ways (magnitudes exactly as
// computed above, or their phases or group delays), then the sum when asked
// for.
std::vector<Curve> channelCurves(const ChannelResponse& channel, const std::string& sumName, const PlotView& view);

// The response as the CSV table of velkaron-cli response: "Hz", the left
// series, the right series (labelled as when not linked), then "Sum Left"
// and "Sum Right" when the view has the sum; 253 rows of the grid label and
// each value with four decimals.
std::string responseCsv(const Window& w, const PlotView& view);
// The same table from a response already computed (the acoustic one).
std::string responseCsv(const Window& w, const Response& r, const PlotView& view);

}  // namespace velkaron
