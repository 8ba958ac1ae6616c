/*
 * Works out where a crossover's drivers can sit on the hardware. A routing becomes the outputs
 * each channel gives, a way alone or a chain. A driver's type is checked against the type list for
 * that chain length. findLayout tries each routing in turn until every driver's type is one its
 * output offers: first within the left channel, then, when mono, over both channels as one
 * loudspeaker.
 */
#include "design/crossover_layout.h"

#include <algorithm>

#include "model/catalogue.h"

namespace velkaron {

// Each slot is {side, headLetter, slots}: under AB, for example, the channel gives a two-way chain
// headed at A and C alone.
std::vector<OutputSlot> channelOutputs(Routing routing, int side) {
    switch (routing) {
        case Routing::None:
            return {{side, 0, 1}, {side, 1, 1}, {side, 2, 1}};
        case Routing::AB:
            return {{side, 0, 2}, {side, 2, 1}};
        case Routing::BC:
            return {{side, 0, 1}, {side, 1, 2}};
        case Routing::ABC:
            return {{side, 0, 3}};
    }
    return {};
}

bool offers(int slots, const std::string& type) {
    // Any slot count other than 1 or 2 reads the three-way list.
    const std::vector<std::string>& list = slots == 1 ? singleWayTypes() : slots == 2 ? twoWayTypes() : threeWayTypes();
    return std::find(list.begin(), list.end(), type) != list.end();
}

std::vector<std::string> driverTypes(int ways, const std::vector<int>& slopes) {
    std::vector<std::string> types;
    // A slope count that does not match the ways gives an empty list, which findLayout refuses.
    // For example, 3 ways with slopes {24, 12} give "LowPass 24dB/Oct", "BandPass 24-12dB/Oct" and
    // "HighPass 12dB/Oct".
    if (ways < 2 || static_cast<int>(slopes.size()) != ways - 1) return types;
    types.push_back("LowPass " + std::to_string(slopes.front()) + "dB/Oct");
    for (int i = 1; i + 1 < ways; ++i)
        types.push_back("BandPass " + std::to_string(slopes[static_cast<std::size_t>(i - 1)]) + "-" +
                        std::to_string(slopes[static_cast<std::size_t>(i)]) + "dB/Oct");
    types.push_back("HighPass " + std::to_string(slopes.back()) + "dB/Oct");
    return types;
}

namespace {

// The ways to give n drivers, in order, n of the outputs: index lists in the
// order of preference (first output as early, last output as late as can be).
std::vector<std::vector<int>> placements(int drivers, int outputs) {
    // For 2 drivers on 3 outputs the walk yields {0,1}, {0,2}, {1,2}. Sorting by first index
    // rising, then last falling, gives {0,2}, {0,1}, {1,2}. Ties keep the walk's order because the
    // sort is stable.
    std::vector<std::vector<int>> all;
    std::vector<int> pick;
    auto walk = [&](auto& self, int from) -> void {
        if (static_cast<int>(pick.size()) == drivers) {
            all.push_back(pick);
            return;
        }
        for (int i = from; i < outputs; ++i) {
            pick.push_back(i);
            self(self, i + 1);
            pick.pop_back();
        }
    };
    walk(walk, 0);
    std::stable_sort(all.begin(), all.end(), [](const std::vector<int>& a, const std::vector<int>& b) {
        if (a.front() != b.front()) return a.front() < b.front();
        return a.back() > b.back();
    });
    return all;
}

struct Placement {
    Layout layout;
    std::vector<int> pick;
};

std::optional<Placement> placeOn(const std::vector<std::string>& types, Routing routing,
                                 const std::vector<OutputSlot>& outputs, bool across) {
    // The first placement in preference order whose drivers all find their types offered wins.
    // Outputs are copied in pick order, so the lowest driver stays on the earliest output.
    for (const std::vector<int>& pick : placements(static_cast<int>(types.size()), static_cast<int>(outputs.size()))) {
        bool fits = true;
        for (std::size_t d = 0; d < types.size() && fits; ++d)
            fits = offers(outputs[static_cast<std::size_t>(pick[d])].slots, types[d]);
        if (!fits) continue;
        Placement p{{routing, across, {}}, pick};
        for (int index : pick) p.layout.outputs.push_back(outputs[static_cast<std::size_t>(index)]);
        return p;
    }
    return std::nullopt;
}

// The order sets the preference: no chaining first, all three ways chained last.
constexpr Routing kRoutings[] = {Routing::None, Routing::AB, Routing::BC, Routing::ABC};

}  // namespace

std::optional<Layout> findLayout(const std::vector<std::string>& types, bool mono) {
    if (types.empty()) return std::nullopt;
    for (Routing routing : kRoutings)
        if (auto p = placeOn(types, routing, channelOutputs(routing, 0), false)) return p->layout;
    if (!mono) return std::nullopt;
    // Across the channels the woofer goes on the earliest way and the tweeter
    // on the latest that any routing allows; then the routing with less chaining.
    std::optional<Placement> best;
    for (Routing routing : kRoutings) {
        std::vector<OutputSlot> both = channelOutputs(routing, 0);
        for (const OutputSlot& o : channelOutputs(routing, 1)) both.push_back(o);
        auto p = placeOn(types, routing, both, true);
        if (!p) continue;
        auto key = [](const Placement& q) {
            const OutputSlot& first = q.layout.outputs.front();
            const OutputSlot& last = q.layout.outputs.back();
            // Outputs are ranked over both channels as side*3+headLetter, so left A is 0 and right
            // C is 5. The negated last rank makes a later tweeter compare smaller, and the strict
            // < below keeps the earlier routing on a tie.
            return std::pair{first.side * 3 + first.headLetter, -(last.side * 3 + last.headLetter)};
        };
        if (!best || key(*p) < key(*best)) best = p;
    }
    if (!best) return std::nullopt;
    return best->layout;
}

}  // namespace velkaron
