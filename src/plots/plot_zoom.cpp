/*
 * Holds the plot window's zoom for the view chosen by setView. zoomTo checks and stores a
 * horizontal range in the time or frequency slot, and a vertical range keyed by the current axis.
 * wheel works out both ranges around the cursor and passes them through zoomTo, so the same limits
 * apply. Readers fall back to the full ranges or the automatic vertical range while nothing is
 * stored.
 */
#include "plots/plot_zoom.h"

#include <algorithm>
#include <cmath>

namespace velkaron {

bool PlotZoom::zoomTo(double lowX, double highX, double bottom, double top) {
    // The negated test also refuses NaN and a flat or reversed vertical range before anything is
    // stored.
    if (!(top - bottom > 1e-3)) return false;
    if (overTime_) {
        lowX = std::clamp(lowX, kLowestPlotMs, kHighestPlotMs);
        highX = std::clamp(highX, kLowestPlotMs, kHighestPlotMs);
        // Never closer than a few of its points.
        if (!(highX - lowX >= 0.05)) return false;
        time_ = {lowX, highX};
    } else {
        lowX = std::clamp(lowX, kLowestPlotHz, kHighestPlotHz);
        highX = std::clamp(highX, kLowestPlotHz, kHighestPlotHz);
        // Never closer than a few grid points.
        if (!(highX / lowX >= 1.1)) return false;
        frequency_ = {lowX, highX};
    }
    level_[axis_] = {bottom, top};
    return true;
}

bool PlotZoom::wheel(double steps, double atX, double atY) {
    if (steps == 0 || !std::isfinite(steps)) return false;
    // Each notch scales both spans by 0.8, so steps = -1 widens them to 125%.
    const double factor = std::pow(0.8, steps);  // up: closer
    const auto [low, high] = horizontal();
    const auto [bottom, top] = vertical();
    // Both around the cursor; the frequency axis on a logarithmic scale.
    auto scale = [&](double x) { return overTime_ ? x : std::log10(x); };
    auto unscale = [&](double x) { return overTime_ ? x : std::pow(10.0, x); };
    const double xAt = scale(std::clamp(atX, low, high));
    // The cursor keeps its share of the span: from 20–2000 Hz (log 1.3–3.3) at 200 Hz (log 2.3),
    // one notch gives log 1.5–3.1, about 32–1260 Hz.
    const double newLow = unscale(xAt - (xAt - scale(low)) * factor);
    const double newHigh = unscale(xAt + (scale(high) - xAt) * factor);
    const double level = std::clamp(atY, bottom, top);
    return zoomTo(newLow, newHigh, level - (level - bottom) * factor, level + (top - level) * factor);
}

void PlotZoom::reset() {
    if (overTime_)
        time_.reset();
    else
        frequency_.reset();
    // Only the shown view's horizontal zoom and the current axis's vertical zoom are dropped; the
    // other view keeps its zoom.
    level_.erase(axis_);
}

ZoomRange PlotZoom::vertical() const {
    const auto user = level_.find(axis_);
    return user != level_.end() ? user->second : automatic_;
}

ZoomRange PlotZoom::drawnLevels() const {
    ZoomRange range = automatic_;
    // The union of both ranges: automatic -70..10 with a user range of -20..30 draws -70..30.
    if (const auto user = level_.find(axis_); user != level_.end()) {
        range.first = std::min(range.first, user->second.first);
        range.second = std::max(range.second, user->second.second);
    }
    return range;
}

bool PlotZoom::zoomed() const {
    return (overTime_ ? time_.has_value() : frequency_.has_value()) || level_.count(axis_) != 0;
}

}  // namespace velkaron
