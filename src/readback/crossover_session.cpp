#include "readback/crossover_session.h"

#include "device/way_commands.h"
#include "readback/download.h"

namespace velkaron {

namespace {

bool offline(const Window& w) {
    return w.serial.comports.text == "Offline";
}

SessionReport::End endOf(const PortEffects::Outcome& outcome) {
    switch (outcome.end) {
        case PortEffects::Outcome::End::Completed:
            return SessionReport::End::Completed;
        case PortEffects::Outcome::End::Stopped:
            return SessionReport::End::Stopped;
        case PortEffects::Outcome::End::Failed:
            break;
    }
    return SessionReport::End::Failed;
}

}  // namespace

SessionReport CrossoverSession::verify(const Window& w, PortEffects& fx, SessionReport report) {
    // Only an upload that went out whole is read back: after a time-out, a
    // lost port or a stop the crossover is not asked again (a second wait,
    // a second message).
    if (report.end != SessionReport::End::Completed || !verifyAfterUpload || offline(w) || fx.abandoned())
        return report;
    fx.beginAction();
    if (const std::optional<Comparison> found = compareWithCrossover(w, fx)) {
        remember(w, *found);
        report.found = found;
        report.verified = true;
    } else {
        report.end = SessionReport::End::Failed;
    }
    return report;
}

SessionReport CrossoverSession::upload(Window& w, PortEffects& fx) {
    // The upload and its check are one action: the port is opened once.
    ActionHold action(fx);
    SessionReport report;
    uploadAll(w, fx);  // offline: the reminder, and nothing sent
    if (offline(w)) return report;
    report.end = endOf(fx.lastOutcome());
    return verify(w, fx, report);
}

SessionReport CrossoverSession::uploadDifferences(Window& w, PortEffects& fx) {
    ActionHold action(fx);
    SessionReport report;
    const std::optional<Comparison> found = velkaron::uploadDifferences(w, fx);
    if (!found) return report;
    report.found = found;
    if (found->agrees()) {
        // Nothing to send: the comparison itself is the verification.
        remember(w, *found);
        report.end = SessionReport::End::Completed;
        report.verified = true;
        return report;
    }
    report.end = endOf(fx.lastOutcome());
    return verify(w, fx, report);
}

SessionReport CrossoverSession::compare(const Window& w, PortEffects& fx) {
    SessionReport report;
    if (const std::optional<Comparison> found = compareWithCrossover(w, fx)) {
        remember(w, *found);
        report.end = SessionReport::End::Completed;
        report.found = found;
        report.verified = true;
    } else if (!offline(w)) {
        report.end = SessionReport::End::Failed;
    }
    return report;
}

SessionReport CrossoverSession::download(Window& w, PortEffects& fx) {
    SessionReport report;
    ConfigurationDump read;
    if (downloadIntoWindow(w, fx, &read)) {
        const Comparison found = compareWithDump(w, read);
        remember(w, found);
        report.end = SessionReport::End::Completed;
        report.found = found;
        report.verified = true;
    } else if (!offline(w)) {
        report.end = SessionReport::End::Failed;
    }
    return report;
}

std::string sessionStatusText(const SessionReport& report) {
    if (report.verified && report.found) return verificationSummary(*report.found);
    return {};
}

}  // namespace velkaron
