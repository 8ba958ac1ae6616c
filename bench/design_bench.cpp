// The crossover designer and the fit to the drivers, as the window's dialog
// and velkaron-cli run them: a whole loudspeaker laid out and designed, and a
// stereo three-way fitted to three driver files (read from disk each time).
#include <benchmark/benchmark.h>

#include <string>

#include "design/crossover.h"
#include "design/fit.h"
#include "model/reactions.h"
#include "plots/drivers.h"

using namespace velkaron;

namespace {

class QuietEffects : public RecordingEffects {
public:
    void notify(const Message&) override {}
};

const std::string kData = VELKARON_SOURCE_DIR "/tests/data/fit/";

Window unlinkedWindow(const char* path, QuietEffects& fx) {
    Window w = freshWindow(fx);
    openConfiguration(w);
    w.config.ConfPathCombo.putText(path);
    w.config.ConfLinkChannelsCheck.checked = false;
    configOk(w);
    return w;
}

CrossoverRequest threeWay(int slope, std::vector<int> at) {
    CrossoverRequest r;
    r.ways = 3;
    r.alignment = "Linkwitz-Riley";
    r.slopes.assign(2, slope);
    r.frequencies = std::move(at);
    return r;
}

// Plan and apply: 0 a stereo three-way at 12 dB/Oct, 1 a mono three-way at
// 24 dB/Oct over the ways of both channels (routing changed, more outputs).
void BM_CrossoverDesigner(benchmark::State& state) {
    QuietEffects fx;
    const bool mono = state.range(0) == 1;
    const Window start = unlinkedWindow(mono ? "Mono" : "Stereo", fx);
    const CrossoverRequest request = threeWay(mono ? 24 : 12, {400, 4000});
    for (auto _ : state) {
        Window w = start;
        const CrossoverPlan plan = planCrossover(w, request);
        applyCrossover(w, plan, fx);
        benchmark::DoNotOptimize(w.way(LB).SVF1FreqValue.text);
    }
}
BENCHMARK(BM_CrossoverDesigner)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A stereo three-way, the channels unlinked and their drivers mounted
// differently (mirror-image cabinets), so that each channel is fitted.
void BM_FitStereoThreeWay(benchmark::State& state) {
    QuietEffects fx;
    Window w = unlinkedWindow("Stereo", fx);
    applyCrossover(w, planCrossover(w, threeWay(12, {500, 4000})), fx);
    DriverAssignments d{};
    d[LA] = {kData + "woofer.frd", 30, false, 0};
    d[LB] = {kData + "midrange.frd", 20, false, 0};
    d[LC] = {kData + "tweeter.frd", 10, false, 0};
    d[RA] = {kData + "woofer.frd", 20, false, 0};
    d[RB] = {kData + "midrange.frd", 28, false, 0};
    d[RC] = {kData + "tweeter.frd", 5, false, 0};
    for (auto _ : state) {
        const LoadedDrivers loaded = loadDrivers(d);
        const FitResult fit = fitToDrivers(w, loaded.drivers, floorsOf(d), {FitTarget::Flat, 150, 10000});
        benchmark::DoNotOptimize(fit.channels.back().afterDb);
        state.counters["left after dB"] = fit.channels.front().afterDb;
        state.counters["right after dB"] = fit.channels.back().afterDb;
    }
}
BENCHMARK(BM_FitStereoThreeWay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);

}  // namespace
