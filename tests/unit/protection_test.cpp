// Ways that a typo cannot hurt: which protected way a window would leave
// louder than -12 dB below its floor, where and how loud, in the user's
// words; and the floors kept in the side file beside the drivers.
#include "plots/protection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/utf8_path.h"
#include "plots/drivers.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

void choose(Window& w, Way way, const std::string& type, Effects& fx) {
    const int position = w.way(way).FilterTypeCombo.indexOf(type);
    ASSERT_GE(position, 0) << type;
    selectFilterType(w, way, position, fx);
}

std::vector<std::string> texts(const std::vector<ProtectionBreach>& breaches) {
    std::vector<std::string> out;
    for (const ProtectionBreach& b : breaches) out.push_back(breachText(b));
    return out;
}

}  // namespace

TEST(Protection, SaysWhichWayPlaysBelowItsFloor) {
    struct Case {
        const char* what;
        void (*setUp)(Window&, Effects&);
        ProtectionFloors floors;
        std::vector<std::string> expected;  // among the ways an upload sends
    };
    const Case cases[] = {
        // A second-order tweeter crossed at 900 Hz is 6 dB down there and
        // -5.8 dB at the next grid point (925 Hz) against its passband.
        {"a tweeter crossed below its floor",
         [](Window& w, Effects& fx) {
             choose(w, LC, "HighPass 12dB/Oct", fx);
             w.way(LC).SVF1FreqValue.text = "900";
             w.way(LC).SVF1QValue.text = "0.5";
         },
         {0, 0, 1500, 0, 0, 0},
         {"Way C Left plays down to 925 Hz at -5.7 dB; it is protected below 1500 Hz"}},
        {"the same tweeter crossed well above it",
         [](Window& w, Effects& fx) {
             choose(w, LC, "HighPass 12dB/Oct", fx);
             w.way(LC).SVF1FreqValue.text = "4000";
             w.way(LC).SVF1QValue.text = "0.5";
         },
         {0, 0, 1500, 0, 0, 0},
         {}},
        // A one-pole high-pass at 3000 Hz is never within 6 dB below 1500 Hz,
        // but louder than -12 dB down to 775 Hz (-11.96 dB).
        {"just above the limit",
         [](Window&, Effects&) {},
         {0, 0, 1500, 0, 0, 0},
         {"Way C Left plays down to 775 Hz at -11.9 dB; it is protected below 1500 Hz"}},
        {"a floor low enough", [](Window&, Effects&) {}, {0, 0, 500, 0, 0, 0}, {}},
        // Way C linked to way B: the chain's sixth-order Butterworth high-pass
        // at 800 Hz is judged, -5.01 dB at 750 Hz.
        {"a way in a chain",
         [](Window& w, Effects& fx) {
             route(w, Routing::BC, fx);
             choose(w, LB, "HighPass 36dB/Oct", fx);
             w.way(LB).SVF1FreqValue.text = w.way(LB).SVF2FreqValue.text = w.way(LC).SVF1FreqValue.text = "800";
             w.way(LB).SVF1QValue.text = "0.518";
             w.way(LB).SVF2QValue.text = "0.707";
             w.way(LC).SVF1QValue.text = "1.932";
         },
         {0, 0, 1500, 0, 0, 0},
         {"Way C Left plays down to 750 Hz at -5.0 dB; it is protected below 1500 Hz"}},
        // Linked channels send the left panels to both: a floor on the right
        // way protects them.
        {"a floor on the right way of linked channels",
         [](Window& w, Effects& fx) {
             choose(w, LC, "HighPass 12dB/Oct", fx);
             w.way(LC).SVF1FreqValue.text = "900";
             w.way(LC).SVF1QValue.text = "0.5";
         },
         {0, 0, 0, 0, 0, 1500},
         {"Way C Left plays down to 925 Hz at -5.7 dB; it is protected below 1500 Hz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingEffects fx;
        Window w = freshWindow(fx);  // channels linked
        c.setUp(w, fx);
        const std::vector<ProtectionBreach> all = protectionBreaches(w, c.floors);
        EXPECT_EQ(texts(breachesAmong(all, w, uploadedWays(w))), c.expected);
    }
}

TEST(Protection, OnlyWhatASendReaches) {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    unlink(w);
    const ProtectionFloors floors{0, 0, 1500, 0, 0, 1500};
    const std::vector<ProtectionBreach> all = protectionBreaches(w, floors);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(breachText(all[1]), "Way C Right plays down to 775 Hz at -11.9 dB; it is protected below 1500 Hz");
    EXPECT_TRUE(breachesAmong(all, w, {LA}).empty());
    EXPECT_EQ(breachesAmong(all, w, {LC}).size(), 1u);
    EXPECT_EQ(breachesAmong(all, w, uploadedWays(w)).size(), 2u);
    // Way B feeding way C: an Apply of way B sends the chain.
    route(w, Routing::BC, fx);
    w.way(LB).SVF1FreqValue.text = w.way(LB).SVF2FreqValue.text = w.way(LC).SVF1FreqValue.text = "800";
    EXPECT_EQ(appliedWays(w, LB), (std::vector<Way>{LB, LC}));
    EXPECT_EQ(appliedWays(w, LA), (std::vector<Way>{LA}));
    const std::vector<ProtectionBreach> chained = breachesAmong(protectionBreaches(w, floors), w, {LB});
    ASSERT_EQ(chained.size(), 1u);
    EXPECT_EQ(chained[0].way, LC);
}

TEST(Protection, FloorsLiveInTheSideFile) {
    // A folder that is absolute on every system ("/home/u" is none on Windows).
    const std::filesystem::path box = std::filesystem::temp_directory_path().lexically_normal() / "box";
    DriverAssignments d{};
    d[LA] = {utf8FromPath(box / "woofer.frd"), 12, false, 0};
    d[LC] = {utf8FromPath(box / "tweeter.frd"), 0, true, 1500};
    d[RC].floorHz = 1800.5;  // protected, without a driver
    const std::string text = formatDriversFile(d, utf8FromPath(box));
    EXPECT_EQ(text,
              "Velkaron drivers 2\r\n"
              "# way, offset in mm behind the reference plane, normal or inverted, driver file\r\n"
              "LA\t12\tnormal\twoofer.frd\r\n"
              "LC\t0\tinverted\ttweeter.frd\r\n"
              "# way, floor, the frequency in Hz below which the way plays nothing\r\n"
              "LC\tfloor\t1500\r\n"
              "RC\tfloor\t1800.5\r\n");
    DriverAssignments back{};
    FrdError error;
    ASSERT_TRUE(parseDriversFile(text, utf8FromPath(box), back, error)) << error.reason;
    for (Way way : kAllWays) {
        const auto i = static_cast<std::size_t>(way);
        EXPECT_EQ(pathFromUtf8(back[i].path), pathFromUtf8(d[i].path)) << wayCode(way);
        EXPECT_EQ(back[i].floorHz, d[i].floorHz) << wayCode(way);
        EXPECT_EQ(back[i].inverted, d[i].inverted) << wayCode(way);
        EXPECT_EQ(back[i].offsetMm, d[i].offsetMm) << wayCode(way);
    }
    EXPECT_TRUE(sideFileNeeded(back));
    EXPECT_FALSE(anyDriver(DriverAssignments{}));

    // Without floors the file stays as it always was, and old files read.
    d[LC].floorHz = d[RC].floorHz = 0;
    EXPECT_EQ(formatDriversFile(d, utf8FromPath(box)).substr(0, 20), "Velkaron drivers 1\r\n");
    ASSERT_TRUE(parseDriversFile("Velkaron drivers 1\nLC 0 normal t.frd\n", "/x", back, error)) << error.reason;
    EXPECT_EQ(back[LC].floorHz, 0);
    // A floor line before the way's driver line is kept too.
    ASSERT_TRUE(parseDriversFile("Velkaron drivers 2\nLC floor 2000\nLC 3 normal t.frd\n", "/x", back, error));
    EXPECT_EQ(back[LC].floorHz, 2000);
    EXPECT_EQ(back[LC].offsetMm, 3);

    struct Bad {
        const char* text;
        int line;
        const char* reason;
    };
    const Bad bad[] = {
        {"Velkaron drivers 2\nLC floor\n", 2, "the floor is not a frequency in hertz"},
        {"Velkaron drivers 2\nLC floor 15k\n", 2, "the floor is not a frequency in hertz"},
        {"Velkaron drivers 2\nLC floor 0\n", 2, "the floor is not a frequency in hertz"},
        {"Velkaron drivers 2\nLC floor 1500 Hz\n", 2, "the floor is not a frequency in hertz"},
        {"Velkaron drivers 2\nLC floor 1500\nLC floor 1600\n", 3, "LC has two floors"},
        {"Velkaron drivers 3\n", 1, "not a driver list: the first line is not \"Velkaron drivers 1\""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        DriverAssignments untouched = d;
        EXPECT_FALSE(parseDriversFile(b.text, "/x", untouched, error));
        EXPECT_EQ(error.line, b.line);
        EXPECT_EQ(error.reason, b.reason);
        EXPECT_EQ(untouched, d);
    }
}

TEST(Protection, RegionsEachChartShades) {
    struct Case {
        const char* what;
        bool linked;
        ProtectionFloors floors;
        std::vector<ProtectedRegion> left, right;
    };
    const Case cases[] = {
        {"none protected", true, {}, {}, {}},
        // Linked: the left chart stands for both, with the higher floor of a pair.
        {"linked",
         true,
         {0, 800, 1500, 0, 0, 2000},
         {{LB, 800, "Way B: protected below 800 Hz"}, {LC, 2000, "Way C: protected below 2000 Hz"}},
         {}},
        {"linked, a floor on the right only",
         true,
         {0, 0, 0, 0, 0, 1500.5},
         {{LC, 1500.5, "Way C: protected below 1500.5 Hz"}},
         {}},
        // Unlinked: each chart its own ways, lowest floor first.
        {"unlinked",
         false,
         {0, 2500, 1500, 0, 0, 2000},
         {{LC, 1500, "Way C Left: protected below 1500 Hz"}, {LB, 2500, "Way B Left: protected below 2500 Hz"}},
         {{RC, 2000, "Way C Right: protected below 2000 Hz"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingEffects fx;
        Window w = freshWindow(fx);
        if (!c.linked) unlink(w);
        EXPECT_EQ(protectedRegions(w, c.floors, 0), c.left);
        EXPECT_EQ(protectedRegions(w, c.floors, 1), c.right);
    }
}
