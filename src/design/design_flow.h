// The way into the filter designer from the window: the alignment box, the
// Slope dialog and Enter in the design frequency box.
#pragma once

#include "model/controls.h"
#include "model/effects.h"

namespace velkaron {

// An alignment was chosen in a way's FilterDesignCombo (user or code).
void filterDesignClick(Window& w, Way way, Effects& fx);
// Selects an alignment by position and runs the reaction.
void selectFilterDesign(Window& w, Way way, int position, Effects& fx);
// OK in the Slope dialog: hides it and stores the choice against Originator.
void slopeConfirm(Window& w);
// Enter in a way's FilterDesignFreqText: checks, rounds, designs, refreshes
// the plots. False when the entry was refused with a message.
bool designFrequencyEnter(Window& w, Way way, Effects& fx);

}  // namespace velkaron
