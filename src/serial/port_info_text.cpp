/*
 * Joins the description, a manufacturer that differs from it, and VID:PID, in that order, with ",
 * "; any part Qt does not know is left out.
 */
#include "serial/port_info_text.h"

#include <QSerialPortInfo>
#include <QStringList>

namespace velkaron::serial {

std::string describePortInfo(const QSerialPortInfo& info) {
    QStringList parts;
    if (!info.description().isEmpty()) parts << info.description();
    if (!info.manufacturer().isEmpty() && info.manufacturer() != info.description()) parts << info.manufacturer();
    // Each value is zero-padded to four hex digits, so 0x403 shows as 0403.
    if (info.hasVendorIdentifier() && info.hasProductIdentifier())
        parts << QStringLiteral("%1:%2")
                     .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                     .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
    return parts.join(QStringLiteral(", ")).toStdString();
}

}  // namespace velkaron::serial
