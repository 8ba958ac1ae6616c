#include "device/serial_link.h"

namespace velkaron {

namespace {

enum class Outcome { Answered, EchoTimedOut, AnswerTimedOut, PortFailed, Interrupted };

// Writes the line and waits for its echo, then for the answer line. The one
// deadline covers both phases, counted from the write.
Outcome exchange(Port& port, const std::string& message, std::string& answer, std::chrono::milliseconds timeout,
                 const std::function<bool()>& interrupted, const std::function<void()>& beforeWait) {
    std::string received;
    if (!port.write(message + "\r\n")) return Outcome::PortFailed;
    const Port::Clock::time_point deadline = port.now() + timeout;

    // Waits until `found` holds for what has arrived; false on any other end.
    Outcome ending = Outcome::Answered;
    auto waitFor = [&](auto found, Outcome onTimeout, auto needed) {
        for (;;) {
            received += port.read();
            if (found()) return true;
            if (!port.failure().empty()) {
                ending = Outcome::PortFailed;
                return false;
            }
            if (interrupted && interrupted()) {
                ending = Outcome::Interrupted;
                return false;
            }
            if (port.now() >= deadline) {
                ending = onTimeout;
                return false;
            }
            if (beforeWait) beforeWait();
            port.waitFor(deadline, needed());
        }
    };

    const std::string echo = message + "\r\n";
    std::size_t echoAt = std::string::npos;
    // The echo cannot be complete before as many bytes as it has are in.
    const auto echoNeeds = [&] { return received.size() < echo.size() ? echo.size() - received.size() : 1; };
    if (!waitFor([&] { return (echoAt = received.find(echo)) != std::string::npos; }, Outcome::EchoTimedOut,
                 echoNeeds))
        return ending;
    // Whatever came before the echo (line noise) is no part of the answer.
    received.erase(0, echoAt + echo.size());

    std::size_t lineEnd = std::string::npos;
    if (!waitFor([&] { return (lineEnd = received.find('\n')) != std::string::npos; }, Outcome::AnswerTimedOut,
                 [] { return std::size_t{1}; }))
        return ending;
    // The answer is the first line after the echo, without its line end.
    answer = received.substr(0, lineEnd);
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    return Outcome::Answered;
}

}  // namespace

Message openFailureMessage(const std::string& portName, const OpenFailure& failure) {
    std::string text = "Cannot open the port " + portName;
    if (!failure.reason.empty()) text += ": " + failure.reason;
    text += '.';
    switch (failure.kind) {
        case OpenFailure::Kind::PermissionDenied:
#ifndef _WIN32
            text +=
                " Your user needs to be a member of the group that owns the port (dialout on Debian: "
                "sudo adduser $USER dialout), then log in again.";
#endif
            break;
        case OpenFailure::Kind::Busy:
            text += " Another program is using it.";
            break;
        case OpenFailure::Kind::NotFound:
            text += " Check that the crossover is connected and choose its port in COM Port.";
            break;
        case OpenFailure::Kind::Other:
            break;
    }
    return {text, "Error", Icon::Warning};
}

bool PortEffects::comSend(Window& window, const std::string& command, std::string& answer) {
    return Com_send(*this, window, command, answer);
}

void PortEffects::abandon() {
    abandoned_ = true;
    if (port) port->interrupt();
}

bool Com_send(PortEffects& fx, const Window& w, const std::string& message, std::string& answer) {
    answer.clear();
    // One exchange at a time: an event handled while one waits must not
    // start another on the same port.
    if (fx.busy_ || fx.abandoned_) return false;
    const std::string& portName = w.serial.comports.text;
    if (portName == "Offline") {
        if (w.serial.NotifyCheck.checked) fx.notify({"COM port is offline", "Reminder", Icon::Information});
        return false;
    }

    fx.busy_ = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{fx.busy_};

    OpenFailure failure;
    if (!fx.port) failure = {OpenFailure::Kind::Other, "no serial port support in this build"};
    if (!fx.port || !fx.port->open(portName, failure)) {
        if (!fx.openFailureReported_) fx.notify(openFailureMessage(portName, failure));
        fx.openFailureReported_ = true;
        if (fx.onExchange) fx.onExchange(message, nullptr);
        return false;
    }

    Port& port = *fx.port;
    const Outcome outcome =
        exchange(port, message, answer, fx.timeout, [&fx] { return fx.abandoned_; }, fx.beforeWait);
    const std::string lost = port.failure();
    port.close();
    if (fx.onExchange) fx.onExchange(message, outcome == Outcome::Answered ? &answer : nullptr);

    switch (outcome) {
        case Outcome::Answered:
            return true;
        case Outcome::EchoTimedOut:
            fx.notify({"COM port timed out!", "warning", Icon::Warning});
            break;
        case Outcome::AnswerTimedOut:
            fx.notify({"COM port timed out!", "Warning", Icon::Warning});
            break;
        case Outcome::PortFailed:
            fx.notify({"The connection to " + portName + " was lost" + (lost.empty() ? "" : ": " + lost) + '.',
                       "Error", Icon::Warning});
            break;
        case Outcome::Interrupted:
            break;
    }
    answer.clear();
    return false;
}

bool Com_send_open(Port& port, const std::string& message, std::string& answer, std::chrono::milliseconds timeout) {
    answer.clear();
    if (!port.isOpen()) return false;
    if (exchange(port, message, answer, timeout, nullptr, nullptr) == Outcome::Answered) return true;
    answer.clear();
    return false;
}

PortHold::PortHold(PortEffects& fx, const std::string& portName) : fx_(fx) {
    if (fx.busy_ || fx.abandoned_) return;
    fx.busy_ = holding_ = true;
    OpenFailure failure;
    if (!fx.port) failure = {OpenFailure::Kind::Other, "no serial port support in this build"};
    opened_ = fx.port && fx.port->open(portName, failure);
    if (!opened_) {
        if (!fx.openFailureReported_) fx.notify(openFailureMessage(portName, failure));
        fx.openFailureReported_ = true;
    }
}

PortHold::~PortHold() {
    release();
}

void PortHold::release() {
    if (opened_) fx_.port->close();
    opened_ = false;
    if (holding_) fx_.busy_ = false;
    holding_ = false;
}

bool PortHold::send(const std::string& message, std::string& answer) {
    answer.clear();
    if (!opened_ || fx_.abandoned_ || !fx_.port->isOpen()) return false;
    // No beforeWait: a run of many exchanges shows its own progress, and a
    // refresh of the whole window at every wait would cost more than the run.
    const Outcome outcome =
        exchange(*fx_.port, message, answer, fx_.timeout, [this] { return fx_.abandoned_; }, nullptr);
    if (fx_.onExchange) fx_.onExchange(message, outcome == Outcome::Answered ? &answer : nullptr);
    if (outcome == Outcome::Answered) return true;
    answer.clear();
    return false;
}

}  // namespace velkaron
