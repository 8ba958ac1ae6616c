// Where a chart puts its tick marks and what they read: round values in
// steps of 1, 2 or 5 times a power of ten on a vertical axis, and a
// logarithmic frequency axis that stays labelled at every zoom.
#pragma once

#include <string>
#include <vector>

#include "plots/response.h"

namespace velkaron {

// The unit of a phase wherever the program writes one: axis titles, the
// read-out, the settings sheet ("-90°").
inline constexpr const char* kDegreeSign = "\u00B0";

// One tick: where it stands on its axis and what it reads. An empty label is
// a grid line without a label (the 3, 4, 6, ... of a decade).
struct AxisTick {
    double value;
    std::string label;
    bool operator==(const AxisTick&) const = default;
};

// The smallest step of 1, 2 or 5 times a power of ten that divides `span`
// into at most `maxIntervals` steps.
double roundStep(double span, int maxIntervals);

// The ticks of a linear axis from `low` to `high`: every multiple of the
// round step that gives at most `maxTicks` ticks, each labelled with as many
// decimals as the step needs (0.005 ms steps read "0.000", "0.005", ...).
// Nothing for an empty or unusable range.
std::vector<AxisTick> valueTicks(double low, double high, int maxTicks);

// The range from `low` to `high` widened to whole round steps (at most
// `maxIntervals` of them), so that both ends fall on a tick.
struct AxisRange {
    double low, high;
};
AxisRange roundedRange(double low, double high, int maxIntervals);

// A frequency as the axis labels it: hertz below 1 kHz, kilohertz with "k"
// above ("20", "31.5", "500", "1k", "2.5k", "20k").
std::string frequencyTickLabel(double hz);

// The ticks of a logarithmic frequency axis from `lowHz` to `highHz` with at
// most `maxLabels` labels (the caller knows how many fit its width). The
// densest of these that fits is labelled: the decades; 1, 2 and 5 of each
// decade; every whole multiple of each decade. The other whole multiples are
// grid lines without labels. Zoomed in so far that fewer than three labels
// would show, the axis is labelled in round linear steps instead.
std::vector<AxisTick> frequencyTicks(double lowHz, double highHz, int maxLabels);

// The title of a view's vertical axis: "Level (dB)", "Phase (°)",
// "Group delay (ms)".
std::string axisTitle(PlotQuantity quantity);

}  // namespace velkaron
