// The window's device commands still to be built on the serial link:
// reading the configuration back. Each takes the path it takes without a
// device ("Offline") until then.
#pragma once

#include "model/controls.h"
#include "model/effects.h"
#include "ui/way_panel.h"

namespace velkaron::ui::device {

// "Download &Configuration", and OK in "COM Ports" with the download checked.
void downloadIntoWindow(Window& w, Effects& fx);
// "&Download configuration to file". Asks for no file while offline.
void downloadToFile(Window& w, Effects& fx);

}  // namespace velkaron::ui::device
