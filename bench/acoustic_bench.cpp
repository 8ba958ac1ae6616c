// Driver files and the acoustic response: reading a 100,000-line FRD file
// (with a phase column, and without one so that the minimum phase is
// derived) and the acoustic part of a plot refresh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "model/reactions.h"
#include "plots/acoustic.h"
#include "plots/frd.h"
#include "plots/response.h"

using namespace velkaron;

namespace {

// Every message the benchmarked code raises is swallowed by an empty notify, so the timed loops
// print nothing.
class QuietEffects : public RecordingEffects {
public:
    void notify(const Message&) override {}
};

// A measurement-like file: 100,000 points from 2 Hz to 24 kHz, a header,
// CR LF line ends.
std::string frdText(bool phase) {
    // The header is written even when the phase column is left out, so both texts start with the
    // same non-numeric line.
    std::string out = "* Freq(Hz) SPL(dB) Phase(degrees)\r\n";
    const int points = 100000;
    char line[96];
    for (int i = 0; i < points; ++i) {
        // The frequencies are spaced logarithmically: i = 0 gives 2 Hz and i = 99,999 gives 2 ×
        // 12000 = 24,000 Hz, each point a fixed ratio above the last.
        const double f = 2.0 * std::pow(12000.0, static_cast<double>(i) / (points - 1));
        const double x = f / 50.0;
        // This is a second-order high-pass at 50 Hz with Q 0.7, plus a ripple of up to ±1 dB from
        // the sine. At 50 Hz, x = 1, giving 20·log10(0.7) ≈ −3.1 dB plus sin(1/6) ≈ 0.17, about
        // −2.9 dB.
        const double db = 20 * std::log10(x * x / std::hypot(1 - x * x, x / 0.7)) + std::sin(f / 300.0);
        // In degrees, x near 0 gives 0 and x = 1 gives 180 − 90 − 180 = −90. As x grows the value
        // falls toward −180.
        const double deg = std::fmod(180 - std::atan2(x / 0.7, 1 - x * x) * 180 / 3.14159265358979, 360.0) - 180;
        if (phase)
            std::snprintf(line, sizeof line, "%.6f %.4f %.4f\r\n", f, db, deg);
        else
            std::snprintf(line, sizeof line, "%.6f %.4f\r\n", f, db);
        // Each line is at most about 35 characters, so the 96-byte buffer never truncates.
        out += line;
    }
    return out;
}

void BM_ReadFrd100kLines(benchmark::State& state) {
    // The text is built once, outside the loop, so only the parse and the move onto the grid are
    // timed.
    const std::string text = frdText(state.range(0) != 0);
    for (auto _ : state) {
        FrdData data;
        FrdError error;
        if (!parseFrd(text, data, error)) state.SkipWithError(error.reason.c_str());
        // The timed work includes driverOnGrid, not just the parse.
        const DriverOnGrid grid = driverOnGrid(data);
        benchmark::DoNotOptimize(grid.response.data());
    }
    state.SetLabel(state.range(0) ? "with phase" : "no phase: minimum phase derived");
}
// Arg(1) runs the file with phase, Arg(0) the one without.
BENCHMARK(BM_ReadFrd100kLines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_AcousticRefresh(benchmark::State& state) {
    QuietEffects fx;
    Window w = freshWindow(fx);
    FrdData data;
    FrdError error;
    // All setup, including this parse, happens before the timed loop.
    parseFrd(frdText(true), data, error);
    // A single shared, immutable DriverOnGrid serves every way, so the setup copies no driver data
    // per way.
    const auto driver = std::make_shared<const DriverOnGrid>(driverOnGrid(data));
    WayDrivers drivers;
    for (WayDriver& d : drivers) {
        d.driver = driver;
        d.offsetMm = 20;
    }
    const PlotView view{PlotQuantity::Magnitude, true};
    for (auto _ : state) {
        // Both computeResponse and acousticResponse run inside the loop, so each iteration pays
        // for the electrical response as well as the acoustic sum.
        const AcousticResponse a = acousticResponse(w, computeResponse(w), drivers);
        // Side 0 draws the left channel's curves and side 1 the right's.
        for (int side = 0; side < 2; ++side) {
            const std::vector<Curve> curves =
                channelCurves(side == 0 ? a.response.left : a.response.right, sumLabel(side, false), view);
            benchmark::DoNotOptimize(curves.data());
        }
    }
}
BENCHMARK(BM_AcousticRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
