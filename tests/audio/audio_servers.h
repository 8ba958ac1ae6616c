// Real sound servers for the tests, started and stopped by the tests: JACK
// with its dummy back end and a PulseAudio daemon in user space, each under a
// name and in a folder of its own so that tests can run side by side. No test
// framework here, so that any test (or a benchmark) can use them.
//
//   velkaron::test::JackServer jack;             // jackd -d dummy -r 48000 -p 256
//   ASSERT_TRUE(jack.ok()) << jack.error();
//   velkaron::test::PulseServer pulse;           // a null sink recorded back
//   ASSERT_TRUE(pulse.ok()) << pulse.error();
//   pulse.useHere(); jack.useHere();             // this process talks to them
//   ... RtAudioDevice sees "JACK: system" and "PulseAudio: Loopback"
//
// A child process (velkaron-cli) reaches them through environment(): JACK by
// JACK_DEFAULT_SERVER, PulseAudio by PULSE_SERVER.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace velkaron::test {

// A server process with a temporary folder; killed (its PID alone) and the
// folder removed on destruction.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool ok() const { return pid_ > 0 && error_.empty(); }
    const std::string& error() const { return error_; }
    pid_t pid() const { return pid_; }
    const std::string& directory() const { return directory_; }
    // The environment variables a client needs to reach this server.
    const std::vector<std::pair<std::string, std::string>>& environment() const { return environment_; }
    // Sets environment() in this process, for the RtAudio back end under test.
    void useHere() const;
    // SIGTERM, SIGKILL after 5 s; waits for the end. Idempotent.
    void stop();
    // The server's own output (its log), for a failure's message.
    std::string log() const;

protected:
    bool makeDirectory(const char* prefix);
    bool spawn(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& extraEnv);
    bool exited();

    pid_t pid_ = -1;
    std::string directory_;
    std::string error_;
    std::vector<std::pair<std::string, std::string>> environment_;
};

// jackd --no-realtime -S -t 5000 -d dummy -r RATE -p PERIOD under a server name no
// running server has ("velkaron-test-0" to "-7"); ready when a client can
// connect.
class JackServer : public ServerProcess {
public:
    explicit JackServer(int rate = 48000, int period = 256);
    ~JackServer();
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// pulseaudio -n with a null sink "Loopback" (48 kHz, float, stereo) whose
// monitor source is given the same description, so that RtAudio sees one
// device "Loopback" that plays and records, and what is played is recorded
// back. Its runtime folder, home and socket are in its own folder. (The null
// sink delivers its first block two seconds after a stream starts.)
class PulseServer : public ServerProcess {
public:
    PulseServer();
    ~PulseServer();
    // The server's socket, as PULSE_SERVER takes it ("unix:/tmp/.../native").
    const std::string& address() const { return address_; }

private:
    std::string address_;
};

// An address where no server listens, for tests of "no sound system".
std::vector<std::pair<std::string, std::string>> noSoundServers();

}  // namespace velkaron::test
