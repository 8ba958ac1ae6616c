/*
 * Models a loudspeaker for the loop tests by combining the crossover's computed series responses
 * with three analytic driver responses. A crossover state arrives as simulator JSON, is rebuilt
 * into a dump's text and loaded like a real dump into a Window. sumAt then weights each output
 * series by its driver's two-pole filters, level and offset delay. loudspeakerSum reads that sum
 * at one frequency, while loudspeakerImpulse samples it on an FFT grid, adds the flight delay and
 * inverts it into a tapered impulse response.
 */
#include "loudspeaker.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "device.h"
#include "dump.h"
#include "measure/fft.h"
#include "model/effects.h"
#include "model/reactions.h"
#include "model/routing.h"
#include "plots/acoustic.h"
#include "plots/response.h"
#include "readback/download.h"
#include "readback/dump.h"

namespace velkaron::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// s is j·hz/corner, so at hz equal to corner s = j and d = j/q, and either shape then has
// magnitude q: a Q of 0.6 gives about -4.4 dB. The high-pass numerator is s², the low-pass
// numerator is 1.
std::complex<double> twoPole(double hz, double corner, double q, bool high) {
    const std::complex<double> s(0, hz / corner);
    const std::complex<double> d = s * s + s / q + 1.0;
    return (high ? s * s : std::complex<double>(1, 0)) / d;
}

// Each series of `side` at the frequencies, and the driver it feeds.
std::vector<std::complex<double>> sumAt(const Window& w, int side, const DriverModels& drivers,
                                        const std::vector<double>& hz) {
    std::vector<float> f(hz.begin(), hz.end());
    const Response r = computeResponse(w, f);
    // Linked channels take the left response whatever side is asked for.
    const bool linked = channelsLinked(w);
    const int s = linked ? 0 : side;
    const ChannelResponse& channel = s == 0 ? r.left : r.right;
    const std::vector<Way> outputs = seriesOutputWays(w, s);
    std::vector<std::complex<double>> sum(hz.size());
    // Series and output ways are paired by index, stopping at the shorter of the two lists.
    for (std::size_t k = 0; k < outputs.size() && k < channel.series.size(); ++k) {
        const DriverModel& d = drivers[static_cast<std::size_t>(letterOf(outputs[k]))];
        // The polar term delays a driver with a positive offset, lagging its phase in proportion
        // to frequency, and leads one with a negative offset.
        for (std::size_t i = 0; i < hz.size(); ++i)
            sum[i] += channel.series[k].phasors[i] * driverResponse(d, hz[i]) *
                      std::polar(1.0, -2 * kPi * hz[i] * d.offsetMm / kSpeedOfSoundMmPerSecond);
    }
    return sum;
}

}  // namespace

DriverModels threeDrivers() {
    // The fields are, in order, high-pass Hz and Q, low-pass Hz and Q, dB and offset. The tweeter
    // has no low-pass, sits 20 mm in front and is 3 dB up; the midrange is 2 dB down and 35 mm
    // behind.
    return {DriverModel{70, 0.6, 2500, 0.6, 0, 0}, DriverModel{250, 0.6, 9000, 0.6, -2, 35},
            DriverModel{1400, 0.8, 0, 0.7, 3, -20}};
}

std::complex<double> driverResponse(const DriverModel& d, double hz) {
    // The level is taken as an amplitude, so -2 dB gives about 0.794. A zero corner leaves that
    // filter out.
    std::complex<double> h = std::pow(10.0, d.db / 20);
    if (d.highPassHz > 0) h *= twoPole(hz, d.highPassHz, d.highPassQ, true);
    if (d.lowPassHz > 0) h *= twoPole(hz, d.lowPassHz, d.lowPassQ, false);
    return h;
}

Window windowFromDump(const std::string& dump) {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    ConfigurationDump parsed;
    DumpFault fault;
    // A dump that fails to parse is ignored, leaving the fresh window as it was.
    if (parseDump(dump, parsed, fault)) loadConfiguration(w, parsed, fx);
    return w;
}

Window windowFromSimState(const std::string& stateJson) {
    // Parsed without exceptions: bad JSON yields a discarded value, and the factory state is
    // dumped instead.
    const nlohmann::json j = nlohmann::json::parse(stateJson, nullptr, false);
    sim::DeviceState state = sim::DeviceState::factory();
    if (!j.is_discarded()) {
        // Only string values are copied; missing keys or values of other types keep the factory's.
        auto text = [&](const nlohmann::json& o, const char* key, std::string& into) {
            if (o.contains(key) && o[key].is_string()) into = o[key].get<std::string>();
        };
        text(j, "input", state.general.input);
        text(j, "wayb", state.general.wayB);
        text(j, "wayc", state.general.wayC);
        text(j, "mode", state.general.mode);
        text(j, "remote", state.general.remote);
        for (std::size_t i = 0; i < sim::kWayCodes.size(); ++i) {
            const std::string code(sim::kWayCodes[i]);
            if (!j.contains(code)) continue;
            const nlohmann::json& o = j[code];
            sim::WayState& w = state.ways[i];
            text(o, "path", w.path);
            text(o, "hp", w.hp);
            text(o, "hp2", w.hpExtra);
            text(o, "lp", w.lp);
            text(o, "lp2", w.lpExtra);
            text(o, "svf1f", w.svf1f);
            text(o, "svf1q", w.svf1q);
            text(o, "svf2f", w.svf2f);
            text(o, "svf2q", w.svf2q);
            text(o, "ap", w.ap);
            text(o, "ap2", w.apExtra);
            text(o, "att", w.att);
            text(o, "boost", w.boost);
        }
    }
    std::string dump;
    // The lines are joined with CRLF so that they read as a dump received from the device.
    for (const std::string& line : sim::buildDump(state)) dump += line + "\r\n";
    return windowFromDump(dump);
}

std::complex<double> loudspeakerSum(const Window& w, int side, const DriverModels& drivers, double hz) {
    return sumAt(w, side, drivers, {hz}).front();
}

std::vector<float> loudspeakerImpulse(const Window& w, int side, const DriverModels& drivers, double rate,
                                      double flightSeconds, std::size_t taps) {
    // Sampled in frequency on a grid eight times the length, so that what
    // folds back in time is far down; then cut to `taps` with a taper.
    const std::size_t n = measure::fftSizeFor(taps * 8);
    std::vector<double> hz;
    // Bin k lies at rate·k/n; bin 0 is skipped, so the DC term stays zero.
    for (std::size_t k = 1; k <= n / 2; ++k) hz.push_back(rate * static_cast<double>(k) / static_cast<double>(n));
    const std::vector<std::complex<double>> sum = sumAt(w, side, drivers, hz);
    std::vector<std::complex<double>> spectrum(n / 2 + 1);
    for (std::size_t k = 1; k <= n / 2; ++k)
        spectrum[k] = sum[k - 1] * std::polar(1.0, -2 * kPi * hz[k - 1] * flightSeconds);
    // The Nyquist bin of a real signal must be real, so its imaginary part is dropped.
    spectrum[n / 2] = std::real(spectrum[n / 2]);
    std::vector<double> impulse(n);
    measure::RealFft(n).inverse(spectrum.data(), impulse.data());
    std::vector<float> out(taps);
    // A raised-cosine fade over the last quarter: with 2048 taps the gain runs from 1 at index
    // 1536 down to near 0 at 2047. Fewer than four taps give no taper, and the division by it is
    // never reached.
    const std::size_t taper = taps / 4;
    for (std::size_t i = 0; i < taps; ++i) {
        double g = 1.0;  // the inverse is scaled
        if (i >= taps - taper) g *= 0.5 * (1 + std::cos(kPi * static_cast<double>(i - (taps - taper)) / taper));
        out[i] = static_cast<float>(impulse[i] * g);
    }
    return out;
}

}  // namespace velkaron::test
