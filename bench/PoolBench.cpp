// Pooling: k = 10,000 studies under REML with the Q-profile interval of
// tau^2 and the small-study checks (Egger, the rank test, which is the
// normal approximation above 1000 studies, and trim-and-fill), and the exact
// rank test's distribution at its largest k, 1000.
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "Pool.h"
#include "Variants.h"

using namespace brevant;

namespace {

// A fixed set of k AUC differences: true effects spread with tau = .05,
// standard errors from .01 to .1 (a linear congruential generator, so every
// run pools the same studies).
std::vector<pool::Study> studies(std::size_t k) {
    std::uint64_t state = 12345;
    const auto uniform = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (static_cast<double>(state >> 11) + 0.5) / 9007199254740992.0;
    };
    const auto normal = [&] {
        return std::sqrt(-2 * std::log(uniform())) * std::cos(6.283185307179586 * uniform());
    };
    std::vector<pool::Study> out;
    for (std::size_t i = 0; i < k; ++i) {
        const double se = 0.01 + 0.09 * uniform();
        pool::Study s;
        s.label = "study " + std::to_string(i + 1);
        s.yi = 0.05 + 0.05 * normal() + se * normal();
        s.vi = se * se;
        out.push_back(s);
    }
    return out;
}

void poolStudies(benchmark::State& state, bool bias) {
    const Variant& v = *findVariant("aucs", "independent");
    const pool::Measure& m = pool::measuresOf(v).front();
    const auto k = static_cast<std::size_t>(state.range(0));
    const std::vector<pool::Study> all = studies(k);
    std::vector<std::size_t> rows(k);
    for (std::size_t i = 0; i < k; ++i) rows[i] = i + 2;
    pool::Options o;
    o.bias = bias;
    for (auto _ : state) {
        const pool::PoolResult r = pool::pool(v, m, o, all, rows);
        benchmark::DoNotOptimize(r.heterogeneity.tau2Upper);
        if (!r.heterogeneity.tau2Upper || !r.random || r.random->failed)
            state.SkipWithError("the pool gave no tau^2 interval");
    }
}

void BM_PoolReml(benchmark::State& state) { poolStudies(state, false); }
void BM_PoolRemlWithBiasChecks(benchmark::State& state) { poolStudies(state, true); }

void BM_ExactRankDistribution(benchmark::State& state) {
    const std::int64_t k = state.range(0);
    for (auto _ : state) benchmark::DoNotOptimize(pool::kendallExactP(k * (k - 1) / 4, k));
}

}  // namespace

BENCHMARK(BM_PoolReml)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolRemlWithBiasChecks)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExactRankDistribution)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
