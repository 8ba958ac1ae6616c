// Things a reader can wait on for ever: a named pipe whose writer never
// writes, and the far end of a pseudo-terminal (what a serial adapter such as
// /dev/ttyUSB0 looks like). A reader that does wait is set free after a while
// by ending the input, so that its test fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace velkaron::test {

class BlockingSource {
public:
    enum class Kind { NamedPipe, Terminal };

    BlockingSource(Kind kind, const std::filesystem::path& dir) : kind_(kind) {
        if (kind == Kind::NamedPipe) {
            path_ = (dir / "pipe.vkd").string();
            if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path_);
            // Held open for writing (and reading, so that this open does not
            // wait): a reader gets no data and no end.
            holder_ = ::open(path_.c_str(), O_RDWR);
        } else {
            holder_ = ::posix_openpt(O_RDWR | O_NOCTTY);
            if (holder_ >= 0 && ::grantpt(holder_) == 0 && ::unlockpt(holder_) == 0) path_ = ::ptsname(holder_);
        }
        if (holder_ < 0 || path_.empty()) throw std::runtime_error("cannot make a blocking source");
    }
    ~BlockingSource() {
        if (holder_ >= 0) ::close(holder_);
    }
    BlockingSource(const BlockingSource&) = delete;
    BlockingSource& operator=(const BlockingSource&) = delete;

    const std::string& path() const { return path_; }
    const char* name() const { return kind_ == Kind::NamedPipe ? "named pipe" : "terminal"; }

    // Runs `reader`; true when it came back by itself, false when it had to
    // be set free.
    template <typename Reader>
    bool returnsByItself(Reader&& reader) {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false, freed = false;
        std::thread guard([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!finished.wait_for(lock, std::chrono::seconds(10), [&] { return done; })) {
                freed = true;
                endInput();
            }
        });
        reader();
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        finished.notify_one();
        guard.join();
        return !freed;
    }

private:
    void endInput() {
        if (kind_ == Kind::NamedPipe) {
            // The last writer goes: the reader sees the end.
            ::close(holder_);
            holder_ = -1;
        } else {
            // End of file, as Ctrl+D at the start of a line.
            const char eof = 4;
            (void)!::write(holder_, &eof, 1);
        }
    }

    Kind kind_;
    int holder_ = -1;
    std::string path_;
};

}  // namespace velkaron::test
