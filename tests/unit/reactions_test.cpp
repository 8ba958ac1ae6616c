// Start-up, notch and all-pass clicks, the Configuration dialog and the
// width rule.
#include <gtest/gtest.h>

#include "model/catalogue.h"
#include "model/layout.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

class Reactions : public ::testing::Test {
protected:
    RecordingEffects fx;
    // fx must be declared before this member, because members initialize in declaration order and
    // freshWindow takes fx.
    Window w = freshWindow(fx);
};

}  // namespace

// Expected start-up state: offline, nothing to save, nothing sent or shown, and both sides split
// at 300 Hz and 3000 Hz.
TEST_F(Reactions, StartUpGivesTheDefaults) {
    EXPECT_EQ(w.caption, "Velkaron Configurator - Offline - noname.vkd");
    EXPECT_EQ(w.width, 8025);
    EXPECT_EQ(w.height, 9135);
    EXPECT_EQ(w.Used_COM, "Offline");
    EXPECT_FALSE(w.saveEnabled);
    EXPECT_TRUE(fx.messages.empty());
    EXPECT_TRUE(fx.commands.empty());
    // wayAt(side, n) picks the left copy of a way for side 0 and the right copy for side 1, so
    // every check here holds on both channels.
    for (int side = 0; side < 2; ++side) {
        const WayPanel& a = w.way(wayAt(side, 0));
        const WayPanel& b = w.way(wayAt(side, 1));
        const WayPanel& c = w.way(wayAt(side, 2));
        EXPECT_EQ(a.FilterTypeCombo.text, "LowPass 6dB/Oct");
        // With both inputs on Main Input, way A offers 30 types; ListsFollowTheRouting shows the
        // other sizes.
        EXPECT_EQ(a.FilterTypeCombo.items.size(), 30u);
        EXPECT_EQ(a.LPFreqValue.text, "300");
        EXPECT_EQ(b.FilterTypeCombo.text, "BandPass 6-6dB/Oct");
        EXPECT_EQ(b.HPFreqValue.text, "300");
        EXPECT_EQ(b.LPFreqValue.text, "3000");
        EXPECT_EQ(c.FilterTypeCombo.text, "HighPass 6dB/Oct");
        EXPECT_EQ(c.HPFreqValue.text, "3000");
        EXPECT_EQ(a.FilterDesignFreqText.text, "300");
        EXPECT_EQ(c.FilterDesignFreqText.text, "3000");
        EXPECT_FALSE(a.Notch2Check.enabled);  // Notch 2 waits for Notch 1
        EXPECT_EQ(a.SVF1FreqLabel.caption, caption::kNotch1Freq);
    }
    // In linked stereo the caption names no side; after Mono, PathMonoAndStereoWithLinkChannels
    // expects "Way A Left".
    EXPECT_EQ(w.way(LA).Frame.caption, "Way A");
}

// Each row sets the Way B and Way C inputs (position 0 or 1 of their combos) and expects each
// way's list size and first entry. For example, with Way B on 1 and Way C on 0, way A's list grows
// to 106 types, way B's is emptied and way C keeps its 30.
TEST_F(Reactions, ListsFollowTheRouting) {
    struct Case {
        int wayB, wayC;
        std::size_t a, b, c;
        const char *aText, *bText, *cText;
    };
    // The rows run in turn on one window, so each row also proves that the previous routing is
    // fully undone. The last row feeds both B and C from the way before, leaving 52 types in way A
    // and none in B or C.
    const Case cases[] = {
        {0, 0, 30, 30, 30, "LowPass 6dB/Oct", "BandPass 6-6dB/Oct", "HighPass 6dB/Oct"},
        {0, 1, 30, 106, 0, "LowPass 6dB/Oct", "HighPass 36dB/Oct", ""},
        {1, 0, 106, 0, 30, "LowPass 36dB/Oct", "", "HighPass 6dB/Oct"},
        {1, 1, 52, 0, 0, "LowPass 60dB/Oct", "", ""},
    };
    for (const Case& c : cases) {
        selectConfigEntry(w, ConfigCombo::WayBIn, c.wayB, fx);
        selectConfigEntry(w, ConfigCombo::WayCIn, c.wayC, fx);
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(w.way(wayAt(side, 0)).FilterTypeCombo.items.size(), c.a);
            EXPECT_EQ(w.way(wayAt(side, 1)).FilterTypeCombo.items.size(), c.b);
            EXPECT_EQ(w.way(wayAt(side, 2)).FilterTypeCombo.items.size(), c.c);
            EXPECT_EQ(w.way(wayAt(side, 0)).FilterTypeCombo.text, c.aText);
            EXPECT_EQ(w.way(wayAt(side, 1)).FilterTypeCombo.text, c.bText);
            EXPECT_EQ(w.way(wayAt(side, 2)).FilterTypeCombo.text, c.cText);
        }
    }
}

// A routing change puts every list back on its first entry, including ways whose input did not
// change, such as RA here. Typed values are kept: the 1234 set before both changes is still there
// afterwards.
TEST_F(Reactions, RoutingChangeResetsEveryTypeButKeepsValues) {
    selectFilterType(w, LC, 3, fx);
    selectFilterType(w, RA, 7, fx);
    w.way(LC).SVF1FreqValue.text = "1234";
    selectConfigEntry(w, ConfigCombo::WayBIn, 1, fx);
    selectConfigEntry(w, ConfigCombo::WayBIn, 0, fx);
    EXPECT_EQ(w.way(LC).FilterTypeCombo.text, "HighPass 6dB/Oct");
    EXPECT_EQ(w.way(RA).FilterTypeCombo.text, "LowPass 6dB/Oct");
    EXPECT_EQ(w.way(LC).SVF1FreqValue.text, "1234");
}

// The two notch checks lock each other. Notch 2 is enabled only while Notch 1 is checked, and
// Notch 1 is disabled while Notch 2 is checked, so they must be cleared in reverse order.
TEST_F(Reactions, NotchChecksOnAFreeWay) {
    selectFilterType(w, LA, 0, fx);  // "LowPass 6dB/Oct": both SVFs free
    WayPanel& p = w.way(LA);
    EXPECT_FALSE(p.SVF1FreqValue.visible);
    EXPECT_FALSE(p.Notch2Check.enabled);

    clickNotch1(w, LA, fx);
    EXPECT_TRUE(p.SVF1FreqValue.visible);
    EXPECT_TRUE(p.SVF1QValue.visible);
    EXPECT_EQ(p.SVF1FreqLabel.caption, "Notch 1 Frequency (Hz)");
    EXPECT_EQ(p.SVF1QLabel.caption, "Notch 1 Q");
    EXPECT_TRUE(p.Notch2Check.enabled);

    clickNotch2(w, LA, fx);
    EXPECT_TRUE(p.SVF2FreqValue.visible);
    EXPECT_EQ(p.SVF2FreqLabel.caption, "Notch 2 Frequency (Hz)");
    EXPECT_EQ(p.SVF2QLabel.caption, "Notch 2 Q");
    EXPECT_FALSE(p.Notch1Check.enabled);

    // Clearing them in reverse order undoes each step: clearing Notch 2 re-enables Notch 1, and
    // clearing Notch 1 hides its section and disables Notch 2 again.
    clickNotch2(w, LA, fx);
    EXPECT_FALSE(p.SVF2FreqValue.visible);
    EXPECT_TRUE(p.Notch1Check.enabled);
    clickNotch1(w, LA, fx);
    EXPECT_FALSE(p.SVF1FreqValue.visible);
    EXPECT_FALSE(p.Notch2Check.enabled);
}

// "LowPass 18dB/Oct" uses the first SVF, so Notch 1 moves into the second SVF's boxes and takes
// their captions, while the first SVF keeps the two-pole low-pass caption. Notch 2 is hidden
// because no SVF is left for it.
TEST_F(Reactions, NotchOneUsesSvfTwoWhenSvfOneIsTaken) {
    selectFilterType(w, LA, 2, fx);  // "LowPass 18dB/Oct"
    WayPanel& p = w.way(LA);
    ASSERT_FALSE(p.Notch2Check.visible);
    clickNotch1(w, LA, fx);
    EXPECT_TRUE(p.SVF2FreqValue.visible);
    EXPECT_EQ(p.SVF2FreqLabel.caption, "Notch 1 Frequency (Hz)");
    EXPECT_TRUE(p.SVF1FreqValue.visible);
    EXPECT_EQ(p.SVF1FreqLabel.caption, caption::kTwoPoleLow);
    clickNotch1(w, LA, fx);
    EXPECT_FALSE(p.SVF2FreqValue.visible);
    EXPECT_TRUE(p.SVF1FreqValue.visible);
}

// A type that uses both SVFs hides the notch checks but leaves Notch 1 checked. Going back to a
// free type brings the notch section back without another click.
TEST_F(Reactions, CheckedNotchSurvivesATypeThatHidesIt) {
    WayPanel& p = w.way(LA);
    clickNotch1(w, LA, fx);
    selectFilterType(w, LA, 3, fx);  // "LowPass 24dB/Oct" takes both SVFs
    EXPECT_FALSE(p.Notch1Check.visible);
    EXPECT_FALSE(p.Notch2Check.visible);
    EXPECT_TRUE(p.Notch1Check.checked);
    EXPECT_EQ(p.SVF1FreqLabel.caption, caption::kTwoPoleLow);
    EXPECT_EQ(p.SVF2FreqLabel.caption, caption::kTwoPoleLow);
    selectFilterType(w, LA, 0, fx);
    EXPECT_TRUE(p.SVF1FreqValue.visible);
    EXPECT_EQ(p.SVF1FreqLabel.caption, "Notch 1 Frequency (Hz)");
    EXPECT_FALSE(p.SVF2FreqValue.visible);
}

// unlink shows the right ways as well, so all six ways are clicked. While plots are shown, each
// notch click adds exactly one refresh. The all-pass click adds none, but it still shows its
// frequency box and label.
TEST_F(Reactions, NotchClicksRedrawPlotsAllPassDoesNot) {
    unlink(w);
    w.plotsChecked = true;
    for (Way way : kAllWays) {
        const int before = fx.plotRefreshes;
        clickNotch1(w, way, fx);
        EXPECT_EQ(fx.plotRefreshes, before + 1) << wayCode(way);
        clickNotch2(w, way, fx);
        EXPECT_EQ(fx.plotRefreshes, before + 2) << wayCode(way);
        clickAllPass(w, way);
        EXPECT_EQ(fx.plotRefreshes, before + 2) << wayCode(way);
        EXPECT_TRUE(w.way(way).AllPassFrequencyText.visible);
        EXPECT_TRUE(w.way(way).AllPassLabel.visible);
    }
    // With plots hidden, neither a notch click nor a type change redraws.
    w.plotsChecked = false;
    const int before = fx.plotRefreshes;
    clickNotch1(w, LA, fx);
    selectFilterType(w, LA, 4, fx);
    EXPECT_EQ(fx.plotRefreshes, before);
}

// A type change and OK in the Configuration dialog each add one refresh while plots are shown.
TEST_F(Reactions, TypeChangeAndConfigurationOkRedrawPlotsWhileShown) {
    w.plotsChecked = true;
    selectFilterType(w, LB, 16, fx);
    EXPECT_EQ(fx.plotRefreshes, 1);
    openConfiguration(w);
    w.config.ConfLinkChannelsCheck.checked = false;
    configOk(w, fx);
    EXPECT_EQ(fx.plotRefreshes, 2);
}

// Mono forces Link Channels checked and disabled. OK then widens the window to 15620 and shows all
// six frames with side names. Back on Stereo, the box is enabled again and still checked, so OK
// narrows the window to 8025 and hides the right frames.
TEST_F(Reactions, PathMonoAndStereoWithLinkChannels) {
    openConfiguration(w);
    selectConfigEntry(w, ConfigCombo::Path, 1, fx);  // "Mono"
    EXPECT_FALSE(w.config.ConfLinkChannelsCheck.enabled);
    EXPECT_TRUE(w.config.ConfLinkChannelsCheck.checked);
    configOk(w);
    EXPECT_EQ(w.width, 15620);
    for (Way way : kAllWays) EXPECT_TRUE(w.way(way).Frame.visible);
    EXPECT_EQ(w.way(LA).Frame.caption, "Way A Left");

    openConfiguration(w);
    selectConfigEntry(w, ConfigCombo::Path, 0, fx);
    EXPECT_TRUE(w.config.ConfLinkChannelsCheck.enabled);
    configOk(w);
    EXPECT_EQ(w.width, 8025);
    for (Way way : {RA, RB, RC}) EXPECT_FALSE(w.way(way).Frame.visible);
}

// Each combo position maps to one command line, sent as soon as it is selected, not at OK. The
// fixture window is offline with Notify checked, so each send gives exactly one reminder and no
// protocol error.
TEST_F(Reactions, ComboCommandsGoThroughTheExchange) {
    struct Case {
        ConfigCombo combo;
        int position;
        const char* command;
    };
    const Case cases[] = {
        {ConfigCombo::Path, 1, "#SM,M"},         {ConfigCombo::Path, 0, "#SM,S"},
        {ConfigCombo::MainInput, 1, "#SI,A,B"},  {ConfigCombo::MainInput, 0, "#SI,A,U"},
        {ConfigCombo::WayBIn, 1, "#SI,B,P"},     {ConfigCombo::WayBIn, 0, "#SI,B,M"},
        {ConfigCombo::WayCIn, 1, "#SI,C,P"},     {ConfigCombo::WayCIn, 0, "#SI,C,M"},
        {ConfigCombo::RemoteSense, 0, "#SR,00"}, {ConfigCombo::RemoteSense, 1, "#SR,6A"},
        {ConfigCombo::RemoteSense, 2, "#SR,96"}, {ConfigCombo::RemoteSense, 3, "#SR,A5"},
    };
    for (const Case& c : cases) {
        // Both records are cleared on each row, so a row sees only its own command and message.
        fx.commands.clear();
        fx.messages.clear();
        selectConfigEntry(w, c.combo, c.position, fx);
        EXPECT_EQ(fx.commands, std::vector<std::string>{c.command});
        // Offline with "Notify when offline" checked: one reminder, no protocol error.
        ASSERT_EQ(fx.messages.size(), 1u) << c.command;
        EXPECT_EQ(fx.messages[0], (Message{"COM port is offline", "Reminder", Icon::Information}));
    }
    // An entry text that matches no position of the combo gives an empty command.
    EXPECT_EQ(configCommand(ConfigCombo::RemoteSense, "Other"), "");
}

TEST_F(Reactions, WrongAnswerIsAProtocolError) {
    // This stub records each command and answers with reply, so the test decides the device's
    // answer. "OK" passes silently; the "ERR" answer below gives one protocol warning.
    class Answering : public RecordingEffects {
    public:
        std::string reply;
        bool comSend(Window&, const std::string& command, std::string& answer) override {
            commands.push_back(command);
            answer = reply;
            return true;
        }
    } device;
    device.reply = "OK";
    selectConfigEntry(w, ConfigCombo::MainInput, 1, device);
    EXPECT_TRUE(device.messages.empty());
    device.reply = "ERR";
    selectConfigEntry(w, ConfigCombo::WayBIn, 1, device);
    ASSERT_EQ(device.messages.size(), 1u);
    EXPECT_EQ(device.messages[0], (Message{"COM protocol error!", "Warning", Icon::None}));
    // The lists follow the new routing whether the device agreed or not.
    EXPECT_EQ(w.way(LA).FilterTypeCombo.items.size(), 106u);
}

// Offline with Notify unchecked, the command is still attempted once, but no reminder is shown.
TEST_F(Reactions, SilentWhenNotifyIsOff) {
    w.serial.NotifyCheck.checked = false;
    selectConfigEntry(w, ConfigCombo::Path, 1, fx);
    EXPECT_TRUE(fx.messages.empty());
    EXPECT_EQ(fx.commands.size(), 1u);
}

// Gain link leaves LA's gain as the only editable box. Cancel drops the link and re-enables all
// six boxes.
TEST_F(Reactions, GainLinkLeavesOnlyTheFirstGainEditable) {
    openConfiguration(w);
    setGainLink(w, true);
    EXPECT_TRUE(w.way(LA).GainValue.enabled);
    for (Way way : {LB, LC, RA, RB, RC}) EXPECT_FALSE(w.way(way).GainValue.enabled) << wayCode(way);
    configCancel(w, fx);
    for (Way way : kAllWays) EXPECT_TRUE(w.way(way).GainValue.enabled) << wayCode(way);
    EXPECT_FALSE(w.config.GainLinkCheck.checked);
}

// Cancel puts Path, Remote Sense and Link Channels back to how they were when the dialog opened,
// and hides the dialog. The window width is left at 8025.
TEST_F(Reactions, CancelPutsTheDialogBack) {
    openConfiguration(w);
    selectConfigEntry(w, ConfigCombo::Path, 1, fx);
    selectConfigEntry(w, ConfigCombo::RemoteSense, 2, fx);
    w.config.ConfLinkChannelsCheck.checked = false;
    // The count is taken after the selections, so the comparison below covers only what Cancel
    // itself sends.
    const std::size_t sent = fx.commands.size();
    configCancel(w, fx);
    EXPECT_EQ(fx.commands.size(), sent);  // Cancel sends nothing of its own
    EXPECT_EQ(w.config.ConfPathCombo.text, "Stereo");
    EXPECT_EQ(w.config.ConfRemoteSenseCombo.text, "Disable");
    EXPECT_TRUE(w.config.ConfLinkChannelsCheck.checked);
    EXPECT_TRUE(w.config.ConfLinkChannelsCheck.enabled);
    EXPECT_FALSE(w.config.shown);
    EXPECT_EQ(w.width, 8025);
}

// Choosing an input reloads the type lists at once; Cancel puts the input
// back, and the lists must follow it back.
TEST_F(Reactions, CancelOfARoutingChangeReloadsTheLists) {
    openConfiguration(w);
    selectConfigEntry(w, ConfigCombo::WayBIn, 1, fx);
    ASSERT_EQ(w.way(LA).FilterTypeCombo.items.size(), 106u);
    configCancel(w, fx);
    EXPECT_EQ(w.config.ConfWayBInCombo.text, "Main Input");
    EXPECT_EQ(w.way(LA).FilterTypeCombo.items.size(), 30u);
    // Way B's own list entry and frame caption come back as well, not just the size of way A's
    // list.
    EXPECT_EQ(w.way(LB).FilterTypeCombo.text, "BandPass 6-6dB/Oct");
    EXPECT_EQ(w.way(LB).Frame.caption, "Way B");
}

// In the Normal state a resize keeps the user's height but puts the width back to the layout's
// width: 8025 while linked, 15620 once unlinked shows both sides.
TEST_F(Reactions, WidthRuleOnlyInTheNormalState) {
    windowResized(w, 12000, 7000, WindowState::Normal);
    EXPECT_EQ(w.width, 8025);
    EXPECT_EQ(w.height, 7000);  // the height is the user's
    unlink(w);
    EXPECT_EQ(w.width, 15620);
    windowResized(w, 9000, 7000, WindowState::Normal);
    EXPECT_EQ(w.width, 15620);

    // After a maximized resize, w.width still reads 15620, and relinking with OK leaves both it
    // and the state unchanged.
    windowResized(w, 30000, 20000, WindowState::Maximized);
    openConfiguration(w);
    w.config.ConfLinkChannelsCheck.checked = true;
    configOk(w);
    EXPECT_EQ(w.state, WindowState::Maximized);
    EXPECT_EQ(w.width, 15620);  // a maximized window keeps its size
}
