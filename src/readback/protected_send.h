// Whether a send would hurt a protected way, asked before anything goes out:
// Enter in a value box, a way's Apply, Upload full configuration and Upload
// differences. The window and velkaron-cli ask the same question, so a send
// one of them refuses the other refuses too.
#pragma once

#include <vector>

#include "device/way_commands.h"
#include "model/controls.h"
#include "plots/protection.h"

namespace velkaron {

// A send the user asks for.
struct PlannedSend {
    enum class Kind {
        Entry,   // Enter in `box` of `way`: that one value
        Apply,   // the Apply of `way`, and the ways its chain feeds
        Upload,  // Upload full configuration or Upload differences: every way
    };
    Kind kind = Kind::Upload;
    Way way = LA;
    LiveBox box = LiveBox::Gain;
};

// The ways the send reaches: for an Entry only its own way, for an Apply the
// way and each next way of its channel that is fed from the one before, for
// an upload every way it sends (the left ones while the channels are linked).
std::vector<Way> waysReached(const Window& w, const PlannedSend& send);

// The protected ways, among those the send reaches, that the crossover would
// play louder than the limit below their floors once the send is done. It is
// worked out on a copy of the window as the send leaves it: the value of an
// Enter rounded to what the hardware realizes, every value of an Apply
// likewise. None when the send would send nothing: the port is "Offline", or
// the values are refused (a character that does not belong, a value out of
// range), which the send itself then says.
std::vector<ProtectionBreach> sendBreaches(const Window& w, const ProtectionFloors& floors, const PlannedSend& send);

// Whether the send would send anything at all: a port is chosen and the
// values are not refused. A send whose protected ways are not known (a side
// file that cannot be read) is asked about only then.
bool sendsAnything(const Window& w, const PlannedSend& send);

}  // namespace velkaron
