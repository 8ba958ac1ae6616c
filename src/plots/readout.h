// What the plot window writes over its charts: the values under the cursor
// and the points where two adjacent ways of a channel cross.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plots/response.h"

namespace velkaron {

// A frequency with three significant digits and its unit: "16.0 Hz",
// "300 Hz", "2.00 kHz", "22.4 kHz".
std::string frequencyText(double hz);

// A value of a view with its unit: "-6.0 dB", "-90°", "0.265 ms".
std::string valueText(double value, PlotQuantity quantity);

// The read-out at one grid point: its frequency on the first line, then one
// line per shown curve ("Way A: -3.0 dB"). `shown[i]` false leaves curve i
// out (a curve hidden from its legend); a missing entry counts as shown.
std::string readoutText(const std::vector<Curve>& curves, const std::vector<bool>& shown, std::size_t point,
                        PlotQuantity quantity);

// Where two adjacent ways (or chains) of a channel cross: the frequency,
// between grid points found on a logarithmic scale, and the level there.
struct Crossover {
    std::size_t lower;  // index of the lower way's curve; the other is lower + 1
    double frequency;   // Hz
    double level;       // dB
};

// One crossover per adjacent pair of way curves (sums are skipped): where
// the two magnitudes are equal, the loudest such point when they meet more
// than once; none when they never meet on the grid.
std::vector<Crossover> crossovers(const std::vector<Curve>& magnitudes);

// "-6.0 dB at 2.00 kHz".
std::string crossoverText(const Crossover& crossover);

}  // namespace velkaron
