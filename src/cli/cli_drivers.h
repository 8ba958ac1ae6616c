// The drivers of a command line: `--driver WAY=PATH[,offset=MM][,inverted]`
// arguments, the side file beside FILE, and their files read onto the plot
// grid; each saying on standard error what it cannot read, in the words
// every subcommand uses.
#pragma once

#include <optional>
#include <string>

#include "model/controls.h"
#include "plots/acoustic.h"
#include "plots/drivers.h"

namespace velkaron::cli {

// Takes one --driver value into `drivers`; the message ("--driver VALUE:
// ...") when it names no way and file, or a way that has a driver already.
std::optional<std::string> addDriverArgument(const std::string& value, DriverAssignments& drivers);

// The side file beside the configuration `w` was opened from (`file` "-",
// standard input, has none): `out` as it reads, or as it was when there is
// none. False, after saying "cannot read ...", when it cannot be read.
bool readSideFileOf(const Window& w, const std::string& file, DriverAssignments& out);

// The drivers' files read onto the plot grid; nothing, after saying "cannot
// read the driver of ..." for each, when one cannot be read.
std::optional<LoadedDrivers> loadDriversOrSay(const DriverAssignments& drivers);

}  // namespace velkaron::cli
