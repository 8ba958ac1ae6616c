/*
 * Sets a measured FRD file against a predicted curve on the plot grid. measuredAgainst smooths the
 * predicted phasors on the grid, turns them into the view's values and passes them to
 * measuredAgainstCurve. measuredAgainstCurve smooths the file from its own points onto the grid,
 * converts it to the same view and subtracts point by point.
 */
#include "plots/measured.h"

#include <cmath>
#include <numbers>

#include "model/translation.h"
#include "plots/smoothing.h"

namespace velkaron {

namespace {

double wrapDegrees(double d) {
    // std::remainder gives a value from -180 to 180, and -180 is moved to 180: 540 gives -180,
    // which becomes 180.
    d = std::remainder(d, 360.0);
    return d <= -180.0 ? d + 360.0 : d;
}

std::vector<double> viewValues(const std::vector<Phasor>& h, PlotQuantity quantity) {
    std::vector<double> values;
    switch (quantity) {
        case PlotQuantity::Magnitude:
            for (const Phasor& p : h) values.push_back(magnitudeDb(p));
            break;
        case PlotQuantity::Phase:
            for (const Phasor& p : h) values.push_back(phaseDegrees(p));
            break;
        case PlotQuantity::GroupDelay:
            // The delay comes from the phase across the whole grid and is scaled from seconds to
            // milliseconds.
            for (double s : gridGroupDelaySeconds(h)) values.push_back(1000 * s);
            break;
    }
    return values;
}

// A response on the grid smoothed as a file is: level as power, phase
// unwrapped.
std::vector<Phasor> smoothedPhasors(const std::vector<Phasor>& h, int smoothing) {
    if (smoothing <= 0) return h;
    std::vector<double> db, degrees;
    for (const Phasor& p : h) {
        db.push_back(magnitudeDb(p));
        degrees.push_back(phaseDegrees(p));
    }
    db = smoothLevels(db, PlotFrequencies(), smoothing);
    degrees = smoothPhases(degrees, PlotFrequencies(), smoothing);
    std::vector<Phasor> out;
    for (std::size_t i = 0; i < h.size(); ++i)
        out.push_back(std::polar(std::pow(10.0, db[i] / 20), degrees[i] * std::numbers::pi / 180));
    return out;
}

}  // namespace

MeasuredCurves measuredAgainst(const FrdData& measured, const std::vector<Phasor>& predicted,
                               const std::string& fileName, const std::string& predictedLabel, PlotQuantity quantity,
                               int smoothing) {
    // The file is smoothed from its own points, the prediction on the grid.
    const Curve expected{predictedLabel, viewValues(smoothedPhasors(predicted, smoothing), quantity)};
    return measuredAgainstCurve(measured, expected, fileName, quantity, smoothing);
}

MeasuredCurves measuredAgainstCurve(const FrdData& measured, const Curve& predicted, const std::string& fileName,
                                    PlotQuantity quantity, int smoothing) {
    MeasuredCurves out;
    out.measured.label = fillText(trText("Plots", "Measured (%1)"), {fileName});
    out.difference.label = fillText(trText("Plots", "Measured minus %1"), {predicted.label});
    const DriverOnGrid onGrid = smoothedOnGrid(measured, smoothing);
    out.measured.values = viewValues(onGrid.response, quantity);
    out.extrapolated = onGrid.extrapolated;
    // Only the points present in both curves get a difference; any extra points of the longer
    // curve get none.
    const std::size_t n = std::min(out.measured.values.size(), predicted.values.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double d = out.measured.values[i] - predicted.values[i];
        // Only phase differences are wrapped: 170 measured against -170 predicted gives -20, not
        // 340. Levels and delays subtract directly.
        out.difference.values.push_back(quantity == PlotQuantity::Phase ? wrapDegrees(d) : d);
    }
    return out;
}

}  // namespace velkaron
