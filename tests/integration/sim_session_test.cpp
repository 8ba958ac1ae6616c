// What goes back on the line for each received command under each switch,
// without a terminal; and the parsing of the switches themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dump.h"
#include "options.h"
#include "session.h"

namespace velkaron::sim {
namespace {

// Parses the switches as the simulator's command line would. A parse error fails the test with the
// arguments printed, but the test goes on with whatever options were parsed.
Options optionsFrom(const std::vector<std::string>& args) {
    const ParsedOptions parsed = parseOptions(args);
    EXPECT_EQ(parsed.error, "") << testing::PrintToString(args);
    return parsed.options;
}

// Feeds the lines to one session in order, so its line counters advance just as over a port. Only
// the bytes of each reply are kept, and the hang-up and image-end flags are dropped. The result
// has one entry per line, empty for a silenced line.
std::vector<std::string> replies(Session& session, const std::vector<std::string>& lines) {
    std::vector<std::string> bytes;
    for (const std::string& line : lines) bytes.push_back(session.receive(line).bytes);
    return bytes;
}

// Two different data records of four bytes at 0x0800 and 0x0804.
const std::string kRecord1 = "#UD0408000001020304000000000000000000000000EA";
// Being different, the two records let the tests see the retry count start again for a new record.
const std::string kRecord2 = "#UD0408040005060708000000000000000000000000D6";

// The reply to "#GV" with no switches: the echo of the command, then the default version line,
// each ended by CR LF.
const std::string kVersion = "#GV\r\nVelkaron V1.00\r\n";

struct LineCase {
    std::string name;
    std::vector<std::string> switches;
    std::vector<std::string> lines;
    std::vector<std::string> bytes;  // sent back for each line
};

class SessionLineTest : public testing::TestWithParam<LineCase> {};

// Each case builds a fresh session, so no counter carries over from one case to the next.
TEST_P(SessionLineTest, SendsBackExactlyTheseBytes) {
    const LineCase& c = GetParam();
    Session session(optionsFrom(c.switches));
    EXPECT_EQ(replies(session, c.lines), c.bytes);
}

// Counters are 1-based. "--silent-at 2" silences the second received line. "--wrong-answer 2=NO"
// replaces only the answer of the second line and keeps its echo. "--no-answer" keeps only the
// echo, and "--no-line-end" drops only the final CR LF. Each case name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Switches, SessionLineTest,
    testing::Values(
        LineCase{"Normal", {}, {"#SM,M", "#GV", "#SM,X"}, {"#SM,M\r\nOK\r\n", kVersion, "#SM,X\r\nERROR\r\n"}},
        LineCase{"Version", {"--version", "Velkaron V9.99"}, {"#GV"}, {"#GV\r\nVelkaron V9.99\r\n"}},
        LineCase{"Silent", {"--silent"}, {"#SM,M", "#GV"}, {"", ""}},
        LineCase{"SilentAt",
                 {"--silent-at", "2", "--silent-at", "3"},
                 {"#GV", "#GV", "#GV", "#GV"},
                 {kVersion, "", "", kVersion}},
        LineCase{"NoAnswer", {"--no-answer"}, {"#SM,M", "#GV"}, {"#SM,M\r\n", "#GV\r\n"}},
        LineCase{"NoLineEnd", {"--no-line-end"}, {"#SM,M", "#GV"}, {"#SM,M\r\nOK", "#GV\r\nVelkaron V1.00"}},
        LineCase{
            "WrongAnswer", {"--wrong-answer", "2=NO"}, {"#GV", "#GV", "#GV"}, {kVersion, "#GV\r\nNO\r\n", kVersion}},
        LineCase{"WrongAnswerEmpty", {"--wrong-answer", "1="}, {"#SM,M"}, {"#SM,M\r\n\r\n"}},
        // A silenced line still counts.
        LineCase{
            "SilentLineCounts", {"--silent-at", "1", "--wrong-answer", "2=ok"}, {"#GV", "#GV"}, {"", "#GV\r\nok\r\n"}},
        LineCase{"UdRetry",
                 {"--ud-retry", "2"},
                 {kRecord1, kRecord1, kRecord1, kRecord2, kRecord2, kRecord2},
                 {kRecord1 + "\r\nRETRY\r\n", kRecord1 + "\r\nRETRY\r\n", kRecord1 + "\r\nOK\r\n",
                  kRecord2 + "\r\nRETRY\r\n", kRecord2 + "\r\nRETRY\r\n", kRecord2 + "\r\nOK\r\n"}},
        LineCase{"UdRetryForever",
                 {"--ud-retry-forever"},
                 {kRecord1, kRecord1, "#UE"},
                 {kRecord1 + "\r\nRETRY\r\n", kRecord1 + "\r\nRETRY\r\n", "#UE\r\nOK\r\n"}},
        // Records are counted apart from the other commands.
        LineCase{"UdAnswer",
                 {"--ud-answer", "2=WRITE"},
                 {"#US", kRecord1, "#GV", kRecord2},
                 {"#US\r\nREADY\r\n", kRecord1 + "\r\nOK\r\n", kVersion, kRecord2 + "\r\nWRITE\r\n"}},
        LineCase{"UdSilentAt",
                 {"--ud-silent-at", "1", "--ud-answer", "2=WRITE"},
                 {kRecord1, kRecord1},
                 {"", kRecord1 + "\r\nWRITE\r\n"}},
        LineCase{"DumpCut",
                 {"--dump-cut", "2"},
                 {"#GC"},
                 {"#GC\r\nMAIN INPUT:   FROM SINGLE-ENDED\r\nWAY B INPUT:  FROM INPUT\r\n"}},
        LineCase{"DumpCutLongerThanTheDump",
                 {"--dump-cut", "500"},
                 {"#GC", "#GV"},
                 {[] {
                      // The whole factory dump, each line ended by CR LF: a cut longer than the
                      // dump leaves it whole. The "#GV" after it shows the session still answers
                      // normally.
                      std::string bytes = "#GC\r\n";
                      for (const std::string& line : buildDump(DeviceState::factory())) bytes += line + "\r\n";
                      return bytes;
                  }(),
                  kVersion}}),
    [](const auto& info) { return info.param.name; });

// With "--no-line-end" the inner line ends of the dump stay and only the one after "END OF
// CONFIGURATION DUMP" goes, so adding back "\r\n" must give the full normal reply.
TEST(SessionTest, NoLineEndDropsOnlyTheLastLineEndOfTheDump) {
    Session session(optionsFrom({"--no-line-end"}));
    const std::string bytes = session.receive("#GC").bytes;
    EXPECT_TRUE(bytes.ends_with("\r\nEND OF CONFIGURATION DUMP")) << bytes;
    const std::vector<std::string> dump = buildDump(DeviceState::factory());
    std::string expected = "#GC\r\n";
    for (const std::string& line : dump) expected += line + "\r\n";
    EXPECT_EQ(bytes + "\r\n", expected);
}

// Given lines replace the built dump word for word, with an empty line sent as a bare CR LF.
// "--dump-cut 1" keeps only the first of them.
TEST(SessionTest, DumpFileLinesReplaceTheDumpAndAreCutToo) {
    Session whole(Options{}, std::vector<std::string>{"FIRST", "", "LAST"});
    EXPECT_EQ(whole.receive("#GC").bytes, "#GC\r\nFIRST\r\n\r\nLAST\r\n");
    Session cut(optionsFrom({"--dump-cut", "1"}), std::vector<std::string>{"FIRST", "", "LAST"});
    EXPECT_EQ(cut.receive("#GC").bytes, "#GC\r\nFIRST\r\n");
}

TEST(SessionTest, WrongAnswerLeavesTheStateAsItWas) {
    Session session(optionsFrom({"--wrong-answer", "1=OK", "--wrong-answer", "3=OK"}));
    EXPECT_EQ(session.receive("#SM,M").bytes, "#SM,M\r\nOK\r\n");
    EXPECT_EQ(session.device().state().general.mode, "S");
    session.receive("#SP,A,B,8401");
    EXPECT_EQ(session.device().state().way("RA").path, "8401");
    session.receive(kRecord1);
    EXPECT_TRUE(session.device().bootLoader().image().empty());
}

// A record reaches the image only when it is taken. With "--ud-retry 1", one copy gets RETRY and
// only the repeat is written. A "WRITE" answer still writes, a "RETRY" answer does not, and
// silence or an echo alone writes nothing.
TEST(SessionTest, RecordIsWrittenOnlyWhenTaken) {
    struct Case {
        std::vector<std::string> switches;
        std::vector<std::string> lines;
        std::vector<std::uint8_t> image;
    };
    const std::vector<std::uint8_t> none, taken = {1, 2, 3, 4};
    const std::vector<Case> cases = {
        {{"--ud-retry", "1"}, {kRecord1}, none},
        {{"--ud-retry", "1"}, {kRecord1, kRecord1}, taken},
        {{"--ud-retry-forever"}, {kRecord1, kRecord1, kRecord1}, none},
        {{"--ud-answer", "1=WRITE"}, {kRecord1}, taken},
        {{"--ud-answer", "1=RETRY"}, {kRecord1}, none},
        {{"--ud-silent-at", "1"}, {kRecord1}, none},
        {{"--silent"}, {kRecord1}, none},
        {{"--no-answer"}, {kRecord1}, none},
    };
    for (const Case& c : cases) {
        Session session(optionsFrom(c.switches));
        replies(session, c.lines);
        EXPECT_EQ(session.device().bootLoader().image(), c.image) << testing::PrintToString(c.switches);
    }
}

// The first command is answered. The second reports a hang-up with no bytes at all, not even its
// echo, and is not applied, so the mode stays "S".
TEST(SessionTest, HangUpComesOnTheCountedCommandWithNothingSent) {
    Session session(optionsFrom({"--hang-up-at", "2"}));
    EXPECT_FALSE(session.receive("#GV").hangUp);
    const Reply reply = session.receive("#SM,M");
    EXPECT_TRUE(reply.hangUp);
    EXPECT_EQ(reply.bytes, "");
    EXPECT_EQ(session.device().state().general.mode, "S");
}

// "#US" and records never set imageEnded, and a wrong answer to "#UE" keeps it unset.
TEST(SessionTest, ImageEndsOnlyWhenTheEndCommandIsTaken) {
    Session normal(Options{});
    EXPECT_FALSE(normal.receive("#US").imageEnded);
    EXPECT_FALSE(normal.receive(kRecord1).imageEnded);
    EXPECT_TRUE(normal.receive("#UE").imageEnded);
    Session wrong(optionsFrom({"--wrong-answer", "1=ERROR"}));
    EXPECT_FALSE(wrong.receive("#UE").imageEnded);
}

TEST(OptionsTest, ValuesAreTakenFromTheirSwitches) {
    const Options o = optionsFrom({"--version",      "V 2",
                                   "--silent-at",    "3",
                                   "--silent-at",    "5",
                                   "--wrong-answer", "4=A=B",
                                   "--hang-up-at",   "7",
                                   "--baud",         "19200",
                                   "--dump-cut",     "12",
                                   "--dump-file",    "d.txt",
                                   "--ud-answer",    "2=WRITE",
                                   "--ud-retry",     "3",
                                   "--ud-silent-at", "6",
                                   "--image-out",    "i.bin",
                                   "--log",          "l.txt",
                                   "--state",        "s.json",
                                   "--link",         "/tmp/p",
                                   "--silent",       "--no-answer",
                                   "--no-line-end",  "--ud-retry-forever"});
    EXPECT_EQ(o.version, "V 2");
    EXPECT_EQ(o.silentAt, (std::set<long>{3, 5}));
    EXPECT_EQ(o.wrongAnswer, (std::map<long, std::string>{{4, "A=B"}}));
    EXPECT_EQ(o.hangUpAt, 7);
    EXPECT_EQ(o.baud, 19200);
    EXPECT_EQ(o.dumpCut, 12);
    EXPECT_EQ(o.dumpFile, "d.txt");
    EXPECT_EQ(o.udAnswer, (std::map<long, std::string>{{2, "WRITE"}}));
    EXPECT_EQ(o.udRetry, 3);
    EXPECT_EQ(o.udSilentAt, std::set<long>{6});
    EXPECT_EQ(o.imageOut, "i.bin");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.stateFile, "s.json");
    EXPECT_EQ(o.linkPath, "/tmp/p");
    EXPECT_TRUE(o.silent && o.noAnswer && o.noLineEnd && o.udRetryForever);
}

// Refused: an unknown switch, a missing value, a count of zero, below zero or with trailing
// characters, an empty or non-numeric number, an "N=text" value lacking its '=' or its number, and
// a bare word without dashes.
TEST(OptionsTest, BadCommandLinesAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--unknown"},           {"--silent-at"},         {"--silent-at", "0"},
        {"--silent-at", "-1"},   {"--silent-at", "2x"},   {"--hang-up-at", ""},
        {"--baud", "fast"},      {"--wrong-answer", "2"}, {"--wrong-answer", "=NO"},
        {"--ud-answer", "x=OK"}, {"--dump-cut", "0"},     {"silent"},
    };
    for (const auto& args : cases) EXPECT_NE(parseOptions(args).error, "") << testing::PrintToString(args);
}

TEST(OptionsTest, HelpNamesEverySwitch) {
    const std::string help = helpText();
    for (const char* name :
         {"--version", "--silent", "--silent-at", "--no-answer", "--no-line-end", "--wrong-answer", "--hang-up-at",
          "--baud", "--dump-cut", "--dump-file", "--ud-answer", "--ud-retry", "--ud-retry-forever", "--ud-silent-at",
          "--image-out", "--log", "--state", "--link", "--help"}) {
        // Each name must have two spaces before it and one after, so "--silent" is not found
        // merely inside "--silent-at".
        EXPECT_NE(help.find(std::string("  ") + name + " "), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace velkaron::sim
