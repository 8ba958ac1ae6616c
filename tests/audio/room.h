// A room on a JACK server, for measurements against something known: a JACK
// client "room" whose input room:in_1 (what the measurement plays) reaches
// room:out_1 through a path the test sets (the loudspeaker and the microphone)
// and room:out_2 unchanged (the loopback reference). RtAudio's device
// "JACK: room" then plays into in_1 and records out_1 and out_2 on its
// inputs 1 and 2.
//
// The path is any RoomPath; setPath() swaps it between two blocks while the
// room runs. DelayGain is a delay and a gain; Fir convolves with an impulse
// response (a loudspeaker model: the sum of its drivers' minimum-phase
// responses, each shifted by its offset).
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velkaron::test {

// Runs on JACK's thread, one block at a time, in order; no allocation there.
class RoomPath {
public:
    virtual ~RoomPath() = default;
    virtual void process(const float* in, float* out, std::size_t frames) = 0;
};

class DelayGain final : public RoomPath {
public:
    DelayGain(std::size_t delay, float gain);
    void process(const float* in, float* out, std::size_t frames) override;

private:
    std::vector<float> line_;  // a power of two long
    std::size_t mask_, delay_, write_ = 0;
    float gain_;
};

class Fir final : public RoomPath {
public:
    explicit Fir(std::vector<float> impulse);
    void process(const float* in, float* out, std::size_t frames) override;

private:
    std::vector<float> impulse_;
    std::vector<float> history_;  // the last impulse_.size() - 1 inputs, then the block
};

class Room {
public:
    // Opens the client `name` on the server JACK_DEFAULT_SERVER names (or
    // `server`) with the path `path`, and activates it.
    explicit Room(std::unique_ptr<RoomPath> path, const std::string& name = "room", const std::string& server = "");
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    bool ok() const { return client_ != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }
    // From the next block on, out_1 is `path`'s answer.
    void setPath(std::unique_ptr<RoomPath> path);
    // Leaves the server (the device goes away); idempotent.
    void close();

private:
    static int onProcess(jack_nframes_t frames, void* self);

    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    jack_port_t* out1_ = nullptr;
    jack_port_t* out2_ = nullptr;
    std::atomic<RoomPath*> path_{nullptr};
    std::mutex pathsMutex_;
    std::vector<std::unique_ptr<RoomPath>> paths_;  // every path given, alive until the room closes
    std::string error_;
};

}  // namespace velkaron::test
