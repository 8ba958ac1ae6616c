/*
 * Copies the file's points into paired arrays, smooths the levels over 1/`smoothing` octave when
 * `smoothing` is positive, then takes half the spread of the smoothed levels at points within
 * [fromHz, toHz], ends included.
 */
#include "measure/band_deviation.h"

#include <algorithm>
#include <vector>

#include "plots/smoothing.h"

namespace velkaron::measure {

BandDeviation bandDeviation(const FrdData& measured, double fromHz, double toHz, int smoothing) {
    BandDeviation out;
    out.fromHz = fromHz;
    out.toHz = toHz;
    // The smoothing looks half its width beyond the band's ends.
    std::vector<double> db;
    std::vector<float> hz;
    // Stops at the shorter of the two arrays, so unmatched trailing points are dropped.
    for (std::size_t i = 0; i < measured.hz.size() && i < measured.db.size(); ++i) {
        hz.push_back(static_cast<float>(measured.hz[i]));
        db.push_back(measured.db[i]);
    }
    const std::vector<double> smoothed = smoothing > 0 ? smoothLevels(db, hz, smoothing) : db;
    double lowest = 0, highest = 0;
    int counted = 0;
    for (std::size_t i = 0; i < smoothed.size(); ++i) {
        if (measured.hz[i] < fromHz || measured.hz[i] > toHz) continue;
        lowest = counted == 0 ? smoothed[i] : std::min(lowest, smoothed[i]);
        highest = counted == 0 ? smoothed[i] : std::max(highest, smoothed[i]);
        ++counted;
    }
    // With fewer than two points, `known` stays false and plusMinusDb stays 0.
    if (counted < 2) return out;
    out.known = true;
    // For example, a highest of -1.0 dB and a lowest of -2.4 dB give ±0.7 dB.
    out.plusMinusDb = (highest - lowest) / 2;
    return out;
}

}  // namespace velkaron::measure
