// velkaron-cli response --step and --frd, and velkaron-cli sheet: what a
// script gets from them, read back as another program would read it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "plots/frd.h"

using velkaron::test::CliRun;
using velkaron::test::runCli;
using velkaron::test::shellQuote;
using velkaron::test::slurpFile;
namespace fs = std::filesystem;

namespace {

const std::string kDemo = VELKARON_TEST_DATA "/../../docs/demo/three-way.vkd";

class CliPlots : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("velkaron-cli-plots-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    CliRun run(const std::vector<std::string>& args) const { return runCli(dir, args); }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The text of a PDF as pdftotext reads it, one page in reading order.
std::string pdfText(const fs::path& pdf, const fs::path& dir) {
    const fs::path txt = dir / "sheet.txt";
    const std::string command = "pdftotext -layout " + shellQuote(pdf.string()) + " " + shellQuote(txt.string());
    if (std::system(command.c_str()) != 0) return "pdftotext failed (scripts/setup.sh installs poppler-utils)";
    return slurpFile(txt);
}

}  // namespace

// The step response of the window as it starts: way A, a one-pole low-pass
// at 300 Hz, has risen to 1 - e^(-2 pi 300 t): 0.1718 at 0.1 ms and 0.8482 at
// 1 ms. The sum adds way B (a one-pole band-pass from 300 to 3000 Hz) and way
// C (a one-pole high-pass at 3000 Hz): with w1 = 2 pi 300 and w2 = 2 pi 3000,
// 1 - e^(-w1 t) + w2/(w2 - w1) (e^(-w1 t) - e^(-w2 t)) + e^(-w2 t).
TEST_F(CliPlots, StepResponseColumns) {
    const CliRun r = run({"response", "--step", "--sum"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 1002u);
    EXPECT_EQ(lines[0], "ms,Way A Left,Way B Left,Way C Left,Way A Right,Way B Right,Way C Right,Sum Left,Sum Right");
    EXPECT_EQ(lines[1].substr(0, 5), "0.00,");
    EXPECT_EQ(lines[11].substr(0, 12), "0.10,0.1718,");
    EXPECT_EQ(lines[101].substr(0, 12), "1.00,0.8482,");
    EXPECT_EQ(lines.back().substr(0, 6), "10.00,");
    const double w1 = 2 * std::numbers::pi * 300, w2 = 2 * std::numbers::pi * 3000;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const double t = std::stod(lines[i]) / 1000;
        const double sum = std::stod(lines[i].substr(lines[i].rfind(',') + 1));
        const double expected =
            1 - std::exp(-w1 * t) + w2 / (w2 - w1) * (std::exp(-w1 * t) - std::exp(-w2 * t)) + std::exp(-w2 * t);
        EXPECT_NEAR(sum, expected, 3e-4) << lines[i];
    }
}

// Options that cannot go together, and ways that do not exist, are usage
// errors that name the problem.
TEST_F(CliPlots, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"response", "--step", "--phase"}, "--step excludes"},
        {{"response", "--group-delay", "--step"}, "--step excludes"},
        {{"response", "--frd", "LA", "--sum"}, "--frd writes one way"},
        {{"response", "--frd", "LA", "--step"}, "--frd writes one way"},
        {{"response", "--frd", "XY"}, "expected a way"},
        {{"response", "--frd"}, "needs WAY"},
        {{"response", "--frd", "LA", "--frd", "LB"}, "given twice"},
        {{"response", "-o"}, "needs OUT"},
        {{"sheet", kDemo}, "-o OUT.pdf is missing"},
        {{"sheet", "-o", "x.pdf"}, "FILE is missing"},
        {{"sheet", kDemo, kDemo, "-o", "x.pdf"}, "more than one FILE"},
        {{"sheet", kDemo, "-o", "x.pdf", "--colour"}, "unknown option --colour"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << joined << "\n" << r.err;
    }
}

// One way's response as an FRD file: comment lines, then Hz, dB and degrees,
// which the driver file reader takes back.
TEST_F(CliPlots, FrdOfOneWay) {
    const std::string out = (dir / "way-a.frd").string();
    const CliRun r = run({"response", "--frd", "LA", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::vector<std::string> lines = linesOf(slurpFile(out));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "* Velkaron Configurator: Way A Left, electrical");
    EXPECT_EQ(lines[1], "* from noname.vkd");
    EXPECT_EQ(lines[3], "16\t-0.0123\t-3.0529");
    velkaron::FrdData back;
    velkaron::FrdError error;
    ASSERT_TRUE(velkaron::readFrdFile(out, back, error)) << error.reason;
    EXPECT_EQ(back.hz.size(), 253u);
    // The same with "-o -" on standard output.
    const CliRun piped = run({"response", "--frd", "LA", "-o", "-"});
    EXPECT_EQ(piped.out, slurpFile(out));
}

// Through a driver: a flat driver 90 dB loud, inverted, adds 90 dB and turns
// the phase by 180 degrees; the file says which driver it went through.
TEST_F(CliPlots, FrdOfOneWayThroughItsDriver) {
    const std::string flat = write("flat90.frd", "10 90 0\n30000 90 0\n");
    const CliRun r = run({"response", "--acoustic", "--frd", "LC", "--driver", "LC=" + flat + ",inverted"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "* Velkaron Configurator: Way C Left, acoustic, through flat90.frd");
    // Way C: a one-pole high-pass at 3000 Hz, -3.01 dB and +45 degrees there.
    for (const std::string& line : lines)
        if (line.rfind("3000\t", 0) == 0) {
            std::istringstream in(line);
            double hz, db, degrees;
            in >> hz >> db >> degrees;
            EXPECT_NEAR(db, 90 - 3.0103, 1e-4);
            EXPECT_NEAR(degrees, 45 - 180, 1e-4);
        }
    // A way without a driver is said to be electrical.
    const CliRun electrical = run({"response", "--acoustic", "--frd", "LA", "--driver", "LC=" + flat});
    ASSERT_EQ(electrical.status, 0) << electrical.err;
    EXPECT_EQ(linesOf(electrical.out)[0], "* Velkaron Configurator: Way A Left, electrical (the way has no driver)");
}

// A chained way gives its chain's response, named as the plots name it.
TEST_F(CliPlots, FrdOfAChainedWay) {
    const std::string chained = VELKARON_TEST_DATA "/design_chain_ab.vkd";
    const CliRun r = run({"response", "--frd", "LA", chained});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(linesOf(r.out)[0], "* Velkaron Configurator: Way A+B Left, electrical");
}

// The settings sheet: one page whose text names ways and boxes as the panels
// do, with units, and the drivers of the side file.
TEST_F(CliPlots, SheetOfTheDemonstration) {
    const fs::path pdf = dir / "sheet.pdf";
    const CliRun r = run({"sheet", kDemo, "-o", pdf.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = slurpFile(pdf);
    ASSERT_EQ(bytes.substr(0, 5), "%PDF-");
#ifdef _WIN32
    // The text is read with the build machine's pdftotext, which a Windows
    // program cannot start and wait for: the Linux build reads it.
    return;
#endif
    const std::string text = pdfText(pdf, dir);
    const char* const expected[] = {
        "Settings sheet",
        "three-way.vkd",
        "General Configuration",
        "Input to Way B",
        "Main Input",
        "Link Channels",
        "Way A",
        "Way B",
        "Way C",
        "2 Poles Low Pass Freq.",
        "500 Hz",
        "4000 Hz",
        "2P HP Q",
        "0.5",
        "Inverting",
        "Gain",
        "0 dB",
        "Driver",
        "woofer.frd",
        "12 mm",
        "tweeter.frd",
        "Driver wired",
        "normal",
        "acoustic: level",
        "acoustic: phase",
        "Sum",
        "1k",
        "10k",
        "Velkaron Configurator 0.1",
    };
    for (const char* e : expected) EXPECT_NE(text.find(e), std::string::npos) << e << "\n" << text;
    // Nothing internal: no way codes, no control names.
    for (const char* internal : {"LPFreqValue", "SVF1", "LA ", "RC "})
        EXPECT_EQ(text.find(internal), std::string::npos) << internal;
}

#ifndef _WIN32
// velkaron-cli without the module that writes the sheet's PDF (an install
// that lost it): `sheet` names what is missing and writes nothing; every
// other command runs as before, since velkaron-cli itself links no Qt GUI.
TEST_F(CliPlots, SheetWithoutItsPdfWriter) {
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    fs::copy_file(VELKARON_CLI, bin / "velkaron-cli");
    const std::string command = shellQuote((bin / "velkaron-cli").string()) + " sheet " + shellQuote(kDemo) + " -o " +
                                shellQuote((dir / "out.pdf").string()) + " 2>" + shellQuote((dir / "stderr").string()) +
                                " </dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    const std::string err = slurpFile(dir / "stderr");
    EXPECT_NE(err.find("velkaron-cli sheet: cannot load the PDF writer "), std::string::npos) << err;
    EXPECT_NE(err.find("velkaron-sheet"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));

    const std::string show = shellQuote((bin / "velkaron-cli").string()) + " show " + shellQuote(kDemo) + " >" +
                             shellQuote((dir / "stdout").string()) + " </dev/null";
    EXPECT_EQ(std::system(show.c_str()), 0);
    EXPECT_NE(slurpFile(dir / "stdout").find("three-way.vkd"), std::string::npos);
}
#endif

TEST_F(CliPlots, SheetOfAFileThatCannotBeRead) {
    const CliRun r = run({"sheet", (dir / "missing.vkd").string(), "-o", (dir / "out.pdf").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.vkd"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
}
