#include "measure/deconvolve.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "measure/fft.h"

namespace velkaron::measure {

namespace {

// The regularisation's weight at `hz`: 0 within the sweep's range, rising
// to 1 over `edge` octaves outside it. The weighting has no phase, so its
// response rings before the peak as long as after: the wider the edge, the
// shorter that ringing, which a gate opening just before the peak cuts.
double outOfBand(double hz, double startHz, double endHz, double edge) {
    double octaves = 0;
    if (hz < startHz) octaves = hz > 0 ? std::log2(startHz / hz) : edge;
    if (hz > endHz) octaves = std::log2(hz / endHz);
    const double x = std::clamp(octaves / edge, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(3.141592653589793 * x);
}

constexpr double kEdgeOctaves = 1.0;

}  // namespace

ImpulseResponse deconvolve(const Sweep& sweep, std::span<const float> recorded, std::span<const float> reference) {
    ImpulseResponse ir;
    const SweepSettings& s = sweep.settings;
    ir.rate = s.rate;
    ir.timeConstant = sweep.timeConstant;
    ir.startHz = s.startHz;
    ir.endHz = s.endHz;
    const double octaves = std::log2(s.endHz / s.startHz);
    ir.fullFromHz = s.startHz * std::exp2(std::min(s.fadeInOctaves, octaves / 2));
    ir.fullToHz = s.endHz / std::exp2(std::min(s.fadeOutOctaves, octaves / 2));
    ir.referenced = !reference.empty();
    // Room before time zero for the harmonics' responses up to the 4th
    // (the 3rd's window reaches half way to it), at most the sweep's length.
    const std::size_t before = std::min<std::size_t>(
        static_cast<std::size_t>(std::ceil(harmonicAdvanceSeconds(sweep, 5) * s.rate)) + 64, sweep.signal.size());
    const std::size_t length = std::max({recorded.size(), reference.size(), sweep.signal.size()});
    const std::size_t n = fftSizeFor(length + before);
    const std::size_t bins = n / 2 + 1;

    RealFft fft(n);
    std::vector<double> buffer(n, 0.0);
    std::vector<std::complex<double>> mic(bins), ref(bins);
    std::copy(recorded.begin(), recorded.end(), buffer.begin());
    fft.forward(buffer.data(), mic.data());
    std::fill(buffer.begin(), buffer.end(), 0.0);
    if (ir.referenced)
        std::copy(reference.begin(), reference.end(), buffer.begin());
    else
        std::copy(sweep.signal.begin(), sweep.signal.end(), buffer.begin());
    fft.forward(buffer.data(), ref.data());

    // The mean power of the reference within the range sets the scale of
    // the regularisation: negligible inside, as strong as the reference's
    // mean outside.
    const double binHz = s.rate / static_cast<double>(n);
    double power = 0;
    std::size_t inBand = 0;
    for (std::size_t k = 0; k < bins; ++k) {
        const double hz = binHz * static_cast<double>(k);
        if (hz >= s.startHz && hz <= s.endHz) {
            power += std::norm(ref[k]);
            ++inBand;
        }
    }
    power = inBand > 0 ? power / static_cast<double>(inBand) : 1.0;
    if (!(power > 0)) power = 1.0;
    for (std::size_t k = 0; k < bins; ++k) {
        const double hz = binHz * static_cast<double>(k);
        const bool in = hz >= s.startHz && hz <= s.endHz;
        const double epsilon = power * (1e-12 + (in ? 0.0 : outOfBand(hz, s.startHz, s.endHz, kEdgeOctaves)));
        mic[k] = mic[k] * std::conj(ref[k]) / (std::norm(ref[k]) + epsilon);
    }
    fft.inverse(mic.data(), buffer.data());

    ir.samples.resize(n);
    ir.zero = before;
    std::copy(buffer.end() - static_cast<std::ptrdiff_t>(before), buffer.end(), ir.samples.begin());
    std::copy(buffer.begin(), buffer.end() - static_cast<std::ptrdiff_t>(before),
              ir.samples.begin() + static_cast<std::ptrdiff_t>(before));
    return ir;
}

std::size_t directPeak(const ImpulseResponse& ir) {
    const double advance = harmonicAdvanceSeconds(ir.timeConstant, 2) * ir.rate;
    const std::size_t from = ir.zero - std::min(ir.zero, static_cast<std::size_t>(advance / 2));
    std::size_t best = std::min(ir.zero, ir.samples.size());
    double largest = -1;
    for (std::size_t i = from; i < ir.samples.size(); ++i) {
        const double a = std::abs(ir.samples[i]);
        if (a > largest) {
            largest = a;
            best = i;
        }
    }
    return best;
}

double arrivalSeconds(const ImpulseResponse& ir) {
    // The peak of the band-limited response between the samples: the
    // samples around it interpolated with sinc, the largest magnitude
    // sought within a sample either side (a grid of twentieths, then
    // golden sections).
    const std::size_t p = directPeak(ir);
    const std::ptrdiff_t reach = 64;
    const auto at = [&](double t) {
        double sum = 0;
        const std::ptrdiff_t centre = static_cast<std::ptrdiff_t>(p);
        for (std::ptrdiff_t n = centre - reach; n <= centre + reach; ++n) {
            if (n < 0 || n >= static_cast<std::ptrdiff_t>(ir.samples.size())) continue;
            const double x = t - static_cast<double>(n);
            const double sinc = std::abs(x) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            sum += ir.samples[static_cast<std::size_t>(n)] * sinc;
        }
        return std::abs(sum);
    };
    double best = static_cast<double>(p), bestValue = at(best);
    for (int i = -20; i <= 20; ++i) {
        const double t = static_cast<double>(p) + i / 20.0;
        const double v = at(t);
        if (v > bestValue) {
            bestValue = v;
            best = t;
        }
    }
    double lo = best - 0.05, hi = best + 0.05;
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 30; ++i) {
        const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        if (at(a) > at(b))
            hi = b;
        else
            lo = a;
    }
    return ((lo + hi) / 2 - static_cast<double>(ir.zero)) / ir.rate;
}

}  // namespace velkaron::measure
