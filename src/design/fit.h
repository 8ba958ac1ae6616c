// Fitting the crossover to the measured drivers: the values of the sections
// (frequencies, Qs), the gains, the polarity and the all-pass where it is
// switched on are searched among the values the hardware realizes (its taps
// and half-decibel gain steps), so that what the listener hears meets a
// target within a band. The filter types and the chaining stay as they are.
//
// The search is deterministic: the same window, drivers and request give the
// same values.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/effects.h"
#include "plots/acoustic.h"
#include "plots/protection.h"

namespace velkaron {

enum class FitTarget {
    Flat,           // the acoustic sum of each channel flat over the band
    LinkwitzRiley,  // each way's acoustic response on the Linkwitz-Riley target of its slopes
};

// A value the builder chose and the fit leaves as it is: one box (or
// "Inverting") of one way, named by its control ("SVF1FreqValue", "GainValue",
// "InvertCheck"; fitHoldableFields() lists them).
struct FitHold {
    Way way = LA;
    std::string field;
    bool operator==(const FitHold&) const = default;
};

// How much the deviation counts from fromHz to toHz (both included): 0
// ignores that stretch, 2 counts it twice. Elsewhere in the band it counts once.
struct FitWeight {
    double fromHz = 0, toHz = 0;
    double weight = 1;
};

struct FitRequest {
    FitTarget target = FitTarget::Flat;
    double fromHz = 150, toHz = 10000;  // the band, both ends included
    // Every section's frequency stays (the one- and two-pole boxes, the
    // shelving's two): only Qs, gains, polarity and the all-pass are fitted.
    bool holdFrequencies = false;
    std::vector<FitHold> holds{};
    // Where two weighted stretches overlap the later one counts.
    std::vector<FitWeight> weights{};
};

// The fields a FitHold may name, as the panels' controls are named.
const std::vector<std::string>& fitHoldableFields();
// Whether the request holds that box of that way (by name or as a frequency).
bool fitHolds(const FitRequest& request, Way way, const std::string& field);
// How much the deviation at f counts.
double fitWeightAt(const FitRequest& request, double f);

// One value the fit changed, as the panel names it.
struct FitChange {
    Way way = LA;
    const char* suffix = "";    // the control ("SVF1FreqValue", "InvertCheck")
    std::string label;          // "2 Poles Low Pass Freq." or "Inverting"
    std::string before, after;  // texts with units ("500 Hz", "-2 dB", "inverted")
};

// How two neighbouring ways track each other where they cross: at the
// frequency where both play equally loud (through their drivers, after the
// fit), the phase of each. Apart by 0: they add up to twice as loud (+6 dB);
// by 180 degrees they cancel.
struct CrossoverPhase {
    std::string lower, upper;  // the ways (or chains) as the plots name them: "Way A Left", "Way A+B"
    double hz = 0;
    double lowerDeg = 0, upperDeg = 0;  // -180 to 180
    double apartDeg = 0;                // upper less lower, -180 to 180
};

// "Way A and Way B cross at 283 Hz: -95° and -101°, 6° apart".
std::string crossoverPhaseText(const CrossoverPhase& phase);

struct ChannelFit {
    int side = 0;
    bool fitted = false;  // false: no way of the channel has a driver
    // The worst deviation from the target in the band, in dB, before and after.
    double beforeDb = 0, afterDb = 0;
    // The targets, for a preview to draw dashed: in dB on PlotFrequencies().
    // Flat: one curve, the level the sum is held to. Linkwitz-Riley: one curve
    // per way (or chain) that feeds a driver, in series order.
    std::vector<std::vector<double>> targetDb;
    // The channel's acoustic sum after the fit, in dB on PlotFrequencies().
    std::vector<double> sumDb;
    // Each pair of neighbouring ways with a driver, from the lowest up,
    // where they cross after the fit (a pair that never crosses has none).
    std::vector<CrossoverPhase> phases;
};

struct FitResult {
    // False when no values meet the protection floors; `problem` says which
    // way and how far, and nothing is to be applied.
    bool ok = false;
    std::string problem;
    std::vector<ChannelFit> channels;  // left, then right
    std::vector<FitChange> changes;
    // Every way after the fit (values, gains, polarity); applyFit copies them.
    std::array<WayPanel, kWayCount> ways{};
};

// Fits the window's values to the drivers. A way without a driver keeps its
// values and is heard electrical. While the channels are linked the left
// channel is fitted (the right ways are sent the left panels); otherwise each
// channel, the right one taking the left one's values when both hold the same
// with the same drivers.
FitResult fitToDrivers(const Window& w, const WayDrivers& drivers, const ProtectionFloors& floors,
                       const FitRequest& request);

// Why a band cannot be fitted: it holds fewer than two frequencies of the
// response grid (16 Hz to 22.4 kHz) that count (weigh more than 0), so no
// deviation can be judged there; or a weight is no weight (negative, not a
// number, over a stretch that is none). Nothing when it can.
std::optional<std::string> fitBandProblem(const FitRequest& request);

// Whether the fit improves what the file held: some channel fitted closer
// to the target, and none further from it.
bool fitImproves(const FitResult& fit);

// Writes a fit that is ok into the window's value boxes, gains and polarity.
// Sends nothing; the plots follow when shown.
void applyFit(Window& w, const FitResult& fit, Effects& fx);

}  // namespace velkaron
