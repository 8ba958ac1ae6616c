// The ports the COM Ports dialog offers on Windows: COM1 to COM16 that open
// now, shown as "COM 1" to "COM 16", with what the system knows of each.
#include <windows.h>

#include <QSerialPortInfo>
#include <algorithm>

#include "serial/comm_port_name.h"
#include "serial/discovery_common.h"
#include "serial/port_discovery.h"
#include "serial/win_text.h"

namespace velkaron::serial {

bool COMCheckPort(const std::string& shown) {
    // Windows opens a port for one program at a time: one that is in use
    // does not open here either.
    HANDLE port = CreateFileW(wideText(commDevicePath(shown)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (port == INVALID_HANDLE_VALUE) return false;
    CloseHandle(port);
    return true;
}

std::vector<PortDescription> describePorts(const std::string& confirmed) {
    std::vector<PortDescription> candidates;
    for (int n = 1; n <= 16; ++n) candidates.push_back({"COM " + std::to_string(n), {}});
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        for (PortDescription& c : candidates)
            if (QString::fromStdString(commPortName(c.name)) == info.portName()) c.description = describePortInfo(info);
    // The port confirmed last is tried too, by the name it was chosen by
    // ("COM 20", or a device path typed into the box).
    const bool listed = std::any_of(candidates.begin(), candidates.end(), [&](const PortDescription& c) {
        return commPortName(c.name) == commPortName(confirmed);
    });
    if (!confirmed.empty() && confirmed != "Offline" && !listed) candidates.push_back({confirmed, {}});
    return openablePorts(std::move(candidates));
}

}  // namespace velkaron::serial
