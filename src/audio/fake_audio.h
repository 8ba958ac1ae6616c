// A sound card in software, for tests and dry runs: it runs the Process
// callback on its own thread, block by block like a sound card, and what it
// records is what a "room" makes of what was played, a few blocks later
// (the card's latency). The input saturates at full scale as a converter
// does. Header-only and toolkit-free, beside the interface it fakes, so
// that the command line's dry runs can use it as the tests do.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/audio.h"

namespace velkaron::audio {

// One sample in, one out, with whatever state it keeps.
using Stage = std::function<double(double)>;

// A path from output 1 to an input: stages one after the other.
struct Path {
    std::vector<Stage> stages;
    double operator()(double x) {
        for (Stage& s : stages) x = s(x);
        return x;
    }
};

namespace room {

inline Stage delay(std::size_t frames) {
    std::vector<double> line(std::max<std::size_t>(frames, 1), 0.0);
    std::size_t at = 0;
    return [line, at, frames](double x) mutable {
        if (frames == 0) return x;
        const double y = line[at];
        line[at] = x;
        at = (at + 1) % frames;
        return y;
    };
}

inline Stage gain(double db) {
    const double g = std::pow(10.0, db / 20.0);
    return [g](double x) { return g * x; };
}

// y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2 (a0 = 1).
inline Stage biquad(double b0, double b1, double b2, double a1, double a2) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    return [=](double x) mutable {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    };
}

// A delay by a fraction of a frame too (at least 32 frames): a windowed
// sinc of 64 taps (Blackman) for the fraction, a delay line for the rest;
// flat within 0.1 dB to 0.4 of the rate.
inline Stage fractionalDelay(double frames) {
    constexpr int kTaps = 64;
    const double whole = std::floor(frames);
    const double centre = kTaps / 2 - 1 + (frames - whole);
    std::vector<double> taps(kTaps);
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < kTaps; ++k) {
        const double x = k - centre;
        const double sinc = std::abs(x) < 1e-12 ? 1.0 : std::sin(pi * x) / (pi * x);
        const double phase = 2 * pi * (x + kTaps / 2) / kTaps;  // the window centred on the sinc
        taps[static_cast<std::size_t>(k)] = sinc * (0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase));
    }
    Stage rest = delay(static_cast<std::size_t>(std::max(0.0, whole - (kTaps / 2 - 1))));
    std::vector<double> history(kTaps, 0.0);
    std::size_t at = 0;
    return [taps, rest, history, at](double x) mutable {
        history[at] = rest(x);
        double y = 0;
        for (std::size_t k = 0; k < taps.size(); ++k)
            y += taps[k] * history[(at + history.size() - k) % history.size()];
        at = (at + 1) % history.size();
        return y;
    };
}

// The sound and, `frames` later, its echo at `db`.
inline Stage reflection(std::size_t frames, double db) {
    Stage late = delay(frames);
    const double g = std::pow(10.0, db / 20.0);
    return [late, g](double x) mutable { return x + g * late(x); };
}

// White noise of `dbfs` RMS added.
inline Stage noise(double dbfs, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::normal_distribution<double> normal(0.0, std::pow(10.0, dbfs / 20.0));
    return [random, normal](double x) mutable { return x + normal(random); };
}

// y = x + a x^2 + b x^3: second and third harmonics.
inline Stage nonlinear(double a, double b = 0) {
    return [a, b](double x) { return x + a * x * x + b * x * x * x; };
}

}  // namespace room

class FakeAudio : public Audio {
public:
    // What the room records from what was played: `played` is frames x
    // outputs, `recorded` frames x inputs (zeros on the way in), both
    // interleaved.
    using Room = std::function<void(const float* played, int outputs, float* recorded, int inputs, std::size_t frames)>;

    static constexpr const char* kDeviceName = "Fake duplex device";

    explicit FakeAudio(Room room, int latencyBlocks = 2) : room_(std::move(room)), latency_(latencyBlocks) {}
    ~FakeAudio() override { stop(); }

    // Each input fed from output 1 through its own path; inputs beyond the
    // paths record silence.
    static Room paths(std::vector<Path> perInput) {
        return [perInput](const float* played, int outputs, float* recorded, int inputs, std::size_t frames) mutable {
            for (std::size_t i = 0; i < frames; ++i)
                for (int c = 0; c < inputs && c < static_cast<int>(perInput.size()); ++c)
                    recorded[i * static_cast<std::size_t>(inputs) + static_cast<std::size_t>(c)] = static_cast<float>(
                        perInput[static_cast<std::size_t>(c)](played[i * static_cast<std::size_t>(outputs)]));
        };
    }

    // Blocks at the pace of the rate (as a card delivers them) instead of
    // as fast as the callback takes them.
    void setRealTime(bool realTime) { realTime_ = realTime; }
    // What start() answers instead of starting (a busy device).
    void setStartFailure(std::string failure) { startFailure_ = std::move(failure); }
    // The callback stops being called after this many blocks while the
    // stream stays "running" (a stalled sound server); 0: never.
    void setStallAfterBlocks(std::size_t blocks) { stallAfter_ = blocks; }

    std::size_t blocksRun() const { return blocks_.load(); }
    StreamSetup lastSetup() const { return setup_; }

    std::vector<Device> devices() override { return {Device{kDeviceName, 2, 2, {44100, 48000, 96000}, true}}; }

    std::string start(const StreamSetup& setup, Process process) override {
        stop();
        if (!startFailure_.empty()) return startFailure_;
        if (!setup.device.empty() && setup.device != kDeviceName)
            return "There is no sound device \"" + setup.device + "\".";
        if (setup.outputs < 1 || setup.outputs > 2 || setup.inputs < 1 || setup.inputs > 2)
            return "The sound device \"" + std::string(kDeviceName) + "\" has 2 outputs and 2 inputs.";
        setup_ = setup;
        quit_ = false;
        running_ = true;
        blocks_ = 0;
        thread_ = std::thread([this, setup, process = std::move(process)] { run(setup, process); });
        return {};
    }

    void stop() override {
        quit_ = true;
        if (thread_.joinable()) thread_.join();
        running_ = false;
    }

    bool running() const override { return running_.load(); }

private:
    void run(const StreamSetup& setup, const Process& process) {
        const std::size_t frames = static_cast<std::size_t>(std::max(1, setup.block));
        const std::size_t ins = static_cast<std::size_t>(setup.inputs), outs = static_cast<std::size_t>(setup.outputs);
        std::deque<std::vector<float>> pending;
        for (int i = 0; i < latency_; ++i) pending.emplace_back(frames * ins, 0.0f);
        std::vector<float> out(frames * outs);
        std::vector<float> recorded(frames * ins);
        auto next = std::chrono::steady_clock::now();
        const auto period = std::chrono::duration<double>(static_cast<double>(frames) / setup.rate);
        while (!quit_) {
            if (stallAfter_ != 0 && blocks_ >= stallAfter_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            std::vector<float> in = std::move(pending.front());
            pending.pop_front();
            std::fill(out.begin(), out.end(), 0.0f);
            const bool more = process(in.data(), out.data(), frames);
            ++blocks_;
            std::fill(recorded.begin(), recorded.end(), 0.0f);
            room_(out.data(), setup.outputs, recorded.data(), setup.inputs, frames);
            for (float& v : recorded) v = std::clamp(v, -1.0f, 1.0f);
            pending.push_back(recorded);
            if (!more) break;
            if (realTime_) {
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
                std::this_thread::sleep_until(next);
            }
        }
        running_ = false;
    }

    Room room_;
    int latency_;
    bool realTime_ = false;
    std::string startFailure_;
    std::size_t stallAfter_ = 0;
    StreamSetup setup_;
    std::thread thread_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> running_{false};
    std::atomic<std::size_t> blocks_{0};
};

}  // namespace velkaron::audio
