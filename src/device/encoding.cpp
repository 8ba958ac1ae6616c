/*
 * Converts between panel values and the device's potentiometer taps, gain codes and hexadecimal
 * fields. A tap from 0 to 1023 stands for a resistance of kStep times (1024 − tap). D_from_F and
 * D_from_Q solve the frequency and Q formulas for a rounded tap, and realizedFrequency and
 * realizedQText compute back from a tap. tapField, codeField and Hex_to_dec write and read the
 * fields.
 */
#include "device/encoding.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "model/numbers.h"

namespace velkaron {

namespace {

// The same constant serves both directions, so a tap and the frequency read back from it agree.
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

std::string upperHex(unsigned value, std::size_t width) {
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, 16);
    std::string text(digits, end);
    for (char& c : text)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    // Pads short text with zeros but never cuts long text: a tap of −1 becomes 0xFFFF and is
    // written as four digits.
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

}  // namespace

double AD5293(std::int16_t tap) {
    if (tap < 0 || tap > 1023) return kOutsideTaps;
    // Tap 0 gives 20000, tap 512 gives 10000 and tap 1023 gives about 19.5.
    return kStep * (1024 - tap);
}

std::int16_t D_from_F(std::int16_t frequency, double capacitor) {
    const double r = 1.0 / (kTwoPi * frequency * capacitor);
    // Solves for the tap with that resistance and rounds it: a resistance of 10000 gives 1024 ×
    // 0.5 = 512.
    return toTap(std::floor(1024.0 * (1.0 - r / kFullScale) + 0.5));
}

std::int16_t D_from_A(std::int16_t frequency, double capacitor) {
    return D_from_F(frequency, capacitor);
}

std::int16_t D_from_Q(std::string_view damping) {
    const double q = leadingNumber(damping);
    // For example a Q of 1 gives r = 10000 / 2 = 5000 and the tap round(1024 × 0.75) = 768.
    const double r = 10000.0 / (3.0 * q - 1.0);
    return toTap(std::floor(1024.0 * (1.0 - r / kFullScale) + 0.5));
}

long realizedFrequency(std::int16_t tap, double capacitor) {
    return static_cast<long>(std::floor(1.0 / (kTwoPi * capacitor * AD5293(tap)) + 0.5));
}

std::string realizedQText(std::int16_t tap) {
    const double r = AD5293(tap);
    // Inverts D_from_Q's formula: tap 768 gives r = 5000 and q = 15000 / 15000 = 1, rounded to
    // three decimals.
    const double q = (10000.0 + r) / 3.0 / r;
    return decimalText(std::round(q * 1000.0) / 1000.0);
}

std::string tapField(std::int16_t tap) {
    return upperHex(static_cast<std::uint16_t>(tap), 3);
}

GainCodes encodeGain(double value) {
    GainCodes codes;
    // + 0.0 turns a negative zero into zero, so it is written "0".
    codes.gain = std::floor(2.0 * value + 0.5) / 2.0 + 0.0;
    // Cuts at or below 0 dB raise attenuation from 16 by two per decibel (−3 dB gives 22); boosts
    // hold 16 and count half decibels (+2.5 dB gives boost 5).
    if (codes.gain <= 0) {
        codes.attenuation = static_cast<int>(16 - 2 * codes.gain);
        codes.boost = 0;
    } else {
        codes.attenuation = 16;
        codes.boost = static_cast<int>(2 * codes.gain);
    }
    return codes;
}

std::string gainText(double gain) {
    return decimalText(gain);
}

std::string codeField(int code) {
    // Masking to 8 bits keeps the field to two digits.
    return upperHex(static_cast<unsigned>(code) & 0xFFu, 2);
}

double decodeGain(int attenuation, int boost) {
    // Undoes encodeGain: boost 5 gives +2.5, attenuation 22 gives −3.
    return boost / 2.0 - (attenuation - 16) / 2.0;
}

std::optional<std::int16_t> Hex_to_dec(std::string_view hex) {
    long result = 0;
    // Characters other than 0–9 and uppercase A–F still shift the result but add nothing; an empty
    // text gives 0, and "8000" exceeds the int16 maximum and gives nothing.
    for (char c : hex) {
        result *= 16;
        if (c >= '0' && c <= '9')
            result += c - '0';
        else if (c >= 'A' && c <= 'F')
            result += c - 'A' + 10;
        if (result > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
    }
    return static_cast<std::int16_t>(result);
}

std::string decimalText(double value) {
    // Also catches a negative zero, since it compares equal to 0.
    if (value == 0) return "0";
    char text[64];
    // Shortest text that reads back as the same double; values here are
    // already rounded (to 3 decimals or to a half), so this is their plain form.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(text, end);
}

}  // namespace velkaron
