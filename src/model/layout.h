// Which sections each filter type uses, and the three layout passes that
// write it into the panels: Frame_Update, Labels_adjust, Notch_adjust.
#pragma once

#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/controls.h"
#include "model/translation.h"

namespace velkaron {

// What one SVF does for a type.
enum class SvfRole { Free, Low, High };

// The sections one way (one slot of a chain) uses for a type.
struct SlotUse {
    bool onePoleLow = false;  // shown: used alone or as half of a shelving pair
    bool onePoleHigh = false;
    bool shelvingPair = false;  // the one-pole pair serves a shelving section
    SvfRole svf1 = SvfRole::Free;
    SvfRole svf2 = SvfRole::Free;
    bool notch1Shown = false;
    bool notch2Shown = false;
};

// The section allocation of a type over `slots` chained ways (1 to 3).
// `list` and `position` identify the type so that the one exception of the
// two-way list (position 100) is honoured.
std::vector<SlotUse> allocateSections(const std::vector<std::string>& list, int position, int slots);

namespace caption {
inline constexpr const char* kOnePoleLow = VK_TRANSLATE_NOOP("Panels", "1 Pole Low Pass Freq. (Hz)");
inline constexpr const char* kOnePoleHigh = VK_TRANSLATE_NOOP("Panels", "1 Pole High Pass Freq. (Hz)");
inline constexpr const char* kShelvingLow = VK_TRANSLATE_NOOP("Panels", "Shelving Low Pass Freq. (Hz)");
inline constexpr const char* kShelvingHigh = VK_TRANSLATE_NOOP("Panels", "Shelving High Pass Freq. (Hz)");
inline constexpr const char* kTwoPoleLow = VK_TRANSLATE_NOOP("Panels", "2 Poles Low Pass Freq. (Hz)");
inline constexpr const char* kTwoPoleLowQ = VK_TRANSLATE_NOOP("Panels", "2P LP Q");
inline constexpr const char* kTwoPoleHigh = VK_TRANSLATE_NOOP("Panels", "2 Poles High Pass Freq. (Hz)");
inline constexpr const char* kTwoPoleHighQ = VK_TRANSLATE_NOOP("Panels", "2P HP Q");
inline constexpr const char* kSvf1Freq = VK_TRANSLATE_NOOP("Panels", "SVF 1 Frequency (Hz)");
inline constexpr const char* kSvf1Q = VK_TRANSLATE_NOOP("Panels", "SVF 1 Q");
inline constexpr const char* kSvf2Freq = VK_TRANSLATE_NOOP("Panels", "SVF 2 Frequency (Hz)");
inline constexpr const char* kSvf2Q = VK_TRANSLATE_NOOP("Panels", "SVF 2 Q");
inline constexpr const char* kNotch1Freq = VK_TRANSLATE_NOOP("Panels", "Notch 1 Frequency (Hz)");
inline constexpr const char* kNotch1Q = VK_TRANSLATE_NOOP("Panels", "Notch 1 Q");
inline constexpr const char* kNotch2Freq = VK_TRANSLATE_NOOP("Panels", "Notch 2 Frequency (Hz)");
inline constexpr const char* kNotch2Q = VK_TRANSLATE_NOOP("Panels", "Notch 2 Q");
}  // namespace caption

// The frequency boxes that make each side of a head way's type, over the
// ways of its chain: the low-pass side (the upper edge of a band) and the
// high-pass side. Shelving pairs and notches belong to neither. Empty while
// the head's type box holds no selection.
struct SideBox {
    Way way;
    Control WayPanel::*box;
};
struct ChainSides {
    std::vector<SideBox> low, high;
};
ChainSides chainSides(const Window& w, Way head);

// Shows or hides a whole SVF section (frequency and Q, label and box).
void showSvf1(WayPanel& p, bool shown);
void showSvf2(WayPanel& p, bool shown);

void Frame_Update(Window& w);
void Labels_adjust(Window& w);
void Notch_adjust(Window& w);
// The three in their order: what every change of types, routing or values
// from elsewhere (a file, the crossover, the designer) lays out again.
void layOutPanels(Window& w);

// A caption without its unit, as a sentence names the box: "2 Poles Low
// Pass Freq." of "2 Poles Low Pass Freq. (Hz)".
std::string captionWords(const std::string& caption);

}  // namespace velkaron
