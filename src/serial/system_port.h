// The serial port of the system the program runs on: QSerialPort on Linux;
// on Windows the project's own over the comm API, because Qt's Windows back
// end waits with WaitCommEvent and a completion port, which wine does not
// complete as Windows does.
#pragma once

#include "serial/port_discovery.h"

#ifdef _WIN32
#include "serial/win_comm_port.h"

namespace velkaron::serial {
using SystemPort = WinCommPort;
}
#else
#include "serial/qt_serial_port.h"

namespace velkaron::serial {
using SystemPort = QtSerialPort;
}
#endif
