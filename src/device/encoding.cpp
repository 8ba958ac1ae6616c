#include "device/encoding.h"

#include <cmath>
#include <limits>

namespace velkaron {

namespace {

constexpr double kTwoPi = 6.283;
constexpr double kFullScale = 20000.0;
constexpr double kStep = kFullScale / 1024.0;
constexpr double kOutsideTaps = 20001.0;

std::int16_t toTap(double value) {
    // Casting a double outside the target range is undefined; pin it instead.
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
    if (std::isnan(value)) return 0;
    if (value < lo) return std::numeric_limits<std::int16_t>::min();
    if (value > hi) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(value);
}

}  // namespace

double AD5293(std::int16_t tap) {
    if (tap < 0 || tap > 1023) return kOutsideTaps;
    return kStep * (1024 - tap);
}

std::int16_t D_from_F(std::int16_t frequency, double capacitor) {
    const double r = 1.0 / (kTwoPi * frequency * capacitor);
    return toTap(std::floor(1024.0 * (1.0 - r / kFullScale) + 0.5));
}

long realizedFrequency(std::int16_t tap, double capacitor) {
    return static_cast<long>(std::floor(1.0 / (kTwoPi * capacitor * AD5293(tap)) + 0.5));
}

}  // namespace velkaron
