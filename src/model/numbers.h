// Values travel as texts; this reads the number a text starts with.
#pragma once

#include <string_view>

namespace velkaron {

// The text's leading number with "." as the decimal point: leading blanks and
// tabs are skipped, then an optional sign, digits, a fraction and an exponent
// are read as far as they go. A text that starts with no number reads as 0.
double leadingNumber(std::string_view text);

}  // namespace velkaron
