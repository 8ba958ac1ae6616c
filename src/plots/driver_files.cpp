#include "plots/driver_files.h"

#include "plots/smoothing.h"

namespace velkaron {

DriverFiles readDriverFiles(const DriverAssignments& assignments) {
    DriverFiles out;
    for (Way way : kAllWays) {
        const DriverAssignment& a = assignments[static_cast<std::size_t>(way)];
        if (a.path.empty()) continue;
        auto frd = std::make_shared<FrdData>();
        FrdError error;
        if (!readFrdFile(a.path, *frd, error)) {
            out.problems.push_back(wayTitle(way) + ": " + frdErrorText(a.path, error));
            continue;
        }
        out.files[static_cast<std::size_t>(way)] = std::move(frd);
    }
    return out;
}

WayDrivers driversOnGrid(const DriverFiles& files, const DriverAssignments& assignments, int smoothing) {
    WayDrivers drivers{};
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        drivers[i].offsetMm = assignments[i].offsetMm;
        drivers[i].inverted = assignments[i].inverted;
        if (files.files[i]) drivers[i].driver = std::make_shared<const DriverOnGrid>(smoothedOnGrid(*files.files[i], smoothing));
    }
    return drivers;
}

}  // namespace velkaron
