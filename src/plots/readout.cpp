/*
 * Formats the plot window's read-outs: frequencies and values with units, and one grid point's
 * text across the shown curves. It also finds where adjacent way curves cross by interpolating
 * their difference linearly between grid points on a logarithmic frequency axis.
 */
#include "plots/readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "model/translation.h"
#include "plots/axis_ticks.h"

namespace velkaron {

namespace {

std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// "-0.0" reads as a sign where there is none.
double noNegativeZero(double v, double resolution) {
    // Values that would print as zero at the resolution become exactly 0, so -0.04 dB reads 0.0
    // dB.
    return std::abs(v) < resolution / 2 ? 0.0 : v;
}

}  // namespace

std::string frequencyText(double hz) {
    // Digits drop as the decade rises to keep about three significant ones, and rounding can carry
    // across a threshold: 9999.6 Hz reads 10.00 kHz.
    if (hz >= 10000) return format("%.1f kHz", hz / 1000);
    if (hz >= 1000) return format("%.2f kHz", hz / 1000);
    if (hz >= 100) return format("%.0f Hz", hz);
    return format("%.1f Hz", hz);
}

std::string valueText(double value, PlotQuantity quantity) {
    switch (quantity) {
        case PlotQuantity::Magnitude:
            return format("%.1f dB", noNegativeZero(value, 0.1));
        case PlotQuantity::Phase:
            return format("%.0f", noNegativeZero(value, 1)) + kDegreeSign;
        case PlotQuantity::GroupDelay:
            return format("%.3f ms", noNegativeZero(value, 0.001));
    }
    return {};
}

std::string readoutText(const std::vector<Curve>& curves, const std::vector<bool>& shown, std::size_t point,
                        PlotQuantity quantity) {
    const auto& frequencies = PlotFrequencies();
    if (point >= frequencies.size()) return {};
    std::string text = frequencyText(frequencies[point]);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (i < shown.size() && !shown[i]) continue;
        // A curve shorter than the grid leaves its line out at this point.
        if (point >= curves[i].values.size()) continue;
        text += "\n" + curves[i].label + ": " + valueText(curves[i].values[point], quantity);
    }
    return text;
}

std::vector<Crossover> crossovers(const std::vector<Curve>& magnitudes) {
    const auto& f = PlotFrequencies();
    std::vector<Crossover> out;
    // Only neighbours in the vector are paired, so a sum curve between two ways gives that pair no
    // crossover.
    for (std::size_t i = 0; i + 1 < magnitudes.size(); ++i) {
        const Curve& a = magnitudes[i];
        const Curve& b = magnitudes[i + 1];
        if (a.isSum || b.isSum) continue;
        const std::size_t n = std::min({a.values.size(), b.values.size(), f.size()});
        std::optional<Crossover> best;
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const double d0 = a.values[k] - b.values[k];
            const double d1 = a.values[k + 1] - b.values[k + 1];
            if (!std::isfinite(d0) || !std::isfinite(d1)) continue;
            // A crossing lies in [k, k+1) when the difference reaches or
            // passes zero there; curves that run together are not crossing.
            if (!((d0 == 0 && d1 != 0) || (d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0))) continue;
            // t is where the straight line from d0 to d1 reaches zero. With d0 = 2 and d1 = -2, t
            // = 0.5, the logarithmic midpoint between 100 and 103 Hz, about 101.5 Hz.
            const double t = d0 / (d0 - d1);
            const double logF = std::log10(f[k]) + t * (std::log10(f[k + 1]) - std::log10(f[k]));
            const double level = a.values[k] + t * (a.values[k + 1] - a.values[k]);
            // The strict comparison keeps the loudest crossing, and on a tie the lower frequency.
            if (!best || level > best->level) best = Crossover{i, std::pow(10.0, logF), level};
        }
        if (best) out.push_back(*best);
    }
    return out;
}

std::string crossoverText(const Crossover& crossover) {
    return fillText(trText("Plots", "%1 at %2"),
                    {valueText(crossover.level, PlotQuantity::Magnitude), frequencyText(crossover.frequency)});
}

}  // namespace velkaron
