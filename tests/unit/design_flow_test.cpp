// The design request flow: the alignment box, the Slope dialog and Enter in
// the design frequency box.
#include "design/design_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_support.h"
#include "model/layout.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

// The index is read from way LA of a fresh default window and then used for whichever way
// chooseAlignment is given, so it is right only while every way's alignment box lists the same
// entries in the same order.
int designPosition(const char* alignment) {
    return makeDefaultWindow().way(LA).FilterDesignCombo.indexOf(alignment);
}

// Chooses an alignment as the user does, through the box's reaction.
void chooseAlignment(Window& w, Way way, const char* alignment, Effects& fx) {
    // Going through selectFilterDesign rather than setting the box's text runs the box's reactions
    // as well, such as opening the Slope dialog for a band-pass or showing and hiding the design
    // controls, as the tests below rely on.
    selectFilterDesign(w, way, designPosition(alignment), fx);
}

// Flattens each message into "title: text" plus a marker for whether it used the Information icon,
// so a whole sequence of messages, icons included, can be compared with one EXPECT_EQ.
std::vector<std::string> shown(const std::vector<Message>& messages) {
    std::vector<std::string> lines;
    for (const Message& m : messages)
        lines.push_back(m.title + ": " + m.text + (m.icon == Icon::Information ? " (information)" : " (other icon)"));
    return lines;
}

// Types a design frequency and presses Enter.
bool enter(Window& w, Way way, const std::string& text, Effects& fx) {
    // The text is placed straight into the box before Enter is handled, so designFrequencyEnter
    // sees exactly the typed characters; its result is true when the entry was accepted and false
    // when it was refused.
    w.way(way).FilterDesignFreqText.text = text;
    return designFrequencyEnter(w, way, fx);
}

}  // namespace

// Two kinds of refusal: text that is not plain digits gets the "Wrong argument" error, while
// digits outside 45 to 25000 get the range warning. Empty text and a number too long for any
// integer type both count as out of range rather than as wrong.
TEST(DesignFlow, RefusedEntriesChangeNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    const char* const wrong =
        "Error: Wrong argument: the design Frequency of Way A Left takes whole hertz from 45 to 25000 (digits only). "
        "(information)";
    const char* const range = "Warning: Argument out of range (information)";
    const Case cases[] = {
        {"1k", wrong},
        {"300.5", wrong},
        {"-300", wrong},
        {"+300", wrong},
        {" 300", wrong},
        {"300 ", wrong},
        {"3e3", wrong},
        {"40", range},
        {"44", range},
        {"", range},
        {"0", range},
        {"25001", range},
        {"99999999999999999999999", range},
    };
    for (const Case& c : cases) {
        // A fresh window and recorder for every case, so a refusal cannot leave state behind that
        // makes the next case pass.
        RecordingEffects fx;
        Window w = designWindow(Routing::None, LA, "LowPass 12dB/Oct", fx);
        chooseAlignment(w, LA, "Butterworth", fx);
        // With plots shown, a refusal that still redrew them would show up in plotRefreshes.
        w.plotsChecked = true;
        // Messages raised while the window was prepared and the alignment chosen are dropped, so
        // only Enter's own message is compared.
        fx.messages.clear();
        const auto before = valueBoxes(w);
        EXPECT_FALSE(enter(w, LA, c.text, fx)) << c.text;
        EXPECT_EQ(shown(fx.messages), std::vector<std::string>{c.message}) << c.text;
        // A refused entry is left in the box as typed, not cleared and not rounded.
        EXPECT_EQ(w.way(LA).FilterDesignFreqText.text, c.text);
        EXPECT_EQ(valueBoxes(w), before) << c.text;
        EXPECT_EQ(fx.plotRefreshes, 0) << c.text;
    }
}

// On "Flat" nothing is designed, so Enter only rounds to the potentiometer grid.
TEST(DesignFlow, EnterRoundsTheDesignFrequencyToTheGrid) {
    struct Case {
        const char* typed;
        const char* rounded;
    };
    // Each typed value is replaced by the frequency its potentiometer tap realizes: 1000 gives
    // 1006 and 3000 gives 3018. 20000 and 25000 both give 22636 because they map to the same top
    // tap. Leading zeros are accepted and dropped, so "000300" becomes "300".
    const Case cases[] = {{"45", "45"},      {"300", "300"},     {"1000", "1006"},   {"3000", "3018"},
                          {"10000", "9054"}, {"20000", "22636"}, {"25000", "22636"}, {"000300", "300"}};
    for (const Case& c : cases) {
        RecordingEffects fx;
        Window w = designWindow(Routing::None, LA, "Flat", fx);
        chooseAlignment(w, LA, "Bessel", fx);
        w.plotsChecked = true;
        fx.messages.clear();
        const auto before = valueBoxes(w);
        EXPECT_TRUE(enter(w, LA, c.typed, fx)) << c.typed;
        EXPECT_EQ(w.way(LA).FilterDesignFreqText.text, c.rounded);
        EXPECT_EQ(valueBoxes(w), before) << c.typed;
        EXPECT_EQ(shown(fx.messages), std::vector<std::string>{});
        // Plots are shown here, so zero refreshes proves that rounding alone triggers no redraw.
        EXPECT_EQ(fx.plotRefreshes, 0) << "no design ran";
    }
}

// A 12 dB/Oct Butterworth low-pass uses one SVF section with Q 0.707. Its frequency box holds 1006
// instead of the typed 1000, so the design runs on the rounded value.
TEST(DesignFlow, DesignUsesTheRoundedFrequency) {
    RecordingEffects fx;
    Window w = designWindow(Routing::None, LA, "LowPass 12dB/Oct", fx);
    chooseAlignment(w, LA, "Butterworth", fx);
    markValueBoxes(w);
    const auto before = valueBoxes(w);
    ASSERT_TRUE(enter(w, LA, "1000", fx));
    EXPECT_EQ(w.way(LA).FilterDesignFreqText.text, "1006");
    EXPECT_EQ(changedBoxes(before, valueBoxes(w)),
              (std::vector<std::string>{"LA.SVF1FreqValue=1006", "LA.SVF1QValue=0.707"}));
}

TEST(DesignFlow, PlotsFollowADesignOnlyWhenShown) {
    // The refresh count follows the checkbox: one redraw when plots are shown and none when they
    // are hidden.
    for (bool shown : {false, true}) {
        RecordingEffects fx;
        Window w = designWindow(Routing::None, LB, "HighPass 24dB/Oct", fx);
        chooseAlignment(w, LB, "Bessel", fx);
        w.plotsChecked = shown;
        ASSERT_TRUE(enter(w, LB, "300", fx));
        EXPECT_EQ(fx.plotRefreshes, shown ? 1 : 0);
    }
}

// Choosing an alignment on a band-pass opens the Slope dialog and records the asking way as
// Originator. Confirming with low-pass unselected stores "H", so only the high side's SVF2 is
// designed: 300 Hz Bessel gives 288 Hz at Q 0.577. Reopening and choosing low-pass stores "L" and
// designs SVF1 at 311 Hz instead.
TEST(DesignFlow, BandPassSideComesFromTheSlopeDialog) {
    RecordingEffects fx;
    Window w = designWindow(Routing::None, LA, "BandPass 12-12dB/Oct", fx);
    chooseAlignment(w, LA, "Bessel", fx);
    EXPECT_TRUE(w.slope.shown);
    EXPECT_EQ(w.Originator, "LA");

    w.slope.lowPassSelected = false;
    slopeConfirm(w);
    EXPECT_FALSE(w.slope.shown);
    EXPECT_EQ(w.way(LA).slopes, "H");
    markValueBoxes(w);
    auto before = valueBoxes(w);
    ASSERT_TRUE(enter(w, LA, "300", fx));
    EXPECT_EQ(changedBoxes(before, valueBoxes(w)),
              (std::vector<std::string>{"LA.SVF2FreqValue=288", "LA.SVF2QValue=0.577"}));

    chooseAlignment(w, LA, "Bessel", fx);
    EXPECT_TRUE(w.slope.shown);
    w.slope.lowPassSelected = true;
    slopeConfirm(w);
    EXPECT_EQ(w.way(LA).slopes, "L");
    markValueBoxes(w);
    before = valueBoxes(w);
    ASSERT_TRUE(enter(w, LA, "300", fx));
    EXPECT_EQ(changedBoxes(before, valueBoxes(w)),
              (std::vector<std::string>{"LA.SVF1FreqValue=311", "LA.SVF1QValue=0.577"}));
}

// With the dialog left open, slopes stays empty and the high side is designed. For 18 dB/Oct that
// is the odd one-pole HP box at 258 plus one SVF section at 236 Hz with Q 0.691.
TEST(DesignFlow, AnUnconfirmedSlopeDesignsTheHighPassSide) {
    RecordingEffects fx;
    Window w = designWindow(Routing::None, LB, "BandPass 18-18dB/Oct", fx);
    chooseAlignment(w, LB, "Bessel", fx);
    EXPECT_TRUE(w.slope.shown);  // left open, never confirmed
    markValueBoxes(w);
    const auto before = valueBoxes(w);
    ASSERT_TRUE(enter(w, LB, "300", fx));
    EXPECT_EQ(changedBoxes(before, valueBoxes(w)),
              (std::vector<std::string>{"LB.HPFreqValue=258", "LB.SVF2FreqValue=236", "LB.SVF2QValue=0.691"}));
    EXPECT_EQ(w.way(LB).slopes, "");
}

// Only a band-pass type, "+ Shelving" variants included, combined with an alignment other than
// User opens the dialog. Originator is set only in the cases that open it.
TEST(DesignFlow, OnlyABandPassWithAnAlignmentOpensTheSlopeDialog) {
    struct Case {
        const char* type;
        const char* alignment;
        bool opens;
    };
    const Case cases[] = {
        {"BandPass 6-6dB/Oct", "Bessel", true},
        {"BandPass 12-12dB/Oct + Shelving", "Chebishev", true},
        {"BandPass 6-6dB/Oct", "User", false},
        {"LowPass 24dB/Oct", "Bessel", false},
        {"HighPass 12dB/Oct + Shelving", "Bessel", false},
        {"Shelving", "Butterworth", false},
        {"Flat", "Bessel", false},
    };
    for (const Case& c : cases) {
        RecordingEffects fx;
        Window w = designWindow(Routing::None, LC, c.type, fx);
        chooseAlignment(w, LC, c.alignment, fx);
        EXPECT_EQ(w.slope.shown, c.opens) << c.type << " / " << c.alignment;
        EXPECT_EQ(w.Originator, c.opens ? "LC" : "") << c.type << " / " << c.alignment;
    }
}

// Chebishev shows both the frequency box and the ripple box. Switching to User hides them again.
TEST(DesignFlow, ChoosingAnAlignmentLaysTheDesignControlsOut) {
    RecordingEffects fx;
    Window w = designWindow(Routing::None, LA, "BandPass 6-6dB/Oct", fx);
    chooseAlignment(w, LA, "Chebishev", fx);
    EXPECT_TRUE(w.way(LA).FilterDesignFreqText.visible);
    EXPECT_TRUE(w.way(LA).RippleCombo.visible);
    // The dialog is closed by hand first, so the next check proves that choosing User does not
    // open it.
    w.slope.shown = false;
    chooseAlignment(w, LA, "User", fx);
    EXPECT_FALSE(w.slope.shown);
    EXPECT_FALSE(w.way(LA).FilterDesignFreqText.visible);
    EXPECT_FALSE(w.way(LA).RippleCombo.visible);
}

// Originator is overwritten by the latest way that asks, so confirming stores the choice only on
// LB. Leaving lowPassSelected untouched here stores "L".
TEST(DesignFlow, TheSlopeChoiceBelongsToTheLastWayThatAsked) {
    RecordingEffects fx;
    Window w = freshWindow(fx);  // ways B of both sides are band-passes
    selectFilterType(w, LA, w.way(LA).FilterTypeCombo.indexOf("BandPass 12-12dB/Oct"), fx);
    chooseAlignment(w, LA, "Bessel", fx);
    chooseAlignment(w, LB, "Bessel", fx);
    EXPECT_EQ(w.Originator, "LB");
    slopeConfirm(w);
    EXPECT_EQ(w.way(LB).slopes, "L");
    EXPECT_EQ(w.way(LA).slopes, "");

    // Changing the type afterwards keeps the choice and asks nothing.
    selectFilterType(w, LB, w.way(LB).FilterTypeCombo.indexOf("BandPass 18-12dB/Oct"), fx);
    EXPECT_FALSE(w.slope.shown);
    EXPECT_EQ(w.way(LB).slopes, "L");
}

// With no Originator recorded, confirming still closes the dialog but writes a slope choice to no
// way.
TEST(DesignFlow, ConfirmingWithoutAnOriginatorStoresNothing) {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    w.slope.shown = true;
    slopeConfirm(w);
    EXPECT_FALSE(w.slope.shown);
    for (Way way : kAllWays) EXPECT_EQ(w.way(way).slopes, "");
}

// The routing decides which ways the head's chain spans, and the sections fill slots from the head
// onwards. At 300 Hz, which the grid realizes exactly, a 36 dB/Oct Butterworth puts Q 0.518 and
// 0.707 on the head way and 1.932 on the next way's SVF1. A 60 dB/Oct design runs over all three
// ways.
TEST(DesignFlow, EnterDispatchesByRouting) {
    struct Case {
        Routing routing;
        Way way;
        const char* type;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        // Way A stands alone while way B takes the main input.
        {Routing::BC,
         LA,
         "LowPass 24dB/Oct",
         {"LA.SVF1FreqValue=300", "LA.SVF1QValue=0.541", "LA.SVF2FreqValue=300", "LA.SVF2QValue=1.307"}},
        {Routing::AB,
         LA,
         "LowPass 36dB/Oct",
         {"LA.SVF1FreqValue=300", "LA.SVF1QValue=0.518", "LA.SVF2FreqValue=300", "LA.SVF2QValue=0.707",
          "LB.SVF1FreqValue=300", "LB.SVF1QValue=1.932"}},
        {Routing::ABC,
         RA,
         "HighPass 60dB/Oct",
         {"RA.SVF1FreqValue=300", "RA.SVF1QValue=0.506", "RA.SVF2FreqValue=300", "RA.SVF2QValue=0.561",
          "RB.SVF1FreqValue=300", "RB.SVF1QValue=0.707", "RB.SVF2FreqValue=300", "RB.SVF2QValue=1.101",
          "RC.SVF1FreqValue=300", "RC.SVF1QValue=3.196"}},
        {Routing::BC,
         RB,
         "HighPass 36dB/Oct",
         {"RB.SVF1FreqValue=300", "RB.SVF1QValue=0.518", "RB.SVF2FreqValue=300", "RB.SVF2QValue=0.707",
          "RC.SVF1FreqValue=300", "RC.SVF1QValue=1.932"}},
        // Way C always stands alone.
        {Routing::AB, LC, "HighPass 12dB/Oct", {"LC.SVF1FreqValue=300", "LC.SVF1QValue=0.707"}},
    };
    for (const Case& c : cases) {
        RecordingEffects fx;
        Window w = designWindow(c.routing, c.way, c.type, fx);
        chooseAlignment(w, c.way, "Butterworth", fx);
        markValueBoxes(w);
        const auto before = valueBoxes(w);
        ASSERT_TRUE(enter(w, c.way, "300", fx));
        EXPECT_EQ(changedBoxes(before, valueBoxes(w)), c.writes) << routingName(c.routing) << " " << c.type;
    }
}

// A linked way's design box is hidden; if Enter reaches it all the same it
// designs nothing, since the way has no type of its own.
TEST(DesignFlow, ALinkedWayDesignsNothing) {
    RecordingEffects fx;
    Window w = designWindow(Routing::ABC, LA, "LowPass 72dB/Oct", fx);
    // Enter is accepted on a linked way, yet no value box changes, because the design comes from
    // the head's type.
    for (Way way : {LB, LC}) {
        setDesign(w, way, "Butterworth", "0.5", "");
        markValueBoxes(w);
        const auto before = valueBoxes(w);
        EXPECT_TRUE(enter(w, way, "1000", fx));
        EXPECT_EQ(valueBoxes(w), before) << wayCode(way);
    }
}

TEST(DesignFlow, LinkedChannelsDesignTheLeftWaysOnly) {
    RecordingEffects fx;
    Window w = freshWindow(fx);  // channels linked
    selectFilterType(w, LA, w.way(LA).FilterTypeCombo.indexOf("LowPass 30dB/Oct"), fx);
    chooseAlignment(w, LA, "Chebishev", fx);
    markValueBoxes(w);
    const auto before = valueBoxes(w);
    ASSERT_TRUE(enter(w, LA, "1000", fx));
    // Every changed box name must start with "LA": the right ways are neither designed nor copied
    // at this stage.
    for (const std::string& written : changedBoxes(before, valueBoxes(w))) EXPECT_EQ(written.substr(0, 2), "LA");
    EXPECT_EQ(w.way(LA).LPFreqValue.text, "364");  // floor(1006 x 0.3623)
}

TEST(DesignFlow, NothingIsSentToTheDevice) {
    RecordingEffects fx;
    Window w = designWindow(Routing::AB, LA, "BandPass 30-30dB/Oct", fx);
    // A port name is set so that the window behaves as if a device were connected. Any command the
    // design flow sent would then be recorded in fx.commands.
    w.Used_COM = "COM 3";
    fx.commands.clear();  // those the routing sent while the window was set up
    chooseAlignment(w, LA, "Bessel", fx);
    w.slope.lowPassSelected = false;
    slopeConfirm(w);
    ASSERT_TRUE(enter(w, LA, "300", fx));
    // "30" is below 45, so it is refused, and the refusal must send nothing either.
    EXPECT_FALSE(enter(w, LA, "30", fx));
    EXPECT_TRUE(fx.commands.empty());
}

// Linkwitz-Riley writes the squared Butterworth sections, all at the design
// frequency, in ascending Q on consecutive slots; the one-pole boxes stay.
TEST(DesignFlow, LinkwitzRileyPlacesItsSectionsLikeTheOtherAlignments) {
    struct Case {
        Routing routing;
        Way head;
        const char* type;
        const char* slope;
        std::vector<std::string> changed;
    };
    // Worked placements: 12 dB/Oct is one section at Q 0.500, and 24 dB/Oct is two at 0.707. 36
    // dB/Oct over A+B gives 0.500 and 1.000 on LA and 1.000 on LB's SVF1. 72 dB/Oct over three
    // ways pairs 0.518, 0.707 and 1.932, two of each.
    const Case cases[] = {
        {Routing::None, LA, "LowPass 12dB/Oct", "", {"LA.SVF1FreqValue=1006", "LA.SVF1QValue=0.500"}},
        {Routing::None,
         LC,
         "HighPass 24dB/Oct",
         "",
         {"LC.SVF1FreqValue=1006", "LC.SVF1QValue=0.707", "LC.SVF2FreqValue=1006", "LC.SVF2QValue=0.707"}},
        {Routing::None, LB, "BandPass 12-12dB/Oct", "H", {"LB.SVF2FreqValue=1006", "LB.SVF2QValue=0.500"}},
        {Routing::AB,
         LA,
         "LowPass 36dB/Oct",
         "",
         {"LA.SVF1FreqValue=1006", "LA.SVF1QValue=0.500", "LA.SVF2FreqValue=1006", "LA.SVF2QValue=1.000",
          "LB.SVF1FreqValue=1006", "LB.SVF1QValue=1.000"}},
        {Routing::ABC,
         LA,
         "HighPass 72dB/Oct",
         "",
         {"LA.SVF1FreqValue=1006", "LA.SVF1QValue=0.518", "LA.SVF2FreqValue=1006", "LA.SVF2QValue=0.518",
          "LB.SVF1FreqValue=1006", "LB.SVF1QValue=0.707", "LB.SVF2FreqValue=1006", "LB.SVF2QValue=0.707",
          "LC.SVF1FreqValue=1006", "LC.SVF1QValue=1.932", "LC.SVF2FreqValue=1006", "LC.SVF2QValue=1.932"}},
        // The high-pass side of a band-pass starts after the low-pass side's sections.
        {Routing::AB, LA, "BandPass 12-24dB/Oct", "H", {"LB.SVF1FreqValue=1006", "LB.SVF1QValue=0.500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RecordingEffects fx;
        Window w = designWindow(c.routing, c.head, c.type, fx);
        chooseAlignment(w, c.head, "Linkwitz-Riley", fx);
        // The slope choice is set directly instead of through the dialog, which the Linkwitz-Riley
        // choice on a band-pass would otherwise open.
        w.way(c.head).slopes = c.slope;
        fx.messages.clear();
        markValueBoxes(w);
        const auto before = valueBoxes(w);
        ASSERT_TRUE(enter(w, c.head, "1000", fx));
        EXPECT_EQ(changedBoxes(before, valueBoxes(w)), c.changed);
        EXPECT_EQ(shown(fx.messages), std::vector<std::string>{});
    }
}

// An odd slope has no Linkwitz-Riley form: refused with a message, and
// nothing changes, the design frequency box included.
TEST(DesignFlow, LinkwitzRileyRefusesAnOddSlope) {
    struct Case {
        Routing routing;
        const char* type;
        const char* slope;
    };
    const Case cases[] = {
        {Routing::None, "LowPass 6dB/Oct", ""},       {Routing::None, "HighPass 18dB/Oct", ""},
        {Routing::None, "BandPass 18-12dB/Oct", "H"},  // the high side is 18 dB/Oct
        {Routing::None, "BandPass 12-18dB/Oct", "L"},  // the low side is 18 dB/Oct
        {Routing::AB, "LowPass 42dB/Oct", ""},        {Routing::ABC, "HighPass 78dB/Oct", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RecordingEffects fx;
        Window w = designWindow(c.routing, LA, c.type, fx);
        chooseAlignment(w, LA, "Linkwitz-Riley", fx);
        w.way(LA).slopes = c.slope;
        w.plotsChecked = true;
        fx.messages.clear();
        const auto before = valueBoxes(w);
        EXPECT_FALSE(enter(w, LA, "1000", fx));
        EXPECT_EQ(shown(fx.messages),
                  std::vector<std::string>{std::string("Error: ") + kOddLinkwitzRiley + " (information)"});
        EXPECT_EQ(valueBoxes(w), before);
        // Unlike a successful design, the refusal does not round the box: it still reads "1000",
        // not 1006.
        EXPECT_EQ(w.way(LA).FilterDesignFreqText.text, "1000");
        EXPECT_EQ(fx.plotRefreshes, 0);
    }
    // The other side of the same band-pass is even and designs.
    RecordingEffects fx;
    Window w = designWindow(Routing::None, LA, "BandPass 18-12dB/Oct", fx);
    chooseAlignment(w, LA, "Linkwitz-Riley", fx);
    w.way(LA).slopes = "L";
    EXPECT_TRUE(enter(w, LA, "1000", fx));
    // With "L" the 12 dB/Oct low side is designed. Its single Linkwitz-Riley section has Q 0.500.
    EXPECT_EQ(w.way(LA).SVF1QValue.text, "0.500");
}
