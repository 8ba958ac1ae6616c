// The main window's own menu items that decide something: the "Plots" check
// item and the COM Ports dialog's list, OK and Cancel. What talks to the
// device (port discovery, the download at connection) is the caller's.
#pragma once

#include <string>
#include <vector>

#include "model/controls.h"
#include "model/effects.h"

namespace velkaron {

// "Plots" (mnuPlot): unchecks and hides the plot window when it is checked;
// otherwise checks it and redraws the plots before it shows.
void plotsClick(Window& w, Effects& fx);
// The plot window was closed with its close box: "Plots" is unchecked.
void plotWindowClosed(Window& w);
// The main window was closed (its close box or Exit): every other window
// closes with it, so none of them is shown and "Plots" is unchecked.
void mainWindowClosed(Window& w);
// A way's polarity or all-pass changed (a click, or Enter in the all-pass
// frequency box): no magnitude changes, but the sum and the phase do, so the
// plots are redrawn while "Plots" is checked.
void phaseChanged(Window& w, Effects& fx);

// The COM Port menu, once the ports have been looked for: the list becomes
// "Offline" followed by the ports found, the port confirmed last is selected
// again ("Offline" when it has gone), and the dialog shows.
void openComPorts(Window& w, const std::vector<std::string>& foundPorts);
// The ports found with the one used last (kept between runs) moved to the
// front, where the user looks first; the rest keep their order.
std::vector<std::string> usedLastFirst(std::vector<std::string> foundPorts, const std::string& usedLast);
// A port was chosen in the list; it is used at once, before OK.
void selectComPort(Window& w, int position);
// A port's name (a device path) was typed into the list's box: used at once
// like a chosen one.
void typeComPort(Window& w, const std::string& name);
// OK: the caption names the chosen port and the current file, the choice
// becomes Used_COM, the dialog hides. True when the configuration should
// now be downloaded ("Download configuration at connection" is checked).
bool serialOk(Window& w);
// Cancel: only hides the dialog.
void serialCancel(Window& w);

}  // namespace velkaron
