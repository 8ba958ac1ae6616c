// The crossover's serial port on Qt's QSerialPort: 19200 baud, 8N1. A wait
// runs a nested event loop that wakes on arriving bytes, a port error, an
// interrupt or one timer set to the deadline: the window stays live and no
// core spins while the device thinks.
#pragma once

#include <QSerialPort>
#include <string>
#include <vector>

#include "device/port.h"

class QEventLoop;

namespace velkaron::serial {

// The system's name of a port as the COM Ports dialog shows it: "COM 3" is
// "COM3" on Windows; elsewhere the text is a device path and stays as it is.
QString systemPortName(const std::string& shown);

class QtSerialPort : public Port {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    bool open(const std::string& name, OpenFailure& failure) override;
    void close() override;
    bool isOpen() const override;
    bool write(std::string_view bytes) override;
    std::string read() override;
    void wait(Clock::time_point deadline, std::size_t needed = 1) override;
    std::string failure() const override;
    void interrupt() override;

private:
    // Runs a nested event loop until the timer at `until` or a quit.
    void runLoop(Clock::time_point until, bool wakeOnData);

    QSerialPort port_;
    QEventLoop* waiting_ = nullptr;
    std::string failure_;
};

// The ports the COM Ports dialog offers besides "Offline", in order: those
// that can be opened (and closed again) now. On Windows "COM 1" to "COM 16";
// elsewhere the serial devices the system lists, by path. `confirmed` (the
// port chosen last, perhaps a path typed by the user, such as a
// pseudo-terminal the system does not list) is tried too.
std::vector<std::string> findPorts(const std::string& confirmed = {});

// A port and what it is: the USB product and maker and VID:PID where the
// system knows them ("FT232R USB UART, FTDI, 0403:6001"), "pseudo-terminal"
// for one; empty when nothing is known.
struct PortDescription {
    std::string name;
    std::string description;
};
// findPorts with what each port is. A USB adapter is named by its stable
// /dev/serial/by-id/ link, which stays when it is plugged into another
// socket; the confirmed port keeps the name it was chosen by.
std::vector<PortDescription> describePorts(const std::string& confirmed = {});

// True when the port could be opened and closed again.
bool COMCheckPort(const std::string& shown);

}  // namespace velkaron::serial
