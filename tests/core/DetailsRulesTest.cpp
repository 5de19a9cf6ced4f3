// The rules of the details: which blocks an accepted input cannot give and
// why, the count behind the exact binomial test, the texts of the values,
// and that a refused input has no details.
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DetailsSupport.h"

namespace {

using namespace detailtest;

// One case of an accepted input with missing parts. The listed blocks must carry the reason; every
// other block must be complete with an empty reason.
struct Unavailable {
    const VariantCase* variant;
    std::vector<std::string_view> texts;
    DetailOptions options;
    std::vector<std::string_view> blocks;  // the blocks that lose fields
    bool intervalOnly;                     // only ci_lower, ci_upper are null
    std::string_view reason;
};

// One boundary row uses mean 5000, SD 1, N 4 against 0, which gives t = 5000 / (1/sqrt(4)) = 10000
// exactly. Its intervals remain, so the cut lies strictly above 10000.
TEST(DetailsRules, UnavailableBlocksAndTheirReasons) {
    const char* negativeSd = "a standard deviation is negative";
    const char* largeT = "|t| is above 10000, beyond the range of the noncentral t interval";
    const char* noDf = "N - 2 = 0 leaves no degrees of freedom";
    const char* items = "the number of items must range from 2-9999";
    // For a negative or zero SD every block of the variant is listed, the same five blocks that
    // the plain-text means example prints.
    const std::vector<std::string_view> meansInd = {"exact", "mean_difference", "welch", "cohens_d",
                                                    "hedges_g"};
    const std::vector<std::string_view> meansRel = {"exact", "mean_difference", "cohens_dz",
                                                    "cohens_dav"};
    const std::vector<std::string_view> meansSample = {"exact", "mean_difference", "mean",
                                                       "cohens_d", "hedges_g"};
    const std::vector<std::string_view> corrRel = {"exact", "steiger", "hittner",   "meng",
                                                   "rab",   "rbc",     "difference"};
    // clang-format off
    const Unavailable cases[] = {
        {&kMeansIndependent, {"5", "-1", "10", "3", "2", "10"}, {}, meansInd, false, negativeSd},
        {&kMeansRelated, {"5", "2", "3", "-1", "10", ".5"}, {}, meansRel, false, negativeSd},
        {&kMeansSample, {"5", "-2", "10", "3"}, {}, meansSample, false, negativeSd},
        // A negative SD is named before a zero one; "-0" is a zero.
        {&kMeansIndependent, {"5", "-1", "10", "3", "0", "10"}, {}, meansInd, false, negativeSd},
        {&kMeansIndependent, {"5", "-0", "10", "3", "0", "10"}, {}, meansInd, false, "both standard deviations are 0"},
        {&kMeansIndependent, {"5", "0", "10", "3", "0", "10"}, {}, meansInd, false, "both standard deviations are 0"},
        {&kMeansIndependent, {"3", "0", "4", "3", "0", "4"}, {}, meansInd, false, "both standard deviations are 0"},
        {&kMeansRelated, {"5", "2", "3", "2", "10", "1"}, {}, meansRel, false,
         "the standard deviation of the differences is 0"},
        {&kMeansRelated, {"5", "0", "3", "0", "10", ".5"}, {}, meansRel, false,
         "the standard deviation of the differences is 0"},
        {&kMeansSample, {"12", "0", "2", "12"}, {}, meansSample, false, "the standard deviation is 0"},
        {&kMeansSample, {"12", "3", "2", "10"}, {}, {"hedges_g"}, false,
         "the bias correction needs at least 2 degrees of freedom"},
        {&kMeansIndependent, {"100", ".01", "20", "0", ".01", "20"}, {}, {"cohens_d", "hedges_g"}, true, largeT},
        {&kMeansRelated, {"100", ".01", "0", ".01", "20", "0"}, {}, {"cohens_dz", "cohens_dav"}, true, largeT},
        {&kMeansSample, {"100", ".001", "20", "0"}, {}, {"cohens_d", "hedges_g"}, true, largeT},
        // Just inside the range: t = 10000 gives its interval.
        {&kMeansSample, {"5000", "1", "4", "0"}, {}, {}, false, ""},
        {&kVariancesIndependent, {"0", "10", "2", "10"}, {}, {"exact", "variance_ratio"}, false,
         "both variances must be positive"},
        {&kVariancesIndependent, {"3", "10", "-2", "10"}, {}, {"exact", "variance_ratio"}, false,
         "both variances must be positive"},
        {&kVariancesRelated, {"-3", "2", "2", "1"}, {}, {"exact", "variance_ratio"}, false,
         "both variances must be positive"},
        {&kVariancesRelated, {"3", "2", "2", ".5"}, {}, {"exact", "variance_ratio"}, false, noDf},
        {&kVariancesRelated, {"3", "2", "20", "-1"}, {}, {"exact", "variance_ratio"}, false,
         "the correlation is -1 or +1"},
        {&kCorrelationsRelated, {".5", ".2", "1", "20"}, {}, corrRel, false,
         "the three correlations cannot occur together (their determinant is not positive)"},
        {&kCorrelationsRelated, {".9", ".9", "-.9", "20"}, {}, corrRel, false,
         "the three correlations cannot occur together (their determinant is not positive)"},
        {&kCorrelationsRelated, {"0", ".9999", "0", "20"}, {}, {"hittner"}, false,
         "the covariance term at the pooled correlation is not below 1"},
        {&kAlphasRelated, {".82", ".89", "2", ".74"}, {}, {"exact", "ratio"}, false, noDf},
        {&kAlphasIndependent, exampleTexts(kAlphasIndependent), {"1", "20"}, {"a1", "difference"}, false, items},
        {&kAlphasIndependent, exampleTexts(kAlphasIndependent), {"", "10000"}, {"a2", "difference"}, false, items},
        {&kAlphasRelated, exampleTexts(kAlphasRelated), {"5", "x"}, {"a2"}, false, items},
        {&kProportionsObserved, {".5", ".4", "7"}, {}, {"binomial"}, false,
         "observed proportion x N is not a whole number of cases"},
    };
    // clang-format on
    for (const Unavailable& c : cases) {
        // The options are passed too, because the item-count cases only arise through them.
        const Details d = detailsOf(*c.variant, c.texts, c.options);
        // Listed names are erased as they are met. Whatever remains at the end is a listed block
        // that the details never produced.
        std::set<std::string_view> named(c.blocks.begin(), c.blocks.end());
        for (const DetailBlock& b : d.blocks) {
            SCOPED_TRACE(std::string(c.variant->name) + " " + std::string(b.name) + ": " +
                         detailLine(b));
            // An unlisted block must be fully present, which stops a reason leaking into
            // unaffected blocks.
            if (!named.count(b.name)) {
                EXPECT_TRUE(b.complete());
                EXPECT_EQ(b.reason, "");
                continue;
            }
            EXPECT_EQ(b.reason, c.reason);
            // With intervalOnly, the estimate stays and only the two limits are null, as with d =
            // 10000 when |t| is too large.
            if (c.intervalOnly) {
                EXPECT_TRUE(b.value("estimate").has_value());
                EXPECT_FALSE(b.value("ci_lower").has_value());
                EXPECT_FALSE(b.value("ci_upper").has_value());
            } else {
                // A wholly unavailable block prints only its name, " unavailable: " and the
                // reason, with no field values.
                EXPECT_TRUE(b.unavailable());
                EXPECT_EQ(detailLine(b),
                          std::string(b.name) + " unavailable: " + std::string(c.reason));
            }
            named.erase(b.name);
        }
        // Fails when a listed block does not appear in the details at all.
        EXPECT_TRUE(named.empty()) << c.variant->name << ": blocks missing";
        // The report goes when the exact block goes, with its reason.
        if (!d.block("exact")->complete())
            EXPECT_EQ(reportLine(d), "report unavailable: " + d.block("exact")->reason);
        else
            EXPECT_TRUE(d.report.has_value());
    }
}

TEST(DetailsRules, IntervalOnlyNullPrintsItsReason) {
    // Here t ≈ 31622.78, above the 10000 limit, while d = 100/.01 = 10000 is still reported.
    const Details d = detailsOf(kMeansIndependent, {"100", ".01", "20", "0", ".01", "20"});
    EXPECT_EQ(detailLine(*d.block("cohens_d")),
              "cohens_d estimate=10000.0000 ci_lower=null ci_upper=null (|t| is above 10000, "
              "beyond the range of the noncentral t interval)");
}

// Each row agrees with a count k for which k/N, rounded to the digits written, gives the text. For
// .7 of 3, 2/3 ≈ .667 shows as .7, so the count is 2. For .5 of 7, 3/7 ≈ .43 and 4/7 ≈ .57, so
// there is no count.
TEST(DetailsRules, CountOfCasesForTheBinomialTest) {
    struct Count {
        const char* observed;
        const char* n;
        std::optional<double> count;
    };
    // clang-format off
    const Count counts[] = {
        {".60", "15", 9},          {".333", "30", 10}, {".7", "3", 2},
        {".6667", "3", 2},         {".60abc", "15", 9}, {".5", "7", std::nullopt},
        {".123456789", "9999", std::nullopt},
        {".6", "15", 9},           {".61", "15", std::nullopt},  // 9/15 = .6000 is not .61
        {"0.0667", "15", 1},       {".9999", "9999", 9998},
    };
    // clang-format on
    for (const Count& c : counts) {
        // The middle text .5 is the tested proportion; only the count field is compared here.
        const Details d = detailsOf(kProportionsObserved, {c.observed, ".5", c.n});
        EXPECT_EQ(d.block("binomial")->value("count"), c.count) << c.observed << " of " << c.n;
    }
    // 9 of 15 against .8: Clopper-Pearson limits of 9/15 and the two tails.
    const Details d = detailsOf(kProportionsObserved, exampleTexts(kProportionsObserved));
    // The count 9 heads the line, followed by the three p values and the Clopper-Pearson limits of
    // 9/15.
    EXPECT_EQ(
        detailLine(*d.block("binomial")),
        "binomial count=9 p=.1221 p_greater=.9819 p_less=.0611 ci_lower=0.3229 ci_upper=0.8366");
}

TEST(DetailsRules, ValueTexts) {
    using VF = ValueFormat;
    struct Text {
        VF format;
        std::optional<double> value;
        const char* expected;
    };
    // clang-format off
    const Text texts[] = {
        {VF::Probability, .67468568, ".6747"},
        {VF::Probability, .00004999, "<.0001"},
        {VF::Probability, .00005001, ".0001"},
        {VF::Probability, .99995, "1.0000"},
        {VF::Probability, 1.0, "1.0000"},
        {VF::Probability, 0.0, "<.0001"},
        {VF::Statistic, -0.4249127, "-0.425"},
        {VF::Statistic, -0.0004, "0.000"},
        {VF::Statistic, 31622.7766, "31622.777"},
        {VF::Integer, 24, "24"},
        {VF::Integer, 19996, "19996"},
        {VF::WelchDf, 23.457998, "23.46"},
        {VF::WelchDf, 2, "2.00"},
        {VF::Number, -0.16715978, "-0.1672"},
        {VF::Number, -0.00004, "0.0000"},
        {VF::Number, -0.0, "0.0000"},
        {VF::Number, 0.00005, "0.0001"},
        {VF::Number, 0.125, "0.1250"},
        {VF::Number, std::nullopt, "null"},
    };
    // clang-format on
    for (const Text& t : texts) {
        // The value name "x" does not appear in the text; only the format and value decide it.
        EXPECT_EQ(formatDetailValue({"x", t.format, t.value}), t.expected)
            << static_cast<int>(t.format) << " " << t.value.value_or(-1);
    }
    // Never an exponent: a huge value is written out in digits.
    const std::string huge = formatDetailValue({"x", VF::Number, 1e300});
    EXPECT_EQ(huge.find_first_not_of("0123456789."), std::string::npos) << huge;
    EXPECT_EQ(huge.size(), 301u + 5u);
}

// Each row is refused by the plain calculation. Asking for details must give the same refusal
// message on the same field and no details.
TEST(DetailsRules, RefusedInputHasNoDetailsAndTheSameRefusal) {
    const std::vector<std::pair<const VariantCase*, std::vector<std::string_view>>> refused = {
        {&kMeansIndependent, {"1", "1", "1", "2", "1", "1"}},
        {&kMeansRelated, {"1", "1", "2", "1", "5", "1.01"}},
        {&kMeansSample, {"12", "3", "1", "10"}},
        {&kVariancesIndependent, {"", "10", "2", "10"}},
        {&kCorrelationsIndependent, {"1", "10", ".2", "10"}},
        {&kCorrelationsRelated, {".5", ".2", ".3", "3"}},
        {&kProportionsObserved, {".6", "1", "15"}},
        {&kAlphasIndependent, {".78", "41", ".71", "10000"}},
        {&kAlphasRelated, {".82", ".89", "27", "0"}},
        {&kAucsRelated, {".8", ".03", ".7", ".03", ""}},
    };
    for (const auto& [v, texts] : refused) {
        // The detail options {"5", "5"} are passed so that options which do nothing for most
        // variants still cannot turn a refusal into a result.
        const DetailedOutcome withDetails = run(*v, texts, {"5", "5"});
        // entriesOf builds the plain calculation's entries from the same texts, so both paths read
        // identical input.
        const Outcome plain = calculate(v->test, v->variant, entriesOf(*v, texts));
        ASSERT_TRUE(std::holds_alternative<Refusal>(withDetails)) << v->name;
        ASSERT_TRUE(std::holds_alternative<Refusal>(plain)) << v->name;
        // The messages must match exactly, so any difference in how the two paths word a refusal
        // fails here.
        EXPECT_EQ(std::get<Refusal>(withDetails).message, std::get<Refusal>(plain).message);
        EXPECT_EQ(std::get<Refusal>(withDetails).field, std::get<Refusal>(plain).field);
    }
}

}  // namespace
