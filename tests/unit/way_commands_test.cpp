// Apply, the full upload and the values confirmed with Enter: what is
// checked, what is sent, in which order, and what the panel shows after.
#include "device/way_commands.h"

#include <gtest/gtest.h>

#include "device_support.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

using Lines = std::vector<std::string>;

// Fixture on DeviceFixture, which provides the window, effects and fake port used here; each test
// starts with the channels unlinked, so a way's commands name a single channel.
class WayCommands : public ::testing::Test, protected DeviceFixture {
protected:
    WayCommands() { unlink(w); }
    // Selects a filter type by its text; the assert stops the test when the combo does not hold
    // that type.
    void choose(Way way, const char* type) {
        selectFilterType(w, way, w.way(way).FilterTypeCombo.indexOf(type), fx);
        ASSERT_EQ(w.way(way).FilterTypeCombo.text, type);
    }
    // Sets the signal path and the channel link, confirms the configuration, then clears the
    // port's lines and the messages, so later checks see only the action under test.
    void setMode(bool mono, bool linked) {
        selectConfigEntry(w, ConfigCombo::Path, mono ? 1 : 0, fx);
        w.config.ConfLinkChannelsCheck.checked = linked;
        configOk(w);
        port.lines.clear();
        fx.messages.clear();
    }
    // Chains the ways A, B and C and clears what routing sent or said.
    void chainAll() {
        route(w, Routing::ABC, fx);
        port.lines.clear();
        fx.messages.clear();
    }
    // The ways whose path words were sent, in order.
    Lines waysSent() const {
        Lines ways;
        // In "#SP,A,L,44A0", characters 4 to 6 are "A,L", the way and channel the path word was
        // sent for.
        for (const std::string& line : port.lines)
            if (line.rfind("#SP,", 0) == 0) ways.push_back(line.substr(4, 3));
        return ways;
    }
};

}  // namespace

// The typed 1000 Hz is sent as taps, and the panel is written back with the frequency those taps
// give (1006) and with the all-pass frequency now in use (3018).
TEST_F(WayCommands, ApplyOfAOnePoleLowPassSendsTheWorkedSequence) {
    w.way(LA).LPFreqValue.text = "1000";
    applyWay(w, LA, fx);
    EXPECT_EQ(sent(), (Lines{"#SP,A,L,44A0", "#SF,A,L,L,3D3,1FF", "#SF,A,L,A,3E5,1FF", "#SL,A,L,10,00"}));
    EXPECT_EQ(w.way(LA).LPFreqValue.text, "1006");
    EXPECT_EQ(w.way(LA).AllPassFrequencyText.text, "3018");
    EXPECT_TRUE(fx.messages.empty());
    // Applying again sends the same taps: the panel holds what the device does.
    port.lines.clear();
    applyWay(w, LA, fx);
    EXPECT_EQ(sent(), (Lines{"#SP,A,L,44A0", "#SF,A,L,L,3D3,1FF", "#SF,A,L,A,3E5,1FF", "#SL,A,L,10,00"}));
}

TEST_F(WayCommands, ApplySendsEverySectionInUseInItsOrder) {
    // A band-pass with shelving uses every filter section, so each section's line appears and its
    // place in the order can be checked.
    choose(LB, "BandPass 12-12dB/Oct + Shelving");
    WayPanel& p = w.way(LB);
    p.GainValue.text = "-6";
    p.InvertCheck.checked = true;
    applyWay(w, LB, fx);
    const Lines lines = sent();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.front().substr(0, 8), "#SP,B,L,");
    // HP before LP before SVF 1 before SVF 2 before the all-pass, gain last.
    std::string order;
    for (const std::string& line : lines)
        if (line.rfind("#SF,B,L,", 0) == 0) order += line[8];
    EXPECT_EQ(order, "HL12A");
    // Inverting with a gain of -6 dB gives this last gain line.
    EXPECT_EQ(lines.back(), "#SL,B,L,1C,00");
}

// Every box is checked before anything is sent: each case puts one bad value in one box and
// expects exactly one message and no line to the port.
TEST_F(WayCommands, ApplyChecksEveryBoxBeforeSendingAnything) {
    using P = WayPanel;
    struct Case {
        Way way;
        Control P::*box;
        const char* text;
        Message refused;
    };
    // "Wrong argument" names the box, its way and what it takes.
    const auto wrong = [](const std::string& box, const char* takes) {
        // A wrong character gives this message, with an information icon.
        return Message{"Wrong argument: " + box + " takes " + takes + ".", "Error", Icon::Information};
    };
    const char* const hertz = "whole hertz from 45 to 25000 (digits only)";
    const char* const q = "a Q from 0.5 to 56 (digits and one \".\")";
    // Out-of-range values give one of two messages that differ only in title: the Q boxes below
    // use "Error", the others "Warning".
    const Message rangeWarning{"Argument out of range", "Warning", Icon::Information};
    const Message rangeError{"Argument out of range", "Error", Icon::Information};
    const Case cases[] = {
        // a hidden box counts too: HP is not used by a low-pass
        {LA, &P::HPFreqValue, "12", rangeWarning},
        {LA, &P::HPFreqValue, "", rangeWarning},
        {LA, &P::LPFreqValue, "1k", wrong("1 Pole Low Pass Freq. of Way A Left", hertz)},
        {LA, &P::LPFreqValue, "25001", rangeWarning},
        {RB, &P::SVF1FreqValue, "-100", wrong("Notch 1 Frequency of Way B Right", hertz)},
        {LA, &P::SVF1QValue, "0.4", rangeError},
        {LA, &P::SVF1QValue, "0,7", wrong("Notch 1 Q of Way A Left", q)},
        {LA, &P::SVF2QValue, "57", rangeError},
        {LA, &P::SVF2QValue, "0.7.1", wrong("Notch 2 Q of Way A Left", q)},
        {LC, &P::GainValue, "3dB",
         wrong("Gain of Way C Left", "decibels from -111.5 to 31.5 (digits, \".\" and \"-\")")},
        {LC, &P::GainValue, "32", rangeWarning},
        {RA, &P::GainValue, "-112", rangeWarning},
        {LA, &P::AllPassFrequencyText, "79", rangeWarning},
        {LA, &P::AllPassFrequencyText, "8001", rangeWarning},
        {LA, &P::AllPassFrequencyText, "3000.5",
         wrong("All-pass Frequency of Way A Left", "whole hertz from 80 to 8000 (digits only)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(wayCode(c.way)) + " " + c.text);
        fx.messages.clear();
        port.lines.clear();
        // c.box is a pointer to a WayPanel member, so the same table reaches the box on any way.
        Control& box = w.way(c.way).*c.box;
        const std::string before = box.text;
        box.text = c.text;
        applyWay(w, c.way, fx);
        EXPECT_EQ(fx.messages, std::vector<Message>{c.refused});
        EXPECT_TRUE(sent().empty());
        // The box is restored, so the next case has only its own bad box.
        box.text = before;
    }
}

// With both the gain and the all-pass frequency bad, only the first check's message is shown: ways
// A and B test the gain first, ways C and the right ways test the all-pass first.
TEST_F(WayCommands, WaysAAndBReportTheGainBeforeTheAllPassTheOthersAfter) {
    for (Way way : kAllWays) {
        fx.messages.clear();
        WayPanel& p = w.way(way);
        p.GainValue.text = "x";
        p.AllPassFrequencyText.text = "1";
        applyWay(w, way, fx);
        ASSERT_EQ(fx.messages.size(), 1u);
        const bool gainFirst = way == LA || way == LB;
        EXPECT_EQ(fx.messages[0].text, gainFirst ? "Wrong argument: Gain of " + wayTitle(way) +
                                                       " takes decibels from -111.5 to 31.5 (digits, \".\" and \"-\")."
                                                 : "Argument out of range")
            << wayCode(way);
        // Both boxes are set back to valid values before the next way.
        p.GainValue.text = "0";
        p.AllPassFrequencyText.text = "3000";
    }
}

// The "Flat" type needs at least one notch; with none on, Apply sends nothing and shows a message
// titled for the way, including the lower-case "right" in the right ways' titles.
TEST_F(WayCommands, ANotchTypeWithNoNotchOnIsRefusedWithTheWaysTitle) {
    const char* titles[] = {"Way A Left Path Error",  "Way B Left Path Error",  "Way C Left Path Error",
                            "Way A right Path Error", "Way B right Path Error", "Way C right Path Error"};
    for (Way way : {LA, LB, LC, RA, RB, RC}) {
        fx.messages.clear();
        choose(way, "Flat");
        applyWay(w, way, fx);
        EXPECT_EQ(fx.messages, (std::vector<Message>{{"At least one notch must be selected",
                                                      titles[static_cast<int>(way)], Icon::Information}}));
        EXPECT_TRUE(sent().empty());
        setNotch1(w, way, true, fx);
        fx.messages.clear();
        applyWay(w, way, fx);
        EXPECT_TRUE(fx.messages.empty());
        ASSERT_FALSE(sent().empty());
        // With Notch 1 on, the first line sent ends in the path word "44E0" from character 8 on.
        EXPECT_EQ(sent().front().substr(8), "44E0") << "a lone notch on SVF 1";
        port.lines.clear();
    }
}

// Offline, Apply and the full upload each show the reminder even with Notify unchecked, and the
// port is never opened.
TEST_F(WayCommands, ApplyWhileOfflineRemindsWhateverNotifySays) {
    w.serial.comports.putText("Offline");
    w.serial.NotifyCheck.checked = false;
    applyWay(w, LA, fx);
    uploadAll(w, fx);
    EXPECT_EQ(fx.messages, (std::vector<Message>(2, {"COM port is offline", "Reminder", Icon::Information})));
    EXPECT_EQ(port.opens, 0);
}

// An Apply, an Apply that carries on through the ways it feeds, and the full upload each open the
// port exactly once and close it once at the end.
TEST_F(WayCommands, AnActionHoldsThePortFromItsFirstCommandToItsEndAndLetsItGoBetween) {
    // Before, each command opened and closed the port; an Apply, an upload
    // and each action's chain now open it once, and the next action opens
    // it again (another program may have used it in between).
    struct Case {
        const char* what;
        void (*act)(Window&, Effects&);
        std::size_t lines;
    };
    // A lines value of 0 means the count is not fixed by this case, only that more than one line
    // went out.
    const Case cases[] = {
        {"an Apply", [](Window& w, Effects& fx) { applyWay(w, LA, fx); }, 4},
        {"an Apply with its chain",
         [](Window& w, Effects& fx) {
             w.config.ConfWayBInCombo.putText("Way A Output");
             Filter_Select_Update(w, fx);
             applyWay(w, LA, fx);
         },
         0},
        {"the full upload", [](Window& w, Effects& fx) { uploadAll(w, fx); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new window on a named port, with the port's counters set back to
        // zero.
        w = freshWindow(fx);
        w.serial.comports.putText("/dev/ttyUSB0");
        port.lines.clear();
        port.opens = port.closes = 0;
        c.act(w, fx);
        if (c.lines > 0) {
            EXPECT_EQ(sent().size(), c.lines);
        }
        EXPECT_GT(sent().size(), 1u);
        EXPECT_EQ(port.opens, 1);
        EXPECT_EQ(port.closes, 1);
        EXPECT_FALSE(port.isOpen());
        // The next action opens the port again.
        applyWay(w, LC, fx);
        // The following Apply opens the port a second time, so nothing holds it between actions.
        EXPECT_EQ(port.opens, 2);
        EXPECT_FALSE(port.isOpen());
        EXPECT_TRUE(fx.messages.empty());
    }
}

// An "ERR" reply to the first filter line gives one protocol-error message, but all 4 lines are
// still sent.
TEST_F(WayCommands, AProtocolErrorIsReportedAndTheSequenceGoesOn) {
    answer("#SF,A,L,L", "ERR");
    applyWay(w, LA, fx);
    EXPECT_EQ(sent().size(), 4u);
    EXPECT_EQ(fx.messages, (std::vector<Message>{{"COM protocol error!", "Warning", Icon::Warning}}));
}

TEST_F(WayCommands, ATimeOutEndsTheApplyWithOneMessageSayingWhatWasNotSent) {
    w.way(LA).LPFreqValue.text = "1000";
    // The fake device stays silent on the first filter line and answers the others with an echo
    // and OK.
    port.device = [](const std::string& line) -> std::vector<std::string> {
        if (line.rfind("#SF,A,L,L", 0) == 0) return {};
        return {line + "\r\nOK\r\n"};
    };
    applyWay(w, LA, fx);
    // The silence ends the Apply: of the 4 lines, the 2 after the one that timed out are never
    // sent.
    EXPECT_EQ(sent(), (Lines{"#SP,A,L,44A0", "#SF,A,L,L,3D3,1FF"})) << "nothing after the silence";
    EXPECT_EQ(fx.messages, (std::vector<Message>{{"COM port timed out! The crossover on /dev/ttyUSB0 did not answer "
                                                  "the command setting the 1 Pole Low Pass of Way A Left. The 2 "
                                                  "commands after it were not sent.",
                                                  "Warning", Icon::Warning}}));
    EXPECT_EQ(port.opens, 1) << "the Apply holds the port from its first command";
    EXPECT_FALSE(port.isOpen()) << "and lets it go at its end";
    // The status bar ends with how many commands were not sent, and sending is over.
    EXPECT_EQ(fx.statuses.back(), "Ended at a failure: 2 commands not sent to /dev/ttyUSB0");
    EXPECT_FALSE(fx.sending());
}

TEST_F(WayCommands, APortThatWillNotOpenHalfWayEndsTheApplySayingWhatWasNotSent) {
    w.way(LA).LPFreqValue.text = "1000";
    int opens = 0;
    // The first open succeeds; every later open fails as Busy, since returning true refuses the
    // open and fills f.
    port.refuseOpen = [&](const std::string&, OpenFailure& f) {
        if (++opens < 2) return false;
        f = {OpenFailure::Kind::Busy, "Device or resource busy", "", ""};  // another program took it
        return true;
    };
    // The first command's protocol error is shown, and the port is let go
    // while it is; another program takes it meanwhile.
    answer("#SP", "ERR");
    applyWay(w, LA, fx);
    // Only the path word went out: the port was let go while the protocol error was shown, and the
    // next open was refused.
    EXPECT_EQ(sent(), (Lines{"#SP,A,L,44A0"}));
    EXPECT_EQ(fx.messages,
              (std::vector<Message>{{"COM protocol error!", "Warning", Icon::Warning},
                                    {"Cannot open the port /dev/ttyUSB0: Device or resource busy. "
                                     "Another program is using it. The command setting the 1 Pole Low Pass of Way A "
                                     "Left and the 2 commands after it were not sent.",
                                     "Error", Icon::Warning}}));
    // The refused command and the 2 after it make the 3 not sent.
    EXPECT_EQ(fx.statuses.back(), "Ended at a failure: 3 commands not sent to /dev/ttyUSB0");
    EXPECT_FALSE(fx.sending());

    // When the first command finds the port closed to it, nothing went out:
    // the message is the port's alone, said at once.
    answer("#", "OK");
    fx.messages.clear();
    // A new action begins, with opens set so that the very first open of this Apply is refused.
    fx.beginAction();
    port.lines.clear();
    opens = 1;
    applyWay(w, LA, fx);
    EXPECT_TRUE(sent().empty());
    // Nothing was sent, so the message has no "were not sent" part.
    EXPECT_EQ(fx.messages, (std::vector<Message>{{"Cannot open the port /dev/ttyUSB0: Device or resource busy. "
                                                  "Another program is using it.",
                                                  "Error", Icon::Warning}}));
    // The status bar said "Sending 1 of 4 to /dev/ttyUSB0…" and kept it: it
    // says what is true now.
    EXPECT_EQ(fx.statuses.back(), "Nothing sent: /dev/ttyUSB0 cannot be opened");
}

// An upload gives one "Sending i of N" status per command, then one final status, so there is one
// more status than lines sent.
TEST_F(WayCommands, AnUploadShowsItsProgressAndItsResult) {
    w.way(LA).LPFreqValue.text = "1000";
    uploadAll(w, fx);
    ASSERT_FALSE(port.lines.empty());
    const std::string total = std::to_string(port.lines.size());
    ASSERT_EQ(fx.statuses.size(), port.lines.size() + 1);
    EXPECT_EQ(fx.statuses.front(), "Sending 1 of " + total + " to /dev/ttyUSB0…");
    // The status at index N - 1 is the last progress one, "Sending N of N".
    EXPECT_EQ(fx.statuses[port.lines.size() - 1], "Sending " + total + " of " + total + " to /dev/ttyUSB0…");
    EXPECT_EQ(fx.statuses.back(), "Uploaded " + total + " commands to /dev/ttyUSB0");
    EXPECT_TRUE(fx.messages.empty());
}

// The fake device asks to stop while the third command is in flight; that command finishes and no
// other is sent.
TEST_F(WayCommands, StopEndsAnUploadAfterTheCommandInFlight) {
    int n = 0;
    port.device = [&](const std::string& line) -> std::vector<std::string> {
        if (++n == 3) fx.stopSending();  // Esc while the third command waits
        return {line + "\r\nOK\r\n"};
    };
    uploadAll(w, fx);
    EXPECT_EQ(port.lines.size(), 3u);
    EXPECT_TRUE(fx.messages.empty()) << "a stop is the user's own doing: no box";
    ASSERT_FALSE(fx.statuses.empty());
    // The status starts "Stopped: 3 of", followed by the total.
    EXPECT_EQ(fx.statuses.back().rfind("Stopped: 3 of ", 0), 0u) << fx.statuses.back();
}

// Once the ways are chained, applying a way also applies each way it feeds on the same channel: A
// gives A, B and C; B gives B and C; C gives only itself.
TEST_F(WayCommands, ChainedWaysApplyTheWaysTheyFeed) {
    chainAll();
    applyWay(w, LA, fx);
    EXPECT_EQ(waysSent(), (Lines{"A,L", "B,L", "C,L"}));
    port.lines.clear();
    applyWay(w, RB, fx);
    EXPECT_EQ(waysSent(), (Lines{"B,R", "C,R"}));
    port.lines.clear();
    applyWay(w, LC, fx);
    EXPECT_EQ(waysSent(), (Lines{"C,L"}));
}

// LA's gain of 99 is out of range, so the Apply stops before sending, and the ways A feeds get
// nothing either.
TEST_F(WayCommands, AWayThatStopsChainsNothing) {
    chainAll();
    w.way(LA).GainValue.text = "99";
    applyWay(w, LA, fx);
    EXPECT_TRUE(sent().empty());
}

// Each mode uploads the ways it has: linked stereo sends each way once on channel "B", the other
// modes send each way on L and R.
TEST_F(WayCommands, UploadSendsTheWaysOfEachMode) {
    struct Case {
        const char* what;
        bool mono, linked, chained;
        Lines ways;
    };
    const Case cases[] = {
        {"linked stereo", false, true, false, {"A,B", "B,B", "C,B"}},
        {"unlinked stereo", false, false, false, {"A,L", "B,L", "C,L", "A,R", "B,R", "C,R"}},
        {"mono", true, false, false, {"A,L", "B,L", "C,L", "A,R", "B,R", "C,R"}},
        {"linked stereo, chained", false, true, true, {"A,B", "B,B", "C,B", "B,B", "C,B", "C,B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own fixture, so no window or port state carries over.
        DeviceFixture f;
        if (c.chained) route(f.w, Routing::ABC, f.fx);
        selectConfigEntry(f.w, ConfigCombo::Path, c.mono ? 1 : 0, f.fx);
        f.w.config.ConfLinkChannelsCheck.checked = c.linked;
        configOk(f.w);
        f.port.lines.clear();
        uploadAll(f.w, f.fx);
        Lines ways;
        for (const std::string& line : f.port.lines)
            if (line.rfind("#SP,", 0) == 0) ways.push_back(line.substr(4, 3));
        EXPECT_EQ(ways, c.ways);
        EXPECT_TRUE(f.fx.messages.empty());
        for (const std::string& line : f.port.lines)
            EXPECT_TRUE(line.rfind("#SM", 0) != 0 && line.rfind("#SI", 0) != 0 && line.rfind("#SR", 0) != 0) << line;
    }
}

// --- Live entry ----------------------------------------------------------------

TEST_F(WayCommands, EnterSendsTheOneValueAndWritesBackWhatTheHardwareDoes) {
    using P = WayPanel;
    // One Enter in one box: what was typed, what the box shows afterwards, the lines sent, the
    // messages, and the final status.
    struct Case {
        Way way;
        LiveBox live;
        Control P::*box;
        const char* typed;
        const char* written;
        Lines lines;
        std::vector<Message> messages;
        // The status bar afterwards: what was sent, or still what was said
        // before when nothing went out.
        const char* status;
    };
    const Message range{"Argument out of range", "Warning", Icon::Information};
    // A status left over from earlier; when Enter sends nothing, the status bar must still show
    // this.
    const char* before = "Nothing sent: Way C Left is protected below 1500 Hz";
    const Case cases[] = {
        {LA, LiveBox::LowPass, &P::LPFreqValue, "1000", "1006", {"#SF,A,L,L,3D3,1FF"}, {},
         "Sent the 1 Pole Low Pass of Way A Left to /dev/ttyUSB0"},
        {LC, LiveBox::HighPass, &P::HPFreqValue, "300", "300", {"#SF,C,L,H,369,1FF"}, {},
         "Sent the 1 Pole High Pass of Way C Left to /dev/ttyUSB0"},
        {LA, LiveBox::LowPass, &P::LPFreqValue, "", "", {}, {range}, before},
        {LA, LiveBox::LowPass, &P::LPFreqValue, "44", "44", {}, {range}, before},
        {LA, LiveBox::LowPass, &P::LPFreqValue, "25000", "22636", {"#SF,A,L,L,3FE,1FF"}, {},
         "Sent the 1 Pole Low Pass of Way A Left to /dev/ttyUSB0"},
        {LA, LiveBox::AllPass, &P::AllPassFrequencyText, "1000", "1006", {"#SF,A,L,A,3AF,000"}, {},
         "Sent the All-pass of Way A Left to /dev/ttyUSB0"},
        // the written-back value is past the range: sent, then complained of
        {LA, LiveBox::AllPass, &P::AllPassFrequencyText, "7761", "8149", {"#SF,A,L,A,3F6,000"}, {range},
         "Sent the All-pass of Way A Left to /dev/ttyUSB0"},
        {RA, LiveBox::Gain, &P::GainValue, "-3.3", "-3.5", {"#SL,A,R,17,00"}, {},
         "Sent the gain of Way A Right to /dev/ttyUSB0"},
        {LB, LiveBox::Gain, &P::GainValue, "6", "6", {"#SL,B,L,10,0C"}, {}, "Sent the gain of Way B Left to /dev/ttyUSB0"},
        {LB, LiveBox::Gain, &P::GainValue, "31.6", "31.6", {}, {range}, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(wayCode(c.way)) + " " + c.typed);
        port.lines.clear();
        fx.messages.clear();
        // The status list starts with the leftover status, so a case that sends nothing still has
        // it as the last status.
        fx.statuses = {before};
        (w.way(c.way).*c.box).text = c.typed;
        liveEntry(w, c.way, c.live, fx);
        EXPECT_EQ((w.way(c.way).*c.box).text, c.written);
        EXPECT_EQ(sent(), c.lines);
        EXPECT_EQ(fx.messages, c.messages);
        EXPECT_EQ(fx.statuses.back(), c.status);
    }
}

// Enter in an SVF frequency box sends the frequency and its Q together in one line; the SVF 2
// cases below vary only the Q.
TEST_F(WayCommands, EnterInAnSvfSendsItsFrequencyWithItsQ) {
    choose(LA, "LowPass 24dB/Oct");
    WayPanel& p = w.way(LA);
    p.SVF1FreqValue.text = "300";
    p.SVF1QValue.text = "0.707";
    liveEntry(w, LA, LiveBox::Svf1, fx);
    EXPECT_EQ(sent(), Lines{"#SF,A,L,1,369,237"});

    struct Case {
        const char* q;
        const char* writtenQ;
        Lines lines;
        std::vector<Message> messages;
    };
    // In live entry an out-of-range Q gives this "Wrong argument" message, not the "Argument out
    // of range" one Apply shows.
    const std::string svf2Q =
        "Wrong argument: 2P LP Q (SVF 2) of Way A Left takes a Q from 0.5 to 56 (digits and one \".\").";
    const Message wrong{svf2Q, "Error", Icon::Information};
    const Case cases[] = {
        {"60", "60", {}, {wrong}},
        {"0.4", "0.4", {}, {wrong}},
        // a bad character in LA's SVF 2 Q box is warned of with a warning icon
        {"1,5", "1,5", {}, {{svf2Q, "Error", Icon::Warning}}},
        {"50", "57.222", {"#SF,A,L,2,369,3FD"}, {}},
        // what was written back is then out of range for the next Enter
        {"57.222", "57.222", {}, {wrong}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.q);
        port.lines.clear();
        fx.messages.clear();
        // The SVF 2 frequency is set again each case, so only the Q differs.
        p.SVF2FreqValue.text = "300";
        p.SVF2QValue.text = c.q;
        liveEntry(w, LA, LiveBox::Svf2, fx);
        EXPECT_EQ(p.SVF2QValue.text, c.writtenQ);
        EXPECT_EQ(sent(), c.lines);
        EXPECT_EQ(fx.messages, c.messages);
    }
}

// A bad character in LA's SVF 2 Q box or RC's high-pass box is shown with a warning icon; the same
// in RB's high-pass box uses an information icon.
TEST_F(WayCommands, TwoBoxesWarnOfABadCharacterWithAWarningIcon) {
    choose(LA, "LowPass 24dB/Oct");
    w.way(LA).SVF2QValue.text = "x";
    liveEntry(w, LA, LiveBox::Svf2, fx);
    w.way(RC).HPFreqValue.text = "x";
    liveEntry(w, RC, LiveBox::HighPass, fx);
    w.way(RB).HPFreqValue.text = "x";
    liveEntry(w, RB, LiveBox::HighPass, fx);
    const char* const hertz = " takes whole hertz from 45 to 25000 (digits only).";
    EXPECT_EQ(
        fx.messages,
        (std::vector<Message>{
            {"Wrong argument: 2P LP Q (SVF 2) of Way A Left takes a Q from 0.5 to 56 (digits and one \".\").", "Error",
             Icon::Warning},
            {std::string("Wrong argument: 1 Pole High Pass Freq. of Way C Right") + hertz, "Error", Icon::Warning},
            {std::string("Wrong argument: 1 Pole High Pass Freq. of Way B Right") + hertz, "Error",
             Icon::Information}}));
}

// With gains linked, Enter in LA's gain sends one line for all ways ("G,B") and writes 6 into
// every way's gain box.
TEST_F(WayCommands, LinkedGainsSetEveryWayFromWayA) {
    setGainLink(w, true);
    w.way(LA).GainValue.text = "6";
    liveEntry(w, LA, LiveBox::Gain, fx);
    EXPECT_EQ(sent(), Lines{"#SL,G,B,10,0C"});
    for (Way way : kAllWays) EXPECT_EQ(w.way(way).GainValue.text, "6") << wayCode(way);

    setGainLink(w, false);
    port.lines.clear();
    w.way(LA).GainValue.text = "-1";
    liveEntry(w, LA, LiveBox::Gain, fx);
    // Unlinked, the gain goes to LA alone and LB keeps the 6 it was given before.
    EXPECT_EQ(sent(), Lines{"#SL,A,L,12,00"});
    EXPECT_EQ(w.way(LB).GainValue.text, "6");
    // setMode clears the port's lines, so the next check sees only that Enter: with channels
    // linked, the gain is sent for both channels of way A.
    setMode(false, true);
    liveEntry(w, LA, LiveBox::Gain, fx);
    EXPECT_EQ(sent(), Lines{"#SL,A,B,12,00"});
}

// With plots shown, the low-pass and gain Enters each redraw the plots once; the all-pass Enter
// does not.
TEST_F(WayCommands, EnterRedrawsThePlotsExceptForTheAllPass) {
    w.plotsChecked = true;
    liveEntry(w, LA, LiveBox::LowPass, fx);
    liveEntry(w, LA, LiveBox::Gain, fx);
    liveEntry(w, LA, LiveBox::AllPass, fx);
    EXPECT_EQ(fx.plotRefreshes, 2);
}

// Offline, Enter still writes back the value the taps give; unlike Apply, it shows the reminder
// only while Notify is checked.
TEST_F(WayCommands, EnterWhileOfflineStillWritesBackAndRemindsOnlyWhenAsked) {
    w.serial.comports.putText("Offline");
    w.way(LA).LPFreqValue.text = "1000";
    liveEntry(w, LA, LiveBox::LowPass, fx);
    EXPECT_EQ(w.way(LA).LPFreqValue.text, "1006");
    EXPECT_EQ(fx.messages, (std::vector<Message>{{"COM port is offline", "Reminder", Icon::Information}}));
    w.serial.NotifyCheck.checked = false;
    fx.messages.clear();
    liveEntry(w, LA, LiveBox::LowPass, fx);
    EXPECT_TRUE(fx.messages.empty());
}

// liveBoxOf maps a box to the value it sends on Enter; a Q box and the filter design frequency
// send nothing, so they give nullopt.
TEST(LiveBoxes, OnlyTheValueBoxesSendOnEnter) {
    using P = WayPanel;
    EXPECT_EQ(liveBoxOf(&P::LPFreqValue), LiveBox::LowPass);
    EXPECT_EQ(liveBoxOf(&P::GainValue), LiveBox::Gain);
    EXPECT_EQ(liveBoxOf(&P::SVF2FreqValue), LiveBox::Svf2);
    EXPECT_EQ(liveBoxOf(&P::SVF1QValue), std::nullopt);
    EXPECT_EQ(liveBoxOf(&P::FilterDesignFreqText), std::nullopt);
}
