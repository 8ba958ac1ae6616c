// How a user action changes the document: the gate is asked first, the
// action runs as one action of the link (a port that will not open is said
// once, not per command), it becomes one undo step, and then every window
// shows the model again.
#pragma once

#include <functional>
#include <string>

#include "document/document.h"
#include "readback/protected_send.h"
#include "ui/shell/action_gate.h"
#include "ui/shell/window_effects.h"

namespace velkaron::ui {

// What an action confirms of the typing that is not a step yet: Enter in a
// box confirms that box, a way's Apply the whole way. Any other typing
// becomes a step of its own before the action, so that each step holds one
// user change.
struct Confirms {
    std::optional<Way> way;
    Control velkaron::WayPanel::*box = nullptr;
};

class Reactor {
public:
    Reactor(ActionGate& gate, WindowEffects& fx, Document& document, std::function<void()> sync)
        : gate_(gate), fx_(fx), document_(document), sync_(std::move(sync)) {}

    // Runs `reaction` when the gate lets it; `step` names its undo step
    // ("Design of Way A Left"; empty: none). True when it ran.
    bool react(const std::function<void()>& reaction, const std::string& step = {}, Confirms confirms = {});
    // Every window shows the model again.
    void sync() const { sync_(); }

    // Asked inside a reaction before it sends to the crossover, while nothing
    // holds the port: true lets the send go on. Every send goes while unset.
    // `maySend` judges the window and drivers it is given: the document's,
    // or a preset about to replace them.
    // `side`: the drivers with their floors, or why they are not known (a
    // side file that cannot be read: the send is asked about).
    std::function<bool(const Window&, const SideFile&, const PlannedSend&)> maySend;
    bool allows(const PlannedSend& send) const {
        SideFile side = document_.sideFile();
        side.drivers = document_.drivers();  // each way's own floor, as the panels hold it
        return allows(window(), side, send);
    }
    bool allows(const Window& w, const SideFile& side, const PlannedSend& send) const {
        return !maySend || maySend(w, side, send);
    }

    ActionGate& gate() const { return gate_; }
    WindowEffects& fx() const { return fx_; }
    Document& document() const { return document_; }
    Window& window() const { return document_.window(); }

private:
    ActionGate& gate_;
    WindowEffects& fx_;
    Document& document_;
    std::function<void()> sync_;
};

}  // namespace velkaron::ui
