// Whether the window is known to be in step with the crossover: after a
// download, a verified upload or a comparison, the window and the port are
// remembered with what the comparison found. From then on the state is
// worked out from the window as it is: a way edited since (or touched by
// undo) is "changed since"; another port makes it "not known".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/controls.h"
#include "readback/compare.h"

namespace velkaron {

struct CrossoverStep {
    bool known = false;
    std::string port;  // the COM Ports choice the comparison was made on
    std::array<WayPanel, 6> ways;
    ConfigDialog config;
    Comparison found;
    // What was sent to the crossover since, outside a comparison: those ways
    // (and the general configuration) are no longer known.
    std::array<bool, 6> sentSince{};
    bool configSentSince = false;
};

// A command line went to the crossover (a live entry, an Apply, a
// configuration choice): the ways it sets are no longer known to match.
void noteSent(CrossoverStep& step, const std::string& line);

// Remembers a comparison of the window as it is now.
void rememberComparison(CrossoverStep& step, const Window& w, const Comparison& found);
// Forgets it: nothing is known any more.
inline void forgetComparison(CrossoverStep& step) {
    step = CrossoverStep();
}

enum class StepKnowledge { NoPort, NotKnown, Matches, Differs };

struct StepState {
    StepKnowledge knowledge = StepKnowledge::NoPort;
    std::vector<Way> differing;  // ways the comparison found different
    bool configDiffers = false;
    std::vector<Way> changedSince;  // ways edited since the comparison
    bool configChangedSince = false;
};
StepState stepState(const CrossoverStep& step, const Window& w);

// The words for it in full (the status bar's tool tip); empty while no port
// is chosen.
std::string stepText(const StepState& state);
// The same, short enough for the status bar of the narrowest window
// ("Crossover: differs in 2 ways; changed since").
std::string stepSummary(const StepState& state);

// What a verification after an upload says: "The crossover holds what the
// window shows", or which ways differ.
std::string verificationText(const Comparison& found);
// The same for the status bar, short enough for the narrowest window: "The
// crossover differs in Way A Left", "... in 2 ways".
std::string verificationSummary(const Comparison& found);

}  // namespace velkaron
