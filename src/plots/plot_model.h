// What the plot window draws, as plain data: per channel the curves with
// their legend labels, the points drawn dashed (outside a driver file's
// range), the crossover points of adjacent ways, and the vertical range that
// fits them. The chart view only draws it; the same data is the CSV of Save
// Data.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/controls.h"
#include "plots/acoustic.h"
#include "plots/protection.h"
#include "plots/readout.h"
#include "plots/response.h"

namespace velkaron {

// What the plot window shows: the view (magnitude, phase or group delay,
// with or without the sums) and whether it is what the listener hears.
struct PlotOptions {
    PlotView view{PlotQuantity::Magnitude, true};
    bool acoustic = false;
};

// A vertical range: bottom and top in the view's unit.
struct LevelRange {
    double bottom, top;
    bool operator==(const LevelRange&) const = default;
};

struct ChannelPlot {
    std::vector<Curve> curves;              // the ways (or chains) in order, then the sum
    std::vector<std::vector<char>> dashed;  // per curve, per grid point; empty: drawn solid
    std::vector<Crossover> crossovers;      // the magnitude view only
    // Shaded below their floors, in every view (plots/protection.h).
    std::vector<ProtectedRegion> protectedRegions;
};

struct PlotModel {
    PlotOptions options;
    bool linked = false;  // only the left chart is shown
    std::array<ChannelPlot, 2> channels;
    LevelRange automatic{-70, 10};  // the range that fits the curves of both charts
    std::string axisTitle;          // "dB", "Degrees", "Group delay (ms)"
};

PlotModel plotModel(const Window& w, const WayDrivers& drivers, const PlotOptions& options);

// The shown view as the CSV table of velkaron-cli response.
std::string plotCsv(const Window& w, const WayDrivers& drivers, const PlotOptions& options);

// The level range drawn: the loudest point rounded up to 10 dB plus 10 dB of
// headroom, and 80 dB below that, so that a notch's depth of hundreds of dB
// does not flatten the curves.
LevelRange levelRange(const std::vector<std::vector<double>>& values);
// The range of group delays drawn: from zero (or the most negative delay) to
// the longest, in round steps.
LevelRange delayRange(const std::vector<std::vector<double>>& values);

}  // namespace velkaron
