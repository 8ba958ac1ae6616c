// What the listener hears: each way's (or chain's) electrical response times
// its driver's measured response and the delay of the driver's acoustic
// offset, and each channel's complex sum of them.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "model/controls.h"
#include "plots/frd.h"
#include "plots/response.h"

namespace velkaron {

// An acoustic offset is turned into a delay at this speed of sound:
// 343 mm is exactly 1 ms.
constexpr double kSpeedOfSoundMmPerSecond = 343000.0;

// A driver file brought onto the plot grid: level and unwrapped phase
// interpolated linearly over log frequency; outside the file's range the end
// values hold and the point is marked extrapolated.
struct DriverOnGrid {
    std::vector<Phasor> response;  // one per grid point
    // d(ln x)/d(omega) of the same response, one per grid point, in seconds:
    // the slope of its level (ln |x|) as the real part, of its unwrapped
    // phase (radians) as the imaginary part, taken from the file's own
    // points; 0 where the end values hold. The group delay is its -imag.
    std::vector<Phasor> logSlope;
    std::vector<char> extrapolated;  // 1 where the grid lies outside the file's range
    bool minimumPhase = false;       // the file had no phase: derived from its magnitude
};
DriverOnGrid driverOnGrid(const FrdData& frd, const std::vector<float>& grid);
DriverOnGrid driverOnGrid(const FrdData& frd);  // on PlotFrequencies()

// The driver of one way. A way without one is shown electrical.
struct WayDriver {
    std::shared_ptr<const DriverOnGrid> driver;
    double offsetMm = 0;    // acoustic centre behind the reference plane
    bool inverted = false;  // wired the other way round
};
using WayDrivers = std::array<WayDriver, kWayCount>;

// What the acoustic curves need beside their values: whether a driver took
// part (else the curve is the electrical one), whether its phase is derived,
// and which points lie outside its file's range.
struct AcousticCurveInfo {
    bool hasDriver = false;
    bool minimumPhase = false;
    std::vector<char> extrapolated;  // one per grid point; empty without a driver
};

struct AcousticResponse {
    // The same shape as the electrical response: series per way or chain,
    // values in dB, phasors, and the channel sums.
    Response response;
    // Per channel, one per series, then one for the sum (extrapolated
    // wherever any of its drivers is).
    std::array<std::vector<AcousticCurveInfo>, 2> info;
};

// The way whose output each series is, in series order: a chain ends in its
// last way, whose gain and whose driver it has.
std::vector<Way> seriesOutputWays(const Window& w, int side);

// The acoustic response of both channels from the electrical one. A way's
// driver response, offset delay and wiring multiply its series; while the
// channels are linked the right ways take the left ways' drivers, as the
// right panels take the left ones.
AcousticResponse acousticResponse(const Window& w, const Response& electrical, const WayDrivers& drivers);

}  // namespace velkaron
