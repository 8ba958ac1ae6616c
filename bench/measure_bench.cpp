// The measurement's deconvolution: a 2^17-frame sweep (2.7 s at 48 kHz)
// with half a second of tail, divided by its loopback reference and by the
// sweep itself, and the gated response and the harmonics from it.
#include <benchmark/benchmark.h>

#include <vector>

#include "audio/fake_audio.h"
#include "measure/deconvolve.h"
#include "measure/distortion.h"
#include "measure/gate.h"
#include "measure/sweep.h"

using namespace velkaron;
using namespace velkaron::measure;

namespace {

struct Recorded {
    Sweep sweep;
    std::vector<float> mic, loopback;
};

// The sweep through a room with an echo and a little second harmonic,
// recorded with 0.5 s of tail; the loopback as played.
const Recorded& recorded() {
    static const Recorded r = [] {
        Recorded out;
        SweepSettings s;
        s.seconds = 131072.0 / 48000.0;
        out.sweep = makeSweep(s);
        audio::Path room{{audio::room::delay(40), audio::room::reflection(240, -8), audio::room::nonlinear(0.05)}};
        const std::size_t frames = out.sweep.signal.size() + 24000;
        for (std::size_t i = 0; i < frames; ++i) {
            const double x = i < out.sweep.signal.size() ? out.sweep.signal[i] : 0.0;
            out.mic.push_back(static_cast<float>(room(x)));
            out.loopback.push_back(static_cast<float>(x));
        }
        return out;
    }();
    return r;
}

void BM_Deconvolve2e17(benchmark::State& state) {
    const Recorded& r = recorded();
    const bool loopback = state.range(0) != 0;
    for (auto _ : state) {
        const ImpulseResponse ir = loopback ? deconvolve(r.sweep, r.mic, r.loopback) : deconvolve(r.sweep, r.mic);
        benchmark::DoNotOptimize(ir.samples.data());
    }
    state.SetLabel(loopback ? "divided by the loopback" : "divided by the sweep");
}
BENCHMARK(BM_Deconvolve2e17)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What follows the deconvolution: the automatic gate, the response on a
// 48-points-an-octave grid and the 2nd and 3rd harmonics.
void BM_GateAndDistortion(benchmark::State& state) {
    const Recorded& r = recorded();
    const ImpulseResponse ir = deconvolve(r.sweep, r.mic, r.loopback);
    const std::vector<double> grid = logGrid(20, 20000, 48);
    for (auto _ : state) {
        const Gate gate = findGate(ir);
        const FrequencyResponse response = gatedResponse(ir, gate, grid, ir.seconds(gate.peak));
        const std::vector<HarmonicDistortion> d = harmonicDistortion(ir, grid);
        benchmark::DoNotOptimize(response.h.data());
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(BM_GateAndDistortion)->Unit(benchmark::kMillisecond);

}  // namespace
