/*
 * Runs the simulator binary as a child process for integration tests and gives it a fresh
 * temporary directory for its log, state file and flash image. The constructor builds the argument
 * list, starts the child with its standard output on a pipe and waits for the first output line,
 * which it keeps as the terminal path; any failure stores a message in error_ and returns early.
 * stop sends SIGTERM, waits up to five seconds, then sends SIGKILL, and caches the exit status
 * that waitForExit also reads. The destructor stops the child, closes the pipe and deletes the
 * directory.
 */
#include "sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace velkaron::test {

namespace {

using Clock = std::chrono::steady_clock;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A normal exit gives its code, a death by signal gives 128 plus the signal number (SIGTERM, 15,
// gives 143), and anything else gives -1.
int decodeStatus(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

}  // namespace

std::string SimProcess::binary() {
    return VELKARON_SIM;
}

SimProcess::SimProcess(const std::vector<std::string>& switches, std::chrono::milliseconds startTimeout) {
    const std::string base = (std::filesystem::temp_directory_path() / "velkaron-sim-XXXXXX").string();
    std::vector<char> pattern(base.begin(), base.end());
    pattern.push_back('\0');
    // mkdtemp replaces the trailing XXXXXX in place, so it needs this writable, null-terminated
    // copy of the path.
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = std::string("mkdtemp: ") + std::strerror(errno);
        return;
    }
    directory_ = pattern.data();

    std::vector<std::string> args = {
        binary(), "--log", directory_ + "/log", "--state", directory_ + "/state.json", "--image-out", imagePath()};
    // The whole suite runs again against crossovers that word their dump
    // otherwise (see tests/integration/CMakeLists.txt).
    if (const char* wording = std::getenv("VELKARON_SIM_WORDING"); wording != nullptr && *wording != '\0') {
        args.push_back("--wording");
        args.push_back(wording);
    }
    args.insert(args.end(), switches.begin(), switches.end());
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay alive until posix_spawn has run.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Both ends close on exec; the child's standard output is a dup2 copy of the write end, and
    // that copy does not carry the flag.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end is closed so that read returns 0 once the child exits; otherwise the
    // loop below would wait out the full timeout.
    close(pipeFds[1]);
    out_ = pipeFds[0];
    if (spawned != 0) {
        pid_ = -1;
        error_ = "cannot start " + binary() + ": " + std::strerror(spawned);
        return;
    }

    // The first line of its output is the terminal's path.
    const auto deadline = Clock::now() + startTimeout;
    std::string line;
    // Reads until a newline arrives, because one read may deliver only part of a line; any bytes
    // after the first newline are dropped.
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{out_, POLLIN, 0};
        // Stops when the deadline has passed or when poll reports a timeout or an error.
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            error_ = "velkaron-sim printed no path in time";
            return;
        }
        char buffer[256];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) {
            // stop reaps the child here, which supplies its exit status for the message.
            error_ = "velkaron-sim ended before printing its path (status " + std::to_string(stop()) + ")";
            return;
        }
        line.append(buffer, static_cast<std::size_t>(n));
    }
    path_ = line.substr(0, line.find('\n'));
}

SimProcess::~SimProcess() {
    // The child is stopped before its directory is removed, and errors from the removal are
    // ignored.
    stop();
    if (out_ >= 0) close(out_);
    if (!directory_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
}

std::vector<std::string> SimProcess::loggedLines() const {
    std::vector<std::string> lines;
    std::istringstream in(readText(directory_ + "/log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string SimProcess::state() const {
    return readText(directory_ + "/state.json");
}

std::string SimProcess::imagePath() const {
    return directory_ + "/image.bin";
}

std::optional<int> SimProcess::waitForExit(std::chrono::milliseconds timeout) {
    // A cached status is returned at once; with no child, the empty status gives nullopt.
    if (status_ || pid_ < 0) return status_;
    const auto deadline = Clock::now() + timeout;
    while (true) {
        int raw = 0;
        // With WNOHANG, waitpid returns 0 while the child is still running; the loop then checks
        // again every five milliseconds until the deadline.
        const pid_t r = waitpid(pid_, &raw, WNOHANG);
        if (r == pid_) {
            status_ = decodeStatus(raw);
            return status_;
        }
        // A failed waitpid is stored as status -1, so later calls return it without waiting again.
        if (r < 0) {
            status_ = -1;
            return status_;
        }
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int SimProcess::stop() {
    if (pid_ < 0) return -1;
    if (!status_) {
        kill(pid_, SIGTERM);
        // If SIGTERM has not ended the child within five seconds, SIGKILL and a blocking waitpid
        // reap it.
        if (!waitForExit(std::chrono::seconds(5))) {
            kill(pid_, SIGKILL);
            int raw = 0;
            waitpid(pid_, &raw, 0);
            status_ = decodeStatus(raw);
        }
    }
    // status_ is set on every path that reaches here.
    return *status_;
}

}  // namespace velkaron::test
