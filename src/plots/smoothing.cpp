#include "plots/smoothing.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velkaron {

namespace {

// The integral over [p, q] (log frequency) of one straight piece that runs
// from value vp at p to vq at q.
using PieceIntegral = std::function<double(double p, double q, double vp, double vq)>;

double straightPiece(double p, double q, double vp, double vq) {
    return (q - p) * (vp + vq) / 2;
}

// A level in dB that runs straight from vp to vq, integrated as power.
double powerPiece(double p, double q, double vp, double vq) {
    constexpr double c = 0.23025850929940458;  // ln(10) / 10: dB to the exponent of power
    const double x = c * (vq - vp);
    const double start = std::exp(c * vp);
    const double factor = std::abs(x) < 1e-12 ? 1.0 : std::expm1(x) / x;
    return (q - p) * start * factor;
}

// The average of each point's band, with `piece` integrating the straight
// pieces between points (over log frequency).
std::vector<double> bandAverages(const std::vector<double>& values, const std::vector<float>& hz, int fraction,
                                 const PieceIntegral& piece) {
    const std::size_t n = values.size();
    if (fraction <= 0 || n < 2 || hz.size() != n) return values;
    std::vector<double> u(n);
    for (std::size_t i = 0; i < n; ++i) u[i] = std::log(static_cast<double>(hz[i]));
    const double half = std::log(2.0) / (2.0 * fraction);
    std::vector<double> out(n);
    std::size_t first = 0;  // the first piece that may reach into the band; the bands move up with i
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::max(u[i] - half, u.front());
        const double b = std::min(u[i] + half, u.back());
        while (first + 1 < n - 1 && u[first + 1] <= a) ++first;
        double sum = 0;
        for (std::size_t k = first; k + 1 < n && u[k] < b; ++k) {
            const double p = std::max(a, u[k]);
            const double q = std::min(b, u[k + 1]);
            if (!(q > p)) continue;
            const double slope = (values[k + 1] - values[k]) / (u[k + 1] - u[k]);
            sum += piece(p, q, values[k] + slope * (p - u[k]), values[k] + slope * (q - u[k]));
        }
        out[i] = b > a ? sum / (b - a) : values[i];
    }
    return out;
}

double wrapDegrees(double d) {
    d = std::remainder(d, 360.0);  // -180 ... 180
    return d <= -180.0 ? d + 360.0 : d;
}

}  // namespace

const std::vector<SmoothingChoice>& smoothingChoices() {
    static const std::vector<SmoothingChoice> choices = {{0, "None"},         {48, "1/48 octave"}, {24, "1/24 octave"},
                                                         {12, "1/12 octave"}, {6, "1/6 octave"},   {3, "1/3 octave"}};
    return choices;
}

std::vector<double> smoothLevels(const std::vector<double>& db, const std::vector<float>& hz, int fraction) {
    std::vector<double> power = bandAverages(db, hz, fraction, powerPiece);
    if (fraction <= 0 || power.size() < 2 || hz.size() != db.size()) return db;
    for (double& p : power) p = 10.0 * std::log10(p);
    return power;
}

std::vector<double> smoothPhases(const std::vector<double>& degrees, const std::vector<float>& hz, int fraction) {
    if (fraction <= 0 || degrees.size() < 2 || hz.size() != degrees.size()) return degrees;
    std::vector<double> unwrapped(degrees);
    for (std::size_t i = 1; i < unwrapped.size(); ++i)
        unwrapped[i] = unwrapped[i - 1] + wrapDegrees(degrees[i] - degrees[i - 1]);
    std::vector<double> out = bandAverages(unwrapped, hz, fraction, straightPiece);
    for (double& d : out) d = wrapDegrees(d);
    return out;
}

std::vector<double> smoothValues(const std::vector<double>& values, const std::vector<float>& hz, int fraction) {
    return bandAverages(values, hz, fraction, straightPiece);
}

void smoothCurves(std::vector<Curve>& curves, PlotQuantity quantity, int fraction) {
    if (fraction <= 0) return;
    const std::vector<float>& grid = PlotFrequencies();
    for (Curve& c : curves) {
        switch (quantity) {
            case PlotQuantity::Magnitude:
                c.values = smoothLevels(c.values, grid, fraction);
                break;
            case PlotQuantity::Phase:
                c.values = smoothPhases(c.values, grid, fraction);
                break;
            case PlotQuantity::GroupDelay:
                c.values = smoothValues(c.values, grid, fraction);
                break;
        }
    }
}

}  // namespace velkaron
