// The serial port as the exchanges see it. The window and the command-line
// tool supply one over the platform's serial port; tests supply fakes.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace velkaron {

// Why a port could not be opened.
struct OpenFailure {
    enum class Kind { NotFound, PermissionDenied, Busy, Other };
    Kind kind = Kind::Other;
    std::string reason;  // the system's words, for the message
    // Busy: the program holding the port, where the system tells
    // ("ModemManager (pid 812)"), and the usual cure for it when there is one.
    std::string holder;
    std::string cure;
};

class Port {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~Port() = default;

    // Opens the port shown as `name` (19200 baud, 8 data bits, no parity,
    // 1 stop bit). False with `failure` set when it cannot be opened.
    virtual bool open(const std::string& name, OpenFailure& failure) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool write(std::string_view bytes) = 0;
    // Everything received so far and not yet read.
    virtual std::string read() = 0;
    // Returns when more may have arrived, the port failed, interrupt() was
    // called, or `deadline` passed. It never spins: the window stays live.
    // `expected` is how many more bytes the caller expects before it can go
    // on when all goes well: a port that knows its line speed may sleep for
    // as long as they take to come, instead of waking for every byte, but
    // never longer (an answer may be shorter than expected).
    virtual void wait(Clock::time_point deadline, std::size_t expected = 1) = 0;
    // Non-empty once the open port has failed (the device went away).
    virtual std::string failure() const = 0;
    // Ends a wait in progress at once (the program is closing).
    virtual void interrupt() {}
    virtual Clock::time_point now() const { return Clock::now(); }
};

}  // namespace velkaron
