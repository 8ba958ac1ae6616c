// The acoustic response: driver files on the plot grid, each way through its
// driver with its offset and wiring, and the channel sums.
#include "plots/acoustic.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>

#include "files/vkd.h"
#include "plots/drivers.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

constexpr double kPi = std::numbers::pi;

std::size_t at(double hz) {
    const auto& f = PlotFrequencies();
    return static_cast<std::size_t>(std::find(f.begin(), f.end(), static_cast<float>(hz)) - f.begin());
}

FrdData frd(const std::string& bytes) {
    FrdData data;
    FrdError error;
    EXPECT_TRUE(parseFrd(bytes, data, error)) << error.reason;
    return data;
}

std::shared_ptr<const DriverOnGrid> onGrid(const std::string& bytes) {
    return std::make_shared<const DriverOnGrid>(driverOnGrid(frd(bytes)));
}

// 0 dB and 0 degrees from 10 Hz to 30 kHz: the whole grid, nothing extrapolated.
const std::string kFlat = "10 0 0\n1000 0 0\n30000 0 0\n";

class Acoustic : public ::testing::Test {
protected:
    RecordingEffects fx;
    Window w = freshWindow(fx);
    WayDrivers drivers;

    AcousticResponse compute() { return acousticResponse(w, computeResponse(w), drivers); }
};

}  // namespace

TEST(DriverOnGrid, LevelAndUnwrappedPhaseOverLogFrequencyEndsHeld) {
    // 0 dB at 100 Hz to 20 dB at 1 kHz; the phase wraps between 1000 and
    // 1100 Hz and is read unwrapped (170 to 190 degrees).
    const DriverOnGrid d = driverOnGrid(frd("100 0 0\n1000 20 170\n1100 20 -170\n"));
    ASSERT_EQ(d.response.size(), 253u);
    EXPECT_FALSE(d.minimumPhase);
    const double t315 = std::log10(315.0 / 100.0);  // 20 dB a decade: 20 log10(f / 100)
    EXPECT_NEAR(20 * std::log10(std::abs(d.response[at(315)])), 20 * t315, 1e-9);
    EXPECT_NEAR(std::arg(d.response[at(315)]) * 180 / kPi, 170 * t315, 1e-9);
    const double t1060 = std::log(1.06) / std::log(1.1);
    const double expected = 170 + 20 * t1060 - 360;  // beyond 180, as a wrapped angle
    EXPECT_NEAR(std::arg(d.response[at(1060)]) * 180 / kPi, expected, 1e-9);
    EXPECT_NEAR(std::abs(d.response[at(1060)]), 10.0, 1e-9);
    // Outside the file's range the end values hold and are marked.
    EXPECT_NEAR(std::abs(d.response[at(16)]), 1.0, 1e-12);
    EXPECT_NEAR(std::abs(d.response[at(22400)]), 10.0, 1e-9);
    EXPECT_NEAR(std::arg(d.response[at(22400)]) * 180 / kPi, -170, 1e-9);
    EXPECT_TRUE(d.extrapolated[at(97.5)]);
    EXPECT_FALSE(d.extrapolated[at(100)]);
    EXPECT_FALSE(d.extrapolated[at(1000)]);
    EXPECT_TRUE(d.extrapolated[at(1120)]);
}

TEST_F(Acoustic, FlatDriverGivesTheElectricalCurves) {
    const Response electrical = computeResponse(w);
    for (WayDriver& d : drivers) d.driver = onGrid(kFlat);
    const AcousticResponse a = compute();
    for (int side = 0; side < 2; ++side) {
        const ChannelResponse& e = side == 0 ? electrical.left : electrical.right;
        const ChannelResponse& ac = side == 0 ? a.response.left : a.response.right;
        ASSERT_EQ(ac.series.size(), e.series.size());
        for (std::size_t s = 0; s < e.series.size(); ++s) {
            EXPECT_EQ(ac.series[s].label, e.series[s].label);
            for (std::size_t i = 0; i < 253; ++i) {
                EXPECT_NEAR(ac.series[s].values[i], e.series[s].values[i], 1e-4);
                EXPECT_NEAR(std::abs(ac.series[s].phasors[i] - e.series[s].phasors[i]), 0.0, 1e-12);
            }
            EXPECT_TRUE(a.info[side][s].hasDriver);
        }
        for (std::size_t i = 0; i < 253; ++i) EXPECT_NEAR(std::abs(ac.sum[i] - e.sum[i]), 0.0, 1e-12);
    }
}

TEST_F(Acoustic, OffsetOf343MillimetresIsOneMillisecond) {
    const Response electrical = computeResponse(w);
    drivers[LA].driver = onGrid(kFlat);
    drivers[LA].offsetMm = 343;
    const AcousticResponse a = compute();
    const auto& grid = PlotFrequencies();
    for (std::size_t i = 0; i < 253; ++i) {
        const std::complex<double> ratio = a.response.left.series[0].phasors[i] / electrical.left.series[0].phasors[i];
        const std::complex<double> delay = std::polar(1.0, -2 * kPi * grid[i] * 1e-3);
        EXPECT_NEAR(std::abs(ratio - delay), 0.0, 1e-9) << grid[i];
    }
    // Ways B and C have no driver: electrical, and marked so.
    EXPECT_FALSE(a.info[0][1].hasDriver);
    EXPECT_EQ(a.response.left.series[1].phasors, electrical.left.series[1].phasors);
}

TEST_F(Acoustic, GroupDelayAddsTheOffsetAndTheDriversDelay) {
    // A flat driver 343 mm behind the plane: the filter's own group delay
    // plus exactly 1 ms, at every grid point, and the sum follows its ways.
    const Response electrical = computeResponse(w);
    for (WayDriver& d : drivers) {
        d.driver = onGrid(kFlat);
        d.offsetMm = 343;
    }
    const AcousticResponse a = compute();
    const PlotView view{PlotQuantity::GroupDelay, true};
    const std::vector<Curve> e = channelCurves(electrical.left, "Sum", view);
    const std::vector<Curve> ac = channelCurves(a.response.left, "Sum", view);
    ASSERT_EQ(ac.size(), e.size());
    for (std::size_t c = 0; c < e.size(); ++c)
        for (std::size_t i = 0; i < 253; ++i) EXPECT_NEAR(ac[c].values[i], e[c].values[i] + 1.0, 1e-6) << c << ' ' << i;

    // A driver that is itself a pure 0.5 ms delay on the grid (its phase
    // falls by 180 degrees per kHz) adds about 0.5 ms more.
    std::string delayed;
    for (int f = 10; f <= 30000; f += 5)
        delayed += std::to_string(f) + " 0 " + std::to_string(-180.0 * f / 1000.0) + "\n";
    drivers[LA].driver = onGrid(delayed);
    drivers[LA].offsetMm = 0;
    const AcousticResponse b = compute();
    const std::vector<Curve> bc = channelCurves(b.response.left, "Sum", view);
    EXPECT_NEAR(bc[0].values[at(1000)], e[0].values[at(1000)] + 0.5, 0.01);
}

TEST_F(Acoustic, InvertedDriverAndDriverResponseMultiply) {
    const Response electrical = computeResponse(w);
    drivers[LC].driver = onGrid("10 -6 90\n30000 -6 90\n");
    drivers[LC].inverted = true;
    const AcousticResponse a = compute();
    const double half = std::pow(10.0, -6.0 / 20.0);
    for (std::size_t i = 0; i < 253; ++i) {
        const std::complex<double> ratio = a.response.left.series[2].phasors[i] / electrical.left.series[2].phasors[i];
        EXPECT_NEAR(std::abs(ratio - std::complex<double>(0, -half)), 0.0, 1e-12);  // -1 x (-6 dB at +90 degrees)
        EXPECT_NEAR(a.response.left.series[2].values[i], electrical.left.series[2].values[i] - 6, 1e-3);
    }
    // The sum is the complex sum of the acoustic ways.
    for (std::size_t i = 0; i < 253; ++i) {
        std::complex<double> sum = 0;
        for (const Series& s : a.response.left.series) sum += s.phasors[i];
        EXPECT_NEAR(std::abs(a.response.left.sum[i] - sum), 0.0, 1e-12);
    }
    EXPECT_TRUE(a.info[0].back().hasDriver);  // the sum has a driver in it
}

TEST_F(Acoustic, ChainTakesTheDriverOfItsLastWay) {
    route(w, Routing::AB, fx);
    unlink(w);
    drivers[LA].driver = onGrid("10 -20 0\n30000 -20 0\n");  // way A's output feeds way B: not heard
    drivers[LB].driver = onGrid("10 -6 0\n30000 -6 0\n");
    drivers[RC].driver = onGrid("10 -3 0\n30000 -3 0\n");
    const Response electrical = computeResponse(w);
    const AcousticResponse a = compute();
    ASSERT_EQ(a.response.left.series.size(), 2u);
    EXPECT_EQ(seriesOutputWays(w, 0), (std::vector<Way>{LB, LC}));
    EXPECT_EQ(seriesOutputWays(w, 1), (std::vector<Way>{RB, RC}));
    EXPECT_NEAR(a.response.left.series[0].values[at(1000)], electrical.left.series[0].values[at(1000)] - 6, 1e-3);
    EXPECT_FALSE(a.info[0][1].hasDriver);
    EXPECT_NEAR(a.response.right.series[1].values[at(1000)], electrical.right.series[1].values[at(1000)] - 3, 1e-3);
}

TEST_F(Acoustic, LinkedRightChannelTakesTheLeftDrivers) {
    ASSERT_TRUE(channelsLinked(w));
    drivers[LA].driver = onGrid("10 -6 0\n30000 -6 0\n");
    drivers[RA].driver = onGrid("10 -20 0\n30000 -20 0\n");  // hidden while linked
    const Response electrical = computeResponse(w);
    const AcousticResponse a = compute();
    EXPECT_NEAR(a.response.right.series[0].values[at(100)], electrical.right.series[0].values[at(100)] - 6, 1e-3);
}

TEST_F(Acoustic, ExtrapolatedPointsAndMinimumPhaseAreMarked) {
    drivers[LB].driver = onGrid("100 0\n10000 0\n");
    const AcousticResponse a = compute();
    const AcousticCurveInfo& b = a.info[0][1];
    EXPECT_TRUE(b.minimumPhase);
    EXPECT_TRUE(b.extrapolated[at(16)]);
    EXPECT_FALSE(b.extrapolated[at(1000)]);
    EXPECT_TRUE(b.extrapolated[at(22400)]);
    EXPECT_TRUE(a.info[0].back().extrapolated[at(16)]);  // the sum too
    EXPECT_TRUE(a.info[0][0].extrapolated.empty());      // way A: no driver
}

// --- The side file and the command line's driver argument ---------------------

TEST(DriversFile, NameBesideTheConfiguration) {
    EXPECT_EQ(driversFilePath("/home/u/speaker.vkd"), "/home/u/speaker.drivers");
    EXPECT_EQ(driversFilePath("/home/u/speaker.VKD"), "/home/u/speaker.drivers");
    EXPECT_EQ(driversFilePath("/home/u/speaker"), "/home/u/speaker.drivers");
    EXPECT_EQ(driversFilePath("/home/u/speaker.txt"), "/home/u/speaker.txt.drivers");
}

#ifndef _WIN32
// The paths are POSIX ones: on Windows "/home/u" is no absolute path.
TEST(DriversFile, WrittenRelativeAndReadBack) {
    DriverAssignments d{};
    d[LA] = {"/home/u/box/drivers/woofer.frd", 0, false};
    d[LB] = {"/home/u/box/mid range.frd", 12.5, true};
    d[RC] = {"/home/u/common/tweeter.frd", -3, false};
    const std::string text = formatDriversFile(d, "/home/u/box");
    EXPECT_EQ(text,
              "Velkaron drivers 1\r\n"
              "# way, offset in mm behind the reference plane, normal or inverted, driver file\r\n"
              "LA\t0\tnormal\tdrivers/woofer.frd\r\n"
              "LB\t12.5\tinverted\tmid range.frd\r\n"
              "RC\t-3\tnormal\t../common/tweeter.frd\r\n");
    DriverAssignments back{};
    FrdError error;
    ASSERT_TRUE(parseDriversFile(text, "/home/u/box", back, error)) << error.reason;
    EXPECT_EQ(back, d);
    // Moved with its folder, the files are found in the new place.
    ASSERT_TRUE(parseDriversFile(text, "/mnt/usb/box", back, error));
    EXPECT_EQ(back[LA].path, "/mnt/usb/box/drivers/woofer.frd");
    EXPECT_TRUE(anyDriver(back));
    EXPECT_FALSE(anyDriver(DriverAssignments{}));
}
#endif

TEST(DriversFile, Refusals) {
    const std::string head = "Velkaron drivers 1\n";
    const struct {
        std::string text;
        int line;
        std::string reason;
    } cases[] = {
        {"", 0, "not a driver list: the file is empty"},
        {"LA 0 normal a.frd\n", 1, "not a driver list: the first line is not \"Velkaron drivers 1\""},
        {head + "XX 0 normal a.frd\n", 2, "\"XX\" is not a way (LA to RC)"},
        {head + "LA ten normal a.frd\n", 2, "the offset is not a number of millimetres"},
        {head + "LA 1e9 normal a.frd\n", 2, "the offset is not a number of millimetres"},
        {head + "LA 0 reversed a.frd\n", 2, "the wiring is neither normal nor inverted"},
        {head + "LA 0 normal\n", 2, "the driver file is missing"},
        {head + "# c\nLA 0 normal a.frd\nLA 0 normal b.frd\n", 4, "LA is listed twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DriverAssignments d{};
        d[LC].path = "/kept.frd";
        FrdError error;
        EXPECT_FALSE(parseDriversFile(c.text, "/x", d, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.reason, c.reason);
        EXPECT_EQ(d[LC].path, "/kept.frd");
    }
}

TEST(DriverArgument, Forms) {
    const struct {
        const char* text;
        bool ok;
        Way way;
        DriverAssignment expected;
    } cases[] = {
        {"LA=woofer.frd", true, LA, {"woofer.frd", 0, false}},
        {"RB=mid.frd,offset=25.5", true, RB, {"mid.frd", 25.5, false}},
        {"LC=t,1.frd,inverted,offset=-4", true, LC, {"t,1.frd", -4, true}},
        {"LC=tweeter.frd,offset=4,inverted", true, LC, {"tweeter.frd", 4, true}},
        {"LD=x.frd", false, LA, {}},
        {"LA", false, LA, {}},
        {"LA=,inverted", false, LA, {}},
        {"LA=x.frd,offset=far", false, LA, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Way way = LA;
        DriverAssignment d;
        std::string error;
        EXPECT_EQ(parseDriverArgument(c.text, way, d, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(way, c.way);
        EXPECT_EQ(d, c.expected);
    }
}

TEST(DriversFile, LoadingSaysWhichFilesCannotBeRead) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velkaron_load_drivers";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "good.frd") << kFlat;
    std::ofstream(dir / "bad.frd") << "100 0 0\n50 0 0\n";
    DriverAssignments a{};
    a[LA] = {(dir / "good.frd").string(), 10, true};
    a[LB] = {(dir / "bad.frd").string(), 0, false};
    a[LC] = {(dir / "gone.frd").string(), 0, false};
    const LoadedDrivers loaded = loadDrivers(a);
    ASSERT_TRUE(loaded.drivers[LA].driver);
    EXPECT_EQ(loaded.drivers[LA].offsetMm, 10);
    EXPECT_TRUE(loaded.drivers[LA].inverted);
    EXPECT_FALSE(loaded.drivers[LB].driver);
    EXPECT_FALSE(loaded.drivers[LC].driver);
    ASSERT_EQ(loaded.problems.size(), 2u);
    EXPECT_EQ(loaded.problems[0],
              "Way B Left: " + (dir / "bad.frd").string() + ", line 2: the frequency goes down: 50 Hz after 100 Hz");
    EXPECT_EQ(loaded.problems[1], "Way C Left: " + (dir / "gone.frd").string() + ": the file cannot be found");
    std::filesystem::remove_all(dir);
}

namespace {

using Complex = std::complex<double>;

Complex lowPass1(double f, double corner) {
    return 1.0 / Complex(1, f / corner);
}
Complex highPass1(double f, double corner) {
    const double x = f / corner;
    return Complex(0, x) / Complex(1, x);
}
Complex highPass2(double f, double corner, double q) {
    const double x = f / corner;
    return -x * x / Complex(1 - x * x, x / q);
}

// A driver given as a closed form, and its FRD file as a measurement program
// writes it: 96 points an octave from 10 Hz to 40 kHz, the phase wrapped.
using DriverForm = Complex (*)(double f);
std::string frdOf(DriverForm form) {
    std::string text = "* Freq(Hz) SPL(dB) Phase(degrees)\n";
    char line[96];
    for (double f = 10; f <= 40000; f *= std::pow(2.0, 1.0 / 96)) {
        const Complex h = form(f);
        std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", f, 20 * std::log10(std::abs(h)), std::arg(h) * 180 / kPi);
        text += line;
    }
    return text;
}

// The three ways of the fresh window (linked, each from the main input):
// Way A a one-pole low-pass at 300 Hz, Way B a band-pass of a one-pole
// high-pass at 300 Hz and a one-pole low-pass at 3 kHz, Way C a one-pole
// high-pass at 3 kHz.
Complex freshWay(int letter, double f) {
    if (letter == 0) return lowPass1(f, 300);
    if (letter == 1) return highPass1(f, 300) * lowPass1(f, 3000);
    return highPass1(f, 3000);
}

}  // namespace

TEST_F(Acoustic, GroupDelayIsTheSlopeOfTheUnwrappedPhase) {
    struct Case {
        const char* what;
        std::array<DriverForm, 3> drivers;  // Way A, B, C; none: electrical
        std::vector<double> at;             // grid frequencies to look at
    };
    const Case cases[] = {
        {"a driver with 1 ms of delay on every way",
         {[](double f) { return std::polar(1.0, -2 * kPi * f * 1e-3); },
          [](double f) { return std::polar(1.0, -2 * kPi * f * 1e-3); },
          [](double f) { return std::polar(1.0, -2 * kPi * f * 1e-3); }},
         {100, 300, 1000, 3000, 5000, 10000, 15000, 20000}},
        {"a tweeter of 1 ms delay alone",
         {nullptr, nullptr, [](double f) { return std::polar(1.0, -2 * kPi * f * 1e-3); }},
         {2000, 3000, 10000, 20000}},
        {"a roll-off at each crossover",
         {[](double f) { return highPass2(f, 40, 0.7) * lowPass1(f, 400); },
          [](double f) { return highPass2(f, 250, 0.7) * lowPass1(f, 2500); },
          [](double f) { return 1.6 * highPass2(f, 2000, 0.8) * lowPass1(f, 40000); }},
         {100, 250, 300, 400, 1000, 2000, 2500, 3000, 3550, 10000}},
    };
    const auto& grid = PlotFrequencies();
    const Response electrical = computeResponse(w);
    // The closed forms above are the window's ways.
    for (std::size_t i = 0; i < grid.size(); i += 20)
        for (int letter = 0; letter < 3; ++letter)
            ASSERT_NEAR(std::abs(electrical.left.series[static_cast<std::size_t>(letter)].phasors[i] -
                                 freshWay(letter, grid[i])),
                        0.0, 1e-9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drivers = {};
        for (int letter = 0; letter < 3; ++letter)
            if (c.drivers[static_cast<std::size_t>(letter)])
                drivers[static_cast<std::size_t>(letter)].driver =
                    onGrid(frdOf(c.drivers[static_cast<std::size_t>(letter)]));
        const AcousticResponse a = compute();
        const std::vector<Curve> curves = channelCurves(a.response.left, "Sum", {PlotQuantity::GroupDelay, true});
        // The phase of the acoustic sum (and of each way) by its closed form,
        // differenced across 2 parts in 100,000 of the frequency: in ms.
        auto expected = [&](double f, int only) {
            auto value = [&](double g) {
                Complex sum = 0;
                for (int letter = 0; letter < 3; ++letter) {
                    if (only >= 0 && letter != only) continue;
                    const DriverForm d = c.drivers[static_cast<std::size_t>(letter)];
                    sum += freshWay(letter, g) * (d ? d(g) : Complex(1, 0));
                }
                return sum;
            };
            const double e = 1e-5;
            return -std::arg(value(f * (1 + e)) / value(f * (1 - e))) / (2 * kPi * f * 2 * e) * 1000.0;
        };
        for (double f : c.at) {
            const std::size_t i = at(f);
            ASSERT_LT(i, grid.size()) << f;
            const double sum = expected(grid[i], -1);
            EXPECT_NEAR(curves.back().values[i], sum, 0.002 + 0.005 * std::abs(sum)) << "sum at " << f << " Hz";
            for (int letter = 0; letter < 3; ++letter) {
                const double way = expected(grid[i], letter);
                EXPECT_NEAR(curves[static_cast<std::size_t>(letter)].values[i], way, 0.002 + 0.005 * std::abs(way))
                    << "way " << letter << " at " << f << " Hz";
            }
        }
    }
}

TEST(AcousticDemonstration, GroupDelayOfTheSumFollowsItsPhase) {
    // The demonstration: three ways through their drivers (the tweeter's
    // phase derived from its level). Its sum's group delay near the
    // crossovers is the slope of the sum's own phase, as the phase plot
    // shows it: differenced over the neighbouring grid points, unwrapped.
    // (It read 1.223 ms at 125 Hz where the phase gives 1.167 ms: the sum's
    // slope had lost the drivers' level slopes.)
    const std::string demo = VELKARON_TEST_DATA "/../../docs/demo/three-way.vkd";
    RecordingEffects fx;
    Window w = freshWindow(fx);
    ASSERT_EQ(fileOpen(w, demo, fx), OpenResult::Opened);
    DriverAssignments assignments;
    FrdError error;
    ASSERT_EQ(readDriversFile(demo, assignments, error), DriversFileResult::Read) << error.reason;
    const LoadedDrivers loaded = loadDrivers(assignments);
    ASSERT_TRUE(loaded.problems.empty());
    const AcousticResponse a = acousticResponse(w, computeResponse(w), loaded.drivers);
    const std::vector<Curve> delays = channelCurves(a.response.left, "Sum", {PlotQuantity::GroupDelay, true});
    const std::vector<Phasor>& sum = a.response.left.sum;
    const auto& grid = PlotFrequencies();
    for (double f : {50.0, 80.0, 125.0, 200.0, 300.0, 500.0, 800.0, 1250.0, 2000.0, 3000.0, 4000.0, 6000.0, 10000.0}) {
        const std::size_t i = at(f);
        ASSERT_LT(i + 1, grid.size()) << f;
        const double step = std::arg(sum[i + 1] / sum[i - 1]);  // no wrap: far less than a half turn
        const double fromPhase = -step / (2 * kPi * (grid[i + 1] - grid[i - 1])) * 1000.0;
        EXPECT_NEAR(delays.back().values[i], fromPhase, 0.003 + 0.02 * std::abs(fromPhase)) << f << " Hz";
    }
    EXPECT_NEAR(delays.back().values[at(125)], 1.167, 0.02);
}
