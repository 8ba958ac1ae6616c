// The RtAudio back end against real sound servers started here: JACK's dummy
// back end with a room client, and PulseAudio with a null sink recorded back.
#include "audio/rt_audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "audio_servers.h"
#include "room.h"

namespace velkaron::test {
namespace {

using audio::Device;
using audio::RtAudioDevice;
using audio::StreamSetup;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Plays `signal` on output 1 from the stream's first frame (silence after
// it) and records every input until `frames` frames have been recorded.
struct Recording {
    // Played from the stream's first frame; frames past its end get silence.
    std::vector<float> signal;
    std::size_t frames = 0;
    // The number of interleaved channels in `in`; recorded has one vector for each of them.
    int inputs = 2;
    std::vector<std::vector<float>> recorded;  // one per input
    // Frames handled so far across callbacks: it places each block in signal and in recorded.
    std::size_t done = 0;

    Recording(std::vector<float> s, std::size_t length, int channelsIn)
        : signal(std::move(s)),
          frames(length),
          inputs(channelsIn),
          recorded(static_cast<std::size_t>(channelsIn), std::vector<float>(length, 0.0f)) {}

    // The lambda captures this, so the Recording must outlive the stream. It writes one output
    // channel and reads `in` interleaved: with 2 inputs, frame i of input 2 is in[2 i + 1].
    audio::Process process() {
        return [this](const float* in, float* out, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t t = done + i;
                out[i] = t < signal.size() ? signal[t] : 0.0f;
                // Frames past `frames` in the last block are still played but not stored.
                if (t < frames)
                    for (int c = 0; c < inputs; ++c)
                        recorded[static_cast<std::size_t>(c)][t] = in[i * static_cast<std::size_t>(inputs) + c];
            }
            done += n;
            // Returning false ends the stream once `frames` frames have gone by: e.g. 24000 frames
            // in blocks of 256 end on the 94th block (94 × 256 = 24064).
            return done < frames;
        };
    }
};

std::vector<float> noiseBurst(std::size_t length, float amplitude) {
    // The fixed seed makes every burst of a given length the same, so every run compares the same
    // signal.
    std::mt19937 random(37);
    std::uniform_real_distribution<float> u(-amplitude, amplitude);
    std::vector<float> burst(length);
    for (float& x : burst) x = u(random);
    return burst;
}

struct Match {
    std::size_t lag = 0;  // where `burst` starts in the recording
    double gain = 0;      // the recording's level against the burst's there
};

// The lag of the largest cross-correlation, and the level there (least squares).
Match findBurst(const std::vector<float>& burst, const std::vector<float>& recording) {
    Match best;
    double bestValue = -1;
    double energy = 0;
    // The burst's energy, the denominator of the least-squares gain.
    for (float x : burst) energy += double(x) * x;
    // Every lag at which the whole burst fits in the recording; a recording shorter than the burst
    // leaves the default Match with lag 0 and gain 0.
    for (std::size_t lag = 0; lag + burst.size() <= recording.size(); ++lag) {
        double c = 0;
        for (std::size_t i = 0; i < burst.size(); ++i) c += double(burst[i]) * recording[lag + i];
        // Magnitudes are compared so an inverted copy (negative gain) is found too, and the
        // earliest lag wins a tie. A copy at half level gives c = 0.5 × energy, so gain 0.5.
        if (std::abs(c) > bestValue) {
            bestValue = std::abs(c);
            best = {lag, c / energy};
        }
    }
    return best;
}

// Waits until `done` holds, for at most `limit` (a hang, not a timing, check).
template <typename F>
bool waitFor(F done, std::chrono::milliseconds limit = 10s) {
    // Polls every 5 ms.
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// False with start's message when the start is refused, or false when the stream still runs after
// 10 s; stop() follows every accepted start, so the device is free afterwards.
bool runToEnd(RtAudioDevice& sound, Recording& r, const StreamSetup& setup, std::string& message) {
    message = sound.start(setup, r.process());
    if (!message.empty()) return false;
    const bool ended = waitFor([&] { return !sound.running(); });
    sound.stop();
    return ended;
}

std::string deviceNames(const std::vector<Device>& devices) {
    std::string names;
    for (const Device& d : devices) names += d.name + "; ";
    return names;
}

// The pointer is into `devices` and is valid only while that vector lives.
const Device* findDevice(const std::vector<Device>& devices, const std::string& name) {
    for (const Device& d : devices)
        if (d.name == name) return &d;
    return nullptr;
}

// A JACK server with the room on it (a delay of 37 samples and half the
// level), and this process talking to it and to no PulseAudio server.
class JackRoom : public ::testing::Test {
protected:
    static constexpr std::size_t kDelay = 37;
    static constexpr float kGain = 0.5f;

    void SetUp() override {
        ASSERT_TRUE(jack.ok()) << jack.error();
        // Both variables are pointed away first; useHere then sets JACK_DEFAULT_SERVER to this
        // server's name, leaving PulseAudio unreachable.
        for (const auto& [key, value] : noSoundServers()) setenv(key.c_str(), value.c_str(), 1);
        jack.useHere();
        // The room joins the test's own server by name, not through the environment.
        room = std::make_unique<Room>(std::make_unique<DelayGain>(kDelay, kGain), "room", jack.name());
        ASSERT_TRUE(room->ok()) << room->error();
    }

    JackServer jack;
    std::unique_ptr<Room> room;
    // As the refused cases below show, the fields are the device, its rate, the channels played
    // and the channels recorded, then 256.
    StreamSetup setup{"JACK: room", 48000, 1, 2, 256};
};

TEST_F(JackRoom, ListsTheRoomAndTheServersOwnDevice) {
    RtAudioDevice sound;
    const std::vector<Device> devices = sound.devices();
    const Device* roomDevice = findDevice(devices, "JACK: room");
    const Device* system = findDevice(devices, "JACK: system");
    ASSERT_NE(roomDevice, nullptr) << deviceNames(devices);
    ASSERT_NE(system, nullptr) << deviceNames(devices);
    EXPECT_EQ(roomDevice->outputs, 1);  // room:in_1
    EXPECT_EQ(roomDevice->inputs, 2);   // room:out_1, room:out_2
    EXPECT_EQ(roomDevice->rates, std::vector<int>{48000});
    EXPECT_FALSE(roomDevice->isDefault);
    EXPECT_TRUE(system->isDefault);  // JACK's first client
}

TEST_F(JackRoom, RecordsTheRoomsDelayAndLevelOnInputOneAndTheSignalOnInputTwo) {
    RtAudioDevice sound;
    // A burst of 2048 frames; 24000 frames is half a second at 48000 Hz, room enough for the burst
    // after the stack's latency.
    const std::vector<float> burst = noiseBurst(2048, 0.5f);
    Recording r(burst, 24000, 2);
    std::string message;
    ASSERT_TRUE(runToEnd(sound, r, setup, message)) << message;
    EXPECT_EQ(sound.ended(), "");

    // Index 1 is input 2, which carries room:out_2; index 0 is input 1, which carries room:out_1.
    const Match reference = findBurst(burst, r.recorded[1]);
    const Match measured = findBurst(burst, r.recorded[0]);
    // The loopback reference is the signal itself, to the bit, after the
    // stack's own latency; the room's path adds exactly its delay.
    EXPECT_NEAR(reference.gain, 1.0, 1e-6);
    // Exact equality holds because the room copies its input to out_2 unchanged.
    for (std::size_t i = 0; i < burst.size(); ++i)
        ASSERT_EQ(r.recorded[1][reference.lag + i], burst[i]) << "sample " << i;
    // e.g. with the reference at lag L, the DelayGain path puts the burst at L + 37 with gain 0.5.
    EXPECT_EQ(measured.lag, reference.lag + kDelay);
    EXPECT_NEAR(measured.gain, kGain, 1e-6);
    // Nothing came back before the signal did.
    for (std::size_t t = 0; t < reference.lag; ++t) ASSERT_EQ(r.recorded[1][t], 0.0f) << "frame " << t;
}

TEST_F(JackRoom, AnotherPathTakesOverWhileTheRoomRuns) {
    // The path as a loudspeaker model would give it: an impulse response
    // (here two arrivals: 10 samples at 0.25, 100 samples at -0.5).
    std::vector<float> impulse(101, 0.0f);
    impulse[10] = 0.25f;
    impulse[100] = -0.5f;
    // The swap happens while the room runs; the previous DelayGain stays alive in the room's list.
    room->setPath(std::make_unique<Fir>(impulse));
    std::this_thread::sleep_for(20ms);  // a few blocks of the server
    RtAudioDevice sound;
    const std::vector<float> burst = noiseBurst(2048, 0.5f);
    Recording r(burst, 24000, 2);
    std::string message;
    ASSERT_TRUE(runToEnd(sound, r, setup, message)) << message;
    const Match reference = findBurst(burst, r.recorded[1]);
    const Match louder = findBurst(burst, r.recorded[0]);
    // The 100-sample arrival at magnitude 0.5 is the strongest, so the correlation peaks there;
    // the 10-sample arrival at 0.25 leaks into that sum, hence the tolerance of 0.02 on the gain.
    EXPECT_EQ(louder.lag, reference.lag + 100);
    EXPECT_NEAR(louder.gain, -0.5, 0.02);
    // For 90 frames after the 10-sample arrival, the 100-sample one (90 frames later) has not yet
    // begun and the samples before the burst are silence, so out_1 is exactly 0.25 times the
    // burst.
    for (std::size_t i = 0; i < 90; ++i) ASSERT_NEAR(r.recorded[0][reference.lag + 10 + i], 0.25f * burst[i], 1e-6f);
}

TEST_F(JackRoom, StopMidStreamReturnsAndTheCallbackNeverRunsAgain) {
    RtAudioDevice sound;
    std::atomic<int> calls{0};
    ASSERT_EQ(sound.start(setup,
                          [&](const float*, float* out, std::size_t n) {
                              // Each block is filled with a constant level.
                              std::fill(out, out + n, 0.1f);
                              ++calls;
                              return true;
                          }),
              "");
    // Twenty callbacks show that the stream runs before it is stopped.
    ASSERT_TRUE(waitFor([&] { return calls >= 20; }));
    EXPECT_TRUE(sound.running());
    // From another thread, twice at once: the one stop ends the stream.
    std::thread other([&] { sound.stop(); });
    sound.stop();
    other.join();
    // Read after both stops have returned: no callback may run after this point.
    const int after = calls;
    EXPECT_FALSE(sound.running());
    std::this_thread::sleep_for(100ms);  // twenty of the server's blocks
    EXPECT_EQ(calls, after);
    sound.stop();  // idempotent
    EXPECT_EQ(sound.ended(), "");
    // The device is free again: a second stream opens on it.
    std::atomic<int> second{0};
    // The second callback returns true for calls 1 to 4 and false on the fifth, which ends the
    // stream: exactly 5 calls.
    ASSERT_EQ(sound.start(setup,
                          [&](const float*, float*, std::size_t) {
                              ++second;
                              return second < 5;
                          }),
              "");
    EXPECT_TRUE(waitFor([&] { return !sound.running(); }));
    EXPECT_EQ(second, 5);
}

TEST_F(JackRoom, StopRightAfterStartAndFromInsideTheCallback) {
    RtAudioDevice sound;
    // A stop straight after start, likely before the first block.
    ASSERT_EQ(sound.start(setup, [](const float*, float*, std::size_t) { return true; }), "");
    sound.stop();
    EXPECT_FALSE(sound.running());

    std::atomic<int> calls{0};
    ASSERT_EQ(sound.start(setup,
                          [&](const float*, float*, std::size_t) {
                              // The third block calls stop from inside the callback; calls staying
                              // at 3 after 50 ms shows no later block ran.
                              if (++calls == 3) sound.stop();
                              return true;
                          }),
              "");
    EXPECT_TRUE(waitFor([&] { return !sound.running(); }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls, 3);
    sound.stop();
}

TEST_F(JackRoom, RefusesWhatTheDeviceCannotDoInTheUsersWords) {
    struct Case {
        StreamSetup setup;
        std::string message;  // a prefix of the answer
    };
    // A misspelled name, a name without its "JACK: " part, a rate the server does not run, and
    // more channels recorded or played than the room has; each start must fail with the message as
    // a prefix.
    const Case cases[] = {
        {{"JACK: rom", 48000, 1, 2, 256}, "No sound device \"JACK: rom\". The devices now: JACK: system, JACK: room"},
        {{"room", 48000, 1, 2, 256}, "No sound device \"room\". The devices now: JACK: system, JACK: room"},
        {{"JACK: room", 44100, 1, 2, 256}, "JACK: room does not run at 44100 Hz (it takes 48000 Hz)."},
        {{"JACK: room", 48000, 1, 3, 256},
         "JACK: room records 2 channels; the measurement needs 3 channels (the microphone and the loopback "
         "reference)."},
        {{"JACK: room", 48000, 2, 2, 256}, "JACK: room plays 1 channel; the measurement needs 2 channels."},
    };
    RtAudioDevice sound;
    for (const Case& c : cases) {
        bool called = false;
        const std::string answer = sound.start(c.setup, [&](const float*, float*, std::size_t) {
            called = true;
            return true;
        });
        // An answer shorter than the expected prefix yields a shorter string and fails; the whole
        // answer is printed on failure.
        EXPECT_EQ(answer.substr(0, c.message.size()), c.message) << answer;
        EXPECT_FALSE(sound.running());
        EXPECT_FALSE(called);
    }
    // Nothing of a refused start stays on the server: the room opens after.
    Recording r(noiseBurst(256, 0.5f), 2048, 2);
    std::string message;
    EXPECT_TRUE(runToEnd(sound, r, setup, message)) << message;
}

TEST_F(JackRoom, TheDeviceGoingAwayEndsTheStreamWithAMessage) {
    RtAudioDevice sound;
    std::atomic<int> calls{0};
    ASSERT_EQ(sound.start(setup,
                          [&](const float*, float*, std::size_t) {
                              ++calls;
                              return true;
                          }),
              "");
    ASSERT_TRUE(waitFor([&] { return calls >= 5; }));
    // Closing the room's client takes the device away while the stream runs.
    room->close();
    ASSERT_TRUE(waitFor([&] { return !sound.running(); }));
    EXPECT_EQ(sound.ended(), "JACK: room went away during the measurement.");
    sound.stop();
    // The message stays after stop().
    EXPECT_EQ(sound.ended(), "JACK: room went away during the measurement.");
}

TEST_F(JackRoom, TheServerStoppingEndsTheStreamWithAMessage) {
    RtAudioDevice sound;
    std::atomic<int> calls{0};
    ASSERT_EQ(sound.start(setup,
                          [&](const float*, float*, std::size_t) {
                              ++calls;
                              return true;
                          }),
              "");
    ASSERT_TRUE(waitFor([&] { return calls >= 5; }));
    // The room is closed before the server stops, so either message is accepted.
    room.reset();
    jack.stop();
    ASSERT_TRUE(waitFor([&] { return !sound.running(); }));
    const std::string ended = sound.ended();
    EXPECT_TRUE(ended == "The JACK server stopped: the measurement on JACK: room ended." ||
                ended == "JACK: room went away during the measurement.")
        << ended;
    sound.stop();
    // With the server gone and PulseAudio unreachable, a new start finds no sound system; rfind at
    // 0 checks the prefix.
    EXPECT_EQ(sound.start(setup, [](const float*, float*, std::size_t) { return true; })
                  .rfind("No sound system is running", 0),
              0u);
}

// A PulseAudio server whose null sink is recorded back, and this process
// talking to it and to no JACK server.
class PulseLoop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pulse.ok()) << pulse.error();
        // As in JackRoom, both variables are pointed away first; useHere then makes PulseAudio
        // reachable while JACK has no server.
        for (const auto& [key, value] : noSoundServers()) setenv(key.c_str(), value.c_str(), 1);
        pulse.useHere();
    }
    PulseServer pulse;
    // One channel is played into the stereo null sink and both channels of its monitor are
    // recorded.
    StreamSetup setup{"PulseAudio: Loopback", 48000, 1, 2, 256};
};

TEST_F(PulseLoop, ListsTheLoopbackAsOneDeviceThatPlaysAndRecords) {
    RtAudioDevice sound;
    const std::vector<Device> devices = sound.devices();
    const Device* loop = findDevice(devices, "PulseAudio: Loopback");
    ASSERT_NE(loop, nullptr) << deviceNames(devices);
    EXPECT_EQ(loop->outputs, 2);
    EXPECT_EQ(loop->inputs, 2);
    EXPECT_NE(std::find(loop->rates.begin(), loop->rates.end(), 48000), loop->rates.end());
    EXPECT_TRUE(loop->isDefault);
}

TEST_F(PulseLoop, WhatIsPlayedIsRecordedBackAtItsLevel) {
    RtAudioDevice sound;
    // A burst of 4800 frames at a quarter of full scale in a recording of 48000 frames.
    const std::vector<float> burst = noiseBurst(4800, 0.25f);
    Recording r(burst, 48000, 2);
    std::string message;
    ASSERT_TRUE(runToEnd(sound, r, setup, message)) << message;
    EXPECT_EQ(sound.ended(), "");
    Match found[2];
    for (int input = 0; input < 2; ++input) {
        // The burst must start after frame 0 and fit wholly in the recording, at a positive level
        // within 0.5 dB of the played one: e.g. gain 0.95 is 20 log10 0.95 ≈ -0.45 dB and passes.
        const Match m = found[input] = findBurst(burst, r.recorded[static_cast<std::size_t>(input)]);
        EXPECT_GT(m.lag, 0u) << "input " << input + 1;
        EXPECT_LT(m.lag, r.frames - burst.size()) << "input " << input + 1;
        EXPECT_NEAR(20 * std::log10(std::abs(m.gain)), 0.0, 0.5) << "input " << input + 1;
        EXPECT_GT(m.gain, 0) << "input " << input + 1;
    }
    // One stream, one clock: both inputs carry the signal at the same time.
    EXPECT_EQ(found[0].lag, found[1].lag);
}

TEST_F(PulseLoop, StopMidStreamReturnsAndTheCallbackNeverRunsAgain) {
    RtAudioDevice sound;
    std::atomic<int> calls{0};
    ASSERT_EQ(sound.start(setup,
                          [&](const float*, float*, std::size_t) {
                              ++calls;
                              return true;
                          }),
              "");
    ASSERT_TRUE(waitFor([&] { return calls >= 20; }));
    // Unlike the JACK test, a single stop from this thread.
    sound.stop();
    const int after = calls;
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(calls, after);
    EXPECT_FALSE(sound.running());
}

TEST_F(PulseLoop, TheServerStoppingEndsTheStreamWithAMessage) {
    RtAudioDevice sound;
    std::atomic<int> calls{0};
    ASSERT_EQ(sound.start(setup,
                          [&](const float*, float*, std::size_t) {
                              ++calls;
                              return true;
                          }),
              "");
    ASSERT_TRUE(waitFor([&] { return calls >= 5; }));
    // Stopping the daemon ends the stream; only the message's prefix with the device's name is
    // checked.
    pulse.stop();
    ASSERT_TRUE(waitFor([&] { return !sound.running(); }));
    EXPECT_EQ(sound.ended().rfind("PulseAudio: Loopback ", 0), 0u) << sound.ended();
    sound.stop();
}

TEST(NoSoundSystem, StartSaysSo) {
    // With both servers pointed away, any device still listed comes from elsewhere on the machine,
    // and the test is skipped.
    for (const auto& [key, value] : noSoundServers()) setenv(key.c_str(), value.c_str(), 1);
    RtAudioDevice sound;
    if (!sound.devices().empty()) GTEST_SKIP() << "this machine has a sound card: " << deviceNames(sound.devices());
    EXPECT_EQ(sound.start({}, [](const float*, float*, std::size_t) { return true; }),
              "No sound system is running: no JACK, PulseAudio or ALSA device can play and record.");
    EXPECT_FALSE(sound.running());
}

// velkaron-cli devices, run with the environment `env`: its output, error and status.
struct CliRun {
    std::string out, err;
    int status = -1;
};

CliRun runCli(const std::vector<std::pair<std::string, std::string>>& env, const std::string& arguments) {
    // popen reads only standard output, so standard error goes to a file named with the PID, under
    // TMPDIR or else /tmp.
    const std::string errPath = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                "/velkaron-devices-" + std::to_string(getpid()) + ".err";
    std::string command = "env";
    // Each variable is single-quoted for the shell; env runs the program with them added to the
    // environment. VELKARON_CLI names the program.
    for (const auto& [key, value] : env) command += " '" + key + "=" + value + "'";
    command += std::string(" '") + VELKARON_CLI + "' " + arguments + " 2>'" + errPath + "'";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Reads standard output to its end before pclose waits for the program.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int raw = pclose(pipe);
    // status stays -1 when popen failed or the program did not exit normally, e.g. was ended by a
    // signal.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errPath);
    std::stringstream ss;
    ss << in.rdbuf();
    run.err = ss.str();
    std::remove(errPath.c_str());
    return run;
}

TEST(CliDevices, ListsEveryServersDevicesOneALine) {
    JackServer jack;
    ASSERT_TRUE(jack.ok()) << jack.error();
    // A DelayGain of 0 samples at gain 1 passes the input through; only the room's device matters
    // here.
    Room room(std::make_unique<DelayGain>(0, 1.0f), "room", jack.name());
    ASSERT_TRUE(room.ok()) << room.error();
    PulseServer pulse;
    ASSERT_TRUE(pulse.ok()) << pulse.error();
    // Both environments together, so the program reaches the JACK and the PulseAudio server at
    // once.
    auto env = jack.environment();
    env.insert(env.end(), pulse.environment().begin(), pulse.environment().end());
    const CliRun run = runCli(env, "devices");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // ALSA may follow (its default device reaches PulseAudio on some machines).
    EXPECT_EQ(run.out.substr(0, run.out.find("ALSA: ")),
              "JACK: system\t2 out\t2 in\t48000 Hz\tdefault\n"
              "JACK: room\t1 out\t2 in\t48000 Hz\n"
              "PulseAudio: Loopback\t2 out\t2 in\t8000,16000,22050,32000,44100,48000,96000,192000 Hz\n")
        << run.out;
}

TEST(CliDevices, UsageAndNoSoundSystem) {
    // An unknown option gives status 2 and the usage on standard error; --help prints it on
    // standard output with status 0.
    const CliRun extra = runCli(noSoundServers(), "devices --all");
    EXPECT_EQ(extra.status, 2);
    EXPECT_EQ(extra.err.rfind("usage: velkaron-cli devices\n", 0), 0u) << extra.err;
    const CliRun help = runCli(noSoundServers(), "devices --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: velkaron-cli devices\n", 0), 0u) << help.out;

    const CliRun none = runCli(noSoundServers(), "devices");
    // Skipped when a device outside JACK and PulseAudio is listed.
    if (!none.out.empty()) GTEST_SKIP() << "this machine has a sound card:\n" << none.out;
    EXPECT_EQ(none.status, 1);
    // With no device the program exits with status 1 and says why on standard error.
    EXPECT_EQ(none.err, "No sound device can play and record: no sound system is running.\n");
}

}  // namespace
}  // namespace velkaron::test
