// Playing a signal and recording at once through one full-duplex stream,
// with the measurement's safety rules: never above the level limit, stopped
// at once on Stop, and stopped when an input reaches full scale.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "measure/sweep.h"

namespace velkaron::measure {

// The part done, 0 to 1; called on the thread that waits for the recording.
using Progress = std::function<void(double fraction)>;

struct PlaySetup {
    audio::StreamSetup stream;  // input 1 the microphone, input 2 the loopback reference
    double levelLimitDbfs = kDefaultLevelLimitDbfs;
    // A sound card that delivers no block for this long has stopped.
    double stallSeconds = 3;
};

enum class RecordingEnd {
    Complete,  // the signal and its tail recorded
    Stopped,   // Stop pressed
    Clipped,   // an input reached full scale
    Refused,   // not started: above the level limit, or nothing to play
    Failed,    // the sound card would not start, or stopped delivering
};

struct Recording {
    // One vector per input, the frames recorded from the stream's first
    // (all of them when complete; those up to the stop otherwise).
    std::vector<std::vector<float>> channels;
    RecordingEnd end = RecordingEnd::Failed;
    int clippedInput = 0;  // from 1, when clipped
    // Why it ended early, in the user's words; empty when complete.
    std::string message;
    bool complete() const { return end == RecordingEnd::Complete; }
};

// Full scale as the inputs count it, and how many samples in a row at it
// stop a measurement.
constexpr float kClipLevel = 0.999f;
constexpr int kClipRun = 3;

// "Input 1 (microphone)", "Input 2 (loopback)", "Input 3".
std::string inputName(int input);

// Plays `signal` on output 1 (the other outputs silent) followed by
// `tailFrames` of silence, recording every input of `setup.stream` for the
// same frames. Refused without playing when the signal's peak is above
// `setup.levelLimitDbfs`. `stop` may be set from any thread at any moment.
Recording playAndRecord(audio::Audio& audio, const PlaySetup& setup, std::span<const float> signal,
                        std::size_t tailFrames, const std::atomic<bool>& stop, const Progress& progress = {});

struct LevelCheck {
    bool ok = false;
    double inputPeakDbfs = -1000;  // input 1's peak during the check
    double proposedDbfs = -1000;   // the sweep level that puts it at the target
    bool limited = false;          // the proposal held down to the level limit
    std::string message;           // what went wrong, or what to do, in the user's words
};

// The quiet level check: a short sweep over the measurement's range at
// `probeDbfs`, and the sweep level that would bring input 1's peak to
// `targetPeakDbfs`, never above the level limit.
constexpr double kProbeDbfs = -40;
constexpr double kTargetPeakDbfs = -12;
LevelCheck checkLevel(audio::Audio& audio, const PlaySetup& setup, const SweepSettings& range,
                      const std::atomic<bool>& stop, const Progress& progress = {}, double probeDbfs = kProbeDbfs,
                      double targetPeakDbfs = kTargetPeakDbfs);

}  // namespace velkaron::measure
