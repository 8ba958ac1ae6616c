#include "device/serial_link.h"

namespace velkaron {

namespace {

enum class Outcome { Answered, EchoTimedOut, AnswerTimedOut, PortFailed, Interrupted };

// Where an answer ends in what has arrived after the echo: the length of the
// answer with its ending, or npos while it is still incomplete.
using AnswerEnd = std::size_t (*)(const std::string& received);

// One line: the answer ends with the first LF.
std::size_t lineEnd(const std::string& received) {
    const std::size_t lf = received.find('\n');
    return lf == std::string::npos ? lf : lf + 1;
}

// The configuration dump: it ends with its closing line.
std::size_t dumpEnd(const std::string& received) {
    static const std::string kEnd = std::string(kDumpEndLine) + "\r\n";
    const std::size_t at = received.find(kEnd);
    return at == std::string::npos ? at : at + kEnd.size();
}

// Writes the line and waits for its echo, then for the end of the answer.
// The one deadline covers both phases, counted from the write. `answer`
// receives the answer with its ending.
Outcome exchange(Port& port, const std::string& message, AnswerEnd answerEnd, std::string& answer,
                 std::chrono::milliseconds timeout, const std::function<bool()>& interrupted,
                 const std::function<void()>& beforeWait) {
    std::string received;
    if (!port.write(message + "\r\n")) return Outcome::PortFailed;
    const Port::Clock::time_point deadline = port.now() + timeout;

    // Waits until `found` holds for what has arrived; false on any other end.
    // `needed` tells the port how many bytes are still missing at the least.
    Outcome ending = Outcome::Answered;
    auto waitFor = [&](auto found, auto needed, Outcome onTimeout) {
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
            port.wait(deadline, needed());
        }
    };

    const std::string echo = message + "\r\n";
    std::size_t echoAt = std::string::npos;
    const auto echoMissing = [&] { return received.size() < echo.size() ? echo.size() - received.size() : 1; };
    if (!waitFor([&] { return (echoAt = received.find(echo)) != std::string::npos; }, echoMissing,
                 Outcome::EchoTimedOut))
        return ending;
    // Whatever came before the echo (line noise) is no part of the answer.
    received.erase(0, echoAt + echo.size());

    std::size_t end = std::string::npos;
    if (!waitFor([&] { return (end = answerEnd(received)) != std::string::npos; }, [] { return std::size_t{1}; },
                 Outcome::AnswerTimedOut))
        return ending;
    answer = received.substr(0, end);
    return Outcome::Answered;
}

// An answer line without its line end.
void dropLineEnd(std::string& answer) {
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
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

bool PortEffects::exchangeOnPort(const Window& w, const std::string& message, bool dump, std::string& answer) {
    answer.clear();
    // One exchange at a time: an event handled while one waits must not
    // start another on the same port.
    if (busy_ || abandoned_) return false;
    const std::string& portName = w.serial.comports.text;
    if (portName == "Offline") {
        // Reading back always reminds; other commands only when asked to.
        if (dump || w.serial.NotifyCheck.checked) notify({"COM port is offline", "Reminder", Icon::Information});
        return false;
    }

    busy_ = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{busy_};

    OpenFailure failure;
    if (!port) failure = {OpenFailure::Kind::Other, "no serial port support in this build"};
    if (!port || !port->open(portName, failure)) {
        if (!openFailureReported_) notify(openFailureMessage(portName, failure));
        openFailureReported_ = true;
        if (onExchange) onExchange(message, nullptr);
        return false;
    }

    const Outcome outcome = exchange(
        *port, message, dump ? dumpEnd : lineEnd, answer, timeout, [this] { return abandoned_; }, beforeWait);
    const std::string lost = port->failure();
    port->close();
    if (!dump) dropLineEnd(answer);
    if (onExchange) onExchange(message, outcome == Outcome::Answered ? &answer : nullptr);

    switch (outcome) {
        case Outcome::Answered:
            return true;
        case Outcome::EchoTimedOut:
            notify({"COM port timed out!", "warning", Icon::Warning});
            break;
        case Outcome::AnswerTimedOut:
            notify({"COM port timed out!", "Warning", Icon::Warning});
            break;
        case Outcome::PortFailed:
            notify({"The connection to " + portName + " was lost" + (lost.empty() ? "" : ": " + lost) + '.', "Error",
                    Icon::Warning});
            break;
        case Outcome::Interrupted:
            break;
    }
    answer.clear();
    return false;
}

bool Com_send(PortEffects& fx, const Window& w, const std::string& message, std::string& answer) {
    return fx.exchangeOnPort(w, message, false, answer);
}

bool Get_conf(PortEffects& fx, const Window& w, std::string& dump) {
    return fx.exchangeOnPort(w, "#GC", true, dump);
}

bool Com_send_open(Port& port, const std::string& message, std::string& answer, std::chrono::milliseconds timeout) {
    answer.clear();
    if (!port.isOpen()) return false;
    if (exchange(port, message, lineEnd, answer, timeout, nullptr, nullptr) == Outcome::Answered) {
        dropLineEnd(answer);
        return true;
    }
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

PortHold::Reply PortHold::send(const std::string& message, std::string& answer) {
    answer.clear();
    if (fx_.abandoned_) return Reply::Stopped;
    if (!opened_ || !fx_.port->isOpen()) return Reply::Lost;
    // No beforeWait: a run of many exchanges shows its own progress, and a
    // refresh of the whole window at every wait would cost more than the run.
    const Outcome outcome = exchange(
        *fx_.port, message, lineEnd, answer, fx_.timeout, [this] { return fx_.abandoned_; }, nullptr);
    if (outcome == Outcome::Answered) dropLineEnd(answer);
    if (fx_.onExchange) fx_.onExchange(message, outcome == Outcome::Answered ? &answer : nullptr);
    switch (outcome) {
        case Outcome::Answered:
            return Reply::Answered;
        case Outcome::EchoTimedOut:
        case Outcome::AnswerTimedOut:
            answer.clear();
            return Reply::Silent;
        case Outcome::PortFailed:
            lost_ = fx_.port->failure();
            answer.clear();
            return Reply::Lost;
        case Outcome::Interrupted:
            break;
    }
    answer.clear();
    return Reply::Stopped;
}

}  // namespace velkaron
