/*
 * Fills a way's or a chain's frequency and Q boxes from an alignment entry and the head way's
 * design frequency text. designChainOf turns a routing and a way into the head way and its SVF
 * slots, two per chained way. design reads the order of the side asked from the head's type name
 * and writes the one-pole box and the per-section boxes.
 */
#include "design/designer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "design/alignment_tables.h"
#include "model/catalogue.h"
#include "model/numbers.h"

namespace velkaron {

namespace {

bool lowPassUse(DesignKind kind) {
    return kind == DesignKind::LowPass || kind == DesignKind::BandPassLow;
}

// floor(F x k) for low-pass use, floor(F / k) for high-pass use, in double
// precision, as a decimal integer. Butterworth copies the design text itself.
std::string sectionFrequency(const std::string& designText, double f, double factor, bool lowPass,
                             Alignment alignment) {
    // Butterworth and Linkwitz-Riley ignore the factor. Otherwise, with f = 1000 and a factor of
    // 1.27, a low-pass use gives "1270" and a high-pass use gives floor(787.4) = "787".
    if (alignment == Alignment::Butterworth || alignment == Alignment::LinkwitzRiley) return designText;
    const double value = std::floor(lowPass ? f * factor : f / factor);
    return std::to_string(static_cast<long long>(value));
}

struct SvfBoxes {
    Control* freq;
    Control* q;
};

SvfBoxes svfBoxes(Window& w, const SvfSlot& slot) {
    WayPanel& p = w.way(slot.way);
    // Any svf value other than 1 reaches the SVF2 boxes.
    if (slot.svf == 1) return {&p.SVF1FreqValue, &p.SVF1QValue};
    return {&p.SVF2FreqValue, &p.SVF2QValue};
}

}  // namespace

DesignChain designChainOf(Routing routing, Way way) {
    const ChainPlace place = chainPlace(routing, way);
    DesignChain chain{place.head, {}};
    const int side = sideOf(place.head);
    // A chain headed at B over 2 ways gives the slots B SVF1, B SVF2, C SVF1, C SVF2, in that
    // order.
    for (int i = 0; i < place.slots; ++i) {
        const Way member = wayAt(side, letterOf(place.head) + i);
        chain.slots.push_back({member, 1});
        chain.slots.push_back({member, 2});
    }
    return chain;
}

int designOrder(const Window& w, const DesignChain& chain, DesignKind kind) {
    const TypeShape shape = parseTypeName(w.way(chain.head).FilterTypeCombo.text);
    if (!shape.valid) return 0;
    return std::max(0, lowPassUse(kind) ? shape.lowPoles() : shape.highPoles());
}

void design(Window& w, const DesignChain& chain, DesignKind kind) {
    WayPanel& head = w.way(chain.head);
    const TypeShape shape = parseTypeName(head.FilterTypeCombo.text);
    if (!shape.valid) return;

    const bool lowPass = lowPassUse(kind);
    const int order = lowPass ? shape.lowPoles() : shape.highPoles();
    if (order < 1) return;
    const std::optional<Alignment> alignment = alignmentFor(head.FilterDesignCombo.text, head.RippleCombo.text);
    // An odd order under an even-only alignment leaves every box untouched, without a message.
    if (alignment && needsEvenOrder(*alignment) && order % 2 == 1) return;
    // The high-pass side begins on the first SVF after the low-pass side's.
    const std::size_t start = lowPass ? 0 : static_cast<std::size_t>(shape.lowPoles() / 2);
    Control& onePole = lowPass ? head.LPFreqValue : head.HPFreqValue;
    const std::string designText = head.FilterDesignFreqText.text;

    // This step comes before the alignment check, so a first-order side is written even when the
    // alignment is unknown.
    if (order == 1) {
        onePole.text = designText;
        return;
    }
    if (!alignment) return;
    const AlignmentEntry* entry = alignmentEntry(*alignment, order);
    // A type that needs more SVFs than the chain has is not one of its list's.
    if (entry == nullptr || start + static_cast<std::size_t>(entry->sectionCount) > chain.slots.size()) return;

    const double f = leadingNumber(designText);
    if (order % 2 == 1) onePole.text = sectionFrequency(designText, f, entry->onePole, lowPass, *alignment);
    for (int i = 0; i < entry->sectionCount; ++i) {
        const AlignmentSection& section = entry->sections[i];
        const SvfBoxes boxes = svfBoxes(w, chain.slots[start + static_cast<std::size_t>(i)]);
        boxes.freq->text = sectionFrequency(designText, f, section.factor, lowPass, *alignment);
        // Q is copied as the table's text, unlike the frequencies, which are computed.
        boxes.q->text = section.q;
    }
}

}  // namespace velkaron
