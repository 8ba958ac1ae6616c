// Fractional-octave smoothing of the curves a chart shows, as measurement
// programs offer it: each point becomes the average over the band of 1/N
// octave centred on it (from f / 2^(1/2N) to f x 2^(1/2N)).
//
// Levels are averaged as power (the mean of |H|^2 over the band, read back
// in dB), so that a narrow dip does not pull the smoothed curve down by more
// than the energy it removes, the way REW and VituixCAD smooth a
// magnitude. Between two points a curve runs straight in dB over log
// frequency (as a chart draws it and as a driver file is read), and the
// average is taken over log frequency; at the ends of the data the band is
// cut to what the data covers. Phases are averaged unwrapped and wrapped
// again to the range above -180 up to 180 degrees; other values (a group
// delay) plainly.
#pragma once

#include <string>
#include <vector>

#include "plots/acoustic.h"
#include "plots/frd.h"
#include "plots/response.h"

namespace velkaron {

// 0: no smoothing; N: 1/N octave.
struct SmoothingChoice {
    int fraction;
    const char* label;  // "None", "1/48 octave", ...
};
// What a chart offers, finest first after "None": 1/48, 1/24, 1/12, 1/6, 1/3.
const std::vector<SmoothingChoice>& smoothingChoices();

// Levels in dB at ascending frequencies, power-averaged over 1/`fraction`
// octave. `fraction` 0 (or any size mismatch) leaves them as they are.
std::vector<double> smoothLevels(const std::vector<double>& db, const std::vector<float>& hz, int fraction);

// Phases in degrees (wrapped or not), averaged unwrapped, returned wrapped.
std::vector<double> smoothPhases(const std::vector<double>& degrees, const std::vector<float>& hz, int fraction);

// Any other values, averaged as they are.
std::vector<double> smoothValues(const std::vector<double>& values, const std::vector<float>& hz, int fraction);

// The curves of one view on the plot grid, each smoothed as its quantity
// asks (a magnitude as power, a phase unwrapped, a group delay plainly).
void smoothCurves(std::vector<Curve>& curves, PlotQuantity quantity, int fraction);

// A driver or measurement file smoothed and brought onto the grid in one
// step: at each grid frequency the band of 1/`fraction` octave is averaged
// over the file's own points (however dense), its level as power and its
// phase unwrapped, so that detail finer than the grid's spacing is averaged,
// not sampled. A grid point whose band misses the file takes the file's end
// value, and one outside the file's range is marked extrapolated, as
// driverOnGrid does. Its level and phase slopes (logSlope, for the group
// delay) are those of the smoothed curves. `fraction` 0 is driverOnGrid
// itself.
DriverOnGrid smoothedOnGrid(const FrdData& frd, int fraction, const std::vector<float>& grid = PlotFrequencies());

}  // namespace velkaron
