// Figures far outside any study, which the pages still accept (a mean of
// 1e308, an SD of 1e-200 or 1e200, a variance ratio beyond the range of a
// double): the blocks whose figures leave that range are null where they do,
// with the out-of-range reason; the other blocks keep their figures; no field
// ever holds a NaN or an infinity.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DetailsSupport.h"

namespace {

using namespace detailtest;

constexpr std::string_view kOutOfRange = "a figure is too large or too small for this calculation";

// 10^exponent as a field text: "1" and zeros, or "." zeros and "1".
std::string power10(int exponent) {
    if (exponent >= 0) return "1" + std::string(static_cast<std::size_t>(exponent), '0');
    return "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + "1";
}

DetailOptions evidence(double low, double high, bool bayes) {
    DetailOptions o;
    o.equivalence = EquivalenceBounds{false, false, low, high};
    o.bayes = bayes;
    return o;
}

struct Extreme {
    const char* what;
    const VariantCase* variant;
    std::vector<std::string> texts;
    DetailOptions options;
    std::vector<std::string_view> outOfRange;  // some field null, for the reason
    std::vector<std::string_view> complete;    // every figure given
};

TEST(DetailsExtreme, OutOfRangeBlocksAreNullWithTheirReason) {
    const std::string e308 = power10(308), e200 = power10(200);
    // clang-format off
    const Extreme cases[] = {
        // m1 - m2 = 2e308 overflows: every figure that uses the difference.
        {"difference overflows", &kMeansIndependent, {e308, "1", "10", "-" + e308, "1", "10"},
         evidence(-0.5, 0.5, true),
         {"exact", "mean_difference", "welch", "cohens_d", "hedges_g", "equivalence",
          "bayes_factor"},
         {}},
        // SD^2 = 1e400 overflows: the standard errors; t = 1e-200 reads 0.
        {"variances overflow", &kMeansIndependent, {"1", e200, "10", "0", e200, "10"}, {},
         {"mean_difference", "welch"}, {"exact", "cohens_d", "hedges_g"}},
        // The variance of the differences is inf - inf.
        {"paired variances overflow", &kMeansRelated, {"1", e200, "0", e200, "10", ".5"}, {},
         {"exact", "mean_difference", "cohens_dz", "cohens_dav"}, {}},
        // SD^2 = 1e-400 underflows to 0, so the variance of the differences
        // reads 0 although the SDs differ: out of range, not an SD of 0.
        {"paired variances underflow", &kMeansRelated,
         {"1", power10(-200), "0", "." + std::string(199, '0') + "2", "10", ".5"}, {},
         {"exact", "mean_difference", "cohens_dz", "cohens_dav"}, {}},
        // t = 3.2e200: its p is 0, but t^2 in the Bayes factor overflows.
        {"tiny SD", &kMeansSample, {"1", power10(-200), "10", "0"}, evidence(-0.5, 0.5, true),
         {"bayes_factor"}, {"exact", "mean_difference", "mean"}},
        // var1/var2 = 1e308/1e-308 overflows.
        {"variance ratio overflows", &kVariancesIndependent, {e308, "10", power10(-308), "10"},
         evidence(0.5, 2, false), {"exact", "variance_ratio", "equivalence"}, {}},
        // SE^2 overflows: the standard error of the difference; z reads 0.
        {"SE overflows", &kAucsIndependent, {".9", e200, ".8", e200}, evidence(-0.1, 0.1, false),
         {"difference", "equivalence"}, {"exact"}},
    };
    // clang-format on
    for (const Extreme& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string_view> texts(c.texts.begin(), c.texts.end());
        const Details d = detailsOf(*c.variant, texts, c.options);
        for (std::string_view name : c.outOfRange) {
            SCOPED_TRACE(std::string(name));
            const DetailBlock* b = d.block(name);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->complete());
            EXPECT_EQ(b->reason, kOutOfRange);
        }
        for (std::string_view name : c.complete) {
            SCOPED_TRACE(std::string(name));
            const DetailBlock* b = d.block(name);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->complete());
            EXPECT_EQ(b->reason, "");
        }
        for (const DetailBlock& b : d.blocks)
            for (const DetailField& f : b.fields) {
                const bool finite = !f.value || std::isfinite(*f.value);
                EXPECT_TRUE(finite) << b.name << ' ' << f.name;
            }
        const bool exactMissing = !d.block("exact")->complete();
        EXPECT_EQ(d.report.has_value(), !exactMissing);
        if (exactMissing) { EXPECT_EQ(d.reportReason, kOutOfRange); }
    }
}

}  // namespace
