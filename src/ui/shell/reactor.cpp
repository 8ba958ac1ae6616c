#include "ui/shell/reactor.h"

namespace velkaron::ui {

bool Reactor::react(const std::function<void()>& reaction, const std::string& step, Confirms confirms) {
    return gate_.run([&] {
        if (!step.empty() && !(confirms.way && document_.typingOnlyIn(*confirms.way, confirms.box)))
            document_.settleTyping();
        fx_.beginAction();
        reaction();
        if (!step.empty()) document_.record(step);
        // A window closed while the reaction waited stays closed, with every
        // window it owns.
        if (fx_.abandoned()) return;
        gate_.actionEnded();
        sync_();
    });
}

}  // namespace velkaron::ui
