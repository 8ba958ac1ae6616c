// Shared helpers of the designer tests: a window set up for one design, and
// snapshots of every value box of the six ways.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/effects.h"
#include "model/reactions.h"
#include "model/routing.h"
#include "test_support.h"

namespace velkaron::test {

// A fresh window with both channels shown, the routing chosen and `type`
// selected on `head` (which must offer it).
inline Window designWindow(Routing routing, Way head, const std::string& type, Effects& fx) {
    Window w = freshWindow(fx);
    unlink(w);
    route(w, routing, fx);
    const int position = w.way(head).FilterTypeCombo.indexOf(type);
    EXPECT_GE(position, 0) << type << " is not offered on " << wayCode(head);
    selectFilterType(w, head, position, fx);
    return w;
}

// Sets a way's design controls as the user leaves them.
inline void setDesign(Window& w, Way way, const std::string& alignment, const std::string& ripple,
                      const std::string& frequency) {
    WayPanel& p = w.way(way);
    p.FilterDesignCombo.setListIndex(p.FilterDesignCombo.indexOf(alignment));
    p.FilterDesignCombo.text = alignment;
    p.RippleCombo.text = ripple;
    p.FilterDesignFreqText.text = frequency;
}

// Every text box of the six ways but the design frequency ("LA.SVF1QValue").
inline std::map<std::string, std::string> valueBoxes(const Window& w) {
    std::map<std::string, std::string> boxes;
    for (Way way : kAllWays)
        for (const PanelControlInfo& info : panelControls())
            if (info.kind == ControlKind::TextBox && std::string(info.suffix) != "FilterDesignFreqText")
                boxes[std::string(wayCode(way)) + "." + info.suffix] = (w.way(way).*info.member).text;
    return boxes;
}

// Gives every value box a text no design writes, so that every write shows.
inline void markValueBoxes(Window& w) {
    for (Way way : kAllWays)
        for (const PanelControlInfo& info : panelControls())
            if (info.kind == ControlKind::TextBox && std::string(info.suffix) != "FilterDesignFreqText")
                (w.way(way).*info.member).text = "?";
}

// The boxes whose text differs, as "LA.SVF1QValue=0.707", in a fixed order.
inline std::vector<std::string> changedBoxes(const std::map<std::string, std::string>& before,
                                             const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [name, text] : after)
        if (before.at(name) != text) changed.push_back(name + "=" + text);
    return changed;
}

}  // namespace velkaron::test
