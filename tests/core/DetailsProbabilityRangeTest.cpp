// Every p of the details, in every block of every variant, lies in [0, 1]:
// over random entries drawn from figures of ordinary studies and from the
// edges that the pages still accept (an N of 2 or 99999, a proportion of
// .0001, a mean thousands of SDs from its null), with equivalence bounds and
// Bayes factors asked for. And a far tail of the noncentral t is right to
// its own relative accuracy, against Boost's noncentral t in 100 digits.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <boost/math/distributions/non_central_t.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <gtest/gtest.h>

#include "DetailsCommon.h"
#include "DetailsSupport.h"

namespace {

using namespace detailtest;

// Texts a field may receive: ordinary figures and edges.
const std::vector<std::string> kCounts = {"2",  "3",   "4",    "5",    "12",   "22",
                                          "40", "150", "1000", "9999", "99999"};
// clang-format off
const std::vector<std::string> kNumbers = {
    "0",     ".0001", ".001", ".01",  ".05", ".1",   ".2",     ".3",  ".5",   ".7",
    ".9",    ".95",   ".99",  ".999", ".9999", "1",  "1.5",    "2",   "5",    "29",
    "100",   "1000",  "-.5",  "-.9",  "-.99",  "-1", "-29",    "-1000", "100000",
    "1000000"};
// clang-format on

std::string draw(std::mt19937& g, const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(g)];
}

DetailOptions drawOptions(std::mt19937& g, const Variant& v) {
    DetailOptions o;
    std::uniform_real_distribution<double> u(0, 1);
    EquivalenceBounds b;
    b.standardized = v.evidence.standardizedBounds && u(g) < 0.5;
    const double scale = std::pow(10.0, std::uniform_real_distribution<double>(-3, 1.5)(g));
    if (u(g) < 0.5) {
        b.single = true;
        b.low = b.high = v.test == "variances" || v.test == "alphas" ? 1 + scale : scale;
    } else {
        b.low = -scale * u(g);
        b.high = scale * u(g);
        if (v.test == "variances" || v.test == "alphas") {
            b.low = 1 / (1 + scale);
            b.high = 1 + scale * u(g);
        }
    }
    o.equivalence = b;
    o.bayes = v.evidence.bayesFactor;
    if (v.evidence.priorScale)
        o.priorScale = std::pow(10.0, std::uniform_real_distribution<double>(-2, 1)(g));
    if (v.takesItems && u(g) < 0.5) {
        o.items1 = draw(g, kCounts);
        o.items2 = draw(g, kCounts);
    }
    return o;
}

TEST(DetailsProbabilityRange, EveryPOfEveryBlockLiesBetweenZeroAndOne) {
    std::mt19937 g(20261214);
    for (const Variant& v : allVariants()) {
        SCOPED_TRACE(std::string(v.test) + " " + std::string(v.variant));
        int accepted = 0, probabilities = 0;
        for (int i = 0; i < 400; ++i) {
            Entries e;
            std::string inputs;
            for (const Field& f : v.options) {
                const std::string text = draw(g, f.count ? kCounts : kNumbers);
                e.set(f.field, text);
                inputs += " --" + std::string(f.name) + " " + text;
            }
            const DetailOptions o = drawOptions(g, v);
            const auto outcome = calculateWithDetails(v, e, o);
            const auto* detailed = std::get_if<DetailedResults>(&outcome);
            if (!detailed) continue;
            ++accepted;
            for (const DetailBlock& b : detailed->details.blocks)
                for (const DetailField& f : b.fields) {
                    if (f.format != ValueFormat::Probability || !f.value) continue;
                    ++probabilities;
                    EXPECT_GE(*f.value, 0.0) << b.name << ' ' << f.name << inputs;
                    EXPECT_LE(*f.value, 1.0) << b.name << ' ' << f.name << inputs;
                }
        }
        // The draws must reach the calculations, not only the refusals.
        EXPECT_GE(accepted, 20);
        EXPECT_GE(probabilities, 100);
    }
}

// mean 29, SD 1, N 22 against 0 with d bounds of -+1: t = 136.0, and the
// test at the lower bound is the far upper tail of T'(21, -sqrt 22) at t.
TEST(DetailsProbabilityRange, FarTailOfTheNoncentralTKeepsItsRelativeAccuracy) {
    using Big = boost::multiprecision::cpp_bin_float_100;
    const auto reference = [](double t, double df, double ncp, bool upper) {
        const boost::math::non_central_t_distribution<Big> dist(df, ncp);
        return static_cast<double>(upper ? cdf(complement(dist, Big(t))) : cdf(dist, Big(t)));
    };
    struct Case {
        double t, df, ncp;
        bool upper;
    };
    const double t = 29 / (1 / std::sqrt(22.0));
    // clang-format off
    const Case cases[] = {
        {t, 21, -std::sqrt(22.0), true},
        {8, 5, -3, true},
        {30, 40, -2, true},
        {-8, 5, 3, false},
        {0.5, 12, 9, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t << " df " << c.df << " ncp " << c.ncp);
        const double expected = reference(c.t, c.df, c.ncp, c.upper);
        const double got = c.upper ? brevant::calc::nctAbove(c.t, c.df, c.ncp)
                                   : brevant::calc::nctBelow(c.t, c.df, c.ncp);
        ASSERT_GT(expected, 0.0);
        EXPECT_NEAR(got / expected, 1.0, 1e-7) << got << " vs " << expected;
    }
    // Through the details, as brevant-calc prints them.
    DetailOptions o;
    o.equivalence = EquivalenceBounds{true, true, 1, 1};
    const Details d = detailsOf(kMeansSample, {"29", "1", "22", "0"}, o);
    const auto pLower = d.block("equivalence")->value("p_lower");
    ASSERT_TRUE(pLower);
    EXPECT_NEAR(*pLower / reference(t, 21, -std::sqrt(22.0), true), 1.0, 1e-7);
}

}  // namespace
