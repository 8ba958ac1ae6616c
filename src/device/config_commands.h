// The Configuration dialog's lists: each choice is sent to the crossover as
// it is made.
#pragma once

#include <string>

#include "model/controls.h"
#include "model/effects.h"
#include "model/reactions.h"

namespace velkaron {

// The command a configuration combo sends for its current text; empty when it
// sends none (a remote sense text outside the list).
std::string configCommand(ConfigCombo which, const std::string& text);

// An entry was chosen in a combo (by the user or by code): its Click sends
// the choice, then the window follows it (configComboChanged).
void configComboClick(Window& w, ConfigCombo which, Effects& fx);
// Selects an entry by position and runs the Click.
void selectConfigEntry(Window& w, ConfigCombo which, int position, Effects& fx);

}  // namespace velkaron
