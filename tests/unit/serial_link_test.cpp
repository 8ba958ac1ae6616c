// One exchange with the device: echo, answer, time-outs, failures, and what
// the user is told of each.
#include <gtest/gtest.h>

#include <algorithm>

#include "device_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

// DeviceFixture supplies the effects object fx, the window w and the scripted port. Each exchange
// goes through fx.comSend, just as a user action would.
class SerialLink : public ::testing::Test, protected DeviceFixture {
protected:
    bool send(const std::string& line, std::string& answer) { return fx.comSend(w, line, answer); }
};

using Chunks = std::vector<std::string>;

}  // namespace

TEST_F(SerialLink, DeviceRepliesAndWhatTheSenderGets) {
    struct Case {
        const char* what;
        Chunks reply;
        bool answered;
        const char* answer;
        std::vector<Message> messages;
    };
    // Both time-outs produce the same message. They have separate names so the cases show which
    // phase ran out.
    const Message echoTimeout{"COM port timed out!", "Warning", Icon::Warning};
    const Message answerTimeout{"COM port timed out!", "Warning", Icon::Warning};
    // A reply with no usable line end ends the exchange once more than 16 KB has arrived. Both of
    // the cases that use this message send 40 × 1000 = 40000 bytes.
    const Message tooLong{
        "The device on /dev/ttyUSB0 sent more than 16 KB without an answer to the command setting the Path: it does "
        "not talk as the "
        "crossover does. Check that the port chosen in COM Port is the crossover's.",
        "Error", Icon::Warning};
    const Case cases[] = {
        {"echo and OK at once", {"#SM,S\r\nOK\r\n"}, true, "OK", {}},
        {"a byte at a time", {"#", "SM", ",S\r", "\n", "O", "K\r", "\n"}, true, "OK", {}},
        {"an answer other than OK is still an answer", {"#SM,S\r\nERR 7\r\n"}, true, "ERR 7", {}},
        {"noise before the echo is not the answer", {"~\xFF#SM,S\r\nOK\r\n"}, true, "OK", {}},
        {"only the first line after the echo", {"#SM,S\r\nOK\r\nmore\r\n"}, true, "OK", {}},
        {"line feeds alone end the echo and the answer", {"#SM,S\nOK\n"}, true, "OK", {}},
        {"the echo's CR and LF apart", {"#SM,S\r", "\nOK\n"}, true, "OK", {}},
        {"a longer line is no echo", {"#SM,SX\r\n#SM,S\r\nOK\r\n"}, true, "OK", {}},
        {"a stream without a line end", Chunks(40, std::string(1000, 'U')), false, "", {tooLong}},
        {"an answer that never ends",
         [] {
             // A correct echo is followed by 40 chunks of 1000 dots with no line end, so the
             // answer itself is what goes past the bound.
             Chunks c{"#SM,S\r\n"};
             c.insert(c.end(), 40, std::string(1000, '.'));
             return c;
         }(),
         false,
         "",
         {tooLong}},
        {"silence", {}, false, "", {echoTimeout}},
        {"a different echo", {"#SM,M\r\nOK\r\n"}, false, "", {echoTimeout}},
        {"echo without an answer", {"#SM,S\r\n"}, false, "", {answerTimeout}},
        {"an answer without its line end", {"#SM,S\r\nOK"}, false, "", {answerTimeout}},
    };
    // Each case clears the recorded messages. Its reply is sent whatever line was written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fx.messages.clear();
        port.device = [&](const std::string&) { return c.reply; };
        // answer starts as "stale", so the cases that expect "" show that a failed exchange clears
        // it.
        std::string answer = "stale";
        EXPECT_EQ(send("#SM,S", answer), c.answered);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(fx.messages, c.messages);
        // An exchange that fails must still close the port, and every open must be matched by a
        // close.
        EXPECT_FALSE(port.isOpen()) << "the port is closed after every exchange";
        EXPECT_EQ(port.opens, port.closes);
    }
}

// The first exchange gets silence and times out. The second gets its own line echoed plus OK. Two
// opens show that the port is reopened for each exchange and not left in a bad state.
TEST_F(SerialLink, EveryExchangeOpensThePortAgainAfterATimeOut) {
    int n = 0;
    port.device = [&](const std::string& line) -> Chunks {
        if (++n == 1) return {};
        return {line + "\r\nOK\r\n"};
    };
    std::string answer;
    EXPECT_FALSE(send("#SM,S", answer));
    EXPECT_TRUE(send("#SM,M", answer));
    EXPECT_EQ(answer, "OK");
    EXPECT_EQ(port.opens, 2);
    EXPECT_EQ(port.lines, (std::vector<std::string>{"#SM,S", "#SM,M"}));
}

// When the port setting is "Offline", nothing is opened. A reminder is shown only while
// NotifyCheck is checked.
TEST_F(SerialLink, OfflineRemindsOnlyWhenNotifyIsChecked) {
    w.serial.comports.putText("Offline");
    std::string answer;
    EXPECT_FALSE(send("#SM,S", answer));
    EXPECT_EQ(fx.messages, (std::vector<Message>{{"COM port is offline", "Reminder", Icon::Information}}));
    fx.messages.clear();
    w.serial.NotifyCheck.checked = false;
    EXPECT_FALSE(send("#SM,S", answer));
    EXPECT_TRUE(fx.messages.empty());
    EXPECT_EQ(port.opens, 0);
}

// Both sends fail to open the port in the same action. Only one Error message may be shown, and it
// must name /dev/ttyUSB0 and the reason.
TEST_F(SerialLink, APortThatCannotBeOpenedIsNamedWithItsReasonOncePerAction) {
    struct Case {
        OpenFailure failure;
        const char* mustSay;
        const char* mustNotSay = nullptr;
    };
    const Case cases[] = {
#ifndef _WIN32
        // The cure is membership of the group that owns the port.
        {{OpenFailure::Kind::PermissionDenied, "Permission denied", "", ""}, "dialout"},
#else
        // Windows has no such group: the reason alone, without Linux's cure.
        {{OpenFailure::Kind::PermissionDenied, "Access is denied", "", ""}, "Access is denied.", "dialout"},
#endif
        {{OpenFailure::Kind::NotFound, "No such file or directory", "", ""}, "No such file or directory"},
        {{OpenFailure::Kind::Busy, "Device or resource busy", "", ""}, "Another program is using it."},
        {{OpenFailure::Kind::Busy, "Device or resource busy", "ModemManager (pid 812)", "Stop it: X."},
         "busy. ModemManager (pid 812) is using it. Stop it: X."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure.reason);
        fx.messages.clear();
        // beginAction starts a new action for each case, so each case expects its own single
        // message.
        fx.beginAction();
        // Returning true with f filled in makes the open fail with that kind and reason.
        port.refuseOpen = [&](const std::string&, OpenFailure& f) {
            f = c.failure;
            return true;
        };
        std::string answer;
        EXPECT_FALSE(send("#SM,S", answer));
        EXPECT_FALSE(send("#SM,M", answer));
        ASSERT_EQ(fx.messages.size(), 1u) << "one message for the action, not one per command";
        EXPECT_EQ(fx.messages[0].title, "Error");
        EXPECT_NE(fx.messages[0].text.find("/dev/ttyUSB0"), std::string::npos) << fx.messages[0].text;
        EXPECT_NE(fx.messages[0].text.find(c.mustSay), std::string::npos) << fx.messages[0].text;
        if (c.mustNotSay) {
            EXPECT_EQ(fx.messages[0].text.find(c.mustNotSay), std::string::npos) << fx.messages[0].text;
        }
    }
}

// The device fails the port during the write, then echoes the line with no answer. The message
// must say the device was disconnected, not that the port timed out.
TEST_F(SerialLink, ADeviceThatGoesAwayMidExchangeIsSaidToBeDisconnected) {
    port.device = [&](const std::string& line) -> Chunks {
        port.fail("Inappropriate ioctl for device");
        return {line + "\r\n"};
    };
    std::string answer;
    EXPECT_FALSE(send("#SM,S", answer));
    ASSERT_EQ(fx.messages.size(), 1u);
    EXPECT_EQ(fx.messages[0].text,
              "The crossover on /dev/ttyUSB0 was disconnected while the command setting the Path was being sent. "
              "Connect it again and "
              "choose its port in COM Port.");
    EXPECT_FALSE(port.isOpen());
}

// The device offers 1000 × 4096 bytes, about 4 MB. The exchange must stop once the size bound is
// passed, measured on the port's clock, well before kExchangeTimeout.
TEST_F(SerialLink, AStreamingDeviceIsReadInBoundedMemory) {
    // A device that streams without end: the exchange must give up once the
    // bound is passed, long before its time-out, and keep no more than that.
    port.device = [&](const std::string&) -> Chunks { return Chunks(1000, std::string(4096, 'x')); };
    const auto start = port.now();
    std::string answer;
    EXPECT_FALSE(send("#SM,S", answer));
    EXPECT_LT(port.now() - start, kExchangeTimeout) << "no waiting for the deadline";
    ASSERT_EQ(fx.messages.size(), 1u);
    EXPECT_EQ(fx.messages[0].title, "Error");
}

// The leading empty chunk forces at least one wait. During that wait, a nested comSend is refused:
// it returns false, clears its answer, writes nothing and shows no message. The outer exchange
// still ends with OK.
TEST_F(SerialLink, ASecondExchangeWhileOneWaitsIsRefusedSilently) {
    port.device = [](const std::string& line) -> Chunks { return {"", line + "\r\n", "OK\r\n"}; };
    std::string nestedAnswer = "untouched";
    bool nestedResult = true;
    int waits = 0;
    // A click handled during the wait tries to send another command.
    fx.beforeWait = [&] {
        if (++waits == 1) nestedResult = fx.comSend(w, "#SM,M", nestedAnswer);
    };
    std::string answer;
    EXPECT_TRUE(send("#SM,S", answer));
    EXPECT_EQ(answer, "OK");
    EXPECT_FALSE(nestedResult);
    EXPECT_TRUE(nestedAnswer.empty());
    EXPECT_TRUE(fx.messages.empty());
    EXPECT_EQ(port.lines, std::vector<std::string>{"#SM,S"});
}

// Abandoning during the wait ends the first exchange and makes the second fail before it writes
// anything. Neither one shows a message.
TEST_F(SerialLink, AbandonedExchangesEndAtOnceWithoutAWord) {
    port.device = [](const std::string&) -> Chunks { return {"", "", ""}; };
    fx.beforeWait = [&] { fx.abandon(); };
    std::string answer;
    EXPECT_FALSE(send("#SM,S", answer));
    EXPECT_FALSE(send("#SM,M", answer));
    EXPECT_TRUE(fx.messages.empty());
    EXPECT_EQ(port.lines, std::vector<std::string>{"#SM,S"});
    EXPECT_FALSE(port.isOpen());
}

// Com_send_open uses a port that is already open. It does not open or close it, and it shows no
// message. On a closed port it returns false.
TEST(SerialLinkOpen, ExchangesOnAnOpenPortKeepQuietAndKeepItOpen) {
    ScriptedPort port;
    OpenFailure failure;
    ASSERT_TRUE(port.open("x", failure));
    std::string answer;
    EXPECT_TRUE(Com_send_open(port, "#US", answer));
    EXPECT_EQ(answer, "OK");
    // An echo with no answer line makes the exchange fail, but the port stays open.
    port.device = [](const std::string& line) -> std::vector<std::string> { return {line + "\r\n"}; };
    EXPECT_FALSE(Com_send_open(port, "#UE", answer));
    EXPECT_TRUE(port.isOpen());
    port.close();
    EXPECT_FALSE(Com_send_open(port, "#UE", answer));
}

namespace {

// A scripted port whose device sends its reply in the given chunks, one per
// wait, and that remembers at each wait how many bytes the exchange said it
// expected and how many of the reply were still to come.
class HintedPort : public ScriptedPort {
public:
    // The leading empty chunk means nothing arrives with the write. After that, each wait delivers
    // the next chunk.
    explicit HintedPort(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {
        device = [this](const std::string&) {
            std::vector<std::string> out{""};  // nothing at once
            out.insert(out.end(), chunks_.begin(), chunks_.end());
            return out;
        };
    }
    // For each wait, this records the byte count the exchange asked for and the bytes of the reply
    // still undelivered.
    std::vector<std::pair<std::size_t, std::size_t>> waits;  // (asked for, still to come)

    // Before wait k (k = waits.size()), chunks k and after are still to come. For example, in
    // {"#US\r\n", "READY\r\n"} the first wait has 12 bytes to come.
    void wait(Clock::time_point deadline, std::size_t bytes) override {
        std::size_t toCome = 0;
        for (std::size_t i = waits.size(); i < chunks_.size(); ++i) toCome += chunks_[i].size();
        waits.push_back({bytes, toCome});
        ScriptedPort::wait(deadline, bytes);
    }

private:
    std::vector<std::string> chunks_;
};

}  // namespace

// Each case delivers one chunk per wait. No wait may ask for more bytes than remain.
TEST(SerialLinkWaits, AWaitNeverAsksForMoreThanTheExchangeStillLacks) {
    // A port may sleep for as long as the bytes expected take to come:
    // expecting more than a reply whose shape is not known still holds would
    // sleep past its end.
    const struct {
        const char* what;
        std::vector<std::string> chunks;
    } cases[] = {
        {"a byte at a time", {"#", "U", "S", "\r", "\n", "R", "E", "A", "D", "Y", "\r", "\n"}},
        {"noise before the echo", {"~~", "#US\r", "\nREADY\r\n"}},
        {"echo and answer apart", {"#US\r\n", "READY\r\n"}},
        {"a bare line feed ends the answer", {"#US\r\n", "\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HintedPort port(c.chunks);
        OpenFailure failure;
        ASSERT_TRUE(port.open("x", failure));
        std::string answer;
        ASSERT_TRUE(Com_send_open(port, "#US", answer));
        // There is one wait per chunk, so the exchange does not wait again after the answer's line
        // end.
        ASSERT_EQ(port.waits.size(), c.chunks.size());
        for (const auto& [asked, toCome] : port.waits) EXPECT_LE(asked, toCome);
        EXPECT_GT(port.waits.front().first, 1u) << "the echo's length is known: no need to wake for each byte";
    }
    // A dump: its end line is known, so it is waited for whole, with no more
    // asked for than is still to come (a bare line feed may end it).
    const struct {
        const char* what;
        std::vector<std::string> chunks;
    } dumps[] = {
        {"the end line whole", {"#GC\r\n", "X: 1\r\n", "END OF CONFIGURATION DUMP\r\n"}},
        {"the end line in pieces", {"#GC\r\nX: 1\r\nEND OF CON", "FIGURATION DU", "MP\r", "\n"}},
        {"line feeds alone", {"#GC\n", "X: 1\nEND", " OF CONFIGURATION DUMP", "\n"}},
    };
    for (const auto& c : dumps) {
        SCOPED_TRACE(c.what);
        HintedPort port(c.chunks);
        OpenFailure failure;
        ASSERT_TRUE(port.open("x", failure));
        std::string dump;
        // A Dump answer runs until its end line arrives, not just until the first line after the
        // echo.
        ASSERT_EQ(exchangeOnPort(port, "#GC", AnswerShape::Dump, dump, kExchangeTimeout), ExchangeEnd::Answered);
        for (const auto& [asked, toCome] : port.waits) EXPECT_LE(asked, toCome);
        // The first wait is skipped here. At least one later wait must ask for more than one byte
        // of the known end line.
        EXPECT_TRUE(std::any_of(port.waits.begin() + 1, port.waits.end(), [](const auto& w) { return w.first > 1; }))
            << "the end line's length is known: no need to wake for each byte of it";
    }
}

// usual is 7 bytes of echo plus 4 bytes of "OK\r\n", 11 in all. The first wait asks for all 11
// bytes.
TEST(SerialLinkWaits, ASettingWaitsForItsEchoAndItsUsualAnswerAtOnce) {
    // Every setting is answered "OK": the port may sleep through the echo and
    // that answer in one wait. An answer in another shape ends the exchange
    // as soon as its line end has come, like any other.
    const std::string usual = "#SM,S\r\nOK\r\n";
    const struct {
        const char* what;
        std::vector<std::string> chunks;
        std::string answer;
    } cases[] = {
        {"echo and answer at once", {usual}, "OK"},
        {"echo, then answer", {"#SM,S\r\n", "OK\r\n"}, "OK"},
        {"the answer in pieces", {"#SM,S\r\nO", "K\r", "\n"}, "OK"},
        {"a byte at a time", {"#", "S", "M", ",", "S", "\r", "\n", "O", "K", "\r", "\n"}, "OK"},
        {"another answer", {"#SM,S\r\n", "ERR\r\n"}, "ERR"},
        {"a longer answer", {"#SM,S\r\nOK", " THEN\r\n"}, "OK THEN"},
        {"a bare line feed", {"#SM,S\r\n", "\n"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HintedPort port(c.chunks);
        OpenFailure failure;
        ASSERT_TRUE(port.open("x", failure));
        std::string answer;
        ASSERT_EQ(exchangeOnPort(port, "#SM,S", AnswerShape::Line, answer, kExchangeTimeout), ExchangeEnd::Answered);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(port.waits.size(), c.chunks.size()) << "no wait after the answer's line end";
        EXPECT_EQ(port.waits.front().first, usual.size()) << "the echo and the usual answer in one wait";
        // Answers other than OK may be shorter than the 11 bytes the first wait asks for. With the
        // bare line feed, only 7 + 1 = 8 bytes come. So the bound is checked only for OK.
        if (c.answer == "OK") {
            for (const auto& [asked, toCome] : port.waits) EXPECT_LE(asked, toCome);
        }
    }
}

// A single deadline starts at the write. In the case with the echo at 4 s, the exchange still ends
// at 5000 ms with the answer time-out, because the echo does not restart the clock.
TEST_F(SerialLink, OneDeadlineOfFiveSecondsFromTheWriteCoversEchoAndAnswer) {
    using std::chrono::milliseconds;
    struct Case {
        const char* what;
        ScriptedPort::TimedChunks reply;  // after the write
        bool answered;
        milliseconds ended;  // on the port's clock, from the write
        std::vector<Message> messages;
    };
    const Message echoTimeout{"COM port timed out!", "Warning", Icon::Warning};
    const Message answerTimeout{"COM port timed out!", "Warning", Icon::Warning};
    const Case cases[] = {
        {"echo and answer just inside", {{milliseconds(4990), "#SM,S\r\nOK\r\n"}}, true, milliseconds(4990), {}},
        {"echo at once, answer just inside",
         {{milliseconds(0), "#SM,S\r\n"}, {milliseconds(4999), "OK\r\n"}},
         true,
         milliseconds(4999),
         {}},
        {"echo at 4 s, answer 4 s later",
         {{milliseconds(4000), "#SM,S\r\n"}, {milliseconds(8000), "OK\r\n"}},
         false,
         milliseconds(5000),
         {answerTimeout}},
        {"echo at once, answer just too late",
         {{milliseconds(0), "#SM,S\r\n"}, {milliseconds(5001), "OK\r\n"}},
         false,
         milliseconds(5000),
         {answerTimeout}},
        {"echo just too late", {{milliseconds(5001), "#SM,S\r\nOK\r\n"}}, false, milliseconds(5000), {echoTimeout}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fx.messages.clear();
        port.timedDevice = [&](const std::string&) { return c.reply; };
        const auto start = port.now();
        std::string answer;
        EXPECT_EQ(send("#SM,S", answer), c.answered);
        // Elapsed time is read from the port's clock, so where the exchange ends can be compared
        // to the millisecond.
        EXPECT_EQ(std::chrono::duration_cast<milliseconds>(port.now() - start), c.ended);
        EXPECT_EQ(fx.messages, c.messages);
    }
}
