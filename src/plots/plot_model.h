// What the plot window draws, as plain data: per channel the curves with
// their legend labels, the points drawn dashed (outside a driver file's
// range), the crossover points of adjacent ways, a measured response of the
// finished loudspeaker with its difference from the prediction, and the
// vertical range drawn (the one the user typed, or the one that fits the
// curves). The chart view only draws it; the same data is the CSV of Save
// Data.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/controls.h"
#include "plots/acoustic.h"
#include "plots/frd.h"
#include "plots/protection.h"
#include "plots/readout.h"
#include "plots/response.h"

namespace velkaron {

// A vertical range: bottom and top in the view's unit.
struct LevelRange {
    double bottom, top;
    bool operator==(const LevelRange&) const = default;
};

// The four views, each with a vertical axis of its own: level, phase and
// group delay over frequency, and the step response over time.
enum class PlotAxis { Level, Phase, Delay, Step };

// What the plot window shows.
struct PlotOptions {
    // Magnitude, phase or group delay, with or without the sums.
    PlotView view{PlotQuantity::Magnitude, true};
    bool acoustic = false;
    // The step response over time instead (view.quantity does not count
    // then; view.sum does).
    bool step = false;
    // The acoustic frequency views average what the driver files (and a
    // measured file) add over 1/`smoothing` octave; 0: none.
    int smoothing = 0;
    // The vertical ranges the user typed, per view; a view without one is
    // drawn over the range that fits its curves.
    std::map<PlotAxis, LevelRange> fixed;
    bool operator==(const PlotOptions&) const = default;
};

PlotAxis plotAxis(const PlotOptions& options);
// The smoothing that the drivers take for these options: none outside the
// acoustic frequency views.
int driverSmoothing(const PlotOptions& options);

// A measurement of the finished loudspeaker (an FRD file) to lay over a
// channel's predicted acoustic sum.
struct Measurement {
    std::string name;  // the file name, as the legend shows it
    std::string path;  // the file it was read from
    FrdData data;
};
// Per channel (left, right); while the channels are linked the left one is
// laid over the one chart.
using Measurements = std::array<std::shared_ptr<const Measurement>, 2>;

struct ChannelPlot {
    std::vector<Curve> curves;              // the ways (or chains) in order, then the sum
    std::vector<std::vector<char>> dashed;  // per curve, per point; empty: drawn solid
    std::vector<Crossover> crossovers;      // the magnitude view only
    // In the acoustic frequency views with a measurement: the measured curve
    // ("Measured (FILE)") against the same axis as the curves, then its
    // difference from the sum as drawn ("Measured minus Sum") against the
    // difference axis; and the points outside the file's range.
    std::vector<Curve> overlay;
    std::vector<char> overlayDashed;
    // Shaded below their floors, in every view (plots/protection.h).
    std::vector<ProtectedRegion> protectedRegions;
};

struct PlotModel {
    PlotOptions options;
    bool linked = false;  // only the left chart is shown
    std::array<ChannelPlot, 2> channels;
    // The step view: the time of each value in ms; empty: the values lie on
    // the plot grid's frequencies.
    std::vector<double> times;
    LevelRange automatic{-70, 10};  // the range that fits the curves of both charts
    LevelRange range{-70, 10};      // the range drawn: the user's, or the automatic one
    bool fixed = false;             // the user typed `range`
    std::string axisTitle;          // "Level (dB)", "Phase (°)", "Group delay (ms)", "Step response"
    std::string xTitle;             // "Frequency (Hz)" or "Time (ms)"
    // The difference of a measured response, on an axis of its own (shown
    // when any channel has an overlay).
    std::string differenceTitle;  // "Difference (dB)"
    LevelRange difference{-10, 10};
};

PlotModel plotModel(const Window& w, const WayDrivers& drivers, const PlotOptions& options,
                    const Measurements& measured = {});

// The shown view as the CSV table of velkaron-cli response (or response
// --step).
std::string plotCsv(const Window& w, const WayDrivers& drivers, const PlotOptions& options);

// The point of a chart nearest to `x` (a frequency, or a time in ms in the
// step view).
std::size_t nearestPoint(const PlotModel& model, double x);
// The read-out at a point of a chart: its frequency or time on the first
// line, then one line per shown curve ("Way A: -3.0 dB", "Measured minus
// Sum: +1.2 dB", "Way A: 0.848"); curves named in `hidden` are left out.
std::string plotReadout(const PlotModel& model, int side, std::size_t point, const std::set<std::string>& hidden);

// The level range drawn: the loudest point rounded up to 10 dB plus 10 dB of
// headroom, and 80 dB below that, so that a notch's depth of hundreds of dB
// does not flatten the curves.
LevelRange levelRange(const std::vector<std::vector<double>>& values);
// The range of group delays drawn: from zero (or the most negative delay) to
// the longest, in round steps.
LevelRange delayRange(const std::vector<std::vector<double>>& values);

// Whether a typed range can be drawn: two finite numbers, the top above the
// bottom, within what the view's values can be.
bool usableRange(PlotAxis axis, LevelRange range);

}  // namespace velkaron
