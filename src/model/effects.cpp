/*
 * Sending while no device can be reached: offlineComSend calls notify only for the port "Offline"
 * with its notify box checked, and always fails; RecordingEffects logs each command and clears the
 * answer first.
 */
#include "model/effects.h"

#include "model/controls.h"
#include "model/translation.h"

namespace velkaron {

bool offlineComSend(Effects& effects, const Window& window) {
    if (window.serial.comports.text == "Offline" && window.serial.NotifyCheck.checked)
        effects.notify(
            {trText("Device", "COM port is offline"), VK_TRANSLATE_NOOP("Panels", "Reminder"), Icon::Information});
    return false;
}

bool RecordingEffects::comSend(Window& window, const std::string& command, std::string& answer) {
    commands.push_back(command);
    answer.clear();
    return offlineComSend(*this, window);
}

}  // namespace velkaron
