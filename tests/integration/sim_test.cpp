// velkaron-sim as a process, over a real pseudo-terminal opened as a host
// opens a serial port.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "../unit/readback_support.h"
#include "dump.h"
#include "sim_process.h"
#include "tty_client.h"

namespace velkaron::test {
namespace {

using namespace std::chrono_literals;

// Every wait for an answer or a log line gives up after this long, so a simulator that never
// answers fails the test instead of hanging it.
constexpr auto kAnswerTimeout = 5s;

// Waits until the simulator has logged `count` lines, so that a test can
// then look for what it did not send.
bool waitForLog(const SimProcess& sim, std::size_t count) {
    // Polls the log every 5 ms and gives false once the deadline has passed with fewer lines.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    while (sim.loggedLines().size() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Sends the line with CR LF, as a host would, and returns everything read up to and including the
// expected answer line. A failed write is reported but the read still runs, so a mismatch shows
// what did come back.
std::string exchange(TtyClient& port, const std::string& line, const std::string& answer) {
    EXPECT_TRUE(port.write(line + "\r\n"));
    return port.readUntil(answer + "\r\n", kAnswerTimeout);
}

TEST(SimOverPtyTest, EchoesThenAnswersAndRecordsWhatItGot) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    TtyClient port(sim.path());
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(exchange(port, "#SP,A,B,8401", "OK"), "#SP,A,B,8401\r\nOK\r\n");
    EXPECT_EQ(exchange(port, "#SL,G,B,17,00", "OK"), "#SL,G,B,17,00\r\nOK\r\n");
    EXPECT_EQ(sim.loggedLines(), (std::vector<std::string>{"#SP,A,B,8401", "#SL,G,B,17,00"}));

    // "#SP,A,B,8401" set the path of both LA and RA, while LB keeps its factory "4480". No "#SM"
    // was sent, so the mode is still the factory "S".
    const auto state = nlohmann::json::parse(sim.state());
    EXPECT_EQ(state["LA"]["path"], "8401");
    EXPECT_EQ(state["RA"]["path"], "8401");
    EXPECT_EQ(state["LB"]["path"], "4480");
    EXPECT_EQ(state["RC"]["att"], "17");
    EXPECT_EQ(state["mode"], "S");
}

TEST(SimOverPtyTest, PortCanBeOpenedAndClosedAgain) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    // Two rounds on one simulator: closing the first port must leave the terminal usable for the
    // second.
    for (int round = 0; round < 2; ++round) {
        TtyClient port(sim.path());
        ASSERT_TRUE(port.isOpen()) << "round " << round;
        EXPECT_EQ(exchange(port, "#GV", "Velkaron V1.00"), "#GV\r\nVelkaron V1.00\r\n") << "round " << round;
    }
}

TEST(SimOverPtyTest, OutputLeftUnreadByAClosedPortIsGone) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    {
        TtyClient port(sim.path());
        ASSERT_TRUE(port.write("#SM,M\r\n"));
        // Waiting for the log makes sure the simulator has read "#SM,M" before the port closes,
        // leaving its echo and "OK" unread.
        ASSERT_TRUE(waitForLog(sim, 1));
    }
    // The simulator drops the old output once it has seen the close, a moment
    // after it: a host does not reopen its port within microseconds.
    std::this_thread::sleep_for(200ms);
    TtyClient port(sim.path());
    // The equality requires that nothing of the earlier "#SM,M" answer arrives first.
    EXPECT_EQ(exchange(port, "#GV", "Velkaron V1.00"), "#GV\r\nVelkaron V1.00\r\n");
}

TEST(SimOverPtyTest, WholeDumpArrives) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    TtyClient port(sim.path());
    std::string expected = "#GC\r\n";
    // No command changed anything, so the factory dump is expected; reading stops at its last
    // line.
    for (const std::string& line : sim::buildDump(sim::DeviceState::factory())) expected += line + "\r\n";
    EXPECT_EQ(exchange(port, "#GC", "END OF CONFIGURATION DUMP"), expected);
}

// --wording words every place the host never examines otherwise: the dump
// is the one the read-back tests write by hand for that wording, the values
// unchanged, and never the simulator's own words.
TEST(SimOverPtyTest, WordingSwitchWordsTheUnreadPlacesOtherwise) {
    // Each name is paired with the index of its wording in dumpWordings().
    const std::pair<const char*, std::size_t> wordings[] = {{"own", 0}, {"other", 1}, {"bare", 2}};
    DumpLayout layout;  // the factory settings, balanced and mono
    layout.mainInput = "FROM BALANCED";
    layout.path = "MONO";
    layout.both(1, {.lowPass = "3F1", .highPass = "369", .path = "4480"});
    layout.both(2, {.path = "4580"});
    const std::vector<std::string> own = dumpLines(layout);
    for (const auto& [name, index] : wordings) {
        SCOPED_TRACE(name);
        SimProcess sim({"--wording", name});
        ASSERT_TRUE(sim.ok()) << sim.error();
        TtyClient port(sim.path());
        // These two commands bring the simulator to the input and path the layout describes, so
        // only the wording can differ between expected and received.
        EXPECT_EQ(exchange(port, "#SI,A,B", "OK"), "#SI,A,B\r\nOK\r\n");
        EXPECT_EQ(exchange(port, "#SM,M", "OK"), "#SM,M\r\nOK\r\n");
        const std::vector<std::string> expected = dumpLines(layout, dumpWordings()[index]);
        EXPECT_EQ(exchange(port, "#GC", "END OF CONFIGURATION DUMP"), "#GC\r\n" + joinDump(expected));
        // For the other wordings, the first six lines must differ from the own wording too, so a
        // simulator that ignored --wording could not pass.
        if (index > 0) {
            for (std::size_t i = 0; i < 5; ++i) EXPECT_NE(expected[i], own[i]) << "header line " << i + 1;
            EXPECT_NE(expected[5], own[5]);
        }
    }
    // An unknown wording leaves no path reported, so ok() is false.
    SimProcess wrong({"--wording", "French"});
    EXPECT_FALSE(wrong.ok());
}

TEST(SimOverPtyTest, DumpFileIsSentInsteadOfTheDump) {
    SimProcess sim;  // only for its folder
    const std::string file = sim.directory() + "/dump.txt";
    // The file mixes CR LF and bare LF, yet every line comes back with CR LF. `sim` is declared
    // first, so it and its folder outlive `withFile`, which reads the file.
    std::ofstream(file, std::ios::binary) << "FIRST\r\nSECOND\nEND OF CONFIGURATION DUMP\r\n";
    SimProcess withFile({"--dump-file", file});
    ASSERT_TRUE(withFile.ok()) << withFile.error();
    TtyClient port(withFile.path());
    EXPECT_EQ(exchange(port, "#GC", "END OF CONFIGURATION DUMP"),
              "#GC\r\nFIRST\r\nSECOND\r\nEND OF CONFIGURATION DUMP\r\n");
}

struct MisbehaviourCase {
    std::string name;
    std::vector<std::string> switches;
    std::string received;  // everything that comes back for "#GV"
};

class MisbehaviourTest : public testing::TestWithParam<MisbehaviourCase> {};

TEST_P(MisbehaviourTest, SendsBackOnlyThis) {
    const MisbehaviourCase& c = GetParam();
    SimProcess sim(c.switches);
    ASSERT_TRUE(sim.ok()) << sim.error();
    TtyClient port(sim.path());
    ASSERT_TRUE(port.write("#GV\r\n"));
    // An empty expectation skips readUntil, which would return at once, since any text ends with
    // the empty string. Waiting for the log then proves "#GV" was read before the 300 ms window
    // looks for stray bytes.
    std::string received = c.received.empty() ? "" : port.readUntil(c.received, kAnswerTimeout);
    ASSERT_TRUE(waitForLog(sim, 1));
    received += port.readFor(300ms);  // and nothing after it
    EXPECT_EQ(received, c.received);
}

INSTANTIATE_TEST_SUITE_P(Switches, MisbehaviourTest,
                         testing::Values(MisbehaviourCase{"Silent", {"--silent"}, ""},
                                         MisbehaviourCase{"NoAnswer", {"--no-answer"}, "#GV\r\n"},
                                         MisbehaviourCase{"NoLineEnd", {"--no-line-end"}, "#GV\r\nVelkaron V1.00"}),
                         [](const auto& info) { return info.param.name; });

TEST(SimOverPtyTest, WrongAnswerOnlyForItsCommand) {
    SimProcess sim({"--wrong-answer", "2=NO"});
    ASSERT_TRUE(sim.ok()) << sim.error();
    TtyClient port(sim.path());
    EXPECT_EQ(exchange(port, "#SM,M", "OK"), "#SM,M\r\nOK\r\n");
    // The second command gets "NO" and is not applied, so the mode stays "M" from the first; the
    // third is applied again.
    EXPECT_EQ(exchange(port, "#SM,S", "NO"), "#SM,S\r\nNO\r\n");
    EXPECT_EQ(exchange(port, "#SR,6A", "OK"), "#SR,6A\r\nOK\r\n");
    const auto state = nlohmann::json::parse(sim.state());
    EXPECT_EQ(state["mode"], "M");
    EXPECT_EQ(state["remote"], "6A");
}

TEST(SimOverPtyTest, HangUpMakesThePortVanish) {
    SimProcess sim({"--hang-up-at", "1"});
    ASSERT_TRUE(sim.ok()) << sim.error();
    TtyClient port(sim.path());
    ASSERT_TRUE(port.write("#GV\r\n"));
    // Nothing comes back, not even the echo; readUntil returns early once the read finds the other
    // side gone.
    EXPECT_EQ(port.readUntil("\n", kAnswerTimeout), "");
    EXPECT_TRUE(port.hungUp());
    // A hang-up is a normal end with status 0, and the command that caused it is still logged.
    EXPECT_EQ(sim.waitForExit(kAnswerTimeout), 0);
    EXPECT_EQ(sim.loggedLines(), std::vector<std::string>{"#GV"});
    port.close();
    // Once the client has closed as well, the terminal's path no longer exists.
    EXPECT_FALSE(std::filesystem::exists(sim.path()));
}

TEST(SimOverPtyTest, PacedLineTakesAtLeastItsWireTime) {
    SimProcess sim({"--baud", "19200"});
    ASSERT_TRUE(sim.ok()) << sim.error();
    TtyClient port(sim.path());
    const std::string line = "#SP,A,L,44A0\r\n", answer = line + "OK\r\n";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(port.write(line));
    EXPECT_EQ(port.readUntil("OK\r\n", kAnswerTimeout), answer);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Ten bits a character at 19200 baud, the command one way and echo and
    // answer the other: the bytes cannot have been on the wire in less.
    const auto wire = std::chrono::nanoseconds((line.size() + answer.size()) * 10 * 1'000'000'000LL / 19200);
    EXPECT_GE(elapsed, wire);
}

TEST(SimOverPtyTest, FirmwareImageIsWrittenAtTheEnd) {
    SimProcess sim({"--ud-retry", "1"});
    ASSERT_TRUE(sim.ok()) << sim.error();
    TtyClient port(sim.path());
    const std::string record1 = "#UD0408000001020304000000000000000000000000EA";
    const std::string record2 = "#UD0208080011220000000000000000000000000000BB";  // 0x11 0x22 at 0x0808
    EXPECT_EQ(exchange(port, "#US", "READY"), "#US\r\nREADY\r\n");
    // With "--ud-retry 1", each record is answered RETRY once and taken on its repeat.
    for (const std::string& record : {record1, record2}) {
        EXPECT_EQ(exchange(port, record, "RETRY"), record + "\r\nRETRY\r\n");
        EXPECT_EQ(exchange(port, record, "OK"), record + "\r\nOK\r\n");
    }
    EXPECT_FALSE(std::filesystem::exists(sim.imagePath()));
    EXPECT_EQ(exchange(port, "#UE", "OK"), "#UE\r\nOK\r\n");

    std::ifstream in(sim.imagePath(), std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The four addresses between the records, 0x0804 to 0x0807, read as 0xFF, giving 10 bytes from
    // 0x0800 to 0x0809.
    EXPECT_EQ(image, std::string("\x01\x02\x03\x04\xFF\xFF\xFF\xFF\x11\x22", 10));
    EXPECT_EQ(sim.loggedLines(), (std::vector<std::string>{"#US", record1, record1, record2, record2, "#UE"}));
}

TEST(SimOverPtyTest, LinkNamesThePortWhileItRuns) {
    // `folder` outlives `sim`, so the link's absence can still be checked after `sim` is gone.
    SimProcess folder;  // only for its folder
    const std::string link = folder.directory() + "/crossover";
    int status = -1;
    {
        SimProcess sim({"--link", link});
        ASSERT_TRUE(sim.ok()) << sim.error();
        EXPECT_EQ(std::filesystem::read_symlink(link), sim.path());
        TtyClient port(link);
        EXPECT_EQ(exchange(port, "#GV", "Velkaron V1.00"), "#GV\r\nVelkaron V1.00\r\n");
        // A stop by SIGTERM yields 0 here, so the simulator ends normally on it.
        status = sim.stop();
    }
    EXPECT_EQ(status, 0);
    // symlink_status looks at the link itself, so a link left dangling to the vanished terminal
    // would still count as existing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

}  // namespace
}  // namespace velkaron::test
