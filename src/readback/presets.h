// Presets: the configurations (".vkd" files, with their drivers' side files)
// in a folder the user chooses, listed in a stable order so that Ctrl+1 to
// Ctrl+9 always reach the same ones, and switched to in one step for A/B
// listening: the preset is opened as File > Open would open it and only
// what differs from the crossover is sent ("Upload differences").
//
// A switch works on a copy of the window: the window becomes the preset
// only when the crossover took it. A preset that cannot be read, or a
// crossover that cannot be reached (the port does not open, a time-out, a
// lost port, an answer other than "OK"), leaves the window and its drivers
// as they were; the failure has been said by then, as every exchange says it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/serial_link.h"
#include "model/controls.h"
#include "plots/drivers.h"
#include "readback/compare.h"

namespace velkaron {

struct Preset {
    std::string name;  // the file name without ".vkd", as the menu shows it
    std::string path;  // UTF-8, absolute when the folder was
    bool operator==(const Preset&) const = default;
};

// The presets of `folder`: its regular files named "*.vkd" (any letter
// case; not hidden ones), by name with letter case aside and runs of digits
// compared as numbers ("2 near" before "10 far"), so that the order does not
// depend on the file system. Nothing for a folder that cannot be read.
std::vector<Preset> listPresets(const std::string& folder);

// The shortcut of the preset at `index` in the list: "Ctrl+1" ... "Ctrl+9"
// for the first nine, nothing after them.
std::string presetShortcut(std::size_t index);

// Orders two preset names as listPresets does.
bool presetNameBefore(const std::string& a, const std::string& b);

enum class PresetSwitchResult {
    Switched,       // opened and the crossover holds it
    OpenedOffline,  // opened; port "Offline", so nothing was sent
    CannotOpen,     // the file cannot be read or is no configuration
    NotReached,     // the crossover did not take it
    Held,           // not sent: `maySend` refused it (a protected way it would hurt)
};

struct PresetSwitch {
    PresetSwitchResult result = PresetSwitchResult::CannotOpen;
    // What the comparison before sending found (Switched, NotReached after
    // it was read).
    std::optional<Comparison> found;
    int commandsSent = 0;  // the lines written after the comparison's "#GC"
    // The lines the crossover answered otherwise than "OK", and the first of
    // them with its answer.
    int commandsRefused = 0;
    std::string refusedLine, refusedAnswer;
    // A side file beside the preset that could not be read (the preset is
    // still switched to; its ways are shown electrical).
    std::string driversProblem;
    // The quiet line for the status bar.
    std::string status;
};

// Switches to `preset`: on Switched or OpenedOffline, `w` is the preset as
// opened (and as Apply has written back the values the hardware realizes)
// and `drivers` its side file's drivers; otherwise neither changes. A file
// that cannot be read is said through `fx` as Open says it ("Error
// reading ..."); the port's failures are said by the exchanges themselves.
//
// `maySend`, when given, is asked before anything is sent, with the preset as
// opened and its drivers (their floors protect ways): false holds the switch
// (Held), the window and its drivers stay as they were.
// `driversProblem`: why the preset's side file cannot be read (its protected
// ways are then not known), or empty.
using PresetSendCheck =
    std::function<bool(const Window& preset, const DriverAssignments& drivers, const std::string& driversProblem)>;
PresetSwitch switchToPreset(Window& w, DriverAssignments& drivers, const Preset& preset, PortEffects& fx,
                            const PresetSendCheck& maySend = {});

}  // namespace velkaron
