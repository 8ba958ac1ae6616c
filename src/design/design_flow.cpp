#include "design/design_flow.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "design/alignment_tables.h"
#include "design/designer.h"
#include "device/encoding.h"
#include "model/layout.h"
#include "model/numbers.h"
#include "model/routing.h"

namespace velkaron {

namespace {

constexpr double kLowestDesignFrequency = 45;
constexpr double kHighestDesignFrequency = 25000;

bool allDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// Which design operation Enter runs on a way: by its type's words, and for a
// band-pass by the side its slope choice names. None for shelving and flat.
std::optional<DesignKind> designKindOf(const WayPanel& p) {
    const std::string& type = p.FilterTypeCombo.text;
    if (contains(type, "Low")) return DesignKind::LowPass;
    if (contains(type, "High")) return DesignKind::HighPass;
    if (contains(type, "Band")) return p.slopes == "L" ? DesignKind::BandPassLow : DesignKind::BandPassHigh;
    return std::nullopt;
}

}  // namespace

void filterDesignClick(Window& w, Way way, Effects&) {
    const WayPanel& p = w.way(way);
    if (p.FilterDesignCombo.text != "User" && contains(p.FilterTypeCombo.text, "Band")) {
        // Modeless: the design request never waits for the answer.
        w.Originator = std::string(wayCode(way));
        w.slope.shown = true;
    }
    Frame_Update(w);
}

void selectFilterDesign(Window& w, Way way, int position, Effects& fx) {
    Control& box = w.way(way).FilterDesignCombo;
    if (position < 0 || position >= static_cast<int>(box.items.size())) return;
    box.setListIndex(position);
    filterDesignClick(w, way, fx);
}

void slopeConfirm(Window& w) {
    w.slope.shown = false;
    Way origin;
    if (parseWayCode(w.Originator, origin)) w.way(origin).slopes.assign(1, w.slope.lowPassSelected ? 'L' : 'H');
}

bool designFrequencyEnter(Window& w, Way way, Effects& fx) {
    Control& box = w.way(way).FilterDesignFreqText;
    if (!allDigits(box.text)) {
        fx.notify({fillText(trText("Design",
                                   "Wrong argument: the design Frequency of %1 takes whole hertz from 45 to 25000 "
                                   "(digits only)."),
                            {trText("Panels", wayTitle(way).c_str())}),
                   VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Information});
        return false;
    }
    // Digits only, so the value is whole and not negative; an empty text is 0.
    const double f = leadingNumber(box.text);
    if (f < kLowestDesignFrequency || f > kHighestDesignFrequency) {
        fx.notify(
            {trText("Device", "Argument out of range"), VK_TRANSLATE_NOOP("Panels", "Warning"), Icon::Information});
        return false;
    }
    const std::optional<DesignKind> kind = designKindOf(w.way(way));
    // A way linked to another has no type of its own (its chain is designed
    // from the head way, whose design box is the one shown).
    const Routing routing = routingOf(w);
    const bool designs = kind && chainPlace(routing, way).slot == 0;
    const DesignChain chain = designChainOf(routing, way);

    // Linkwitz-Riley is two Butterworth filters in a row: an odd slope has
    // none. Refused before anything changes, the box included.
    const std::optional<Alignment> alignment =
        alignmentFor(w.way(way).FilterDesignCombo.text, w.way(way).RippleCombo.text);
    if (designs && alignment && needsEvenOrder(*alignment) && designOrder(w, chain, *kind) % 2 == 1) {
        fx.notify({trText("Design", kOddLinkwitzRiley), VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Information});
        return false;
    }

    // Design on a frequency the potentiometer can really produce.
    const std::int16_t tap = D_from_F(static_cast<std::int16_t>(f), w.capacitor);
    box.text = std::to_string(realizedFrequency(tap, w.capacitor));
    if (!designs) return true;  // shelving and flat types have nothing to design

    design(w, chain, *kind);
    if (w.plotsChecked) fx.refreshPlots(w);
    return true;
}

}  // namespace velkaron
