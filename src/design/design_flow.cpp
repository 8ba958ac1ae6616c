#include "design/design_flow.h"

#include <algorithm>
#include <cstdint>
#include <string>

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
        fx.notify({"Wrong argument", "Error", Icon::Information});
        return false;
    }
    // Digits only, so the value is whole and not negative; an empty text is 0.
    const double f = leadingNumber(box.text);
    if (f < kLowestDesignFrequency || f > kHighestDesignFrequency) {
        fx.notify({"Argument out of range", "Warning", Icon::Information});
        return false;
    }
    // Design on a frequency the potentiometer can really produce.
    const std::int16_t tap = D_from_F(static_cast<std::int16_t>(f), w.capacitor);
    box.text = std::to_string(realizedFrequency(tap, w.capacitor));

    // A way linked to another has no type of its own (its chain is designed
    // from the head way, whose design box is the one shown).
    const Routing routing = routingOf(w);
    if (chainPlace(routing, way).slot != 0) return true;

    const WayPanel& p = w.way(way);
    const std::string& type = p.FilterTypeCombo.text;
    DesignKind kind;
    if (contains(type, "Low"))
        kind = DesignKind::LowPass;
    else if (contains(type, "High"))
        kind = DesignKind::HighPass;
    else if (contains(type, "Band"))
        kind = p.slopes == "L" ? DesignKind::BandPassLow : DesignKind::BandPassHigh;
    else
        return true;  // shelving and flat types have nothing to design

    design(w, designChainOf(routing, way), kind);
    if (w.plotsChecked) fx.refreshPlots(w);
    return true;
}

}  // namespace velkaron
