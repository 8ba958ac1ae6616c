// Measuring each way of a loudspeaker through the crossover: every other way
// muted, one sweep per way, the crossover given back what it held.
//
// The flow, for the window's Measure dialog and velkaron-cli alike:
//   1. The crossover is read into a scratch window (it is the truth, not the
//      window: the user may have edited since the last upload) and compared
//      with that scratch window, so that what is given back at the end is
//      known to be what it held.
//   2. Refused before anything is sent when what it holds would hurt a
//      protected way, or when a muted configuration would.
//   3. For each way (or chain, named by its output way) to measure: every
//      way of both channels outside it muted (gain to the lowest code,
//      -111.5 dB), Upload differences, the sweep (with the loopback
//      reference), next.
//   4. At the end, and on Stop, a failure or an exception, what it held is
//      uploaded again (differences only) and verified by a comparison.
//
// From the measurements: each driver's own response is the measured way
// divided by the way's predicted electrical response (level and phase, so
// the filters' delay goes with it); what remains of the phase beyond the
// driver's minimum phase is its time of flight, timed exactly by the
// loopback. The acoustic offsets follow at 343 m/s with the side file's
// sign: the acoustic centre behind the reference plane, positive when the
// sound comes later. The reference plane is the earliest driver's (0 mm).
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "measure/measurement.h"
#include "model/controls.h"
#include "plots/drivers.h"
#include "plots/frd.h"
#include "plots/protection.h"
#include "readback/compare.h"
#include "readback/crossover_session.h"

namespace velkaron::loop {

struct EachWayRequest {
    int side = 0;  // the channel the microphone hears: 0 left, 1 right
    // The ways to measure, each a way that feeds a driver (a chain is named
    // by its last way: Way B for "Way A+B"). Empty: every one of the side.
    std::vector<Way> ways;
    measure::MeasureSettings settings;
    audio::StreamSetup stream;  // input 1 the microphone, input 2 the loopback
};

// What is being done, for a progress bar and a status line.
struct EachWayProgress {
    int step = 0, steps = 0;  // the way being measured, from 1, of how many
    std::string text;         // "Measuring Way B Left (2 of 3)", "Giving the crossover back its configuration"
    double fraction = 0;      // of the whole, 0 to 1
};
// Called on the calling thread, between commands and while a sweep records
// (often enough for a window to process its events there).
using EachWayProgressFn = std::function<void(const EachWayProgress&)>;

enum class EachWayEnd {
    Measured,  // every way measured; the crossover holds what it held
    Stopped,   // Stop (or Ctrl+C) ended it
    Failed,    // the crossover or the sound card failed
    Refused,   // nothing was sent: a protected way, a way that feeds no driver, a configuration that cannot be given
               // back
};

struct WayMeasurement {
    Way way = LA;                   // the way that feeds the driver (a chain's last way)
    std::string name;               // as the plots name it: "Way A Left", "Way A+B Left"
    measure::Measurement measured;  // through the crossover, phase relative to its arrival
    // The driver's own response (the way's electrical response divided
    // out, its time of flight removed), and as an FRD file with "*" lines.
    FrdData driver;
    std::string frdText;
    double arrivalSeconds = 0;  // the driver's time of flight from the loopback's time zero
    double offsetMm = 0;        // behind the earliest driver
    bool inverted = false;      // the driver answers with the opposite sign
};

struct EachWayReport {
    EachWayEnd end = EachWayEnd::Refused;
    // What the user reads, one line or a few; empty when all went well.
    std::string message;
    std::vector<WayMeasurement> ways;  // those measured, in the order measured (all of them: Measured)
    int planned = 0;                   // the ways that were to be measured
    // The crossover's configuration as read before the first sweep.
    std::optional<Window> held;
    bool sentAnything = false;  // a mute went out (so a restore was needed)
    // The crossover holds `held` again, verified by a comparison (also true
    // when nothing was ever sent and it was read).
    bool restored = false;
    // What the last comparison found when the restore did not verify.
    std::optional<Comparison> restoreFound;
};

// The ways of `side` that feed a driver, in the order the plots list them.
std::vector<Way> measurableWays(const Window& w, int side);

// The configuration with every way outside `measured`'s chain muted on both
// channels (the channels unlinked, so that each way can be set alone).
Window mutedForWay(const Window& held, Way measured);

// Measures each way through the crossover on `w`'s port. `floors`: the
// protected ways (from the side file). `stop` may be set from any thread at
// any moment; the crossover is given back what it held before this returns.
EachWayReport measureEachWay(const Window& w, const ProtectionFloors& floors, const EachWayRequest& request,
                             audio::Audio& audio, CrossoverSession& session, PortEffects& fx,
                             const std::atomic<bool>& stop, const EachWayProgressFn& progress = {});

// The drivers after the measurement: each measured way's driver file
// (`paths[i]` for report.ways[i]), offset and wiring, the floors and the other
// ways of `had` kept. While the channels are linked the left ways stand for both.
DriverAssignments measuredDrivers(const EachWayReport& report, const std::vector<std::string>& paths,
                                  const DriverAssignments& had);

// "LA.frd", ...: the file name a measured driver is written under.
std::string measuredDriverFileName(Way way);

// The report's outcome in a line, for a status bar and standard error.
std::string eachWaySummary(const EachWayReport& report);

}  // namespace velkaron::loop
