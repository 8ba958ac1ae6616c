// A response written as an FRD file: the lines other programs read, and the
// project's own reader reading them back.
#include "plots/frd_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/reactions.h"
#include "plots/frd.h"
#include "test_support.h"

using namespace velkaron;

namespace {

class Quiet : public Effects {
public:
    void notify(const Message&) override {}
    bool comSend(Window&, const std::string&, std::string&) override { return false; }
    void refreshPlots(const Window&) override {}
};

double wrapped(double degrees) {
    degrees = std::remainder(degrees, 360.0);
    return degrees <= -180 ? degrees + 360 : degrees;
}

}  // namespace

// Way A as the window starts: a one-pole low-pass at 300 Hz, which is
// -0.0123 dB and -3.0529 degrees at 16 Hz, -10.8318 dB and -73.3008 degrees
// at 1 kHz.
TEST(FrdExport, LinesOfFrequencyLevelAndPhase) {
    Quiet quiet;
    const Window w = freshWindow(quiet);
    const Response r = computeResponse(w);
    const std::string text =
        frdFileText({"Way A Left, electrical", "from noname.vkd"}, plotFrequencyLabels(), r.left.series[0].phasors);
    EXPECT_EQ(text.substr(0, text.find("16\t")), "* Way A Left, electrical\r\n* from noname.vkd\r\n");
    EXPECT_NE(text.find("\r\n16\t-0.0123\t-3.0529\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n1000\t-10.8318\t-73.3008\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 2u + kPlotPoints);
}

// What is written reads back through the driver file reader as the same
// response, to the four decimals written, also where the phase wraps.
TEST(FrdExport, ReadsBackAsTheSameResponse) {
    Quiet quiet;
    Window w = freshWindow(quiet);
    w.way(LB).AllPassCheck.checked = true;  // turns the phase through -180
    w.way(LB).AllPassFrequencyText.text = "1000";
    w.way(LB).InvertCheck.checked = true;
    const Response r = computeResponse(w);
    for (std::size_t s = 0; s < r.left.series.size(); ++s) {
        SCOPED_TRACE(r.left.series[s].label);
        const std::vector<Phasor>& h = r.left.series[s].phasors;
        FrdData back;
        FrdError error;
        ASSERT_TRUE(parseFrd(frdFileText({"a comment"}, plotFrequencyLabels(), h), back, error)) << error.reason;
        ASSERT_EQ(back.hz.size(), h.size());
        EXPECT_FALSE(back.minimumPhase);
        for (std::size_t i = 0; i < h.size(); ++i) {
            EXPECT_NEAR(back.hz[i], PlotFrequencies()[i], 1e-3);
            EXPECT_NEAR(back.db[i], magnitudeDb(h[i]), 5.1e-5);
            EXPECT_NEAR(wrapped(back.degrees[i] - phaseDegrees(h[i])), 0, 5.1e-5) << back.hz[i];
        }
    }
}

// The series that carries a way's output: its own, or its chain's.
TEST(FrdExport, SeriesOfAWayFollowsTheChains) {
    struct Case {
        Routing routing;
        int series[6];  // LA ... RC
    };
    const Case cases[] = {{Routing::None, {0, 1, 2, 0, 1, 2}},
                          {Routing::AB, {0, 0, 1, 0, 0, 1}},
                          {Routing::BC, {0, 1, 1, 0, 1, 1}},
                          {Routing::ABC, {0, 0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        Quiet quiet;
        Window w = freshWindow(quiet);
        test::route(w, c.routing, quiet);
        for (Way way : kAllWays)
            EXPECT_EQ(seriesOfWay(w, way), c.series[way]) << test::routingName(c.routing) << " " << wayCode(way);
    }
}
