// A bare serial client for tests: opens a terminal raw, writes text and reads
// what comes back with deadlines. No framework, no Qt.
#pragma once

#include <chrono>
#include <string>

namespace velkaron::test {

class TtyClient {
public:
    // Opens `path` read-write, without making it the controlling terminal,
    // and sets it raw at 19200 baud.
    explicit TtyClient(const std::string& path);
    ~TtyClient();
    TtyClient(const TtyClient&) = delete;
    TtyClient& operator=(const TtyClient&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    void close();

    // Writes all of `text`; false when the terminal refused it.
    bool write(const std::string& text);

    // Reads until what was read ends with `end` or `timeout` has passed, and
    // returns everything read (also when the deadline passed first).
    std::string readUntil(const std::string& end, std::chrono::milliseconds timeout);
    // Reads everything that arrives within `window`.
    std::string readFor(std::chrono::milliseconds window);

    // True once a read found the other side gone (end of file or EIO).
    bool hungUp() const { return hungUp_; }

private:
    // Reads until the text ends with *end (never when end is null) or the time is up.
    std::string read(const std::string* end, std::chrono::milliseconds timeout);

    int fd_ = -1;
    bool hungUp_ = false;
};

}  // namespace velkaron::test
