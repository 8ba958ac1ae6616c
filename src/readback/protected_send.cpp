/*
 * Tells, before a send goes out, whether it would send anything and which protected ways it would
 * push past their floors. It does so by replaying the send on a copy of the window with effects
 * that answer every command "OK" and only count them.
 */
#include "readback/protected_send.h"

namespace velkaron {

namespace {

// The send as a rehearsal: every command is taken as answered "OK" and
// counted, nothing is said and nothing is drawn.
class Rehearsal : public Effects {
public:
    int commands = 0;
    void notify(const Message&) override {}
    bool comSend(Window&, const std::string&, std::string& answer) override {
        ++commands;
        answer = "OK";
        return true;
    }
    void refreshPlots(const Window&) override {}
};

// Runs the routine for the send's kind with the given effects. A kind outside the three does
// nothing.
void rehearse(Window& w, const PlannedSend& send, Effects& fx) {
    switch (send.kind) {
        case PlannedSend::Kind::Entry:
            return liveEntry(w, send.way, send.box, fx);
        case PlannedSend::Kind::Apply:
            return applyWay(w, send.way, fx);
        case PlannedSend::Kind::Upload:
            return uploadAll(w, fx);
    }
}

}  // namespace

std::vector<Way> waysReached(const Window& w, const PlannedSend& send) {
    switch (send.kind) {
        case PlannedSend::Kind::Entry:
            return {send.way};
        case PlannedSend::Kind::Apply:
            return appliedWays(w, send.way);
        case PlannedSend::Kind::Upload:
            break;
    }
    // Upload ends here, and so does any kind value outside the enum.
    return uploadedWays(w);
}

bool sendsAnything(const Window& w, const PlannedSend& send) {
    if (w.serial.comports.text == "Offline") return false;
    Window after = w;
    after.plotsChecked = false;
    Rehearsal rehearsal;
    rehearse(after, send, rehearsal);
    return rehearsal.commands > 0;
}

std::vector<ProtectionBreach> sendBreaches(const Window& w, const ProtectionFloors& floors, const PlannedSend& send) {
    // This is checked before the rehearsal, since with no floor set or the port Offline there is
    // nothing to compare.
    if (!anyFloor(floors) || w.serial.comports.text == "Offline") return {};
    Window after = w;
    after.plotsChecked = false;
    Rehearsal rehearsal;
    rehearse(after, send, rehearsal);
    if (rehearsal.commands == 0) return {};
    // Breaches are worked out on the rehearsed copy as the send leaves it. They are then kept only
    // for the ways the send reaches, which are also taken from that copy.
    return breachesAmong(protectionBreaches(after, floors), after, waysReached(after, send));
}

}  // namespace velkaron
