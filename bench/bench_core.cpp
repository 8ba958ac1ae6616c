// How long the rules that run on every edit take: a type change relayout,
// a plot refresh, a file round trip.
#include <benchmark/benchmark.h>

#include "device/config_commands.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "plots/response.h"

using namespace velkaron;

namespace {

// Discards every message the edits raise.
class QuietEffects : public RecordingEffects {
public:
    void notify(const Message&) override {}
};

void BM_TypeChange(benchmark::State& state) {
    QuietEffects fx;
    Window w = freshWindow(fx);
    int position = 0;
    for (auto _ : state) {
        selectFilterType(w, LA, position, fx);
        // The position cycles through 0 to 29, so each iteration selects a different entry from
        // the last.
        position = (position + 1) % 30;
        // Reading a visibility flag keeps the relayout from being optimised away.
        benchmark::DoNotOptimize(w.way(LA).SVF1FreqValue.visible);
    }
}
BENCHMARK(BM_TypeChange);

void BM_RoutingChange(benchmark::State& state) {
    QuietEffects fx;
    Window w = freshWindow(fx);
    int entry = 0;
    for (auto _ : state) {
        // Toggling between 0 and 1 makes every iteration a real change of the WayBIn routing.
        entry ^= 1;
        selectConfigEntry(w, ConfigCombo::WayBIn, entry, fx);
    }
}
BENCHMARK(BM_RoutingChange);

void BM_Response(benchmark::State& state) {
    QuietEffects fx;
    Window w = freshWindow(fx);
    selectConfigEntry(w, ConfigCombo::WayBIn, 1, fx);  // A+B: the longest chain of sections
    selectFilterType(w, LA, 44, fx);
    // Only computeResponse is timed; the routing and type set above are not.
    for (auto _ : state) benchmark::DoNotOptimize(computeResponse(w));
}
BENCHMARK(BM_Response);

void BM_FileRoundTrip(benchmark::State& state) {
    QuietEffects fx;
    Window w = freshWindow(fx);
    // The lines are made once. Each iteration then joins, splits and reads them into a fresh
    // default window, so all three steps are timed.
    const std::vector<std::string> lines = windowToLines(w);
    for (auto _ : state) {
        Window copy = makeDefaultWindow();
        readLinesIntoWindow(copy, splitLines(joinVkdLines(lines)), fx);
        benchmark::DoNotOptimize(copy.width);
    }
}
BENCHMARK(BM_FileRoundTrip);

}  // namespace
