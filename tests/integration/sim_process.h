// Starts velkaron-sim for a test and stops it again. Plain C++ and POSIX, no
// test framework and no Qt, so that GoogleTest, Qt Test and command-line tests
// can all use it.
//
//   velkaron::test::SimProcess sim({"--wrong-answer", "2=NO"});
//   ASSERT_TRUE(sim.ok()) << sim.error();
//   open sim.path() as the serial port...
//   EXPECT_EQ(sim.loggedLines(), (std::vector<std::string>{"#SM,S", "#GC"}));
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace velkaron::test {

class SimProcess {
public:
    // Starts the simulator with `switches` and waits up to `startTimeout` for
    // it to print its terminal's path. It is given its own temporary folder
    // and in it --log, --state and --image-out files, and --wording from the
    // environment variable VELKARON_SIM_WORDING when it is set; switches of
    // the caller come after those and so win.
    explicit SimProcess(const std::vector<std::string>& switches = {},
                        std::chrono::milliseconds startTimeout = std::chrono::seconds(5));
    // Stops the simulator (see stop()) and removes its temporary folder.
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // True when the simulator runs and its path is known; else error() says why.
    bool ok() const { return !path_.empty(); }
    const std::string& error() const { return error_; }

    // The terminal to open as the serial port, e.g. "/dev/pts/7".
    const std::string& path() const { return path_; }
    // Every command line the simulator has received so far, in order, without line ends.
    std::vector<std::string> loggedLines() const;
    // The --state JSON text: the device's settings after the last command.
    std::string state() const;
    // Where the boot loader's image is written on "#UE" (raw binary from 0x0800).
    std::string imagePath() const;
    // The temporary folder, for the caller's own files; removed with the simulator.
    const std::string& directory() const { return directory_; }
    pid_t pid() const { return pid_; }

    // Waits up to `timeout` for the simulator to end by itself (after
    // --hang-up-at); returns its exit status, or nothing while it still runs.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // Sends SIGTERM and waits for the end (SIGKILL after 5 s); returns the exit
    // status, 128 + signal number when killed by a signal. Idempotent.
    int stop();

    // The simulator binary this process starts.
    static std::string binary();

private:
    pid_t pid_ = -1;
    int out_ = -1;  // read end of the simulator's standard output
    std::optional<int> status_;
    std::string directory_;
    std::string path_;
    std::string error_;
};

}  // namespace velkaron::test
