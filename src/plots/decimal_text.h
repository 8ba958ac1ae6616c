// Numbers written for people and for other programs: always with "." as the
// decimal point, whatever locale the program runs under (the window's toolkit
// sets the C locale from the environment, which may use a comma).
#pragma once

#include <string>

namespace velkaron {

// `value` with exactly `decimals` decimals ("-3.50"); a value that rounds to
// zero is written without a sign ("0.00", never "-0.00").
std::string fixedText(double value, int decimals);

// `value` rounded to at most `decimals` decimals, without trailing zeros
// ("1.5", "20", "0.005").
std::string shortText(double value, int decimals);

}  // namespace velkaron
