/*
 * Reads the drivers' files named by the way assignments and brings them onto the plot grid.
 * DriverCache holds the files read, the assignment they belong to, their unsmoothed grid form and
 * one smoothed form. read and choose both end in hold, which drops the smoothed form so that the
 * next onGrid call works it out again.
 */
#include "plots/driver_files.h"

#include "model/translation.h"
#include "plots/smoothing.h"

namespace velkaron {

DriverFiles readDriverFiles(const DriverAssignments& assignments) {
    DriverFiles out;
    for (Way way : kAllWays) {
        const DriverAssignment& a = assignments[static_cast<std::size_t>(way)];
        // A way without a path leaves its slot null and adds no problem.
        if (a.path.empty()) continue;
        auto frd = std::make_shared<FrdData>();
        FrdError error;
        if (!readFrdFile(a.path, *frd, error)) {
            out.problems.push_back(fillText(trText("Drivers", "%1: %2"),
                                            {trText("Panels", wayTitle(way).c_str()), frdErrorText(a.path, error)}));
            // The slot of a file that cannot be read stays null.
            continue;
        }
        out.files[static_cast<std::size_t>(way)] = std::move(frd);
    }
    return out;
}

WayDrivers driversOnGrid(const DriverFiles& files, const DriverAssignments& assignments, int smoothing) {
    WayDrivers drivers{};
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        // Offset and wiring are copied for every way, including one without a file.
        drivers[i].offsetMm = assignments[i].offsetMm;
        drivers[i].inverted = assignments[i].inverted;
        if (files.files[i]) drivers[i].driver = std::make_shared<const DriverOnGrid>(smoothedOnGrid(*files.files[i], smoothing));
    }
    return drivers;
}

DriverCache::Reading DriverCache::read(const DriverAssignments& assignments) {
    // An equal assignment returns changed false and reads nothing from the disk.
    if (assignments == assignments_) return {};
    DriverFiles files = readDriverFiles(assignments);
    Reading reading{true, std::move(files.problems)};
    // The moved-from vector is cleared so that the held files carry no problems.
    files.problems.clear();
    hold(std::move(files), assignments);
    return reading;
}

DriverCache::Choice DriverCache::choose(const DriverAssignments& had, const DriverAssignments& chosen) {
    DriverFiles files = readDriverFiles(chosen);
    Choice choice{chosen, std::move(files.problems)};
    files.problems.clear();
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        // Only a way whose chosen file failed falls back; a way with an empty path stays empty.
        if (chosen[i].path.empty() || files.files[i]) continue;
        choice.kept[i] = had[i];
        // The reused file is the one currently held in files_.
        files.files[i] = files_.files[i];
    }
    hold(std::move(files), choice.kept);
    return choice;
}

const WayDrivers& DriverCache::onGrid(int smoothing) {
    if (smoothing == 0) return asRead_;
    // smoothing_ is empty after hold, so the first nonzero smoothing after new files always
    // recomputes.
    if (smoothing_ != smoothing) {
        smoothed_ = driversOnGrid(files_, assignments_, smoothing);
        smoothing_ = smoothing;
    }
    return smoothed_;
}

void DriverCache::hold(DriverFiles files, const DriverAssignments& assignments) {
    files_ = std::move(files);
    assignments_ = assignments;
    asRead_ = driversOnGrid(files_, assignments_, 0);
    smoothed_ = {};
    smoothing_.reset();
}

}  // namespace velkaron
