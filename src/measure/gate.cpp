/*
 * Finds a window around the impulse response's direct sound and turns the windowed samples into a
 * complex response on a log frequency grid. findGate places the peak, then the end (a fixed
 * length, or just before the first reflection found by an envelope test), then the lead-in start.
 * gateWindow gives half Hann rise and taper weights for [start, end). gatedResponse hands those
 * weights to spectrumAt, which zero-pads, runs the real FFT and interpolates between bins after
 * taking out the chosen delay's phase; logGrid supplies the frequencies.
 */
#include "measure/gate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "measure/fft.h"

namespace velkaron::measure {

namespace {

// The clamp holds arguments outside 0..1 at the end values; x = 0.5 gives 0.5.
double halfHann(double x) {  // 0 at x = 0, 1 at x = 1
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Negative durations count as zero, and the result is rounded to the nearest frame: 0.25 ms at
// 48000 Hz is 12 frames.
std::size_t framesOf(double ms, double rate) {
    return static_cast<std::size_t>(std::llround(std::max(ms, 0.0) * rate / 1000.0));
}

}  // namespace

Gate findGate(const ImpulseResponse& ir, const GateSettings& settings) {
    Gate gate;
    const std::size_t size = ir.samples.size();
    gate.peak = directPeak(ir);
    const double peak = std::abs(ir.samples[gate.peak]);
    if (settings.ms > 0) {
        // At least one frame past the peak, cut at the response's length: 5 ms at 48 kHz from a
        // peak at 1000 ends at 1240.
        gate.end = std::min(size, gate.peak + std::max<std::size_t>(1, framesOf(settings.ms, ir.rate)));
    } else {
        gate.automatic = true;
        // Without a reflection: as a room measurement's window, 500 ms,
        // which keeps the noise of the rest out.
        gate.end = std::min(size, gate.peak + framesOf(kLongestAutomaticGateMs, ir.rate));
        // The direct sound is over once its envelope (the largest magnitude
        // within 0.25 ms either side) has fallen under half the threshold;
        // the first sample after that at the threshold is the reflection.
        const double threshold = peak * std::pow(10.0, settings.reflectionDb / 20.0);
        // The direct sound ends only after 2 * reach samples in a row (0.5 ms, 24 at 48 kHz) stay
        // under half the threshold. With -20 dB the threshold is 0.1 of the peak and its half is
        // 0.05.
        const std::size_t reach = std::max<std::size_t>(1, framesOf(0.25, ir.rate));
        bool over = false;
        std::size_t quietFrom = gate.peak;
        for (std::size_t i = gate.peak + 1; i < gate.end; ++i) {
            const double a = std::abs(ir.samples[i]);
            if (!over) {
                // Each loud sample pushes the quiet stretch's start past itself, so the count of
                // quiet samples restarts.
                if (a >= threshold / 2) quietFrom = i + 1;
                if (i >= quietFrom + 2 * reach) over = true;
                continue;
            }
            if (a >= threshold) {
                // Back to where it rose from the quiet, less a margin for
                // the reflection's own band-limited rise.
                gate.reflectionFound = true;
                gate.reflection = i;
                const std::size_t margin = std::max<std::size_t>(1, framesOf(0.1, ir.rate));
                // The margin is 0.1 ms, 5 frames at 48 kHz: a reflection at 3000 ends the gate at
                // 2995. min(i, margin) keeps the subtraction from wrapping, and the max keeps at
                // least one sample after the peak.
                gate.end = std::max(gate.peak + 1, i - std::min(i, margin));
                break;
            }
        }
    }
    gate.ms = static_cast<double>(gate.end - gate.peak) * 1000.0 / ir.rate;
    double leadMs = settings.leadMs;
    // The negated test also sends NaN to the automatic lead. A 20 ms gate opens 5 ms early, unless
    // half of harmonicAdvanceSeconds for order 2 is smaller.
    if (!(leadMs > 0)) {
        const double harmonicMs = harmonicAdvanceSeconds(ir.timeConstant, 2) * 1000.0 / 2;
        leadMs = std::min({gate.ms / 4, 125.0, harmonicMs});
    }
    // The start is held at sample 0 when the lead reaches further back than the response.
    gate.start = gate.peak - std::min(gate.peak, framesOf(leadMs, ir.rate));
    return gate;
}

std::vector<double> gateWindow(const Gate& gate, double rate, const GateSettings& settings) {
    std::vector<double> w(gate.end - gate.start, 1.0);
    const std::size_t rise = gate.peak - gate.start;
    // The rise runs from 0 at the start to just under 1 at the sample before the peak.
    for (std::size_t i = 0; i < rise; ++i) w[i] = halfHann(static_cast<double>(i) / static_cast<double>(rise));
    const std::size_t after = gate.end - gate.peak;
    // fall never exceeds the samples from the peak on, so the taper cannot overlap the rise.
    const std::size_t fall =
        std::min(after, static_cast<std::size_t>(std::llround(settings.taperFraction * static_cast<double>(after))));
    for (std::size_t i = 0; i < fall; ++i)
        w[w.size() - 1 - i] = halfHann((static_cast<double>(i) + 0.5) / static_cast<double>(fall));
    (void)rate;
    return w;
}

std::vector<std::complex<double>> spectrumAt(const std::vector<double>& samples, std::size_t first, std::size_t count,
                                             const std::vector<double>& window, double rate,
                                             const std::vector<double>& hz, double timeIndex) {
    // A power of two of at least 65536 and at least twice the count: 48000 samples give 131072.
    const std::size_t n = fftSizeFor(std::max<std::size_t>(count * 2, 65536));
    std::vector<double> buffer(n, 0.0);
    // Samples past the end of `samples` stay zero in the buffer.
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i)
        buffer[i] = samples[first + i] * (window.empty() ? 1.0 : window[i]);
    std::vector<std::complex<double>> spectrum(n / 2 + 1);
    RealFft fft(n);
    fft.forward(buffer.data(), spectrum.data());
    // The phase relative to `timeIndex`: the buffer starts at `first`.
    const double shift = timeIndex - static_cast<double>(first);
    std::vector<std::complex<double>> out;
    out.reserve(hz.size());
    for (double f : hz) {
        // Fractional bin, clamped to Nyquist: 1000 Hz at 48 kHz with n = 131072 lies at 2730.67,
        // so k = 2730 and t = 0.67.
        const double position = std::clamp(f * static_cast<double>(n) / rate, 0.0, static_cast<double>(n / 2));
        // Capping k at n/2 - 1 keeps bin k + 1 in range; at Nyquist t becomes 1 and only bin n/2
        // counts.
        const std::size_t k = std::min(static_cast<std::size_t>(position), n / 2 - 1);
        const double t = position - static_cast<double>(k);
        // Interpolated with the delay taken out first, so that a response
        // that turns fast stays smooth between bins.
        const auto aligned = [&](std::size_t bin) {
            // This rotation undoes a delay of `shift` samples counted from the buffer's start.
            const double a = 2.0 * std::numbers::pi * static_cast<double>(bin) * shift / static_cast<double>(n);
            return spectrum[bin] * std::polar(1.0, a);
        };
        out.push_back(aligned(k) * (1 - t) + aligned(k + 1) * t);
    }
    return out;
}

FrequencyResponse gatedResponse(const ImpulseResponse& ir, const Gate& gate, const std::vector<double>& hz,
                                double delaySeconds, const GateSettings& settings) {
    FrequencyResponse r;
    r.hz = hz;
    r.delaySeconds = delaySeconds;
    const std::vector<double> w = gateWindow(gate, ir.rate, settings);
    r.h = spectrumAt(ir.samples, gate.start, gate.end - gate.start, w, ir.rate, hz,
                     static_cast<double>(ir.zero) + delaySeconds * ir.rate);
    return r;
}

std::vector<double> logGrid(double fromHz, double toHz, int perOctave) {
    std::vector<double> grid;
    // Empty for a non-positive start, a reversed range or fewer than one point an octave.
    if (!(fromHz > 0) || !(toHz >= fromHz) || perOctave < 1) return grid;
    const double octaves = std::log2(toHz / fromHz);
    // The small bias keeps an exact whole number of steps from gaining one: 20 to 20000 Hz at 48
    // an octave is 478.3, so 479 steps and 480 points.
    const std::size_t steps = static_cast<std::size_t>(std::ceil(octaves * perOctave - 1e-9));
    for (std::size_t i = 0; i <= steps; ++i)
        grid.push_back(i == steps ? toHz : fromHz * std::exp2(static_cast<double>(i) / perOctave));
    return grid;
}

}  // namespace velkaron::measure
