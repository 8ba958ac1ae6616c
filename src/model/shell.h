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

// The COM Port menu, once the ports have been looked for: the dialog's list
// becomes "Offline" followed by the ports found, the port in use is selected
// ("Offline" when it has gone), and the dialog shows.
void openComPorts(Window& w, const std::vector<std::string>& foundPorts);
// The ports found with the one used last (kept between runs) moved to the
// front, where the user looks first; the rest keep their order.
std::vector<std::string> usedLastFirst(std::vector<std::string> foundPorts, const std::string& usedLast);
// A port was chosen in the dialog's list. Nothing goes there before OK.
void selectComPort(Window& w, int position);
// A port's name (a device path) was typed into the list's box: chosen like
// one of the list.
void typeComPort(Window& w, const std::string& name);
// OK: the port chosen becomes the port in use and Used_COM, the caption names
// it and the current file, the dialog hides. True when the configuration
// should now be downloaded ("Download configuration at connection" is
// checked).
bool serialOk(Window& w);
// Cancel: the dialog hides and its list shows the port in use again; nothing
// else changes.
void serialCancel(Window& w);

}  // namespace velkaron
