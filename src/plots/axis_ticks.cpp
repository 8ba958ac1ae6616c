#include "plots/axis_ticks.h"

#include <algorithm>
#include <cmath>

#include "model/translation.h"
#include "plots/decimal_text.h"

namespace velkaron {

namespace {

// A step's decimals: 0.005 needs three, 20 none.
int decimalsFor(double step) {
    const int exponent = static_cast<int>(std::floor(std::log10(step) + 1e-9));
    return std::max(0, -exponent);
}

bool usableRange(double low, double high) {
    return std::isfinite(low) && std::isfinite(high) && high > low;
}

// The multiples of `step` in [low, high], allowing for rounding at the ends.
std::vector<double> multiples(double low, double high, double step) {
    std::vector<double> out;
    const double slack = step * 1e-9;
    const double first = std::ceil((low - slack) / step);
    const double last = std::floor((high + slack) / step);
    for (double n = first; n <= last; ++n) out.push_back(n * step);
    return out;
}

}  // namespace

double roundStep(double span, int maxIntervals) {
    if (!(span > 0) || !std::isfinite(span)) return 1;
    maxIntervals = std::max(maxIntervals, 1);
    const double wanted = span / maxIntervals;
    double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (;;) {
        for (double m : {1.0, 2.0, 5.0})
            if (m * power >= wanted * (1 - 1e-9)) return m * power;
        power *= 10;
    }
}

std::vector<AxisTick> valueTicks(double low, double high, int maxTicks) {
    if (!usableRange(low, high)) return {};
    const double step = roundStep(high - low, std::max(maxTicks, 2) - 1);
    const int decimals = decimalsFor(step);
    std::vector<AxisTick> ticks;
    for (double v : multiples(low, high, step)) ticks.push_back({v, fixedText(v, decimals)});
    return ticks;
}

AxisRange roundedRange(double low, double high, int maxIntervals) {
    if (!std::isfinite(low) || !std::isfinite(high)) return {0, 1};
    if (high < low) std::swap(low, high);
    if (high == low) {
        // A flat curve: one round step either side of it.
        const double step = low == 0 ? 1 : roundStep(std::abs(low), 10);
        return {low - step, high + step};
    }
    maxIntervals = std::max(maxIntervals, 1);
    // Widening to whole steps can need the next step up.
    for (double step = roundStep(high - low, maxIntervals);;
         step = roundStep(step * maxIntervals * 1.0001, maxIntervals)) {
        const double bottom = step * std::floor(low / step + 1e-9);
        const double top = step * std::ceil(high / step - 1e-9);
        if ((top - bottom) / step <= maxIntervals + 1e-9) return {bottom, top};
    }
}

std::string frequencyTickLabel(double hz) {
    // Round to six significant digits first: 2000 computed as 2 x 10^3 may
    // be a hair off.
    if (!(hz > 0) || !std::isfinite(hz)) return "0";
    const double digits = std::floor(std::log10(hz));
    const double scale = std::pow(10.0, 5 - digits);
    const double rounded = std::round(hz * scale) / scale;
    if (rounded >= 1000) return shortText(rounded / 1000, 6) + "k";
    return shortText(rounded, 6);
}

std::vector<AxisTick> frequencyTicks(double lowHz, double highHz, int maxLabels) {
    if (!usableRange(lowHz, highHz) || lowHz <= 0) return {};
    maxLabels = std::max(maxLabels, 1);
    const double slack = 1e-9;
    const int firstDecade = static_cast<int>(std::floor(std::log10(lowHz)));
    const int lastDecade = static_cast<int>(std::floor(std::log10(highHz)));
    auto inRange = [&](double f) { return f >= lowHz * (1 - slack) && f <= highHz * (1 + slack); };

    // The whole multiples of every decade in range: the grid lines.
    std::vector<double> lines;
    for (int decade = firstDecade; decade <= lastDecade; ++decade)
        for (int m = 1; m <= 9; ++m) {
            const double f = m * std::pow(10.0, decade);
            if (inRange(f)) lines.push_back(f);
        }

    // The densest set of labelled multiples that fits.
    static const std::vector<std::vector<int>> kLevels = {{1}, {1, 2, 5}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    std::vector<int> chosen = kLevels.front();
    int labels = 0;
    bool densest = false;
    for (const std::vector<int>& level : kLevels) {
        int count = 0;
        for (double f : lines) {
            const int m = static_cast<int>(std::lround(f / std::pow(10.0, std::floor(std::log10(f) + slack))));
            if (std::find(level.begin(), level.end(), m) != level.end()) ++count;
        }
        if (count > maxLabels && &level != &kLevels.front()) break;
        chosen = level;
        labels = count;
        densest = &level == &kLevels.back();
    }

    if (labels < 3 || densest) {
        // Zoomed in within a decade or two: round linear steps read better
        // when they give more labels (800 to 1300 Hz: "800", "900", "1k"
        // leave the right of the axis bare). On the logarithmic axis the
        // steps crowd towards the top: the step is the finest whose last two
        // ticks stand nearly as far apart as `maxLabels` even labels would
        // (the room of a label allows for the widest, "20.5k").
        const double room = 0.8 * std::log10(highHz / lowHz) / maxLabels;
        std::vector<AxisTick> linear;
        for (int n = std::max(maxLabels, 2); n >= 2; --n) {
            linear = valueTicks(lowHz, highHz, n);
            const std::size_t k = linear.size();
            if (k < 2 ||
                (linear[k - 2].value > 0 && std::log10(linear[k - 1].value / linear[k - 2].value) >= room * (1 - 1e-9)))
                break;
        }
        if (linear.size() > static_cast<std::size_t>(labels)) {
            std::vector<AxisTick> ticks;
            for (const AxisTick& t : linear) ticks.push_back({t.value, frequencyTickLabel(t.value)});
            return ticks;
        }
    }
    std::vector<AxisTick> ticks;
    for (double f : lines) {
        const int m = static_cast<int>(std::lround(f / std::pow(10.0, std::floor(std::log10(f) + slack))));
        const bool labelled = std::find(chosen.begin(), chosen.end(), m) != chosen.end();
        ticks.push_back({f, labelled ? frequencyTickLabel(f) : std::string()});
    }
    return ticks;
}

std::string axisTitle(PlotQuantity quantity) {
    switch (quantity) {
        case PlotQuantity::Magnitude:
            return trText("Plots", "Level (dB)");
        case PlotQuantity::Phase:
            return fillText(trText("Plots", "Phase (%1)"), {kDegreeSign});
        case PlotQuantity::GroupDelay:
            return trText("Plots", "Group delay (ms)");
    }
    return {};
}

}  // namespace velkaron
