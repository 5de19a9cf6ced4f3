// Checking a text: the speed of the scanner and the verdicts on ordinary
// prose with a few results a page and on single lines built to make a
// scanner work hard, and the peak memory while a 100 MB text of one line
// goes through (printed before the benchmarks run).
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "CheckText.h"

using namespace brevant::check;

namespace {

// Pages of about 3,000 characters with three results on each.
std::string proseOfPages(std::size_t bytes, bool oneLine) {
    // clang-format off
    const char* sentences[] = {
        "Participants were recruited from the undergraduate pool and completed the survey online "
        "in exchange for course credit. ",
        "Responses were screened for inattentive answering before any analysis was run, and "
        "three participants were excluded. ",
        "The manipulation check showed that the induction worked as intended, t(118) = 4.21, "
        "p < .001, d = 0.77. ",
        "Scores on the scale were approximately normal, with no floor or ceiling effects worth "
        "reporting in the main text. ",
        "We therefore proceeded with the preregistered analysis of variance described in the "
        "previous section of this paper. ",
        "The interaction between condition and time was reliable, F(2, 236) = 5.38, MSE = 1.12, "
        "p = .005, and is shown in the second figure. ",
        "Neither the main effect of gender nor any of its interactions approached significance, "
        "and they are not discussed further. ",
        "The two measures were moderately related, r(118) = .31, p < .001, as in earlier work by "
        "the same group of authors. ",
        "Taken together, these results suggest that the effect is robust to the changes in "
        "procedure introduced in this study.",
    };
    // clang-format on
    std::string text;
    text.reserve(bytes + 4096);
    std::size_t k = 0;
    while (text.size() < bytes) {
        text += sentences[k % std::size(sentences)];
        if (++k % std::size(sentences) == 0) {
            // About a page of filler: three results a page.
            for (int i = 0; i < 16; ++i) text += sentences[i % 2 ? 4 : 6];
            text += oneLine ? " " : "\n\n";
        }
    }
    text.resize(bytes);
    return text;
}

std::string repeated(std::string_view unit, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + unit.size());
    while (text.size() < bytes) text += unit;
    text.resize(bytes);
    return text;
}

void run(benchmark::State& state, const std::string& text, bool means) {
    std::size_t records = 0;
    for (auto _ : state) {
        CheckOptions options;
        options.means = means;
        TextCheck check(options, [&](const Record& r) {
            benchmark::DoNotOptimize(plainLine(r, "-"));
            ++records;
        });
        for (std::size_t i = 0; i < text.size(); i += 1 << 16)
            check.feed(std::string_view(text).substr(i, 1 << 16));
        check.finish();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["records"] =
        static_cast<double>(records) / static_cast<double>(state.iterations());
}

constexpr std::size_t kMB = 1 << 20;

void bmProse(benchmark::State& state) {
    static const std::string text = proseOfPages(10 * kMB, false);
    run(state, text, false);
}
void bmProseWithMeans(benchmark::State& state) {
    static const std::string text = proseOfPages(10 * kMB, false);
    run(state, text, true);
}

// Single lines of 10 MB, each a pattern that keeps the scanner busy.
void bmHostile(benchmark::State& state, std::string_view unit) {
    const std::string text = repeated(unit, 10 * kMB);
    run(state, text, true);
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 100 MB of prose on one line, made and fed in pieces of 64 KB so that only
// the checker's own memory grows.
void reportPeakMemory() {
    const long before = peakKb();
    const std::string piece = proseOfPages(1 << 16, true);
    std::size_t records = 0;
    TextCheck check({}, [&](const Record&) { ++records; });
    for (std::size_t fed = 0; fed < 100 * kMB; fed += piece.size()) check.feed(piece);
    check.finish();
    std::printf("100 MB on one line: %zu records, peak resident memory %.1f MB (%.1f MB before)\n",
                records, static_cast<double>(peakKb()) / 1024, static_cast<double>(before) / 1024);
}

}  // namespace

BENCHMARK(bmProse)->Unit(benchmark::kMillisecond);
BENCHMARK(bmProseWithMeans)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bmHostile, results back to back, "t(28) = 2.20, p = .036, ")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bmHostile, results failing at the last item,
                  "t(28) = 2.20, d = 0.8, SE = 1.1, MSE = 3, ")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bmHostile, labels as items, "z = 1, z = 1, Q = 2, ")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bmHostile, open labels, "t(t(t[χ²(F(1, r( ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bmHostile, long numbers, "t(1,111,111,111,111,111,111,111,111,111,111 ")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bmHostile, markers around results, "one-tailed t(28) = 2.20, p = .018 two-sided ")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bmHostile, means, "M = 5.19, SD = 1.34, N = 28, ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bmHostile, damaged signs and spaces, "t(28) = %^&       ")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    reportPeakMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
