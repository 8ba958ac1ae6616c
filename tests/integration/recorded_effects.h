// Effects for tests over the real serial port: the message boxes are kept,
// in order, and can be read as "TITLE: TEXT" lines.
#pragma once

#include <string>
#include <vector>

#include "device/serial_link.h"

namespace velkaron::test {

class RecordedEffects : public PortEffects {
public:
    std::vector<Message> messages;
    int plotRefreshes = 0;
    void notify(const Message& m) override { messages.push_back(m); }
    void refreshPlots(const Window&) override { ++plotRefreshes; }
};

inline std::vector<std::string> titles(const std::vector<Message>& messages) {
    std::vector<std::string> out;
    for (const Message& m : messages) out.push_back(m.title + ": " + m.text);
    return out;
}

}  // namespace velkaron::test
