/*
 * Holds the discovery steps that every system shares: a one-line description of a port from Qt's
 * info, a filter that keeps only the candidates that open now, and findPorts, which is
 * describePorts without the descriptions.
 */
#include "serial/discovery_common.h"

#include <QSerialPortInfo>
#include <QStringList>

namespace velkaron::serial {

std::string describePortInfo(const QSerialPortInfo& info) {
    QStringList parts;
    if (!info.description().isEmpty()) parts << info.description();
    // A manufacturer equal to the description is not repeated.
    if (!info.manufacturer().isEmpty() && info.manufacturer() != info.description()) parts << info.manufacturer();
    // VID:PID appears only when both are known, each as four lowercase hex digits: vendor 0x403
    // and product 0x6001 give "0403:6001".
    if (info.hasVendorIdentifier() && info.hasProductIdentifier())
        parts << QStringLiteral("%1:%2")
                     .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                     .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
    return parts.join(QStringLiteral(", ")).toStdString();
}

std::vector<PortDescription> openablePorts(std::vector<PortDescription> candidates) {
    std::vector<PortDescription> found;
    for (PortDescription& c : candidates)
        if (COMCheckPort(c.name)) found.push_back(std::move(c));
    return found;
}

std::vector<std::string> findPorts(const std::string& confirmed) {
    std::vector<std::string> names;
    for (const PortDescription& port : describePorts(confirmed)) names.push_back(port.name);
    return names;
}

}  // namespace velkaron::serial
