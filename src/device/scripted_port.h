// A port with a device made of a function: it answers every line the host
// writes with the bytes the function returns, delivered a chunk per wait, on
// a clock of its own that a wait with nothing to deliver moves straight to
// its deadline. The dry run of the command-line tool uses it with a device
// that echoes and says "OK"; tests script misbehaving devices with it.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "device/port.h"

namespace velkaron {

class ScriptedPort : public Port {
public:
    // What the device sends back for one line: chunks delivered one per wait
    // (the first is available at once). The default echoes and says "OK".
    using Device = std::function<std::vector<std::string>(const std::string& line)>;
    static std::vector<std::string> echoAndOk(const std::string& line) { return {line + "\r\nOK\r\n"}; }

    Device device = echoAndOk;
    // A device whose bytes come at set times after the line was written
    // (replaces `device` when set): each chunk arrives at its offset.
    using TimedChunks = std::vector<std::pair<std::chrono::milliseconds, std::string>>;
    std::function<TimedChunks(const std::string& line)> timedDevice;
    // Port names that cannot be opened, with the failure to report.
    std::function<bool(const std::string& name, OpenFailure& failure)> refuseOpen;

    std::vector<std::string> lines;  // every line written, without CR LF
    int opens = 0, closes = 0;

    bool open(const std::string& name, OpenFailure& failure) override {
        if (refuseOpen && refuseOpen(name, failure)) return false;
        ++opens;
        open_ = true;
        return true;
    }
    void close() override {
        if (open_) ++closes;
        open_ = false;
        pending_.clear();
        available_.clear();
    }
    bool isOpen() const override { return open_; }
    bool write(std::string_view bytes) override {
        if (!open_) return false;
        written_.append(bytes);
        std::size_t end;
        while ((end = written_.find("\r\n")) != std::string::npos) {
            const std::string line = written_.substr(0, end);
            written_.erase(0, end + 2);
            lines.push_back(line);
            if (timedDevice) {
                for (auto& [after, bytes] : timedDevice(line)) pending_.push_back({now_ + after, std::move(bytes)});
                continue;
            }
            std::vector<std::string> chunks = device(line);
            if (!chunks.empty()) {
                available_ += chunks.front();
                for (auto it = chunks.begin() + 1; it != chunks.end(); ++it) pending_.push_back({now_, std::move(*it)});
            }
        }
        return true;
    }
    std::string read() override {
        std::string out;
        out.swap(available_);
        return out;
    }
    void wait(Clock::time_point deadline, std::size_t = 1) override {
        if (!pending_.empty() && pending_.front().first <= deadline) {
            if (pending_.front().first > now_) now_ = pending_.front().first;
            available_ += pending_.front().second;
            pending_.pop_front();
            return;
        }
        if (deadline > now_) now_ = deadline;
    }
    std::string failure() const override { return failure_; }
    Clock::time_point now() const override { return now_; }

    // The device goes away: the open port fails.
    void fail(std::string why) { failure_ = std::move(why); }

private:
    bool open_ = false;
    std::string written_, available_, failure_;
    std::deque<std::pair<Clock::time_point, std::string>> pending_;  // with the time each is due
    Clock::time_point now_{};
};

}  // namespace velkaron
