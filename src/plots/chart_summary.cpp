/*
 * Builds a chart's accessible description as one string of translated sentences. It gives the
 * quantity over the axis, then either the curve names or, in the level view, one sentence per
 * crossover and the sum's level span around them. The helpers format levels to one decimal, join
 * labels and scan the sum over a band of frequencies.
 */
#include "plots/chart_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "model/translation.h"
#include "plots/response.h"

namespace velkaron {

namespace {

std::string decibels(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// Labels are joined with ", " in curve order.
std::string curveNames(const std::vector<Curve>& curves) {
    std::string names;
    for (const Curve& curve : curves) names += (names.empty() ? "" : ", ") + curve.label;
    return names;
}

// The sum's highest and lowest level within [from, to]; empty when no point
// of the grid lies there.
bool sumSpan(const Curve& sum, double from, double to, double& low, double& high) {
    // low starts at +inf and high at -inf, so when no finite value lies inside the band low stays
    // above high and the result is false.
    const auto& f = PlotFrequencies();
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (std::size_t k = 0; k < std::min(f.size(), sum.values.size()); ++k) {
        if (f[k] < from || f[k] > to || !std::isfinite(sum.values[k])) continue;
        low = std::min(low, sum.values[k]);
        high = std::max(high, sum.values[k]);
    }
    return low <= high;
}

}  // namespace

std::string chartSummary(const PlotModel& model, int side) {
    // Any side other than 0 reads the right channel.
    const ChannelPlot& channel = model.channels[static_cast<std::size_t>(side == 0 ? 0 : 1)];
    std::string text = fillText(trText("Chart", "%1 over %2."), {model.axisTitle, model.xTitle});
    if (channel.curves.empty()) return text + " " + trText("Chart", "No curve is drawn.");
    if (plotAxis(model.options) != PlotAxis::Level) {
        return text + " " + fillText(trText("Chart", "Curves: %1."), {curveNames(channel.curves)});
    }
    for (const Crossover& c : channel.crossovers) {
        // Each crossover lies between curve c.lower and the curve directly after it.
        const std::string& lower = channel.curves[c.lower].label;
        const std::string& upper = channel.curves[c.lower + 1].label;
        text += " " + fillText(trText("Chart", "%1 and %2 cross at %3, %4 dB."),
                               {lower, upper, frequencyText(c.frequency), decibels(c.level)});
    }
    const auto sum = std::find_if(channel.curves.begin(), channel.curves.end(), [](const Curve& c) { return c.isSum; });
    if (sum == channel.curves.end()) return text;
    // Without crossovers there is no band to measure, so the level view falls back to naming the
    // curves.
    if (channel.crossovers.empty()) return text + " " + fillText(trText("Chart", "Curves: %1."), {curveNames(channel.curves)});
    double from = std::numeric_limits<double>::infinity(), to = 0;
    // The band runs from an octave below the lowest crossover to an octave above the highest:
    // crossovers at 300 Hz and 3 kHz give 150 Hz to 6 kHz.
    for (const Crossover& c : channel.crossovers) {
        from = std::min(from, c.frequency / 2);
        to = std::max(to, c.frequency * 2);
    }
    double low = 0, high = 0;
    // Nothing is added when no grid point lies in the band.
    if (sumSpan(*sum, from, to, low, high)) {
        text += " " + fillText(trText("Chart", "%1 lies between %2 and %3 dB from %4 to %5."),
                               {sum->label, decibels(low), decibels(high), frequencyText(from), frequencyText(to)});
    }
    return text;
}

}  // namespace velkaron
