// The filter designer: fills the frequency and Q boxes of one way, or of all
// ways of a chain, from an alignment entry and the design frequency.
//
// A single way, a two-way chain and the three-way chain differ only in their
// list of SVF slots (first way SVF 1, first way SVF 2, second way SVF 1, ...);
// the one-pole sections are always the head way's. So there is one designer,
// written over a slot list.
#pragma once

#include <vector>

#include "model/controls.h"
#include "model/routing.h"

namespace velkaron {

// The four design operations of a way or chain.
enum class DesignKind {
    LowPass,       // a low-pass type
    HighPass,      // a high-pass type
    BandPassLow,   // the low-pass side of a band-pass (the slope after the hyphen)
    BandPassHigh,  // the high-pass side of a band-pass (the slope before the hyphen)
};

struct SvfSlot {
    Way way;
    int svf;  // 1 or 2
};

// What a design reads and writes: the head way (type, alignment, ripple,
// design frequency and both one-pole sections) and the SVF slots in order.
struct DesignChain {
    Way head;
    std::vector<SvfSlot> slots;
};

// The chain a head way designs under a routing: itself alone, or itself and
// the ways linked to it. For a way that is linked to another the chain of
// its head is returned.
DesignChain designChainOf(Routing routing, Way way);

// The order of the side a design operation fills (the slope of the head
// way's type, or of the side of its band-pass, over 6); 0 for a type that
// has no such side.
int designOrder(const Window& w, const DesignChain& chain, DesignKind kind);

// Runs one design operation. The order of the side is read from the head's
// type name; an order of 1 copies the design frequency into the one-pole box
// whatever the alignment; otherwise "Bessel", "Butterworth" and "Chebishev"
// write the entry's one-pole (odd orders) and its sections on consecutive
// slots: the low-pass side from the first slot, the high-pass side after the
// low-pass side's sections; "Linkwitz-Riley" writes its sections only, and
// nothing at all for an odd order (the caller refuses that with a message).
// Checks nothing else and reports nothing; a type with no slope for the side
// asked writes nothing.
void design(Window& w, const DesignChain& chain, DesignKind kind);

}  // namespace velkaron
