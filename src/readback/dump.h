// The configuration dump: what the crossover answers to "#GC", read into the
// general configuration and one module record per way.
//
// Every line starts with its label, and the value is the rest of the line:
//
//   "MAIN INPUT:   " "FROM SINGLE-ENDED" or "FROM BALANCED"
//   "WAY B INPUT:  " "FROM INPUT" or "FROM WAY A"
//   "WAY C INPUT:  " "FROM INPUT" or "FROM WAY B"
//   "PATH: "         "STEREO" or "MONO"
//   "REMOTE: "       the remote on/off sense code: "00", "6A", "96" or "A5"
// then six way blocks of nine lines, LA, LB, LC, RA, RB, RC:
//   "--------------------"      "WAY LA" (the block's own way)
//   "ALL PASS: "   all-pass tap          "LOW PASS: "  one-pole low-pass tap
//   "HIGH PASS: "  one-pole high-pass tap
//   "SVF1: "       SVF 1 frequency tap (3 digits) "," SVF 1 Q tap
//   "SVF2: "       SVF 2 likewise        "PATH: "      path word (4 digits)
//   "LEVEL: "      attenuation code (2 digits) and boost code (2 digits)
// then "--------------------", any further lines and
// "END OF CONFIGURATION DUMP".
//
// A tap is one to three hexadecimal digits up to 3FF; the gain codes are a
// pair the crossover is ever sent (attenuation 10 to EF with boost 00, or
// attenuation 10 with boost 00 to 3F). Every line is checked against its own
// label and its own values: two lines swapped, a blank or a NUL after a
// value, a tab in a label all refuse the dump as a whole, with the line at
// fault, rather than read it as other settings.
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

    // What the crossover holds, as the dump gives it: the taps and the gain
    // codes. Two taps may show the same whole hertz or the same Q.
    int allPassTap = 0, lowPassTap = 0, highPassTap = 0;
    int svf1FreqTap = 0, svf1QTap = 0, svf2FreqTap = 0, svf2QTap = 0;
    int attenuation = 16, boost = 0;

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
// nine texts exactly, their four check boxes, and their taps and codes.
bool module_compare(const ModuleTable& table, int m1, int m2);

// Link Channels as a download sets it: checked when every left way equals its
// right twin, whatever the path.
bool linkChannelsOf(const ModuleTable& table);

}  // namespace velkaron
