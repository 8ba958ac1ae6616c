// A sound card seen through a level meter: every block the stream records
// passes here on its way to the measurement, and the loudest sample of
// input 1 (the microphone) since the meter was last read is kept, so that a
// window can show the level while a check or a sweep runs. Header-only and
// toolkit-free, beside the interface it wraps.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio.h"

namespace velkaron::audio {

class MeteredAudio final : public Audio {
public:
    explicit MeteredAudio(Audio& inner) : inner_(inner) {}
    ~MeteredAudio() override { stop(); }

    std::vector<Device> devices() override { return inner_.devices(); }

    std::string start(const StreamSetup& setup, Process process) override {
        peak_.store(0.0f);
        const std::size_t inputs = static_cast<std::size_t>(std::max(setup.inputs, 1));
        return inner_.start(
            setup, [this, inputs, process = std::move(process)](const float* in, float* out, std::size_t frames) {
                float loudest = 0;
                for (std::size_t i = 0; i < frames; ++i) loudest = std::max(loudest, std::abs(in[i * inputs]));
                // Kept until read: a short peak between two readings is not lost.
                float had = peak_.load(std::memory_order_relaxed);
                while (loudest > had && !peak_.compare_exchange_weak(had, loudest, std::memory_order_relaxed)) {
                }
                return process(in, out, frames);
            });
    }
    void stop() override { inner_.stop(); }
    bool running() const override { return inner_.running(); }
    std::string ended() const override { return inner_.ended(); }

    // Input 1's loudest sample (full scale 1) since the last call, and the
    // meter back to silence.
    float takePeak() { return peak_.exchange(0.0f, std::memory_order_relaxed); }

private:
    Audio& inner_;
    std::atomic<float> peak_{0.0f};
};

}  // namespace velkaron::audio
