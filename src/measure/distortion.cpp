#include "measure/distortion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "measure/gate.h"

namespace velkaron::measure {

namespace {

// A window over [first, first + count) that rises and falls as half Hann
// windows over a tenth of its length at either end.
std::vector<double> taperedWindow(std::size_t count) {
    std::vector<double> w(count, 1.0);
    const std::size_t edge = std::max<std::size_t>(1, count / 10);
    for (std::size_t i = 0; i < edge && i < count; ++i) {
        const double v =
            0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(i) + 0.5) / static_cast<double>(edge));
        w[i] *= v;
        w[count - 1 - i] *= v;
    }
    return w;
}

}  // namespace

std::vector<HarmonicDistortion> harmonicDistortion(const ImpulseResponse& ir, const std::vector<double>& hz,
                                                   int highestOrder) {
    std::vector<HarmonicDistortion> out;
    const double peak = static_cast<double>(directPeak(ir));
    const double L = ir.timeConstant * ir.rate;  // in samples
    const auto at = [&](int k) { return peak - L * std::log(static_cast<double>(k)); };
    // The k-th window runs from half way to the (k+1)-th response to half
    // way to the (k-1)-th; the fundamental's as far after its peak as
    // before.
    const auto spectrum = [&](int k, const std::vector<double>& frequencies) {
        const double from = (at(k) + at(k + 1)) / 2;
        const double to = k == 1 ? 2 * peak - from : (at(k) + at(k - 1)) / 2;
        const double first = std::clamp(std::floor(from), 0.0, static_cast<double>(ir.samples.size()));
        const double last = std::clamp(std::ceil(to), first, static_cast<double>(ir.samples.size()));
        const std::size_t count = static_cast<std::size_t>(last - first);
        return spectrumAt(ir.samples, static_cast<std::size_t>(first), count, taperedWindow(count), ir.rate,
                          frequencies, at(k));
    };
    const std::vector<std::complex<double>> fundamental = spectrum(1, hz);
    for (int k = 2; k <= highestOrder; ++k) {
        HarmonicDistortion d;
        d.order = k;
        std::vector<double> harmonicHz;
        std::vector<std::size_t> index;
        for (std::size_t i = 0; i < hz.size(); ++i)
            if (hz[i] >= ir.fullFromHz && hz[i] * k <= ir.fullToHz) {
                harmonicHz.push_back(hz[i] * k);
                index.push_back(i);
            }
        const std::vector<std::complex<double>> harmonic = spectrum(k, harmonicHz);
        for (std::size_t j = 0; j < index.size(); ++j) {
            const double f = std::abs(fundamental[index[j]]);
            if (!(f > 0)) continue;
            d.hz.push_back(hz[index[j]]);
            d.db.push_back(20.0 * std::log10(std::max(std::abs(harmonic[j]), 1e-30) / f));
        }
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace velkaron::measure
