// Filter types from path words. The dump names no filter type: it reports
// how each way's sections are wired. A way alone is named by the single-way
// decoding table; a chain by decoding each of its ways alone, checking that
// the combination is one the chain lists offer, and adding up the slopes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "readback/dump.h"

namespace velkaron {

// One row of the single-way decoding table: a type and the words (bits 13..0)
// that Apply sends for it, one per arrangement of its notches.
struct SingleWayWords {
    const char* type;
    std::vector<std::uint16_t> words;
};
const std::vector<SingleWayWords>& singleWayDecodingTable();

// The single-way type of a path word, the all-pass bit ignored; none when no
// entry matches. The polarity bits 15..14 must be 01 or 10, except for a
// plain shelving way, which Apply sends with 00 or 11.
std::optional<std::string> decodeSingleWay(std::uint16_t word);

// The name of a chain from the types of its ways, head first: high-pass
// slopes, low-pass slopes and shelving sections add up.
std::string composeChainName(const std::vector<std::string>& types);

// The chain tables: which combinations of single-way types a chain accepts.
struct TwoWayRow {
    std::vector<const char*> seconds;
    std::vector<const char*> heads;
};
struct ThreeWayRow {
    std::vector<std::pair<const char*, const char*>> secondsAndThirds;
    std::vector<const char*> heads;
};
const std::vector<TwoWayRow>& twoWayTable();
const std::vector<ThreeWayRow>& threeWayTable();

// A chain's type from the single-way types of its ways; none when the
// combination is not in its table.
std::optional<std::string> identifyTwoWay(const std::string& head, const std::string& second);
std::optional<std::string> identifyThreeWay(const std::string& head, const std::string& second,
                                            const std::string& third);

// The type of each way (LA ... RC) from the module table and the routing of
// the dump's header (input positions of Way B and Way C, 0 = main input).
// A linked way, and a way whose words match nothing, get none.
std::array<std::optional<std::string>, 6> identifyTypes(const ModuleTable& modules, int wayBInput, int wayCInput);

}  // namespace velkaron
