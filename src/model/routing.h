// How the ways are chained, from the general configuration's input texts.
#pragma once

#include <string>
#include <vector>

#include "model/controls.h"

namespace velkaron {

enum class Routing { None, AB, BC, ABC };

// Way B is fed from way A whenever "Input to Way B" is anything but "Main
// Input"; likewise way C from way B.
Routing routingOf(const ConfigDialog& config);
inline Routing routingOf(const Window& w) { return routingOf(w.config); }

// The channels count as linked when Path is "Stereo" and Link Channels is checked.
bool channelsLinked(const ConfigDialog& config);
inline bool channelsLinked(const Window& w) { return channelsLinked(w.config); }

// Where a way stands in its chain: the head way whose type it follows, its
// slot (0 first), the number of slots, and the head's active type list.
struct ChainPlace {
    Way head;
    int slot;
    int slots;
    const std::vector<std::string>* list;
};
ChainPlace chainPlace(Routing routing, Way way);

// The name of the chain a head way starts ("Way A", "Way A+B", "Way B+C",
// "Way A+B+C"), as frames and plot series show it.
std::string chainName(Routing routing, int letter);

// The same name with the side when withSide ("Way A+B Left"), as the plot
// series of one channel are labelled.
std::string chainTitle(Routing routing, int letter, int side, bool withSide);

// The frame caption of one way, with " Left"/" Right" when not linked.
std::string frameCaption(Routing routing, Way way, bool linked);

// The letters of the head ways in the order their curves end: A (or A+B,
// A+B+C), then B (or B+C), then C.
std::vector<int> headLetters(Routing routing);

}  // namespace velkaron
