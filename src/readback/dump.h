// The configuration dump: what the crossover answers to "#GC", read into the
// general configuration and one module record per way.
//
// The dump is read by position, never by label: every line starts with a
// label field of a fixed width, and the value is the rest of the line.
//
//   H1  14-character label, main input text ("FROM SINGLE-ENDED" or other)
//   H2  14, Way B input text ("FROM INPUT" or other)
//   H3  14, Way C input text ("FROM INPUT" or other)
//   H4   6, path text ("STEREO" or other)
//   H5   8, remote on/off sense code ("6A", "96", "A5" or other)
// then six way blocks of nine lines, LA, LB, LC, RA, RB, RC:
//   W1, W2  not read
//   W3  10, all-pass tap         W4  10, one-pole low-pass tap
//   W5  11, one-pole high-pass tap
//   W6   6, SVF 1 frequency tap (3 digits) "," SVF 1 Q tap
//   W7   6, SVF 2 likewise       W8   6, path word (4 digits)
//   W9   7, attenuation code (2 digits) and boost code (2 digits)
// then any further lines and "END OF CONFIGURATION DUMP".
//
// Labels are never compared, but everything else is checked: a dump that
// does not keep to this layout is refused as a whole, with the line at fault,
// rather than read as wrong values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/controls.h"
#include "model/effects.h"

namespace velkaron {

// One way as read back: the value texts as the panel's boxes show them, the
// path word exactly as received and the four check boxes it carries.
struct ModuleRecord {
    std::string AllPassFrequencyText;
    std::string LPFreqValue;
    std::string HPFreqValue;
    std::string SVF1FreqValue;
    std::string SVF1QValue;
    std::string SVF2FreqValue;
    std::string SVF2QValue;
    std::string pathWord;
    bool Notch1Check = false;
    bool Notch2Check = false;
    std::string GainValue;
    bool InvertCheck = false;
    bool AllPassCheck = false;

    bool operator==(const ModuleRecord&) const = default;
};

// The six records in the order of the dump: LA, LB, LC, RA, RB, RC.
using ModuleTable = std::array<ModuleRecord, 6>;

// A parsed dump: the positions of the Configuration dialog's five lists and
// the module table.
struct ConfigurationDump {
    int mainInput = 0;    // ConfMainInputCombo: 0 "Single Ended", 1 "Balanced"
    int wayBInput = 0;    // ConfWayBInCombo: 0 "Main Input", 1 "Way A Output"
    int wayCInput = 0;    // ConfWayCInCombo: 0 "Main Input", 1 "Way B Output"
    int path = 0;         // ConfPathCombo: 0 "Stereo", 1 "Mono"
    int remoteSense = 0;  // ConfRemoteSenseCombo: 0 "Disable", 1 "DAC", 2 "Amplifier", 3 "Player"
    ModuleTable modules;
};

// What is wrong with a dump that does not keep to the layout, and where:
// the line counted from the dump's first line (the echo removed) as 1.
struct DumpFault {
    int line = 0;
    std::string what;
};

// Reads a dump as Get_conf returns it. False with `fault` set when it does
// not keep to the layout; `out` is then left as it was.
bool parseDump(const std::string& text, ConfigurationDump& out, DumpFault& fault);

// The message that reports a refused dump.
Message malformedDumpMessage(const DumpFault& fault);

// The four check boxes a path word carries:
//   InvertCheck   bit 15 (polarity bits 15..14 above 1);
//   AllPassCheck  bit 9;
//   Notch1Check   bits 7..5 = 001 (the notch on SVF 2, or both notches) or
//                 111 (a notch alone on SVF 1);
//   Notch2Check   bits 1..0 = 11 (the second notch on SVF 2).
struct PathFlags {
    bool invert = false, allPass = false, notch1 = false, notch2 = false;
};
PathFlags pathFlags(std::uint16_t word);

// True when module records m1 and m2 (1 = LA ... 6 = RC) are equal: their
// nine texts exactly and their four check boxes.
bool module_compare(const ModuleTable& table, int m1, int m2);

// Link Channels as a download sets it: checked when every left way equals its
// right twin, whatever the path.
bool linkChannelsOf(const ModuleTable& table);

}  // namespace velkaron
