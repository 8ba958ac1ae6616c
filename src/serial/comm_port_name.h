// Windows names of serial ports. The COM Ports dialog shows "COM 3"; the
// system knows the port as COM3 and opens it by the device path \\.\COM3,
// the only form that reaches COM10 and above.
#pragma once

#include <cctype>
#include <string>

namespace velkaron::serial {

// n for "COM n" or "COMn" (in any letter case, n from 1 to 255 without
// leading zeros); 0 for any other text.
inline int commPortNumber(const std::string& shown) {
    if (shown.size() < 4) return 0;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(shown[i])) != "COM"[i]) return 0;
    const std::size_t first = shown[3] == ' ' ? 4 : 3;
    const std::size_t digits = shown.size() - first;
    if (digits == 0 || digits > 3 || shown[first] == '0') return 0;
    int number = 0;
    for (std::size_t i = first; i < shown.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(shown[i]))) return 0;
        number = number * 10 + (shown[i] - '0');
    }
    return number <= 255 ? number : 0;
}

// "COM 3" is COM3; any other text stays as it is.
inline std::string commPortName(const std::string& shown) {
    const int number = commPortNumber(shown);
    return number > 0 ? "COM" + std::to_string(number) : shown;
}

// The path CreateFile opens: \\.\COM3 for COM3; any other text (a device
// path typed by the user) stays as it is.
inline std::string commDevicePath(const std::string& shown) {
    const int number = commPortNumber(shown);
    return number > 0 ? "\\\\.\\COM" + std::to_string(number) : shown;
}

}  // namespace velkaron::serial
