// Windows names of serial ports: the COM Ports dialog's "COM n" and the
// device path CreateFile opens.
#include "serial/comm_port_name.h"

#include <gtest/gtest.h>

using namespace velkaron::serial;

TEST(CommPortName, ShownNamesAndTheirDevicePaths) {
    struct Case {
        const char* shown;
        int number;
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"COM 1", 1, "COM1", R"(\\.\COM1)"},
        {"COM 16", 16, "COM16", R"(\\.\COM16)"},
        // Typed without the blank, or in small letters, it is the same port.
        {"COM3", 3, "COM3", R"(\\.\COM3)"},
        {"com 4", 4, "COM4", R"(\\.\COM4)"},
        // Above COM9 only the device path reaches the port.
        {"COM 10", 10, "COM10", R"(\\.\COM10)"},
        {"COM 255", 255, "COM255", R"(\\.\COM255)"},
        // Not a COM port: left as typed, for the system to refuse.
        {"COM 0", 0, "COM 0", "COM 0"},
        {"COM 256", 0, "COM 256", "COM 256"},
        {"COM 03", 0, "COM 03", "COM 03"},
        {"COM", 0, "COM", "COM"},
        {"COM 1a", 0, "COM 1a", "COM 1a"},
        {"COM  1", 0, "COM  1", "COM  1"},
        {"Offline", 0, "Offline", "Offline"},
        {"/dev/ttyUSB0", 0, "/dev/ttyUSB0", "/dev/ttyUSB0"},
        {R"(\\.\COM7)", 0, R"(\\.\COM7)", R"(\\.\COM7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(commPortNumber(c.shown), c.number);
        EXPECT_EQ(commPortName(c.shown), c.name);
        EXPECT_EQ(commDevicePath(c.shown), c.path);
    }
}
