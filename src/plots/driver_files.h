// The drivers' files of a document as read, kept so that another smoothing
// of the acoustic view brings them onto the plot grid again without reading
// them from the disk.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plots/acoustic.h"
#include "plots/drivers.h"
#include "plots/frd.h"

namespace velkaron {

struct DriverFiles {
    // Per way, its file as read; null for a way without a driver or whose
    // file cannot be read.
    std::array<std::shared_ptr<const FrdData>, kWayCount> files;
    // One text per file that cannot be read, naming its way and the reason
    // ("Way A Left: PATH: the file cannot be found").
    std::vector<std::string> problems;
};

DriverFiles readDriverFiles(const DriverAssignments& assignments);

// The files on the plot grid with the offsets and wiring of `assignments`,
// each averaged over 1/`smoothing` octave from its own points
// (smoothedOnGrid; 0: none).
WayDrivers driversOnGrid(const DriverFiles& files, const DriverAssignments& assignments, int smoothing);

// The drivers of a document as the plots and a fit use them: their files read
// from the disk only when the assignment changes, and kept as read, so that
// another smoothing is worked out from memory.
class DriverCache {
public:
    struct Reading {
        bool changed = false;  // the assignment differed from the one held
        // One text per file that cannot be read (see DriverFiles::problems).
        std::vector<std::string> problems;
    };
    // Reads the files of `assignments` unless they are the ones held; a way
    // whose file cannot be read is held without a driver.
    Reading read(const DriverAssignments& assignments);

    struct Choice {
        DriverAssignments kept;  // what the ways have now
        std::vector<std::string> problems;
    };
    // The user's new choice `chosen` over `had`: every file of `chosen` read,
    // and a way whose new file cannot be read keeps what it had, both its
    // assignment and the file held for it (it is not read again). A way
    // whose file was taken away has none. The ways as kept are held.
    Choice choose(const DriverAssignments& had, const DriverAssignments& chosen);

    // The assignment the files were read for (no drivers at first).
    const DriverAssignments& assignments() const { return assignments_; }
    // The files on the plot grid, each averaged over 1/`smoothing` octave
    // (0: none), with the offsets and wiring of the assignment. Smoothed
    // again only when `smoothing` or the files changed.
    const WayDrivers& onGrid(int smoothing);
    // The files on the grid unsmoothed: what a fit takes (the view's
    // smoothing is for the eye).
    const WayDrivers& asRead() const { return asRead_; }

private:
    void hold(DriverFiles files, const DriverAssignments& assignments);

    DriverFiles files_{};
    DriverAssignments assignments_{};
    WayDrivers asRead_{};
    // The files on the grid at the smoothing last asked for (not 0); none
    // since they were read.
    WayDrivers smoothed_{};
    std::optional<int> smoothing_;
};

}  // namespace velkaron
