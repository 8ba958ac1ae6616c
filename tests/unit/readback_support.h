// Configuration dumps for the read-back tests, written field by field in the
// layout the crossover sends: fixed-width labels, then the values. The words
// the reader never examines (labels, the lines that open a block, the other
// choices of the header, what stands before the end line) can be worded as
// other crossovers may word them: see DumpWording.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace velkaron::test {

struct DumpWay {
    std::string allPass = "3E5";
    std::string lowPass = "369";
    std::string highPass = "3F1";
    std::string svf1 = "369,237";
    std::string svf2 = "3F1,237";
    std::string path = "44A0";
    std::string level = "1000";
};

struct DumpLayout {
    std::string mainInput = "FROM SINGLE-ENDED";
    std::string wayB = "FROM INPUT";
    std::string wayC = "FROM INPUT";
    std::string path = "STEREO";
    std::string remote = "00";
    // LA, LB, LC, RA, RB, RC.
    std::array<DumpWay, 6> ways;

    // The same way on both channels.
    void both(int letter, const DumpWay& way) {
        ways[static_cast<std::size_t>(letter)] = ways[static_cast<std::size_t>(letter + 3)] = way;
    }
};

// How a crossover words what the reader does not examine. Each label is
// exactly as wide as the field the reader skips; the header's other choices
// replace the simulator's words for them ("FROM BALANCED", "FROM WAY A",
// "FROM WAY B", "MONO") and `remoteOff` its code "00" of a remote sense that
// is off; `openings` are the two lines of each block ("%" becomes the way's
// code, LA to RC); `closing` stands between the sixth block and the end line.
struct DumpWording {
    const char* name;
    std::array<std::string, 5> headerLabels;
    std::array<std::string, 7> blockLabels;
    std::array<std::string, 2> openings;
    std::string balanced, fromWayA, fromWayB, mono, remoteOff;
    std::vector<std::string> closing;
};

// The simulator's words, then wordings it never uses: other label texts,
// lower-case and other words for the header's other choices, remote codes
// outside the four, labels that look like values, no closing separator,
// lines of every kind before the end line.
inline const std::vector<DumpWording>& dumpWordings() {
    static const std::vector<DumpWording> wordings = {
        {"the simulator's own",
         {"MAIN INPUT:   ", "WAY B INPUT:  ", "WAY C INPUT:  ", "PATH: ", "REMOTE: "},
         {"ALL PASS: ", "LOW PASS: ", "HIGH PASS: ", "SVF1: ", "SVF2: ", "PATH: ", "LEVEL: "},
         {"--------------------", "WAY %"},
         "FROM BALANCED",
         "FROM WAY A",
         "FROM WAY B",
         "MONO",
         "00",
         {"--------------------"}},
        {"other labels, lower-case words",
         {"Main input  = ", "Way B source= ", "Way C source= ", "Mode= ", "Remote= "},
         {"AP tap  = ", "LP1 tap = ", "HP1 tap  = ", "SVF1= ", "SVF2= ", "Word= ", "Level= "},
         {"", "Channel/way %:"},
         "balanced",
         "from way a",
         "from way b",
         "mono",
         "FF",
         {"checksum 5A3C", "", "   "}},
        {"blank labels, nothing before the end",
         {"              ", "              ", "              ", "      ", "        "},
         {"          ", "          ", "           ", "      ", "      ", "      ", "       "},
         {"", ""},
         "XLR",
         "WAY A OUT",
         "WAY B OUT",
         "DUAL MONO",
         "",
         {}},
        {"labels that look like values",
         {"FROM INPUT    ", "FROM SINGLE-EN", "STEREO 6A A5  ", "MONO: ", "STEREO: "},
         {"3FF,3FF,3F", "END OF CON", "0123456789A", "44A0, ", "3FF,3F", "1000: ", "103F 3F"},
         {"END OF CONFIGURATION", "% STEREO FROM INPUT"},
         "FROM SINGLE-ENDED ",
         "FROM INPUT.",
         "From Input",
         "STEREO-LINKED",
         "6a",
         {"END OF CONFIGURATION DUMP.", "END OF DUMP", "--------------------"}},
    };
    return wordings;
}

// The dump's lines as a crossover with `wording` sends them, the closing
// "END OF CONFIGURATION DUMP" last.
inline std::vector<std::string> dumpLines(const DumpLayout& d, const DumpWording& wording) {
    static const char* const kCodes[] = {"LA", "LB", "LC", "RA", "RB", "RC"};
    auto word = [](const std::string& ours, const char* own, const std::string& theirs) {
        return ours == own ? theirs : ours;
    };
    const auto& h = wording.headerLabels;
    std::vector<std::string> lines{
        h[0] + word(d.mainInput, "FROM BALANCED", wording.balanced),
        h[1] + word(d.wayB, "FROM WAY A", wording.fromWayA), h[2] + word(d.wayC, "FROM WAY B", wording.fromWayB),
        h[3] + word(d.path, "MONO", wording.mono), h[4] + word(d.remote, "00", wording.remoteOff)};
    for (std::size_t i = 0; i < 6; ++i) {
        for (std::string opening : wording.openings) {
            if (const std::size_t at = opening.find('%'); at != std::string::npos) opening.replace(at, 1, kCodes[i]);
            lines.push_back(opening);
        }
        const DumpWay& w = d.ways[i];
        const std::string* const values[] = {&w.allPass, &w.lowPass, &w.highPass, &w.svf1, &w.svf2, &w.path, &w.level};
        for (std::size_t k = 0; k < 7; ++k) lines.push_back(wording.blockLabels[k] + *values[k]);
    }
    lines.insert(lines.end(), wording.closing.begin(), wording.closing.end());
    lines.push_back("END OF CONFIGURATION DUMP");
    return lines;
}

// The dump's lines in the simulator's own words.
inline std::vector<std::string> dumpLines(const DumpLayout& d) {
    return dumpLines(d, dumpWordings().front());
}

inline std::string joinDump(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline std::string dumpText(const DumpLayout& d) {
    return joinDump(dumpLines(d));
}

}  // namespace velkaron::test
