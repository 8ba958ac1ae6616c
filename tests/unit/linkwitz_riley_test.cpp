// A Linkwitz-Riley crossover as the designer writes it: the low-pass and the
// high-pass of one order at one frequency are in phase at every frequency and
// add up to a flat magnitude (an all-pass), checked on the response model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>

#include "design/design_flow.h"
#include "design_support.h"
#include "plots/readout.h"
#include "plots/response.h"

using namespace velkaron;
using namespace velkaron::test;

TEST(LinkwitzRiley, LowAndHighPassSumFlatAndInPhase) {
    struct Case {
        Routing routing;  // the chain long enough for the order
        int slope;        // dB/Oct
    };
    const Case cases[] = {{Routing::None, 12}, {Routing::None, 24}, {Routing::AB, 36},
                          {Routing::AB, 48},   {Routing::ABC, 60},  {Routing::ABC, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slope) + " dB/Oct");
        RecordingEffects fx;
        // The left channel's head takes the low-pass, the right one's the high-pass.
        Window w = designWindow(c.routing, LA, "LowPass " + std::to_string(c.slope) + "dB/Oct", fx);
        const std::string high = "HighPass " + std::to_string(c.slope) + "dB/Oct";
        selectFilterType(w, RA, w.way(RA).FilterTypeCombo.indexOf(high), fx);
        ASSERT_EQ(w.way(RA).FilterTypeCombo.text, high);
        fx.messages.clear();
        for (Way head : {LA, RA}) {
            setDesign(w, head, "Linkwitz-Riley", "0.5", "1000");
            ASSERT_TRUE(designFrequencyEnter(w, head, fx));
        }
        ASSERT_TRUE(fx.messages.empty());

        const Response r = computeResponse(w);
        ASSERT_EQ(r.left.series.size(), r.right.series.size());
        const auto& low = r.left.series.front().phasors;
        const auto& highPass = r.right.series.front().phasors;
        // HP / LP = (jx)^n: real, and negative when n / 2 is odd, so such a
        // pair is wired with one side inverted.
        const double polarity = (c.slope / 12) % 2 == 1 ? -1.0 : 1.0;
        for (std::size_t i = 0; i < low.size(); ++i) {
            const std::complex<double> h = polarity * highPass[i];
            const double f = PlotFrequencies()[i];
            // In phase: the ratio of the two is a positive real number.
            if (std::abs(low[i]) > 1e-6 && std::abs(h) > 1e-6) {
                EXPECT_NEAR(std::arg(h / low[i]), 0.0, 1e-9) << f;
            }
            // Flat: the Q texts are three-decimal roundings of the exact
            // values, which moves the sum by a few thousandths of a dB.
            EXPECT_NEAR(magnitudeDb(low[i] + h), 0.0, 0.02) << f;
        }
        // The two sides cross 6 dB down at the design frequency (1000 Hz
        // realizes 1006 Hz).
        EXPECT_EQ(w.way(LA).FilterDesignFreqText.text, "1006");
        const std::vector<Crossover> x = crossovers(
            {Curve{"low", r.left.series.front().values, false}, Curve{"high", r.right.series.front().values, false}});
        ASSERT_EQ(x.size(), 1u);
        EXPECT_NEAR(x[0].frequency, 1006, 1);
        EXPECT_NEAR(x[0].level, -6.02, 0.05);
    }
}
