// The magnitude response of each channel, computed from what the panels show.
#pragma once

#include <string>
#include <vector>

#include "model/controls.h"

namespace velkaron {

constexpr int kPlotPoints = 253;

// The grid: 253 frequencies from 16 Hz to 22.4 kHz, 80 per decade (R80).
const std::vector<float>& PlotFrequencies();
// Each grid frequency as the chart labels it ("16", "16.5", ..., "22400").
const std::vector<std::string>& plotFrequencyLabels();

struct Series {
    std::string label;
    std::vector<double> values;  // dB, one per grid point
};

struct ChannelResponse {
    std::vector<Series> series;  // way A (or its chain) first, then B, then C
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

}  // namespace velkaron
