// velkaron-cli response --acoustic with drivers given on the command line or
// in the side file beside the configuration file.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_runner.h"

using velkaron::test::CliRun;
using velkaron::test::runCli;
namespace fs = std::filesystem;

namespace {

// The CSV as rows of numbers under their header.
struct Table {
    // Column names in the order the first CSV line gives them; column() searches this vector.
    std::vector<std::string> header;
    std::vector<std::vector<double>> rows;  // the first column is Hz

    // Gives the index of the first header equal to name. When the name is missing it returns
    // header.size(), so a caller must check against that before indexing (as the demonstration
    // test does).
    std::size_t column(const std::string& name) const {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    }
};

// The first line becomes the header. Every later line is split at commas and read with std::stod,
// with no trimming. A cell stod cannot read throws, which fails the test. Empty text gives an
// empty header and no rows.
Table parse(const std::string& csv) {
    Table t;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    std::stringstream h(line);
    for (std::string cell; std::getline(h, cell, ',');) t.header.push_back(cell);
    while (std::getline(in, line)) {
        std::stringstream r(line);
        std::vector<double> row;
        for (std::string cell; std::getline(r, cell, ',');) row.push_back(std::stod(cell));
        t.rows.push_back(row);
    }
    return t;
}

// Brings an angle into (-180, 180] so that two phases printed already wrapped can be compared.
// fmod keeps the sign, leaving (-360, 360). For example, -540 gives -180 and then 180, and 190
// gives -170.
double wrapped(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees <= -180) degrees += 360;
    if (degrees > 180) degrees -= 360;
    return degrees;
}

// Each test works in its own temporary folder named after the test. The folder holds the driver
// files, the side files and the stdout/stderr files that runCli writes.
class CliAcoustic : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("velkaron-acoustic-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Emptied first, so that files left by an aborted earlier run cannot be read as this
        // run's.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    CliRun run(const std::vector<std::string>& args) const { return runCli(dir, args); }
    // Binary mode, so "\r\n" reaches the file unchanged. The temporary stream closes at the end of
    // the statement, so the file is complete before its path is handed to the program.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
};

// Built by literal concatenation, so VELKARON_TEST_DATA has to be a string literal.
const std::string kDemo = VELKARON_TEST_DATA "/../../docs/demo/three-way.vkd";

}  // namespace

// A driver at 0 dB and 0 degrees from 10 to 30000 Hz covers the 16 to 22400 Hz range of the
// output. Passing through it must change nothing, and LC, which has no driver, stays electrical
// anyway.
TEST_F(CliAcoustic, FlatDriverGivesTheElectricalColumns) {
    const std::string flat = write("flat.frd", "* flat\n10 0 0\n30000 0 0\n");
    const CliRun electrical = run({"response", "--sum"});
    const CliRun acoustic =
        run({"response", "--sum", "--acoustic", "--driver", "LA=" + flat, "--driver", "LB=" + flat});
    ASSERT_EQ(acoustic.status, 0) << acoustic.err;
    const Table e = parse(electrical.out), a = parse(acoustic.out);
    EXPECT_EQ(a.header, e.header);
    // One row for each of the 253 output frequencies. The header is not counted.
    ASSERT_EQ(a.rows.size(), 253u);
    // Checks every cell, the Hz column and the sums included. The tolerance allows for the four
    // printed decimals.
    for (std::size_t i = 0; i < a.rows.size(); ++i)
        for (std::size_t c = 0; c < a.header.size(); ++c) EXPECT_NEAR(a.rows[i][c], e.rows[i][c], 2e-4);
}

// The expected shift, -360·f·1e-3 degrees, means an offset of 343 is taken as 0.343 m, which at
// 343 m/s is 1 ms. At 1000 Hz that is -360 degrees, plus 180 for the inverted wiring.
TEST_F(CliAcoustic, OffsetIsADelayAt343MetresPerSecond) {
    const std::string flat = write("flat.frd", "10 0 0\n30000 0 0\n");
    const Table e = parse(run({"response", "--phase"}).out);
    // The "--driver=VALUE" spelling, with options after the path separated by commas.
    const CliRun r = run({"response", "--phase", "--acoustic", "--driver=LC=" + flat + ",offset=343,inverted"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Table a = parse(r.out);
    // No --sum in either run, so the electrical table has the same column layout.
    const std::size_t c = a.column("Way C Left");
    // The residual is compared after wrapping, because each phase was printed inside (-180, 180].
    // At 1000 Hz the expected -180 and a printed difference of 180 still give 0.
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        const double hz = a.rows[i][0];
        // 1 ms of delay, and the inverted wiring's 180 degrees.
        EXPECT_NEAR(wrapped(a.rows[i][c] - e.rows[i][c] - (-360.0 * hz * 1e-3 + 180)), 0.0, 2e-3) << hz;
    }
}

TEST_F(CliAcoustic, SideFileBesideTheConfigurationIsUsed) {
    fs::create_directories(dir / "drivers");
    write("drivers/quiet.frd", "100 -6 0\n10000 -6 0\n");
    const std::string vkd = (dir / "speaker.vkd").string();
    // The configuration is copied into the test folder so that the side file can sit beside it.
    fs::copy_file(kDemo, vkd);
    const Table plain = parse(run({"response", vkd}).out);
    // No side file yet: the acoustic columns are the electrical ones.
    const Table before = parse(run({"response", "--acoustic", vkd}).out);
    // Column 1 is Way A Left.
    EXPECT_NEAR(before.rows[100][1], plain.rows[100][1], 2e-4);
    // The header line is followed by tab-separated way, offset, wiring and path, with CRLF line
    // ends. runCli does not change the working directory, so the relative path is resolved from
    // the configuration's folder.
    write("speaker.drivers", "Velkaron drivers 1\r\nLA\t0\tnormal\tdrivers/quiet.frd\r\n");
    const CliRun r = run({"response", "--acoustic", vkd});
    ASSERT_EQ(r.status, 0) << r.err;
    const Table a = parse(r.out);
    EXPECT_NEAR(a.rows[100][1], plain.rows[100][1] - 6, 2e-4);  // Way A Left
    EXPECT_NEAR(a.rows[100][4], plain.rows[100][4] - 6, 2e-4);  // Way A Right: linked, the left driver
    // Column 2, Way B Left, has no entry in the side file and stays electrical.
    EXPECT_NEAR(a.rows[100][2], plain.rows[100][2], 2e-4);
    // --driver stands instead of the side file.
    const std::string loud = write("loud.frd", "100 6 0\n10000 6 0\n");
    // A --driver for LA takes the place of the side file's LA entry: +6 dB instead of -6 dB.
    const Table given = parse(run({"response", "--acoustic", "--driver", "LA=" + loud, vkd}).out);
    EXPECT_NEAR(given.rows[100][1], plain.rows[100][1] + 6, 2e-4);
}

TEST_F(CliAcoustic, FailuresNameTheFileAndLine) {
    const std::string bad = write("bad.frd", "* header\n100 0 0\n90 0 0\n");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"response", "--acoustic", "--driver", "LB=" + bad},
         1,
         "cannot read the driver of Way B Left: " + bad + ", line 3: the frequency goes down: 90 Hz after 100 Hz\n"},
        {{"response", "--acoustic", "--driver", "LB=" + (dir / "gone.frd").string()},
         1,
         "cannot read the driver of Way B Left: " + (dir / "gone.frd").string() + ": the file cannot be found\n"},
        {{"response", "--acoustic", "--driver", "XY=" + bad}, 2, "--driver XY="},
        {{"response", "--acoustic", "--driver"}, 2, "--driver needs WAY=PATH"},
        {{"response", "--driver", "LA=a.frd", "--driver", "LA=b.frd"}, 2, "--driver LA=b.frd: LA has a driver already"},
    };
    // The expected texts are prefixes of stderr. The first two cases also include the final
    // newline, so their whole message is pinned.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        // Whatever fails, nothing reaches standard output.
        EXPECT_TRUE(r.out.empty());
    }
    // A side file that is not one: its line is named.
    const std::string vkd = (dir / "speaker.vkd").string();
    fs::copy_file(kDemo, vkd);
    // Fields here are separated by spaces, and the file is still read as far as the wiring field.
    write("speaker.drivers", "Velkaron drivers 1\nLA 0 sideways x.frd\n");
    const CliRun r = run({"response", "--acoustic", vkd});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "cannot read " + (dir / "speaker.drivers").string() +
                         ", line 2: the wiring is neither normal nor inverted\n");
}

// The file holds the frequency limits 0.01 Hz and 1000000 Hz, the level limits ±300 dB and a
// ten-million-degree phase. It also holds two frequencies only one step apart, which must still
// count as rising.
TEST_F(CliAcoustic, DriversAtTheLimitsGiveOnlyNumbersAndAbsurdOnesAreRefusedByLine) {
    // Every value at the edge of what a driver file may hold: the columns stay
    // numbers in every view.
    const std::string edge = write("edge.frd",
                                   "0.01 300 10000000\n"
                                   "1000 -300 -10000000\n"
                                   "1000.0000000000001 300 0\n"
                                   "1000000 -300 9999999\n");
    // Each of the three drivers uses a different option: a large offset, inverted wiring, or
    // neither.
    const std::vector<std::string> drivers{
        "--driver", "LA=" + edge + ",offset=100000", "--driver", "LB=" + edge + ",inverted", "--driver", "LC=" + edge};
    // An empty view is the plain magnitude output.
    for (const std::vector<std::string>& view :
         std::vector<std::vector<std::string>>{{}, {"--sum"}, {"--phase", "--sum"}, {"--group-delay", "--sum"}}) {
        std::vector<std::string> args{"response", "--acoustic"};
        args.insert(args.end(), view.begin(), view.end());
        args.insert(args.end(), drivers.begin(), drivers.end());
        args.push_back(kDemo);
        SCOPED_TRACE(view.empty() ? "magnitude" : view.front());
        const CliRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::string lower = r.out;
        // Lower-cased so that "NaN", "-Inf" and "INF" are all caught. The cast to unsigned char
        // keeps tolower defined for bytes above 127.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower.find("nan"), std::string::npos);
        EXPECT_EQ(lower.find("inf"), std::string::npos);
        EXPECT_EQ(parse(r.out).rows.size(), 253u);
    }
    // Past the limits: refused, the line named, nothing printed.
    const struct {
        const char* bytes;
        const char* says;
    } absurd[] = {
        {"100 0 0\n200 7000 0\n", "line 2: the level 7000 dB is outside -300 dB to +300 dB"},
        {"100 0 1e308\n", "line 1: the phase 1e+308 degrees is outside"},
        {"5e-324 0 0\n100 0 0\n", "line 1: the frequency 4.94066e-324 Hz is outside 0.01 Hz to 1000000 Hz"},
        {"100 0 0\n1e308 0 0\n", "line 2: the frequency 1e+308 Hz is outside"},
    };
    // The same file name is reused, and ofstream truncates it for each case.
    for (const auto& a : absurd) {
        SCOPED_TRACE(a.bytes);
        const std::string file = write("absurd.frd", a.bytes);
        const CliRun r = run({"response", "--acoustic", "--driver", "LA=" + file, kDemo});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("cannot read the driver of Way A Left: " + file + ", " + a.says), std::string::npos)
            << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// Between 100 Hz and 10 kHz, the acoustic sum of the demonstration, whose side file is found
// beside three-way.vkd, stays within ±1 dB of 0 dB.
TEST_F(CliAcoustic, DemonstrationSumIsFlatWithinOneDecibel) {
    const CliRun r = run({"response", "--acoustic", "--sum", kDemo});
    ASSERT_EQ(r.status, 0) << r.err;
    const Table t = parse(r.out);
    const std::size_t sum = t.column("Sum Left");
    // Guards the indexing below, because column() returns header.size() for a missing name.
    ASSERT_LT(sum, t.header.size());
    for (const auto& row : t.rows) {
        if (row[0] < 100 || row[0] > 10000) continue;
        EXPECT_NEAR(row[sum], 0.0, 1.0) << row[0] << " Hz";
    }
}
