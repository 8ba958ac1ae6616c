// The arithmetic between what the user types and the potentiometer taps the
// device is sent. Every frequency and Q of the crossover is set by an AD5293
// (1024 taps over 20 kOhm, a higher tap meaning a lower resistance) working
// against a fixed capacitor.
#pragma once

#include <cstdint>

namespace velkaron {

// Capacitor of the one-pole sections and the state-variable filters, farads.
constexpr double kFilterCapacitor = 1.8e-7;

// The resistance of a tap in ohm: 19.53125 x (1024 - tap) for taps 0 to 1023,
// and the sentinel 20001 for any other tap.
double AD5293(std::int16_t tap);

// The tap that comes nearest to `frequency` (Hz) against `capacitor`. Two pi
// is 6.283 here and everywhere the device's values are computed: the values
// written back into the boxes must be those the device really gives. Callers
// check the range first (45 to 25000 Hz); outside it the result is still a
// number, pinned to the 16-bit range.
std::int16_t D_from_F(std::int16_t frequency, double capacitor = kFilterCapacitor);

// The frequency a tap really gives, as written back into a value box:
// floor(1 / (6.283 x capacitor x AD5293(tap)) + 0.5).
long realizedFrequency(std::int16_t tap, double capacitor = kFilterCapacitor);

}  // namespace velkaron
