// The side file beside a configuration file ("speaker.drivers" beside
// "speaker.vkd"): which driver each way feeds, its offset and its wiring.
// The window's Save and Open and velkaron-cli's -o all go through here, so
// that both keep the same file.
#pragma once

#include <optional>
#include <string>

#include "model/controls.h"
#include "plots/drivers.h"

namespace velkaron {

struct SideFileRead {
    DriverAssignments drivers{};
    // Why the side file could not be read ("NAME.drivers, line 3: ..."); it
    // then gives no drivers.
    std::optional<std::string> problem;
};
// Reads the side file of a configuration file; none there: no drivers.
SideFileRead readSideFile(const std::string& configurationPath);

// The drivers as the side file keeps them: while the channels are linked the
// right ways take the left ways' drivers, as the configuration file takes the
// left blocks.
DriverAssignments keptDrivers(const Window& w, const DriverAssignments& drivers);

// Writes the side file of `kept` beside `configurationPath` (paths relative
// to its folder where they can be), as Save writes files. With no driver and
// no protected way a side file left from an earlier save is removed, so that
// it cannot bring back drivers that are gone (only a file of this format, never
// anything else of that name). A side file name that is no regular file (a
// FIFO, a device) is refused, never opened. False with the user's message.
bool writeSideFile(const std::string& configurationPath, const DriverAssignments& kept, std::string& message);

}  // namespace velkaron
