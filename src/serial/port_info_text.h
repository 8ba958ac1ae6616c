// What the system knows of a port, in one line for the COM Ports dialog:
// "FT232R USB UART, FTDI, 0403:6001"; empty when it knows nothing.
#pragma once

#include <string>

class QSerialPortInfo;

namespace velkaron::serial {

std::string describePortInfo(const QSerialPortInfo& info);

}  // namespace velkaron::serial
