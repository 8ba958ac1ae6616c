// velkaron-cli crossover and fit, run as a user would run them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "files/vkd.h"

using namespace velkaron;
using velkaron::test::CliRun;
namespace fs = std::filesystem;

namespace {

// Both paths go two folders up from the test data folder, to the demonstration files under
// docs/demo.
const std::string kDemo = VELKARON_TEST_DATA "/../../docs/demo/three-way.vkd";
const std::string kDemoFolder = VELKARON_TEST_DATA "/../../docs/demo/";

// Line numbers (from 1) of a way's boxes in a configuration file.
enum Box { AllPass = 1, LP, HP, SVF1F, SVF1Q, SVF2F, SVF2Q, Type, Notch1, Notch2, Gain, Invert };
std::string fileLine(const std::string& bytes, int wayIndex, Box box) {
    return splitLines(bytes).at(static_cast<std::size_t>(7 + 13 * wayIndex + (box - 1)));
}

class CrossoverCli : public ::testing::Test {
protected:
    fs::path dir;
    // Each test gets a folder named after itself, emptied first so that files from an earlier
    // failed run cannot satisfy or break its checks, and removed again in TearDown.
    void SetUp() override {
        dir = fs::temp_directory_path() / (std::string("velkaron-crossover-cli-") +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    CliRun run(const std::vector<std::string>& args) const { return test::runCli(dir, args); }
    std::string path(const char* name) const { return (dir / name).string(); }
    // Writes the bytes in binary and returns the file's full path.
    std::string write(const char* name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return path(name);
    }
};

}  // namespace

// A three-way Linkwitz-Riley design at 12 dB/Oct. 3000 Hz is snapped to the hardware's 3018 Hz and
// a note says so. Way 1 becomes a band pass with SVF1 at 3018 Hz and SVF2 at 300 Hz, and its box
// is checked with " 1 ".
TEST_F(CrossoverCli, DesignsTheWholeCrossover) {
    const std::string out = path("three-way.vkd");
    const CliRun r = run({"crossover", kDemo, "--ways", "3", "--alignment", "linkwitz-riley", "--slope", "12", "--at",
                          "300,3000", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("The crossover at 3000 Hz is at 3018 Hz: the nearest frequency the hardware holds.\n"),
              std::string::npos)
        << r.err;
    const std::string bytes = test::slurpFile(out);
    EXPECT_EQ(fileLine(bytes, 0, Type), "LowPass 12dB/Oct");
    EXPECT_EQ(fileLine(bytes, 0, SVF1F), "300");
    EXPECT_EQ(fileLine(bytes, 1, Type), "BandPass 12-12dB/Oct");
    EXPECT_EQ(fileLine(bytes, 1, SVF1F), "3018");
    EXPECT_EQ(fileLine(bytes, 1, SVF2F), "300");
    EXPECT_EQ(fileLine(bytes, 1, Invert), " 1 ");
    EXPECT_EQ(fileLine(bytes, 2, Type), "HighPass 12dB/Oct");
    EXPECT_EQ(fileLine(bytes, 2, Gain), "0");
    // Without -o the file goes to standard output.
    const CliRun toStdout =
        run({"crossover", kDemo, "--ways=3", "--alignment=Linkwitz-Riley", "--slope=12,12", "--at=300,3000"});
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, bytes);
}

// Design refusals exit with 1 and malformed arguments with 2. No case may leave an output file,
// and because every case writes to the same out.vkd, a stray write would also fail the cases after
// it.
TEST_F(CrossoverCli, RefusesWhatTheHardwareCannotHoldAndMisuse) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err;  // standard error contains
    };
    const Case cases[] = {
        {{"--ways", "3", "--alignment", "Linkwitz-Riley", "--slope", "24", "--at", "300,3000"},
         1,
         "Crossover: The hardware cannot hold a Linkwitz-Riley 3-way crossover at 24 dB/Oct in Stereo"},
        {{"--ways", "2", "--alignment", "Linkwitz-Riley", "--slope", "18", "--at", "2000"},
         1,
         "Crossover: Linkwitz-Riley needs an even slope"},
        {{"--ways", "3", "--alignment", "Bessel", "--slope", "12", "--at", "3000,300"}, 1, "must rise"},
        {{"--ways", "4", "--alignment", "Bessel", "--slope", "12", "--at", "300,3000"}, 2, "--ways takes 2 or 3"},
        {{"--ways", "3", "--alignment", "Bessel", "--slope", "12", "--at", "300"}, 2, "--at takes 2 frequencies"},
        {{"--ways", "3", "--alignment", "Bessel", "--slope", "12,12,12", "--at", "300,3000"}, 2, "--slope takes one"},
        {{"--ways", "3", "--alignment", "Elliptic", "--slope", "12", "--at", "300,3000"}, 2, "unknown alignment"},
        {{"--ways", "3", "--slope", "12", "--at", "300,3000"}, 2, "--alignment is missing"},
        {{"--ways", "3", "--alignment", "Bessel", "--slope", "12", "--at", "300,3k"}, 2, "--at takes whole numbers"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"crossover", kDemo, "-o", path("out.vkd")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun r = run(args);
        SCOPED_TRACE(r.err);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.err), std::string::npos);
        EXPECT_FALSE(fs::exists(path("out.vkd")));
    }
}

// The demonstration files are copied so that fit finds the side file and the drivers it names
// beside it. fit then writes fitted.drivers next to its output, with Way A Right taking the woofer
// of Way A Left.
TEST_F(CrossoverCli, FitsTheDemonstrationAndWritesTheDriversBeside) {
    // The demonstration's side file names its drivers relative to it.
    for (const char* f : {"three-way.vkd", "three-way.drivers", "woofer.frd", "midrange.frd", "tweeter.frd"})
        fs::copy_file(kDemoFolder + f, dir / f);
    const std::string out = path("fitted.vkd");
    const CliRun r = run({"fit", path("three-way.vkd"), "--target", "flat", "--band", "150-10000", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind at 0 tests only that standard error starts with the summary; the numbers after "before
    // " are not checked.
    EXPECT_EQ(r.err.rfind("Left and Right: worst deviation from 150 Hz to 10000 Hz: before ", 0), 0u) << r.err;
    ASSERT_TRUE(fs::exists(path("fitted.drivers")));
    // The same drivers, kept as Save keeps them (linked: the right ways take
    // the left ways' drivers).
    const std::string fitted = test::slurpFile(path("fitted.drivers"));
    for (const char* line : {"LA\t12\tnormal\twoofer.frd\r\n", "LB\t4\tnormal\tmidrange.frd\r\n",
                             "LC\t0\tnormal\ttweeter.frd\r\n", "RA\t12\tnormal\twoofer.frd\r\n"})
        EXPECT_NE(fitted.find(line), std::string::npos) << line << fitted;

    // The same inputs give the same file, and its sum is what fit said.
    const CliRun again = run({"fit", path("three-way.vkd"), "--target", "flat", "--band", "150-10000"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, test::slurpFile(out));
    EXPECT_EQ(again.err, r.err);

    // Drivers given on the command line stand instead of the side file's.
    const CliRun given = run({"fit", kDemo, "--driver", "LA=" + kDemoFolder + "woofer.frd,offset=12", "--driver",
                              "LB=" + kDemoFolder + "midrange.frd,offset=4", "--driver",
                              "LC=" + kDemoFolder + "tweeter.frd", "--target", "flat", "--band", "150-10000"});
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(given.out, again.out);
}

TEST_F(CrossoverCli, FitHoldsWhatItIsToldAndWeighsTheBand) {
    for (const char* f : {"three-way.vkd", "three-way.drivers", "woofer.frd", "midrange.frd", "tweeter.frd"})
        fs::copy_file(kDemoFolder + f, dir / f);
    const std::string out = path("held.vkd");
    const CliRun r = run({"fit", path("three-way.vkd"), "--target", "flat", "--band", "150-10000", "--hold",
                          "frequencies", "--hold", "LB:GainValue", "--weight", "2000-5000=2", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind("Left and Right: weighted worst deviation from 150 Hz to 10000 Hz: before ", 0), 0u) << r.err;
    const std::string before = test::slurpFile(path("three-way.vkd"));
    const std::string after = test::slurpFile(out);
    for (int way = 0; way < 6; ++way)
        for (Box box : {LP, HP, SVF1F, SVF2F}) {
            SCOPED_TRACE(testing::Message() << "way " << way << ", line " << box);
            EXPECT_EQ(fileLine(after, way, box), fileLine(before, way, box));
        }
    EXPECT_EQ(fileLine(after, 1, Gain), fileLine(before, 1, Gain));
    // The fit did something: a Q or a gain moved.
    bool changed = false;
    for (int way = 0; way < 6; ++way)
        for (Box box : {SVF1Q, SVF2Q, Gain})
            changed = changed || fileLine(after, way, box) != fileLine(before, way, box);
    EXPECT_TRUE(changed);
}

TEST_F(CrossoverCli, FitRefusesWhatNoValuesCanProtect) {
    for (const char* f : {"three-way.vkd", "woofer.frd", "midrange.frd", "tweeter.frd"})
        fs::copy_file(kDemoFolder + f, dir / f);
    // A hand-written side file whose last line gives Way C Left a floor of 30000, above the band's
    // top of 10000; fit must exit with 1 and leave no output.
    write("three-way.drivers",
          "Velkaron drivers 2\r\nLA\t12\tnormal\twoofer.frd\r\nLB\t4\tnormal\tmidrange.frd\r\n"
          "LC\t0\tnormal\ttweeter.frd\r\nLC\tfloor\t30000\r\n");
    const CliRun r =
        run({"fit", path("three-way.vkd"), "--target", "flat", "--band", "150-10000", "-o", path("o.vkd")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Protected way: No values the hardware holds meet the protection floors:\n"
                         "Protected way: Way C Left plays down to "),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(path("o.vkd")));
}

// Argument errors exit with 2 and a failure to find or read drivers with 1. The case with the
// lower-case "LC:gainvalue" and a weight of 0 reaches "no way has a driver", which shows that
// those arguments were accepted before the drivers were looked for.
TEST_F(CrossoverCli, FitMisuse) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {{"--target", "flat"}, 2, "--band is missing"},
        {{"--band", "150-10000"}, 2, "--target is missing"},
        {{"--target", "loud", "--band", "150-10000"}, 2, "--target takes flat or lr"},
        {{"--target", "flat", "--band", "10000-150"}, 2, "--band takes F1-F2"},
        {{"--target", "flat", "--band", "150"}, 2, "--band takes F1-F2"},
        {{"--target", "flat", "--band", "150-10000", "--driver", "LX=w.frd"}, 2, "--driver LX=w.frd"},
        {{"--target", "flat", "--band", "150-10000", "--driver", "LA=" + kDemoFolder + "nothing.frd"},
         1,
         "cannot read the driver of Way A Left"},
        // The demonstration's file has no side file where the test runs it from: no drivers at all.
        {{"--target", "flat", "--band", "150-10000"}, 1, "no way has a driver"},
        // Holds and weights are read before any driver: well formed, they get that far.
        {{"--target", "flat", "--band", "150-10000", "--hold", "frequencies", "--hold", "LC:gainvalue",
          "--hold=LB:InvertCheck", "--weight", "2000-5000=2", "--weight=100-200=0"},
         1,
         "no way has a driver"},
        {{"--target", "flat", "--band", "150-10000", "--hold", "LX:GainValue"}, 2, "--hold LX:GainValue: expected"},
        {{"--target", "flat", "--band", "150-10000", "--hold", "LA"}, 2, "--hold LA: expected"},
        {{"--target", "flat", "--band", "150-10000", "--hold", "crossovers"}, 2, "--hold crossovers: expected"},
        {{"--target", "flat", "--band", "150-10000", "--hold", "LA:Volume"},
         2,
         "--hold LA:Volume: the fit changes no field \"Volume\"; FIELD is one of LPFreqValue"},
        {{"--target", "flat", "--band", "150-10000", "--hold", "LA:FilterTypeCombo"}, 2, "changes no field"},
        {{"--target", "flat", "--band", "150-10000", "--hold"}, 2, "--hold needs frequencies or WAY:FIELD"},
        {{"--target", "flat", "--band", "150-10000", "--weight", "5000-2000=2"},
         2,
         "--weight 5000-2000=2: expected F1-F2=W"},
        {{"--target", "flat", "--band", "150-10000", "--weight", "2000-5000=-1"}, 2, "--weight 2000-5000=-1: expected"},
        {{"--target", "flat", "--band", "150-10000", "--weight", "2000-5000"}, 2, "--weight 2000-5000: expected"},
        {{"--target", "flat", "--band", "150-10000", "--weight", "2000-5000=nan"}, 2, "expected F1-F2=W"},
        {{"--target", "flat", "--band", "150-10000", "--weight", "2k-5k=2"}, 2, "expected F1-F2=W"},
        {{"--target", "flat", "--band", "150-10000", "--weight", "12000-20000=2"}, 2, "lies outside the band"},
        {{"--target", "flat", "--band", "150-10000", "--weight", "100-20000=0"},
         2,
         "the weights leave fewer than two frequencies"},
    };
    // A copy with no side file beside it, so that no way has a driver unless one is given with
    // --driver.
    const std::string lonely = path("lonely.vkd");
    fs::copy_file(kDemo, lonely);
    for (const Case& c : cases) {
        std::vector<std::string> args{"fit", lonely};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun r = run(args);
        SCOPED_TRACE(r.err);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.err), std::string::npos);
    }
}
