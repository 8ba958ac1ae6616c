#include "dump.h"

#include <cassert>

namespace velkaron::sim {

namespace {

constexpr std::string_view kSeparator = "--------------------";

// A label padded with blanks to exactly `width` characters.
std::string label(std::string_view text, std::size_t width) {
    assert(text.size() <= width);
    std::string field(text);
    field.resize(width, ' ');
    return field;
}

}  // namespace

std::vector<std::string> buildDump(const DeviceState& state) {
    const GeneralState& g = state.general;
    std::vector<std::string> lines;
    lines.push_back(label("MAIN INPUT:", kMainInputLabel) + (g.input == "U" ? "FROM SINGLE-ENDED" : "FROM BALANCED"));
    lines.push_back(label("WAY B INPUT:", kWayBInputLabel) + (g.wayB == "M" ? "FROM INPUT" : "FROM WAY A"));
    lines.push_back(label("WAY C INPUT:", kWayCInputLabel) + (g.wayC == "M" ? "FROM INPUT" : "FROM WAY B"));
    lines.push_back(label("PATH:", kPathModeLabel) + (g.mode == "S" ? "STEREO" : "MONO"));
    lines.push_back(label("REMOTE:", kRemoteLabel) + g.remote);
    for (std::size_t i = 0; i < kWayCodes.size(); ++i) {
        const WayState& w = state.ways[i];
        lines.emplace_back(kSeparator);
        lines.push_back("WAY " + std::string(kWayCodes[i]));
        lines.push_back(label("ALL PASS:", kAllPassLabel) + w.ap);
        lines.push_back(label("LOW PASS:", kLowPassLabel) + w.lp);
        lines.push_back(label("HIGH PASS:", kHighPassLabel) + w.hp);
        lines.push_back(label("SVF1:", kSvfLabel) + w.svf1f + "," + w.svf1q);
        lines.push_back(label("SVF2:", kSvfLabel) + w.svf2f + "," + w.svf2q);
        lines.push_back(label("PATH:", kPathWordLabel) + w.path);
        lines.push_back(label("LEVEL:", kLevelLabel) + w.att + w.boost);
    }
    lines.emplace_back(kSeparator);
    lines.emplace_back(kDumpEnd);
    return lines;
}

}  // namespace velkaron::sim
