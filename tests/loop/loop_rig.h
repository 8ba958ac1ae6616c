// What the loop's tests share: a sound card whose room follows what the
// crossover holds at the moment a sweep starts, and that can be made to
// fail on a chosen start.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio.h"
#include "loudspeaker.h"

namespace velkaron::test {

// Wraps a sound card: before each start the room is set from the crossover
// (`follow`), and `onStart` may refuse, throw or press Stop.
class FollowingAudio : public audio::Audio {
public:
    FollowingAudio(audio::Audio& inner, std::function<void()> follow) : inner_(inner), follow_(std::move(follow)) {}
    // Called with the start's number from 1; a text refuses the start.
    std::function<std::string(int start)> onStart;
    int starts = 0;

    std::vector<audio::Device> devices() override { return inner_.devices(); }
    std::string start(const audio::StreamSetup& setup, audio::Process process) override {
        ++starts;
        if (onStart) {
            const std::string refused = onStart(starts);
            if (!refused.empty()) return refused;
        }
        if (follow_) follow_();
        return inner_.start(setup, std::move(process));
    }
    void stop() override { inner_.stop(); }
    bool running() const override { return inner_.running(); }
    std::string ended() const override { return inner_.ended(); }

private:
    audio::Audio& inner_;
    std::function<void()> follow_;
};

// A convolution with an impulse response that can be swapped between
// streams, as a room of FakeAudio: input 1 hears it, input 2 the loopback.
struct FirRoom {
    std::shared_ptr<std::vector<float>> impulse = std::make_shared<std::vector<float>>(1, 1.0f);
    std::shared_ptr<std::vector<float>> history = std::make_shared<std::vector<float>>();
    void set(std::vector<float> taps) {
        *impulse = std::move(taps);
        history->assign(impulse->size(), 0.0f);
    }
    // FakeAudio::Room
    auto room() {
        auto taps = impulse;
        auto past = history;
        return [taps, past](const float* played, int outputs, float* recorded, int inputs, std::size_t frames) {
            std::vector<float>& h = *past;
            const std::vector<float>& t = *taps;
            if (h.size() != t.size()) h.assign(t.size(), 0.0f);
            std::size_t n = t.size();
            for (std::size_t i = 0; i < frames; ++i) {
                const float x = played[i * static_cast<std::size_t>(outputs)];
                std::copy_backward(h.begin(), h.end() - 1, h.end());
                h[0] = x;
                float y = 0;
                for (std::size_t k = 0; k < n; ++k) y += t[k] * h[k];
                recorded[i * static_cast<std::size_t>(inputs)] = y;
                if (inputs > 1) recorded[i * static_cast<std::size_t>(inputs) + 1] = x;
            }
        };
    }
};

}  // namespace velkaron::test
