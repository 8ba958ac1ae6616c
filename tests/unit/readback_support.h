// Configuration dumps for the read-back tests, written field by field in the
// layout the crossover sends: fixed-width labels, then the values.
#pragma once

#include <array>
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

// The dump's lines, the closing "END OF CONFIGURATION DUMP" last.
inline std::vector<std::string> dumpLines(const DumpLayout& d) {
    static const char* const kCodes[] = {"LA", "LB", "LC", "RA", "RB", "RC"};
    std::vector<std::string> lines{"MAIN INPUT:   " + d.mainInput, "WAY B INPUT:  " + d.wayB, "WAY C INPUT:  " + d.wayC,
                                   "PATH: " + d.path, "REMOTE: " + d.remote};
    for (std::size_t i = 0; i < 6; ++i) {
        const DumpWay& w = d.ways[i];
        lines.push_back("--------------------");
        lines.push_back(std::string("WAY ") + kCodes[i]);
        lines.push_back("ALL PASS: " + w.allPass);
        lines.push_back("LOW PASS: " + w.lowPass);
        lines.push_back("HIGH PASS: " + w.highPass);
        lines.push_back("SVF1: " + w.svf1);
        lines.push_back("SVF2: " + w.svf2);
        lines.push_back("PATH: " + w.path);
        lines.push_back("LEVEL: " + w.level);
    }
    lines.push_back("--------------------");
    lines.push_back("END OF CONFIGURATION DUMP");
    return lines;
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
