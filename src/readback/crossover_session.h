// The crossover as one session of user actions: Upload full configuration,
// Upload differences, Compare with crossover, Download Configuration and the
// verification after an upload, with what is known of whether the crossover
// holds what the window shows. Each action says how it ended, and nothing is
// read back after an action that did not complete: a crossover that timed
// out, went away or was stopped is not asked again at once.
//
// The window and velkaron-cli both run their device actions through here.
#pragma once

#include <optional>
#include <string>

#include "device/serial_link.h"
#include "model/controls.h"
#include "readback/compare.h"
#include "readback/in_step.h"

namespace velkaron {

struct SessionReport {
    enum class End {
        Completed,   // everything was sent (and read back, when asked)
        Stopped,     // Esc, Stop or the program closing ended it
        Failed,      // a time-out, a lost port or a port that would not open
        NotStarted,  // nothing was sent: offline, or the crossover could not be read first
    };
    End end = End::NotStarted;
    // What the comparison found: before sending for Upload differences (when
    // it found nothing to send it is the verification), after it for a
    // verification, or the comparison itself.
    std::optional<Comparison> found;
    // True when `found` tells what the crossover holds after the action.
    bool verified = false;
};

class CrossoverSession {
public:
    // Verify after upload: read the crossover back after an upload that
    // completed, and compare.
    bool verifyAfterUpload = true;

    // "Upload full configuration".
    SessionReport upload(Window& w, PortEffects& fx);
    // "Upload differences": compares first and sends only what differs.
    SessionReport uploadDifferences(Window& w, PortEffects& fx);
    // "Compare with crossover": reads the crossover and compares, nothing
    // else is sent.
    SessionReport compare(const Window& w, PortEffects& fx);
    // "Download Configuration": the crossover's configuration into the
    // window. Completed when the window now shows it.
    SessionReport download(Window& w, PortEffects& fx);

    // A line went to the crossover outside these actions (Enter in a box,
    // an Apply, a configuration choice): the ways it sets are no longer
    // known to match.
    void noteSent(const std::string& line) { velkaron::noteSent(step_, line); }
    // What the crossover holds is no longer known (a preset switch that failed
    // after sending lines).
    void forget() { forgetComparison(step_); }
    // The crossover answered every line of a switch that read it first and
    // sent what differed: it holds `w`, nothing changed since.
    void holds(const Window& w) { remember(w, Comparison{}); }
    // What is known now of the window against the crossover.
    StepState state(const Window& w) const { return stepState(step_, w); }
    // The last comparison, when one is known.
    std::optional<Comparison> lastComparison() const {
        return step_.known ? std::optional<Comparison>(step_.found) : std::nullopt;
    }

private:
    SessionReport verify(const Window& w, PortEffects& fx, SessionReport report);
    void remember(const Window& w, const Comparison& found) { rememberComparison(step_, w, found); }

    CrossoverStep step_;
};

// The words of a report for the status bar: the verdict of a verification
// or a comparison, what an action that did not complete left; empty when
// the action's own line already says it.
std::string sessionStatusText(const SessionReport& report);

}  // namespace velkaron
