// One measurement from start to files: the sweep played and recorded, the
// impulse response, the gate, the gated magnitude and phase, the 2nd and 3rd
// harmonics, and their FRD files.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "measure/deconvolve.h"
#include "measure/distortion.h"
#include "measure/gate.h"
#include "measure/record.h"
#include "measure/sweep.h"

namespace velkaron::measure {

struct MeasureSettings {
    SweepSettings sweep;
    double levelLimitDbfs = kDefaultLevelLimitDbfs;
    double tailSeconds = 1.0;  // recorded after the sweep: the card's latency and the room's decay
    bool loopback = true;      // input 2 is output 1 wired back
    GateSettings gate;
    int pointsPerOctave = 48;
    // The FRD's range (within the sweep's).
    double fromHz = 20;
    double toHz = 20000;
};

struct Measurement {
    Recording recording;  // as played and recorded (its end says how it ended)
    ImpulseResponse ir;
    Gate gate;
    FrequencyResponse response;                  // phase relative to the direct sound's arrival
    std::vector<HarmonicDistortion> distortion;  // the 2nd and 3rd
    double arrivalSeconds = 0;                   // from time zero (exact with the loopback)
    std::string error;                           // in the user's words; empty when measured
    bool ok() const { return error.empty(); }
};

// Plays the sweep of `settings` through `audio` and analyses what came back.
Measurement runMeasurement(audio::Audio& audio, const audio::StreamSetup& stream, const MeasureSettings& settings,
                           const std::atomic<bool>& stop, const Progress& progress = {});

// The analysis alone, of a recording of `sweep` (input 1, and input 2 as
// the reference when `settings.loopback`).
Measurement analyse(const Sweep& sweep, Recording recording, const MeasureSettings& settings);

// The "*" lines an FRD file of the measurement starts with: what, when, the
// sweep's level, range and length, the gate, the rate and the removed delay.
// `what` names the measured thing; `when` is the time as it should read.
std::vector<std::string> measurementComments(const Measurement& m, const MeasureSettings& settings,
                                             const std::string& what, const std::string& when);

// The gated response as an FRD file: frequency, level (dB), phase (degrees).
std::string responseFrdText(const Measurement& m, const std::vector<std::string>& comments);

// One harmonic as an FRD file without phase: the fundamental's frequency
// and the harmonic's level relative to it (dB).
std::string distortionFrdText(const HarmonicDistortion& d, const std::vector<std::string>& comments);

// The time now as the files say it: "2026-12-14 21:30:05 UTC".
std::string utcNowText();

}  // namespace velkaron::measure
