#include "design/design_flow.h"

#include "model/layout.h"

namespace velkaron {

// Placeholder bodies until the designer lands.
void filterDesignClick(Window& w, Way, Effects&) { Frame_Update(w); }

void selectFilterDesign(Window& w, Way way, int position, Effects& fx) {
    Control& box = w.way(way).FilterDesignCombo;
    if (position < 0 || position >= static_cast<int>(box.items.size())) return;
    box.setListIndex(position);
    filterDesignClick(w, way, fx);
}

void slopeConfirm(Window& w) { w.slope.shown = false; }

bool designFrequencyEnter(Window&, Way, Effects&) { return false; }

}  // namespace velkaron
