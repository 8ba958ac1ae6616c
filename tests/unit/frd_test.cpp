// Driver response files: what real files hold, what is refused, and the
// minimum phase of a magnitude against closed forms.
#include "plots/frd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

using namespace velkaron;

namespace {

// Converts the radians of std::arg and std::atan into degrees for the phase checks below.
constexpr double kPi = std::numbers::pi;

// One case for the reader: the raw bytes given to parseFrd and the columns expected back, with
// frequencies compared exactly and levels and phases to within rounding.
struct Shape {
    const char* name;
    std::string bytes;
    std::vector<double> hz, db, degrees;  // degrees empty: a minimum phase is expected
};

}  // namespace

// Each shape holds an export from some other program; in the unwrap shape, 170 then -170 reads as
// 190 because a step of -340 is taken as +20, -150 becomes 210, and the next 170 stays 170 because
// a step of -40 is no wrap.
TEST(FrdReader, RealWorldShapes) {
    const std::vector<Shape> shapes = {
        {"measurement program header, CR LF",
         "* Measurement data measured by a sweep\r\n* Dated 12 March\r\n* Freq(Hz) SPL(dB) Phase(degrees)\r\n"
         "20.000 80.50 -12.3\r\n100.0 85.25 -40\r\n1000 86 -170.5\r\n",
         {20, 100, 1000},
         {80.5, 85.25, 86},
         {-12.3, -40, -170.5}},
        {"header lines that are no comments",
         "Frequency Response\nFreq[Hz]\tdBSPL\tPhase[Deg]\n\n50\t90\t10\n60\t91\t5\n",
         {50, 60},
         {90, 91},
         {10, 5}},
        {"semicolons and decimal commas",
         "Hz;dB;deg\n20,5;80,25;-12,5\n1000;86;+3\n",
         {20.5, 1000},
         {80.25, 86},
         {-12.5, 3}},
        {"tabs and decimal commas", "100\t85,3\t-12,5\n200\t84,1\t-20\n", {100, 200}, {85.3, 84.1}, {-12.5, -20}},
        {"blanks and decimal commas", "100 85,3 -12,5\n200 84,1 -20\n", {100, 200}, {85.3, 84.1}, {-12.5, -20}},
        {"commas between fields", "100,85.3,-12.5\n200,84.1,-20\n", {100, 200}, {85.3, 84.1}, {-12.5, -20}},
        {"commas and blanks between fields",
         "100, 85.3, -12.5\n200, 84.1, -20\n",
         {100, 200},
         {85.3, 84.1},
         {-12.5, -20}},
        {"comments of every kind anywhere, no final line end",
         "# a\n; b\n' c\n100 1 2\n* in the middle\n200 3 4\n# at the end",
         {100, 200},
         {1, 3},
         {2, 4}},
        {"repeated frequencies: the first counts", "100 1 0\n100 2 0\n200 3 0\n200 4 0\n", {100, 200}, {1, 3}, {0, 0}},
        {"a 0 Hz bin before the data", "0 -100 0\n10 1 0\n20 2 0\n", {10, 20}, {1, 2}, {0, 0}},
        {"exponents, a byte order mark, more columns than three",
         "\xEF\xBB\xBF"
         "1e2 -3.5e0 1.5 0.99\n2E3 0 0 0.98\n",
         {100, 2000},
         {-3.5, 0},
         {1.5, 0}},
        {"a wrapped phase is unwrapped",
         "100 0 170\n110 0 -170\n120 0 -150\n130 0 170\n",
         {100, 110, 120, 130},
         {0, 0, 0, 0},
         {170, 190, 210, 170}},
        {"a lone CR ends a line too", "100 1 2\r200 3 4\r", {100, 200}, {1, 3}, {2, 4}},
        {"no phase column", "* no phase\n100 0\n1000 0\n10000 0\n", {100, 1000, 10000}, {0, 0, 0}, {}},
    };
    // SCOPED_TRACE puts the shape's name on every failure inside this loop, so a failure shows
    // which file layout broke.
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        FrdData data;
        FrdError error;
        // On a refusal the line number and reason are printed, and the rest of this shape is
        // skipped, because the sizes checked below would be meaningless.
        ASSERT_TRUE(parseFrd(shape.bytes, data, error)) << error.line << ": " << error.reason;
        EXPECT_EQ(data.hz, shape.hz);
        ASSERT_EQ(data.db.size(), shape.db.size());
        for (std::size_t i = 0; i < shape.db.size(); ++i) EXPECT_DOUBLE_EQ(data.db[i], shape.db[i]);
        // The reader fills degrees to the length of hz even when the file has no phase column, so
        // callers can index all three vectors alike.
        ASSERT_EQ(data.degrees.size(), shape.hz.size());
        // The reader must report a derived phase exactly when the shape lists no degrees.
        EXPECT_EQ(data.minimumPhase, shape.degrees.empty());
        // The only shape without a phase column is flat at 0 dB, so its derived phase must be zero
        // everywhere.
        if (shape.degrees.empty()) {
            // A flat magnitude has no phase.
            for (double d : data.degrees) EXPECT_NEAR(d, 0.0, 1e-9);
        } else {
            for (std::size_t i = 0; i < shape.degrees.size(); ++i) EXPECT_NEAR(data.degrees[i], shape.degrees[i], 1e-9);
        }
    }
    // LF and CR LF read alike.
    FrdData lf, crlf;
    // One error object serves both reads; only their success matters here.
    FrdError error;
    ASSERT_TRUE(parseFrd("* x\n100 1 2\n200 3 4\n", lf, error));
    ASSERT_TRUE(parseFrd("* x\r\n100 1 2\r\n200 3 4\r\n", crlf, error));
    EXPECT_EQ(lf.hz, crlf.hz);
    EXPECT_EQ(lf.db, crlf.db);
    EXPECT_EQ(lf.degrees, crlf.degrees);
}

TEST(FrdReader, RefusalsNameTheLineAndChangeNothing) {
    struct Refusal {
        const char* name;
        std::string bytes;
        int line;
        std::string reason;
    };
    // One byte past the bound, all blanks, so the size alone decides the refusal, before any line
    // is looked at.
    std::string tooBig(kMaxFrdBytes + 1, ' ');
    // Frequencies 0.25, 0.5, 0.75 and so on rise steadily and stay above the 0.01 Hz floor, so the
    // point count is the only fault, found on the line after the bound.
    std::string tooMany;
    for (std::size_t i = 1; i <= kMaxFrdPoints + 1; ++i)
        tooMany += std::to_string(0.25 * static_cast<double>(i)) + " 0\n";
    const std::vector<Refusal> refusals = {
        {"empty", "", 0, "no data: no line holds a frequency and a level"},
        {"only comments and headers", "* a\nFreq dB Phase\n\r\n", 0, "no data: no line holds a frequency and a level"},
        {"a frequency that goes down", "* h\n100 0 0\n200 0 0\n150 0 0\n", 4,
         "the frequency goes down: 150 Hz after 200 Hz"},
        {"a level that is no number", "100 0 0\n200 loud 0\n", 2, "the level \"loud\" is not a number"},
        {"a phase that is no number", "100 0 0\n200 0 x\n", 2, "the phase \"x\" is not a number"},
        {"text after the data", "100 0 0\n200 0 0\nEND\n", 3, "the frequency \"END\" is not a number"},
        {"not a number: nan", "100 nan 0\n", 1, "the level \"nan\" is not a number"},
        {"not a number: inf", "100 0 0\ninf 0 0\n", 2, "the frequency \"inf\" is not a number"},
        {"a level too large for a double", "100 1e999 0\n", 1, "the level \"1e999\" is not a number"},
        {"a frequency without a level", "100 0 0\n200\n", 2, "a frequency without a level"},
        {"the phase missing after the first line", "100 0 0\n200 0\n", 2, "the phase is missing"},
        {"a negative frequency", "-5 0 0\n", 1, "the frequency -5 Hz is not above 0 Hz"},
        {"0 Hz after the data", "10 0 0\n0 0 0\n", 2, "the frequency 0 Hz is not above 0 Hz"},
        {"a file past the size bound", tooBig, 0, "the file is larger than 64 MB"},
        // Finite, but absurd: each was read, and the curves became inf or nan.
        {"a level of 7000 dB", "100 0 0\n200 7000 0\n", 2, "the level 7000 dB is outside -300 dB to +300 dB"},
        {"a level of 1e308 dB", "100 1e308 0\n", 1, "the level 1e+308 dB is outside -300 dB to +300 dB"},
        {"a level of -1e308 dB", "100 -1e308\n", 1, "the level -1e+308 dB is outside -300 dB to +300 dB"},
        {"a phase of 1e308 degrees", "100 0 0\n200 0 1e308\n", 2,
         "the phase 1e+308 degrees is outside -10000000 to +10000000 degrees"},
        {"the smallest double as a frequency", "5e-324 0 0\n100 0 0\n", 1,
         "the frequency 4.94066e-324 Hz is outside 0.01 Hz to 1000000 Hz"},
        {"a frequency of 1e308 Hz", "100 0 0\n1e308 0 0\n", 2,
         "the frequency 1e+308 Hz is outside 0.01 Hz to 1000000 Hz"},
        {"more points than the bound", tooMany, static_cast<int>(kMaxFrdPoints) + 1, "more than 1000000 data lines"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        FrdData data;
        // A value no refusal case could produce; it must survive each failed parse.
        data.hz = {42};
        FrdError error;
        EXPECT_FALSE(parseFrd(r.bytes, data, error));
        EXPECT_EQ(error.line, r.line);
        EXPECT_EQ(error.reason, r.reason);
        EXPECT_EQ(data.hz, std::vector<double>{42});  // nothing changed
    }
    EXPECT_EQ(frdErrorText("woofer.frd", {4, "the frequency goes down"}),
              "woofer.frd, line 4: the frequency goes down");
    EXPECT_EQ(frdErrorText("woofer.frd", {0, "no data"}), "woofer.frd: no data");
}

// readFrdFile fails before parsing on paths that are missing, not regular files, or folders.
TEST(FrdReader, FilesThatCannotBeRead) {
    FrdData data;
    FrdError error;
    EXPECT_FALSE(readFrdFile("/nonexistent/folder/woofer.frd", data, error));
    EXPECT_EQ(error.reason, "the file cannot be found");
#ifndef _WIN32
    // Devices are refused before reading, and the test runs only where /dev/null exists.
    EXPECT_FALSE(readFrdFile("/dev/null", data, error));  // a device: reading it could wait
    EXPECT_EQ(error.reason, "not a regular file");
#endif
    // Only the refusal is checked for a folder, not its reason.
    EXPECT_FALSE(readFrdFile("/tmp", data, error));
}

namespace {

// A magnitude sampled at 1/24 octave from `low` to `high`, in dB.
struct Sampled {
    // Frequencies in Hz and the matching levels in dB, index for index.
    std::vector<double> hz, db;
};
// Steps by a factor of 2^(1/24), about 1.0293; the 1.0001 margin keeps the last point at `high`
// despite rounding, so 20 Hz to 20 kHz gives 240 steps and 241 points.
template <typename H>
Sampled sample(H response, double low, double high) {
    Sampled s;
    for (double f = low; f <= high * 1.0001; f *= std::pow(2.0, 1.0 / 24.0)) {
        s.hz.push_back(f);
        s.db.push_back(20.0 * std::log10(std::abs(response(f))));
    }
    return s;
}

// Gives the phase of h in degrees, between -180 and +180.
double degreesOf(std::complex<double> h) {
    return std::arg(h) * 180.0 / kPi;
}

}  // namespace

// The phase derived from a sampled magnitude alone must match the exact phase of a minimum-phase
// response, since each case below has its poles in the left half plane.
TEST(MinimumPhase, ClosedForms) {
    using C = std::complex<double>;
    struct Case {
        const char* name;
        // A captureless lambda converts to this plain function pointer, which is why the cases
        // below capture nothing.
        C (*response)(double);
        double low, high;            // the file's range
        double checkLow, checkHigh;  // the middle of the band, where it must hold within a degree
    };
    const std::vector<Case> cases = {
        {"one-pole low-pass at 1 kHz", [](double f) { return 1.0 / C(1, f / 1000); }, 20, 20000, 60, 7000},
        {"one-pole high-pass at 100 Hz", [](double f) { return C(0, f / 100) / C(1, f / 100); }, 10, 20000, 20, 5000},
        {"two-pole high-pass at 60 Hz, Q 0.7 (a closed box)",
         [](double f) {
             // x is the frequency over the 60 Hz corner, and -x*x equals (jx)^2, the numerator of
             // a second-order high-pass with Q 0.7.
             const double x = f / 60;
             return -x * x / C(1 - x * x, x / 0.7);
         },
         10, 20000, 20, 5000},
        {"two-pole low-pass at 3 kHz, Q 1.2 (a peak)",
         [](double f) {
             // The denominator's real part reaches zero at 3 kHz, where the level becomes
             // 20*log10(1.2), about +1.6 dB.
             const double x = f / 3000;
             return 1.0 / C(1 - x * x, x / 1.2);
         },
         20, 40000, 200, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sampled s = sample(c.response, c.low, c.high);
        const std::vector<double> phase = minimumPhaseDegrees(s.hz, s.db);
        ASSERT_EQ(phase.size(), s.hz.size());
        // The largest absolute phase error over the checked band; the difference is not wrapped,
        // so both phases must land in the same turn.
        double worst = 0;
        for (std::size_t i = 0; i < s.hz.size(); ++i) {
            // Points near the ends of the sampled range are left out, because the missing
            // magnitude beyond the file's range distorts the derived phase there.
            if (s.hz[i] < c.checkLow || s.hz[i] > c.checkHigh) continue;
            worst = std::max(worst, std::abs(phase[i] - degreesOf(c.response(s.hz[i]))));
        }
        EXPECT_LT(worst, 1.0);
    }
}

TEST(MinimumPhase, FileWithoutPhaseGetsIt) {
    // A one-pole low-pass at 1 kHz written as a two-column file with decimal commas.
    std::string bytes = "Freq;SPL\n";
    // Twelfth-octave steps from 20 Hz to 20 kHz, coarser than the 1/24 octave used above.
    for (double f = 20; f <= 20000; f *= std::pow(2.0, 1.0 / 12.0)) {
        char line[64];
        // -10*log10(1+(f/1000)^2) is 20*log10|1/(1+jf/1000)|, so at 1 kHz this writes -3.010300
        // with six decimals.
        std::snprintf(line, sizeof line, "%.6f;%.6f\n", f, -10 * std::log10(1 + (f / 1000) * (f / 1000)));
        std::string text = line;
        // Turning each point into a comma gives decimal commas, while the semicolon still
        // separates the fields.
        for (char& ch : text)
            if (ch == '.') ch = ',';
        bytes += text;
    }
    FrdData data;
    FrdError error;
    ASSERT_TRUE(parseFrd(bytes, data, error)) << error.reason;
    // The file has only two columns, so the reader must have derived the phase.
    EXPECT_TRUE(data.minimumPhase);
    for (std::size_t i = 0; i < data.hz.size(); ++i) {
        // The expected phase is -atan(f/1000), for example -45 degrees at 1 kHz, checked only
        // between 100 Hz and 5 kHz and within one degree.
        if (data.hz[i] <= 100 || data.hz[i] >= 5000) continue;
        EXPECT_NEAR(data.degrees[i], -std::atan(data.hz[i] / 1000) * 180 / kPi, 1.0) << data.hz[i];
    }
}
