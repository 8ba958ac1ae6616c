// velkaron-cli show and response, run as a user would run them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "files/vkd.h"
#include "cli_runner.h"
#include "test_support.h"

using namespace velkaron;
using velkaron::test::CliRun;
using velkaron::test::runCli;
using velkaron::test::slurpFile;
namespace fs = std::filesystem;

namespace {

class Cli : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("velkaron-cli-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    CliRun run(const std::vector<std::string>& args) const { return runCli(dir, args); }
    static std::string slurp(const fs::path& p) { return slurpFile(p); }
    std::string writeFile(const char* name, const std::vector<std::string>& lines) const {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << joinVkdLines(lines);
        return path;
    }
    static std::vector<std::string> defaultLines() {
        RecordingEffects fx;
        return windowToLines(freshWindow(fx));
    }
};

}  // namespace

TEST_F(Cli, ShowOfAFreshWindow) {
    const CliRun r = run({"show"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["caption"], "Velkaron Configurator - Offline - noname.vkd");
    EXPECT_EQ(j["width"], 8025);
    EXPECT_EQ(j["filename"], "");
    EXPECT_EQ(j["config"]["ConfPathCombo"], (nlohmann::json{{"text", "Stereo"}, {"visible", true}, {"enabled", true}}));
    EXPECT_EQ(j["config"]["ConfLinkChannelsCheck"]["checked"], true);
    ASSERT_EQ(j["ways"].size(), 6u);
    for (const char* way : {"LA", "LB", "LC", "RA", "RB", "RC"}) EXPECT_EQ(j["ways"][way].size(), 30u) << way;
    const auto& la = j["ways"]["LA"];
    EXPECT_EQ(la["Frame"], (nlohmann::json{{"caption", "Way A"}, {"visible", true}, {"enabled", true}}));
    EXPECT_EQ(la["FilterTypeCombo"],
              (nlohmann::json{{"text", "LowPass 6dB/Oct"}, {"items", 30}, {"visible", true}, {"enabled", true}}));
    EXPECT_EQ(la["LPFLabel"]["caption"], "1 Pole Low Pass Freq. (Hz)");
    EXPECT_EQ(la["LPFreqValue"]["text"], "300");
    EXPECT_EQ(la["Notch1Check"],
              (nlohmann::json{{"caption", "Notch 1"}, {"checked", false}, {"visible", true}, {"enabled", true}}));
    EXPECT_EQ(la["ApplyButton"]["caption"], "Apply");
    EXPECT_EQ(j["ways"]["RA"]["Frame"]["visible"], false);
    EXPECT_EQ(j["ways"]["LC"]["FilterDesignFreqText"]["text"], "3000");
    // Keys keep the documented order.
    EXPECT_EQ(r.out.find("\"caption\""), r.out.find('"'));
}

TEST_F(Cli, ShowAfterOpeningAFile) {
    std::vector<std::string> lines = defaultLines();
    lines[1] = "Way A Output";
    lines[6] = " 0 ";
    lines[14] = "BandPass 42-6dB/Oct + Shelving";
    const std::string file = writeFile("ab.vkd", lines);
    // A relative name is shown as the full path, as the file dialog gives it.
    const CliRun r = run({file});
    EXPECT_EQ(r.status, 2);
    const CliRun shown = run({"show", file});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto j = nlohmann::json::parse(shown.out);
    EXPECT_EQ(j["filename"], file);
    EXPECT_EQ(j["caption"], "Velkaron Configurator - Offline - " + file);
    EXPECT_EQ(j["width"], 15620);
    EXPECT_EQ(j["ways"]["LA"]["FilterTypeCombo"]["items"], 106);
    EXPECT_EQ(j["ways"]["LB"]["Notch1Check"]["visible"], false);
    EXPECT_EQ(j["ways"]["RB"]["Frame"]["caption"], "(Linked to A Right)");
}

TEST_F(Cli, FailuresAndUsage) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errContains;
    };
    std::vector<std::string> shortFile = defaultLines();
    shortFile.resize(40);
    const std::string truncated = writeFile("short.vkd", shortFile);
    const std::string missing = (dir / "missing.vkd").string();
    const Case cases[] = {
        {{"show", missing}, 1, "missing.vkd"},
        {{"response", missing}, 1, "missing.vkd"},
        {{"show", truncated}, 1, "Error: Error reading " + truncated},
        {{"show", "a.vkd", "b.vkd"}, 2, "usage"},
        {{"show", "--frobnicate"}, 2, "usage"},
        {{"frobnicate"}, 2, "unknown subcommand"},
        {{}, 2, "usage"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.size();
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
    }
    // A file that cannot be read is named in exactly one line.
    const CliRun r = run({"show", missing});
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    EXPECT_TRUE(r.out.empty());
    for (const char* sub : {"show", "response"}) {
        const CliRun help = run({sub, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("usage: velkaron-cli"), std::string::npos);
    }
}

TEST_F(Cli, ResponseCsv) {
    const CliRun r = run({"response"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream in(r.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 254u);
    EXPECT_EQ(rows[0], "Hz,Way A Left,Way B Left,Way C Left,Way A Right,Way B Right,Way C Right");
    EXPECT_EQ(rows[1].substr(0, 3), "16,");
    EXPECT_EQ(rows[2].substr(0, 5), "16.5,");
    EXPECT_EQ(rows.back().substr(0, 6), "22400,");
    for (const std::string& row : rows) EXPECT_EQ(std::count(row.begin(), row.end(), ','), 6) << row;
    // 300 Hz: way A's corner.
    const auto row300 = std::find_if(rows.begin(), rows.end(), [](const std::string& s) { return s.rfind("300,", 0) == 0; });
    ASSERT_NE(row300, rows.end());
    EXPECT_EQ(row300->substr(0, 12), "300,-3.0103,");
}

TEST_F(Cli, ResponseHeaderFollowsTheRouting) {
    std::vector<std::string> lines = defaultLines();
    lines[1] = "Way A Output";
    lines[2] = "Way B Output";
    const CliRun r = run({"response", writeFile("abc.vkd", lines)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Hz,Way A+B+C Left,Way A+B+C Right");
}

TEST_F(Cli, ShowKeepsBytesThatAreNotText) {
    std::vector<std::string> lines = defaultLines();
    lines[8] = "3\xff\xfe";
    const CliRun r = run({"show", writeFile("bytes.vkd", lines)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["ways"]["LA"]["LPFreqValue"]["text"], "3\xef\xbf\xbd\xef\xbf\xbd");
}

// The default output is a contract: byte for byte what it always printed.
TEST_F(Cli, ResponseOutputIsUnchanged) {
    const CliRun r = run({"response", VELKARON_TEST_DATA "/ui_unlinked_ab.vkd"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, slurp(VELKARON_TEST_DATA "/response_ui_unlinked_ab.csv"));
}

TEST_F(Cli, ResponseSumAndPhase) {
    const std::string file = VELKARON_TEST_DATA "/ui_unlinked_ab.vkd";
    const std::string plain = run({"response", file}).out;
    struct Case {
        std::vector<std::string> args;
        const char* header;
    };
    const Case cases[] = {
        {{"response", "--sum", file}, "Hz,Way A+B Left,Way C Left,Way A+B Right,Way C Right,Sum Left,Sum Right"},
        {{"response", file, "--phase"}, "Hz,Way A+B Left,Way C Left,Way A+B Right,Way C Right"},
        {{"response", "--phase", "--sum", file},
         "Hz,Way A+B Left,Way C Left,Way A+B Right,Way C Right,Sum Left,Sum Right"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream in(r.out);
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(line);
        ASSERT_EQ(rows.size(), 254u);
        EXPECT_EQ(rows[0], c.header);
        const bool phase = std::find(c.args.begin(), c.args.end(), "--phase") != c.args.end();
        const long columns = std::count(rows[0].begin(), rows[0].end(), ',');
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_EQ(std::count(rows[i].begin(), rows[i].end(), ','), columns) << rows[i];
            if (!phase) continue;
            std::istringstream row(rows[i]);
            std::string cell;
            std::getline(row, cell, ',');
            while (std::getline(row, cell, ',')) {
                const double v = std::stod(cell);
                EXPECT_TRUE(v > -180 && v <= 180) << rows[i];
            }
        }
    }
    // Without --phase the ways' columns are the default output's, the sums follow.
    const std::string summed = run({"response", "--sum", file}).out;
    std::istringstream a(plain), b(summed);
    for (std::string x, y; std::getline(a, x) && std::getline(b, y);) {
        if (x.rfind("Hz", 0) == 0) continue;
        EXPECT_EQ(y.substr(0, x.size() + 1), x + ",") << x;
    }
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"response", "--frobnicate"}, {"response", "a.vkd", "b.vkd"}}) {
        const CliRun r = run(bad);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
}

// The sum of the default window, where its value is known: the three ways
// add up to 1 + jx2 / ((1 + jx1)(1 + jx2)) with x1 = f/300, x2 = f/3000.
TEST_F(Cli, ResponseSumOfTheDefaultWindow) {
    const CliRun magnitude = run({"response", "--sum"});
    const CliRun phase = run({"response", "--sum", "--phase"});
    ASSERT_EQ(magnitude.status, 0) << magnitude.err;
    std::istringstream m(magnitude.out), p(phase.out);
    std::string mRow, pRow;
    std::getline(m, mRow);
    std::getline(p, pRow);
    int rows = 0;
    while (std::getline(m, mRow) && std::getline(p, pRow)) {
        ++rows;
        const double f = std::stod(mRow);
        const std::complex<double> x1(0, f / 300), x2(0, f / 3000);
        const std::complex<double> expected = 1.0 + x2 / ((1.0 + x1) * (1.0 + x2));
        const double sumDb = std::stod(mRow.substr(mRow.find_last_of(',') + 1));
        const double sumDegrees = std::stod(pRow.substr(pRow.find_last_of(',') + 1));
        EXPECT_NEAR(sumDb, 20 * std::log10(std::abs(expected)), 1e-4) << f;
        EXPECT_NEAR(sumDegrees, std::arg(expected) * 180 / 3.14159265358979323846, 1e-4) << f;
    }
    EXPECT_EQ(rows, 253);
}
