/*
 * Formats doubles with std::to_chars, which ignores the locale; shortText trims the output of
 * fixedText.
 */
#include "plots/decimal_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace velkaron {

std::string fixedText(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    if (decimals < 0) decimals = 0;
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A value whose text does not fit the buffer comes back as "0".
    if (ec != std::errc()) return "0";
    // The sign is dropped when only a minus, zeros and the point remain: -0.001 at two decimals
    // gives "0.00".
    std::string text(buffer, end);
    // "-0.00": the sign of a value too small to show.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string shortText(double value, int decimals) {
    std::string text = fixedText(value, decimals);
    // Zeros are trimmed only after a point, so 20 keeps its zero, while 2.50 gives "2.5" and 3.00
    // gives "3".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace velkaron
