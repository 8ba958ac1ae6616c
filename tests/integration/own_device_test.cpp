// velkaron-cli against a device written here, on a pseudo-terminal of the
// test's own: faults that velkaron-sim was never taught (noise before the
// echo, an answer that trickles in, an answer sent twice, a hang-up half-way
// through the dump, output after the dump's end) must still be handled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../unit/cli_runner.h"
#include "pty_device.h"

using namespace std::chrono_literals;
using velkaron::test::CliRun;
using velkaron::test::PtyDevice;
using velkaron::test::runCli;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A configuration dump as the crossover sends it, CR LF after every line.
std::string factoryDump() {
    return readAll(VELKARON_DUMP_SAMPLE);
}

class OwnDevice : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("velkaron-own-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    CliRun cli(const std::vector<std::string>& args) { return runCli(dir, args); }
};

}  // namespace

TEST_F(OwnDevice, NoiseBeforeTheEchoAndAnAnswerThatTricklesInGiveTheAnswer) {
    PtyDevice device([](const std::string& line, PtyDevice& d) {
        d.send(std::string("\0\xff#G noise ", 11));  // line noise, even the echo's first characters
        d.send(line + "\r\n");
        d.sendByteByByte("V2.07\r\n", 40ms);
    });
    const CliRun run = cli({"version", "--port", device.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "V2.07\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(device.lines(), (std::vector<std::string>{"#GV"}));
}

TEST_F(OwnDevice, OneDeadlineCoversTheEchoAndTheAnswer) {
    // Each half alone is within the 5 s a command has; together they are not.
    PtyDevice device([](const std::string& line, PtyDevice& d) {
        if (!d.pause(4s)) return;
        d.send(line + "\r\n");
        if (!d.pause(4s)) return;
        d.send("V2.07\r\n");
    });
    const CliRun run = cli({"version", "--port", device.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Warning: COM port timed out!\n") << "the echo came: the answer's wait timed out";
}

TEST_F(OwnDevice, AnAnswerSentTwiceIsNotTakenForTheNextCommandsAnswer) {
    const std::string file = VELKARON_TEST_DATA "/ui_unlinked_ab.vkd";
    const CliRun expected = cli({"commands", file, "--way", "LA"});
    ASSERT_EQ(expected.status, 0) << expected.err;
    // The second "OK" of each command is still waiting when the next one is
    // sent: it comes before that command's echo and is no answer to it.
    PtyDevice device([](const std::string& line, PtyDevice& d) { d.send(line + "\r\nOK\r\nOK\r\n"); });
    const CliRun run = cli({"apply", file, "--way", "LA", "--port", device.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string transcript;
    std::istringstream sent(expected.out);
    for (std::string line; std::getline(sent, line);) transcript += "> " + line + "\n< OK\n";
    EXPECT_EQ(run.out, transcript);
}

TEST_F(OwnDevice, ASettingsAnswerIsTakenAsItComesWhateverItsShape) {
    // The link sleeps through the echo and the usual "OK" at once; answers
    // that come later, in pieces or in another shape must still be taken
    // whole, and never cost the command's time-out.
    const std::string file = VELKARON_TEST_DATA "/ui_unlinked_ab.vkd";
    const CliRun expected = cli({"commands", file, "--way", "LA"});
    ASSERT_EQ(expected.status, 0) << expected.err;
    const struct {
        const char* what;
        PtyDevice::Handler device;
        std::string answer;  // as the transcript shows it
    } cases[] = {
        {"echo and answer at once", [](const std::string& line, PtyDevice& d) { d.send(line + "\r\nOK\r\n"); }, "OK"},
        {"a pause between echo and answer",
         [](const std::string& line, PtyDevice& d) {
             d.send(line + "\r\n");
             if (d.pause(150ms)) d.send("OK\r\n");
         },
         "OK"},
        {"a pause inside the answer",
         [](const std::string& line, PtyDevice& d) {
             d.send(line + "\r\nO");
             if (d.pause(150ms)) d.send("K\r\n");
         },
         "OK"},
        {"a pause inside the echo",
         [](const std::string& line, PtyDevice& d) {
             d.send(line.substr(0, 3));
             if (d.pause(150ms)) d.send(line.substr(3) + "\r\nOK\r\n");
         },
         "OK"},
        {"a byte at a time", [](const std::string& line, PtyDevice& d) { d.sendByteByByte(line + "\r\nOK\r\n", 2ms); },
         "OK"},
        {"a longer answer than the usual",
         [](const std::string& line, PtyDevice& d) { d.send(line + "\r\nOK, TAKEN\r\n"); }, "OK, TAKEN"},
        {"a shorter answer than the usual", [](const std::string& line, PtyDevice& d) { d.send(line + "\r\nE\n"); },
         "E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PtyDevice device(c.device);
        const CliRun run = cli({"apply", file, "--way", "LA", "--port", device.path()});
        std::string transcript;
        std::istringstream sent(expected.out);
        for (std::string line; std::getline(sent, line);) transcript += "> " + line + "\n< " + c.answer + "\n";
        EXPECT_EQ(run.out, transcript) << run.err;
        EXPECT_FALSE(contains(run.err, "timed out")) << run.err;
    }
}

TEST_F(OwnDevice, AHangUpHalfWayThroughTheDumpWritesNothing) {
    const std::string dump = factoryDump();
    PtyDevice device([&dump](const std::string& line, PtyDevice& d) {
        d.send(line + "\r\n");
        d.send(dump.substr(0, dump.size() / 2));
        d.pause(100ms);
        d.hangUp();
    });
    const std::string out = (dir / "out.vkd").string();
    const CliRun run = cli({"download", "--port", device.path(), "-o", out});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, "disconnected")) << run.err;
    EXPECT_FALSE(contains(run.err, "timed out")) << "one message per failure: " << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2)
        << "only the run's stdout and stderr: no temporary file left";
}

TEST_F(OwnDevice, MixedLineEndsAndOutputAfterTheDumpsEndReadAsTheCleanDump) {
    const std::string dump = factoryDump();
    PtyDevice clean([&dump](const std::string& line, PtyDevice& d) { d.send(line + "\r\n" + dump); });
    const CliRun expected = cli({"download", "--port", clean.path()});
    ASSERT_EQ(expected.status, 0) << expected.err;

    // Every other line ends in LF alone, and the device chatters on after
    // the dump's last line.
    std::string mixed;
    bool lfOnly = false;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        mixed += line + (lfOnly ? "\n" : "\r\n");
        lfOnly = !lfOnly;
    }
    PtyDevice chatty([&mixed](const std::string& line, PtyDevice& d) {
        d.send(line + "\r\n" + mixed);
        d.send("OK\r\nREADY\r\n");
    });
    const CliRun run = cli({"download", "--port", chatty.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expected.out);
}
