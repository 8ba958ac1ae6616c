// Sending ways to the crossover: a way's Apply, the values confirmed with
// Enter in a way's boxes, and the full upload. Each checks what it sends,
// writes back into the panel the value the hardware really realizes, and
// sends through the window's exchange (Com_send).
#pragma once

#include <optional>
#include <string>

#include "model/controls.h"
#include "model/effects.h"

namespace velkaron {

// A way's Apply button: every value of the way is checked, then its path
// word, each section in use and its gain are sent; a way that feeds the next
// way of its channel applies that way too.
void applyWay(Window& w, Way way, Effects& fx);

// "Upload full configuration": the Apply of every way that is edited on its
// own (the left ways only while the channels are linked).
void uploadAll(Window& w, Effects& fx);

// The boxes that send their one value when Enter is pressed in them.
enum class LiveBox { LowPass, HighPass, Svf1, Svf2, AllPass, Gain };
// The live box a panel control is, if any (the Q boxes have none: a new Q
// goes with Enter in the frequency box of the same SVF).
std::optional<LiveBox> liveBoxOf(Control WayPanel::*box);

// Enter in one of a way's live boxes.
void liveEntry(Window& w, Way way, LiveBox box, Effects& fx);

// What a value box holds once Apply has sent it: the value the hardware
// realizes for its text; none when Apply would refuse the text (a character
// that does not belong, or a value out of range).
enum class ValueKind { Frequency, AllPass, Q, Gain };
std::optional<std::string> realizedValueText(const Window& w, ValueKind kind, const std::string& text);

// Whether a text is a value its box accepts, by the same rules Enter and
// Apply check: nothing when it is, otherwise what the box accepts, in the
// user's words ("a whole number of hertz from 45 to 25000"). For the
// frequency, Q, gain, all-pass and design frequency boxes; any other box
// accepts everything.
std::optional<std::string> valueTextProblem(const Window& w, Control WayPanel::*box, const std::string& text);

// The title of a way's "At least one notch must be selected" box.
std::string pathErrorTitle(Way way);

}  // namespace velkaron
