// velkaron-cli show and response, run as a user would run them.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli_runner.h"
#include "configuration_lines.h"
#include "files/vkd.h"
#include "model/utf8_path.h"
#include "test_support.h"
#ifndef _WIN32
#include "blocking_source.h"
#endif

using namespace velkaron;
using velkaron::test::CliInput;
using velkaron::test::CliRun;
using velkaron::test::FlagLine;
using velkaron::test::FlagLineCase;
using velkaron::test::flagLineCases;
using velkaron::test::flagLines;
using velkaron::test::kTimedOut;
using velkaron::test::kWayAType;
using velkaron::test::pipedFrom;
using velkaron::test::runCli;
using velkaron::test::slurpFile;
using velkaron::test::unlistedTypeLines;
using velkaron::test::withEnvironment;
namespace fs = std::filesystem;

namespace {

// Each test gets its own emptied temporary folder. That folder receives the configuration files
// the test writes and the stdout/stderr files runCli fills.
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

    // input, when given, pipes a file's bytes to standard input or sets one environment variable
    // for this run only.
    CliRun run(const std::vector<std::string>& args, const CliInput& input = {}) const {
        return runCli(dir, args, input);
    }
    static std::string slurp(const fs::path& p) { return slurpFile(p); }
    // The lines are joined as joinVkdLines joins them and written in binary mode, so the line ends
    // are exactly what that function gives.
    std::string writeFile(const char* name, const std::vector<std::string>& lines) const {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << joinVkdLines(lines);
        return path;
    }
    static std::vector<std::string> defaultLines() {
        RecordingEffects fx;
        return windowToLines(freshWindow(fx));
    }
    // A file unlike a fresh window: A+B chained, channels not linked.
    std::string chainedFile() const {
        // This content differs from the fresh window, so a run that silently fell back to the
        // defaults would not match.
        std::vector<std::string> lines = defaultLines();
        lines[1] = "Way A Output";
        lines[6] = " 0 ";
        lines[14] = "BandPass 42-6dB/Oct + Shelving";
        lines[12] = "1.5";  // LA's SVF 2 Q
        return writeFile("chained.vkd", lines);
    }
    // The window `show` prints, without the two entries that name the file.
    static nlohmann::json withoutName(const std::string& out) {
        // A parse throws when show printed something other than JSON, which fails the test.
        nlohmann::json j = nlohmann::json::parse(out);
        j.erase("caption");
        j.erase("filename");
        return j;
    }
};

}  // namespace

// With no file, show describes the fresh window: an empty filename, "noname.vkd" in the caption,
// and 30 controls for each of the six ways.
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
    // Channels are linked by default, so the right-hand way frames are hidden.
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
    // A file name given without a subcommand is a usage error.
    EXPECT_EQ(r.status, 2);
    const CliRun shown = run({"show", file});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto j = nlohmann::json::parse(shown.out);
    EXPECT_EQ(j["filename"], file);
    EXPECT_EQ(j["caption"], "Velkaron Configurator - Offline - " + file);
    // Chaining A and B changes the width and way A's list of filter types.
    EXPECT_EQ(j["width"], 15620);
    EXPECT_EQ(j["ways"]["LA"]["FilterTypeCombo"]["items"], 106);
    EXPECT_EQ(j["ways"]["LB"]["Notch1Check"]["visible"], false);
    EXPECT_EQ(j["ways"]["RB"]["Frame"]["caption"], "(Linked to A Right)");
}

// Flag and type lines as hand edits and other tools write them open as the
// window reads them: only " 0 " unchecks, a type no list holds keeps the
// default. show refused each of these files before.
TEST_F(Cli, ShowReadsFlagAndTypeLinesByTheirOwnRules) {
    // For each flag text, every flag line of the file is set to it, and every checkbox must then
    // show that case's expected checked state.
    for (const FlagLineCase& flag : flagLineCases()) {
        SCOPED_TRACE("flag lines \"" + flag.text + "\"");
        std::vector<std::string> lines = defaultLines();
        for (const FlagLine& line : flagLines()) lines[static_cast<std::size_t>(line.number - 1)] = flag.text;
        const CliRun shown = run({"show", writeFile("flags.vkd", lines)});
        ASSERT_EQ(shown.status, 0) << shown.err;
        const auto j = nlohmann::json::parse(shown.out);
        for (const FlagLine& line : flagLines()) {
            // An empty way name marks a box of the general configuration rather than of a way.
            const nlohmann::json& box = *line.way ? j["ways"][line.way][line.field] : j["config"][line.field];
            EXPECT_EQ(box["checked"], flag.checked) << line.way << line.field;
        }
    }
    for (const std::string& type : unlistedTypeLines()) {
        SCOPED_TRACE("type line \"" + type + "\"");
        std::vector<std::string> lines = defaultLines();
        lines[kWayAType - 1] = type;
        const CliRun shown = run({"show", writeFile("type.vkd", lines)});
        ASSERT_EQ(shown.status, 0) << shown.err;
        // A type line the lists do not hold leaves way A on its default type.
        EXPECT_EQ(nlohmann::json::parse(shown.out)["ways"]["LA"]["FilterTypeCombo"]["text"], "LowPass 6dB/Oct");
    }
}

TEST_F(Cli, FailuresAndUsage) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errContains;
    };
    std::vector<std::string> shortFile = defaultLines();
    // Cut to 40 lines, so the file ends early and is refused with its name.
    shortFile.resize(40);
    const std::string truncated = writeFile("short.vkd", shortFile);
    const std::string missing = (dir / "missing.vkd").string();
    // Status 1 means the file could not be read. Status 2 means a usage error, which includes an
    // empty command line and a second file.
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
    // The error is exactly one newline-terminated line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    EXPECT_TRUE(r.out.empty());
    // --help is not an error: it exits 0 and prints the usage on standard output.
    for (const char* sub : {"show", "response"}) {
        const CliRun help = run({sub, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("usage: velkaron-cli"), std::string::npos);
    }
}

// Without a file, response prints the fresh window's magnitudes: a header plus 253 rows from 16 to
// 22400 Hz, each with seven columns.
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
    const auto row300 =
        std::find_if(rows.begin(), rows.end(), [](const std::string& s) { return s.rfind("300,", 0) == 0; });
    ASSERT_NE(row300, rows.end());
    // At a one-pole corner the level is 20·log10(1/√2) ≈ -3.0103 dB.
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

// A pipe can be read only once: the file is read once and handed on.
TEST_F(Cli, StandardInputAndPipesAreReadOnce) {
    // The direct runs give the output that the piped runs must reproduce.
    const std::string file = chainedFile();
    const CliRun direct = run({"show", file});
    ASSERT_EQ(direct.status, 0) << direct.err;
    const CliRun directCsv = run({"response", file});
    ASSERT_EQ(directCsv.status, 0) << directCsv.err;
    struct Case {
        std::vector<std::string> args;
        std::string filename;  // as show names it; empty: not show
    };
    // show reports the name it was given as the filename, "-" included. For response, filename is
    // left empty, and its output must match the direct CSV byte for byte.
    const Case cases[] = {
        {{"show", "-"}, "-"},
        {{"response", "-"}, ""},
#ifndef _WIN32
        {{"show", "/dev/stdin"}, "/dev/stdin"},
        {{"show", "/dev/fd/0"}, "/dev/fd/0"},  // what "<(cat FILE)" hands over
        {{"response", "/dev/stdin"}, ""},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const CliRun r = run(c.args, pipedFrom(file));
        ASSERT_EQ(r.status, 0) << r.err;
        // Nothing on stderr: a second attempt to read the exhausted pipe would have shown up here
        // or in the output.
        EXPECT_EQ(r.err, "");
        if (c.filename.empty()) {
            EXPECT_EQ(r.out, directCsv.out);
            continue;
        }
        EXPECT_EQ(withoutName(r.out), withoutName(direct.out));
        EXPECT_EQ(nlohmann::json::parse(r.out)["filename"], c.filename);
    }
    // design reads it the same way.
    const std::string out = (dir / "designed.vkd").string();
    const CliRun designed =
        run({"design", "-", "--way", "LC", "--alignment", "Bessel", "--freq", "1000", "-o", out}, pipedFrom(file));
    ASSERT_EQ(designed.status, 0) << designed.err;
    EXPECT_EQ(splitLines(slurp(out))[1], "Way A Output");
}

#ifndef _WIN32
// Named pipes and terminals are POSIX.
using velkaron::test::BlockingSource;

// Opening a FIFO for writing blocks until a reader opens it, so the writer thread waits for the
// program.
TEST_F(Cli, NamedPipeIsReadOnce) {
    const std::string file = chainedFile();
    const CliRun direct = run({"show", file});
    ASSERT_EQ(direct.status, 0) << direct.err;
    const std::string pipe = (dir / "pipe.vkd").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << slurp(file); });
    const CliRun r = run({"show", pipe});
    // Lets the writer go should the pipe not have been read.
    const int letGo = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(letGo);
    // A second read of the drained pipe would block until the timeout, so status 124 is reported
    // with its own message.
    ASSERT_NE(r.status, kTimedOut) << "show waited on the pipe";
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(withoutName(r.out), withoutName(direct.out));
}

// A device is refused at once, as the window refuses it, and nothing is shown.
TEST_F(Cli, DevicesAreRefused) {
    // One device is a terminal from BlockingSource and the other is /dev/zero, which never ends.
    // Reading either would wait, so a refusal must come before any read.
    BlockingSource terminal(BlockingSource::Kind::Terminal, dir);
    for (const std::string& device : {terminal.path(), std::string("/dev/zero")}) {
        const CliRun r = run({"show", device});
        ASSERT_NE(r.status, kTimedOut) << "show waited on " << device;
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Error: Error reading " + device + ": it is not a regular file\n");
        EXPECT_EQ(r.out, "");
    }
}

// What the window refuses to open, show refuses too: nothing printed, exit 1.
TEST_F(Cli, ShowRefusesWhatIsNoConfiguration) {
    // An FRD file with CRLF line ends is refused at its first line, because a configuration's
    // first line is the main input.
    const std::string frd = (dir / "woofer.frd").string();
    std::ofstream(frd, std::ios::binary) << "* Woofer\r\n20 80.1 12\r\n";
    const std::string cut = (dir / "cut.vkd").string();
    std::vector<std::string> lines = splitLines(slurp(chainedFile()));
    lines.resize(42);
    std::ofstream(cut, std::ios::binary) << joinVkdLines(lines);
    struct Case {
        std::string file;
        std::string reason;
    };
    const Case cases[] = {
        {frd, "line 1: \"* Woofer\" is not a main input (Single Ended or Balanced)"},
        {cut, "line 43: the file ends after line 42; a configuration has 85 lines"},
    };
    for (const Case& c : cases) {
        const CliRun r = run({"show", c.file});
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_EQ(r.out, "") << c.file;
        EXPECT_EQ(r.err, "Error: Error reading " + c.file + ": " + c.reason + "\n");
    }
}
#endif

TEST_F(Cli, NonAsciiFolder) {
    // u8 literals build the path from UTF-8 on every platform. utf8FromPath turns it back into the
    // UTF-8 text the program receives as an argument.
    const fs::path folder = dir / fs::path(u8"Entw\u00fcrfe \u2013 \u65e5\u672c");
    fs::create_directory(folder);
    const std::string file = utf8FromPath(folder / fs::path(u8"Gr\u00f6\u00dfe.vkd"));
    std::ofstream(folder / fs::path(u8"Gr\u00f6\u00dfe.vkd"), std::ios::binary) << slurp(chainedFile());
    const CliRun shown = run({"show", file});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(nlohmann::json::parse(shown.out)["filename"], file);
    const std::string out = utf8FromPath(folder / fs::path(u8"Ausgabe \u00e4.vkd"));
    const CliRun designed = run({"design", file, "--way", "LC", "--alignment", "Bessel", "--freq", "1000", "-o", out});
    ASSERT_EQ(designed.status, 0) << designed.err;
    // A configuration file has 85 lines, so the design wrote a whole file into the non-ASCII
    // folder.
    EXPECT_EQ(splitLines(slurp(folder / fs::path(u8"Ausgabe \u00e4.vkd"))).size(), 85u);
}

#ifndef _WIN32
// (On Windows the C runtime does not take its locale from LC_ALL; the core's
// decimal comma tests set the German one there.)
// Numbers are read and written with a point whatever the user's locale.
TEST_F(Cli, DecimalCommaLocale) {
    // Setting the locale here only checks that the German locale is installed. It is reset to "C"
    // at once, and the locale reaches only the child process through LC_ALL.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale is missing: scripts/setup.sh makes it";
    std::setlocale(LC_ALL, "C");
    const CliInput german = withEnvironment("LC_ALL=de_DE.UTF-8");

    const CliRun csv = run({"response"}, german);
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The preceding "\n" anchors each match to the start of a row.
    EXPECT_NE(csv.out.find("\n300,-3.0103,"), std::string::npos);
    EXPECT_NE(csv.out.find("\n16.5,"), std::string::npos);

    // LA "LowPass 12dB/Oct" with its Q of 0.707 at 1000 Hz: -3.01 dB at 1000 Hz.
    std::vector<std::string> lines = defaultLines();
    lines[14] = "LowPass 12dB/Oct";
    lines[10] = "1000";   // LA SVF 1 frequency
    lines[11] = "0.707";  // LA SVF 1 Q
    const std::string file = writeFile("q.vkd", lines);
    const CliRun shown = run({"show", file}, german);
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(nlohmann::json::parse(shown.out)["ways"]["LA"]["SVF1QValue"]["text"], "0.707");
    const CliRun response = run({"response", file}, german);
    ASSERT_EQ(response.status, 0) << response.err;
    // A 0.707 that was misread in a comma locale would move the level at 1000 Hz away from -3.0
    // dB.
    EXPECT_NE(response.out.find("\n1000,-3.0"), std::string::npos);

    // A design writes its Q texts with a point.
    const std::string out = (dir / "designed.vkd").string();
    const CliRun designed =
        run({"design", file, "--way", "LA", "--alignment", "Butterworth", "--freq", "2000", "-o", out}, german);
    ASSERT_EQ(designed.status, 0) << designed.err;
    EXPECT_EQ(splitLines(slurp(out))[11], "0.707");
}
#endif

// The default output is a contract: byte for byte what it always printed.
TEST_F(Cli, ResponseOutputIsUnchanged) {
    // The whole standard output is compared with a stored CSV, so any change in format, rounding
    // or row count fails.
    const CliRun r = run({"response", VELKARON_TEST_DATA "/ui_unlinked_ab.vkd"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, slurp(VELKARON_TEST_DATA "/response_ui_unlinked_ab.csv"));
}

// In this file A and B are chained, so each side has an A+B column and a C column. --sum adds the
// two sums at the end.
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
        // Every row must have as many commas as the header.
        const long columns = std::count(rows[0].begin(), rows[0].end(), ',');
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_EQ(std::count(rows[i].begin(), rows[i].end(), ','), columns) << rows[i];
            if (!phase) continue;
            std::istringstream row(rows[i]);
            std::string cell;
            // The Hz cell is skipped: only phases are range-checked.
            std::getline(row, cell, ',');
            while (std::getline(row, cell, ',')) {
                const double v = std::stod(cell);
                EXPECT_TRUE(v > -180 && v <= 180) << rows[i];
            }
        }
    }
    // Without --phase the ways' columns are the default output's, the sums follow.
    const std::string summed = run({"response", "--sum", file}).out;
    // Headers are skipped. Each row of the plain output, followed by a comma, must begin the
    // matching --sum row.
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
    // Two runs supply magnitude and phase for the same frequencies. For example, at 300 Hz the
    // formula gives 1.0545+0.0446j, which is about 0.47 dB and 2.4 degrees.
    const CliRun magnitude = run({"response", "--sum"});
    const CliRun phase = run({"response", "--sum", "--phase"});
    ASSERT_EQ(magnitude.status, 0) << magnitude.err;
    std::istringstream m(magnitude.out), p(phase.out);
    std::string mRow, pRow;
    // Both header lines are read off so that the loop sees only numbers.
    std::getline(m, mRow);
    std::getline(p, pRow);
    int rows = 0;
    // The two outputs are read in lockstep, and the last column is the left sum.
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

// --group-delay: the same columns in milliseconds. The default window's way A
// is one pole at 300 Hz: 1/(4 pi 300) s = 0.2653 ms at 300 Hz.
TEST_F(Cli, ResponseGroupDelay) {
    const CliRun r = run({"response", "--group-delay", "--sum"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream in(r.out);
    std::string header, row;
    std::getline(in, header);
    EXPECT_EQ(header, "Hz,Way A Left,Way B Left,Way C Left,Way A Right,Way B Right,Way C Right,Sum Left,Sum Right");
    // Skips rows until the one that starts with "300,".
    while (std::getline(in, row) && row.rfind("300,", 0) != 0) {
    }
    EXPECT_EQ(row.substr(0, 11), "300,0.2653,") << row;

    // --phase and --group-delay cannot be combined; the error names the option.
    const CliRun both = run({"response", "--phase", "--group-delay"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--group-delay"), std::string::npos) << both.err;
}
