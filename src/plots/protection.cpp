/*
 * Finds the protected ways that the settings would leave too loud below their floors, and words
 * them for the window. protectionBreaches walks each channel's computed series. It maps each way
 * to the series of its chain head and measures the levels below the floor against that series' own
 * peak. breachesAmong narrows the result to the ways that appliedWays or uploadedWays say a send
 * covers. breachText and protectedRegions turn breaches and floors into translated text.
 */
#include "plots/protection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "model/routing.h"
#include "model/translation.h"

namespace velkaron {

namespace {

// Where a way "plays": within 6 dB of its passband, the level at which two
// ways of a crossover meet.
constexpr double kPlaysDb = -6;

// snprintf truncates output longer than the buffer rather than writing past it.
std::string numberText(double value, const char* format) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The grid's own label for a frequency ("16.5", "900").
std::string frequencyText(double hz) {
    const std::vector<float>& grid = PlotFrequencies();
    // The exact comparison matches because breach frequencies are copied from grid entries; any
    // other value falls back to a whole-number text.
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (static_cast<double>(grid[i]) == hz) return plotFrequencyLabels()[i];
    return numberText(hz, "%.0f");
}

}  // namespace

ProtectionFloors floorsOf(const DriverAssignments& drivers) {
    ProtectionFloors floors{};
    for (std::size_t i = 0; i < floors.size(); ++i) floors[i] = drivers[i].floorHz;
    return floors;
}

bool anyFloor(const ProtectionFloors& floors) {
    return std::any_of(floors.begin(), floors.end(), [](double f) { return f > 0; });
}

std::vector<ProtectionBreach> protectionBreaches(const Window& w, const ProtectionFloors& floors) {
    // With no floor set, the response is never computed.
    if (!anyFloor(floors)) return {};
    return protectionBreaches(w, computeResponse(w), floors);
}

std::vector<ProtectionBreach> protectionBreaches(const Window& w, const Response& response,
                                                 const ProtectionFloors& floors) {
    std::vector<ProtectionBreach> breaches;
    const bool linked = channelsLinked(w);
    const Routing routing = routingOf(w);
    const std::vector<int> heads = headLetters(routing);
    const std::vector<float>& grid = PlotFrequencies();
    for (int side = 0; side < 2; ++side) {
        const ChannelResponse& channel = side == 0 ? response.left : response.right;
        for (int letter = 0; letter < 3; ++letter) {
            const Way way = wayAt(side, letter);
            double floor = floors[static_cast<std::size_t>(way)];
            // Linked, the left panels reach both channels, so a left floor of 1500 and a right
            // floor of 2000 judge both at 2000.
            if (linked) floor = std::max(floor, floors[static_cast<std::size_t>(wayAt(1 - side, letter))]);
            if (floor <= 0) continue;
            // A way inside a chain has no series of its own. It is judged by its chain head's
            // series, whose position among the head letters is the series index. A head without a
            // series is skipped.
            const int head = letterOf(chainPlace(routing, way).head);
            const auto at = std::find(heads.begin(), heads.end(), head);
            if (at == heads.end()) continue;
            const std::size_t index = static_cast<std::size_t>(at - heads.begin());
            if (index >= channel.series.size()) continue;
            const std::vector<double>& db = channel.series[index].values;
            if (db.empty()) continue;
            // Levels are taken relative to the loudest point over the whole grid, not only below
            // the floor.
            const double passband = *std::max_element(db.begin(), db.end());
            ProtectionBreach breach{way, floor, 0, 0, -1e300};
            std::optional<std::size_t> loud, heard;  // the lowest points at -6 dB and above the limit
            // The scan runs upward from the lowest grid frequency and stops at the floor, so loud
            // and heard keep the lowest qualifying points.
            for (std::size_t i = 0; i < db.size() && grid[i] < floor; ++i) {
                const double level = db[i] - passband;
                breach.loudestDb = std::max(breach.loudestDb, level);
                if (!loud && level >= kPlaysDb) loud = i;
                if (!heard && level > kProtectionLimitDb) heard = i;
            }
            if (!heard) continue;
            // Relative levels -20, -10 and -5 at three rising points make the second heard and the
            // third loud, so the third is reported at -5 dB.
            const std::size_t point = loud ? *loud : *heard;
            breach.frequency = grid[point];
            breach.levelDb = db[point] - passband;
            breaches.push_back(breach);
        }
    }
    return breaches;
}

std::vector<ProtectionBreach> breachesAmong(const std::vector<ProtectionBreach>& breaches, const Window& w,
                                            const std::vector<Way>& sent) {
    const Routing routing = routingOf(w);
    std::vector<ProtectionBreach> out;
    for (const ProtectionBreach& b : breaches) {
        const Way head = chainPlace(routing, b.way).head;
        // A breach is kept when any sent way shares its chain head, since the breach was judged on
        // that chain's series.
        if (std::any_of(sent.begin(), sent.end(), [&](Way s) { return chainPlace(routing, s).head == head; }))
            out.push_back(b);
    }
    return out;
}

std::vector<Way> uploadedWays(const Window& w) {
    if (channelsLinked(w)) return {LA, LB, LC};
    return {kAllWays.begin(), kAllWays.end()};
}

std::vector<Way> appliedWays(const Window& w, Way way) {
    std::vector<Way> sent{way};
    const Routing routing = routingOf(w);
    for (int letter = letterOf(way); letter < 2; ++letter) {
        const Way next = wayAt(sideOf(way), letter + 1);
        // The walk stops at the first next way whose chain slot is 0, and it never goes past
        // letter index 2.
        if (chainPlace(routing, next).slot == 0) break;
        sent.push_back(next);
    }
    return sent;
}

std::string breachText(const ProtectionBreach& b) {
    // Tenths towards zero: a level just above the limit never reads as the limit.
    const double tenths = std::ceil(b.levelDb * 10 - 1e-9) / 10;
    return fillText(trText("Protection", "%1 plays down to %2 Hz at %3 dB; it is protected below %4 Hz"),
                    {trText("Panels", wayTitle(b.way).c_str()), frequencyText(b.frequency),
                     numberText(tenths == 0 ? 0.0 : tenths, "%.1f"), numberText(b.floorHz, "%g")});
}

std::vector<ProtectedRegion> protectedRegions(const Window& w, const ProtectionFloors& floors, int side) {
    const bool linked = channelsLinked(w);
    std::vector<ProtectedRegion> regions;
    // Linked, the right chart shades nothing, and each left way takes the higher floor of its
    // pair.
    if (linked && side == 1) return regions;
    for (int letter = 0; letter < 3; ++letter) {
        const Way way = wayAt(side, letter);
        double floor = floors[static_cast<std::size_t>(way)];
        if (linked) floor = std::max(floor, floors[static_cast<std::size_t>(wayAt(1, letter))]);
        if (floor <= 0) continue;
        const std::string title = linked ? chainTitle(Routing::None, letter, side, false) : wayTitle(way);
        regions.push_back({way, floor,
                           fillText(trText("Protection", "%1: protected below %2 Hz"),
                                    {trText("Panels", title.c_str()), numberText(floor, "%g")})});
    }
    // A stable sort keeps letter order among equal floors.
    std::stable_sort(regions.begin(), regions.end(),
                     [](const ProtectedRegion& a, const ProtectedRegion& b) { return a.floorHz < b.floorHz; });
    return regions;
}

}  // namespace velkaron
