// For every type of the three lists, every alignment and each band-pass side:
// a design writes exactly the boxes of the sections its side uses, as the
// panel layout allocates them, and nothing else on any of the six ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design/design_flow.h"
#include "design_support.h"
#include "model/catalogue.h"
#include "model/layout.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

struct Alignment {
    const char* design;
    const char* ripple;
};
const Alignment kAlignments[] = {
    {"User", "0.5"}, {"Bessel", "0.5"}, {"Butterworth", "0.5"}, {"Chebishev", "0.5"}, {"Chebishev", "1.0"}};

enum class Side { None, Low, High };

// The boxes a design of one side must write, from the section allocation the
// layout makes for the type: the side's SVFs (frequency and Q), and the head
// way's one-pole box when the side's order is odd. The one-pole alone is
// written without an alignment when the order is 1.
std::vector<std::string> expectedBoxes(const std::vector<std::string>& list, int position, Way head, int slots,
                                       Side side, bool aligned) {
    const TypeShape shape = parseTypeName(list[static_cast<std::size_t>(position)]);
    const int order = side == Side::Low ? shape.lowPoles() : side == Side::High ? shape.highPoles() : 0;
    std::vector<std::string> boxes;
    if (order == 0 || (order > 1 && !aligned)) return boxes;
    const std::string headCode(wayCode(head));
    if (order % 2 == 1) boxes.push_back(headCode + (side == Side::Low ? ".LPFreqValue=" : ".HPFreqValue="));
    if (order == 1) return boxes;
    const SvfRole role = side == Side::Low ? SvfRole::Low : SvfRole::High;
    const std::vector<SlotUse> uses = allocateSections(list, position, slots);
    int sections = 0;
    for (int slot = 0; slot < slots; ++slot) {
        const std::string code(wayCode(wayAt(sideOf(head), letterOf(head) + slot)));
        for (int svf : {1, 2}) {
            if ((svf == 1 ? uses[slot].svf1 : uses[slot].svf2) != role) continue;
            const std::string prefix = code + ".SVF" + std::to_string(svf);
            boxes.push_back(prefix + "FreqValue=");
            boxes.push_back(prefix + "QValue=");
            ++sections;
        }
    }
    EXPECT_EQ(sections, order / 2) << list[static_cast<std::size_t>(position)] << ": the layout's own count";
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}

// The written boxes without their texts.
std::vector<std::string> names(const std::vector<std::string>& changed) {
    std::vector<std::string> out;
    for (const std::string& c : changed) out.push_back(c.substr(0, c.find('=') + 1));
    return out;
}

struct Head {
    Routing routing;
    Way head;
    int slots;
};

void checkEveryType(const std::vector<std::string>& list, const std::vector<Head>& heads) {
    for (const Head& h : heads) {
        for (int position = 0; position < static_cast<int>(list.size()); ++position) {
            const std::string& type = list[static_cast<std::size_t>(position)];
            RecordingEffects fx;
            const Window prepared = designWindow(h.routing, h.head, type, fx);
            ASSERT_EQ(prepared.way(h.head).FilterTypeCombo.text, type);
            // The kind follows the name: a low-pass or high-pass type is
            // designed whatever the slope choice, a band-pass by the choice.
            const Side ownSide = type.find("Low") != std::string::npos    ? Side::Low
                                 : type.find("High") != std::string::npos ? Side::High
                                                                          : Side::None;
            const bool bandPass = type.find("Band") != std::string::npos;
            for (const Alignment& a : kAlignments) {
                for (const char* slopes : {"L", "H"}) {
                    const Side side = bandPass ? (std::string(slopes) == "L" ? Side::Low : Side::High) : ownSide;
                    Window w = prepared;
                    setDesign(w, h.head, a.design, a.ripple, "1000");
                    w.way(h.head).slopes = slopes;
                    markValueBoxes(w);
                    const auto before = valueBoxes(w);
                    ASSERT_TRUE(designFrequencyEnter(w, h.head, fx));
                    const std::vector<std::string> written = names(changedBoxes(before, valueBoxes(w)));
                    EXPECT_EQ(written,
                              expectedBoxes(list, position, h.head, h.slots, side, std::string(a.design) != "User"))
                        << routingName(h.routing) << " " << wayCode(h.head) << " \"" << type << "\" " << a.design << " "
                        << a.ripple << " slope " << slopes;
                }
            }
        }
    }
}

}  // namespace

TEST(DesignPlacement, SingleWayTypes) {
    checkEveryType(singleWayTypes(), {{Routing::None, LA, 1},
                                      {Routing::None, LB, 1},
                                      {Routing::None, LC, 1},
                                      {Routing::None, RA, 1},
                                      {Routing::None, RB, 1},
                                      {Routing::None, RC, 1}});
}

TEST(DesignPlacement, TwoWayTypes) {
    checkEveryType(twoWayTypes(),
                   {{Routing::AB, LA, 2}, {Routing::AB, RA, 2}, {Routing::BC, LB, 2}, {Routing::BC, RB, 2}});
}

TEST(DesignPlacement, ThreeWayTypes) {
    checkEveryType(threeWayTypes(), {{Routing::ABC, LA, 3}, {Routing::ABC, RA, 3}});
}
