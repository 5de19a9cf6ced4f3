// GRIM and GRIMMER: the published examples, and an exhaustive search over
// whole-number data sets at small N (the test searches; the code does not).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CheckText.h"
#include "Grim.h"

namespace brevant::check {
namespace {

PrintedNumber decimal(const std::string& text) {
    const auto n = readDecimal(text, true);
    EXPECT_TRUE(n) << text;
    return n.value_or(PrintedNumber{});
}

MeanCheck grim(const std::string& mean, std::int64_t n, std::int64_t items = 1) {
    return checkMeans(decimal(mean), std::nullopt, n, items);
}
MeanCheck grimmer(const std::string& mean, const std::string& sd, std::int64_t n,
                  std::int64_t items = 1) {
    return checkMeans(decimal(mean), decimal(sd), n, items);
}

// A whole number m/10^d as text with d decimals.
std::string fixed(std::int64_t m, int d) {
    std::string s = std::to_string(std::llabs(m));
    if (static_cast<int>(s.size()) <= d)
        s.insert(0, static_cast<std::size_t>(d + 1) - s.size(), '0');
    if (d > 0) s.insert(s.size() - static_cast<std::size_t>(d), ".");
    return (m < 0 ? "-" : "") + s;
}

// Brown & Heathers (2017), The Economist (2016), Wikipedia's die, scrutiny's
// documentation (Jung 2023) and Allard (2018).
TEST(Grim, PublishedExamples) {
    const MeanCheck a = grim("5.19", 28);
    EXPECT_FALSE(a.possible);
    EXPECT_EQ(a.reason, MeanReason::Mean);
    EXPECT_EQ(a.nearest, std::make_pair(std::string("5.18"), std::string("5.21")));
    EXPECT_EQ(grim("3.86", 27).nearest, std::make_pair(std::string("3.85"), std::string("3.89")));
    EXPECT_FALSE(grim("5.93", 49).possible);
    EXPECT_FALSE(grim("3.48", 20).possible);
    EXPECT_FALSE(grim("5.27", 43).possible);
    EXPECT_FALSE(grim("3.45", 10).possible);

    const MeanCheck b = grimmer("7.3", "2.51", 12);
    EXPECT_FALSE(b.possible);
    EXPECT_EQ(b.reason, MeanReason::Parity);
    EXPECT_EQ(grimmer("5.19", "1.34", 28).reason, MeanReason::Mean);
}

TEST(Grim, WitnessesTestabilityAndItems) {
    const MeanCheck a = grim("5.00", 28);
    EXPECT_TRUE(a.possible);
    EXPECT_EQ(a.witnessSum, "140");
    EXPECT_FALSE(a.witnessSumOfSquares);
    const MeanCheck many = grim("3.48", 200);  // 200 values: every 2-decimal mean
    EXPECT_TRUE(many.possible);
    EXPECT_FALSE(many.testable);
    EXPECT_TRUE(grim("3.45", 10, 2).possible);  // 69 answers of 20
    EXPECT_TRUE(grim("-0.50", 4).possible);
    EXPECT_EQ(grim("-0.51", 4).nearest, std::make_pair(std::string("-0.75"), std::string("-0.50")));
    // 1, 2, 3, 4, 5: mean 3, SD 1.58 (sum 15, sum of squares 55).
    const MeanCheck c = grimmer("3.00", "1.58", 5);
    EXPECT_TRUE(c.possible);
    EXPECT_EQ(c.witnessSum, "15");
    EXPECT_EQ(c.witnessSumOfSquares, "55");
    EXPECT_EQ(grimmer("3.00", "0.10", 5).reason, MeanReason::SumOfSquares);
    // The largest figures the limits allow go through exact integers.
    EXPECT_TRUE(grimmer("999999.5", "99999.999999999", 1000000).possible);
}

// Every whole-number data set's rounded mean and SD is possible, whatever its
// scale, N (2 to 30) and number of items (1 to 3); data sets drawn at random
// with a fixed seed.
TEST(Grim, EveryRealDataSetPasses) {
    std::mt19937 random(20260214);
    const std::pair<int, int> scales[] = {{1, 5}, {1, 7}, {0, 9}, {-3, 3}};
    for (int round = 0; round < 3000; ++round) {
        const int n = 2 + static_cast<int>(random() % 29), k = 1 + static_cast<int>(random() % 3);
        const auto [lo, hi] = scales[random() % 4];
        std::int64_t t = 0, q = 0;
        for (int i = 0; i < n; ++i) {
            std::int64_t s = 0;
            for (int j = 0; j < k; ++j) s += lo + static_cast<int>(random() % (hi - lo + 1));
            t += s;
            q += s * s;
        }
        const double u = static_cast<double>(n) * k;
        const double sd =
            std::sqrt((static_cast<double>(q) - static_cast<double>(t) * t / n) / (n - 1)) / k;
        for (const int d : {1, 2, 3}) {
            const double scale = std::pow(10.0, d);
            const auto m = static_cast<std::int64_t>(std::llround(t / u * scale));
            const auto s = static_cast<std::int64_t>(std::llround(sd * scale));
            SCOPED_TRACE(fixed(m, d) + " " + fixed(s, d) + " N " + std::to_string(n) + " k " +
                         std::to_string(k));
            EXPECT_TRUE(grim(fixed(m, d), n, k).possible);
            EXPECT_TRUE(grimmer(fixed(m, d), fixed(s, d), n, k).possible);
        }
    }
}

// GRIM against every whole sum: a 2-decimal mean is possible exactly when
// some T has T/U within half a unit of it, and the nearest possible means
// are the closest such roundings.
TEST(Grim, AgreesWithAnExhaustiveSearchOfSums) {
    for (std::int64_t u = 1; u <= 90; ++u) {
        for (std::int64_t m = 100; m <= 700; ++m) {
            // |T/U - m/100| <= 1/200  <=>  (2m - 1) U <= 200 T <= (2m + 1) U
            bool found = false;
            std::int64_t below = 0, above = 0;
            for (std::int64_t t = 0; t <= 8 * u; ++t) {
                if ((2 * m - 1) * u <= 200 * t && 200 * t <= (2 * m + 1) * u) found = true;
                // T/U rounded half up to 2 decimals (T, U positive)
                const std::int64_t r = (200 * t + u) / (2 * u);
                if (200 * t < (2 * m - 1) * u) below = r;
                if (200 * t > (2 * m + 1) * u && above == 0) above = r;
            }
            const MeanCheck c = grim(fixed(m, 2), u);
            ASSERT_EQ(c.possible, found) << fixed(m, 2) << " N " << u;
            if (!found) {
                ASSERT_EQ(c.nearest, std::make_pair(fixed(below, 2), fixed(above, 2)))
                    << fixed(m, 2) << " N " << u;
            }
        }
    }
}

// GRIMMER at N 2 to 6: every (mean, SD) pair that some data set rounds to is
// possible, and every pair called impossible is rounded to by no data set
// whose values lie within SD sqrt(N - 1) of the mean.
TEST(Grim, ImpossiblePairsHaveNoDataSet) {
    for (int n = 2; n <= 6; ++n) {
        SCOPED_TRACE(n);
        std::set<std::pair<std::int64_t, std::int64_t>> seen;  // (mean, SD) in hundredths
        std::vector<int> values(static_cast<std::size_t>(n));
        // Mean 1 to 4 and SD to 2 need values within 4 + 2 sqrt(5) < 9 and above 1 - 4.5.
        std::function<void(int, int)> walk = [&](int index, int from) {
            if (index == n) {
                std::int64_t t = 0, q = 0;
                for (const int v : values) {
                    t += v;
                    q += v * v;
                }
                // 40000 V = 40000 (N Q - T^2) / (N (N - 1)); s with (2s - 1)^2 <= 40000 V <= (2s + 1)^2
                const std::int64_t num = 40000 * (n * q - t * t), den = n * (n - 1);
                const auto guess = static_cast<std::int64_t>(
                    std::sqrt(static_cast<double>(num) / static_cast<double>(den)) / 2);
                for (std::int64_t m = 0; m <= 1000; ++m) {
                    if (!((2 * m - 1) * n <= 200 * t && 200 * t <= (2 * m + 1) * n)) continue;
                    for (std::int64_t s = std::max<std::int64_t>(0, guess - 2); s <= guess + 2;
                         ++s) {
                        const std::int64_t lo = s > 0 ? (2 * s - 1) * (2 * s - 1) : 0;
                        const std::int64_t hi = (2 * s + 1) * (2 * s + 1);
                        if (lo * den <= num && num <= hi * den) seen.insert({m, s});
                    }
                }
                return;
            }
            for (int v = from; v <= 9; ++v) {
                values[static_cast<std::size_t>(index)] = v;
                walk(index + 1, v);
            }
        };
        walk(0, -4);
        int impossible = 0;
        for (std::int64_t m = 100; m <= 400; ++m) {
            for (std::int64_t s = 0; s <= 200; ++s) {
                const MeanCheck c = grimmer(fixed(m, 2), fixed(s, 2), n);
                const bool exists = seen.count({m, s}) > 0;
                if (exists) { ASSERT_TRUE(c.possible) << fixed(m, 2) << " SD " << fixed(s, 2); }
                if (!c.possible) {
                    ASSERT_FALSE(exists) << fixed(m, 2) << " SD " << fixed(s, 2);
                    ++impossible;
                }
            }
        }
        EXPECT_GT(impossible, 0);
    }
}

TEST(Grim, OptionRecordsPrintTheirDetail) {
    EXPECT_EQ(plainLine(optionRecord("--grim 5.19,28", decimal("5.19"), std::nullopt, 28, 1), {}),
              "--grim 5.19,28: impossible: 5.19, N = 28 (GRIM: nearest possible 5.18 and 5.21)");
    EXPECT_EQ(
        plainLine(optionRecord("--grimmer 7.3,2.51,12", decimal("7.3"), decimal("2.51"), 12, 1),
                  {}),
        "--grimmer 7.3,2.51,12: impossible: 7.3, SD 2.51, N = 12 (GRIMMER: every sum of "
        "squares that fits has the wrong parity)");
    EXPECT_EQ(plainLine(optionRecord("--grim 5.00,28,2", decimal("5.00"), std::nullopt, 28, 2), {}),
              "--grim 5.00,28,2: possible: 5.00, N = 28, 2 items (GRIM: 280/56)");
    EXPECT_EQ(plainLine(optionRecord("--grim 3.5,20", decimal("3.5"), std::nullopt, 20, 1), {}),
              "--grim 3.5,20: possible: 3.5, N = 20 (GRIM: any mean with 1 decimals is possible "
              "for 20 values)");
    EXPECT_EQ(
        plainLine(optionRecord("--grimmer 3.00,0.10,5", decimal("3.00"), decimal("0.10"), 5, 1),
                  {}),
        "--grimmer 3.00,0.10,5: impossible: 3.00, SD 0.10, N = 5 (GRIMMER: no whole-number "
        "sum of squares fits SD 0.10)");
}

}  // namespace
}  // namespace brevant::check
