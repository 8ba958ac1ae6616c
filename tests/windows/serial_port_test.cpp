// The Windows serial port without a device: what the user is told when a
// port does not open, and a port that is not open.
#include <gtest/gtest.h>
#include <windows.h>

#include "device/serial_link.h"
#include "serial/win_comm_port.h"

using namespace velkaron;
using namespace velkaron::serial;

TEST(WindowsSerialPort, APortThatDoesNotOpenIsNamedWithTheReason) {
    struct Case {
        unsigned long error;
        OpenFailure::Kind kind;
        const char* message;  // what the user reads for "COM 3"
    };
    const Case cases[] = {
        // Windows opens a port for one program at a time: the next one is
        // told "Access is denied", which means the port is in use.
        {ERROR_ACCESS_DENIED, OpenFailure::Kind::Busy,
         "Cannot open the port COM 3. Another program is using it. Close the program that has it open, then try "
         "again."},
        {ERROR_SHARING_VIOLATION, OpenFailure::Kind::Busy,
         "Cannot open the port COM 3. Another program is using it. Close the program that has it open, then try "
         "again."},
        {ERROR_FILE_NOT_FOUND, OpenFailure::Kind::NotFound, nullptr},
        {ERROR_PATH_NOT_FOUND, OpenFailure::Kind::NotFound, nullptr},
        {ERROR_GEN_FAILURE, OpenFailure::Kind::Other, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const OpenFailure failure = openFailureFor(c.error);
        EXPECT_EQ(failure.kind, c.kind);
        const Message m = openFailureMessage("COM 3", failure);
        EXPECT_EQ(m.title, "Error");
        if (c.message) {
            EXPECT_EQ(m.text, c.message);
            continue;
        }
        // The system's own words follow the port's name, once, with one full stop.
        EXPECT_FALSE(failure.reason.empty());
        EXPECT_EQ(m.text.rfind("Cannot open the port COM 3: " + failure.reason + ".", 0), 0u) << m.text;
        EXPECT_EQ(m.text.find(".."), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find('\n'), std::string::npos) << m.text;
    }
}

TEST(WindowsSerialPort, APortNumberThatDoesNotExistIsNotFound) {
    WinCommPort port;
    OpenFailure failure;
    ASSERT_FALSE(port.open("COM 200", failure));
    EXPECT_EQ(failure.kind, OpenFailure::Kind::NotFound);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(COMCheckPort("COM 200"));
}

TEST(WindowsSerialPort, AClosedPortNeitherWaitsNorTakesBytes) {
    WinCommPort port;
    const auto start = Port::Clock::now();
    port.wait(start + std::chrono::seconds(5));
    EXPECT_LT(Port::Clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(port.write("#GV\r\n"));
    EXPECT_EQ(port.read(), "");
    EXPECT_EQ(port.failure(), "");
}
