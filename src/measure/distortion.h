// Harmonic distortion from one sweep: deconvolution puts the k-th
// harmonic's response L ln k before the linear one; each is cut out
// between its neighbours and compared with the fundamental.
#pragma once

#include <vector>

#include "measure/deconvolve.h"

namespace velkaron::measure {

struct HarmonicDistortion {
    int order = 2;
    std::vector<double> hz;  // the fundamental's frequency
    std::vector<double> db;  // the harmonic's level there, relative to the fundamental
};

// The 2nd up to the `highestOrder`-th harmonic at the frequencies of `hz`
// that the sweep covered at its whole level, the harmonic's own included
// (f above the fade-in, k f below the fade-out).
std::vector<HarmonicDistortion> harmonicDistortion(const ImpulseResponse& ir, const std::vector<double>& hz,
                                                   int highestOrder = 3);

}  // namespace velkaron::measure
