// The drivers' files of a document as read, kept so that another smoothing
// of the acoustic view brings them onto the plot grid again without reading
// them from the disk.
#pragma once

#include <array>
#include <memory>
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

}  // namespace velkaron
