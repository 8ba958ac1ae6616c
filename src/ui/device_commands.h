// The window's commands whose work belongs to the device: reading its
// configuration back, uploading, firmware, Apply and the values confirmed
// with Enter. Until the serial link is attached, each takes the path it
// takes without a device ("Offline"), and the window binds to these calls
// only, so that the device side can replace them one by one.
#pragma once

#include "model/controls.h"
#include "model/effects.h"
#include "ui/way_panel.h"

namespace velkaron::ui::device {

// The port names the COM Port menu can offer besides "Offline".
std::vector<std::string> findPorts();

// "Download &Configuration", and OK in "COM Ports" with the download checked.
void downloadIntoWindow(Window& w, Effects& fx);
// "&Download configuration to file". Asks for no file while offline.
void downloadToFile(Window& w, Effects& fx);
// "&Upload full configuration".
void uploadAll(Window& w, Effects& fx);
// "Query firmware version".
void queryFirmware(Window& w, Effects& fx);
// "Update Firmware".
void updateFirmware(Window& w, Effects& fx);
// A way's Apply button.
void applyWay(Window& w, Way way, Effects& fx);
// Enter in a way's frequency, all-pass or gain box.
void valueEntered(Window& w, Way way, PanelMember box, Effects& fx);

}  // namespace velkaron::ui::device
