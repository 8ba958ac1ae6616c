// What the device benchmarks share: effects that count and print the
// messages a run gives, and a mono window (six ways sent on their own)
// connected to a simulator.
#pragma once

#include <cstdio>
#include <string>

#include "device/config_commands.h"
#include "device/serial_link.h"
#include "model/reactions.h"

namespace velkaron::bench {

class CountingEffects : public PortEffects {
public:
    int messages = 0;
    void notify(const Message& m) override {
        ++messages;
        std::fprintf(stderr, "%s: %s\n", m.title.c_str(), m.text.c_str());
    }
    void refreshPlots(const Window&) override {}
};

// A fresh window with PORT chosen in COM Ports and the path set to mono.
inline Window monoWindowOn(const std::string& port, PortEffects& fx) {
    Window w = freshWindow(fx);
    w.serial.comports.putText(port);
    selectConfigEntry(w, ConfigCombo::Path, w.config.ConfPathCombo.indexOf("Mono"), fx);
    configOk(w);
    return w;
}

}  // namespace velkaron::bench
