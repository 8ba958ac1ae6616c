// What the settings sheet says: every way as its panel names it, its values
// with their units, the drivers of the ways that feed one, and the plots.
#include "sheet/sheet_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/reactions.h"
#include "test_support.h"

using namespace velkaron;

namespace {

class Quiet : public Effects {
public:
    void notify(const Message&) override {}
    bool comSend(Window&, const std::string&, std::string&) override { return false; }
    void refreshPlots(const Window&) override {}
};

std::vector<std::string> rowsOf(const SheetBlock& block) {
    std::vector<std::string> out;
    for (const SheetRow& r : block.rows) out.push_back(r.label + ": " + r.value);
    return out;
}

std::vector<std::string> titlesOf(const std::vector<SheetChart>& charts) {
    std::vector<std::string> out;
    for (const SheetChart& c : charts) out.push_back(c.title);
    return out;
}

// A driver on the plot grid: flat at `db`.
LoadedDrivers flatDriver(Way way, double db) {
    auto driver = std::make_shared<DriverOnGrid>();
    driver->response.assign(PlotFrequencies().size(), Phasor(std::pow(10.0, db / 20), 0));
    driver->extrapolated.assign(PlotFrequencies().size(), 0);
    LoadedDrivers loaded;
    loaded.drivers[static_cast<std::size_t>(way)].driver = driver;
    return loaded;
}

}  // namespace

TEST(SheetContent, ValuesWithTheUnitsTheirLabelsName) {
    struct Case {
        const char* caption;
        const char* text;
        SheetRow row;
    };
    const Case cases[] = {
        {"1 Pole Low Pass Freq. (Hz)", "300", {"1 Pole Low Pass Freq.", "300 Hz"}},
        {"Gain (dB)", "-3.5", {"Gain", "-3.5 dB"}},
        {"2P LP Q", "0.707", {"2P LP Q", "0.707"}},
        {"All-pass Frequency (Hz)", " 1200 ", {"All-pass Frequency", "1200 Hz"}},
        {"Notch 1 Frequency (Hz)", "", {"Notch 1 Frequency", "(empty)"}},
        // A text that is no number is shown as the box holds it.
        {"SVF 1 Frequency (Hz)", "12k", {"SVF 1 Frequency", "12k Hz"}},
    };
    for (const Case& c : cases) EXPECT_EQ(valueRow(c.caption, c.text), c.row) << c.caption;
}

// The window as it starts: channels linked, so the left ways only, named
// without their side; each with what its panel shows.
TEST(SheetContent, TheWindowAsItStarts) {
    Quiet quiet;
    const Window w = freshWindow(quiet);
    const SheetContent sheet = sheetContent(w, {}, {});
    EXPECT_EQ(sheet.title, "Settings sheet");
    EXPECT_EQ(sheet.subtitle, "noname.vkd");
    EXPECT_EQ(rowsOf(sheet.general),
              (std::vector<std::string>{"Path: Stereo", "Main Input: Single Ended", "Input to Way B: Main Input",
                                        "Input to Way C: Main Input", "Remote On/Off Sense: Disable",
                                        "Link Ways Gain: no", "Link Channels: yes"}));
    ASSERT_EQ(sheet.left.size(), 3u);
    EXPECT_TRUE(sheet.right.empty());
    EXPECT_EQ(sheet.left[0].title, "Way A");
    EXPECT_EQ(rowsOf(sheet.left[0]),
              (std::vector<std::string>{"Filter Type: LowPass 6dB/Oct", "1 Pole Low Pass Freq.: 300 Hz", "Notch 1: off",
                                        "Notch 2: off", "All-pass: off", "Inverting: no", "Gain: 0 dB"}));
    EXPECT_EQ(titlesOf(sheet.charts),
              (std::vector<std::string>{"Both channels: level", "Both channels: phase", "Both channels: group delay",
                                        "Both channels: step response"}));
    const SheetChart& level = sheet.charts[0];
    EXPECT_EQ(level.unit, "dB");
    // Ten decibels over the round level above the loudest curve: the sum
    // rises a little above 0 dB between the ways.
    EXPECT_EQ(level.high, 20);
    EXPECT_EQ(level.low, -60);
    ASSERT_EQ(level.curves.size(), 4u);
    EXPECT_EQ(level.curves[3].label, "Sum");
    EXPECT_EQ(level.letters, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(sheet.charts[1].unit, "\u00B0");
    EXPECT_EQ(sheet.charts[3].ms.size(), 1001u);
    EXPECT_EQ(sheet.notes,
              (std::vector<std::string>{"Link Channels is checked: the right ways are set as the left ones."}));
}

// Unlinked and chained A+B: both sides, the linked way named as its panel
// names it and coloured as its chain; a driver shows on the way whose output
// feeds it, and the plots go through it.
TEST(SheetContent, ChainsSidesAndDrivers) {
    Quiet quiet;
    Window w = freshWindow(quiet);
    test::unlink(w);
    test::route(w, Routing::AB, quiet);
    w.way(RC).InvertCheck.checked = true;
    DriverAssignments assignments{};
    assignments[LB] = {"/speakers/woofer 8.frd", 12.5, false};
    assignments[RC] = {"/speakers/tweeter.frd", 0, true};
    assignments[RC].floorHz = 1500;
    const SheetContent sheet = sheetContent(w, assignments, flatDriver(LB, 90));
    ASSERT_EQ(sheet.left.size(), 3u);
    ASSERT_EQ(sheet.right.size(), 3u);
    EXPECT_EQ(sheet.left[0].title, "Way A+B Left");
    EXPECT_EQ(sheet.left[1].title, "(Linked to A Left)");
    EXPECT_EQ(sheet.left[1].letter, 0);
    EXPECT_EQ(sheet.left[2].letter, 2);
    const std::vector<std::string> lb = rowsOf(sheet.left[1]);
    const std::vector<std::string> driverRows = {"Driver: woofer 8.frd", "Driver offset: 12.5 mm",
                                                 "Driver wired: normal"};
    EXPECT_EQ(std::vector<std::string>(lb.end() - 3, lb.end()), driverRows);
    const std::vector<std::string> rc = rowsOf(sheet.right[2]);
    EXPECT_NE(std::find(rc.begin(), rc.end(), "Inverting: yes"), rc.end());
    // The protection floor set for the tweeter is printed with it.
    EXPECT_EQ(std::vector<std::string>(rc.end() - 2, rc.end()),
              (std::vector<std::string>{"Driver wired: in reverse", "Protect below: 1500 Hz"}));
    // Way A feeds way B: no driver of its own.
    for (const std::string& row : rowsOf(sheet.left[0])) EXPECT_EQ(row.rfind("Driver", 0), std::string::npos) << row;

    EXPECT_EQ(titlesOf(sheet.charts),
              (std::vector<std::string>{"Left channel, acoustic: level", "Left channel, acoustic: phase",
                                        "Right channel, acoustic: level", "Right channel, acoustic: phase"}));
    const SheetChart& left = sheet.charts[0];
    ASSERT_EQ(left.curves.size(), 3u);
    EXPECT_EQ(left.curves[0].label, "Way A+B Left");
    EXPECT_EQ(left.curves[1].label, "Way C Left (electrical)");
    EXPECT_EQ(left.letters, (std::vector<int>{0, 2, -1}));
    EXPECT_EQ(left.high, 100);  // 90 dB through the driver
    // Only LB's file was loaded: the right chain is drawn electrical.
    EXPECT_EQ(sheet.charts[2].curves[0].label, "Way A+B Right (electrical)");
}
