// The arithmetic between what the user types and what the device is sent.
// Every frequency and Q of the crossover is set by an AD5293 (1024 taps over
// 20 kOhm, a higher tap meaning a lower resistance) working against a fixed
// capacitor; every gain by an attenuation code and a boost code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkaron {

// Capacitor of the one-pole sections and the state-variable filters, farads.
constexpr double kFilterCapacitor = 1.8e-7;
// Capacitor of the all-pass section, farads.
constexpr double kAllPassCapacitor = 1e-7;

// The resistance of a tap in ohm: 19.53125 x (1024 - tap) for taps 0 to 1023,
// and the sentinel 20001 for any other tap.
double AD5293(std::int16_t tap);

// The tap that comes nearest to `frequency` (Hz) against `capacitor`. Two pi
// is 6.283 here and everywhere the device's values are computed: the values
// written back into the boxes must be those the device really gives. Callers
// check the range first (45 to 25000 Hz); outside it the result is still a
// number, pinned to the 16-bit range.
std::int16_t D_from_F(std::int16_t frequency, double capacitor = kFilterCapacitor);
// The all-pass tap: D_from_F against the all-pass capacitor.
std::int16_t D_from_A(std::int16_t frequency, double capacitor = kAllPassCapacitor);
// The Q tap of a Q text, read as its leading number (callers check 0.5 to 56).
std::int16_t D_from_Q(std::string_view damping);

// The frequency a tap really gives, as written back into a value box:
// floor(1 / (6.283 x capacitor x AD5293(tap)) + 0.5).
long realizedFrequency(std::int16_t tap, double capacitor = kFilterCapacitor);
// The Q a tap really gives, rounded to three decimals, as its shortest text
// with a decimal point ("0.707", "2.007", "0.5").
std::string realizedQText(std::int16_t tap);

// A tap as it travels in commands: three uppercase hexadecimal digits ("012", "3D3").
std::string tapField(std::int16_t tap);

// A gain rounded to the nearest half decibel (halves go up), with the two
// codes that carry it: attenuation 16 - 2g for g <= 0 (boost 0), else
// attenuation 16 and boost 2g.
struct GainCodes {
    double gain = 0;
    int attenuation = 16;
    int boost = 0;
};
GainCodes encodeGain(double value);
// The rounded gain as written back into a gain box ("-3.5", "6", "0").
std::string gainText(double gain);
// A gain code as it travels: two uppercase hexadecimal digits ("10", "0C").
std::string codeField(int code);
// The gain a pair of codes gives, in dB.
double decodeGain(int attenuation, int boost);

// The value of a hexadecimal field as the device writes it (uppercase digits).
// Any other character adds nothing but still shifts by one digit; an empty
// text is 0. A value above 32767 cannot be represented: nullopt.
std::optional<std::int16_t> Hex_to_dec(std::string_view hex);

// A number as its shortest decimal text with "." as the decimal point,
// whatever the locale ("300", "0.707", "-3.5").
std::string decimalText(double value);

}  // namespace velkaron
