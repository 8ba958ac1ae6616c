/*
 * Turns a configuration combo's text into a device command and sends it when an entry is chosen.
 * selectConfigEntry checks the position, sets the list index and runs configComboClick. That sends
 * the command through fx.comSend, warns when the reply is not protocol::kOk, and then calls
 * configComboChanged whether or not a command was sent.
 */
#include "device/config_commands.h"

#include "device/protocol.h"
#include "model/translation.h"

namespace velkaron {

// The boolean cases compare with one text, so any other text still sends the false choice; only
// the remote sense returns empty for an unknown text.
std::string configCommand(ConfigCombo which, const std::string& text) {
    switch (which) {
        case ConfigCombo::Path:
            return protocol::setMode(text == "Stereo");
        case ConfigCombo::MainInput:
            return protocol::setMainInput(text == "Single Ended");
        case ConfigCombo::WayBIn:
            return protocol::setWayInput('B', text == "Main Input");
        case ConfigCombo::WayCIn:
            return protocol::setWayInput('C', text == "Main Input");
        case ConfigCombo::RemoteSense:
            if (text == "Disable") return protocol::setRemoteSense("00");
            if (text == "DAC") return protocol::setRemoteSense("6A");
            if (text == "Amplifier") return protocol::setRemoteSense("96");
            if (text == "Player") return protocol::setRemoteSense("A5");
            return {};
    }
    return {};
}

void configComboClick(Window& w, ConfigCombo which, Effects& fx) {
    const std::string command = configCommand(which, configCombo(w, which).text);
    if (!command.empty()) {
        std::string answer;
        // Warns only when the send itself succeeded and its answer differs; a failed send raises
        // nothing here.
        if (fx.comSend(w, command, answer) && answer != protocol::kOk)
            fx.notify({trText("Device", "COM protocol error!"), VK_TRANSLATE_NOOP("Panels", "Warning"), Icon::None});
    }
    configComboChanged(w, which, fx);
}

void selectConfigEntry(Window& w, ConfigCombo which, int position, Effects& fx) {
    Control& box = configCombo(w, which);
    // A position outside the list is ignored, with no click and no change.
    if (position < 0 || position >= static_cast<int>(box.items.size())) return;
    box.setListIndex(position);
    configComboClick(w, which, fx);
}

}  // namespace velkaron
