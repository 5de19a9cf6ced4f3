// A root search or minimisation of the details that runs out of iterations
// gives no figure but its reason: with the cap of the searches lowered to two
// iterations, the noncentral t limits, the score interval of the equivalence
// test and the Bayes factor's mode are all unreachable; an integral whose error
// stays above its limit is no figure either.
#include <string>

#include <gtest/gtest.h>

#include "DetailsCommon.h"
#include "DetailsSupport.h"

namespace {

using namespace detailtest;

constexpr std::string_view kNoConvergence =
    "a numerical search or integral did not reach its accuracy";

DetailOptions evidence(EquivalenceBounds bounds, bool bayes) {
    DetailOptions o;
    o.equivalence = bounds;
    o.bayes = bayes;
    return o;
}

TEST(SearchExit, ASearchOutOfIterationsGivesItsReasonAndNoFigure) {
    const std::vector<std::string_view> lakens = {"5.25", ".95", "95", "5.22", ".83", "89"};
    const DetailOptions dBounds = evidence({true, true, 0.43, 0.43}, true);
    {
        const brevant::calc::RootIterationCap cap(2);
        const Details d = detailsOf(kMeansIndependent, lakens, dBounds);
        // The exact test needs no search: it keeps its figures.
        EXPECT_TRUE(d.block("exact")->complete());
        for (std::string_view name : {"cohens_d", "hedges_g", "equivalence", "bayes_factor"}) {
            SCOPED_TRACE(std::string(name));
            const DetailBlock* b = d.block(name);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->reason, kNoConvergence);
            EXPECT_FALSE(b->complete());
        }
        EXPECT_FALSE(d.block("cohens_d")->value("ci_lower"));
        EXPECT_FALSE(d.block("bayes_factor")->value("log_bf10"));
        ASSERT_TRUE(d.report);
        EXPECT_EQ(d.report->find("BF"), std::string::npos) << *d.report;

        // The score interval of two proportions (a TOMS 748 search).
        const Details p = detailsOf(kProportionsIndependent, {".45", "200", ".43", "200"},
                                    evidence({false, true, 0.1, 0.1}, false));
        EXPECT_EQ(p.block("equivalence")->reason, "the score interval could not be found");
        EXPECT_FALSE(p.block("equivalence")->value("ci_lower"));

        using brevant::calc::Precision;
        std::string_view why;
        EXPECT_FALSE(brevant::calc::nctInterval(2.5, 20, Precision::Fast, 0.95, &why));
        EXPECT_EQ(why, kNoConvergence);
    }
    // The cap ends with its scope: the same details are whole again.
    const Details d = detailsOf(kMeansIndependent, lakens, dBounds);
    for (const DetailBlock& b : d.blocks) EXPECT_TRUE(b.complete()) << b.name << ": " << b.reason;
}

// An integral whose error estimate stays above what it may show gives no
// figure: the JZS Bayes factor with the error it may show lowered to 1e-300.
TEST(SearchExit, AnIntegralShortOfItsAccuracyGivesItsReasonAndNoFigure) {
    const std::vector<std::string_view> lakens = {"5.25", ".95", "95", "5.22", ".83", "89"};
    DetailOptions bayes;
    bayes.bayes = true;
    {
        const brevant::calc::QuadratureErrorLimit limit(1e-300);
        const Details d = detailsOf(kMeansIndependent, lakens, bayes);
        const DetailBlock* b = d.block("bayes_factor");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->reason, kNoConvergence);
        EXPECT_FALSE(b->value("log_bf10"));
        EXPECT_TRUE(d.block("cohens_d")->complete());  // no integral there
        ASSERT_TRUE(d.report);
        EXPECT_EQ(d.report->find("BF"), std::string::npos) << *d.report;
    }
    const Details d = detailsOf(kMeansIndependent, lakens, bayes);
    EXPECT_TRUE(d.block("bayes_factor")->complete()) << d.block("bayes_factor")->reason;
}

}  // namespace
