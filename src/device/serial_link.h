// The link to the crossover. The host writes a command line and CR LF, the
// device echoes the line and answers one line ("#GC": the many-line
// configuration dump). `Link` is the exchange itself: the port, the one
// deadline, the busy guard and the abandon flag; it says nothing. `PortEffects`
// is how a failed exchange is told to the user: once, in the user's words,
// and, for an action of several commands, at its end with what was not sent.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "device/port.h"
#include "device/protocol.h"
#include "model/controls.h"
#include "model/effects.h"

namespace velkaron {

// The time-out of one exchange, echo and answer together, from the write.
constexpr std::chrono::milliseconds kExchangeTimeout{5000};

// The last line of the configuration dump.
inline constexpr const char* kDumpEndLine = protocol::kDumpEndLine;

// The most a device may send for one exchange, noise before the echo and the
// answer each: the dump is under 2 KB, so anything longer is a device that
// streams (a wrongly chosen port), and waiting on would only fill memory.
constexpr std::size_t kMaxAnswerBytes = 16 * 1024;

// What the host waits for after the echo.
enum class AnswerShape { Line, Dump };

// How one exchange ended.
enum class ExchangeEnd {
    Answered,
    Refused,         // another exchange waits, or the program is closing: nothing done
    Offline,         // the port chosen is "Offline"
    OpenFailed,      // the port cannot be opened
    EchoTimedOut,    // the deadline passed before the echo came
    AnswerTimedOut,  // ... before the answer came
    PortLost,        // the open port failed (the device went away)
    TooLong,         // more than kMaxAnswerBytes came without the echo or the answer's end
    Interrupted,     // the program is closing
};

// One exchange on an open port: writes `line` and CR LF, waits for the echo
// (CR LF or LF alone ending it), then for the answer: one line (without its
// line end), or the dump up to and including its last line's line end.
// Bytes before the echo are line noise. One deadline covers both, counted
// from the write; `written` says whether the line went out.
ExchangeEnd exchangeOnPort(Port& port, const std::string& line, AnswerShape shape, std::string& answer,
                           std::chrono::milliseconds timeout, const std::function<bool()>& interrupted = {},
                           const std::function<void()>& beforeWait = {}, bool* written = nullptr);

// The exchange's state: one exchange at a time, the port it goes through,
// and the program closing.
class Link {
public:
    // The port; none: every named port fails to open.
    Port* port = nullptr;
    std::chrono::milliseconds timeout = kExchangeTimeout;
    // Called before each wait, so a window can show the state being sent.
    std::function<void()> beforeWait;

    // True while an exchange waits or a hold keeps the port; a second
    // exchange is refused meanwhile.
    bool busy() const { return busy_; }
    // The program is closing: the exchange in progress ends at once and
    // every later one is refused.
    void abandon();
    bool abandoned() const { return abandoned_; }

    struct Result {
        ExchangeEnd end = ExchangeEnd::Refused;
        bool written = false;     // the line went out
        OpenFailure openFailure;  // for OpenFailed
        std::string lost;         // the system's words for PortLost
    };
    // Opens `portName`, exchanges one line and closes the port again; while
    // an action holds the link (below), the port opened for its first
    // exchange stays open for the next ones. A failed exchange always lets
    // the port go.
    Result exchange(const std::string& portName, const std::string& line, AnswerShape shape, std::string& answer);
    // Opens `portName` and closes it again, sending nothing: whether a port
    // just chosen can be used. False with the reason when it cannot, or
    // while another exchange waits.
    bool probe(const std::string& portName, OpenFailure& failure);

    // One user action (an upload, an Apply with its chain, a download, a
    // comparison) keeps the port and its lock from its first exchange to its
    // end, instead of opening and closing them for every command: other
    // programs get the port between actions. Holds nest; the outermost one
    // counts.
    void beginHold() { ++holdDepth_; }
    void endHold();
    // Lets go of the port an action holds (before a message is shown, say);
    // its next exchange opens it again. Nothing while an exchange waits.
    void letGo();
    // True while the port is open between the exchanges of an action.
    bool holdsPort() const { return heldOpen_; }

private:
    friend class PortHold;
    bool openPort(const std::string& portName, OpenFailure& failure);
    bool busy_ = false;
    bool abandoned_ = false;
    int holdDepth_ = 0;
    bool heldOpen_ = false;
    std::string heldName_;
};

// Holds the link for the scope: one user action.
class ActionHold {
public:
    explicit ActionHold(Link& link) : link_(link) { link_.beginHold(); }
    ~ActionHold() { link_.endHold(); }
    ActionHold(const ActionHold&) = delete;
    ActionHold& operator=(const ActionHold&) = delete;

private:
    Link& link_;
};

// The message for a port that cannot be opened, naming it and the cure.
Message openFailureMessage(const std::string& portName, const OpenFailure& failure);
// The message for an exchange that failed after the port opened; nothing for
// one that needs none (refused, interrupted). `what` says what the line was
// for (commandPurpose); `notSent` counts the commands of the action left
// unsent after it.
std::optional<Message> exchangeFailureMessage(const std::string& portName, const std::string& what,
                                              const Link::Result& result, int notSent = 0);

// Effects whose exchanges go through a Link. The window and the command-line
// tool derive from it and add their message boxes and plots.
class PortEffects : public Effects, public Link {
public:
    // Called with each line written and its answer (nullptr when none came).
    // A line that never went out (the port did not open) is not reported.
    std::function<void(const std::string& line, const std::string* answer)> onExchange;

    bool comSend(Window& window, const std::string& command, std::string& answer) override;
    // An action of several commands holds the port from its first exchange
    // to its end (it is let go before its closing message).
    void beginSending(const std::string& done, int total) override;
    void endSending() override;

    // A new user action starts: a port that cannot be opened is reported
    // once per action, not once per command of an upload.
    void beginAction() { openFailureReported_ = false; }
    // Ends the action of several commands in progress after the command in
    // flight (Esc, Stop): the rest is not sent.
    void stopSending();
    // True while an action of several commands runs.
    bool sending() const { return sequence_.depth > 0; }

    // How the last action of several commands ended: every command went out
    // (answered or not), it was stopped before its end (Esc, Stop, the
    // program closing), or it failed (a time-out, a lost port, a port that
    // would not open) at the command `failedLine`, the `sent`th, with
    // `notSent` after it.
    struct Outcome {
        enum class End { Completed, Stopped, Failed };
        End end = End::Completed;
        int sent = 0;
        int notSent = 0;
        std::string failedLine;
        bool completed() const { return end == End::Completed; }
    };
    const Outcome& lastOutcome() const { return lastOutcome_; }

    // One exchange with the reporting of its failure (Com_send and Get_conf).
    bool send(const Window& w, const std::string& line, AnswerShape shape, std::string& answer);

private:
    friend class PortHold;
    void reportOpenFailure(const std::string& portName, const OpenFailure& failure);
    bool openFailureReported_ = false;
    Outcome lastOutcome_;

    // An action of several commands: its progress, and how it ended.
    struct Sequence {
        int depth = 0;  // nested actions (an upload's Applies) count as the outer one
        int total = 0;
        int sent = 0;
        int notSent = 0;
        bool stopped = false;
        bool failed = false;  // a failure ended it (the port would not open at its first command)
        std::string done;     // "Uploaded": the result line's verb
        std::string portName;
        std::optional<Link::Result> failure;
        std::string failedLine;
        // The port would not open after some commands had gone out: said at
        // the end with what was not sent.
        std::optional<OpenFailure> openFailure;
    } sequence_;
};

// Com_send over `fx.port`, with the messages of a failed exchange.
bool Com_send(PortEffects& fx, const Window& w, const std::string& message, std::string& answer);

// "#GC": true with the configuration dump as received after the echo, from
// its first line to its last line and that line's line end. Echo and dump
// must both arrive within the one time-out from the write. "Offline" is
// reminded of whatever "Notify when offline" says.
bool Get_conf(PortEffects& fx, const Window& w, std::string& dump);

// The same exchange on an open port: no messages, no opening or closing.
bool Com_send_open(Port& port, const std::string& message, std::string& answer,
                   std::chrono::milliseconds timeout = kExchangeTimeout);

// Holds the port chosen in the COM Ports dialog open for a run of exchanges
// (the firmware update keeps it from its first command to its last). While
// held the link is busy: Com_send refuses, so nothing else gets between.
class PortHold {
public:
    // Opens `portName` on fx.port. A port that cannot be opened is reported
    // as Com_send reports it; while another exchange waits, or once the
    // program is closing, nothing is opened and nothing said.
    PortHold(PortEffects& fx, const std::string& portName);
    // Closes the port.
    ~PortHold();
    PortHold(const PortHold&) = delete;
    PortHold& operator=(const PortHold&) = delete;

    bool opened() const { return opened_; }
    // How an exchange on the held port ended: a run of commands must tell
    // silence from a device that went away and from a program that closes.
    enum class Reply { Answered, Silent, Lost, Stopped };
    // Com_send_open on the held port, with fx's time-out: no messages, and
    // no beforeWait (the caller shows its own progress). Stopped at once
    // when the program is closing.
    Reply send(const std::string& message, std::string& answer);
    // The system's words for a lost link, after Reply::Lost (may be empty).
    const std::string& lostReason() const { return lost_; }
    // Closes the port and ends the hold before the end of the scope.
    void release();

private:
    PortEffects& fx_;
    bool holding_ = false;
    bool opened_ = false;
    std::string lost_;
};

}  // namespace velkaron
