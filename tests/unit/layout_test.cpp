// Which sections, notch checks, captions and chain controls each filter type
// and routing show.
#include <gtest/gtest.h>

#include <span>

#include "model/catalogue.h"
#include "model/layout.h"
#include "test_support.h"
#include "type_tables.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

// Each test gets a fresh default window whose handlers report to a recording effects object.
class Layout : public ::testing::Test {
protected:
    // fx is declared before w because members are initialized in declaration order, and w's
    // initializer uses fx.
    RecordingEffects fx;
    Window w = freshWindow(fx);
};

// The single-way table: one-pole low-pass, one-pole high-pass, SVF 1, SVF 2,
// Notch 1, Notch 2 for every position of the single-way list.
const Seen kSingleWay[30] = {
    {1, 0, 0, 0, 1, 1}, {0, 0, 1, 0, 1, 0}, {1, 0, 1, 0, 1, 0}, {0, 0, 1, 1, 0, 0}, {1, 0, 1, 1, 0, 0},
    {0, 1, 0, 0, 1, 1}, {0, 0, 1, 0, 1, 0}, {0, 1, 1, 0, 1, 0}, {0, 0, 1, 1, 0, 0}, {0, 1, 1, 1, 0, 0},
    {1, 1, 0, 0, 1, 1}, {0, 1, 1, 0, 1, 0}, {1, 1, 1, 0, 1, 0}, {0, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 0, 0},
    {1, 0, 1, 0, 1, 0}, {0, 0, 1, 1, 0, 0}, {1, 0, 1, 1, 0, 0}, {1, 1, 1, 0, 1, 0}, {0, 1, 1, 1, 0, 0},
    {1, 1, 1, 1, 0, 0}, {1, 0, 1, 1, 0, 0}, {1, 1, 1, 1, 0, 0}, {1, 1, 0, 0, 1, 1}, {1, 1, 1, 0, 1, 0},
    {1, 1, 1, 1, 0, 0}, {1, 1, 1, 0, 1, 0}, {1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 1, 1},
};

}  // namespace

TEST_F(Layout, SingleWayTableOnEveryWayOfBothChannels) {
    // Unlinking first lets the right-channel ways take types of their own, so every way in
    // kAllWays can be checked.
    unlink(w);
    for (Way way : kAllWays) {
        for (int position = 0; position < 30; ++position) {
            // Each of the 30 positions is selected in turn on the same way, so a section that one
            // type shows and the next should hide is caught too.
            selectFilterType(w, way, position, fx);
            EXPECT_EQ(seen(w.way(way)), kSingleWay[position])
                << wayCode(way) << " " << singleWayTypes()[position] << ": " << describe(seen(w.way(way)));
        }
    }
}

TEST_F(Layout, DefaultWindowShowsTheDefaultTypes) {
    // The default window's ways match single-way rows 0, 10 and 5.
    EXPECT_EQ(seen(w.way(LA)), kSingleWay[0]);
    EXPECT_EQ(seen(w.way(LB)), kSingleWay[10]);
    EXPECT_EQ(seen(w.way(LC)), kSingleWay[5]);
    // A fresh window is linked, so its right-channel frames stay hidden.
    for (Way way : {RA, RB, RC}) EXPECT_FALSE(w.way(way).Frame.visible);
}

TEST_F(Layout, TellingRowsOfTheChains) {
    struct Case {
        Routing routing;
        int position;
        std::vector<Seen> slots;
    };
    const Seen svf12{0, 0, 1, 1, 0, 0}, svf1n1{0, 0, 1, 0, 1, 0};
    const std::vector<Case> cases = {
        {Routing::AB, 0, {svf12, svf1n1}},
        {Routing::AB, 1, {{1, 0, 1, 1, 0, 0}, svf1n1}},
        {Routing::AB, 37, {{1, 0, 0, 0, 1, 1}, {1, 1, 0, 0, 1, 1}}},
        {Routing::AB, 42, {{1, 1, 1, 1, 0, 0}, svf1n1}},
        {Routing::AB, 38, {{1, 1, 1, 0, 1, 0}, {1, 1, 0, 0, 1, 1}}},
        {Routing::AB, 100, {{1, 1, 1, 1, 0, 0}, {1, 1, 1, 0, 0, 0}}},
        {Routing::AB, 105, {{0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1}}},
        {Routing::BC, 100, {{1, 1, 1, 1, 0, 0}, {1, 1, 1, 0, 0, 0}}},
        {Routing::BC, 37, {{1, 0, 0, 0, 1, 1}, {1, 1, 0, 0, 1, 1}}},
        {Routing::ABC, 0, {svf12, svf12, svf1n1}},
        {Routing::ABC, 47, {{1, 1, 1, 1, 0, 0}, svf12, svf1n1}},
        {Routing::ABC, 51, {{1, 1, 1, 1, 0, 0}, svf12, svf12}},
    };
    unlink(w);
    for (const Case& c : cases) {
        route(w, c.routing, fx);
        // A B+C chain starts at letter 1, way B. The other routings start their chains at way A.
        const int head = c.routing == Routing::BC ? 1 : 0;
        for (int side = 0; side < 2; ++side) {
            selectFilterType(w, wayAt(side, head), c.position, fx);
            for (std::size_t slot = 0; slot < c.slots.size(); ++slot) {
                // The slot-th expected row belongs to the way that many letters after the chain's
                // head, on the same side.
                const Way way = wayAt(side, head + static_cast<int>(slot));
                EXPECT_EQ(seen(w.way(way)), c.slots[slot])
                    << routingName(c.routing) << " position " << c.position << " " << wayCode(way) << ": "
                    << describe(seen(w.way(way)));
            }
        }
    }
}

namespace {

// What one way shows, in the notation of type_tables.h.
std::string sectionsShown(const WayPanel& p) {
    std::vector<std::string> shown;
    // Two visible one-pole values count as a single shelving section only when both carry shelving
    // captions. Otherwise each is reported on its own.
    const bool shelvingPair = p.LPFreqValue.visible && p.HPFreqValue.visible &&
                              p.LPFLabel.caption == caption::kShelvingLow &&
                              p.HPFLabel.caption == caption::kShelvingHigh;
    if (shelvingPair) {
        shown.push_back("Shelv");
    } else {
        // A "?" marks a visible section whose caption is not its one-pole caption, so a wrong
        // caption shows up in the compared text.
        if (p.LPFreqValue.visible) shown.push_back(p.LPFLabel.caption == caption::kOnePoleLow ? "LP" : "LP?");
        if (p.HPFreqValue.visible) shown.push_back(p.HPFLabel.caption == caption::kOnePoleHigh ? "HP" : "HP?");
    }
    // Names an SVF "lo" or "hi" only when its frequency label and Q label both agree on the side.
    // A mixed pair gives "?".
    auto svf = [&](const char* name, const Control& value, const Control& label, const Control& qLabel) {
        if (!value.visible) return;
        std::string side = "?";
        if (label.caption == caption::kTwoPoleLow && qLabel.caption == caption::kTwoPoleLowQ) side = "lo";
        if (label.caption == caption::kTwoPoleHigh && qLabel.caption == caption::kTwoPoleHighQ) side = "hi";
        shown.push_back(name + side);
    };
    svf("S1", p.SVF1FreqValue, p.SVF1FreqLabel, p.SVF1QLabel);
    svf("S2", p.SVF2FreqValue, p.SVF2FreqLabel, p.SVF2QLabel);
    if (p.Notch1Check.visible) shown.push_back("N1");
    if (p.Notch2Check.visible) shown.push_back("N2");
    std::string text;
    for (const std::string& s : shown) text += (text.empty() ? "" : " ") + s;
    // "-" stands for a way that shows no section at all.
    return text.empty() ? "-" : text;
}

// Chooses the written-out table by comparing the list's address with the catalogue's lists. Any
// other list falls back to the single-way rows, and the size check in the test catches a wrong
// pick.
std::span<const TypeRow> rowsOf(const std::vector<std::string>* list) {
    if (list == &twoWayTypes()) return kTwoWayRows;
    if (list == &threeWayTypes()) return kThreeWayRows;
    return kSingleWayRows;
}

}  // namespace

// Every type of every list in every routing, on both channels, against its
// written-out row: sections, their roles and the notch check boxes.
TEST_F(Layout, EveryTypeInEveryRoutingShowsItsWrittenOutSections) {
    unlink(w);
    for (Routing routing : {Routing::None, Routing::AB, Routing::BC, Routing::ABC}) {
        route(w, routing, fx);
        for (int side = 0; side < 2; ++side) {
            // headLetters gives the letter of each chain head in the routing. chainPlace then
            // tells which type list that head offers and how many ways its chain spans.
            for (int headLetter : headLetters(routing)) {
                const Way head = wayAt(side, headLetter);
                const ChainPlace place = chainPlace(routing, head);
                const std::span<const TypeRow> rows = rowsOf(place.list);
                ASSERT_EQ(place.list->size(), rows.size());
                for (int position = 0; position < static_cast<int>(rows.size()); ++position) {
                    selectFilterType(w, head, position, fx);
                    const TypeRow& row = rows[static_cast<std::size_t>(position)];
                    SCOPED_TRACE(std::string(routingName(routing)) + " " + std::string(wayCode(head)) + " " + row.name);
                    // The type combo must show the row's name, which proves that position and row
                    // refer to the same type.
                    ASSERT_EQ(w.way(head).FilterTypeCombo.text, row.name);

                    std::vector<const WayPanel*> ways;
                    for (int slot = 0; slot < place.slots; ++slot) ways.push_back(&w.way(wayAt(side, headLetter + slot)));
                    std::string shown;
                    // The chain's ways are joined with " | ", in letter order, to match the
                    // notation of the rows.
                    for (const WayPanel* p : ways) shown += (shown.empty() ? "" : " | ") + sectionsShown(*p);
                    EXPECT_EQ(shown, row.sections);

                    for (std::size_t slot = 0; slot < ways.size(); ++slot) {
                        const WayPanel& p = *ways[slot];
                        // A one-pole pair that is not a shelving section is captioned as
                        // one-pole sections, even while hidden (the other slots of the
                        // three-way chain are never shown and keep theirs).
                        const bool shelvingCaptions = p.LPFLabel.caption == caption::kShelvingLow;
                        // Shelving captions always come as a pair, low on one label and high on
                        // the other.
                        EXPECT_EQ(shelvingCaptions, p.HPFLabel.caption == caption::kShelvingHigh) << "slot " << slot;
                        if (!shelvingCaptions && (place.slots < 3 || slot == 0)) {
                            EXPECT_EQ(p.LPFLabel.caption, caption::kOnePoleLow) << "slot " << slot;
                            EXPECT_EQ(p.HPFLabel.caption, caption::kOnePoleHigh) << "slot " << slot;
                        }
                        // A free SVF carries the caption of the notch it can serve as.
                        if (p.Notch2Check.visible) {
                            // With both notch checks offered, SVF 1 is captioned for notch 1 and
                            // SVF 2 for notch 2. With only notch 1, SVF 2 is the one that serves
                            // it.
                            EXPECT_EQ(p.SVF1FreqLabel.caption, caption::kNotch1Freq) << "slot " << slot;
                            EXPECT_EQ(p.SVF2FreqLabel.caption, caption::kNotch2Freq) << "slot " << slot;
                        } else if (p.Notch1Check.visible) {
                            EXPECT_EQ(p.SVF2FreqLabel.caption, caption::kNotch1Freq) << "slot " << slot;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(Layout, FrameCaptionsAndChainControlsByRouting) {
    struct Case {
        Routing routing;
        const char* linked[3];
        const char* left[3];
        const char* right[3];
        bool bHead, cHead;
    };
    const Case cases[] = {
        {Routing::None, {"Way A", "Way B", "Way C"}, {"Way A Left", "Way B Left", "Way C Left"},
         {"Way A Right", "Way B Right", "Way C Right"}, true, true},
        {Routing::AB, {"Way A+B", "(Linked to A)", "Way C"}, {"Way A+B Left", "(Linked to A Left)", "Way C Left"},
         {"Way A+B Right", "(Linked to A Right)", "Way C Right"}, false, true},
        {Routing::BC, {"Way A", "Way B+C", "(Linked to B)"}, {"Way A Left", "Way B+C Left", "(Linked to B Left)"},
         {"Way A Right", "Way B+C Right", "(Linked to B Right)"}, true, false},
        {Routing::ABC, {"Way A+B+C", "(Linked to A)", "(Linked to B)"},
         {"Way A+B+C Left", "(Linked to A Left)", "(Linked to B Left)"},
         {"Way A+B+C Right", "(Linked to A Right)", "(Linked to B Right)"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(routingName(c.routing));
        // The linked window is checked on side 0 only, since its right frames are hidden. The
        // unlinked window is checked on both sides.
        Window linked = freshWindow(fx);
        route(linked, c.routing, fx);
        for (int letter = 0; letter < 3; ++letter) EXPECT_EQ(linked.way(wayAt(0, letter)).Frame.caption, c.linked[letter]);

        Window both = freshWindow(fx);
        unlink(both);
        route(both, c.routing, fx);
        for (int side = 0; side < 2; ++side) {
            for (int letter = 0; letter < 3; ++letter) {
                const WayPanel& p = both.way(wayAt(side, letter));
                EXPECT_EQ(p.Frame.caption, (side == 0 ? c.left : c.right)[letter]);
                // Way A always heads a chain. B heads one unless it is routed into A, and C unless
                // it is routed into B.
                const bool head = letter == 0 || (letter == 1 ? c.bHead : c.cHead);
                for (const Control* control : {&p.FilterTypeLabel, &p.FilterTypeCombo, &p.FilterDesignLabel,
                                               &p.FilterDesignCombo, &p.ApplyButton})
                    EXPECT_EQ(control->visible, head) << wayCode(wayAt(side, letter));
                // The polarity is set at a chain's head, its gain on its last way.
                EXPECT_EQ(p.InvertCheck.visible, head);
                // Way C is always last. A is last when B heads its own chain, and B is last when C
                // does. For A+B, bHead is false, so A is not last and B is.
                const bool last = letter == 2 || (letter == 0 ? c.bHead : c.cHead);
                EXPECT_EQ(p.GainValue.visible, last);
                EXPECT_EQ(p.GainLabel.visible, last);
                if (!head) {
                    // A way inside a chain has its type combo emptied of both text and entries.
                    EXPECT_TRUE(p.FilterTypeCombo.text.empty());
                    EXPECT_TRUE(p.FilterTypeCombo.items.empty());
                }
            }
        }
    }
}

TEST_F(Layout, RightFramesHideWhileLinkedAndKeepTheirCaptions) {
    unlink(w);
    route(w, Routing::AB, fx);
    // The A+B routing set this right-side caption before the channels are linked again.
    ASSERT_EQ(w.way(RA).Frame.caption, "Way A+B Right");
    openConfiguration(w);
    w.config.ConfLinkChannelsCheck.checked = true;
    configOk(w);
    // Routing back to no chain while linked hides and disables the right frames but leaves their
    // captions as they were.
    route(w, Routing::None, fx);
    for (Way way : {RA, RB, RC}) {
        EXPECT_FALSE(w.way(way).Frame.visible);
        EXPECT_FALSE(w.way(way).Frame.enabled);
    }
    EXPECT_EQ(w.way(LA).Frame.caption, "Way A");
    EXPECT_EQ(w.way(RA).Frame.caption, "Way A+B Right");
}

TEST_F(Layout, ChainShowsHeadSectionsAndLastGain) {
    route(w, Routing::AB, fx);
    // The shelving pair shows on way A, and way B, the chain's last way, carries the gain.
    selectFilterType(w, LA, 42, fx);  // "LowPass 36dB/Oct + Shelving"
    EXPECT_EQ(seen(w.way(LA)), (Seen{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(seen(w.way(LB)), (Seen{0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(w.way(LA).LPFLabel.caption, caption::kShelvingLow);
    EXPECT_FALSE(w.way(LA).GainValue.visible);
    EXPECT_TRUE(w.way(LB).GainValue.visible);

    // At this order the pair moves to way B, while way A keeps its one-pole sections with one-pole
    // captions.
    selectFilterType(w, LA, 44, fx);  // "LowPass 42dB/Oct + Shelving": the pair moves to way B
    EXPECT_EQ(w.way(LA).LPFLabel.caption, caption::kOnePoleLow);
    EXPECT_TRUE(w.way(LA).LPFreqValue.visible);
    EXPECT_EQ(w.way(LB).LPFLabel.caption, caption::kShelvingLow);
    EXPECT_TRUE(w.way(LB).LPFreqValue.visible);
}

TEST_F(Layout, RoutingBackToMainInputRestoresWayBControls) {
    unlink(w);
    route(w, Routing::AB, fx);
    // The type combo gets its own entry back, and the other head controls show again.
    route(w, Routing::None, fx);
    for (Way way : {LB, RB}) {
        const WayPanel& p = w.way(way);
        EXPECT_TRUE(p.InvertCheck.visible);
        EXPECT_TRUE(p.FilterTypeCombo.visible);
        EXPECT_TRUE(p.FilterDesignCombo.visible);
        EXPECT_TRUE(p.ApplyButton.visible);
        EXPECT_EQ(p.FilterTypeCombo.text, "BandPass 6-6dB/Oct");
    }
}

TEST_F(Layout, DesignFrequencyAndRippleFollowAlignmentAndRouting) {
    w.way(LB).FilterDesignCombo.setListIndex(3);  // "Chebishev"
    // With B heading the B+C chain, Chebishev shows both a design frequency and a ripple. Once B
    // is linked into A, both are hidden.
    route(w, Routing::BC, fx);
    EXPECT_TRUE(w.way(LB).FilterDesignFreqText.visible);
    EXPECT_TRUE(w.way(LB).RippleCombo.visible);
    route(w, Routing::AB, fx);
    EXPECT_FALSE(w.way(LB).FilterDesignFreqText.visible);
    EXPECT_FALSE(w.way(LB).RippleCombo.visible);

    w.way(LA).FilterDesignCombo.setListIndex(2);  // "Butterworth": frequency, no ripple
    // Frame_Update is called to lay out the panel again after the design index changed directly.
    Frame_Update(w);
    EXPECT_TRUE(w.way(LA).FilterDesignFreqText.visible);
    EXPECT_FALSE(w.way(LA).RippleCombo.visible);
    EXPECT_FALSE(w.way(LC).FilterDesignFreqText.visible);  // "User"
}

TEST_F(Layout, FromThreeWayToTwoWayMovesTheDesignControls) {
    unlink(w);
    route(w, Routing::ABC, fx);
    // After input entry 0 is chosen for way C, the design combo shows on way C and no longer on
    // way B.
    selectConfigEntry(w, ConfigCombo::WayCIn, 0, fx);
    for (int side = 0; side < 2; ++side) {
        EXPECT_TRUE(w.way(wayAt(side, 2)).FilterDesignCombo.visible);
        EXPECT_FALSE(w.way(wayAt(side, 1)).FilterDesignCombo.visible);
    }
}

TEST_F(Layout, CaptionsOfShelvingComeAndGo) {
    selectFilterType(w, LA, 23, fx);  // "Shelving"
    EXPECT_EQ(w.way(LA).LPFLabel.caption, caption::kShelvingLow);
    EXPECT_EQ(w.way(LA).HPFLabel.caption, caption::kShelvingHigh);
    selectFilterType(w, LA, 0, fx);
    EXPECT_EQ(w.way(LA).LPFLabel.caption, caption::kOnePoleLow);
    EXPECT_EQ(w.way(LA).HPFLabel.caption, caption::kOnePoleHigh);

    selectFilterType(w, LA, 23, fx);
    route(w, Routing::ABC, fx);
    // Leaving shelving for a type in the three-way list still gives the one-pole captions back.
    selectFilterType(w, LA, 1, fx);  // "LowPass 66dB/Oct"
    EXPECT_TRUE(w.way(LA).LPFreqValue.visible);
    EXPECT_EQ(w.way(LA).LPFLabel.caption, caption::kOnePoleLow);
}

TEST_F(Layout, SteepHighSideOfABandPassOnOneWay) {
    selectFilterType(w, LA, 22, fx);  // "BandPass 30-6dB/Oct"
    const WayPanel& p = w.way(LA);
    // Both SVFs are captioned as two-pole high sections, which gives the steep high side.
    EXPECT_EQ(seen(p), (Seen{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(p.SVF1FreqLabel.caption, caption::kTwoPoleHigh);
    EXPECT_EQ(p.SVF2FreqLabel.caption, caption::kTwoPoleHigh);
}
