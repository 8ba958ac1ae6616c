// The way into the filter designer from the window: the alignment box, the
// Slope dialog and Enter in the design frequency box.
#pragma once

#include "model/controls.h"
#include "model/effects.h"
#include "model/translation.h"

namespace velkaron {

// An alignment was chosen in a way's FilterDesignCombo (user or code).
void filterDesignClick(Window& w, Way way, Effects& fx);
// Selects an alignment by position and runs the reaction.
void selectFilterDesign(Window& w, Way way, int position, Effects& fx);
// OK in the Slope dialog: hides it and stores the choice against Originator.
void slopeConfirm(Window& w);
// The message that refuses a Linkwitz-Riley design of an odd slope.
inline constexpr const char* kOddLinkwitzRiley = VK_TRANSLATE_NOOP(
    "Design",
    "Linkwitz-Riley needs an even slope (12, 24, 36, 48, 60 or 72 dB/Oct): choose another slope or alignment.");

// Enter in a way's FilterDesignFreqText: checks, rounds, designs, refreshes
// the plots. False when the entry was refused with a message.
bool designFrequencyEnter(Window& w, Way way, Effects& fx);

}  // namespace velkaron
