// The crossover's serial port on Windows, over the system's comm API: 19200
// baud, 8N1, overlapped ReadFile and WriteFile with an event for each.
//
// A wait keeps one read pending with a read interval time-out of a few
// milliseconds (the read ends soon after the bytes stop coming, so a line or
// a whole dump arrives in one piece) and a total time-out of the time left
// to the deadline, and waits for its event: in a nested event loop when the
// program has one (the window stays live), else in WaitForMultipleObjects.
// interrupt() sets an event of its own that ends either wait.
//
// Neither WaitCommEvent nor a completion port is used: wine's serial driver
// completes neither as Windows does, and a pending read with a short
// interval time-out works on both.
#pragma once

#include <memory>
#include <string>

#include "device/port.h"
#include "serial/port_discovery.h"

namespace velkaron::serial {

// Why a port did not open, from the system's error code: a port in use by
// another program (Windows opens a port for one program at a time), one
// that does not exist, or another reason in the system's words.
OpenFailure openFailureFor(unsigned long error);

class WinCommPort : public Port {
public:
    WinCommPort();
    ~WinCommPort() override;
    WinCommPort(const WinCommPort&) = delete;
    WinCommPort& operator=(const WinCommPort&) = delete;

    // `name` is "COM 3" as the COM Ports dialog shows it, or COM3.
    bool open(const std::string& name, OpenFailure& failure) override;
    void close() override;
    bool isOpen() const override;
    bool write(std::string_view bytes) override;
    std::string read() override;
    // `expected` is not used: the interval time-out already gathers the bytes
    // of a burst into one read.
    void wait(Clock::time_point deadline, std::size_t expected = 1) override;
    std::string failure() const override;
    void interrupt() override;

private:
    struct Handles;
    struct PendingRead;

    // Starts a read of up to `size` bytes that ends at `deadline` at the
    // latest.
    void startRead(Clock::time_point deadline, unsigned long size = 4096);
    // Takes the bytes of a finished read; true when it had finished.
    bool takeFinishedRead();
    // Waits for the pending read's event, interrupt() or `deadline`.
    void waitForRead(Clock::time_point deadline);
    void lost(const char* what, unsigned long error);

    std::unique_ptr<Handles> handles_;
    std::shared_ptr<PendingRead> read_;  // the read in flight, if any
    std::string received_;               // read from the system, not yet from this port
    std::string failure_;
};

}  // namespace velkaron::serial
