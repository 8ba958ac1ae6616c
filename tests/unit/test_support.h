// Shared helpers of the core tests.
#pragma once

#include <string>

#include "model/controls.h"
#include "device/config_commands.h"
#include "model/reactions.h"
#include "model/routing.h"

namespace velkaron::test {

// The shown sections and notch check boxes of one way.
struct Seen {
    bool lp, hp, svf1, svf2, n1, n2;
    bool operator==(const Seen&) const = default;
};

inline Seen seen(const WayPanel& p) {
    return {p.LPFreqValue.visible, p.HPFreqValue.visible, p.SVF1FreqValue.visible,
            p.SVF2FreqValue.visible, p.Notch1Check.visible, p.Notch2Check.visible};
}

inline std::string describe(const Seen& s) {
    std::string out;
    auto add = [&](bool on, const char* name) {
        if (on) out += std::string(out.empty() ? "" : ", ") + name;
    };
    add(s.lp, "LP");
    add(s.hp, "HP");
    add(s.svf1, "SVF 1");
    add(s.svf2, "SVF 2");
    add(s.n1, "Notch 1");
    add(s.n2, "Notch 2");
    return out.empty() ? "-" : out;
}

// Chooses the inputs of ways B and C as a user would in the Configuration dialog.
inline void route(Window& w, Routing routing, Effects& fx) {
    const bool b = routing == Routing::AB || routing == Routing::ABC;
    const bool c = routing == Routing::BC || routing == Routing::ABC;
    selectConfigEntry(w, ConfigCombo::WayBIn, b ? 1 : 0, fx);
    selectConfigEntry(w, ConfigCombo::WayCIn, c ? 1 : 0, fx);
}

// Unchecks Link Channels and confirms the dialog, so that both channels show.
inline void unlink(Window& w) {
    openConfiguration(w);
    w.config.ConfLinkChannelsCheck.checked = false;
    configOk(w);
}

inline const char* routingName(Routing r) {
    switch (r) {
        case Routing::None: return "none";
        case Routing::AB: return "A+B";
        case Routing::BC: return "B+C";
        case Routing::ABC: return "A+B+C";
    }
    return "?";
}

}  // namespace velkaron::test
