// The speed of the details: calculateWithDetails on realistic rows of all 13
// variants (the help examples, their inputs varied by a seeded generator),
// beside the page's result alone on the same rows, and the worst case, the
// noncentral t interval at large |t|. Rows per second are the items/s
// figures.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Variants.h"
#include "../tests/support/ByNumber.h"
#include "Details.h"
#include "Fields.h"

namespace {

using namespace brevant;
namespace f = brevant::fields;

// One call's inputs: the test, the variant constant and the entries, given as field and text pairs
// just as a user would type them.
struct Row {
    Test test;
    int variant;
    Entries entries;
};

// Writes the figure as text with four decimals, so generated values pass through the same text
// reading as typed input; for example 13.87215 becomes "13.8722" and 0.3 becomes "0.3000".
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// Each help example with its figures moved by up to +-30% and its N drawn
// from 10 to 300, so that t, df and the tails differ from row to row.
std::vector<Row> realisticRows(int perVariant) {
    // A fixed seed makes every run build the same rows. Values inside a braced list are drawn in
    // the order they are written, so adding or moving any entry shifts every later draw.
    std::mt19937 g(12345);
    // Scales the help example's figure by a factor in [0.7, 1.3): 99.67 with a factor of 0.8 gives
    // "79.7360".
    auto around = [&](double v) {
        return num(v * std::uniform_real_distribution<double>(0.7, 1.3)(g));
    };
    // Draws a whole N from 10 to 300, both ends included, written without decimals.
    auto n = [&] { return std::to_string(std::uniform_int_distribution<int>(10, 300)(g)); };
    // Draws uniformly in [lo, hi) for figures that have a fixed range rather than an example
    // value.
    auto r = [&](double lo, double hi) {
        return num(std::uniform_real_distribution<double>(lo, hi)(g));
    };
    std::vector<Row> rows;
    // Each pass adds 13 rows, one per variant, always in this order. With perVariant 40 that makes
    // 520 rows, and BM_VariantWithDetails relies on row i being variant i % 13.
    for (int i = 0; i < perVariant; ++i) {
        rows.push_back({Test::Means,
                        variant::Independent,
                        {{f::means::m1, around(99.67)},
                         {f::means::sd1, around(13.872)},
                         {f::means::n1, n()},
                         {f::means::m2, around(102.0)},
                         {f::means::sd2, around(13.995)},
                         {f::means::n2, n()}}});
        // Here the n2 field is filled from r(0.3, 0.95), a fraction rather than a drawn count. The
        // other Related rows below do the same with their own ranges.
        rows.push_back({Test::Means,
                        variant::Related,
                        {{f::means::m1, around(93.5)},
                         {f::means::sd1, around(8.15)},
                         {f::means::m2, around(97.14)},
                         {f::means::sd2, around(9.566)},
                         {f::means::n1, n()},
                         {f::means::n2, r(0.3, 0.95)}}});
        // Only m2 stays fixed at "110.0"; the other three entries vary.
        rows.push_back({Test::Means,
                        variant::SamplePopulation,
                        {{f::means::m1, around(112.2)},
                         {f::means::sd1, around(10.94)},
                         {f::means::n1, n()},
                         {f::means::m2, "110.0"}}});
        rows.push_back({Test::Variances,
                        variant::Independent,
                        {{f::variances::var1, around(126.81)},
                         {f::variances::n1, n()},
                         {f::variances::var2, around(35.27)},
                         {f::variances::n2, n()}}});
        rows.push_back({Test::Variances,
                        variant::Related,
                        {{f::variances::var1, around(65.27)},
                         {f::variances::var2, around(243.61)},
                         {f::variances::n1, n()},
                         {f::variances::n2, r(-0.8, 0.8)}}});
        // Both correlations are drawn between -0.9 and 0.9, so some pairs differ in sign.
        rows.push_back({Test::Correlations,
                        variant::Independent,
                        {{f::correlations::r1, r(-0.9, 0.9)},
                         {f::correlations::n1, n()},
                         {f::correlations::r2, r(-0.9, 0.9)},
                         {f::correlations::n2, n()}}});
        rows.push_back({Test::Correlations,
                        variant::Related,
                        {{f::correlations::r1, r(0.3, 0.6)},
                         {f::correlations::r2, r(0.1, 0.4)},
                         {f::correlations::n2, r(0.1, 0.4)},
                         {f::correlations::n1, n()}}});
        rows.push_back({Test::Proportions,
                        variant::Independent,
                        {{f::proportions::p1, r(0.05, 0.95)},
                         {f::proportions::n1, n()},
                         {f::proportions::p2, r(0.05, 0.95)},
                         {f::proportions::n2, n()}}});
        rows.push_back({Test::Proportions,
                        variant::ObservedExpected,
                        {{f::proportions::p1, r(0.05, 0.95)},
                         {f::proportions::p2, r(0.05, 0.95)},
                         {f::proportions::n1, n()}}});
        rows.push_back({Test::Alphas,
                        variant::Independent,
                        {{f::alphas::a1, r(0.5, 0.95)},
                         {f::alphas::n1, n()},
                         {f::alphas::a2, r(0.5, 0.95)},
                         {f::alphas::n2, n()}}});
        rows.push_back({Test::Alphas,
                        variant::Related,
                        {{f::alphas::a1, r(0.5, 0.95)},
                         {f::alphas::a2, r(0.5, 0.95)},
                         {f::alphas::n1, n()},
                         {f::alphas::n2, r(0.2, 0.9)}}});
        // These AUC rows have no N fields, only the two values and their standard errors.
        rows.push_back({Test::Aucs,
                        variant::Independent,
                        {{f::aucs::auc1, r(0.6, 0.95)},
                         {f::aucs::se1, r(0.01, 0.05)},
                         {f::aucs::auc2, r(0.6, 0.95)},
                         {f::aucs::se2, r(0.01, 0.05)}}});
        rows.push_back({Test::Aucs,
                        variant::Related,
                        {{f::aucs::auc1, r(0.6, 0.95)},
                         {f::aucs::se1, r(0.01, 0.05)},
                         {f::aucs::auc2, r(0.6, 0.95)},
                         {f::aucs::se2, r(0.01, 0.05)},
                         {f::aucs::r, r(0.1, 0.8)}}});
    }
    return rows;
}

// Built on the first call and kept for the rest of the program. Each benchmark calls this before
// its timed loop, so building the rows is never timed.
const std::vector<Row>& rows() {
    static const std::vector<Row> all = realisticRows(40);
    return all;
}

void BM_RealisticRowsWithDetails(benchmark::State& state) {
    const auto& all = rows();
    std::size_t i = 0;
    for (auto _ : state) {
        // Steps through all 520 rows in turn, so each timed call is a different variant and the
        // time is an average over the mix.
        const Row& row = all[i++ % all.size()];
        benchmark::DoNotOptimize(calculateWithDetails(row.test, row.variant, row.entries));
    }
    // One item per call, so items/s is rows per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RealisticRowsWithDetails);

// Uses the same rows in the same order as the benchmark above, so the gap between the two is the
// cost of the details alone.
void BM_RealisticRowsPageResultOnly(benchmark::State& state) {
    const auto& all = rows();
    std::size_t i = 0;
    for (auto _ : state) {
        const Row& row = all[i++ % all.size()];
        benchmark::DoNotOptimize(calculate(row.test, row.variant, row.entries));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RealisticRowsPageResultOnly);

// The rows of one variant, to see which variants cost the most.
void BM_VariantWithDetails(benchmark::State& state) {
    const auto& all = rows();
    // k, from 0 to 12, is the variant's position within each group of 13 rows.
    const std::size_t k = static_cast<std::size_t>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        // 520 is a multiple of 13, so the index is always k mod 13 and only k's variant is used.
        // For example, with k = 3 and i = 41 the index is 536 % 520 = 16, and 16 % 13 = 3.
        const Row& row = all[(i++ * 13 + k) % all.size()];
        benchmark::DoNotOptimize(calculateWithDetails(row.test, row.variant, row.entries));
    }
    state.SetItemsProcessed(state.iterations());
}
// Registers 13 instances, one for each variant position.
BENCHMARK(BM_VariantWithDetails)->DenseRange(0, 12);

// The worst case: the noncentral t interval at large |t|, from absurdly
// small SDs. Means Independent, N 9999 each: t 7070.7 on 19996 df; Means
// Sample, N 2: t 9899.5 on 1 df.
void BM_WorstCaseLargeT(benchmark::State& state) {
    // clang-format off
    const Row worst[] = {
        {Test::Means, variant::Independent,
         {{f::means::m1, "100"}, {f::means::sd1, "1"}, {f::means::n1, "9999"},
          {f::means::m2, "0"}, {f::means::sd2, "1"}, {f::means::n2, "9999"}}},
        {Test::Means, variant::SamplePopulation,
         {{f::means::m1, "7"}, {f::means::sd1, ".001"}, {f::means::n1, "2"}, {f::means::m2, "0"}}},
    };
    // clang-format on
    const Row& row = worst[state.range(0)];
    // Repeats the same row on every pass, so the time is that case alone.
    for (auto _ : state)
        benchmark::DoNotOptimize(calculateWithDetails(row.test, row.variant, row.entries));
    state.SetItemsProcessed(state.iterations());
}
// Arg 0 picks the Independent row and Arg 1 the Sample one.
BENCHMARK(BM_WorstCaseLargeT)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The Bayes factor on the rows of means (BF10 and the smaller one-sided
// factor by quadrature), against the same rows without it, and the
// equivalence test on every row against none.
void BM_MeansRows(benchmark::State& state) {
    // Holds pointers into the static vector, which is never changed after it is built, so they
    // stay valid. That leaves 3 of each 13 rows: 120 rows.
    std::vector<const Row*> means;
    for (const Row& row : rows())
        if (row.test == Test::Means) means.push_back(&row);
    DetailOptions options;
    // Arg 0 runs without the Bayes factor and Arg 1 with it, on the same rows.
    options.bayes = state.range(0) != 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const Row& row = *means[i++ % means.size()];
        benchmark::DoNotOptimize(calculateWithDetails(row.test, row.variant, row.entries, options));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeansRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RealisticRowsWithEquivalence(benchmark::State& state) {
    const auto& all = rows();
    DetailOptions ratio, difference;
    // Both option sets get the same braced bounds; only the difference set then has low and high
    // changed to 0.1.
    ratio.equivalence = difference.equivalence = EquivalenceBounds{false, true, 2, 2};
    difference.equivalence->low = difference.equivalence->high = 0.1;
    std::size_t i = 0;
    for (auto _ : state) {
        const Row& row = all[i++ % all.size()];
        // Variances and Alphas rows take the ratio options; every other test takes the difference
        // options.
        const bool isRatio = row.test == Test::Variances || row.test == Test::Alphas;
        benchmark::DoNotOptimize(
            calculateWithDetails(row.test, row.variant, row.entries, isRatio ? ratio : difference));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RealisticRowsWithEquivalence);

}  // namespace

// Provides main, which runs every benchmark registered in this file.
BENCHMARK_MAIN();
