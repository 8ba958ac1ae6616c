// The sound card as the measurement needs it: one full-duplex stream on one
// device, so that what is played and what is recorded share one clock and one
// start. Never two streams (their start times drift apart).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace velkaron::audio {

struct Device {
    std::string name;         // as the user picks it, and as StreamSetup::device takes it
    int outputs = 0;          // channels it can play
    int inputs = 0;           // channels it can record
    std::vector<int> rates;   // sample rates it takes (Hz)
    bool isDefault = false;   // the system's default duplex device
};

struct StreamSetup {
    std::string device;   // empty: the default device
    int rate = 48000;     // Hz
    int outputs = 1;      // channels played; the signal is on output 1
    int inputs = 2;       // channels recorded: 1 the microphone, 2 the loopback reference
    int block = 256;      // frames a callback
};

// Runs on the audio thread for every block: reads `in` (frames x inputs,
// interleaved), fills `out` (frames x outputs, interleaved). Returning false
// ends the stream after this block.
using Process = std::function<bool(const float* in, float* out, std::size_t frames)>;

class Audio {
public:
    virtual ~Audio() = default;
    // The devices that can play and record now; empty when there is no sound
    // system at all.
    virtual std::vector<Device> devices() = 0;
    // Opens the device and starts the stream. Empty on success, otherwise what
    // went wrong in the user's words (no such device, rate not taken, busy).
    virtual std::string start(const StreamSetup& setup, Process process) = 0;
    // Stops and closes the stream at any moment, from any thread but the
    // audio thread; on return the callback will not run again.
    virtual void stop() = 0;
    // True while the stream runs (false once `process` has returned false).
    virtual bool running() const = 0;
    // Why the stream ended by itself, in the user's words (the device or the
    // sound system went away), also once stop() has been called after; empty
    // while it runs, when stop() ended it, and when `process` ended it.
    virtual std::string ended() const { return {}; }
};

}  // namespace velkaron::audio
