// The ports the COM Ports dialog offers on Linux: the serial devices the
// system lists that open now, USB adapters by their stable names, and the
// port confirmed last by the name it was chosen by.
#include <QDir>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>

#include "model/translation.h"
#include "serial/discovery_common.h"
#include "serial/port_discovery.h"
#include "serial/port_lock.h"

namespace velkaron::serial {

bool COMCheckPort(const std::string& shown) {
    const std::string device = resolvedPortPath(shown);
    if (!clearLockPath(lockFilePath(device)).empty()) return false;
    QSerialPort port;
    port.setPortName(QString::fromStdString(device));
    if (!port.open(QIODevice::ReadWrite)) return false;
    port.close();
    return true;
}

namespace {

// The stable names of the USB adapters: link target -> /dev/serial/by-id/ link.
std::vector<std::pair<std::string, std::string>> stableNames() {
    std::vector<std::pair<std::string, std::string>> names;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo& link : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        names.emplace_back(resolvedPortPath(link.absoluteFilePath().toStdString()),
                           link.absoluteFilePath().toStdString());
    return names;
}

}  // namespace

std::vector<PortDescription> describePorts(const std::string& confirmed) {
    std::vector<PortDescription> candidates;
    const std::string confirmedDevice =
        confirmed.empty() || confirmed == "Offline" ? std::string() : resolvedPortPath(confirmed);
    bool confirmedListed = false;
    const auto stable = stableNames();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const std::string device = info.systemLocation().toStdString();
        std::string name = device;
        for (const auto& [target, link] : stable)
            if (target == device) name = link;
        if (!confirmedDevice.empty() && device == confirmedDevice) {
            name = confirmed;  // the name the user chose it by
            confirmedListed = true;
        }
        candidates.push_back({name, describePortInfo(info)});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const PortDescription& a, const PortDescription& b) { return a.name < b.name; });
    if (!confirmedDevice.empty() && !confirmedListed) {
        const bool terminal = confirmedDevice.rfind("/dev/pts/", 0) == 0;
        candidates.push_back({confirmed, terminal ? trText("Serial", "pseudo-terminal") : std::string()});
    }
    return openablePorts(std::move(candidates));
}

}  // namespace velkaron::serial
