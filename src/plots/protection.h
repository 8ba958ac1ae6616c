// Ways that a typo cannot hurt. A way may be protected below a floor
// frequency ("plays nothing below 1500 Hz": a tweeter that a bass note would
// destroy). Before anything is sent, the window and the command-line tool ask
// which protected way the settings would leave louder than -12 dB, relative
// to its own passband, anywhere below its floor.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/controls.h"
#include "plots/drivers.h"
#include "plots/response.h"

namespace velkaron {

// The floor of each way in Hz; 0: not protected.
using ProtectionFloors = std::array<double, kWayCount>;
ProtectionFloors floorsOf(const DriverAssignments& drivers);
bool anyFloor(const ProtectionFloors& floors);

// How loud a protected way may be below its floor, relative to the loudest
// it plays anywhere.
constexpr double kProtectionLimitDb = -12;

struct ProtectionBreach {
    Way way = LA;        // the protected way
    double floorHz = 0;  // its floor
    // How far down it plays: the lowest grid frequency below the floor at
    // which the way (or the chain it belongs to) is within 6 dB of its
    // passband, or, when it is nowhere that loud, the lowest at which it is
    // louder than the limit; and its level there relative to its passband.
    double frequency = 0;
    double levelDb = 0;
    // The loudest it plays below the floor, relative likewise.
    double loudestDb = 0;
};

// Every protected way the window would hurt, the left channel's first. A way
// in a chain is judged by the chain's response (its gain, sections of every
// way). While the channels are linked the left panels are sent to both
// channels, so each way is judged against the higher floor of its pair.
std::vector<ProtectionBreach> protectionBreaches(const Window& w, const ProtectionFloors& floors);
// The same from a response already computed for the window.
std::vector<ProtectionBreach> protectionBreaches(const Window& w, const Response& response,
                                                 const ProtectionFloors& floors);
// Only the breaches a send of these ways would cause (an Apply sends its way
// and the ways its chain feeds).
std::vector<ProtectionBreach> breachesAmong(const std::vector<ProtectionBreach>& breaches, const Window& w,
                                            const std::vector<Way>& sent);

// The ways "Upload full configuration" sends: the left ones while the
// channels are linked, else all six.
std::vector<Way> uploadedWays(const Window& w);

// The ways an Apply of `way` sends: the way, and each next way of its channel
// that is fed from the one before.
std::vector<Way> appliedWays(const Window& w, Way way);

// "Way C Left plays down to 900 Hz at -6.0 dB; it is protected below 1500 Hz".
std::string breachText(const ProtectionBreach& breach);

// What a channel's chart shades: the frequencies below a protected way's
// floor, and its words ("Way C Left: protected below 1500 Hz").
struct ProtectedRegion {
    Way way = LA;
    double floorHz = 0;
    std::string label;
    bool operator==(const ProtectedRegion&) const = default;
};
// The protected ways of a channel, lowest floor first. While the channels
// are linked the left chart stands for both: each of its ways takes the
// higher floor of its pair, and the right chart has none.
std::vector<ProtectedRegion> protectedRegions(const Window& w, const ProtectionFloors& floors, int side);

}  // namespace velkaron
