/*
 * Plays a signal on output 1 while recording every input through one full-duplex stream, and uses
 * that for a quiet level probe. playAndRecord refuses an over-limit or empty setup and sizes the
 * recording up front. The audio callback then copies each block into it and publishes its position
 * through an atomic counter, while the calling thread polls every 10 ms for progress, Stop and a
 * stalled card. After audio.stop it trims the channels to the frames done and decides how the
 * recording ended. checkLevel plays a short sweep through playAndRecord and scales its level from
 * input 1's peak.
 */
#include "measure/record.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "model/translation.h"

namespace velkaron::measure {

namespace {

std::string dbText(double db) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", db);
    // A small negative such as -0.04 would print as "-0.0"; it is shown as "0.0".
    return std::string(buffer) == "-0.0" ? "0.0" : buffer;
}

// What the audio thread shares with the waiting one. The audio thread
// writes the recording and then publishes how far it got.
struct Shared {
    std::span<const float> signal;
    std::size_t total = 0;  // frames to play and record
    int outputs = 1;
    int inputs = 1;
    const std::atomic<bool>* stop = nullptr;
    std::vector<std::vector<float>>* channels = nullptr;
    // Carried between blocks, so a run of full-scale samples split across two blocks still counts.
    std::vector<int> run;  // samples in a row at full scale, per input
    // Frames recorded so far, and the callback's only record of where it is; only the callback
    // stores it.
    std::atomic<std::size_t> done{0};
    // 0 while no input has clipped.
    std::atomic<int> clipped{0};  // the input, from 1
};

}  // namespace

std::string inputName(int input) {
    if (input == 1) return trText("Measure", "Input 1 (microphone)");
    if (input == 2) return trText("Measure", "Input 2 (loopback)");
    return fillText(trText("Measure", "Input %1"), {std::to_string(input)});
}

Recording playAndRecord(audio::Audio& audio, const PlaySetup& setup, std::span<const float> signal,
                        std::size_t tailFrames, const std::atomic<bool>& stop, const Progress& progress) {
    Recording rec;
    float peak = 0;
    for (float v : signal) peak = std::max(peak, std::abs(v));
    const double peakDbfs = gainToDbfs(peak);
    // A peak up to 0.005 dB over the limit still passes.
    if (peakDbfs > setup.levelLimitDbfs + 0.005) {
        rec.end = RecordingEnd::Refused;
        rec.message = fillText(trText("Measure", "The sweep's level, %1 dBFS, is above the limit of %2 dBFS: nothing "
                                                 "was played."),
                               {dbText(peakDbfs), dbText(setup.levelLimitDbfs)});
        return rec;
    }
    if (signal.empty() || setup.stream.outputs < 1 || setup.stream.inputs < 1) {
        rec.end = RecordingEnd::Refused;
        rec.message = trText("Measure", "Nothing to play: the measurement needs a signal, an output and an input.");
        return rec;
    }
    Shared shared;
    shared.signal = signal;
    shared.total = signal.size() + tailFrames;
    shared.outputs = setup.stream.outputs;
    shared.inputs = setup.stream.inputs;
    shared.stop = &stop;
    // The channels get their full length, filled with zeros, before the stream starts, so the
    // callback only writes into them.
    rec.channels.assign(static_cast<std::size_t>(shared.inputs), std::vector<float>(shared.total, 0.0f));
    shared.channels = &rec.channels;
    shared.run.assign(static_cast<std::size_t>(shared.inputs), 0);

    // Runs on the audio thread: no allocation, no lock.
    audio::Process process = [&shared](const float* in, float* out, std::size_t frames) {
        // A relaxed load is enough here because only this callback stores `done`.
        const std::size_t at = shared.done.load(std::memory_order_relaxed);
        // done never exceeds total, so the subtraction cannot wrap; a block past the end takes
        // nothing.
        const std::size_t take = std::min(frames, shared.total - at);
        const std::size_t outs = static_cast<std::size_t>(shared.outputs);
        const std::size_t ins = static_cast<std::size_t>(shared.inputs);
        // Output is interleaved: every output is zeroed, then only output 1 gets the signal, so
        // the tail and any frames past the total stay silent.
        std::fill(out, out + frames * outs, 0.0f);
        for (std::size_t i = 0; i < take; ++i)
            if (at + i < shared.signal.size()) out[i * outs] = shared.signal[at + i];
        int clipped = 0;
        for (std::size_t c = 0; c < ins; ++c) {
            float* channel = (*shared.channels)[c].data();
            int run = shared.run[c];
            for (std::size_t i = 0; i < take; ++i) {
                // Input is interleaved too, `ins` values per frame.
                const float v = in[i * ins + c];
                channel[at + i] = v;
                // Counts samples in a row at or above kClipLevel; three in a row (kClipRun) stop
                // the measurement.
                run = std::abs(v) >= kClipLevel ? run + 1 : 0;
                // Only the first input found clipping in this block is reported, counted from 1.
                if (run >= kClipRun && clipped == 0) clipped = static_cast<int>(c) + 1;
            }
            shared.run[c] = run;
        }
        // The release store comes after the samples are written, so the waiting thread's acquire
        // load sees them.
        shared.done.store(at + take, std::memory_order_release);
        if (clipped != 0) {
            // Silence at once: the rest of this block is not played.
            std::fill(out, out + frames * outs, 0.0f);
            shared.clipped.store(clipped, std::memory_order_release);
            // On clipping the callback's result is false, as when the frames run out or Stop is
            // set.
            return false;
        }
        // Goes on while frames remain and Stop is not set.
        return at + take < shared.total && !shared.stop->load(std::memory_order_relaxed);
    };

    const std::string failure = audio.start(setup.stream, process);
    // On a failed start the channels are emptied and the card's own message is kept.
    if (!failure.empty()) {
        rec.channels.clear();
        rec.end = RecordingEnd::Failed;
        rec.message = failure;
        return rec;
    }
    // Waits, looking a hundred times a second: progress, Stop, the end, and
    // a sound card that stops delivering blocks.
    using Clock = std::chrono::steady_clock;
    // If `done` stays still for stallSeconds (3 by default), the card counts as stalled.
    const auto stallLimit = std::chrono::duration<double>(setup.stallSeconds);
    std::size_t lastDone = 0;
    auto lastMove = Clock::now();
    bool stalled = false;
    // The loop ends when the stream stops running, on Stop, or on a stall.
    while (audio.running()) {
        if (stop.load()) break;
        const std::size_t done = shared.done.load(std::memory_order_acquire);
        if (done != lastDone) {
            lastDone = done;
            lastMove = Clock::now();
            if (progress) progress(static_cast<double>(done) / static_cast<double>(shared.total));
        } else if (Clock::now() - lastMove > stallLimit) {
            stalled = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    audio.stop();
    // Read again after stop, so the count is the final one.
    const std::size_t done = shared.done.load(std::memory_order_acquire);
    const int clipped = shared.clipped.load(std::memory_order_acquire);
    // Each channel keeps only the frames actually recorded.
    for (auto& channel : rec.channels) channel.resize(done);
    // Clipping is reported first, then a full recording, then Stop, then failure; a Stop that came
    // after the last frame still counts as complete.
    if (clipped != 0) {
        rec.end = RecordingEnd::Clipped;
        rec.clippedInput = clipped;
        rec.message = fillText(trText("Measure", "%1 reached full scale: the measurement was stopped. Lower the level "
                                                 "(%2 dBFS) or the input's gain and measure again."),
                               {inputName(clipped), dbText(peakDbfs)});
    } else if (done >= shared.total) {
        rec.end = RecordingEnd::Complete;
        if (progress) progress(1.0);
    } else if (stop.load()) {
        rec.end = RecordingEnd::Stopped;
        rec.message = trText("Measure", "The measurement was stopped.");
    } else {
        rec.end = RecordingEnd::Failed;
        // A stall and a stream that simply ended get different messages.
        rec.message = stalled ? trText("Measure", "The sound card stopped delivering sound: the measurement was stopped.")
                              : trText("Measure", "The sound card ended the stream early: the measurement was stopped.");
    }
    return rec;
}

LevelCheck checkLevel(audio::Audio& audio, const PlaySetup& setup, const SweepSettings& range,
                      const std::atomic<bool>& stop, const Progress& progress, double probeDbfs,
                      double targetPeakDbfs) {
    LevelCheck check;
    SweepSettings probe = range;
    // A half-second probe at most at the limit, with 0.25 s of tail.
    probe.seconds = 0.5;
    probe.levelDbfs = std::min(probeDbfs, setup.levelLimitDbfs);
    const std::string wrong = sweepSettingsError(probe, setup.levelLimitDbfs);
    if (!wrong.empty()) {
        check.message = wrong;
        return check;
    }
    const Sweep sweep = makeSweep(probe);
    const Recording rec =
        playAndRecord(audio, setup, sweep.signal, static_cast<std::size_t>(0.25 * probe.rate), stop, progress);
    if (!rec.complete()) {
        check.message = rec.message;
        return check;
    }
    float peak = 0;
    // Only input 1, the microphone, sets the proposal.
    for (float v : rec.channels[0]) peak = std::max(peak, std::abs(v));
    check.inputPeakDbfs = gainToDbfs(peak);
    // Under -90 dBFS is noise or nothing: the microphone is not connected
    // or not switched on.
    if (check.inputPeakDbfs < -90) {
        check.message = fillText(trText("Measure", "%1 received nothing at %2 dBFS: check the microphone, its power "
                                                   "and the wiring."),
                                 {inputName(1), dbText(probe.levelDbfs)});
        return check;
    }
    // The level moves by the gap between target and measured peak, rounded to 0.1 dB: a -40 dBFS
    // probe peaking at -30 with a -12 target proposes -22.0.
    check.proposedDbfs = std::round((probe.levelDbfs + targetPeakDbfs - check.inputPeakDbfs) * 10) / 10;
    if (check.proposedDbfs > setup.levelLimitDbfs) {
        check.proposedDbfs = setup.levelLimitDbfs;
        check.limited = true;
        // The predicted peak is shifted by how far the limit lies above the probe: a probe at -40
        // peaking at -50 with a -6 limit predicts -16.
        check.message = fillText(trText("Measure", "The level is held at the limit of %1 dBFS; %2 will peak at %3 dBFS."),
                                 {dbText(setup.levelLimitDbfs), inputName(1),
                                  dbText(check.inputPeakDbfs + setup.levelLimitDbfs - probe.levelDbfs)});
    }
    // A proposal held at the limit still counts as ok; `limited` and the message say so.
    check.ok = true;
    return check;
}

}  // namespace velkaron::measure
