// The alignment tables against the pole data they come from.
#include "design/alignment_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

using namespace velkaron;

namespace {

struct Pair {
    double factor;
    double q;
};

// Chebyshev type I pole data normalised to the edge of the ripple band,
// sections sorted by ascending Q.
struct ChebyshevPoles {
    double onePole;
    std::vector<Pair> sections;
};

ChebyshevPoles chebyshev(double rippleDb, int order) {
    const double epsilon = std::sqrt(std::pow(10.0, rippleDb / 10.0) - 1.0);
    const double a = std::asinh(1.0 / epsilon) / order;
    // sinh(a) is the real pole of an odd order; even orders fill it too, but the tests read it
    // only for odd n.
    ChebyshevPoles poles{std::sinh(a), {}};
    // The integer division gives an odd order (n - 1)/2 pairs, its remaining pole being onePole.
    for (int i = 1; i <= order / 2; ++i) {
        const double theta = (2 * i - 1) * std::numbers::pi / (2 * order);
        const double sigma = std::sinh(a) * std::sin(theta);
        const double omega = std::cosh(a) * std::cos(theta);
        const double factor = std::hypot(sigma, omega);
        poles.sections.push_back({factor, factor / (2 * sigma)});
    }
    // Sorted by ascending Q because the tests compare these with the table's sections index by
    // index.
    std::sort(poles.sections.begin(), poles.sections.end(), [](const Pair& x, const Pair& y) { return x.q < y.q; });
    return poles;
}

// The poles of the Bessel polynomial of an order (delay-normalised): the real
// pole (odd orders) and the pole pairs as (frequency, Q), ascending Q.
struct BesselPoles {
    double real = 0;
    std::vector<Pair> pairs;
};

// Finds the roots of the Bessel polynomial numerically and keeps them as a real pole and
// (frequency, Q) pairs. For order 2 the polynomial is s^2 + 3s + 3, with roots -1.5 ± 0.866j,
// which give factor sqrt(3) = 1.732 and Q 0.577.
BesselPoles bessel(int order) {
    // theta_n(s) = sum a_k s^k with a_k = (2n - k)! / (2^(n-k) k! (n-k)!).
    std::vector<double> c(order + 1);
    for (int k = 0; k <= order; ++k)
        c[k] = std::tgamma(2 * order - k + 1) /
               (std::pow(2.0, order - k) * std::tgamma(k + 1) * std::tgamma(order - k + 1));
    // Dividing by the leading coefficient makes the polynomial monic, which the Durand-Kerner
    // update assumes.
    for (double& x : c) x /= c[order];
    // Durand-Kerner: every root at once.
    std::vector<std::complex<double>> roots(order);
    // Powers of a complex number that is neither real nor on the unit circle give distinct
    // starting points, so no denominator below starts at zero.
    for (int i = 0; i < order; ++i) roots[i] = std::pow(std::complex<double>(0.4, 0.9), i);
    // There is no convergence test: a fixed 2000 sweeps run for every order.
    for (int iteration = 0; iteration < 2000; ++iteration) {
        for (int i = 0; i < order; ++i) {
            std::complex<double> value = 0;
            // Horner's rule, from the highest coefficient down.
            for (int k = order; k >= 0; --k) value = value * roots[i] + c[k];
            std::complex<double> denominator = 1;
            for (int j = 0; j < order; ++j)
                if (j != i) denominator *= roots[i] - roots[j];
            // Each root is updated in place, so later roots in the same sweep already use the new
            // values of earlier ones.
            roots[i] -= value / denominator;
        }
    }
    BesselPoles poles;
    for (const auto& r : roots) {
        // An odd order has one root on the real axis; it is stored negated, so the real pole is
        // positive.
        if (std::abs(r.imag()) < 1e-7)
            poles.real = -r.real();
        else if (r.imag() > 0)
            poles.pairs.push_back({std::abs(r), std::abs(r) / (-2 * r.real())});
    }
    std::sort(poles.pairs.begin(), poles.pairs.end(), [](const Pair& x, const Pair& y) { return x.q < y.q; });
    return poles;
}

// Rounds as printf does, so the Q text can be compared character for character with the table.
std::string threeDecimals(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}

// Linkwitz-Riley is left out here because its odd orders have no entry; it is checked on its own
// below.
const Alignment kAll[] = {Alignment::Bessel, Alignment::Butterworth, Alignment::Chebyshev05, Alignment::Chebyshev10};

}  // namespace

TEST(AlignmentTables, EveryEntryHasItsShape) {
    for (Alignment a : kAll) {
        // Order 0 and orders above kMaxOrder return no entry.
        EXPECT_EQ(alignmentEntry(a, 0), nullptr);
        EXPECT_EQ(alignmentEntry(a, kMaxOrder + 1), nullptr);
        for (int n = 1; n <= kMaxOrder; ++n) {
            const AlignmentEntry* e = alignmentEntry(a, n);
            ASSERT_NE(e, nullptr);
            SCOPED_TRACE("alignment " + std::to_string(static_cast<int>(a)) + " order " + std::to_string(n));
            EXPECT_EQ(e->sectionCount, n / 2);
            EXPECT_EQ(e->onePole > 0, n % 2 == 1) << "one-pole factor";
            for (int i = 0; i < e->sectionCount; ++i) {
                const std::string q = e->sections[i].q;
                // A Q text is a plain decimal the SVF can realise (0.5 to 56).
                EXPECT_EQ(q.find_first_not_of("0123456789."), std::string::npos) << q;
                // The Q range 0.5 to 56 is checked as well as the decimal form.
                EXPECT_GE(std::stod(q), 0.5) << "section " << i + 1;
                EXPECT_LE(std::stod(q), 56) << "section " << i + 1;
                if (i > 0) {
                    EXPECT_LT(std::stod(e->sections[i - 1].q), std::stod(q)) << "ascending Q";
                }
                EXPECT_GT(e->sections[i].factor, 0);
            }
        }
        // Order 1 is the one-pole at the design frequency itself.
        EXPECT_EQ(alignmentEntry(a, 1)->onePole, 1);
    }
}

// The Butterworth Q is 1/(2 sin((2i-1)pi/(2n))). For n = 4 the sections are 1/(2 sin 22.5°) =
// 1.307 and 1/(2 sin 67.5°) = 0.541, which sort to 0.541 then 1.307. Every factor is exactly 1.
TEST(AlignmentTables, ButterworthFollowsItsFormula) {
    for (int n = 2; n <= kMaxOrder; ++n) {
        const AlignmentEntry& e = *alignmentEntry(Alignment::Butterworth, n);
        std::vector<double> q;
        for (int i = 1; i <= n / 2; ++i) q.push_back(1.0 / (2 * std::sin((2 * i - 1) * std::numbers::pi / (2 * n))));
        std::sort(q.begin(), q.end());
        for (int i = 0; i < e.sectionCount; ++i) {
            EXPECT_EQ(e.sections[i].q, threeDecimals(q[i])) << "order " << n << " section " << i + 1;
            EXPECT_EQ(e.sections[i].factor, 1);
        }
        if (n % 2 == 1) {
            EXPECT_EQ(e.onePole, 1);
        }
    }
}

// The table digits are rounded, so factors need only agree within 0.0004 and Q within 0.004.
TEST(AlignmentTables, ChebyshevAgreesWithThePoleData) {
    struct Table {
        Alignment alignment;
        double ripple;
    };
    for (const Table& t : {Table{Alignment::Chebyshev05, 0.5}, Table{Alignment::Chebyshev10, 1.0}}) {
        for (int n = 2; n <= kMaxOrder; ++n) {
            SCOPED_TRACE("ripple " + std::to_string(t.ripple) + " order " + std::to_string(n));
            const AlignmentEntry& e = *alignmentEntry(t.alignment, n);
            const ChebyshevPoles poles = chebyshev(t.ripple, n);
            if (n % 2 == 1) {
                EXPECT_NEAR(e.onePole, poles.onePole, 0.0004);
            }
            ASSERT_EQ(static_cast<std::size_t>(e.sectionCount), poles.sections.size());
            for (int i = 0; i < e.sectionCount; ++i) {
                EXPECT_NEAR(e.sections[i].factor, poles.sections[i].factor, 0.0004) << "section " << i + 1;
                EXPECT_NEAR(std::stod(e.sections[i].q), poles.sections[i].q, 0.004) << "section " << i + 1;
            }
        }
    }
}

// For these cells the table's Q text must equal the computed pole Q rounded to three decimals.
TEST(AlignmentTables, CellsWithoutAPublishedQTakeThePoleDataRounded) {
    struct Cell {
        Alignment alignment;
        double ripple;
        int order, section;
        const char* q;
    };
    const Cell cells[] = {
        {Alignment::Chebyshev05, 0.5, 12, 4, "4.468"},
        {Alignment::Chebyshev10, 1.0, 7, 1, "1.297"},
        {Alignment::Chebyshev10, 1.0, 9, 2, "2.713"},
    };
    for (const Cell& c : cells) {
        const std::string written = alignmentEntry(c.alignment, c.order)->sections[c.section - 1].q;
        EXPECT_EQ(written, c.q);
        EXPECT_EQ(written, threeDecimals(chebyshev(c.ripple, c.order).sections[c.section - 1].q));
    }
}

// Catches a slip in the table's digits: within one order every Bessel factor
// is the same multiple of its pole frequency, and every Q is the pole pair's.
TEST(AlignmentTables, BesselAgreesWithThePolynomial) {
    for (int n = 2; n <= kMaxOrder; ++n) {
        SCOPED_TRACE("order " + std::to_string(n));
        const AlignmentEntry& e = *alignmentEntry(Alignment::Bessel, n);
        const BesselPoles poles = bessel(n);
        ASSERT_EQ(static_cast<std::size_t>(e.sectionCount), poles.pairs.size());
        // The table uses a different frequency normalisation from the delay-normalised polynomial.
        // The first section fixes the ratio between them, and every other factor and the real pole
        // must keep that ratio within 0.3 %.
        const double scale = e.sections[0].factor / poles.pairs[0].factor;
        for (int i = 0; i < e.sectionCount; ++i) {
            EXPECT_NEAR(std::stod(e.sections[i].q), poles.pairs[i].q, 0.0015) << "section " << i + 1;
            EXPECT_NEAR(e.sections[i].factor / poles.pairs[i].factor / scale, 1.0, 0.003) << "section " << i + 1;
        }
        if (n % 2 == 1) {
            EXPECT_NEAR(e.onePole / poles.real / scale, 1.0, 0.003);
        }
    }
}

TEST(AlignmentTables, BesselOrderTwoIsARealisableBesselPair) {
    const AlignmentEntry& e = *alignmentEntry(Alignment::Bessel, 2);
    ASSERT_EQ(e.sectionCount, 1);
    // The text 0.577 is the Q of the pair -1.5 ± 0.866j worked above.
    EXPECT_STREQ(e.sections[0].q, "0.577");
    // The scale of the order-2 pole frequency continues that of orders 3 to 5.
    EXPECT_NEAR(e.sections[0].factor, 0.6 * std::sqrt(3.0), 0.0001);
    EXPECT_NEAR(alignmentEntry(Alignment::Bessel, 3)->sections[0].factor / bessel(3).pairs[0].factor, 0.5, 0.0002);
    EXPECT_NEAR(alignmentEntry(Alignment::Bessel, 4)->sections[0].factor / bessel(4).pairs[0].factor, 0.4, 0.0002);
    EXPECT_NEAR(alignmentEntry(Alignment::Bessel, 5)->sections[0].factor / bessel(5).pairs[0].factor, 0.3, 0.0002);
}

// Texts such as "1.81", "1.2257" and "8.000" must keep their exact digits, not be reformatted.
TEST(AlignmentTables, QTextsKeepTheirDigits) {
    EXPECT_STREQ(alignmentEntry(Alignment::Chebyshev05, 6)->sections[1].q, "1.81");
    EXPECT_STREQ(alignmentEntry(Alignment::Bessel, 8)->sections[3].q, "1.2257");
    EXPECT_STREQ(alignmentEntry(Alignment::Butterworth, 3)->sections[0].q, "1.000");
    EXPECT_STREQ(alignmentEntry(Alignment::Chebyshev10, 6)->sections[2].q, "8.000");
    EXPECT_STREQ(alignmentEntry(Alignment::Chebyshev10, 12)->sections[5].q, "32.07");
}

// Names are matched exactly and by case. For Chebishev, only the text "0.5" gives the 0.5 dB
// table, and any other ripple text, even an empty one, gives the 1.0 dB table.
TEST(AlignmentTables, DesignControlsSelectATable) {
    struct Case {
        const char* design;
        const char* ripple;
        std::optional<Alignment> expected;
    };
    const Case cases[] = {
        {"Bessel", "0.5", Alignment::Bessel},
        {"Butterworth", "1.0", Alignment::Butterworth},
        {"Chebishev", "0.5", Alignment::Chebyshev05},
        {"Chebishev", "1.0", Alignment::Chebyshev10},
        // Only the exact text "0.5" selects the 0.5 dB table.
        {"Chebishev", "0.50", Alignment::Chebyshev10},
        {"Chebishev", "", Alignment::Chebyshev10},
        {"User", "0.5", std::nullopt},
        {"bessel", "0.5", std::nullopt},
        {"Chebyshev", "0.5", std::nullopt},
        {"", "0.5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(alignmentFor(c.design, c.ripple), c.expected) << c.design << "/" << c.ripple;
}

// Linkwitz-Riley of order n is the Butterworth filter of order n / 2 twice:
// each Butterworth section twice and, for an odd n / 2, its real pole twice
// (one section of Q 0.5). Odd orders have no entry.
TEST(AlignmentTables, LinkwitzRileyIsButterworthSquared) {
    // For n = 8 (m = 4) the Butterworth Qs 0.541 and 1.307 each appear twice. For n = 6 (m = 3)
    // the pair of Q 1.0 appears twice and the doubled real pole becomes one section of Q 0.5,
    // giving 0.5, 1.0, 1.0. The one-pole factor is always 0.
    for (int n = 1; n <= kMaxOrder; ++n) {
        SCOPED_TRACE("order " + std::to_string(n));
        const AlignmentEntry* e = alignmentEntry(Alignment::LinkwitzRiley, n);
        if (n % 2 == 1) {
            EXPECT_EQ(e, nullptr);
            continue;
        }
        ASSERT_NE(e, nullptr);
        const int m = n / 2;
        std::vector<double> q;
        for (int i = 1; i <= m / 2; ++i) {
            const double pair = 1.0 / (2 * std::sin((2 * i - 1) * std::numbers::pi / (2 * m)));
            q.insert(q.end(), {pair, pair});
        }
        // An odd m has a Butterworth real pole; squaring it gives a double real pole, which is a
        // second-order section of Q 0.5.
        if (m % 2 == 1) q.push_back(0.5);
        std::sort(q.begin(), q.end());
        EXPECT_EQ(e->onePole, 0);
        ASSERT_EQ(e->sectionCount, static_cast<int>(q.size()));
        for (int i = 0; i < e->sectionCount; ++i) {
            EXPECT_EQ(e->sections[i].q, threeDecimals(q[i])) << "section " << i + 1;
            EXPECT_EQ(e->sections[i].factor, 1);
        }
    }
    EXPECT_EQ(alignmentFor("Linkwitz-Riley", "1.0"), Alignment::LinkwitzRiley);
}
