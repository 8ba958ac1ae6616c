// The Windows serial port against velkaron-sim through real COM ports:
// COM 1 is a simulator that answers, COM 2 one that is silent
// (tests/windows/com_port_test.sh maps them under wine).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <thread>

#include "serial/win_comm_port.h"

using namespace velkaron;
using namespace velkaron::serial;
using namespace std::chrono_literals;

namespace {

using Clock = Port::Clock;

// Waits and reads until `until` is in what came, or the deadline; returns
// what came and counts the waits it took.
std::string readUntil(Port& port, const std::string& until, Clock::duration within, int* waits = nullptr) {
    const Clock::time_point deadline = Clock::now() + within;
    std::string got = port.read();
    while (got.find(until) == std::string::npos && Clock::now() < deadline && port.failure().empty()) {
        port.wait(deadline);
        if (waits) ++*waits;
        got += port.read();
    }
    return got;
}

void openPort(WinCommPort& port, const char* name) {
    OpenFailure failure;
    ASSERT_TRUE(port.open(name, failure)) << name << ": " << failure.reason;
}

}  // namespace

TEST(ComPort, TheDeviceEchoesAndAnswers) {
    for (const char* name : {"COM 1", "COM1"}) {
        SCOPED_TRACE(name);
        WinCommPort port;
        openPort(port, name);
        ASSERT_TRUE(port.write("#GV\r\n"));
        EXPECT_EQ(readUntil(port, "V1.00\r\n", 3s), "#GV\r\nVelkaron V1.00\r\n");
        EXPECT_EQ(port.failure(), "");
        port.close();
        EXPECT_FALSE(port.isOpen());
    }
}

// The dump's lines come in a few reads, not one wake-up for each byte.
TEST(ComPort, ADumpComesInAFewReads) {
    WinCommPort port;
    openPort(port, "COM 1");
    ASSERT_TRUE(port.write("#GC\r\n"));
    int waits = 0;
    const std::string dump = readUntil(port, "END OF CONFIGURATION DUMP\r\n", 5s, &waits);
    ASSERT_NE(dump.find("END OF CONFIGURATION DUMP\r\n"), std::string::npos) << dump;
    EXPECT_EQ(dump.rfind("#GC\r\n", 0), 0u);
    EXPECT_LT(waits, 20) << dump.size() << " bytes";
}

// Bytes that came while nobody waited are read all the same.
TEST(ComPort, BytesThatCameBeforeTheReadAreRead) {
    WinCommPort port;
    openPort(port, "COM 1");
    ASSERT_TRUE(port.write("#GV\r\n"));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(port.read(), "#GV\r\nVelkaron V1.00\r\n");
}

// A silent device: the wait ends at its deadline, with nothing read and no
// failure, and the next port opens as usual.
TEST(ComPort, ASilentDeviceEndsTheWaitAtItsDeadline) {
    WinCommPort port;
    openPort(port, "COM 2");
    ASSERT_TRUE(port.write("#GV\r\n"));
    const Clock::time_point start = Clock::now();
    port.wait(start + 800ms);
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, 700ms);
    EXPECT_LT(waited, 3s);
    EXPECT_EQ(port.read(), "");
    EXPECT_EQ(port.failure(), "");
    port.close();
    openPort(port, "COM 1");
    ASSERT_TRUE(port.write("#GV\r\n"));
    EXPECT_EQ(readUntil(port, "V1.00\r\n", 3s), "#GV\r\nVelkaron V1.00\r\n");
}

// interrupt() ends a wait at once: from the program's event loop, as the
// window does when it closes, and from another thread when there is no
// event loop.
TEST(ComPort, InterruptEndsAWait) {
    WinCommPort port;
    openPort(port, "COM 2");
    {
        int argc = 1;
        char name[] = "com_port_test";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        QTimer::singleShot(200, [&] { port.interrupt(); });
        const Clock::time_point start = Clock::now();
        port.wait(start + 20s);
        EXPECT_LT(Clock::now() - start, 5s) << "in the event loop";
    }
    std::thread other([&] {
        std::this_thread::sleep_for(200ms);
        port.interrupt();
    });
    const Clock::time_point start = Clock::now();
    port.wait(start + 20s);
    other.join();
    EXPECT_LT(Clock::now() - start, 5s) << "without an event loop";
    EXPECT_EQ(port.failure(), "");
}
