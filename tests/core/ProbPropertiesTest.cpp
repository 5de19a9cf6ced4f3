// Properties of the three probability functions over the whole range the
// pages can reach: every result is a probability in [0, .9999], and it
// falls as the statistic grows.
//
// "Falls" is meant up to what each method can promise:
// - tprob's A is a sum of up to 9998 terms near 1, and p is 1 minus it, so
//   p carries the rounding of that sum: a few units of 2^-52 per term.
// - zprob falls strictly, except for a step up of 3e-16 where the
//   asymptotic formula takes over from the series at |z| = 6.8.
// - fprob stops its series at a coarse tolerance (one term below .001, or
//   .00001 for one numerator df). With both df even the series ends by
//   itself (one of its factors reaches 0), nothing is cut off and the result
//   falls up to rounding. With an odd df the series is cut short on one side
//   of F = 1 or on both, the part cut off changes with F, and the result may
//   rise by a few hundredths from one F to the next.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "ProbModule.h"

namespace {

constexpr double kCap = 0.9999;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The largest df a page can pass to tprob: two samples of 9999 less 2.
constexpr int kLargestDf = 19996;

// A t grid from 0 to infinity; each df meets a few of its values.
constexpr std::array kTGrid = {0.00005, 0.00009, 0.0001, 0.001, 0.01,  0.1, 0.25, 0.5, 0.75,
                               1.0,     1.5,     2.0,    2.5,   3.0,   4.0, 5.0,  6.0, 8.0,
                               10.0,    15.0,    20.0,   50.0,  100.0, 1e3, 1e6,  kInf};

// How far zprob may step up where the asymptotic formula takes over.
constexpr double kZSwitchRise = 1e-15;

// Rounding slack of tprob: p is 1 minus a long sum near 1.
constexpr double kTRounding = 1e-13;

// tprob for one block of df (the blocks run as separate tests, so that a
// parallel test run can spread them).
class TprobBlock : public ::testing::TestWithParam<int> {};

TEST_P(TprobBlock, IsAProbabilityAndFallsAsAbsTGrows) {
    constexpr int kBlocks = 4;
    const int first = GetParam() * (kLargestDf + 1) / kBlocks;
    const int last = (GetParam() + 1) * (kLargestDf + 1) / kBlocks - 1;
    int failures = 0;
    for (int df = first; df <= last && failures < 10; ++df) {
        // Every df: t = 0, 1.96 and three grid values that move with df, so
        // that across the df each grid value meets every kind of df.
        const std::size_t g = kTGrid.size();
        std::array<double, 5> ts = {0.0, 1.96, kTGrid[static_cast<std::size_t>(df) % g],
                                    kTGrid[static_cast<std::size_t>(df * 7 + 3) % g],
                                    kTGrid[static_cast<std::size_t>(df * 13 + 11) % g]};
        std::sort(ts.begin(), ts.end());
        double previous = kCap;
        for (std::size_t i = 0; i < ts.size(); ++i) {
            // The sign of t does not matter: alternate it.
            const double t = i % 2 ? -ts[i] : ts[i];
            const double p = ProbModule::tprob(t, df);
            if (!(p >= 0 && p <= kCap) || p > previous + kTRounding) {
                ADD_FAILURE() << "tprob(" << t << ", " << df << ") = " << p << " after "
                              << previous;
                ++failures;
            }
            if (std::fabs(ts[i]) < 0.00009) { EXPECT_EQ(p, kCap) << "df " << df; }
            previous = std::min(previous, p);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllDf, TprobBlock, ::testing::Range(0, 4));

TEST(ProbProperties, TprobIsSymmetricInT) {
    for (int df = 0; df <= kLargestDf; df += 97)
        for (double t : {0.3, 1.96, 4.0, 30.0})
            EXPECT_EQ(ProbModule::tprob(t, df), ProbModule::tprob(-t, df)) << t << " " << df;
}

TEST(ProbProperties, TprobNeverFallsBelowZero) {
    // Far in the tail the sum A of an even df can round to just above 1,
    // which would make 1 - A a tiny negative number.
    EXPECT_EQ(ProbModule::tprob(10, 320), 0.0);
    EXPECT_EQ(ProbModule::tprob(10, 3146), 0.0);
    EXPECT_EQ(ProbModule::tprob(20, 9466), 0.0);
    EXPECT_EQ(ProbModule::tprob(-20, 9466), 0.0);
}

TEST(ProbProperties, ZprobIsAProbabilityAndFallsAsAbsZGrows) {
    double previous = kCap;
    int failures = 0;
    for (int i = 0; i <= 80000 && failures < 10; ++i) {
        const double z = i * 0.0005;  // 0 to 40
        const double p = ProbModule::zprob(z);
        if (!(p >= 0 && p <= kCap) || p > previous + kZSwitchRise) {
            ADD_FAILURE() << "zprob(" << z << ") = " << p << " after " << previous;
            ++failures;
        }
        EXPECT_EQ(p, ProbModule::zprob(-z)) << z;
        previous = p;
    }
    EXPECT_EQ(ProbModule::zprob(0), kCap);
}

// Numerator and denominator df, small and odd ones densely, up to the
// largest a page can pass (9998).
const std::vector<int>& fDf() {
    static const std::vector<int> df = {
        1,  2,  3,  4,  5,  6,   7,   8,   9,   10,   11,   12,   13,   15,   20,   25,  29,
        30, 40, 41, 60, 99, 100, 199, 200, 501, 1000, 1001, 2000, 4999, 5000, 9997, 9998};
    return df;
}

// F from 0 to 3 in small steps, then growing by 1 % to beyond 10^6.
std::vector<double> fGrid() {
    std::vector<double> f;
    for (int i = 0; i <= 1500; ++i) f.push_back(i * 0.002);
    for (double x = 3.03; x < 2e6; x *= 1.01) f.push_back(x);
    f.push_back(kInf);
    return f;
}

// How far fprob may rise from one F to the next where the coarse stop cuts
// the series short (an odd df). Measured on this grid: .034 at most, with
// one or three numerator df against thousands of denominator df or the
// reverse. With both df even the series ends by itself on either side.
constexpr double kFCutSlack = 0.04;
constexpr double kFRounding = 1e-12;

bool seriesIsCut(int d1, int d2) { return d1 % 2 == 1 || d2 % 2 == 1; }

TEST(ProbProperties, FprobIsAProbabilityAndFallsAsFGrows) {
    const std::vector<double> grid = fGrid();
    int failures = 0;
    double largestRise = 0;
    for (int d1 : fDf()) {
        for (int d2 : fDf()) {
            const double slack = seriesIsCut(d1, d2) ? kFCutSlack : kFRounding;
            double previous = kCap;
            for (double f : grid) {
                const double p = ProbModule::fprob(f, d1, d2);
                if (!(p >= 0 && p <= kCap) || p > previous + slack) {
                    if (++failures <= 10)
                        ADD_FAILURE() << "fprob(" << f << ", " << d1 << ", " << d2 << ") = " << p
                                      << " after " << previous;
                }
                largestRise = std::max(largestRise, p - previous);
                previous = p;
            }
            EXPECT_EQ(ProbModule::fprob(0, d1, d2), kCap) << d1 << "," << d2;
            EXPECT_EQ(ProbModule::fprob(kInf, d1, d2), 0.0) << d1 << "," << d2;
        }
    }
    RecordProperty("largest_rise", std::to_string(largestRise));
}

TEST(ProbProperties, FprobWithEvenDfFallsUpToRounding) {
    // Densely around F = 1, where the series changes sides.
    for (int d1 : {2, 4, 10, 1000, 9998}) {
        for (int d2 : {2, 6, 100, 9998}) {
            double previous = kCap;
            for (int i = 0; i <= 20000; ++i) {
                const double f = 0.9 + i * 0.00001;
                const double p = ProbModule::fprob(f, d1, d2);
                ASSERT_LE(p, previous + kFRounding) << f << " " << d1 << "," << d2;
                previous = p;
            }
        }
    }
}

// The distance of each series from the exact tail, on a table made outside
// the program (data/MakeExactTails.cpp, Boost.Math), as each method states
// it (the shown probability is capped at .9999, so the cap is the exact
// value there):
// - tprob is exact for whole df but for 1 - 2/pi cut to eight decimals
//   (0.36338023): off by at most 4e-9 (2.4e-9 of A, over 2/pi).
// - zprob sums its series to the last bit; the asymptotic formula above 6.8
//   carries its own small relative error, far below what is shown.
// - fprob stops at a coarse tolerance: for F >= 1, all that a page passes
//   (the larger variance or 1 - alpha is on top), off by up to .02 where the
//   series is cut short (.411 for .392 at F 1 on 3 and 9998 df, .039 once
//   the page doubles it); below
//   1 by up to .21 (9998 numerator df against 1: .910 for .708 at F .9).
struct ExactTail {
    char fn;
    double x, df1, df2;
    double exact;
};

const ExactTail kExactTails[] = {
#include "data/ExactTails.inc"
};

TEST(ProbProperties, SeriesStayWithinTheirStatedDistanceOfExactTails) {
    struct Worst {
        double distance = -1;
        std::string row;
    };
    Worst worst[4];
    const double allowed[4] = {4e-9, 1e-12, 0.02, 0.21};
    for (const ExactTail& e : kExactTails) {
        const int k = e.fn == 't' ? 0 : e.fn == 'z' ? 1 : e.x >= 1 ? 2 : 3;
        const double legacy = e.fn == 't'   ? ProbModule::tprob(e.x, e.df1)
                              : e.fn == 'z' ? ProbModule::zprob(e.x)
                                            : ProbModule::fprob(e.x, e.df1, e.df2);
        const double expected = std::min(e.exact, kCap);
        const double distance = std::fabs(legacy - expected);
        char row[160];
        std::snprintf(row, sizeof row, "%c(%g; %g, %g) = %.6g, exact %.6g", e.fn, e.x, e.df1, e.df2,
                      legacy, e.exact);
        EXPECT_LE(distance, allowed[k]) << row;
        if (distance > worst[k].distance) worst[k] = {distance, row};
    }
    const char* names[4] = {"tprob", "zprob", "fprob", "fprob_below_1"};
    for (int k = 0; k < 4; ++k) {
        RecordProperty(std::string("worst_") + names[k],
                       std::to_string(worst[k].distance) + " at " + worst[k].row);
        std::printf("worst %s: %.3g at %s\n", names[k], worst[k].distance, worst[k].row.c_str());
        EXPECT_GE(worst[k].distance, 0) << names[k] << ": no row";
    }
}

}  // namespace
