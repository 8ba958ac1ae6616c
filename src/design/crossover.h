// The crossover designer: "two or three drivers, this alignment, these slopes
// at these frequencies" said once, and the whole crossover laid out on the
// hardware: which filter type each way takes, how the ways are chained, every
// section designed (both sides of a band-pass at once), the polarity and
// gain of each way, and the electrical sum that results.
//
// A plan is plain data: what was asked, what was chosen and why, in the
// user's words, and the predicted sum. Applying it to a window is one step
// that sends nothing.
#pragma once

#include <string>
#include <vector>

#include "model/controls.h"
#include "model/effects.h"
#include "model/routing.h"

namespace velkaron {

struct CrossoverRequest {
    int ways = 3;  // drivers: 2 or 3
    // As the Filter Design box names it: "Bessel", "Butterworth", "Chebishev",
    // "Linkwitz-Riley", or "User" (types and chaining only: the sections keep
    // their values, as a design with "User" does).
    std::string alignment = "Linkwitz-Riley";
    std::string ripple = "0.5";    // for "Chebishev": "0.5" or "1.0" dB
    std::vector<int> slopes;       // dB/Oct at each crossover point, lowest point first
    std::vector<int> frequencies;  // Hz, each crossover point, rising
};

enum class DriverRole { Woofer, Midrange, Tweeter };
// "woofer", "midrange", "tweeter".
const char* roleName(DriverRole role);

// Where one driver is fed from: a way alone or a chain of ways.
struct PlannedOutput {
    DriverRole role = DriverRole::Woofer;
    int side = 0;      // 0 left, 1 right
    Way head = LA;     // the way whose type the chain takes
    Way output = LA;   // the chain's last way: its gain, its driver
    int slots = 1;     // ways in the chain
    std::string type;  // "BandPass 12-12dB/Oct"
    bool inverted = false;
    // "Way B+C Left" as the panels and plots name it.
    std::string title;
};

struct CrossoverPlan {
    CrossoverRequest request;
    // False when the hardware cannot hold the request at all; `refusal` then
    // says why and what it can do instead, and nothing else is filled.
    bool holds = false;
    std::string refusal;
    // Slopes at each point that the hardware holds nearest to the request
    // (empty when none), for a dialog to offer.
    std::vector<int> nearestSlopes;

    Routing routing = Routing::None;
    // Path "Mono": one loudspeaker on the ways of both channels, because one
    // channel's three ways cannot hold it. Otherwise both channels alike.
    bool acrossChannels = false;
    std::vector<PlannedOutput> outputs;    // the left channel's, or all of them across channels
    std::vector<Way> silenced;             // ways that feed no driver: "Flat" at -111.5 dB
    std::vector<int> realizedFrequencies;  // each crossover point as the hardware holds it
    // What was chosen and why, and where the hardware departs from the request.
    std::vector<std::string> notes;

    // The electrical sum of the loudspeaker's ways, in dB on PlotFrequencies(),
    // and its lowest and highest level from 20 Hz to 20 kHz.
    std::vector<double> sumDb;
    double sumLowDb = 0, sumHighDb = 0;
};

// The whole design, worked out on a copy of the window: its Path decides
// whether one channel or both make the loudspeaker. Changes nothing.
CrossoverPlan planCrossover(const Window& w, const CrossoverRequest& request);

// Writes a plan that holds into the window: routing, types, every section,
// design controls, polarity and gains; notches and all-pass of the ways
// switched off. Sends nothing; the plots follow when shown.
void applyCrossover(Window& w, const CrossoverPlan& plan, Effects& fx);

// The slope at each crossover point from what the user gives: one value for
// all points or one per point. Empty when the count does not fit.
std::vector<int> slopesForPoints(const std::vector<int>& given, int ways);

}  // namespace velkaron
