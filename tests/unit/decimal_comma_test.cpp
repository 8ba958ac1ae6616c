// The core under a locale whose decimal mark is a comma, set as the window's
// toolkit sets it from the environment (the C locale) and also as the global
// C++ locale: values are still read and written with a point.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

#include "design/design_flow.h"
#include "files/vkd.h"
#include "model/numbers.h"
#include "plots/axis_ticks.h"
#include "plots/frd_export.h"
#include "plots/response.h"
#include "plots/step_response.h"
#include "test_support.h"

using namespace velkaron;
namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
constexpr const char* kGerman = "de_DE.UTF-8";
constexpr const char* kMissing = "the de_DE.UTF-8 locale is missing: scripts/setup.sh generates it";
#else
constexpr const char* kGerman = "German_Germany.1252";
constexpr const char* kMissing = "the C runtime knows no German_Germany.1252 locale";

// The decimal mark and grouping of a German locale, for C++ runtimes that know
// no named locales (MinGW's): the streams still write a comma.
struct GermanNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};
#endif

class DecimalComma : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, kGerman), nullptr) << kMissing;
        try {
            previous_ = std::locale::global(std::locale(kGerman));
        } catch (const std::runtime_error&) {
#ifndef _WIN32
            FAIL() << kMissing;
#else
            previous_ = std::locale::global(std::locale(std::locale::classic(), new GermanNumbers));
#endif
        }
        // Both really took: printf and streams write a comma now.
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.1f", 0.5);
        ASSERT_STREQ(printed, "0,5");
        std::ostringstream streamed;
        streamed << 0.5;
        ASSERT_EQ(streamed.str(), "0,5");
    }
    void TearDown() override {
        std::locale::global(previous_);
        std::setlocale(LC_ALL, "C");
    }

    std::locale previous_ = std::locale::classic();
};

double levelAt(const Series& s, const char* label) {
    const auto& labels = plotFrequencyLabels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == label) return s.values[i];
    return NAN;
}

}  // namespace

TEST_F(DecimalComma, NumbersAreReadWithAPoint) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"0.707", 0.707}, {"-3.5", -3.5}, {"1.5e3", 1500}, {"0,707", 0}, {"3,5", 3}};
    for (const Case& c : cases) EXPECT_EQ(leadingNumber(c.text), c.value) << c.text;
}

TEST_F(DecimalComma, DesignSaveOpenAndResponse) {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    // LA: a Butterworth 24 dB/Oct low-pass at 2000 Hz.
    selectFilterType(w, LA, 3, fx);
    selectFilterDesign(w, LA, w.way(LA).FilterDesignCombo.indexOf("Butterworth"), fx);
    w.way(LA).FilterDesignFreqText.text = "2000";
    ASSERT_TRUE(designFrequencyEnter(w, LA, fx));
    EXPECT_EQ(w.way(LA).SVF1QValue.text, "0.541");
    EXPECT_EQ(w.way(LA).SVF2QValue.text, "1.307");
    selectFilterType(w, LC, 29, fx);  // "Flat": only its gain
    w.way(LC).GainValue.text = "-3.5";

    const fs::path dir = fs::temp_directory_path() / "velkaron-decimal-comma";
    fs::create_directories(dir);
    const std::string file = (dir / "comma.vkd").string();
    ASSERT_TRUE(fileSaveAs(w, file, fx));
    std::string bytes;
    ASSERT_TRUE(readWholeFile(file, bytes));
    const std::vector<std::string> lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 85u);
    EXPECT_EQ(lines[11], "0.541");
    EXPECT_EQ(lines[13], "1.307");
    EXPECT_EQ(lines[43], "-3.5");

    Window back = freshWindow(fx);
    ASSERT_EQ(fileOpen(back, file, fx), OpenResult::Opened);
    const Response r = computeResponse(back);
    EXPECT_NEAR(levelAt(r.left.series[0], "2000"), -3, 0.5);  // near the corner, as a Q of 0.541 and 1.307 give
    EXPECT_NEAR(levelAt(r.left.series[2], "1000"), -3.5, 1e-9);
    EXPECT_TRUE(fx.messages.empty());

    // The same file opened under the C locale draws the same curves.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    Window plain = freshWindow(fx);
    ASSERT_EQ(fileOpen(plain, file, fx), OpenResult::Opened);
    fs::remove_all(dir);
    const Response expected = computeResponse(plain);
    ASSERT_EQ(r.left.series.size(), expected.left.series.size());
    for (std::size_t i = 0; i < r.left.series.size(); ++i)
        EXPECT_EQ(r.left.series[i].values, expected.left.series[i].values) << "curve " << i;
}

// What the plots write for other programs and for people keeps its point: a
// comma would split a CSV column, and an FRD file or a tick label would read
// as another number.
TEST_F(DecimalComma, PlotTextsKeepAPoint) {
    RecordingEffects fx;
    const Window w = freshWindow(fx);
    const std::string csv = responseCsv(w, {PlotQuantity::Phase, false});
    EXPECT_NE(csv.find("\n1000,-73.3008,"), std::string::npos);
    const std::string frd = frdFileText({}, plotFrequencyLabels(), computeResponse(w).left.series[0].phasors);
    EXPECT_NE(frd.find("\n1000\t-10.8318\t-73.3008\r\n"), std::string::npos);
    const std::string step = stepCsv(w, electricalStep(w, false), false);
    EXPECT_NE(step.find("\n1.00,0.8482,"), std::string::npos);
    EXPECT_EQ(valueTicks(0, 0.02, 9)[1].label, "0.005");
    EXPECT_EQ(frequencyTickLabel(1250), "1.25k");
}
