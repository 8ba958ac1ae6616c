// Flag and type lines of a configuration file as hand edits and other tools
// write them, with what each opens as: the core, velkaron-cli and the window
// are tested against the same table.
#pragma once

#include <string>
#include <vector>

#include "model/controls.h"

namespace velkaron::test {

// A flag line's text and whether it checks its box: only " 0 " unchecks.
struct FlagLineCase {
    std::string text;
    bool checked;
};

inline const std::vector<FlagLineCase>& flagLineCases() {
    static const std::vector<FlagLineCase> cases = {
        {" 0 ", false}, {" 1 ", true}, {"", true},    {"x", true},     {" 0", true},
        {"1", true},    {"0", true},   {" 2 ", true}, {"  0  ", true}, {"unchecked", true},
    };
    return cases;
}

// Flag lines of the file (numbered from 1) and the box each one sets.
struct FlagLine {
    int number;
    const char* way;    // "" for the general configuration
    const char* field;  // the box; its control name is way + field
    const Control& (*of)(const Window&);
    const Control& box(const Window& w) const { return of(w); }
};

inline const std::vector<FlagLine>& flagLines() {
    static const std::vector<FlagLine> lines = {
        {6, "", "GainLinkCheck", [](const Window& w) -> const Control& { return w.config.GainLinkCheck; }},
        {7, "", "ConfLinkChannelsCheck",
         [](const Window& w) -> const Control& { return w.config.ConfLinkChannelsCheck; }},
        {19, "LA", "InvertCheck", [](const Window& w) -> const Control& { return w.way(LA).InvertCheck; }},
        {85, "RC", "AllPassCheck", [](const Window& w) -> const Control& { return w.way(RC).AllPassCheck; }},
    };
    return lines;
}

// Way A Left's type line, and texts there that name no entry of its list:
// Way A Left then keeps its list's default, "LowPass 6dB/Oct".
inline constexpr std::size_t kWayAType = 15;
inline const std::vector<std::string>& unlistedTypeLines() {
    static const std::vector<std::string> lines = {
        "", "Error!", " Flat", "LowPass 6dB/Oct ", "lowpass 6dB/Oct", "LowPass 25dB/Oct", "BandPass 42-6dB/Oct",
    };
    return lines;
}

}  // namespace velkaron::test
