// Fitting the crossover to measured drivers: the acoustic sum of the
// demonstration and of three awkward drivers comes within +-1 dB from 150 Hz
// to 10 kHz with values the hardware holds, the same every time, and a
// protected way keeps its floor.
#include "design/fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "design/crossover.h"
#include "device/way_commands.h"
#include "files/vkd.h"
#include "plots/acoustic.h"
#include "plots/drivers.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

const std::string kDemo = VELKARON_TEST_DATA "/../../docs/demo/three-way.vkd";
const std::string kOwn = VELKARON_TEST_DATA "/fit/";

Window opened(const std::string& path) {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    EXPECT_EQ(fileOpen(w, path, fx), OpenResult::Opened);
    return w;
}

DriverAssignments demoDrivers() {
    DriverAssignments d{};
    FrdError error;
    EXPECT_EQ(readDriversFile(kDemo, d, error), DriversFileResult::Read) << error.reason;
    return d;
}

// Three ways at 500 Hz and 4 kHz, Linkwitz-Riley 12 dB/Oct, as the crossover
// designer lays them out.
Window ownThreeWay() {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    CrossoverRequest r;
    r.ways = 3;
    r.alignment = "Linkwitz-Riley";
    r.slopes = {12, 12};
    r.frequencies = {500, 4000};
    const CrossoverPlan plan = planCrossover(w, r);
    EXPECT_TRUE(plan.holds) << plan.refusal;
    applyCrossover(w, plan, fx);
    return w;
}

DriverAssignments ownDrivers() {
    DriverAssignments d{};
    d[LA] = {kOwn + "woofer.frd", 30, false, 0};
    d[LB] = {kOwn + "midrange.frd", 20, false, 0};
    d[LC] = {kOwn + "tweeter.frd", 10, false, 0};
    return d;
}

// The worst deviation of the left channel's acoustic sum from flat in the
// band, from the plots' own model: half its spread.
double sumSpread(const Window& w, const WayDrivers& drivers, double from, double to) {
    const AcousticResponse a = acousticResponse(w, computeResponse(w), drivers);
    double lo = 1e9, hi = -1e9;
    for (std::size_t i = 0; i < a.response.left.sum.size(); ++i) {
        const double f = PlotFrequencies()[i];
        if (f < from || f > to) continue;
        const double db = 20 * std::log10(std::abs(a.response.left.sum[i]));
        lo = std::min(lo, db);
        hi = std::max(hi, db);
    }
    return (hi - lo) / 2;
}

void expectRealizable(const Window& w) {
    for (Way way : kAllWays) {
        const WayPanel& p = w.way(way);
        const std::pair<const Control*, ValueKind> boxes[] = {{&p.LPFreqValue, ValueKind::Frequency},
                                                              {&p.HPFreqValue, ValueKind::Frequency},
                                                              {&p.SVF1FreqValue, ValueKind::Frequency},
                                                              {&p.SVF2FreqValue, ValueKind::Frequency},
                                                              {&p.GainValue, ValueKind::Gain}};
        for (auto [box, kind] : boxes) {
            if (!box->visible) continue;
            EXPECT_EQ(realizedValueText(w, kind, box->text), std::optional<std::string>(box->text))
                << wayTitle(way) << " holds " << box->text;
        }
        if (p.SVF1FreqValue.visible) {
            EXPECT_EQ(realizedValueText(w, ValueKind::Q, p.SVF1QValue.text), p.SVF1QValue.text);
        }
        if (p.SVF2FreqValue.visible) {
            EXPECT_EQ(realizedValueText(w, ValueKind::Q, p.SVF2QValue.text), p.SVF2QValue.text);
        }
    }
}

}  // namespace

TEST(Fit, BringsTheSumWithinOneDecibel) {
    struct Case {
        const char* what;
        Window window;
        DriverAssignments drivers;
    };
    const Case cases[] = {
        {"the demonstration", opened(kDemo), demoDrivers()},
        {"a tweeter rising 4 dB and a midrange with a bump", ownThreeWay(), ownDrivers()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadedDrivers loaded = loadDrivers(c.drivers);
        ASSERT_TRUE(loaded.problems.empty());
        const FitRequest request{FitTarget::Flat, 150, 10000};
        const FitResult fit = fitToDrivers(c.window, loaded.drivers, floorsOf(c.drivers), request);
        ASSERT_TRUE(fit.ok) << fit.problem;
        ASSERT_EQ(fit.channels.size(), 1u);  // linked: the left channel is sent to both
        EXPECT_NEAR(fit.channels[0].beforeDb, sumSpread(c.window, loaded.drivers, 150, 10000), 1e-9);

        Window w = c.window;
        // A design named in the boxes before: the fitted values are not it.
        for (Way way : kAllWays) {
            w.way(way).FilterDesignCombo.putText("Linkwitz-Riley");
            w.way(way).FilterDesignFreqText.text = "351";
        }
        RecordingEffects fx;
        applyFit(w, fit, fx);
        EXPECT_TRUE(fx.commands.empty());
        for (const FitChange& change : fit.changes) {
            EXPECT_EQ(w.way(change.way).FilterDesignCombo.text, "User") << wayTitle(change.way);
            EXPECT_FALSE(w.way(change.way).FilterDesignFreqText.visible) << wayTitle(change.way);
        }
        const double after = sumSpread(w, loaded.drivers, 150, 10000);
        EXPECT_LE(after, 1.0);
        EXPECT_LE(after, fit.channels[0].beforeDb);
        EXPECT_NEAR(fit.channels[0].afterDb, after, 1e-9);
        expectRealizable(w);
        // The types and the chaining stay as they were.
        for (Way way : kAllWays) EXPECT_EQ(w.way(way).FilterTypeCombo.text, c.window.way(way).FilterTypeCombo.text);
        EXPECT_EQ(w.config, c.window.config);

        // The same inputs, the same values.
        const FitResult again = fitToDrivers(c.window, loaded.drivers, floorsOf(c.drivers), request);
        EXPECT_EQ(again.ways, fit.ways);
    }
}

TEST(Fit, FollowsLinkwitzRileyTargets) {
    const Window w = opened(kDemo);
    const DriverAssignments drivers = demoDrivers();
    const LoadedDrivers loaded = loadDrivers(drivers);
    const FitResult fit = fitToDrivers(w, loaded.drivers, floorsOf(drivers), {FitTarget::LinkwitzRiley, 150, 10000});
    ASSERT_TRUE(fit.ok) << fit.problem;
    EXPECT_LT(fit.channels[0].afterDb, fit.channels[0].beforeDb);
    ASSERT_EQ(fit.channels[0].targetDb.size(), 3u);  // one target per way with a driver
}

TEST(Fit, KeepsAProtectedWayAboveItsFloor) {
    // The tweeter may play nothing below 2 kHz: at -12 dB the fit may not
    // pull its crossover down past what that allows.
    const Window w = ownThreeWay();
    DriverAssignments drivers = ownDrivers();
    drivers[LC].floorHz = 2600;
    drivers[RC].floorHz = 2600;
    const LoadedDrivers loaded = loadDrivers(drivers);
    const FitResult fit = fitToDrivers(w, loaded.drivers, floorsOf(drivers), {FitTarget::Flat, 150, 10000});
    ASSERT_TRUE(fit.ok) << fit.problem;
    Window after = w;
    RecordingEffects fx;
    applyFit(after, fit, fx);
    EXPECT_TRUE(protectionBreaches(after, floorsOf(drivers)).empty());

    // A floor no value can meet: nothing to apply, and the way named.
    drivers[LC].floorHz = drivers[RC].floorHz = 30000;
    const FitResult impossible = fitToDrivers(w, loaded.drivers, floorsOf(drivers), {FitTarget::Flat, 150, 10000});
    EXPECT_FALSE(impossible.ok);
    EXPECT_NE(impossible.problem.find("Way C Left plays down to"), std::string::npos) << impossible.problem;
    EXPECT_TRUE(impossible.changes.empty());
}
