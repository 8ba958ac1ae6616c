// The configuration dump that answers "#GC".
//
// The host reads it by position and never looks at a label, so every label
// below has exactly the width the host skips:
//
//   MAIN INPUT:   FROM SINGLE-ENDED     14-character label; or FROM BALANCED
//   WAY B INPUT:  FROM INPUT            14; or FROM WAY A
//   WAY C INPUT:  FROM INPUT            14; or FROM WAY B
//   PATH: STEREO                         6; or MONO
//   REMOTE: 00                           8; 00, 6A, 96 or A5
// then six blocks of nine lines, for LA, LB, LC, RA, RB, RC:
//   --------------------                 separator, not read
//   WAY LA                               title, not read
//   ALL PASS: 3E5                       10; all-pass tap
//   LOW PASS: 369                       10; one-pole low-pass tap
//   HIGH PASS: 3F1                      11; one-pole high-pass tap
//   SVF1: 369,237                        6; SVF 1 frequency tap, Q tap
//   SVF2: 3F1,237                        6; SVF 2 frequency tap, Q tap
//   PATH: 44A0                           6; path word
//   LEVEL: 1000                          7; attenuation code, boost code
// and last a closing separator and "END OF CONFIGURATION DUMP".
//
// That is one crossover's wording. Another may word every place the host does
// not examine otherwise, and --wording serves such dumps too (DumpWording).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "device.h"

namespace velkaron::sim {

inline constexpr std::string_view kDumpEnd = "END OF CONFIGURATION DUMP";

// Widths of the label fields, in the order of the lines they start.
inline constexpr std::size_t kMainInputLabel = 14, kWayBInputLabel = 14, kWayCInputLabel = 14, kPathModeLabel = 6,
                             kRemoteLabel = 8;
inline constexpr std::size_t kAllPassLabel = 10, kLowPassLabel = 10, kHighPassLabel = 11, kSvfLabel = 6,
                             kPathWordLabel = 6, kLevelLabel = 7;

// How the dump words what the host never examines: the labels (of the same
// widths), the two lines that open a block, the words of the header's second
// choices, the code of a remote sense that is off, and the lines between the
// last block and the end line.
enum class DumpWording {
    Own,    // as above
    Other,  // other labels, lower-case second choices, remote off as "FF",
            // an empty first line, a checksum and blank lines before the end
    Bare,   // blank labels, empty opening lines, "XLR"/"WAY A OUT"/"DUAL MONO",
            // remote off as "", the end line right after the last block
};

// The names --wording takes: "own", "other", "bare".
bool dumpWordingNamed(const std::string& name, DumpWording& wording);

// Lines of the dump without line ends; the last one is kDumpEnd.
std::vector<std::string> buildDump(const DeviceState& state, DumpWording wording = DumpWording::Own);

}  // namespace velkaron::sim
