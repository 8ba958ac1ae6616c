// The sound card through RtAudio: JACK, PulseAudio and ALSA on Linux (WASAPI
// and DirectSound on Windows), whichever RtAudio was built with.
//
// A device is named "<sound system>: <its name there>", e.g. "JACK: room",
// "PulseAudio: Loopback", "ALSA: hw:PCH,0". The stream is one RtAudio stream
// with output and input on that device, float32 interleaved.
//
// What RtAudio does not promise, this adds:
// - every RtAudio exception and error callback is caught and turned into the
//   user's words (start()'s answer, or ended() once the stream ran);
// - stop() may be called from any thread but the audio thread, at any time,
//   more than once; once it returns `process` is never called again;
// - a stream whose device or sound system goes away ends with a message
//   (a watch thread notices a stream closed under it, a device gone from
//   JACK, or audio that stopped coming).
#pragma once

#include <memory>
#include <mutex>

#include "audio/audio.h"

namespace velkaron::audio {

class RtAudioDevice final : public Audio {
public:
    RtAudioDevice();
    ~RtAudioDevice() override;
    RtAudioDevice(const RtAudioDevice&) = delete;
    RtAudioDevice& operator=(const RtAudioDevice&) = delete;

    std::vector<Device> devices() override;
    std::string start(const StreamSetup& setup, Process process) override;
    void stop() override;
    bool running() const override;
    std::string ended() const override;

    // The frames a callback really gets: JACK's block is the server's, not
    // the one asked for. 0 before the first start().
    int block() const;

    struct Stream;  // the state the audio thread and the watch thread share

private:
    mutable std::mutex lifeMutex_;  // start() and stop() one at a time
    std::shared_ptr<Stream> stream_;
};

}  // namespace velkaron::audio
