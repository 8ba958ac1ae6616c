// A device of the test's own on a pseudo-terminal: each line the host sends
// (without its line end) goes to a handler written in the test, which answers
// with whatever bytes, pauses and hang-ups the fault under test needs. Beside
// velkaron-sim it catches what nobody built into the simulator.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace velkaron::test {

class PtyDevice {
public:
    using Handler = std::function<void(const std::string& line, PtyDevice& device)>;

    explicit PtyDevice(Handler handler) : handler_(std::move(handler)) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            throw std::runtime_error("cannot open a pseudo-terminal");
        path_ = ::ptsname(master_);
        // Our own descriptor of the far side keeps the terminal alive between
        // the host's opens, raw: no echo of its own, no CR/LF translation.
        slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) throw std::runtime_error("cannot open " + path_);
        termios tio{};
        ::tcgetattr(slave_, &tio);
        ::cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        ::tcsetattr(slave_, TCSANOW, &tio);
        thread_ = std::thread([this] { serve(); });
    }

    ~PtyDevice() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        closeTerminal();
    }

    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    const std::string& path() const { return path_; }

    // The lines received so far, in order.
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

    // For the handler: bytes to the host, a pause (ended early when the test
    // ends), each byte after a pause, and a hang-up (the terminal closes: the
    // host sees the device disconnected, as when a USB cable is pulled).
    void send(std::string_view bytes) {
        while (!bytes.empty() && master_ >= 0) {
            const ssize_t n = ::write(master_, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                pollfd out{master_, POLLOUT, 0};
                if (errno != EAGAIN || ::poll(&out, 1, 1000) <= 0) return;
                continue;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    bool pause(std::chrono::milliseconds time) {
        std::unique_lock<std::mutex> lock(mutex_);
        return !wake_.wait_for(lock, time, [this] { return stop_; });
    }
    void sendByteByByte(std::string_view bytes, std::chrono::milliseconds gap) {
        for (char c : bytes) {
            if (!pause(gap)) return;
            send(std::string_view(&c, 1));
        }
    }
    void hangUp() { closeTerminal(); }

private:
    void serve() {
        std::string pending;
        char chunk[4096];
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stop_) return;
            }
            if (master_ < 0) return;
            pollfd in{master_, POLLIN, 0};
            if (::poll(&in, 1, 20) <= 0 || !(in.revents & POLLIN)) continue;
            const ssize_t n = ::read(master_, chunk, sizeof chunk);
            if (n <= 0) continue;
            for (ssize_t i = 0; i < n && master_ >= 0; ++i) {
                if (chunk[i] != '\n') {
                    pending += chunk[i];
                    continue;
                }
                std::string line;
                line.swap(pending);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.empty()) continue;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    lines_.push_back(line);
                }
                handler_(line, *this);
            }
        }
    }

    void closeTerminal() {
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
        master_ = slave_ = -1;
    }

    Handler handler_;
    std::string path_;
    int master_ = -1;
    int slave_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<std::string> lines_;
    std::thread thread_;
};

}  // namespace velkaron::test
