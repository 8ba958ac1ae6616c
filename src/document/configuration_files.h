// A configuration with its side file on disk: "speaker.vkd" and, beside it,
// "speaker.drivers" (which driver each way feeds, its offset and wiring, and
// the ways' protection floors). This is the one owner of both: the window's
// Open, Save, Save as and preset switch and every `velkaron-cli -o` read and
// write them here, with one set of rules:
//
// - Both are written as Save writes a file: a new file beside the old one,
//   renamed into place.
// - The user named the configuration, never its side file: a symbolic link
//   at NAME.drivers is replaced as a link (never written through), and a
//   side file name that is a FIFO, a device or a folder is refused at once
//   with the reason (never opened, never waited on).
// - The side file's driver paths are relative to its own folder (absolute
//   where no relative path exists, another drive).
// - A side file that cannot be read leaves the drivers unknown: the
//   configuration's protection is then unknown too (every send asks, the
//   command-line tool refuses), the file is never deleted, a save of the same
//   configuration leaves it as it is, and a save elsewhere carries it along.
// - An old side file beside the configuration written is removed or
//   rewritten only when the configuration written says what its drivers are.
#pragma once

#include <optional>
#include <string>

#include "files/vkd.h"
#include "model/controls.h"
#include "plots/drivers.h"

namespace velkaron {

// What a configuration says of its drivers.
struct SideFile {
    // The drivers and floors; none while they are unknown.
    DriverAssignments drivers{};
    // Why the side file could not be read ("NAME.drivers, line 3: ..."): the
    // drivers, and so the protected ways, are not known.
    std::optional<std::string> problem;
    // The configuration file whose side file could not be read, so that a
    // save elsewhere carries that file along.
    std::string unreadableOf;

    bool known() const { return !problem; }
    bool operator==(const SideFile&) const = default;
};

// Known drivers (chosen, given on a command line, or none).
SideFile knownSideFile(const DriverAssignments& drivers);

// Reads the side file of a configuration file; none there: no drivers, known.
SideFile readSideFile(const std::string& configurationPath);
// The side file of `configurationPath` as read elsewhere (a preset switch):
// `drivers`, or unknown when `problem` says why it could not be read.
SideFile sideFileAsRead(const std::string& configurationPath, const DriverAssignments& drivers,
                        const std::string& problem);

// The drivers as the side file keeps them: while the channels are linked the
// right ways take the left ways' drivers, as the configuration file takes the
// left blocks.
DriverAssignments keptDrivers(const Window& w, const DriverAssignments& drivers);

// The words that say a send cannot be judged: "the drivers beside this
// configuration cannot be read (PROBLEM); the protected ways are not known".
std::string protectionUnknownText(const std::string& problem);

struct ConfigurationWrite {
    bool configurationWritten = false;
    // The side file is as `side` says (written, removed, kept or carried);
    // false: the configuration is in its file but its drivers are not.
    bool sideFileWritten = false;
    // The side file that now stands beside the configuration could not be
    // read when it was carried there: where it came from now is `path`.
    bool carried = false;
    // The user's message when either failed ("Error accessing PATH" and the
    // reason where the user can cure it), and the file with the system's
    // whole reason (the command-line tool says it always).
    std::string message;
    std::string failedPath, reason;
};

// Writes a configuration (`bytes`, the 85 lines) to `path` and its side file
// as `side` says. `nonRegular`: what becomes of a configuration target that is
// no regular file (the window refuses it; the command-line tool writes into it
// in place, and then no side file goes beside it). The side file itself is
// always refused when it is not a regular file or a link.
ConfigurationWrite writeConfiguration(const std::string& path, const std::string& bytes, const SideFile& side,
                                      NonRegularTarget nonRegular = NonRegularTarget::Refuse);

// The side file's text for `drivers`, paths relative to the side file's folder
// (made whole from the current folder first), as writeConfiguration writes it.
std::string sideFileText(const std::string& configurationPath, const DriverAssignments& drivers);

}  // namespace velkaron
