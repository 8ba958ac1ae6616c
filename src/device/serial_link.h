// The exchange of one command line with the crossover: the host writes the
// line and CR LF, the device echoes it and answers one line. Com_send opens
// the port for the one exchange and closes it again; Com_send_open works on a
// port its caller holds open (the firmware update) and keeps quiet. Get_conf
// is Com_send for "#GC", whose answer is the many-line configuration dump.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "device/port.h"
#include "model/controls.h"
#include "model/effects.h"

namespace velkaron {

// The time-out of one exchange, echo and answer together, from the write.
constexpr std::chrono::milliseconds kExchangeTimeout{5000};

// The last line of the configuration dump.
inline constexpr const char* kDumpEndLine = "END OF CONFIGURATION DUMP";

// The message for a port that cannot be opened, naming it and the cure.
Message openFailureMessage(const std::string& portName, const OpenFailure& failure);

// Effects whose exchanges go through a real (or fake) port. The window and
// the command-line tool derive from it and add their message boxes and plots.
class PortEffects : public Effects {
public:
    // The port; none: every named port fails to open.
    Port* port = nullptr;
    std::chrono::milliseconds timeout = kExchangeTimeout;
    // Called with each line sent and its answer (nullptr when none came).
    std::function<void(const std::string& line, const std::string* answer)> onExchange;
    // Called before each wait, so a window can show the state being sent.
    std::function<void()> beforeWait;

    bool comSend(Window& window, const std::string& command, std::string& answer) override;
    // True while an exchange waits; a second one is refused meanwhile.
    bool busy() const { return busy_; }

    // A new user action starts: a port that cannot be opened is reported
    // once per action, not once per command of an upload.
    void beginAction() { openFailureReported_ = false; }
    // The program is closing: the exchange in progress ends at once and
    // every later one fails without a word.
    void abandon();
    bool abandoned() const { return abandoned_; }

private:
    friend bool Com_send(PortEffects& fx, const Window& w, const std::string& message, std::string& answer);
    friend bool Get_conf(PortEffects& fx, const Window& w, std::string& dump);
    // The exchange of both: with `dump`, the answer is everything up to and
    // including the dump's last line, and "Offline" is reminded of always.
    bool exchangeOnPort(const Window& w, const std::string& message, bool dump, std::string& answer);
    friend class PortHold;
    bool busy_ = false;
    bool abandoned_ = false;
    bool openFailureReported_ = false;
};

// Com_send over `fx.port`, with the messages of a failed exchange.
bool Com_send(PortEffects& fx, const Window& w, const std::string& message, std::string& answer);

// "#GC": true with the configuration dump as received after the echo, from
// its first line to its last line and that line's CR LF. Echo and dump must
// both arrive within the one time-out from the write. "Offline" is reminded
// of whatever "Notify when offline" says.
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
