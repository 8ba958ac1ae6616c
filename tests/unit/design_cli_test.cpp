// velkaron-cli design, run as a user would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "files/vkd.h"

using namespace velkaron;
using velkaron::test::CliRun;
namespace fs = std::filesystem;

namespace {

const std::string kData = VELKARON_TEST_DATA;
// Routing none, channels not linked: LA "LowPass 24dB/Oct", LB "BandPass
// 18-18dB/Oct", LC "HighPass 24dB/Oct", RA "LowPass 12dB/Oct", RB "BandPass
// 12-12dB/Oct", RC "Flat".
const std::string kSingle = kData + "/design_single.vkd";
// A+B, channels linked: LA "HighPass 42dB/Oct", LC "HighPass 6dB/Oct".
const std::string kChainAB = kData + "/design_chain_ab.vkd";

// Line numbers (from 1) of a way's boxes in a configuration file.
enum Box { AllPass = 1, LP, HP, SVF1F, SVF1Q, SVF2F, SVF2Q };
int line(int wayIndex, Box box) {
    return 8 + 13 * wayIndex + (box - 1);
}

class DesignCli : public ::testing::Test {
protected:
    fs::path dir;
    std::string out;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("velkaron-design-cli-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        out = (dir / "designed.vkd").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string slurp(const std::string& p) { return test::slurpFile(p); }
    CliRun run(std::vector<std::string> args) const {
        args.insert(args.begin(), "design");
        return test::runCli(dir, args);
    }
    // The lines of a file that differ from `base`, as "line: text".
    static std::vector<std::string> differences(const std::string& base, const std::string& file) {
        const std::vector<std::string> a = splitLines(slurp(base));
        const std::vector<std::string> b = splitLines(slurp(file));
        EXPECT_EQ(a.size(), b.size());
        std::vector<std::string> diff;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) diff.push_back(std::to_string(i + 1) + ": " + b[i]);
        return diff;
    }
    static std::string at(int number, const std::string& text) { return std::to_string(number) + ": " + text; }
};

}  // namespace

TEST_F(DesignCli, DesignsOneWayAndSavesTheWindow) {
    const CliRun r = run({kSingle, "--way", "LA", "--alignment", "Bessel", "--freq", "1000", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Designed at 1006 Hz, the nearest frequency the hardware gives.
    EXPECT_EQ(differences(kSingle, out),
              (std::vector<std::string>{at(line(0, SVF1F), "1216"), at(line(0, SVF1Q), "0.522"),
                                        at(line(0, SVF2F), "1363"), at(line(0, SVF2Q), "0.806")}));
    const std::string bytes = slurp(out);
    EXPECT_EQ(splitLines(bytes).size(), 85u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(DesignCli, BandPassSide) {
    struct Case {
        std::vector<std::string> side;
        const char* freq;
        std::vector<std::string> changes;
    };
    const Case cases[] = {
        {{"--side", "low"}, "3000", {at(line(1, LP), "3504"), at(line(1, SVF1F), "3835"), at(line(1, SVF1Q), "0.691")}},
        {{"--side", "high"}, "300", {at(line(1, HP), "258"), at(line(1, SVF2F), "236"), at(line(1, SVF2Q), "0.691")}},
        // No slope choice designs the high-pass side.
        {{}, "300", {at(line(1, HP), "258"), at(line(1, SVF2F), "236"), at(line(1, SVF2Q), "0.691")}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{kSingle, "--way", "LB", "--alignment", "Bessel", "--freq", c.freq, "-o", out};
        args.insert(args.end(), c.side.begin(), c.side.end());
        const CliRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(differences(kSingle, out), c.changes) << (c.side.empty() ? "no side" : c.side[1]);
    }
}

TEST_F(DesignCli, ChainFromItsHeadWay) {
    const CliRun r = run({kChainAB, "--way", "LA", "--alignment", "Chebishev", "--freq", "1000", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    // While the channels are linked the right ways are saved as copies of the left.
    std::vector<std::string> expected;
    for (int way : {0, 3}) {
        expected.push_back(at(line(way, HP), "3926"));
        expected.push_back(at(line(way, SVF1F), "1996"));
        expected.push_back(at(line(way, SVF1Q), "1.092"));
        expected.push_back(at(line(way, SVF2F), "1222"));
        expected.push_back(at(line(way, SVF2Q), "2.576"));
        expected.push_back(at(line(way + 1, SVF1F), "998"));
        expected.push_back(at(line(way + 1, SVF1Q), "8.842"));
    }
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
    EXPECT_EQ(differences(kChainAB, out), expected);

    // The ripple box selects the 1.0 dB table.
    ASSERT_EQ(run({kChainAB, "--way", "LA", "--alignment", "Chebishev", "--ripple", "1.0", "--freq", "1000", "-o", out})
                  .status,
              0);
    EXPECT_EQ(splitLines(slurp(out))[line(0, HP) - 1], "4897");
}

TEST_F(DesignCli, AlignmentNamesInAnyCaseAndTheUsualSpellingOfChebyshev) {
    const struct {
        const char* given;
        const char* listed;
    } cases[] = {
        {"bessel", "Bessel"}, {"BUTTERWORTH", "Butterworth"}, {"Chebyshev", "Chebishev"}, {"chebishev", "Chebishev"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        ASSERT_EQ(run({kChainAB, "--way", "LA", "--alignment", c.listed, "--freq", "1000", "-o", out}).status, 0);
        const std::string expected = slurp(out);
        const CliRun r = run({kChainAB, "--way", "LA", "--alignment", c.given, "--freq", "1000", "-o", out});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(slurp(out), expected);
    }
}

TEST_F(DesignCli, UserAlignmentDesignsNoSectionAndSavesTheSameFile) {
    const CliRun r = run({kSingle, "--way", "LC", "--alignment", "User", "--freq", "1000", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(out), slurp(kSingle));
}

TEST_F(DesignCli, RefusedEntryWritesNoFile) {
    struct Case {
        const char* freq;
        const char* err;
    };
    const char* const wrong =
        "Error: Wrong argument: the design Frequency of Way A Left takes whole hertz from 45 to 25000 (digits only).\n";
    const Case cases[] = {{"1k", wrong},
                          {"300.5", wrong},
                          {"40", "Warning: Argument out of range\n"},
                          {"", "Warning: Argument out of range\n"}};
    for (const Case& c : cases) {
        const CliRun r = run({kSingle, "--way", "LA", "--alignment", "Bessel", "--freq", c.freq, "-o", out});
        EXPECT_EQ(r.status, 1) << c.freq;
        EXPECT_EQ(r.err, c.err) << c.freq;
        EXPECT_FALSE(fs::exists(out)) << c.freq;
    }
    // An OUT that is already there stays as it was.
    std::ofstream(out, std::ios::binary) << "previous";
    EXPECT_EQ(run({kSingle, "--way", "LA", "--alignment", "Bessel", "--freq", "1k", "-o", out}).status, 1);
    EXPECT_EQ(slurp(out), "previous");
}

TEST_F(DesignCli, WayMustHeadItsChainAndBeShown) {
    // LB and RB are linked to their way A. RA and RC head their chains, but
    // while the channels are linked their panels are hidden and Save writes
    // LA and LC over them: their design would be lost, so it is refused.
    for (const char* way : {"LB", "RB", "RA", "RC"}) {
        const CliRun r = run({kChainAB, "--way", way, "--alignment", "Bessel", "--freq", "1000", "-o", out});
        EXPECT_EQ(r.status, 2) << way;
        EXPECT_NE(r.err.find(std::string("velkaron-cli design: ") + way), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out)) << way;
    }
    // Way C stands alone in an A+B chain.
    EXPECT_EQ(run({kChainAB, "--way", "LC", "--alignment", "Bessel", "--freq", "1000", "-o", out}).status, 0);
}

TEST_F(DesignCli, BadUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {kSingle, "--way", "LA", "--alignment", "Bessel", "-o", out},           // no --freq
        {kSingle, "--way", "LA", "--alignment", "Bessel", "--freq", "1000"},    // no -o
        {kSingle, "--alignment", "Bessel", "--freq", "1000", "-o", out},        // no --way
        {kSingle, "--way", "LA", "--freq", "1000", "-o", out},                  // no --alignment
        {"--way", "LA", "--alignment", "Bessel", "--freq", "1000", "-o", out},  // no FILE
        {kSingle, kSingle, "--way", "LA", "--alignment", "Bessel", "--freq", "1000", "-o", out},
        {kSingle, "--way", "LD", "--alignment", "Bessel", "--freq", "1000", "-o", out},
        {kSingle, "--way", "la", "--alignment", "Bessel", "--freq", "1000", "-o", out},
        {kSingle, "--way", "LA", "--alignment", "Chebychev", "--freq", "1000", "-o", out},
        {kSingle, "--way", "LA", "--alignment", "Bessel", "--side", "both", "--freq", "1000", "-o", out},
        {kSingle, "--way", "LA", "--alignment", "Bessel", "--freq", "1000", "--colour", "red", "-o", out},
        {kSingle, "--way", "LA", "--way", "LB", "--alignment", "Bessel", "--freq", "1000", "-o", out},
        {kSingle, "--way", "LA", "--alignment", "Bessel", "--freq", "1000", "-o"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_NE(r.err.find("usage: velkaron-cli design"), std::string::npos) << shown;
        EXPECT_FALSE(fs::exists(out)) << shown;
    }
}

TEST_F(DesignCli, OptionsMayBeJoinedToTheirValues) {
    const CliRun r = run({kSingle, "--way=LA", "--alignment=Bessel", "--freq=1000", "-o=" + out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(splitLines(slurp(out))[line(0, SVF1F) - 1], "1216");
}

TEST_F(DesignCli, Help) {
    const CliRun r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("usage: velkaron-cli design", 0), 0u) << r.out;
}

TEST_F(DesignCli, UnreadableFileOrOutput) {
    const std::string missing = (dir / "missing.vkd").string();
    CliRun r = run({missing, "--way", "LA", "--alignment", "Bessel", "--freq", "1000", "-o", out});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.vkd"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));

    // A file cut short is not designed and saved again.
    const std::string cut = (dir / "cut.vkd").string();
    std::vector<std::string> lines = splitLines(slurp(kSingle));
    lines.resize(40);
    std::ofstream(cut, std::ios::binary) << joinVkdLines(lines);
    r = run({cut, "--way", "LA", "--alignment", "Bessel", "--freq", "1000", "-o", out});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(out));

    // OUT cannot be written: the window's message with the reason after it, and a failure.
    const std::string folder = dir.string();
    r = run({kSingle, "--way", "LA", "--alignment", "Bessel", "--freq", "1000", "-o", folder});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: Error accessing " + folder + ": it is a folder\n");
}

// LA "LowPass 24dB/Oct" as a Linkwitz-Riley: both SVFs at the design
// frequency (2000 Hz realizes 1968 Hz) with Q 0.707; LB's 18 dB/Oct side is
// refused and nothing written.
TEST_F(DesignCli, LinkwitzRiley) {
    const CliRun r = run({kSingle, "--way", "LA", "--alignment", "Linkwitz-Riley", "--freq", "2000", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    // The file's Q boxes held 0.707 already: only the frequencies change.
    EXPECT_EQ(differences(kSingle, out),
              (std::vector<std::string>{at(line(0, SVF1F), "1968"), at(line(0, SVF2F), "1968")}));
    const std::vector<std::string> lines = splitLines(slurp(out));
    EXPECT_EQ(lines[line(0, SVF1Q) - 1], "0.707");
    EXPECT_EQ(lines[line(0, SVF2Q) - 1], "0.707");

    fs::remove(out);
    const CliRun odd =
        run({kSingle, "--way", "LB", "--alignment", "Linkwitz-Riley", "--side", "high", "--freq", "2000", "-o", out});
    EXPECT_EQ(odd.status, 1);
    EXPECT_NE(odd.err.find("Linkwitz-Riley needs an even slope"), std::string::npos) << odd.err;
    EXPECT_FALSE(fs::exists(out));
}
