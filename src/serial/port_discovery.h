// The ports the COM Ports dialog offers, on every system: the functions are
// the same, each system's serial adapter gives their bodies.
#pragma once

#include <string>
#include <vector>

namespace velkaron::serial {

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
