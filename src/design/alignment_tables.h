// The alignment tables of the filter designer: for each alignment and each
// order from 1 to 13 (6 to 78 dB/Oct), the frequency factor of the one-pole
// section that odd orders need and, for every second-order section, a
// frequency factor and the Q text written into the Q box.
#pragma once

#include <optional>
#include <string_view>

namespace velkaron {

enum class Alignment { Bessel, Butterworth, Chebyshev05, Chebyshev10 };

constexpr int kMaxOrder = 13;
constexpr int kMaxSections = kMaxOrder / 2;

struct AlignmentSection {
    double factor;
    const char* q;  // written into the Q box exactly as it stands
};

struct AlignmentEntry {
    double onePole;                           // factor of the one-pole section; 0 for even orders
    int sectionCount;                         // floor(order / 2)
    AlignmentSection sections[kMaxSections];  // in ascending order of Q
};

// The alignment a way's design controls select: "Bessel", "Butterworth" or
// "Chebishev" (ripple "0.5" the 0.5 dB table, any other ripple text the
// 1.0 dB one). Any other text ("User") selects none.
std::optional<Alignment> alignmentFor(std::string_view designText, std::string_view rippleText);

// The entry of an alignment for an order from 1 to kMaxOrder; nullptr outside.
const AlignmentEntry* alignmentEntry(Alignment alignment, int order);

}  // namespace velkaron
