// How far a measured response strays within a band: half the spread of its
// level there (the loudest less the quietest point, over two), so that
// "within ±0.7 dB" reads as the measuring programs' "±" does. The level is
// smoothed over a fraction of an octave first: the gated response of a
// real room ripples by more than the loudspeaker does.
#pragma once

#include "plots/frd.h"

namespace velkaron::measure {

struct BandDeviation {
    bool known = false;  // false: fewer than two points of the file in the band
    double plusMinusDb = 0;
    double fromHz = 0, toHz = 0;
};

constexpr int kDeviationSmoothing = 6;  // 1/6 octave

BandDeviation bandDeviation(const FrdData& measured, double fromHz, double toHz, int smoothing = kDeviationSmoothing);

}  // namespace velkaron::measure
