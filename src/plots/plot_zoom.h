// The plot window's zoom: the full ranges of the axes, the ranges the user
// zoomed to (a frequency range, a time range for the step view, and a
// vertical range per view, each kept through redraws), and the rules of a
// zoom — never beyond the full ranges, never closer than a few points, the
// wheel zooming around the cursor (logarithmically over frequency).
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "plots/plot_model.h"

namespace velkaron {

using ZoomRange = std::pair<double, double>;

inline constexpr double kLowestPlotHz = 16, kHighestPlotHz = 22400;
inline constexpr double kLowestPlotMs = 0, kHighestPlotMs = 10;

class PlotZoom {
public:
    // The view the ranges below are for: over time or over frequency, and
    // its vertical axis.
    void setView(bool overTime, PlotAxis axis) {
        overTime_ = overTime;
        axis_ = axis;
    }
    bool overTime() const { return overTime_; }
    // The vertical range that fits the curves (after each refresh).
    void setAutomatic(ZoomRange level) { automatic_ = level; }

    // Zooms to a horizontal and a vertical range (a dragged rectangle, the
    // wheel); false, changing nothing, when the ranges are too close to draw.
    bool zoomTo(double lowX, double highX, double bottom, double top);
    // The wheel: `steps` notches (positive: closer) around the value `at`.
    bool wheel(double steps, double atX, double atY);
    // Back to the full ranges of the view shown.
    void reset();
    // A typed vertical range replaces a zoom of its view.
    void forgetLevel(PlotAxis axis) { level_.erase(axis); }

    ZoomRange frequencies() const { return frequency_.value_or(ZoomRange{kLowestPlotHz, kHighestPlotHz}); }
    ZoomRange times() const { return time_.value_or(ZoomRange{kLowestPlotMs, kHighestPlotMs}); }
    // The horizontal range of the view shown.
    ZoomRange horizontal() const { return overTime_ ? times() : frequencies(); }
    // The vertical range drawn: the user's, or the one that fits.
    ZoomRange vertical() const;
    // The vertical range whose points are drawn: the one that fits, widened
    // to the user's so that a zoom out shows the points beyond it.
    ZoomRange drawnLevels() const;
    bool zoomed() const;

private:
    bool overTime_ = false;
    PlotAxis axis_ = PlotAxis::Level;
    ZoomRange automatic_{-70, 10};
    std::optional<ZoomRange> frequency_;
    std::optional<ZoomRange> time_;
    std::map<PlotAxis, ZoomRange> level_;
};

}  // namespace velkaron
