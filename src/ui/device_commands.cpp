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

void downloadIntoWindow(Window& w, Effects& fx) {
    if (offline(w)) remindOffline(fx);
}

void downloadToFile(Window& w, Effects& fx) {
    if (offline(w)) remindOffline(fx);
}

}  // namespace velkaron::ui::device
