// What the port discovery of every system shares.
#pragma once

#include <string>
#include <vector>

#include "serial/port_discovery.h"

class QSerialPortInfo;

namespace velkaron::serial {

// What the system knows of a port, in one line for the COM Ports dialog:
// "FT232R USB UART, FTDI, 0403:6001"; empty when it knows nothing.
std::string describePortInfo(const QSerialPortInfo& info);

// The candidates that can be opened (and closed again) now, in their order.
std::vector<PortDescription> openablePorts(std::vector<PortDescription> candidates);

}  // namespace velkaron::serial
