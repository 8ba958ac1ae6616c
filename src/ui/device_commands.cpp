#include "ui/device_commands.h"

namespace velkaron::ui::device {

namespace {

bool offline(const Window& w) {
    return w.serial.comports.text == "Offline";
}

// The reminder that reading back, uploading and Apply show while offline,
// whatever "Notify when offline" says.
void remindOffline(Effects& fx) {
    fx.notify({"COM port is offline", "Reminder", Icon::Information});
}

}  // namespace

void queryFirmware(Window& w, Effects& fx) {
    if (offline(w)) {
        remindOffline(fx);
        return;
    }
    std::string answer;
    if (fx.comSend(w, "#GV", answer))
        fx.notify({"Present version is: " + answer, "Info", Icon::Information});
    else
        fx.notify({"COM protocol error!", "Warning", Icon::Warning});
}

void updateFirmware(Window& w, Effects& fx) {
    if (offline(w)) fx.notify({"COM port is offline!", "Error", Icon::Warning});
}

}  // namespace velkaron::ui::device
