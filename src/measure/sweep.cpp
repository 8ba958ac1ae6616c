/*
 * Builds the exponential sweep a measurement plays and its inverse filter, checks sweep settings
 * and converts between dBFS and gain. sweepSettingsError reports the first broken rule as a
 * translated sentence. makeSweep clamps the top frequency by the same rule and samples the sweep.
 * In the same pass it fills the inverse in reverse order. It also keeps the time constant that
 * harmonicAdvanceSeconds turns into harmonic offsets.
 */
#include "measure/sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "model/translation.h"

namespace velkaron::measure {

namespace {

// %g keeps six significant digits, so 48000 prints as 48000, 0.1 as 0.1 and 1234567 as
// 1.23457e+06.
std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// A raised-cosine ramp. The clamp holds any input outside 0..1 at the end values, so a fade never
// overshoots 1.
double halfHann(double x) {  // 0 at x = 0, 1 at x = 1
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

}  // namespace

double dbfsToGain(double dbfs) {
    return std::pow(10.0, dbfs / 20.0);
}

double gainToDbfs(double gain) {
    // Zero, negative and NaN gains all give -1000 instead of minus infinity.
    return gain > 0 ? 20.0 * std::log10(gain) : -1000.0;
}

// Each test is a negated range, so a NaN field fails it, and the first failing test is the one
// reported. With the defaults the top is min(24000, 0.96 x 24000) = 23040 Hz, well over twice 10
// Hz. A start of 15000 Hz would fail, since 30000 > 23040.
std::string sweepSettingsError(const SweepSettings& s, double levelLimitDbfs) {
    if (!(s.rate >= 8000 && s.rate <= 384000))
        return fillText(trText("Measure", "The sample rate, %1 Hz, is not one a sweep can use."), {number(s.rate)});
    if (!(s.startHz >= 1))
        return fillText(trText("Measure", "The sweep's start, %1 Hz, is below 1 Hz."), {number(s.startHz)});
    const double top = std::min(s.endHz, kTopOfNyquist * s.rate / 2);
    if (!(top >= s.startHz * 2))
        return fillText(trText("Measure", "The sweep's range, %1 to %2 Hz, is less than an octave at %3 Hz."),
                        {number(s.startHz), number(s.endHz), number(s.rate)});
    if (!(s.seconds >= 0.1 && s.seconds <= 60))
        return fillText(trText("Measure", "The sweep's length, %1 s, is not from 0.1 to 60 s."), {number(s.seconds)});
    if (!(s.levelDbfs <= levelLimitDbfs))
        return fillText(trText("Measure", "The sweep's level, %1 dBFS, is above the limit of %2 dBFS."),
                        {number(s.levelDbfs), number(levelLimitDbfs)});
    if (!(s.levelDbfs >= -100))
        return fillText(trText("Measure", "The sweep's level, %1 dBFS, is too low to measure with."),
                        {number(s.levelDbfs)});
    if (!(s.fadeInOctaves >= 0 && s.fadeOutOctaves >= 0)) return trText("Measure", "The sweep's fades are negative.");
    return {};
}

double harmonicAdvanceSeconds(double timeConstant, int k) {
    // With the defaults L is about 0.388 s, so the second harmonic lies about 0.269 s ahead. k = 1
    // gives 0.
    return timeConstant * std::log(static_cast<double>(k));
}

double harmonicAdvanceSeconds(const Sweep& sweep, int k) {
    return harmonicAdvanceSeconds(sweep.timeConstant, k);
}

Sweep makeSweep(SweepSettings s) {
    s.endHz = std::min(s.endHz, kTopOfNyquist * s.rate / 2);
    Sweep sweep;
    // A negative length gives zero frames. The duration comes from the rounded frame count, so L
    // matches the samples actually made.
    const std::size_t frames = static_cast<std::size_t>(std::llround(std::max(s.seconds, 0.0) * s.rate));
    const double duration = static_cast<double>(frames) / s.rate;
    const double octaves = std::log2(s.endHz / s.startHz);
    const double L = duration / std::log(s.endHz / s.startHz);
    sweep.timeConstant = L;
    sweep.settings = s;
    const double amplitude = dbfsToGain(s.levelDbfs);
    // Fades are capped at half the octave span and then turned into seconds. With the defaults
    // (about 11.17 octaves over 3 s) the fade-in lasts about 0.134 s and the fade-out about 0.022
    // s.
    const double fadeIn = std::min(s.fadeInOctaves, octaves / 2) / octaves * duration;
    const double fadeOut = std::min(s.fadeOutOctaves, octaves / 2) / octaves * duration;
    sweep.signal.resize(frames);
    sweep.inverse.resize(frames);
    // The inverse's weight e^(t/L) makes up for the sweep's energy falling
    // as 1/f; with the stationary-phase spectrum of the sweep,
    // |X(f)|^2 = (rate A)^2 L / (4 f), the product of the two spectra is
    // (rate A)^2 L c / (4 f1), which c makes 1.
    const double c = 4.0 * s.startHz / (s.rate * s.rate * amplitude * amplitude * L);
    for (std::size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / s.rate;
        // expm1 makes the phase exactly 0 at t = 0 and keeps it accurate just after. The phase's
        // rate of change over 2 pi is f1 e^(t/L).
        const double phase = 2.0 * std::numbers::pi * s.startHz * L * std::expm1(t / L);
        double envelope = 1.0;
        // The > 0 guards avoid dividing by a zero fade length when a fade is set to 0 octaves.
        if (fadeIn > 0 && t < fadeIn) envelope *= halfHann(t / fadeIn);
        if (fadeOut > 0 && duration - t < fadeOut) envelope *= halfHann((duration - t) / fadeOut);
        const double x = amplitude * envelope * std::sin(phase);
        sweep.signal[n] = static_cast<float>(x);
        // Writing from the end reverses the inverse in the same pass. It uses the double x,
        // envelope included, not the float stored in signal.
        sweep.inverse[frames - 1 - n] = c * std::exp(t / L) * x;
    }
    return sweep;
}

}  // namespace velkaron::measure
