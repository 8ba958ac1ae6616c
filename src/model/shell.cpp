/*
 * Handles the Plots check item, the closing of windows and the COM Ports dialog on the Window
 * model. The dialog edits serial.choice, which openComPorts seeds from serial.comports. serialOk
 * copies the choice back into comports, Used_COM and the caption, and serialCancel copies comports
 * over the choice, so the port in use changes only on OK.
 */
#include "model/shell.h"

#include <algorithm>

#include "model/reactions.h"
#include "model/translation.h"

namespace velkaron {

void plotsClick(Window& w, Effects& fx) {
    if (w.plotsChecked) {
        w.plotsChecked = false;
        return;
    }
    w.plotsChecked = true;
    fx.refreshPlots(w);
}

void plotWindowClosed(Window& w) {
    w.plotsChecked = false;
}

void mainWindowClosed(Window& w) {
    w.config.shown = false;
    w.serial.shown = false;
    w.slope.shown = false;
    w.update.shown = false;
    w.plotsChecked = false;
}

void phaseChanged(Window& w, Effects& fx) {
    if (w.plotsChecked) fx.refreshPlots(w);
}

void openComPorts(Window& w, const std::vector<std::string>& foundPorts) {
    Control& box = w.serial.choice;
    box.clearList();
    box.text = VK_TRANSLATE_NOOP("Panels", "Offline");
    box.items.push_back(VK_TRANSLATE_NOOP("Panels", "Offline"));
    for (const std::string& port : foundPorts) box.items.push_back(port);
    const int inUse = box.indexOf(w.serial.comports.text);
    box.setListIndex(inUse >= 0 ? inUse : 0);
    w.serial.shown = true;
}

std::vector<std::string> usedLastFirst(std::vector<std::string> foundPorts, const std::string& usedLast) {
    const auto found = std::find(foundPorts.begin(), foundPorts.end(), usedLast);
    // Only the first match moves, and the others keep their order: COM1, COM2, COM3 with COM3 used
    // last become COM3, COM1, COM2. A port not found leaves the list unchanged.
    if (found != foundPorts.end()) std::rotate(foundPorts.begin(), found, found + 1);
    return foundPorts;
}

void selectComPort(Window& w, int position) {
    Control& box = w.serial.choice;
    if (position < 0 || position >= static_cast<int>(box.items.size())) return;
    box.setListIndex(position);
}

void typeComPort(Window& w, const std::string& name) {
    w.serial.choice.putText(name);
}

bool serialOk(Window& w) {
    // The whole Control is copied, its list included.
    w.serial.comports = w.serial.choice;
    w.caption = windowCaption(w.serial.comports.text, w.filename);
    w.Used_COM = w.serial.comports.text;
    w.serial.shown = false;
    return w.serial.SerialDownloadCheck.checked;
}

void serialCancel(Window& w) {
    w.serial.choice = w.serial.comports;
    w.serial.shown = false;
}

}  // namespace velkaron
