// The window's device commands still to be built on the serial link: the
// firmware. Each takes the path it takes without a device ("Offline") until
// then.
#pragma once

#include "model/controls.h"
#include "model/effects.h"
#include "ui/way_panel.h"

namespace velkaron::ui::device {

// "Query firmware version".
void queryFirmware(Window& w, Effects& fx);
// "Update Firmware".
void updateFirmware(Window& w, Effects& fx);

}  // namespace velkaron::ui::device
