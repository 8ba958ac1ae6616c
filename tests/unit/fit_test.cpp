// Fitting the crossover to measured drivers: the acoustic sum of the
// demonstration and of three awkward drivers comes within +-1 dB from 150 Hz
// to 10 kHz with values the hardware holds, the same every time; a
// protected way keeps its floor while the search moves within it; what the
// builder holds stays, the weights decide where the sum is flattest, and the
// phases where neighbouring ways cross are the textbook ones.
#include "design/fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "design/crossover.h"
#include "device/way_commands.h"
#include "files/vkd.h"
#include "model/numbers.h"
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

namespace {

const FitRequest kFlat{FitTarget::Flat, 150, 10000};

FitResult fitOwn(const Window& w, const DriverAssignments& drivers, const FitRequest& request) {
    const LoadedDrivers loaded = loadDrivers(drivers);
    EXPECT_TRUE(loaded.problems.empty());
    return fitToDrivers(w, loaded.drivers, floorsOf(drivers), request);
}

Window applied(const Window& w, const FitResult& fit) {
    Window after = w;
    RecordingEffects fx;
    applyFit(after, fit, fx);
    return after;
}

// A box of a way, by the name of its control.
const Control& box(const Window& w, Way way, const std::string& field) {
    for (const PanelControlInfo& info : panelControls())
        if (field == info.suffix) return w.way(way).*info.member;
    ADD_FAILURE() << "no control " << field;
    return w.way(way).Frame;
}

bool same(const Control& a, const Control& b) {
    return a.text == b.text && a.checked == b.checked;
}

// An angle in degrees within -180 to 180.
double wrapped(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

TEST(Fit, SearchesWithinAProtectionFloor) {
    // The tweeter protected below each floor: the fit moves the values within
    // what the floor allows instead of stopping at it, improves on the design,
    // and where the floor does not bind gets as far as without one.
    const Window w = ownThreeWay();
    const FitResult unprotected = fitOwn(w, ownDrivers(), kFlat);
    ASSERT_TRUE(unprotected.ok) << unprotected.problem;
    struct Case {
        double floorHz;
        double fromUnprotectedDb;  // how much further from flat than without a floor, at most
    };
    const Case cases[] = {{0, 0}, {500, 0.01}, {1500, 0.01}, {3000, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floorHz);
        DriverAssignments drivers = ownDrivers();
        drivers[LC].floorHz = drivers[RC].floorHz = c.floorHz;
        const FitResult fit = fitOwn(w, drivers, kFlat);
        ASSERT_TRUE(fit.ok) << fit.problem;
        const ChannelFit& left = fit.channels.at(0);
        EXPECT_LT(left.afterDb, left.beforeDb - 0.5) << "before " << left.beforeDb << " dB";
        EXPECT_TRUE(fitImproves(fit));
        EXPECT_LE(left.afterDb, unprotected.channels.at(0).afterDb + c.fromUnprotectedDb);
        EXPECT_TRUE(protectionBreaches(applied(w, fit), floorsOf(drivers)).empty());
    }
}

TEST(Fit, HoldsTheCrossoverFrequencies) {
    const Window w = ownThreeWay();
    const char* const frequencies[] = {"LPFreqValue", "HPFreqValue", "SVF1FreqValue", "SVF2FreqValue"};
    // Left alone, the fit moves crossover frequencies.
    const FitResult free = fitOwn(w, ownDrivers(), kFlat);
    EXPECT_TRUE(std::any_of(free.changes.begin(), free.changes.end(), [](const FitChange& c) {
        return std::string(c.suffix).find("Freq") != std::string::npos;
    }));

    FitRequest request = kFlat;
    request.holdFrequencies = true;
    const FitResult fit = fitOwn(w, ownDrivers(), request);
    ASSERT_TRUE(fit.ok) << fit.problem;
    EXPECT_LT(fit.channels[0].afterDb, fit.channels[0].beforeDb - 0.5);
    const Window after = applied(w, fit);
    for (Way way : kAllWays)
        for (const char* field : frequencies)
            EXPECT_EQ(box(after, way, field).text, box(w, way, field).text) << wayTitle(way) << " " << field;
    // Qs and gains did the work.
    EXPECT_TRUE(std::any_of(fit.changes.begin(), fit.changes.end(),
                            [](const FitChange& c) { return std::string(c.suffix) == "SVF1QValue"; }));
    EXPECT_TRUE(std::any_of(fit.changes.begin(), fit.changes.end(),
                            [](const FitChange& c) { return std::string(c.suffix) == "GainValue"; }));
    expectRealizable(after);
}

TEST(Fit, HoldsOneValueTheBuilderChose) {
    const Window w = ownThreeWay();
    const Window free = applied(w, fitOwn(w, ownDrivers(), kFlat));
    struct Case {
        FitHold hold;
        std::vector<Way> kept;  // linked: a hold of either side's way keeps both
    };
    const Case cases[] = {
        {{LA, "SVF1FreqValue"}, {LA, RA}},  // a section's frequency
        {{LB, "SVF2QValue"}, {LB, RB}},     // a Q
        {{LC, "GainValue"}, {LC, RC}},      // a gain: the others are fitted to it
        {{LB, "InvertCheck"}, {LB, RB}},    // the polarity
        {{RC, "SVF1FreqValue"}, {LC, RC}},  // a right way, while the channels are linked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wayTitle(c.hold.way) + " " + c.hold.field);
        // Each of them moves in a fit that holds nothing.
        EXPECT_FALSE(same(box(free, c.kept[0], c.hold.field), box(w, c.kept[0], c.hold.field)));
        FitRequest request = kFlat;
        request.holds.push_back(c.hold);
        const FitResult fit = fitOwn(w, ownDrivers(), request);
        ASSERT_TRUE(fit.ok) << fit.problem;
        EXPECT_LT(fit.channels[0].afterDb, fit.channels[0].beforeDb - 0.5);
        const Window after = applied(w, fit);
        for (Way way : c.kept) EXPECT_TRUE(same(box(after, way, c.hold.field), box(w, way, c.hold.field)));
        EXPECT_TRUE(std::none_of(fit.changes.begin(), fit.changes.end(), [&](const FitChange& change) {
            return change.suffix == c.hold.field && letterOf(change.way) == letterOf(c.hold.way);
        }));
    }
}

TEST(Fit, HoldsOnOneChannelOnlyWhileTheyAreUnlinked) {
    // Both channels alike, the right one free: it is fitted on its own
    // rather than given the left one's values.
    Window w = ownThreeWay();
    w.config.ConfLinkChannelsCheck.checked = false;
    DriverAssignments drivers = ownDrivers();
    drivers[RA] = drivers[LA];
    drivers[RB] = drivers[LB];
    drivers[RC] = drivers[LC];
    FitRequest request = kFlat;
    request.holds.push_back({LC, "GainValue"});
    const FitResult fit = fitOwn(w, drivers, request);
    ASSERT_TRUE(fit.ok) << fit.problem;
    ASSERT_EQ(fit.channels.size(), 2u);
    const Window after = applied(w, fit);
    EXPECT_EQ(after.way(LC).GainValue.text, w.way(LC).GainValue.text);
    EXPECT_NE(after.way(RC).GainValue.text, w.way(RC).GainValue.text);
    for (const ChannelFit& c : fit.channels) EXPECT_LT(c.afterDb, c.beforeDb - 0.5) << c.side;
}

TEST(Fit, WeightsChooseWhereTheSumIsFlattest) {
    const Window w = ownThreeWay();
    const DriverAssignments drivers = ownDrivers();
    const LoadedDrivers loaded = loadDrivers(drivers);
    // The deviation counted twice everywhere: twice the figure.
    FitRequest twice = kFlat;
    twice.weights = {{100, 20000, 2}};
    const FitResult once = fitOwn(w, drivers, kFlat);
    EXPECT_NEAR(fitOwn(w, drivers, twice).channels[0].beforeDb, 2 * once.channels[0].beforeDb, 1e-9);
    // Not counted below 1 kHz: the figure is the sum's spread above it.
    FitRequest upper = kFlat;
    upper.weights = {{150, 999, 0}};
    EXPECT_NEAR(fitOwn(w, drivers, upper).channels[0].beforeDb, sumSpread(w, loaded.drivers, 1000, 10000), 1e-9);

    // Low frequencies counting most, then high ones: each fit is flattest
    // where it was asked to be.
    FitRequest low = kFlat, high = kFlat;
    low.weights = {{1000, 10000, 0.1}};
    high.weights = {{150, 1000, 0.1}};
    const Window lowFit = applied(w, fitOwn(w, drivers, low));
    const Window highFit = applied(w, fitOwn(w, drivers, high));
    EXPECT_LT(sumSpread(lowFit, loaded.drivers, 150, 1000), sumSpread(highFit, loaded.drivers, 150, 1000));
    EXPECT_LT(sumSpread(highFit, loaded.drivers, 1000, 10000), sumSpread(lowFit, loaded.drivers, 1000, 10000));
}

TEST(Fit, RefusesWeightsThatLeaveNothingToJudge) {
    struct Case {
        std::vector<FitWeight> weights;
        const char* problem;  // contains; empty: none
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {{{2000, 5000, 2}, {100, 200, 0}}, ""},
        {{{5000, 2000, 2}}, "is no stretch"},
        {{{0, 2000, 2}}, "is no stretch"},
        {{{2000, 5000, -1}}, "weights are 0 or more"},
        {{{2000, 5000, nan}}, "weights are 0 or more"},
        {{{12000, 20000, 2}}, "lies outside the band"},
        {{{100, 20000, 0}}, "the weights leave fewer than two frequencies"},
    };
    for (const Case& c : cases) {
        FitRequest request = kFlat;
        request.weights = c.weights;
        const std::optional<std::string> problem = fitBandProblem(request);
        if (*c.problem == 0) {
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem) << c.problem;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

TEST(Fit, SaysHowNeighbouringWaysTrackWhereTheyCross) {
    // Drivers that play everything flat and in phase: what the listener
    // hears is the crossover itself, and every value held, so the phases are
    // the textbook ones at the crossover point.
    const std::filesystem::path flat = std::filesystem::temp_directory_path() / "velkaron-fit-flat.frd";
    {
        std::ofstream out(flat);
        for (double f = 10; f <= 40000; f *= 1.05) out << f << " 90 0\n";
    }
    struct Case {
        const char* alignment;
        int slope;
        double apartDeg;  // the upper way's phase less the lower one's, either sign
    };
    const Case cases[] = {
        {"Linkwitz-Riley", 12, 0},  // the high-pass inverted: in phase
        {"Butterworth", 12, 0},     // the same, 3 dB louder
        {"Butterworth", 18, 90},    // odd orders cross in quadrature
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alignment) + " " + std::to_string(c.slope));
        RecordingEffects fx;
        Window w = freshWindow(fx);
        CrossoverRequest r;
        r.ways = 2;
        r.alignment = c.alignment;
        r.slopes = {c.slope};
        r.frequencies = {2000};
        const CrossoverPlan plan = planCrossover(w, r);
        ASSERT_TRUE(plan.holds) << plan.refusal;
        applyCrossover(w, plan, fx);
        DriverAssignments drivers{};
        drivers[LA] = drivers[LC] = {flat.string(), 0, false, 0};  // a two-way uses Ways A and C
        FitRequest request = kFlat;
        for (Way way : kAllWays)
            for (const std::string& field : fitHoldableFields()) request.holds.push_back({way, field});
        const FitResult fit = fitOwn(w, drivers, request);
        ASSERT_TRUE(fit.ok) << fit.problem;
        EXPECT_TRUE(fit.changes.empty());
        ASSERT_EQ(fit.channels.at(0).phases.size(), 1u);
        const CrossoverPhase& p = fit.channels[0].phases[0];
        EXPECT_EQ(p.lower, "Way A");  // as the plots name it while the channels are linked
        EXPECT_EQ(p.upper, "Way C");
        EXPECT_NEAR(p.hz, leadingNumber(w.way(LA).SVF1FreqValue.text), 0.03 * 2000);
        EXPECT_NEAR(std::abs(p.apartDeg), c.apartDeg, 2);
        EXPECT_NEAR(std::abs(wrapped(p.upperDeg - p.lowerDeg)), std::abs(p.apartDeg), 1e-6);
        SCOPED_TRACE(crossoverPhaseText(p));
        const std::string text = crossoverPhaseText(p);
        EXPECT_EQ(text.rfind("Way A and Way C cross at ", 0), 0u) << text;
        EXPECT_EQ(text.find("-0"), std::string::npos) << text;
    }
    std::filesystem::remove(flat);
}
