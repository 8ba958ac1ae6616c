/*
 * Turns --driver arguments, side files and driver files into the assignments and loaded responses
 * that the fit and crossover commands use. Each failure is printed on standard error and gives a
 * value the caller stops on.
 */
#include "cli/cli_drivers.h"

#include <iostream>

#include "plots/frd.h"

namespace velkaron::cli {

std::optional<std::string> addDriverArgument(const std::string& value, DriverAssignments& drivers) {
    Way way;
    DriverAssignment driver;
    std::string error;
    if (!parseDriverArgument(value, way, driver, error)) return "--driver " + value + ": " + error;
    // Drivers are indexed by the way's number, and a way whose path is already set refuses a
    // second --driver.
    if (!drivers[static_cast<std::size_t>(way)].path.empty())
        return "--driver " + value + ": " + std::string(wayCode(way)) + " has a driver already";
    drivers[static_cast<std::size_t>(way)] = std::move(driver);
    return std::nullopt;
}

bool readSideFileOf(const Window& w, const std::string& file, DriverAssignments& out) {
    if (file == "-" || w.filename.empty()) return true;
    FrdError error;
    // Only a refused read is a failure; any other result of readDriversFile counts as read.
    if (readDriversFile(w.filename, out, error) == DriversFileResult::Refused) {
        std::cerr << "cannot read " << frdErrorText(driversFilePath(w.filename), error) << '\n';
        return false;
    }
    return true;
}

std::optional<LoadedDrivers> loadDriversOrSay(const DriverAssignments& drivers) {
    LoadedDrivers loaded = loadDrivers(drivers);
    if (loaded.problems.empty()) return loaded;
    for (const std::string& problem : loaded.problems) std::cerr << "cannot read the driver of " << problem << '\n';
    return std::nullopt;
}

}  // namespace velkaron::cli
