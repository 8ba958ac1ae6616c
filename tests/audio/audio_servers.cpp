/*
 * Starts and stops real sound server processes for tests and reports whether each one took a
 * client. ServerProcess holds the child's PID, a temporary folder of its own, an error text and
 * the environment a client needs. The derived constructors call makeDirectory, then spawn with the
 * server's arguments, then poll until a client can connect, leaving error_ set if the server ended
 * or did not answer within 10 s. The child runs in its folder with standard input from /dev/null
 * and both output streams in server.log, which log() reads back for failure messages. Destruction
 * stops the child (SIGTERM, then SIGKILL after 5 s) and removes the folder, and JACK servers take
 * a free name from eight under a file lock shared by every process on the machine.
 */
#include "audio_servers.h"

#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

// The process's own environment, which environmentWith copies whole before laying the extra
// variables over it.
extern char** environ;

namespace velkaron::test {

namespace {

using Clock = std::chrono::steady_clock;

// The environment of this process with `extra` set over it.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& extra) {
    // A map so that a key in `extra` replaces the inherited value instead of adding a second
    // entry; the resulting list comes out sorted by key, and inherited entries without '=' are
    // dropped.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    // e.g. extra {"HOME", "/tmp/x"} over an inherited HOME=/home/u leaves the single entry
    // HOME=/tmp/x.
    for (const auto& [key, value] : extra) env[key] = value;
    std::vector<std::string> list;
    for (const auto& [key, value] : env) list.push_back(key + "=" + value);
    return list;
}

// The counter makes the tag unique within this process and the PID across processes, e.g.
// "4242-0", then "4242-1".
std::string uniqueTag() {
    static std::atomic<int> counter{0};
    return std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// True only if a client can open on the named server. JackNoStartServer keeps libjack from
// launching a server of its own, so a missing server gives false instead of a new server.
bool jackAccepts(const std::string& server) {
    jack_status_t status{};
    jack_client_t* client = jack_client_open(
        "velkaron-probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status, server.c_str());
    if (client == nullptr) return false;
    jack_client_close(client);
    return true;
}

// True when something listens on the Unix socket at `path`. The copy leaves room for the
// terminating zero, so a longer path is cut to fit. SOCK_CLOEXEC keeps the probe's socket out of
// any child spawned meanwhile.
bool socketAccepts(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool accepted = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return accepted;
}

// The error and info sink for libjack: it drops every message.
void quietJack(const char*) {}

}  // namespace

// stop() comes first so the process no longer writes into the folder removed next; a failed
// removal is ignored because a destructor has nowhere to report it.
ServerProcess::~ServerProcess() {
    stop();
    if (!directory_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
}

// The third argument 1 overwrites existing values, so the last server to call this wins for a
// variable two servers share.
void ServerProcess::useHere() const {
    for (const auto& [key, value] : environment_) setenv(key.c_str(), value.c_str(), 1);
}

// mkdtemp replaces the six X with random characters and creates the folder; it needs a writable,
// zero-terminated buffer, hence the vector copy. On failure error_ takes errno's text and
// directory_ stays empty, so the destructor removes nothing.
bool ServerProcess::makeDirectory(const char* prefix) {
    const std::string base = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    std::vector<char> pattern(base.begin(), base.end());
    pattern.push_back('\0');
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = std::string("mkdtemp: ") + std::strerror(errno);
        return false;
    }
    directory_ = pattern.data();
    return true;
}

// Needs a folder made by makeDirectory, since the log and the working folder lie in directory_,
// and a non-empty args whose first entry is the program.
bool ServerProcess::spawn(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& extraEnv) {
    // posix_spawnp takes char* arrays: the copies give writable strings that live until the call
    // returns, and both arrays end with the null pointer it requires.
    std::vector<std::string> argStrings = args;
    std::vector<char*> argv;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = environmentWith(extraEnv);
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    // In the child, standard input reads /dev/null, standard output goes to server.log (created,
    // or emptied if it exists) and standard error is duplicated onto it, so log() shows both; the
    // child starts in directory_.
    const std::string logPath = directory_ + "/server.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, directory_.c_str());
    // posix_spawnp searches PATH for argv[0] and returns an error number instead of setting errno,
    // hence strerror(spawned).
    const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid_ = -1;
        error_ = "cannot start " + args[0] + ": " + std::strerror(spawned);
        return false;
    }
    return true;
}

// Reaps the child without blocking if it has ended and forgets its PID. With no child it answers
// true, so stop() and the start loops treat a server that never started like one that ended.
bool ServerProcess::exited() {
    if (pid_ <= 0) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
    }
    return false;
}

// e.g. a server that ignores SIGTERM is polled every 10 ms for 5 s, then killed and reaped with a
// blocking waitpid. pid_ ends at -1 on every path, so a second call returns at once.
void ServerProcess::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!exited()) {
        if (Clock::now() > deadline) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Reads the whole log; if the file is missing the result is empty.
std::string ServerProcess::log() const {
    std::ifstream in(directory_ + "/server.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// On failure the constructor returns without throwing, leaving error_ set or pid_ at -1, which
// ok() reports.
JackServer::JackServer(int rate, int period) {
    // libjack says on standard error every time it finds no server.
    jack_set_error_function(&quietJack);
    jack_set_info_function(&quietJack);
    if (!makeDirectory("velkaron-jack")) return;
    // JACK keeps its servers in a table of eight in shared memory, and an
    // entry left by a server that did not end cleanly is taken back only by
    // a server of the same name: the names come from a small set, the first
    // one no running server has. Tests side by side choose one at a time.
    const std::string lockPath = (std::filesystem::temp_directory_path() / "velkaron-jack-names.lock").string();
    // The lock file lies in the shared temporary directory, so flock makes tests in other
    // processes wait here until this one has chosen; if open fails, the choice goes on without the
    // lock.
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lock >= 0) flock(lock, LOCK_EX);
    // Closing the descriptor on every way out of the constructor releases the flock, including the
    // returns inside the loop.
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) close(fd);  // and with it the lock
        }
    } unlock{lock};
    // e.g. with servers already running under names 0 and 1, slot 2 is the first one started. If
    // all eight are taken, the loop ends with pid_ at -1: ok() is false while error() is empty.
    for (int slot = 0; slot < 8; ++slot) {
        name_ = "velkaron-test-" + std::to_string(slot);
        if (jackAccepts(name_)) continue;  // a server of another test
        // Set before spawning so the server and its later clients (through useHere or
        // environment()) share the name.
        environment_ = {{"JACK_DEFAULT_SERVER", name_}, {"JACK_NO_AUDIO_RESERVATION", "1"}};
        // Cleared so an error left by the previous slot does not mark this attempt as failed.
        error_.clear();
        // A test machine is busy with other work: the server waits for every
        // client to finish its block (-S, synchronous: a late block is late,
        // never lost), and gives clients five seconds to answer it.
        if (!spawn({"jackd", "--no-realtime", "-S", "-t", "5000", "-d", "dummy", "-r", std::to_string(rate), "-p",
                    std::to_string(period)},
                   environment_))
            return;
        // Polls every 20 ms for up to 10 s until a client gets in.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!jackAccepts(name_)) {
            // A server that ended at start leaves error_ set and the loop goes on to the next
            // slot; the error stays only if no later slot starts.
            if (exited()) {
                error_ = "jackd ended at start:\n" + log();
                break;
            }
            if (Clock::now() > deadline) {
                // Here there is no retry: the server is stopped and the constructor gives up.
                error_ = "jackd took no client within 10 s:\n" + log();
                stop();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Only a start that ended with error_ set goes on to the next slot.
        if (error_.empty()) return;  // started
        // Another test took the name at the same moment: the next one.
    }
}

JackServer::~JackServer() = default;

// Writes a startup script into the folder, runs pulseaudio on it, and waits until its socket
// accepts a connection.
PulseServer::PulseServer() {
    if (!makeDirectory("velkaron-pulse")) return;
    // The inner braces close the stream, so the script is flushed to disk before pulseaudio reads
    // it through -F.
    const std::string script = directory_ + "/loopback.pa";
    {
        std::ofstream out(script);
        // The socket lives in this server's folder, so servers running side by side never share
        // one.
        out << "load-module module-native-protocol-unix socket=" << directory_ << "/native\n"
            << "load-module module-null-sink sink_name=velkaron_loop format=float32le rate=48000 channels=2 "
               "sink_properties=device.description=Loopback\n"
            // The monitor, named as the sink, makes one device of the two.
            << "update-source-proplist velkaron_loop.monitor device.description=Loopback\n"
            << "set-default-sink velkaron_loop\n"
            << "set-default-source velkaron_loop.monitor\n";
    }
    // The address clients are given, e.g. "unix:" followed by the folder and "/native".
    address_ = "unix:" + directory_ + "/native";
    // Clients get only PULSE_SERVER; the variables in `own` below go to the daemon alone.
    environment_ = {{"PULSE_SERVER", address_}};
    // Its runtime folder, state and cookie stay in its own folder.
    const std::vector<std::pair<std::string, std::string>> own = {{"XDG_RUNTIME_DIR", directory_},
                                                                  {"PULSE_RUNTIME_PATH", directory_ + "/runtime"},
                                                                  {"PULSE_STATE_PATH", directory_ + "/state"},
                                                                  {"XDG_CONFIG_HOME", directory_ + "/config"},
                                                                  {"HOME", directory_}};
    // --daemonize=no keeps pulseaudio as the spawned child itself, so pid_, exited() and stop()
    // refer to the server; -n leaves out the default script, so only the modules of this script
    // load.
    if (!spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
                "--disable-shm=yes", "-F", script, "--log-target=stderr"},
               own))
        return;
    // Unlike JackServer there is no retry: a failure leaves error_ set and ok() false.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!socketAccepts(directory_ + "/native")) {
        if (exited()) {
            error_ = "pulseaudio ended at start:\n" + log();
            return;
        }
        if (Clock::now() > deadline) {
            error_ = "pulseaudio took no client within 10 s:\n" + log();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

PulseServer::~PulseServer() = default;

// e.g. "velkaron-test-none-4242-0" for JACK, outside the names JackServer uses, and a socket path
// nothing here creates, so both lookups find no server.
std::vector<std::pair<std::string, std::string>> noSoundServers() {
    return {{"JACK_DEFAULT_SERVER", "velkaron-test-none-" + uniqueTag()},
            {"PULSE_SERVER", "unix:/nonexistent/velkaron-test/native"}};
}

}  // namespace velkaron::test
