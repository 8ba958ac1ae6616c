// The crossover's serial port on Qt's QSerialPort (Linux): 19200 baud, 8N1.
// A wait runs a nested event loop that wakes on arriving bytes, a port error,
// an interrupt or one timer set to the deadline; once bytes flow it sleeps
// on the system's fine timer until the rest can have come. The window stays
// live and no core spins while the device thinks.
#pragma once

#include <QSerialPort>
#include <memory>
#include <string>

#include "device/port.h"
#include "serial/port_discovery.h"

class QEventLoop;
class QSocketNotifier;

namespace velkaron::serial {

class QtSerialPort : public Port {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    bool open(const std::string& name, OpenFailure& failure) override;
    void close() override;
    bool isOpen() const override;
    bool write(std::string_view bytes) override;
    std::string read() override;
    void wait(Clock::time_point deadline, std::size_t expected = 1) override;
    std::string failure() const override;
    void interrupt() override;

private:
    // Runs a nested event loop until the timer at `until` or a quit.
    void runLoop(Clock::time_point until, bool wakeOnData);
    // The system's timer that counts below a millisecond (Linux), set to
    // `until`; false where there is none and the event loop's timer serves.
    bool armWakeTimer(Clock::time_point until);
    void disarmWakeTimer();

    QSerialPort port_;
    int wakeTimer_ = -1;
    std::unique_ptr<QSocketNotifier> wakeNotifier_;
    QEventLoop* waiting_ = nullptr;
    std::string failure_;
};

}  // namespace velkaron::serial
