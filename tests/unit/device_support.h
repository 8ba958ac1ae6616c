// A window whose exchanges go to a scripted device, for the tests of what
// is sent to the crossover.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "device/config_commands.h"
#include "device/scripted_port.h"
#include "device/serial_link.h"
#include "model/reactions.h"

namespace velkaron {
inline void PrintTo(const Message& m, std::ostream* os) {
    *os << '{' << m.title << ": " << m.text << ", icon " << static_cast<int>(m.icon) << '}';
}
}  // namespace velkaron

namespace velkaron::test {

class TestPortEffects : public PortEffects {
public:
    std::vector<Message> messages;
    std::vector<std::string> statuses;  // the status line, each time it changes
    // For each message: whether the port was held open when it was shown.
    std::vector<bool> heldAtMessage;
    int plotRefreshes = 0;
    // As the window does: an action's port is let go before a message.
    void notify(const Message& message) override {
        messages.push_back(message);
        heldAtMessage.push_back(port && port->isOpen());
        letGo();
    }
    void showStatus(const std::string& text) override { statuses.push_back(text); }
    void refreshPlots(const Window&) override { ++plotRefreshes; }
};

struct DeviceFixture {
    TestPortEffects fx;
    ScriptedPort port;
    Window w;

    DeviceFixture() {
        fx.port = &port;
        w = freshWindow(fx);
        w.serial.comports.putText("/dev/ttyUSB0");
    }
    // Answers "answer" instead of "OK" to the lines that start with `prefix`.
    void answer(const std::string& prefix, const std::string& answer) {
        port.device = [prefix, answer](const std::string& line) -> std::vector<std::string> {
            return {line + "\r\n" + (line.rfind(prefix, 0) == 0 ? answer : "OK") + "\r\n"};
        };
    }
    std::vector<std::string> sent() const { return port.lines; }
};

}  // namespace velkaron::test
