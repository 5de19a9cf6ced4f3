// Planning: the cost of one query through solve() (reading, checks and the
// answer), for --solve power of closed-form variants and for the costliest
// --solve n rows (quadratures, enumerations, the search up to N 1,000,000).
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Plan.h"

using namespace brevant::plan;

namespace {

// The name is used as the benchmark's name; the query is what solve() receives on each pass.
struct Row {
    const char* name;
    PlanQuery query;
};

// Built on the first call and kept for the rest of the program. The table's order is the order in
// which the benchmarks are registered and listed.
const std::vector<Row>& rows() {
    // Each query is the test and variant as text, the mode, and field and value pairs as text, so
    // every pass also reads and checks the input. Each name starts with its mode.
    static const std::vector<Row> all = {
        {"power/means independent",
         {"means", "independent", Mode::Power, {{"d", ".5"}, {"n1", "64"}, {"n2", "64"}}}},
        {"power/variances independent",
         {"variances",
          "independent",
          Mode::Power,
          {{"var1", "150"}, {"var2", "100"}, {"n1", "41"}, {"n2", "31"}}}},
        {"power/correlations related",
         {"correlations",
          "related",
          Mode::Power,
          {{"rab", ".5"}, {"rbc", ".2"}, {"rac", ".3"}, {"n", "103"}}}},
        {"power/proportions independent n 100",
         {"proportions",
          "independent",
          Mode::Power,
          {{"p1", ".3"}, {"n1", "100"}, {"p2", ".15"}, {"n2", "200"}}}},
        {"power/aucs related",
         {"aucs",
          "related",
          Mode::Power,
          {{"auc1", ".8945"}, {"auc2", ".9382"}, {"r", ".4"}, {"pos", "60"}, {"neg", "90"}}}},
        {"power/alphas independent no items",
         {"alphas",
          "independent",
          Mode::Power,
          {{"a1", ".78"}, {"n1", "41"}, {"a2", ".71"}, {"n2", "151"}}}},
        {"power/variances related",
         {"variances",
          "related",
          Mode::Power,
          {{"var1", "100"}, {"var2", "150"}, {"r", ".64"}, {"n", "36"}}}},
        {"power/alphas independent items",
         {"alphas",
          "independent",
          Mode::Power,
          {{"a1", ".78"},
           {"n1", "41"},
           {"a2", ".71"},
           {"n2", "151"},
           {"items1", "26"},
           {"items2", "26"}}}},
        {"n/means independent", {"means", "independent", Mode::N, {{"d", ".5"}}}},
        {"n/alphas independent items",
         {"alphas",
          "independent",
          Mode::N,
          {{"a1", ".8"}, {"a2", ".7"}, {"items1", "10"}, {"items2", "10"}}}},
        {"n/alphas independent items, large n",
         {"alphas",
          "independent",
          Mode::N,
          {{"a1", ".8"}, {"a2", ".79"}, {"items1", "2"}, {"items2", "3"}}}},
        {"n/variances related",
         {"variances", "related", Mode::N, {{"var1", "1.5"}, {"var2", "1"}, {"r", ".5"}}}},
        {"n/variances related, large n",
         {"variances",
          "related",
          Mode::N,
          {{"var1", "1.01"}, {"var2", "1"}, {"r", ".5"}, {"power", ".95"}}}},
        {"n/variances related, not reachable",
         {"variances", "related", Mode::N, {{"var1", "1.0001"}, {"var2", "1"}, {"r", ".5"}}}},
        {"n/proportions independent, large n",
         {"proportions", "independent", Mode::N, {{"p1", ".5"}, {"p2", ".503"}}}},
        {"power/proportions independent n 1000000",
         {"proportions",
          "independent",
          Mode::Power,
          {{"p1", ".5"}, {"n1", "1000000"}, {"p2", ".501"}, {"n2", "1000000"}}}},
        {"effect/variances related",
         {"variances", "related", Mode::Effect, {{"r", ".3"}, {"n", "50"}}}},
        {"effect/alphas independent items",
         {"alphas",
          "independent",
          Mode::Effect,
          {{"a2", ".7"}, {"items1", "5"}, {"items2", "5"}, {"n1", "100"}, {"n2", "100"}}}},
    };
    return all;
}

// Times only solve(). DoNotOptimize keeps each answer from being thrown away as unused.
void bmSolve(benchmark::State& state, const PlanQuery& query) {
    for (auto _ : state) benchmark::DoNotOptimize(solve(query));
    // One item per query, so items/s is queries per second.
    state.SetItemsProcessed(state.iterations());
}

// Registers one benchmark per row while namespace-scope variables are initialised, before the main
// from BENCHMARK_MAIN starts and runs them. Nothing reads the flag; only its initialiser matters.
const bool registered = [] {
    for (const auto& row : rows())
        benchmark::RegisterBenchmark(row.name, bmSolve, row.query)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

// Provides main, which runs the benchmarks registered above in table order.
BENCHMARK_MAIN();
