// The serial link as a user meets it through velkaron-cli, against
// velkaron-sim misbehaving on purpose: line feeds alone, a device that never
// stops sending, a port locked by another program or left locked by a dead
// one, one device under two names, hang-ups, and honest output.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../unit/cli_runner.h"
#include "serial/port_lock.h"
#include "serial/qt_serial_port.h"
#include "sim_process.h"

using namespace velkaron;
using velkaron::test::CliRun;
using velkaron::test::runCli;
using velkaron::test::SimProcess;

namespace {

// True when part occurs anywhere in text.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each test gets a temporary directory of its own. The program runs there, either through runCli
// or through a shell line.
class LinkFaults : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The pid and the test name keep runs and tests apart. TearDown removes the directory with
        // everything in it.
        dir =
            std::filesystem::temp_directory_path() / ("velkaron-link-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    CliRun cli(const std::vector<std::string>& args) { return runCli(dir, args); }
    // Runs a shell command line with velkaron-cli as $CLI; its exit status.
    int shell(const std::string& line) {
        // CLI is set as a quoted shell variable, so the line can use "$CLI" with any path.
        const std::string command = "CLI=" + test::shellQuote(VELKARON_CLI) + "; " + line;
        // On POSIX std::system returns a wait status, decoded as in the other runs. -1 when the
        // shell did not exit normally.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

}  // namespace

TEST_F(LinkFaults, LineFeedsAloneEndTheEchoTheAnswerAndTheDump) {
    // --lf-only makes the simulator end its lines with LF alone.
    SimProcess sim({"--lf-only", "--version", "LF V1"});
    ASSERT_TRUE(sim.ok()) << sim.error();
    const CliRun version = cli({"version", "--port", sim.path()});
    EXPECT_EQ(version.status, 0) << version.err;
    // The version is taken up to the LF, with nothing else added.
    EXPECT_EQ(version.out, "LF V1\n");
    const CliRun download = cli({"download", "--port", sim.path()});
    EXPECT_EQ(download.status, 0) << download.err;
    // The dump written out keeps its own CR LF line ends even though the device sends LF alone.
    EXPECT_TRUE(contains(download.out, "\r\n")) << "the file keeps its own CR LF";
    EXPECT_EQ(download.err, "");
}

TEST_F(LinkFaults, ADeviceThatNeverStopsSendingIsGivenUpOnWithItsOwnMessage) {
    SimProcess sim({"--endless"});
    ASSERT_TRUE(sim.ok()) << sim.error();
    const CliRun run = cli({"version", "--port", sim.path()});
    EXPECT_EQ(run.status, 1);
    // The whole message is compared: the 16 KB limit, the request it was waiting for, and the
    // advice on the port.
    EXPECT_EQ(run.err, "Error: The device on " + sim.path() +
                           " sent more than 16 KB without an answer to the request for its firmware version: it does "
                           "not talk as the crossover "
                           "does. Check that the port chosen in COM Port is the crossover's.\n");
}

TEST_F(LinkFaults, AHangUpSaysTheCrossoverWasDisconnectedOnce) {
    SimProcess sim({"--hang-up-at", "1"});
    ASSERT_TRUE(sim.ok()) << sim.error();
    const CliRun run = cli({"version", "--port", sim.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, "was disconnected")) << run.err;
    // The user is not shown the raw name of a system call.
    EXPECT_FALSE(contains(run.err, "ioctl")) << run.err;
    // The hang-up gives its own message and no second one about the protocol.
    EXPECT_FALSE(contains(run.err, "COM protocol error!")) << "one message per failure: " << run.err;
}

TEST_F(LinkFaults, ATimeOutOfTheVersionQueryIsOneMessage) {
    SimProcess sim({"--silent"});
    ASSERT_TRUE(sim.ok()) << sim.error();
    const CliRun run = cli({"version", "--port", sim.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Warning: COM port timed out!\n");
}

TEST_F(LinkFaults, AProgramHoldingThePortIsNamedWithItsCure) {
    // The simulator holds its own port's lock under the given program name, so the pid in the
    // message is the simulator's.
    SimProcess sim({"--lock-as", "ModemManager"});
    ASSERT_TRUE(sim.ok()) << sim.error();
    const CliRun run = cli({"version", "--port", sim.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, "ModemManager (pid " + std::to_string(sim.pid()) + ") is using it.")) << run.err;
    EXPECT_TRUE(contains(run.err, "systemctl stop ModemManager")) << run.err;
    // The generic wording is not used when the holder is known.
    EXPECT_FALSE(contains(run.err, "Another program")) << run.err;
}

TEST_F(LinkFaults, ALockWhoseOwnerIsGoneIsRemovedAtOnce) {
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"no pid", "garbage\n"},
        {"a dead process", "   4194303\n"},  // above the largest pid Linux hands out
    };
    // Each case leaves a lock file whose owner cannot be running. The command must go past it and
    // read the version.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimProcess sim({"--version", "V"});
        ASSERT_TRUE(sim.ok()) << sim.error();
        const std::string lock = serial::lockFilePath(sim.path());
        ASSERT_FALSE(lock.empty());
        // The stale lock is written after the simulator started and before the command runs.
        std::ofstream(lock) << c.content;
        const CliRun run = cli({"version", "--port", sim.path()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "V\n");
        // The lock is removed so the next case starts with none.
        std::filesystem::remove(lock);
    }
}

TEST_F(LinkFaults, WhatIsNoLockFileAtTheLockPathIsNeverOpenedNorWaitedOn) {
    // The lock folder is writable by every user: whatever lies at the lock
    // path, the command ends on its own (each run is bounded, so that a
    // fault shows as a failure here, not as a test that never ends).
    const struct {
        const char* what;
        // make builds whatever lies at the lock path. The lambdas below capture nothing, so they
        // convert to this function pointer.
        void (*make)(const std::string& lock, const std::filesystem::path& dir);
        bool opens;         // left over, removed, and the port opens
        const char* named;  // else the message names it
    } cases[] = {
        {"a named pipe", [](const std::string& lock, const std::filesystem::path&) { ::mkfifo(lock.c_str(), 0666); },
         false, "is a named pipe, not a lock file"},
        {"a dangling symlink",
         [](const std::string& lock, const std::filesystem::path& dir) {
             // A link to a path that does not exist.
             std::filesystem::create_symlink(dir / "gone", lock);
         },
         true, ""},
        {"a symlink to a file",
         [](const std::string& lock, const std::filesystem::path& dir) {
             std::ofstream(dir / "target") << "1\n";
             std::filesystem::create_symlink(dir / "target", lock);
         },
         false, "is a symbolic link, not a lock file"},
        {"an empty folder",
         [](const std::string& lock, const std::filesystem::path&) { std::filesystem::create_directory(lock); }, true,
         ""},
        {"a folder with a file",
         [](const std::string& lock, const std::filesystem::path&) {
             std::filesystem::create_directory(lock);
             std::ofstream(lock + "/x") << "x";
         },
         false, "is a folder, not a lock file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimProcess sim({"--version", "V"});
        ASSERT_TRUE(sim.ok()) << sim.error();
        const std::string lock = serial::lockFilePath(sim.path());
        ASSERT_FALSE(lock.empty());
        c.make(lock, dir);
        // The command's standard error goes to this file, which is read after the run.
        const std::string err = (dir / "err").string();
        // timeout 20 stops the command after 20 seconds and exits 124, so a run that waited on the
        // lock path shows as status 124.
        const int status = shell("timeout 20 \"$CLI\" version --port " + test::shellQuote(sim.path()) +
                                 " >/dev/null 2>" + test::shellQuote(err));
        EXPECT_NE(status, 124) << "the command waited on the lock path";
        std::ifstream in(err);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (c.opens) {
            EXPECT_EQ(status, 0) << said;
            // symlink_status looks at the path itself, so a dangling link still counts as present.
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(lock))) << "the leftover is removed";
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(
                contains(said, "Cannot open the port " + sim.path() + ": its lock file " + lock + " " + c.named))
                << said;
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(lock))) << "left as it was";
            // The list of ports does not wait on it either.
            EXPECT_NE(shell("timeout 20 \"$CLI\" ports >/dev/null"), 124);
        }
        // remove_all also clears a folder that has a file in it.
        std::filesystem::remove_all(lock);
    }
}

TEST_F(LinkFaults, OneDeviceUnderTwoNamesIsLockedOnce) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    const std::filesystem::path link = dir / "usb-Velkaron_Crossover-if00-port0";
    // The link and the real path name the same pseudo-terminal.
    std::filesystem::create_symlink(sim.path(), link);
    // This process holds the port by its other name, as a window would.
    serial::QtSerialPort holder;
    OpenFailure failure;
    // The port is opened through the link, and the command is then given the real path.
    ASSERT_TRUE(holder.open(link.string(), failure)) << failure.reason;
    const CliRun byPath = cli({"version", "--port", sim.path()});
    EXPECT_EQ(byPath.status, 1);
    EXPECT_TRUE(contains(byPath.err, "is using it.")) << byPath.err;
    // The refused command printed nothing it read on the port.
    EXPECT_EQ(byPath.out, "") << "nothing read from another program's exchange";
    holder.close();
    // The other way round: the port is held by its real path, and the command is given the link.
    ASSERT_TRUE(holder.open(sim.path(), failure)) << failure.reason;
    const CliRun byLink = cli({"version", "--port", link.string()});
    EXPECT_EQ(byLink.status, 1);
    EXPECT_TRUE(contains(byLink.err, "is using it.")) << byLink.err;
    holder.close();
    // Once the port is free, the link name works.
    EXPECT_EQ(cli({"version", "--port", link.string()}).status, 0);
}

TEST_F(LinkFaults, OutputThatIsNoRegularFileIsWrittenInPlace) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    // Root may rename over /dev/null; it must stay the device it is.
    const CliRun toNull = cli({"download", "--port", sim.path(), "-o", "/dev/null"});
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    // Still a character device.
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/null was replaced";
    // "-": standard output.
    const CliRun toStdout = cli({"download", "--port", sim.path(), "-o", "-"});
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    // "-" puts the file on standard output, CR LF line ends included.
    EXPECT_TRUE(contains(toStdout.out, "\r\n"));
    // A FIFO is written, not replaced.
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // cat reads the FIFO in the background, so opening it for writing has a reader. The shell's
    // status is the program's.
    EXPECT_EQ(shell("(cat " + test::shellQuote(fifo) + " > " + test::shellQuote((dir / "got").string()) +
                    " &) ; \"$CLI\" download --port " + test::shellQuote(sim.path()) + " -o " + test::shellQuote(fifo)),
              0);
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    // The path is still a FIFO after the write.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(LinkFaults, AFailedWriteIsAFailureWithTheSystemsReason) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    const CliRun toFull = cli({"download", "--port", sim.path(), "-o", "/dev/full"});
    EXPECT_EQ(toFull.status, 1);
    // /dev/full fails every write with "No space left on device", and that reason is quoted.
    EXPECT_EQ(toFull.err, "Error: Error accessing /dev/full: No space left on device\n");
    // Standard output onto a full device, for the device and the offline commands.
    EXPECT_EQ(shell("\"$CLI\" download --port " + test::shellQuote(sim.path()) + " > /dev/full 2>/dev/null"), 1);
    EXPECT_EQ(shell("\"$CLI\" show > /dev/full 2>/dev/null"), 1);
    // The same command onto /dev/null exits 0, so the failure above comes from the full device.
    EXPECT_EQ(shell("\"$CLI\" show > /dev/null"), 0);
}

TEST_F(LinkFaults, ALineIsPrintedOnlyOnceItWasWritten) {
    const std::string file = (dir / "fresh.vkd").string();
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    // A real downloaded file, so only the port can fail.
    ASSERT_EQ(cli({"download", "--port", sim.path(), "-o", file}).status, 0);
    // A path in the test directory where no port exists.
    const CliRun run = cli({"upload", file, "--port", (dir / "ttyUSB9").string()});
    EXPECT_EQ(run.status, 1);
    // Nothing is printed on standard output before a line has actually gone out.
    EXPECT_EQ(run.out, "") << "no line went out";
    EXPECT_TRUE(contains(run.err, "Cannot open the port")) << run.err;
}

TEST_F(LinkFaults, VersionAndUsageErrors) {
    const CliRun version = cli({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 checks that the output starts with "velkaron-cli ".
    EXPECT_EQ(version.out.rfind("velkaron-cli ", 0), 0u) << version.out;
    const CliRun unknown = cli({"download", "--prot", "/dev/ttyUSB0"});
    EXPECT_EQ(unknown.status, 2);
    // A misspelt option is named in the message and exits with 2.
    EXPECT_TRUE(contains(unknown.err, "unknown option --prot")) << unknown.err;
}
