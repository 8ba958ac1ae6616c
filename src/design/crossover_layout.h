// Which ways of the hardware can feed which drivers: the outputs a routing
// gives each channel (a way alone, or a chain ending in its last way), the
// type each driver needs, and the search for a layout that holds them all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/routing.h"

namespace velkaron {

// One output of a channel: a way alone or a chain of `slots` ways from its head.
struct OutputSlot {
    int side = 0;
    int headLetter = 0;
    int slots = 1;
    bool operator==(const OutputSlot&) const = default;
};

// A channel's outputs under a routing, way A's first.
std::vector<OutputSlot> channelOutputs(Routing routing, int side);

// Whether the type list of a way alone (1), of two chained ways (2) or of
// three (3) offers the type.
bool offers(int slots, const std::string& type);

// The type each driver needs, lowest first: "LowPass {s1}dB/Oct", for three
// drivers "BandPass {s1}-{s2}dB/Oct", then "HighPass {s}dB/Oct" of the last
// point.
std::vector<std::string> driverTypes(int ways, const std::vector<int>& slopes);

struct Layout {
    Routing routing = Routing::None;
    bool acrossChannels = false;
    std::vector<OutputSlot> outputs;  // one per driver, lowest first (left channel's when not across)
};

// The first layout that holds the types, in this order of preference: each
// channel alone, with as little chaining as will do (no chain, A+B, B+C,
// A+B+C), the woofer on the first output and the tweeter on the last; then,
// when `mono`, one loudspeaker over the outputs of both channels. Drivers
// keep their order over the outputs (lowest on the earliest way).
std::optional<Layout> findLayout(const std::vector<std::string>& types, bool mono);

}  // namespace velkaron
