/*
 * Reads the number at the start of a text after spaces and tabs, ignoring what follows: "  12.5
 * Hz" gives 12.5. No digit before the exponent gives 0.
 */
#include "model/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace velkaron {

double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // "-." and "abc" end here with 0.
    if (mantissa == 0) return 0.0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An 'e' without digits is left out, so "3e" reads as 3.
        if (digits() > 0) end = i;
    }
    // from_chars ignores the locale, which the window toolkit may have set.
    std::string_view number = text.substr(start, end - start);
    bool negative = false;
    // from_chars takes no leading '+', so the sign is stripped and applied at the end.
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // Out of range gives 0 for a negative exponent, else HUGE_VAL.
    if (result.ec == std::errc::result_out_of_range) {
        const bool tiny = number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos;
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

}  // namespace velkaron
