// velkaron-sim: the crossover on a pseudo-terminal. Everything the device
// says is decided by Session (session.h); this file only owns the terminal,
// the line's pacing, the switches and the files the tests read.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "options.h"
#include "serial/port_lock.h"
#include "session.h"

namespace {

using velkaron::sim::Options;
using velkaron::sim::Reply;
using velkaron::sim::Session;
using Nanos = std::int64_t;

volatile sig_atomic_t g_stop = 0;
void onStop(int) {
    g_stop = 1;
}

// The signal mask to wait with: SIGTERM and SIGINT are blocked everywhere
// else and let through only while waiting, so a stop request is never lost
// between a check of g_stop and the wait that follows it.
sigset_t g_waitMask;

Nanos now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return Nanos{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

timespec toTimespec(Nanos n) {
    return timespec{static_cast<time_t>(n / 1'000'000'000), static_cast<long>(n % 1'000'000'000)};
}

// Waits for `events` on `fd` (or for nothing when fd < 0) until the absolute
// `deadline` (or forever when it is empty). False when asked to stop.
bool waitUntil(int fd, short events, std::optional<Nanos> deadline) {
    while (!g_stop) {
        pollfd p{fd, events, 0};
        timespec rel{};
        if (deadline) {
            const Nanos left = *deadline - now();
            if (left <= 0) return true;
            rel = toTimespec(left);
        }
        const int r = ppoll(fd < 0 ? nullptr : &p, fd < 0 ? 0 : 1, deadline ? &rel : nullptr, &g_waitMask);
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return true;
    }
    return false;
}

bool sleepUntil(Nanos deadline) {
    return waitUntil(-1, 0, deadline);
}

struct Terminal {
    int master = -1;
    int slave = -1;
    std::string path;
};

// Opens the pseudo-terminal and keeps its slave side open too, so that the
// host may open and close the port as often as it likes without the master
// ever seeing a hang-up. The line is raw: no echo, no CR/LF translation.
std::optional<Terminal> openTerminal(std::string& error) {
    Terminal t;
    t.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return std::nullopt;
    }
    const char* name = ptsname(t.master);
    if (name == nullptr) {
        error = std::string("ptsname: ") + std::strerror(errno);
        return std::nullopt;
    }
    t.path = name;
    t.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (t.slave < 0) {
        error = "cannot open " + t.path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    termios tio{};
    tcgetattr(t.slave, &tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, B19200);  // for show: a pseudo-terminal has no speed
    cfsetospeed(&tio, B19200);
    tio.c_cflag |= CLOCAL | CREAD;
    tcsetattr(t.slave, TCSANOW, &tio);
    fcntl(t.master, F_SETFL, fcntl(t.master, F_GETFL) | O_NONBLOCK);
    return t;
}

// Writes `bytes` whole, as one file replacing `path` (never a half-written one).
void replaceFile(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) {
            std::cerr << "velkaron-sim: cannot write " << temp << "\n";
            return;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) std::cerr << "velkaron-sim: cannot write " << path << "\n";
}

class Simulator {
public:
    Simulator(Options options, std::optional<std::vector<std::string>> dumpLines, Terminal terminal)
        : options_(options),
          session_(std::move(options), std::move(dumpLines)),
          t_(std::move(terminal)),
          charTime_(options_.baud > 0 ? 10'000'000'000 / options_.baud : 0) {
        if (!options_.logFile.empty()) {
            log_ = open(options_.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (log_ < 0) std::cerr << "velkaron-sim: cannot open " << options_.logFile << "\n";
        }
        writeState();
        watchHost();
    }

    ~Simulator() {
        closeTerminal();
        if (log_ >= 0) close(log_);
        if (notify_ >= 0) close(notify_);
    }

    // Serves until asked to stop or told to hang up.
    void serve() {
        std::string pending;
        Nanos lastArrival = 0;
        char chunk[4096];
        while (!g_stop) {
            pollfd fds[2] = {{t_.master, POLLIN, 0}, {notify_, POLLIN, 0}};
            if (ppoll(fds, notify_ >= 0 ? 2 : 1, nullptr, &g_waitMask) <= 0) continue;
            if (fds[1].revents & POLLIN) followHost();
            if (!(fds[0].revents & POLLIN)) continue;
            const ssize_t n = read(t_.master, chunk, sizeof chunk);
            const Nanos readTime = now();
            if (n <= 0) continue;
            for (ssize_t i = 0; i < n; ++i) {
                // A character has arrived once its ten bits have: one
                // character time after it was written, and after the one before.
                Nanos arrival = readTime;
                if (charTime_ > 0) arrival = std::max(readTime, lastArrival) + charTime_;
                lastArrival = arrival;
                if (chunk[i] != '\n') {
                    pending += chunk[i];
                    continue;
                }
                std::string line;
                line.swap(pending);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.empty()) continue;
                if (!sleepUntil(arrival)) return;
                if (!command(line, arrival)) return;
            }
        }
    }

private:
    // Handles one line that arrived at `arrival`; false when the device has
    // hung up or must stop.
    bool command(const std::string& line, Nanos arrival) {
        if (log_ >= 0) {
            const std::string entry = line + "\n";
            if (write(log_, entry.data(), entry.size()) < 0) std::cerr << "velkaron-sim: cannot write the log\n";
        }
        if (options_.endless) return stream();
        const Reply reply = session_.receive(line);
        if (reply.hangUp) {
            closeTerminal();
            return false;
        }
        if (reply.imageEnded && !options_.imageOut.empty()) {
            const auto& image = session_.device().bootLoader().image();
            replaceFile(options_.imageOut, std::string(image.begin(), image.end()));
        }
        writeState();
        if (!send(reply.bytes, arrival)) return false;
        followHost();  // the host may have closed the port while the answer went out
        return true;
    }

    // A serial port loses what arrives while it is closed, and what its
    // program had not read when it closed it. Our own slave descriptor keeps
    // the terminal alive, so the kernel keeps such output for the next program
    // that opens the port; the opens and closes of the terminal are therefore
    // followed, and what is left unread is dropped when the last one closes.
    // (A host that reopens and reads within a moment of its close may still
    // find the old output before it is dropped.)
    void watchHost() {
        notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (notify_ >= 0 && inotify_add_watch(notify_, t_.path.c_str(), IN_OPEN | IN_CLOSE) < 0) {
            close(notify_);
            notify_ = -1;
        }
    }

    void followHost() {
        if (notify_ < 0) return;
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = read(notify_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->mask & IN_Q_OVERFLOW) {
                    // The count is lost: keep everything from now on.
                    close(notify_);
                    notify_ = -1;
                    return;
                }
                if (event->mask & IN_OPEN) ++hostOpens_;
                if ((event->mask & IN_CLOSE) && hostOpens_ > 0) --hostOpens_;
                p += sizeof(inotify_event) + event->len;
            }
        }
        if (hostOpens_ == 0) tcflush(t_.slave, TCIFLUSH);
    }

    // Sends bytes without a line end for as long as the host keeps the
    // terminal open, as a device on a wrongly chosen port may.
    bool stream() {
        const std::string block(1024, 'U');
        while (!g_stop) {
            followHost();
            if (notify_ >= 0 && hostOpens_ == 0) return true;
            const ssize_t n = write(t_.master, block.data(), block.size());
            if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
            if (n <= 0) {
                pollfd out{t_.master, POLLOUT, 0};
                poll(&out, 1, 20);
            }
        }
        return false;
    }

    // Sends the reply to a line that arrived at `arrival`; with pacing, each
    // byte leaves a character time after the one before, counted from
    // absolute deadlines so that the rate does not drift. The first leaves a
    // character time after the line arrived: the simulator's own wake-up and
    // work, up to a character time, are no part of the device's time.
    bool send(const std::string& bytes, Nanos arrival) {
        if (charTime_ == 0) return writeAll(bytes.data(), bytes.size());
        const Nanos ready = std::max(arrival, now() - charTime_);
        for (char c : bytes) {
            const Nanos deadline = std::max(ready, lastSent_) + charTime_;
            if (!sleepUntil(deadline) || !writeAll(&c, 1)) return false;
            lastSent_ = deadline;
        }
        return true;
    }

    bool writeAll(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = write(t_.master, data, size);
            if (n > 0) {
                data += n;
                size -= static_cast<std::size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!waitUntil(t_.master, POLLOUT, std::nullopt)) return false;
            } else {
                std::cerr << "velkaron-sim: write: " << std::strerror(errno) << "\n";
                return false;
            }
        }
        return true;
    }

    // Rewrites the state file when the state has changed: most commands (a
    // firmware update's records) change nothing, and the answer waits for it.
    void writeState() {
        if (options_.stateFile.empty()) return;
        std::string state = stateJson(session_.device().state());
        if (state == writtenState_) return;
        replaceFile(options_.stateFile, state);
        writtenState_ = std::move(state);
    }

    void closeTerminal() {
        if (t_.slave >= 0) close(t_.slave);
        if (t_.master >= 0) close(t_.master);
        t_.slave = t_.master = -1;
    }

    Options options_;
    Session session_;
    Terminal t_;
    Nanos charTime_;
    Nanos lastSent_ = 0;
    std::string writtenState_;
    int log_ = -1;
    int notify_ = -1;    // inotify descriptor following the terminal's opens and closes
    int hostOpens_ = 0;  // descriptors of the terminal that the host holds open
};

std::optional<std::vector<std::string>> readDumpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = velkaron::sim::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "velkaron-sim: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.help) {
        std::cout << velkaron::sim::helpText();
        return 0;
    }
    const Options& options = parsed.options;

    std::optional<std::vector<std::string>> dumpLines;
    if (!options.dumpFile.empty()) {
        dumpLines = readDumpFile(options.dumpFile);
        if (!dumpLines) {
            std::cerr << "velkaron-sim: cannot read " << options.dumpFile << "\n";
            return 2;
        }
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigprocmask(SIG_BLOCK, &stopSignals, &g_waitMask);
    sigdelset(&g_waitMask, SIGTERM);
    sigdelset(&g_waitMask, SIGINT);
    struct sigaction stop {};
    stop.sa_handler = onStop;
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::string error;
    auto terminal = openTerminal(error);
    if (!terminal) {
        std::cerr << "velkaron-sim: " << error << "\n";
        return 1;
    }
    const std::string path = terminal->path;
    if (!options.linkPath.empty()) {
        struct stat st {};
        if (lstat(options.linkPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) unlink(options.linkPath.c_str());
        if (symlink(path.c_str(), options.linkPath.c_str()) != 0) {
            std::cerr << "velkaron-sim: cannot link " << options.linkPath << ": " << std::strerror(errno) << "\n";
            return 1;
        }
    }

    std::string lockPath;
    int held = -1;
    if (!options.lockAs.empty()) {
        // The lock file as the serial programs write it (the pid in ten
        // columns), the process under the other program's name, and its own
        // open of the terminal, as such a program keeps.
        lockPath = velkaron::serial::lockFilePath(path);
        const int fd = lockPath.empty() ? -1 : open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        char text[16];
        const int size = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
        if (fd < 0 || write(fd, text, static_cast<std::size_t>(size)) != size) {
            std::cerr << "velkaron-sim: cannot lock " << path << " in " << lockPath << "\n";
            if (fd >= 0) close(fd);
            return 1;
        }
        close(fd);
        prctl(PR_SET_NAME, options.lockAs.c_str(), 0, 0, 0);
        held = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }

    {
        Simulator simulator(options, std::move(dumpLines), std::move(*terminal));
        std::cout << path << "\n" << std::flush;
        simulator.serve();
    }

    if (held >= 0) close(held);
    if (!lockPath.empty()) unlink(lockPath.c_str());
    if (!options.linkPath.empty()) {
        char target[4096];
        const ssize_t n = readlink(options.linkPath.c_str(), target, sizeof target - 1);
        if (n >= 0 && std::string(target, static_cast<std::size_t>(n)) == path) unlink(options.linkPath.c_str());
    }
    return 0;
}
