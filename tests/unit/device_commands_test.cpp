// The command texts, the side letter and the path word.
#include <gtest/gtest.h>

#include "device/commands.h"
#include "device_support.h"
#include "model/catalogue.h"
#include "model/layout.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

// Path, Link Channels: the three ways the channels can stand.
enum class Mode { Mono, Unlinked, Linked };

// Mono is entry 1 of the Path list and both other modes are entry 0; Link Channels is checked only
// for Linked, and configOk then applies both settings to the window.
void setMode(Window& w, Mode mode, Effects& fx) {
    selectConfigEntry(w, ConfigCombo::Path, mode == Mode::Mono ? 1 : 0, fx);
    w.config.ConfLinkChannelsCheck.checked = mode == Mode::Linked;
    configOk(w);
}

// Builds a detached copy of way A Left's panel from a fresh window and shows only the sections
// asked for. A null svf1Caption hides SVF 1, SVF 2 is always hidden and All-pass is always off, so
// the path word depends only on the arguments.
WayPanel panelShowing(bool lp, bool hp, const char* lpCaption, const char* svf1Caption, bool inverted = false) {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    WayPanel p = w.way(LA);
    p.LPFreqValue.visible = p.LPFLabel.visible = lp;
    p.HPFreqValue.visible = p.HPFLabel.visible = hp;
    p.LPFLabel.caption = lpCaption;
    showSvf1(p, svf1Caption != nullptr);
    if (svf1Caption) p.SVF1FreqLabel.caption = svf1Caption;
    showSvf2(p, false);
    p.InvertCheck.checked = inverted;
    p.AllPassCheck.checked = false;
    return p;
}

}  // namespace

// Each case gives the word with polarity normal and inverted; the inverted words differ only in
// the top digit.
TEST(DeviceCommands, PathWordsOfTheWorkedExamples) {
    struct Case {
        bool lp, hp;
        const char* lpCaption;
        const char* svf1;
        const char* word;
        const char* inverted;
    };
    const Case cases[] = {
        {true, false, caption::kOnePoleLow, nullptr, "44A0", "84A0"},
        {false, true, caption::kOnePoleLow, nullptr, "4580", "8580"},
        {false, false, caption::kOnePoleLow, caption::kTwoPoleLow, "4460", "8460"},
        {true, false, caption::kOnePoleLow, caption::kTwoPoleLow, "6460", "A460"},
        {true, true, caption::kShelvingLow, caption::kTwoPoleLow, "7560", "B560"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // With lp only and no SVF, the word traced through expectedWord is 0x0400 + 0x00A0 +
        // 0x4000 = 0x44A0.
        EXPECT_EQ(pathWordText(pathWord(panelShowing(c.lp, c.hp, c.lpCaption, c.svf1))), c.word);
        EXPECT_EQ(pathWordText(pathWord(panelShowing(c.lp, c.hp, c.lpCaption, c.svf1, true))), c.inverted);
    }
    // All-pass adds 0x0200 to the inverted low-pass word: 0x0400 + 0x0200 + 0x00A0 + 0x8000 =
    // 0x86A0.
    WayPanel p = panelShowing(true, false, caption::kOnePoleLow, nullptr, true);
    p.AllPassCheck.checked = true;
    EXPECT_EQ(pathWordText(pathWord(p)), "86A0");
}

// With the shelving pair and no SVF, the top digit is 0 when normal and C when inverted: 0x0400 +
// 0x0100 + 0x0080 gives 0580, and adding 0xC000 gives C580.
TEST(DeviceCommands, ShelvingAloneSendsNoPolarityUnlessInverted) {
    WayPanel p = panelShowing(true, true, caption::kShelvingLow, nullptr);
    EXPECT_EQ(pathWordText(pathWord(p)), "0580");
    p.InvertCheck.checked = true;
    EXPECT_EQ(pathWordText(pathWord(p)), "C580");
}

// What a way's path word must be, from the sections its type takes and the
// notches switched on, without looking at the panel's controls.
std::uint16_t expectedWord(const SlotUse& u, bool notch1, bool notch2, bool inverted, bool allPass) {
    // Each SVF is first given the role its type assigns it, and a switched-on notch then overrides
    // it.
    enum Kind { None, Low, High, Notch };
    auto role = [](SvfRole r) { return r == SvfRole::Low ? Low : r == SvfRole::High ? High : None; };
    Kind svf1 = role(u.svf1), svf2 = role(u.svf2);
    // When notch 2 is offered, notch 1 takes SVF 1, and notch 2 takes SVF 2 only while notch 1 is
    // also on. When only notch 1 is offered, it takes SVF 2.
    if (u.notch2Shown) {  // both SVFs free: notch 1 on SVF 1, notch 2 on SVF 2
        if (notch1) svf1 = Notch;
        if (notch1 && notch2) svf2 = Notch;
    } else if (u.notch1Shown && notch1) {
        svf2 = Notch;
    }
    unsigned w = 0x0400 + (allPass ? 0x0200 : 0);
    const bool lp = u.onePoleLow, hp = u.onePoleHigh, shelf = u.shelvingPair;
    // The shelving pair, or a one-pole high without a one-pole low, adds 0x0100.
    if ((hp && !lp) || shelf) w += 0x0100;
    if (svf1 != None) w += shelf ? 0x3000 : hp ? 0x1000 : lp ? 0x2000 : 0;
    if (svf2 != None) w += svf1 == High ? 0x0001 : svf1 == Notch ? 0x0003 : 0;
    // Worked example for one-pole low plus a two-pole low on SVF 1: 0x0400, then +0x2000 for lp,
    // then +0x0060 because SVF 1 is Low, then +0x4000, giving 6460.
    if (svf1 == None && svf2 == None) w += hp ? 0x0080 : 0x00A0;
    if (svf1 != None && svf2 == None) w += svf1 == High ? 0x00C0 : svf1 == Low ? 0x0060 : 0x00E0;
    if (svf1 != None && svf2 != None) w += svf2 == Low ? 0x0040 : svf2 == Notch ? 0x0020 : 0;
    // Only a shelving pair with both SVFs unused can leave the top digit at 0; every other layout
    // adds 0x4000, or 0x8000 when inverted.
    if (svf1 == None && svf2 == None && shelf)
        w += inverted ? 0xC000 : 0;
    else
        w += inverted ? 0x8000 : 0x4000;
    return static_cast<std::uint16_t>(w);
}

// For every routing, side, chain head, type and flag set, the panel's word must equal expectedWord
// computed from allocateSections alone.
TEST(DeviceCommands, PathWordOfEveryTypeInEveryRoutingFollowsItsSections) {
    const Routing routings[] = {Routing::None, Routing::AB, Routing::BC, Routing::ABC};
    struct Flags {
        bool notch1, notch2, inverted, allPass;
    };
    // The three flag sets cover no options, notch 1 with inversion, and both notches with
    // All-pass.
    const Flags flags[] = {{false, false, false, false}, {true, false, true, false}, {true, true, false, true}};
    int checked = 0;
    for (Routing routing : routings) {
        RecordingEffects fx;
        Window w = freshWindow(fx);
        unlink(w);
        route(w, routing, fx);
        for (int side = 0; side < 2; ++side) {
            for (int head : headLetters(routing)) {
                const Way headWay = wayAt(side, head);
                const ChainPlace place = chainPlace(routing, headWay);
                for (int position = 0; position < static_cast<int>(place.list->size()); ++position) {
                    const std::vector<SlotUse> use = allocateSections(*place.list, position, place.slots);
                    for (const Flags& f : flags) {
                        // The flags go on every way of the chain before the type is selected, so
                        // the selection sees them. Notch 2 is cleared first so that no notch 2
                        // from the previous flag set stays on.
                        for (int slot = 0; slot < place.slots; ++slot) {
                            const Way way = wayAt(side, head + slot);
                            setNotch2(w, way, false, fx);
                            setNotch1(w, way, f.notch1, fx);
                            setNotch2(w, way, f.notch2, fx);
                            w.way(way).InvertCheck.checked = f.inverted;
                            setAllPass(w, way, f.allPass);
                        }
                        selectFilterType(w, headWay, position, fx);
                        for (int slot = 0; slot < place.slots; ++slot) {
                            const Way way = wayAt(side, head + slot);
                            const SlotUse& u = use[static_cast<std::size_t>(slot)];
                            // ASSERT stops at the first mismatch, and the message names the
                            // routing, the way, the type and the notch flags.
                            ASSERT_EQ(pathWordText(pathWord(w.way(way))),
                                      pathWordText(expectedWord(u, f.notch1, f.notch2, f.inverted, f.allPass)))
                                << routingName(routing) << " " << wayCode(way) << " "
                                << (*place.list)[static_cast<std::size_t>(position)] << " notch1 " << f.notch1
                                << " notch2 " << f.notch2;
                            ++checked;
                        }
                    }
                }
            }
        }
    }
    // Guards against the loops running zero times, which would let the test pass without checking
    // anything.
    EXPECT_GT(checked, 0);
}

TEST(DeviceCommands, SideLetterFollowsPathAndLinkChannels) {
    struct Case {
        Mode mode;
        char left, right;
    };
    const Case cases[] = {{Mode::Mono, 'L', 'R'}, {Mode::Unlinked, 'L', 'R'}, {Mode::Linked, 'B', 'R'}};
    for (const Case& c : cases) {
        RecordingEffects fx;
        Window w = freshWindow(fx);
        setMode(w, c.mode, fx);
        // Only Linked changes a letter: the left side becomes B and the right side stays R.
        for (Way way : kAllWays) EXPECT_EQ(sideLetter(w, way), sideOf(way) == 0 ? c.left : c.right) << wayCode(way);
    }
}

TEST(DeviceCommands, CommandTextsOfEveryForm) {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    setMode(w, Mode::Unlinked, fx);
    EXPECT_EQ(pathCommand(w, LA, 0x44A0), "#SP,A,L,44A0");
    // The tap 873 is sent as "369". kOnePoleSecond fills the second field with "1FF".
    EXPECT_EQ(filterCommand(w, RC, Block::LowPass, 873, kOnePoleSecond), "#SF,C,R,L,369,1FF");
    EXPECT_EQ(svfCommand(w, LA, Block::Svf1, 873, 567), "#SF,A,L,1,369,237");
    EXPECT_EQ(svfCommand(w, LA, Block::Svf2, 1009, 567), "#SF,A,L,2,3F1,237");
    EXPECT_EQ(filterCommand(w, LA, Block::AllPass, 997, kOnePoleSecond), "#SF,A,L,A,3E5,1FF");
    // The same all-pass tap with kAllPassEntrySecond sends "000" as the second field.
    EXPECT_EQ(filterCommand(w, LA, Block::AllPass, 997, kAllPassEntrySecond), "#SF,A,L,A,3E5,000");
    EXPECT_EQ(gainCommand(w, LA, 0x17, 0), "#SL,A,L,17,00");
    EXPECT_EQ(allWaysGainCommand(0x10, 0x0C), "#SL,G,B,10,0C");
    // After switching to Linked, the left-side commands carry B as their side letter.
    setMode(w, Mode::Linked, fx);
    EXPECT_EQ(filterCommand(w, LB, Block::HighPass, 979, kOnePoleSecond), "#SF,B,B,H,3D3,1FF");
    EXPECT_EQ(pathCommand(w, LA, 0x44A0), "#SP,A,B,44A0");
}
