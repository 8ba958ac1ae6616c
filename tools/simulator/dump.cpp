/*
 * Builds the configuration dump's lines: five header lines, then, for each of the six ways, two
 * opening lines and seven labelled values, then the wording's closing lines and kDumpEnd. The
 * chosen wording supplies every label and the texts for settings away from their defaults. Labels
 * are padded to fixed widths, so values start at the same column whichever wording is used.
 */
#include "dump.h"

#include <cassert>

namespace velkaron::sim {

namespace {

constexpr std::string_view kSeparator = "--------------------";

// A label padded with blanks to exactly `width` characters.
std::string label(std::string_view text, std::size_t width) {
    // A label longer than its width trips the assertion; without assertions, the resize below cuts
    // it to the width.
    assert(text.size() <= width);
    std::string field(text);
    field.resize(width, ' ');
    return field;
}

}  // namespace

namespace {

struct Wording {
    // In the order of the header values: input, way B, way C, mode, remote.
    const char* headerLabels[5];
    // In the order of the values: all-pass, low-pass, high-pass, SVF 1, SVF 2, path word, level.
    const char* blockLabels[7];
    // Both openings are always written, even when empty, so a wording with "" gives a blank line
    // there.
    const char* openings[2];  // "%" stands for the way's code
    const char *balanced, *fromWayA, *fromWayB, *mono, *remoteOff;
    std::vector<std::string> closing;
};

const Wording& wordingOf(DumpWording wording) {
    static const Wording own{{"MAIN INPUT:", "WAY B INPUT:", "WAY C INPUT:", "PATH:", "REMOTE:"},
                             {"ALL PASS:", "LOW PASS:", "HIGH PASS:", "SVF1:", "SVF2:", "PATH:", "LEVEL:"},
                             {"--------------------", "WAY %"},
                             "FROM BALANCED",
                             "FROM WAY A",
                             "FROM WAY B",
                             "MONO",
                             "00",
                             {std::string(kSeparator)}};
    static const Wording other{{"Main input  =", "Way B source=", "Way C source=", "Mode=", "Remote="},
                               {"AP tap  =", "LP1 tap =", "HP1 tap  =", "SVF1=", "SVF2=", "Word=", "Level="},
                               {"", "Channel/way %:"},
                               "balanced",
                               "from way a",
                               "from way b",
                               "mono",
                               "FF",
                               {"checksum 5A3C", "", "   "}};
    static const Wording bare{{"", "", "", "", ""},
                              {"", "", "", "", "", "", ""},
                              {"", ""},
                              "XLR",
                              "WAY A OUT",
                              "WAY B OUT",
                              "DUAL MONO",
                              "",
                              {}};
    // A value that matches no case falls through to the own wording.
    switch (wording) {
        case DumpWording::Other:
            return other;
        case DumpWording::Bare:
            return bare;
        case DumpWording::Own:
            break;
    }
    return own;
}

}  // namespace

// An unknown name returns false and leaves the wording unchanged.
bool dumpWordingNamed(const std::string& name, DumpWording& wording) {
    if (name == "own")
        wording = DumpWording::Own;
    else if (name == "other")
        wording = DumpWording::Other;
    else if (name == "bare")
        wording = DumpWording::Bare;
    else
        return false;
    return true;
}

std::vector<std::string> buildDump(const DeviceState& state, DumpWording wording) {
    const Wording& words = wordingOf(wording);
    const GeneralState& g = state.general;
    const std::size_t headerWidths[] = {kMainInputLabel, kWayBInputLabel, kWayCInputLabel, kPathModeLabel,
                                        kRemoteLabel};
    const std::size_t blockWidths[] = {kAllPassLabel, kLowPassLabel,  kHighPassLabel, kSvfLabel,
                                       kSvfLabel,     kPathWordLabel, kLevelLabel};
    // Default settings have fixed texts; a remote code other than "00" is shown as received, for
    // example "6A".
    const std::string header[] = {g.input == "U" ? "FROM SINGLE-ENDED" : words.balanced,
                                  g.wayB == "M" ? "FROM INPUT" : words.fromWayA,
                                  g.wayC == "M" ? "FROM INPUT" : words.fromWayB, g.mode == "S" ? "STEREO" : words.mono,
                                  g.remote == "00" ? words.remoteOff : g.remote};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < 5; ++i) lines.push_back(label(words.headerLabels[i], headerWidths[i]) + header[i]);
    for (std::size_t i = 0; i < kWayCodes.size(); ++i) {
        for (std::string opening : words.openings) {
            // Only the first "%" is replaced: "WAY %" becomes "WAY LA".
            if (const std::size_t at = opening.find('%'); at != std::string::npos) opening.replace(at, 1, kWayCodes[i]);
            lines.push_back(opening);
        }
        const WayState& w = state.ways[i];
        // SVF pairs are joined by a comma ("369,237"), and the level is attenuation followed by
        // boost ("1000").
        const std::string values[] = {w.ap,   w.lp,           w.hp, w.svf1f + "," + w.svf1q, w.svf2f + "," + w.svf2q,
                                      w.path, w.att + w.boost};
        for (std::size_t k = 0; k < 7; ++k) lines.push_back(label(words.blockLabels[k], blockWidths[k]) + values[k]);
    }
    lines.insert(lines.end(), words.closing.begin(), words.closing.end());
    // kDumpEnd is always the last line, after any closing lines.
    lines.emplace_back(kDumpEnd);
    return lines;
}

}  // namespace velkaron::sim
