#include "plots/smoothing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "model/translation.h"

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

// The average over the band [a, b] (in ln f, within the data) of the
// straight pieces between the points at u, `piece` integrating each; `first`
// is a piece at or before a.
double bandAverage(const std::vector<double>& values, const std::vector<double>& u, double a, double b,
                   std::size_t first, const PieceIntegral& piece) {
    const std::size_t n = values.size();
    double sum = 0;
    for (std::size_t k = first; k + 1 < n && u[k] < b; ++k) {
        const double p = std::max(a, u[k]);
        const double q = std::min(b, u[k + 1]);
        if (!(q > p)) continue;
        const double slope = (values[k + 1] - values[k]) / (u[k + 1] - u[k]);
        sum += piece(p, q, values[k] + slope * (p - u[k]), values[k] + slope * (q - u[k]));
    }
    return sum / (b - a);
}

// The band averages of the data (`values` at ln f = u) around each centre
// (ascending ln f): the band is cut to the data; a band that misses the data
// altogether takes the nearer end value, as the average of a band holding
// only that value (`piece` over a unit width).
std::vector<double> bandAverages(const std::vector<double>& values, const std::vector<double>& u,
                                 const std::vector<double>& centres, int fraction, const PieceIntegral& piece) {
    const std::size_t n = values.size();
    const double half = std::log(2.0) / (2.0 * fraction);
    std::vector<double> out;
    out.reserve(centres.size());
    std::size_t first = 0;  // the bands move up with the centres
    for (double centre : centres) {
        const double a = std::max(centre - half, u.front());
        const double b = std::min(centre + half, u.back());
        if (!(b > a)) {
            const double end = centre < u.front() ? values.front() : values.back();
            out.push_back(piece(0, 1, end, end));
            continue;
        }
        while (first + 1 < n - 1 && u[first + 1] <= a) ++first;
        out.push_back(bandAverage(values, u, a, b, first, piece));
    }
    return out;
}

std::vector<double> logOf(const std::vector<float>& hz) {
    std::vector<double> u;
    u.reserve(hz.size());
    for (float f : hz) u.push_back(std::log(static_cast<double>(f)));
    return u;
}

// Each point's own band.
std::vector<double> ownBands(const std::vector<double>& values, const std::vector<float>& hz, int fraction,
                             const PieceIntegral& piece) {
    if (fraction <= 0 || values.size() < 2 || hz.size() != values.size()) return values;
    const std::vector<double> u = logOf(hz);
    return bandAverages(values, u, u, fraction, piece);
}

std::vector<double> unwrappedDegrees(const std::vector<double>& degrees);

double wrapDegrees(double d) {
    d = std::remainder(d, 360.0);  // -180 ... 180
    return d <= -180.0 ? d + 360.0 : d;
}

std::vector<double> unwrappedDegrees(const std::vector<double>& degrees) {
    std::vector<double> unwrapped(degrees);
    for (std::size_t i = 1; i < unwrapped.size(); ++i)
        unwrapped[i] = unwrapped[i - 1] + wrapDegrees(degrees[i] - degrees[i - 1]);
    return unwrapped;
}

}  // namespace

const std::vector<SmoothingChoice>& smoothingChoices() {
    static const std::vector<SmoothingChoice> choices = {
        {0, VK_TRANSLATE_NOOP("Panels", "None")},         {48, VK_TRANSLATE_NOOP("Panels", "1/48 octave")},
        {24, VK_TRANSLATE_NOOP("Panels", "1/24 octave")}, {12, VK_TRANSLATE_NOOP("Panels", "1/12 octave")},
        {6, VK_TRANSLATE_NOOP("Panels", "1/6 octave")},   {3, VK_TRANSLATE_NOOP("Panels", "1/3 octave")}};
    return choices;
}

std::vector<double> smoothLevels(const std::vector<double>& db, const std::vector<float>& hz, int fraction) {
    if (fraction <= 0 || db.size() < 2 || hz.size() != db.size()) return db;
    std::vector<double> power = ownBands(db, hz, fraction, powerPiece);
    for (double& p : power) p = 10.0 * std::log10(p);
    return power;
}

std::vector<double> smoothPhases(const std::vector<double>& degrees, const std::vector<float>& hz, int fraction) {
    if (fraction <= 0 || degrees.size() < 2 || hz.size() != degrees.size()) return degrees;
    std::vector<double> out = ownBands(unwrappedDegrees(degrees), hz, fraction, straightPiece);
    for (double& d : out) d = wrapDegrees(d);
    return out;
}

std::vector<double> smoothValues(const std::vector<double>& values, const std::vector<float>& hz, int fraction) {
    return ownBands(values, hz, fraction, straightPiece);
}

DriverOnGrid smoothedOnGrid(const FrdData& frd, int fraction, const std::vector<float>& grid) {
    if (fraction <= 0 || frd.hz.size() < 2) return driverOnGrid(frd, grid);
    DriverOnGrid out;
    out.minimumPhase = frd.minimumPhase;
    std::vector<double> u;
    u.reserve(frd.hz.size());
    for (double f : frd.hz) u.push_back(std::log(f));
    const std::vector<double> centres = logOf(grid);
    std::vector<double> power = bandAverages(frd.db, u, centres, fraction, powerPiece);
    const std::vector<double> phase = bandAverages(frd.degrees, u, centres, fraction, straightPiece);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        out.response.push_back(std::polar(std::sqrt(power[i]), phase[i] * std::numbers::pi / 180.0));
        const double f = grid[i];
        out.extrapolated.push_back(f < frd.hz.front() || f > frd.hz.back() ? 1 : 0);
    }
    // The slopes of the smoothed level and phase over omega, for the group
    // delay: from the neighbouring grid points inside the file's range
    // (one-sided at its ends), 0 where the end values hold.
    const std::size_t n = grid.size();
    out.logSlope.assign(n, Phasor(0, 0));
    for (std::size_t i = 0; i < n; ++i) {
        if (out.extrapolated[i]) continue;
        const std::size_t lo = i > 0 && !out.extrapolated[i - 1] ? i - 1 : i;
        const std::size_t hi = i + 1 < n && !out.extrapolated[i + 1] ? i + 1 : i;
        if (lo == hi || !(power[lo] > 0) || !(power[hi] > 0)) continue;
        const double dOmega = 2 * std::numbers::pi * (static_cast<double>(grid[hi]) - grid[lo]);
        out.logSlope[i] = Phasor(0.5 * std::log(power[hi] / power[lo]) / dOmega,
                                 (phase[hi] - phase[lo]) * std::numbers::pi / 180.0 / dOmega);
    }
    return out;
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
