// A loudspeaker in software for the tests of the loop: three drivers, each a
// minimum-phase response (a two-pole high-pass and a low-pass, a level) at
// an acoustic offset, fed through the crossover as it stands. Its impulse
// response at the microphone is what a room client or a fake sound card
// plays back; its drivers' own responses are what a measurement must find.
#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <string>
#include <vector>

#include "model/controls.h"

namespace velkaron::test {

struct DriverModel {
    double highPassHz = 0, highPassQ = 0.707;  // two poles
    double lowPassHz = 0, lowPassQ = 0.707;    // two poles; 0: none
    double db = 0;
    double offsetMm = 0;  // behind the reference plane
};
using DriverModels = std::array<DriverModel, 3>;

// A woofer, a midrange and a tweeter as the tests use them.
DriverModels threeDrivers();

// The driver's own response (no offset) at f.
std::complex<double> driverResponse(const DriverModel& d, double hz);

// The crossover's configuration from velkaron-sim's --state JSON, read as the
// configurator reads a dump of it.
Window windowFromSimState(const std::string& stateJson);
// ... and from a dump's text (without the echo).
Window windowFromDump(const std::string& dump);

// The impulse response from output 1 to the microphone: each way of `side`
// through its driver at its offset, after `flightSeconds` (the distance to
// the microphone), `taps` long (tapered at its end).
std::vector<float> loudspeakerImpulse(const Window& w, int side, const DriverModels& drivers, double rate,
                                      double flightSeconds, std::size_t taps);

// The loudspeaker's sum at f as the microphone hears it, the flight removed.
std::complex<double> loudspeakerSum(const Window& w, int side, const DriverModels& drivers, double hz);

}  // namespace velkaron::test
