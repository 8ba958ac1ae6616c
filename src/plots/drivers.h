// Which driver each way feeds, and the side file that keeps it beside a
// configuration file (the configuration file itself is the device's format
// and stays as it is).
//
// The side file of "speaker.vkd" is "speaker.drivers" in the same folder:
// text, lines ending in CR LF (LF alone is read too), "#" starts a comment:
//
//   Velkaron drivers 1
//   # way  offset mm  wiring  driver file, relative to this file
//   LA     0          normal  drivers/woofer.frd
//   LB     12.5       inverted  drivers/mid range.frd
//
// The first line names the format and its version. Each further line is one
// way that has a driver: the way code (LA ... RC), the acoustic offset in
// millimetres (the driver's acoustic centre behind the reference plane, "."
// as the decimal point), "normal" or "inverted", and the rest of the line is
// the file's path with "/" between folders, relative to the side file's
// folder (or absolute when it lies on another drive). Ways that are not
// listed have no driver.
//
// A way may also be protected: it plays nothing below a floor frequency
// (a tweeter that a low note would destroy). A file that protects any way
// names version 2 and has a line for each protected way, with or without a
// driver:
//
//   Velkaron drivers 2
//   LC     0          normal  drivers/tweeter.frd
//   LC     floor      1500
//
// Version 1 files, without floors, are read as before, and a list without
// floors is still written as version 1.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/controls.h"
#include "plots/acoustic.h"
#include "plots/frd.h"

namespace velkaron {

struct DriverAssignment {
    std::string path;  // UTF-8, absolute once read; empty: no driver
    double offsetMm = 0;
    bool inverted = false;
    // The way plays nothing below this frequency (Hz); 0: not protected.
    double floorHz = 0;
    bool operator==(const DriverAssignment&) const = default;
};
using DriverAssignments = std::array<DriverAssignment, kWayCount>;

bool anyDriver(const DriverAssignments& drivers);
bool anyFloor(const DriverAssignments& drivers);
// Whether the side file has anything to keep: a driver or a floor.
bool sideFileNeeded(const DriverAssignments& drivers);

// The largest acoustic offset a side file or a dialog takes, either way: an
// offset beyond a few metres is a typing error, not a loudspeaker.
constexpr double kMaxDriverOffsetMm = 100000.0;

// The first line of a side file, and that of one that protects a way.
inline constexpr std::string_view kDriversFileHeader = "Velkaron drivers 1";
inline constexpr std::string_view kDriversFileHeaderWithFloors = "Velkaron drivers 2";
// The lowest and highest floor a way may have, in Hz.
constexpr double kLowestFloorHz = 1;
constexpr double kHighestFloorHz = 100000;
// The most a side file may hold: six lines of paths are far less.
constexpr std::size_t kMaxDriversFileBytes = 1u << 20;

// "speaker.vkd" -> "speaker.drivers"; a name without ".vkd" gets ".drivers"
// added.
std::string driversFilePath(const std::string& configurationPath);

// The side file's text for the ways that have a driver, paths written
// relative to `folder` (the side file's folder, UTF-8) where they can be.
std::string formatDriversFile(const DriverAssignments& drivers, const std::string& folder);

// Reads a side file's text; relative paths are taken from `folder`. False
// with the line and the reason, and `out` unchanged, for a file that is not
// a side file or holds a line it cannot read.
bool parseDriversFile(std::string_view bytes, const std::string& folder, DriverAssignments& out, FrdError& error);

enum class DriversFileResult { Read, Absent, Refused };
// Reads the side file of a configuration file. Absent when there is none.
DriversFileResult readDriversFile(const std::string& configurationPath, DriverAssignments& out, FrdError& error);

// A command line's "WAY=PATH[,offset=MM][,inverted]" (the options in any
// order at the end). False with a reason for anything else.
bool parseDriverArgument(std::string_view text, Way& way, DriverAssignment& out, std::string& error);

// The drivers' files read and brought onto the plot grid. A file that cannot
// be read leaves its way without a driver and adds one problem text that
// names the file (and the line that is wrong).
struct LoadedDrivers {
    WayDrivers drivers;
    std::vector<std::string> problems;
};
LoadedDrivers loadDrivers(const DriverAssignments& assignments);

// The file name shown for a driver in a legend: the path without its folder.
std::string driverFileName(const std::string& path);

}  // namespace velkaron
