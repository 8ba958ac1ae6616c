// The alignment tables of the filter designer: for each alignment and each
// order from 1 to 13 (6 to 78 dB/Oct), the frequency factor of the one-pole
// section that odd orders need and, for every second-order section, a
// frequency factor and the Q text written into the Q box.
#pragma once

#include <optional>
#include <string_view>

namespace velkaron {

enum class Alignment { Bessel, Butterworth, Chebyshev05, Chebyshev10, LinkwitzRiley };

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

// The alignment a way's design controls select: "Bessel", "Butterworth",
// "Chebishev" (ripple "0.5" the 0.5 dB table, any other ripple text the
// 1.0 dB one) or "Linkwitz-Riley". Any other text ("User") selects none.
std::optional<Alignment> alignmentFor(std::string_view designText, std::string_view rippleText);

// Linkwitz-Riley is a Butterworth filter squared: it exists for even orders
// only, and its sections all sit at the design frequency.
constexpr bool needsEvenOrder(Alignment alignment) {
    return alignment == Alignment::LinkwitzRiley;
}

// The entry of an alignment for an order from 1 to kMaxOrder; nullptr outside
// and for an odd order of Linkwitz-Riley.
const AlignmentEntry* alignmentEntry(Alignment alignment, int order);

}  // namespace velkaron
