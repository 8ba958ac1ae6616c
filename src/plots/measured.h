// A measurement of the finished loudspeaker (an FRD file) against what the
// window predicts for it, the acoustic sum of a channel: both on the plot
// grid, and the difference between them as a curve of its own.
#pragma once

#include <string>
#include <vector>

#include "plots/acoustic.h"
#include "plots/frd.h"
#include "plots/response.h"

namespace velkaron {

struct MeasuredCurves {
    Curve measured;    // "Measured (FILE)": the file on the plot grid
    Curve difference;  // "Measured minus PREDICTED": measured less predicted
    // 1 where the grid lies outside the file's range (drawn dashed).
    std::vector<char> extrapolated;
};

// The measurement and its difference from `predicted` (one phasor per grid
// point, normally a channel's acoustic sum) in a view: levels in dB (the
// difference in dB), phases in degrees (the difference wrapped to the range
// above -180 up to 180), group delays in ms (both from the phase on the
// grid). With smoothing (1/`smoothing` octave; 0: none) the file is averaged
// from its own points onto the grid (smoothedOnGrid) and the prediction on
// the grid, so that the difference is that of the curves as drawn.
MeasuredCurves measuredAgainst(const FrdData& measured, const std::vector<Phasor>& predicted,
                               const std::string& fileName, const std::string& predictedLabel, PlotQuantity quantity,
                               int smoothing);

// The measurement against a curve as the view draws it (a channel's sum,
// already smoothed as the view smooths it: the acoustic view smooths the
// driver files it is made of): the file smoothed from its own points, and
// the difference that of the two curves, point by point.
MeasuredCurves measuredAgainstCurve(const FrdData& measured, const Curve& predicted, const std::string& fileName,
                                    PlotQuantity quantity, int smoothing);

}  // namespace velkaron
