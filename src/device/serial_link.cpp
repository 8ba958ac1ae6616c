#include "device/serial_link.h"

#include <algorithm>
#include <string_view>

#include "device/commands.h"
#include "model/translation.h"

namespace velkaron {

namespace {

// Looks in `received`, from `from` on, for `text` ending a line: followed by
// LF or CR LF. Returns where that line end ends, or npos while there is none;
// `from` moves on past every place that can no longer begin a match, so each
// byte is looked at a bounded number of times however the bytes trickle in.
std::size_t findLine(const std::string& received, std::string_view text, std::size_t& from) {
    for (std::size_t at = received.find(text, from); at != std::string::npos; at = received.find(text, at + 1)) {
        std::size_t end = at + text.size();
        if (end < received.size() && received[end] == '\r') ++end;
        if (end >= received.size()) {
            from = at;  // complete but for its line end: look again when more has come
            return std::string::npos;
        }
        if (received[end] == '\n') return end + 1;
    }
    // A match may still begin in the last text.size() bytes.
    const std::size_t keep = text.size() + 1;
    from = std::max(from, received.size() > keep ? received.size() - keep : std::size_t{0});
    return std::string::npos;
}

// An answer line without its line end.
void dropLineEnd(std::string& answer) {
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
}

const char* const kNoSerialSupport = VK_TRANSLATE_NOOP("Device", "no serial port support in this build");

std::string commands(int n) {
    return fillText(n == 1 ? trText("Device", "%1 command") : trText("Device", "%1 commands"), {std::to_string(n)});
}

// The result line of an action that ended well: "Uploaded 38 commands to COM 3".
std::string doneText(const std::string& done, int sent, const std::string& portName) {
    const std::string count = commands(sent);
    if (done == "Applied") return fillText(trText("Device", "Applied %1 to %2"), {count, portName});
    if (done == "Uploaded") return fillText(trText("Device", "Uploaded %1 to %2"), {count, portName});
    return fillText(trText("Device", "%1 %2 to %3"), {done, count, portName});
}

}  // namespace

ExchangeEnd exchangeOnPort(Port& port, const std::string& line, AnswerShape shape, std::string& answer,
                           std::chrono::milliseconds timeout, const std::function<bool()>& interrupted,
                           const std::function<void()>& beforeWait, bool* written) {
    answer.clear();
    if (written) *written = false;
    if (!port.write(line + std::string(protocol::kLineEnd))) return ExchangeEnd::PortLost;
    if (written) *written = true;
    const Port::Clock::time_point deadline = port.now() + timeout;

    std::string received;
    std::size_t from = 0;
    std::size_t total = 0;  // every byte received for the exchange
    // Waits until `found` gives the end of what is waited for; `expected`
    // tells the port how many more bytes should come before it is there.
    ExchangeEnd ending = ExchangeEnd::Answered;
    auto waitFor = [&](auto found, auto expected, ExchangeEnd onTimeout, std::size_t& end) {
        for (;;) {
            const std::string chunk = port.read();
            total += chunk.size();
            received += chunk;
            if ((end = found()) != std::string::npos) return true;
            if (total > kMaxAnswerBytes) {
                ending = ExchangeEnd::TooLong;
                return false;
            }
            if (!port.failure().empty()) {
                ending = ExchangeEnd::PortLost;
                return false;
            }
            if (interrupted && interrupted()) {
                ending = ExchangeEnd::Interrupted;
                return false;
            }
            if (port.now() >= deadline) {
                ending = onTimeout;
                return false;
            }
            if (beforeWait) beforeWait();
            port.wait(deadline, expected());
        }
    };

    // The echo. Noise before it is dropped as it is passed over.
    const auto findEcho = [&] {
        const std::size_t end = findLine(received, line, from);
        if (end == std::string::npos && from > 0) {
            received.erase(0, from);
            from = 0;
        }
        return end;
    };
    const std::size_t echoLength = line.size() + protocol::kLineEnd.size();
    // The device sends its answer right after the echo: where the answer is
    // known when all is well ("OK" to a setting), the port may sleep through
    // the echo and that answer at once. A shorter answer costs no more than
    // the few character times of the difference.
    const std::string usual = shape == AnswerShape::Line && !protocol::usualAnswer(line).empty()
                                  ? std::string(protocol::usualAnswer(line)) + std::string(protocol::kLineEnd)
                                  : std::string();
    const auto echoExpected = [&] {
        return (received.size() < echoLength ? echoLength - received.size() : 1) + usual.size();
    };
    std::size_t end = 0;
    if (!waitFor(findEcho, echoExpected, ExchangeEnd::EchoTimedOut, end)) return ending;
    received.erase(0, end);
    from = 0;

    const auto findEnd = [&]() -> std::size_t {
        if (shape == AnswerShape::Dump) return findLine(received, protocol::kDumpEndLine, from);
        const std::size_t lf = received.find('\n', from);
        from = received.size();
        return lf == std::string::npos ? lf : lf + 1;
    };
    // What should still come, so that the port need not wake for every byte:
    // the rest of the usual answer while what came begins it; of a dump,
    // whatever part of its end line has not come, and a line feed after it.
    // Otherwise a byte: an answer line may be a line feed alone.
    const std::string_view dumpEnd = protocol::kDumpEndLine;
    const auto answerExpected = [&]() -> std::size_t {
        if (shape == AnswerShape::Line)
            return usual.size() > received.size() && usual.starts_with(received) ? usual.size() - received.size() : 1;
        const std::string_view got = received;
        if (got.ends_with(dumpEnd) || (got.ends_with('\r') && got.substr(0, got.size() - 1).ends_with(dumpEnd)))
            return 1;
        for (std::size_t k = std::min(dumpEnd.size() - 1, got.size()); k > 0; --k)
            if (got.substr(got.size() - k) == dumpEnd.substr(0, k)) return dumpEnd.size() - k + 1;
        return dumpEnd.size() + 1;
    };
    if (!waitFor(findEnd, answerExpected, ExchangeEnd::AnswerTimedOut, end)) return ending;
    answer = received.substr(0, end);
    if (shape == AnswerShape::Line) dropLineEnd(answer);
    return ExchangeEnd::Answered;
}

// --- Link --------------------------------------------------------------------

void Link::abandon() {
    abandoned_ = true;
    if (port) port->interrupt();
}

bool Link::openPort(const std::string& portName, OpenFailure& failure) {
    if (!port) {
        failure = OpenFailure{};
        failure.reason = trText("Device", kNoSerialSupport);
        return false;
    }
    return port->open(portName, failure);
}

bool Link::probe(const std::string& portName, OpenFailure& failure) {
    if (busy_ || abandoned_) return false;
    letGo();
    if (!openPort(portName, failure)) return false;
    port->close();
    return true;
}

Link::Result Link::exchange(const std::string& portName, const std::string& line, AnswerShape shape,
                            std::string& answer) {
    answer.clear();
    Result result;
    // One exchange at a time: an event handled while one waits must not
    // start another on the same port.
    if (busy_ || abandoned_) return result;
    if (portName == "Offline") {
        result.end = ExchangeEnd::Offline;
        return result;
    }
    busy_ = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{busy_};

    // The port an action holds, unless the action has turned to another.
    if (heldOpen_ && (heldName_ != portName || !port || !port->isOpen())) {
        if (port) port->close();
        heldOpen_ = false;
    }
    if (!heldOpen_) {
        if (!openPort(portName, result.openFailure)) {
            result.end = ExchangeEnd::OpenFailed;
            return result;
        }
        heldOpen_ = holdDepth_ > 0;
        heldName_ = portName;
    }
    result.end = exchangeOnPort(
        *port, line, shape, answer, timeout, [this] { return abandoned_; }, beforeWait, &result.written);
    result.lost = port->failure();
    // Kept open only for the next exchange of the action, and only after an
    // answer: a time-out or a lost device starts the next open afresh.
    if (holdDepth_ == 0 || result.end != ExchangeEnd::Answered || abandoned_) {
        port->close();
        heldOpen_ = false;
    }
    if (result.end != ExchangeEnd::Answered) answer.clear();
    return result;
}

void Link::endHold() {
    if (holdDepth_ > 0 && --holdDepth_ == 0) letGo();
}

void Link::letGo() {
    if (!heldOpen_ || busy_) return;
    if (port) port->close();
    heldOpen_ = false;
}

// --- Messages ------------------------------------------------------------------

Message openFailureMessage(const std::string& portName, const OpenFailure& failure) {
    std::string text = failure.reason.empty()
                           ? fillText(trText("Device", "Cannot open the port %1."), {portName})
                           : fillText(trText("Device", "Cannot open the port %1: %2."), {portName, failure.reason});
    switch (failure.kind) {
        case OpenFailure::Kind::PermissionDenied:
#ifndef _WIN32
            text += trText("Device",
                           " Your user needs to be a member of the group that owns the port (dialout on Debian: "
                           "sudo adduser $USER dialout), then log in again.");
#endif
            break;
        case OpenFailure::Kind::Busy:
            text += failure.holder.empty() ? trText("Device", " Another program is using it.")
                                           : fillText(trText("Device", " %1 is using it."), {failure.holder});
            if (!failure.cure.empty()) text += ' ' + failure.cure;
            break;
        case OpenFailure::Kind::NotFound:
            text += trText("Device", " Check that the crossover is connected and choose its port in COM Port.");
            break;
        case OpenFailure::Kind::Other:
            break;
    }
    return {text, VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Warning};
}

std::optional<Message> exchangeFailureMessage(const std::string& portName, const std::string& what,
                                              const Link::Result& result, int notSent) {
    // What the action leaves undone, when it is more than the one command.
    const std::string rest = notSent == 0 ? std::string()
                             : notSent == 1
                                 ? fillText(trText("Device", " The %1 after it was not sent."), {commands(notSent)})
                                 : fillText(trText("Device", " The %1 after it were not sent."), {commands(notSent)});
    switch (result.end) {
        case ExchangeEnd::Answered:
        case ExchangeEnd::Refused:
        case ExchangeEnd::Offline:
        case ExchangeEnd::OpenFailed:
        case ExchangeEnd::Interrupted:
            return std::nullopt;
        case ExchangeEnd::EchoTimedOut:
        case ExchangeEnd::AnswerTimedOut: {
            // One title for both waits: the user cannot tell them apart.
            const char* title = VK_TRANSLATE_NOOP("Panels", "Warning");
            if (notSent == 0) return Message{trText("Device", "COM port timed out!"), title, Icon::Warning};
            return Message{fillText(trText("Device", "COM port timed out! The crossover on %1 did not answer %2.%3"),
                                    {portName, what, rest}),
                           title, Icon::Warning};
        }
        case ExchangeEnd::PortLost:
            // After a hang-up the system's own words ("Inappropriate ioctl
            // for device", "Input/output error") say nothing a user can use.
            return Message{fillText(trText("Device",
                                           "The crossover on %1 was disconnected while %2 was being "
                                           "sent.%3 Connect it again and choose its port in COM Port."),
                                    {portName, what, rest}),
                           VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Warning};
        case ExchangeEnd::TooLong:
            return Message{fillText(trText("Device",
                                           "The device on %1 sent more than %2 KB without an answer to %3: "
                                           "it does not talk as the crossover does. Check that the port "
                                           "chosen in COM Port is the crossover's.%4"),
                                    {portName, std::to_string(kMaxAnswerBytes / 1024), what, rest}),
                           VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Warning};
    }
    return std::nullopt;
}

// --- PortEffects -------------------------------------------------------------

namespace {

// "the gain of Way C Left" of "the command setting the gain of Way C Left".
std::string settingSent(const Window& w, const std::string& line) {
    if (auto setting = commandSetting(w, line)) return *setting;
    return commandPurpose(w, line);
}

}  // namespace

void PortEffects::reportOpenFailure(const std::string& portName, const OpenFailure& failure) {
    if (!openFailureReported_) notify(openFailureMessage(portName, failure));
    openFailureReported_ = true;
}

bool PortEffects::send(const Window& w, const std::string& line, AnswerShape shape, std::string& answer) {
    answer.clear();
    const std::string& portName = w.serial.comports.text;
    Sequence& s = sequence_;
    if (s.depth > 0 && (s.failure || s.stopped)) {
        // The action has ended: the rest of it is counted, not sent.
        ++s.notSent;
        return false;
    }
    if (s.depth > 0 && portName != "Offline" && !busy() && !abandoned()) {
        ++s.sent;
        s.portName = portName;
        const int total = std::max(s.total, s.sent);
        showStatus(fillText(trText("Device", "Sending %1 of %2 to %3…"),
                            {std::to_string(s.sent), std::to_string(total), portName}));
    }

    const Link::Result result = exchange(portName, line, shape, answer);
    if (result.written && onExchange) onExchange(line, result.end == ExchangeEnd::Answered ? &answer : nullptr);
    switch (result.end) {
        case ExchangeEnd::Answered:
            // A setting sent on its own (Enter in a box, a check box, a
            // configuration choice) says so: the status bar never goes on
            // saying what an earlier action did.
            if (s.depth == 0 && line.rfind("#S", 0) == 0 && !busy() && !abandoned())
                showStatus(fillText(trText("Device", "Sent %1 to %2"), {settingSent(w, line), portName}));
            return true;
        case ExchangeEnd::Refused:
        case ExchangeEnd::Interrupted:
            return false;
        case ExchangeEnd::Offline:
            // Reading back always reminds; other commands only when asked to.
            if (shape == AnswerShape::Dump || w.serial.NotifyCheck.checked)
                notify({trText("Device", "COM port is offline"), VK_TRANSLATE_NOOP("Panels", "Reminder"),
                        Icon::Information});
            return false;
        case ExchangeEnd::OpenFailed:
            if (s.depth > 0) {
                // Nothing will open for the rest either: the action ends.
                s.stopped = true;
                s.failed = true;
                s.failedLine = line;
                s.portName = portName;
                --s.sent;
                if (s.sent > 0) {
                    // Part of it went out: the message waits for the end, when
                    // it can say what was not sent.
                    s.openFailure = result.openFailure;
                    s.failedLine = commandPurpose(w, line);
                    s.portName = portName;
                    return false;
                }
            }
            reportOpenFailure(portName, result.openFailure);
            return false;
        default:
            break;
    }
    if (s.depth > 0) {
        // The first time-out or lost port ends the action; its message
        // waits for the end, when it can say what was not sent.
        s.failure = result;
        s.failedLine = commandPurpose(w, line);
    } else if (const auto message = exchangeFailureMessage(portName, commandPurpose(w, line), result)) {
        notify(*message);
    }
    return false;
}

void PortEffects::beginSending(const std::string& done, int total) {
    beginHold();
    if (sequence_.depth++ > 0) return;
    sequence_ = Sequence{};
    sequence_.depth = 1;
    sequence_.done = done;
    sequence_.total = total;
}

void PortEffects::endSending() {
    if (sequence_.depth == 0) return;
    endHold();
    if (--sequence_.depth > 0) return;
    const Sequence s = sequence_;
    sequence_ = Sequence{};
    lastOutcome_ = {};
    lastOutcome_.sent = s.sent;
    lastOutcome_.notSent = s.notSent;
    lastOutcome_.failedLine = s.failedLine;
    if (s.failure || s.openFailure || s.failed)
        lastOutcome_.end = Outcome::End::Failed;
    else if ((s.stopped && s.notSent > 0) || abandoned())
        lastOutcome_.end = Outcome::End::Stopped;
    if (abandoned()) return;
    if (s.failure) {
        if (auto message = exchangeFailureMessage(s.portName, s.failedLine, *s.failure, s.notSent)) {
            showStatus(
                fillText(trText("Device", "Ended at a failure: %1 not sent to %2"), {commands(s.notSent), s.portName}));
            notify(*message);
        }
        return;
    }
    if (s.openFailure) {
        const int notSent = s.notSent + 1;  // the command that found the port closed to it, and the rest
        showStatus(
            fillText(trText("Device", "Ended at a failure: %1 not sent to %2"), {commands(notSent), s.portName}));
        Message message = openFailureMessage(s.portName, *s.openFailure);
        std::string what = s.failedLine;
        if (!what.empty() && what[0] >= 'a' && what[0] <= 'z') what[0] = static_cast<char>(what[0] - 'a' + 'A');
        message.text += s.notSent == 0 ? fillText(trText("Device", " %1 was not sent."), {what})
                                       : fillText(trText("Device", " %1 and the %2 after it were not sent."),
                                                  {what, commands(s.notSent)});
        if (!openFailureReported_) notify(message);
        openFailureReported_ = true;
        return;
    }
    if (s.stopped && s.sent > 0 && s.notSent > 0) {
        showStatus(fillText(trText("Device", "Stopped: %1 of %2 commands sent to %3"),
                            {std::to_string(s.sent), std::to_string(s.sent + s.notSent), s.portName}));
        return;
    }
    if (s.failed) {
        // The port would not open for the first command: said in its box;
        // the status bar must not go on saying "Sending".
        showStatus(fillText(trText("Device", "Nothing sent: %1 cannot be opened"), {s.portName}));
        return;
    }
    if (s.sent > 0 && !s.done.empty()) showStatus(doneText(s.done, s.sent, s.portName));
}

void PortEffects::stopSending() {
    if (sequence_.depth > 0) sequence_.stopped = true;
}

bool Com_send(PortEffects& fx, const Window& w, const std::string& message, std::string& answer) {
    return fx.send(w, message, AnswerShape::Line, answer);
}

bool PortEffects::comSend(Window& window, const std::string& command, std::string& answer) {
    return Com_send(*this, window, command, answer);
}

bool Get_conf(PortEffects& fx, const Window& w, std::string& dump) {
    return fx.send(w, protocol::getConfiguration(), AnswerShape::Dump, dump);
}

bool Com_send_open(Port& port, const std::string& message, std::string& answer, std::chrono::milliseconds timeout) {
    answer.clear();
    if (!port.isOpen()) return false;
    return exchangeOnPort(port, message, AnswerShape::Line, answer, timeout) == ExchangeEnd::Answered;
}

// --- PortHold --------------------------------------------------------------------

PortHold::PortHold(PortEffects& fx, const std::string& portName) : fx_(fx) {
    if (fx.busy_ || fx.abandoned_) return;
    fx.letGo();  // the hold opens the port itself
    fx.busy_ = holding_ = true;
    OpenFailure failure;
    opened_ = fx.openPort(portName, failure);
    if (!opened_) fx.reportOpenFailure(portName, failure);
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
    bool written = false;
    const ExchangeEnd end = exchangeOnPort(
        *fx_.port, message, AnswerShape::Line, answer, fx_.timeout, [this] { return fx_.abandoned_; }, nullptr,
        &written);
    if (written && fx_.onExchange) fx_.onExchange(message, end == ExchangeEnd::Answered ? &answer : nullptr);
    switch (end) {
        case ExchangeEnd::Answered:
            return Reply::Answered;
        case ExchangeEnd::EchoTimedOut:
        case ExchangeEnd::AnswerTimedOut:
        case ExchangeEnd::TooLong:  // a device that streams answers no better than a silent one
            answer.clear();
            return Reply::Silent;
        case ExchangeEnd::PortLost:
            lost_ = fx_.port->failure();
            answer.clear();
            return Reply::Lost;
        default:
            break;
    }
    answer.clear();
    return Reply::Stopped;
}

}  // namespace velkaron
