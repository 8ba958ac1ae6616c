// The views a chart or the settings sheet draws besides the response itself:
// the step response (six ways and two sums, electrical and acoustic), the
// fractional-octave smoothing of a view's curves, and the sheet's content.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/reactions.h"
#include "plots/acoustic.h"
#include "plots/response.h"
#include "plots/smoothing.h"
#include "plots/step_response.h"
#include "sheet/sheet_content.h"

using namespace velkaron;

namespace {

class QuietEffects : public RecordingEffects {
public:
    void notify(const Message&) override {}
};

// Both channels shown: six curves and two sums.
Window unlinkedWindow() {
    QuietEffects fx;
    Window w = freshWindow(fx);
    openConfiguration(w);
    w.config.ConfLinkChannelsCheck.checked = false;
    configOk(w);
    return w;
}

// Flat drivers on every way, as files brought onto the grid.
LoadedDrivers flatDrivers() {
    auto driver = std::make_shared<DriverOnGrid>();
    driver->response.assign(PlotFrequencies().size(), Phasor(30000, 0));  // about 90 dB
    driver->extrapolated.assign(PlotFrequencies().size(), 0);
    LoadedDrivers loaded;
    for (WayDriver& d : loaded.drivers) d.driver = driver;
    return loaded;
}

void BM_ElectricalStep(benchmark::State& state) {
    const Window w = unlinkedWindow();
    for (auto _ : state) benchmark::DoNotOptimize(electricalStep(w, true));
}
BENCHMARK(BM_ElectricalStep)->Unit(benchmark::kMillisecond);

void BM_AcousticStep(benchmark::State& state) {
    const Window w = unlinkedWindow();
    const LoadedDrivers loaded = flatDrivers();
    const AcousticResponse heard = acousticResponse(w, computeResponse(w), loaded.drivers);
    for (auto _ : state) benchmark::DoNotOptimize(acousticStep(w, heard, true));
}
BENCHMARK(BM_AcousticStep)->Unit(benchmark::kMillisecond);

// One channel's four curves of a view, at the finest and the widest band.
void BM_Smoothing(benchmark::State& state) {
    const Window w = unlinkedWindow();
    const Response r = computeResponse(w);
    const auto quantity = static_cast<PlotQuantity>(state.range(1));
    const std::vector<Curve> curves = channelCurves(r.left, "Sum Left", {quantity, true});
    for (auto _ : state) {
        std::vector<Curve> smoothed = curves;
        smoothCurves(smoothed, quantity, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(smoothed);
    }
}
BENCHMARK(BM_Smoothing)
    ->Args({48, static_cast<int>(PlotQuantity::Magnitude)})
    ->Args({3, static_cast<int>(PlotQuantity::Magnitude)})
    ->Args({3, static_cast<int>(PlotQuantity::Phase)})
    ->Unit(benchmark::kMicrosecond);

// What the sheet says, its plots and (one channel shown) its step response.
void BM_SheetContent(benchmark::State& state) {
    QuietEffects fx;
    const Window w = freshWindow(fx);
    const LoadedDrivers loaded = flatDrivers();
    for (auto _ : state) benchmark::DoNotOptimize(sheetContent(w, {}, loaded));
}
BENCHMARK(BM_SheetContent)->Unit(benchmark::kMillisecond);

}  // namespace
