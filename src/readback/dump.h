// The configuration dump: what the crossover answers to "#GC", read into the
// general configuration and one module record per way.
//
// The dump is read by position. Every line but the two that open a way block
// starts with a label field of a fixed width whose words are the crossover's
// own and are never read; the value is the rest of the line:
//
//   14 characters, then the main input   "FROM SINGLE-ENDED", else balanced
//   14 characters, then the Way B input  "FROM INPUT", else from Way A
//   14 characters, then the Way C input  "FROM INPUT", else from Way B
//    6 characters, then the path         "STEREO", else mono
//    8 characters, then the remote on/off sense code: "6A" DAC, "96"
//                  amplifier, "A5" player, any other code disabled
// then six way blocks of nine lines, LA, LB, LC, RA, RB, RC:
//   two lines of any text (a separator, a title: not read)
//   10 characters, the all-pass tap       10, the one-pole low-pass tap
//   11 characters, the one-pole high-pass tap
//    6 characters, the SVF 1 frequency tap (3 digits), ",", the SVF 1 Q tap
//    6 characters, the SVF 2 taps likewise
//    6 characters, the path word (4 digits)
//    7 characters, the attenuation code (2 digits) and the boost code (2)
// then any further lines and "END OF CONFIGURATION DUMP".
//
// What the crossover words is its own business; what the reader checks is
// what it reads: every value field is what it must be (hexadecimal digits
// "0"-"9", "A"-"F"; taps up to 3FF; three digits and a comma before an SVF's
// Q tap; four digits in a path word and in the gain codes, whose gain the
// window can hold), no line before a value is shorter than its label field,
// the dump has all its lines before the end line, and every byte of it is
// printable text: a NUL, a tab or any other control byte is noise on the
// line, never a word the crossover chose. A dump that fails any of these is
// refused whole, with the line at fault.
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
// nine texts exactly, their four check boxes, and the taps behind the texts
// (two taps may show the same whole hertz). The gain is compared as the gain
// it is: two pairs of codes may make the same one.
bool module_compare(const ModuleTable& table, int m1, int m2);

// Link Channels as a download sets it: checked when every left way equals its
// right twin, whatever the path.
bool linkChannelsOf(const ModuleTable& table);

}  // namespace velkaron
