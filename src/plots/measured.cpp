#include "plots/measured.h"

#include <cmath>

#include "plots/smoothing.h"

namespace velkaron {

namespace {

double wrapDegrees(double d) {
    d = std::remainder(d, 360.0);
    return d <= -180.0 ? d + 360.0 : d;
}

std::vector<double> viewValues(const std::vector<Phasor>& h, PlotQuantity quantity, int smoothing) {
    std::vector<double> values;
    switch (quantity) {
        case PlotQuantity::Magnitude:
            for (const Phasor& p : h) values.push_back(magnitudeDb(p));
            return smoothLevels(values, PlotFrequencies(), smoothing);
        case PlotQuantity::Phase:
            for (const Phasor& p : h) values.push_back(phaseDegrees(p));
            return smoothPhases(values, PlotFrequencies(), smoothing);
        case PlotQuantity::GroupDelay:
            for (double s : gridGroupDelaySeconds(h)) values.push_back(1000 * s);
            return smoothValues(values, PlotFrequencies(), smoothing);
    }
    return values;
}

}  // namespace

MeasuredCurves measuredAgainst(const DriverOnGrid& measured, const std::vector<Phasor>& predicted,
                               const std::string& fileName, const std::string& predictedLabel, PlotQuantity quantity,
                               int smoothing) {
    MeasuredCurves out;
    out.measured.label = "Measured (" + fileName + ")";
    out.difference.label = "Measured minus " + predictedLabel;
    out.measured.values = viewValues(measured.response, quantity, smoothing);
    out.extrapolated = measured.extrapolated;
    const std::vector<double> expected = viewValues(predicted, quantity, smoothing);
    const std::size_t n = std::min(out.measured.values.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double d = out.measured.values[i] - expected[i];
        out.difference.values.push_back(quantity == PlotQuantity::Phase ? wrapDegrees(d) : d);
    }
    return out;
}

}  // namespace velkaron
