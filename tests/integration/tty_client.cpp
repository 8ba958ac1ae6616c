/*
 * Gives tests a raw serial line over a terminal path. The constructor opens it non-blocking and
 * raw. write() pushes every byte, waiting with poll() whenever the terminal is full. readUntil()
 * and readFor() share one private read loop, which stops at a deadline, at an expected ending or
 * at hang-up. Once a read sets hungUp_, every later read returns at once with nothing.
 */
#include "tty_client.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace velkaron::test {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

TtyClient::TtyClient(const std::string& path) {
    // Opened non-blocking so that neither the open nor a read can hang a test; O_NOCTTY keeps the
    // test process from taking the terminal as its controlling one. A failed open leaves fd_ at
    // -1, which isOpen() reports.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    termios tio{};
    if (tcgetattr(fd_, &tio) == 0) {
        // Raw mode passes bytes through unchanged, with no echo and no line editing. CLOCAL keeps
        // the modem lines from holding up reads. When tcgetattr fails, the terminal is left as it
        // was.
        cfmakeraw(&tio);
        cfsetispeed(&tio, B19200);
        cfsetospeed(&tio, B19200);
        tio.c_cflag |= CLOCAL | CREAD;
        tcsetattr(fd_, TCSANOW, &tio);
    }
}

TtyClient::~TtyClient() {
    close();
}

void TtyClient::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool TtyClient::write(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd_, POLLOUT, 0};
            poll(&p, 1, 100);
        } else {
            return false;
        }
    }
    return true;
}

std::string TtyClient::readUntil(const std::string& end, std::chrono::milliseconds timeout) {
    return read(&end, timeout);
}

std::string TtyClient::readFor(std::chrono::milliseconds window) {
    return read(nullptr, window);
}

std::string TtyClient::read(const std::string* end, std::chrono::milliseconds timeout) {
    std::string text;
    const auto deadline = Clock::now() + timeout;
    // The deadline is fixed once and the time left is recomputed each round, so a poll cut short
    // by a signal or a timeout simply waits out the rest.
    while (fd_ >= 0 && !hungUp_ && !(end != nullptr && text.ends_with(*end))) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[1024];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            hungUp_ = true;
        }
    }
    return text;
}

}  // namespace velkaron::test
