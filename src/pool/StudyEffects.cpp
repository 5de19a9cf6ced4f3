// Each study's effect size and sampling variance, from one reading of the
// variant's entry fields by the variant's own reader.
#include <cctype>
#include <cmath>

#include "DetailsCommon.h"
#include "Fields.h"
#include "Checks.h"
#include "Inputs.h"
#include "NumberText.h"
#include "Pool.h"
#include "VariantFunctions.h"

namespace brevant::pool {
namespace {

using calc::Read;

// clang-format off
constexpr Measure kMeansIndependent[] = {
    {"SMD", "escalc SMD (Hedges 1981)", "g", Back::None, "", false},
    {"MD", "escalc MD", "MD", Back::None, "", false},
    {"ROM", "escalc ROM (Hedges, Gurevitch & Curtis 1999)", "m1/m2", Back::Exp, "m1/m2", false},
};
// clang-format on
// clang-format off
constexpr Measure kMeansRelated[] = {
    {"SMCC", "escalc SMCC (Gibbons, Hedeker & Davis 1993)", "g_z", Back::None, "", false},
    {"MC", "escalc MC", "MD", Back::None, "", false},
    {"SMCR", "escalc SMCR (Becker 1988)", "SMCR", Back::None, "", false},
    {"SMCRH", "escalc SMCRH (Bonett 2008)", "SMCRH", Back::None, "", false},
    {"ROMC", "escalc ROMC (Lajeunesse 2011)", "m1/m2", Back::Exp, "m1/m2", false},
};
// clang-format on
// clang-format off
constexpr Measure kMeansSample[] = {
    {"SMN", "escalc SMN of mean - pop-mean (Hedges 1981)", "g", Back::None, "", false},
    {"MN", "escalc MN of mean - pop-mean", "MD", Back::None, "", false},
};
// clang-format on
constexpr Measure kVariancesIndependent[] = {
    {"VR", "escalc VR (Nakagawa et al. 2015)", "var1/var2", Back::Exp2, "var1/var2", false},
};
// clang-format off
constexpr Measure kVariancesRelated[] = {
    {"VRC", "escalc VRC (Nakagawa et al. 2015, dependent samples)", "var1/var2", Back::Exp2,
     "var1/var2", false},
};
// clang-format on
// clang-format off
constexpr Measure kCorrelationsIndependent[] = {
    {"ZCORD", "difference of two escalc ZCOR (Fisher 1921; Cohen's q)", "q", Back::None, "", false},
    {"CORD", "difference of two escalc COR", "r1 - r2", Back::None, "", true},
};
// clang-format on
// clang-format off
constexpr Measure kCorrelationsRelated[] = {
    {"ZCORD",
     "Fisher z difference with the Dunn & Clark covariance (Steiger 1980, eqs. 3 and 11); no "
     "escalc measure",
     "q", Back::None, "", false},
    {"CORD",
     "r difference with the Pearson & Filon covariance (Steiger 1980, eq. 3); no escalc measure",
     "rab - rbc", Back::None, "", true},
};
// clang-format on
// clang-format off
constexpr Measure kProportionsIndependent[] = {
    {"OR", "escalc OR", "OR", Back::Exp, "OR", false},
    {"RR", "escalc RR", "RR", Back::Exp, "RR", false},
    {"RD", "escalc RD", "difference", Back::None, "", true},
};
// clang-format on
// clang-format off
constexpr Measure kProportionsObserved[] = {
    {"OR", "escalc PLO minus logit(expected)", "OR", Back::Exp, "OR", false},
    {"RR", "escalc PLN minus ln(expected)", "RR", Back::Exp, "RR", false},
    {"RD", "escalc PR minus expected", "difference", Back::None, "", true},
};
// clang-format on
// clang-format off
constexpr Measure kAlphasIndependent[] = {
    {"ABT", "difference of two escalc ABT (Bonett 2002)", "(1 - a1)/(1 - a2)", Back::ExpNeg,
     "(1 - a1)/(1 - a2)", false},
    {"AHW", "difference of two escalc AHW (Hakstian & Whalen 1976)", "AHW", Back::None, "", false},
};
// clang-format on
// clang-format off
constexpr Measure kAlphasRelated[] = {
    {"ABT", "ABT difference with the variance of Feldt's (1980) t; no escalc measure",
     "(1 - a1)/(1 - a2)", Back::ExpNeg, "(1 - a1)/(1 - a2)", false},
};
// clang-format on
// clang-format off
constexpr Measure kAucs[] = {
    {"AUCD", "AUC1 - AUC2 with the page's SE (Hanley & McNeil 1983); no escalc measure",
     "AUC1 - AUC2", Back::None, "", true},
};
// clang-format on

// A study's effect or the reason it has none.
struct Effect {
    // Builds a usable effect: an empty refusal is what marks the effect as computed, and finish
    // checks that before it looks at yi and vi.
    Effect(double y, double v) : yi(y), vi(v) {}
    double yi = 0, vi = 0;
    // Points at text that outlives the effect, either a literal or a calc::reason value, so finish
    // can copy it into a Refusal.
    std::string_view refusal;  // a condition of the measure that fails
};

// The zero yi and vi are never used, because finish returns the refusal before it reads them.
Effect refuse(std::string_view why) {
    Effect e(0, 0);
    e.refusal = why;
    return e;
}

// Turns counts into doubles so that terms such as 1 / n1 divide in floating point rather than in
// integers.
double count(std::int64_t n) { return static_cast<double>(n); }
double sq(double x) { return x * x; }

// ---- Means ----

Effect meansIndependent(const Measure& m, const calc::MeansIndependentInputs& in) {
    // Negative SDs are refused for every measure. A single zero SD passes, because the other
    // sample still gives a positive variance.
    if (in.sd1 < 0 || in.sd2 < 0) return refuse(calc::reason::negativeSd);
    if (in.sd1 == 0 && in.sd2 == 0) return refuse(calc::reason::bothSdZero);
    const double n1 = count(in.n1), n2 = count(in.n2);
    // Example: m1 = 10, m2 = 8, sd1 = 2, sd2 = 3, n1 = n2 = 10 gives yi = 2 and vi = 0.4 + 0.9 =
    // 1.3.
    if (m.code == "MD") return {in.m1 - in.m2, sq(in.sd1) / n1 + sq(in.sd2) / n2};
    // The log of the ratio of means, with a delta-method variance. Both means must be positive, or
    // the log and the division by m² fail.
    if (m.code == "ROM") {
        if (!(in.m1 > 0 && in.m2 > 0)) return refuse("ROM needs two positive means");
        return {std::log(in.m1 / in.m2),
                sq(in.sd1) / (n1 * sq(in.m1)) + sq(in.sd2) / (n2 * sq(in.m2))};
    }
    // Any code other than MD or ROM reaches here and is treated as SMD. calc::hedgesJ is given the
    // pooled df, n1 + n2 - 2.
    const double df = n1 + n2 - 2;
    const double g = calc::hedgesJ(df) * (in.m1 - in.m2) / std::sqrt(calc::pooledVariance(in));
    // Example: n1 = n2 = 10 and g = 0.5 give vi = 0.1 + 0.1 + 0.25 / 40 = 0.20625.
    return {g, 1 / n1 + 1 / n2 + sq(g) / (2 * (n1 + n2))};
}

Effect meansRelated(const Measure& m, const calc::MeansRelatedInputs& in) {
    if (in.sd1 < 0 || in.sd2 < 0) return refuse(calc::reason::negativeSd);
    const double sdD2 = calc::differenceVariance(in);
    // The negated test also refuses a NaN difference variance, not just zero or negative ones.
    if (!(sdD2 > 0)) return refuse(calc::reason::differenceSdZero);
    const double n = count(in.n);
    // MC and ROMC return before the n < 3 check, so only the standardized measures need Hedges' df
    // of at least 2.
    if (m.code == "MC") return {in.m1 - in.m2, sdD2 / n};
    if (m.code == "ROMC") {
        if (!(in.m1 > 0 && in.m2 > 0)) return refuse("ROMC needs two positive means");
        // The last term subtracts the covariance of the two log means through r. For a large r
        // this can make vi zero or negative, and finish then refuses it.
        return {std::log(in.m1 / in.m2), sq(in.sd1) / (n * sq(in.m1)) +
                                             sq(in.sd2) / (n * sq(in.m2)) -
                                             2 * in.r * in.sd1 * in.sd2 / (n * in.m1 * in.m2)};
    }
    // The standardized measures use df = n - 1, so n must be at least 3 for that df to be 2 or
    // more.
    if (in.n < 3) return refuse(calc::reason::hedgesDf);
    const double j = calc::hedgesJ(n - 1);
    if (m.code == "SMCC") {
        // SMCC standardizes by the SD of the differences, so it does not need sd1.
        const double g = j * (in.m1 - in.m2) / std::sqrt(sdD2);
        return {g, 1 / n + sq(g) / (2 * n)};
    }
    // SMCR and SMCRH both divide the difference by sd1 alone, so only they need sd1 to be
    // non-zero.
    if (in.sd1 == 0) return refuse("the standard deviation of sample 1 is 0");
    const double g = j * (in.m1 - in.m2) / in.sd1;
    if (m.code == "SMCR") return {g, 2 * (1 - in.r) / n + sq(g) / (2 * n)};
    // Every remaining code is SMCRH. Its variance scales by j² and uses n - 1 in place of n.
    return {g, sq(j) * (sdD2 / (sq(in.sd1) * (n - 1)) + sq(g) / (2 * (n - 1)))};  // SMCRH
}

Effect meansSample(const Measure& m, const calc::MeansSampleInputs& in) {
    if (in.sd < 0) return refuse(calc::reason::negativeSd);
    if (in.sd == 0) return refuse(calc::reason::sdZero);
    const double n = count(in.n);
    // MN is the raw difference from the population mean and needs no df, so it returns before the
    // n < 3 check.
    if (m.code == "MN") return {in.mean - in.popMean, sq(in.sd) / n};
    if (in.n < 3) return refuse(calc::reason::hedgesDf);
    const double g = calc::hedgesJ(n - 1) * (in.mean - in.popMean) / in.sd;
    return {g, 1 / n + sq(g) / (2 * n)};
}

// ---- Variances, correlations ----

Effect variancesIndependent(const Measure&, const calc::VariancesIndependentInputs& in) {
    if (!(in.var1 > 0 && in.var2 > 0)) return refuse(calc::reason::variancesPositive);
    // a and b are each 1 / (2(n - 1)). Example: var1 = 4, var2 = 1, n1 = n2 = 11 give a = b =
    // 0.05, so yi = 0.5·ln 4 ≈ 0.693 and vi = 0.1.
    const double a = 1 / (2 * (count(in.n1) - 1)), b = 1 / (2 * (count(in.n2) - 1));
    // Half the log variance ratio is the log SD ratio. Adding a - b corrects its small-sample
    // bias. Back::Exp2 maps yi back to the variance ratio.
    return {0.5 * std::log(in.var1 / in.var2) + a - b, a + b};
}

Effect variancesRelated(const Measure&, const calc::VariancesRelatedInputs& in) {
    if (!(in.var1 > 0 && in.var2 > 0)) return refuse(calc::reason::variancesPositive);
    // With |r| ≥ 1 the variance (1 - r²)/(n - 1) would be zero or negative, so such r values are
    // refused before computing.
    if (std::fabs(in.r) >= 1) return refuse(calc::reason::perfectR);
    return {0.5 * std::log(in.var1 / in.var2), (1 - sq(in.r)) / (count(in.n) - 1)};
}

Effect correlationsIndependent(const Measure& m, const calc::CorrelationsIndependentInputs& in) {
    const double n1 = count(in.n1), n2 = count(in.n2);
    // CORD is the raw r difference, with (1 - r²)²/(n - 1) for each sample.
    if (m.code == "CORD")
        return {in.r1 - in.r2, sq(1 - sq(in.r1)) / (n1 - 1) + sq(1 - sq(in.r2)) / (n2 - 1)};
    // Any other code is treated as ZCORD: the difference of Fisher z values. A sample with n = 3
    // gives 1/0 here, and finish refuses the infinite result.
    return {std::atanh(in.r1) - std::atanh(in.r2), 1 / (n1 - 3) + 1 / (n2 - 3)};
}

Effect correlationsRelated(const Measure& m, const calc::CorrelationsRelatedInputs& in) {
    // The three correlations must form a matrix with a positive determinant. The negated test also
    // refuses NaN.
    if (!(calc::correlationDeterminant(in) > 0)) return refuse(calc::reason::determinant);
    const double rab = in.rab, rbc = in.rbc, rac = in.rac, n = count(in.n);
    // psi is the covariance term between rab and rbc, which share variable b. Both measures below
    // subtract it, doubled, from the sum of the separate variances.
    const double psi =
        rac * (1 - sq(rab) - sq(rbc)) - 0.5 * rab * rbc * (1 - sq(rab) - sq(rbc) - sq(rac));
    if (m.code == "CORD")
        return {rab - rbc, (sq(1 - sq(rab)) + sq(1 - sq(rbc)) - 2 * psi) / (n - 1)};
    // c turns psi into the correlation of the two Fisher z values, which gives the z-difference
    // variance (2 - 2c)/(n - 3).
    const double c = psi / ((1 - sq(rab)) * (1 - sq(rbc)));
    return {std::atanh(rab) - std::atanh(rbc), (2 - 2 * c) / (n - 3)};
}

// ---- Alphas, AUCs ----

Effect alphasIndependent(const Measure& m, const calc::AlphasIndependentInputs& in,
                         std::optional<std::int64_t> k1, std::optional<std::int64_t> k2) {
    const double n1 = count(in.n1), n2 = count(in.n2);
    if (m.code == "AHW") {
        // Each sample's variance is scaled by k/(k - 1) when its item count k is known. Without k
        // the factor is 1.
        const auto part = [](double a, double n, std::optional<std::int64_t> k) {
            const double f = k ? count(*k) / (count(*k) - 1) : 1.0;
            return f * 18 * (n - 1) * std::pow(1 - a, 2.0 / 3) / sq(9 * n - 11);
        };
        // AHW uses the cube root of 1 - alpha. The order cbrt(1 - a2) - cbrt(1 - a1) makes the
        // value positive when a1 > a2.
        return {std::cbrt(1 - in.a2) - std::cbrt(1 - in.a1),
                part(in.a1, n1, k1) + part(in.a2, n2, k2)};
    }
    // ABT divides by n - 2, so both samples need n ≥ 3. AHW returns before this check.
    if (in.n1 < 3 || in.n2 < 3) return refuse(calc::reason::noDf);
    const auto part = [](double n, std::optional<std::int64_t> k) {
        const double f = k ? count(*k) / (count(*k) - 1) : 1.0;
        return f * 2 / (n - 2);
    };
    // yi = ln((1 - a2)/(1 - a1)), and Back::ExpNeg reports exp(-yi). Example: a1 = 0.9 and a2 =
    // 0.8 give yi = ln 2 ≈ 0.693, which reports as 0.1 / 0.2 = 0.5.
    return {-std::log1p(-in.a1) + std::log1p(-in.a2), part(n1, k1) + part(n2, k2)};
}

Effect alphasRelated(const Measure&, const calc::AlphasRelatedInputs& in) {
    if (in.n < 3) return refuse(calc::reason::noDf);
    // The same ABT value as the independent case, with the variance reduced by the correlation r
    // between the two alphas.
    return {-std::log1p(-in.a1) + std::log1p(-in.a2), 4 * (1 - sq(in.r)) / (count(in.n) - 2)};
}

Effect aucs(const Measure&, const calc::AucsInputs& in) {
    // Nothing is refused here. If r makes the variance zero or negative, finish refuses the study
    // instead.
    return {in.auc1 - in.auc2, sq(in.se1) + sq(in.se2) - 2 * in.r * in.se1 * in.se2};
}

// ---- Proportions ----

// Counts a of n1 and c of n2 (Observed-Expected: a of n1 alone), corrected
// as escalc's default corrects a table with a zero cell.
struct Table {
    // In the Observed-Expected form only a and n1 are used. That form applies its own correction
    // in readProportionsObserved rather than building a Table.
    double a, n1, c, n2;
    bool corrected = false;
};

Table correctedTable(double a, double n1, double c, double n2) {
    // A zero or full cell in either group corrects the whole table: each count gains 0.5 and each
    // N gains 1, so every cell of both rows gains 0.5. Example: a = 0, n1 = 10, c = 3, n2 = 10
    // become 0.5, 11, 3.5, 11.
    if (a == 0 || a == n1 || c == 0 || c == n2) return {a + 0.5, n1 + 1, c + 0.5, n2 + 1, true};
    return {a, n1, c, n2};
}

Effect proportionsIndependent(const Measure& m, const Table& t) {
    // b and d are the non-event counts, which the odds ratio needs.
    const double b = t.n1 - t.a, d = t.n2 - t.c;
    // The log risk ratio with its usual variance, taken on the corrected counts when a correction
    // was made.
    if (m.code == "RR")
        return {std::log((t.a / t.n1) / (t.c / t.n2)), 1 / t.a - 1 / t.n1 + 1 / t.c - 1 / t.n2};
    if (m.code == "RD") {
        const double q1 = t.a / t.n1, q2 = t.c / t.n2;
        // RD is also computed on the corrected table, so a corrected study's difference is
        // slightly pulled away from 0 or 1.
        return {q1 - q2, q1 * (1 - q1) / t.n1 + q2 * (1 - q2) / t.n2};
    }
    // Any other code is treated as OR. Example: a = 5, n1 = 10, c = 2, n2 = 10 give b = 5, d = 8,
    // OR = 40/10 = 4, yi ≈ 1.386 and vi = 0.2 + 0.2 + 0.5 + 0.125 = 1.025.
    return {std::log(t.a * d / (b * t.c)), 1 / t.a + 1 / b + 1 / t.c + 1 / d};
}

Effect proportionsObserved(const Measure& m, double a, double n, double expected) {
    const double q = a / n;
    // The expected proportion is treated as a known constant, so only the observed count adds to
    // the variance.
    if (m.code == "RR") return {std::log(q) - std::log(expected), 1 / a - 1 / n};
    if (m.code == "RD") return {q - expected, q * (1 - q) / n};
    // Any other code is treated as OR: observed logit minus expected logit, with variance 1/a +
    // 1/(n - a).
    return {std::log(q / (1 - q)) - std::log(expected / (1 - expected)), 1 / a + 1 / (n - a)};
}

// The count that a typed proportion stands for, or p x N as it stands.
std::pair<double, std::optional<double>> takenBack(double p, std::int64_t n, int decimals) {
    // When calc::casesOf yields a whole count, it serves as both the event count and the count
    // reported for the study.
    if (const auto k = calc::casesOf(p, n, decimals)) return {count(*k), count(*k)};
    // Otherwise the fractional p·N is used for the effect, and no count is reported.
    return {p * count(n), std::nullopt};
}

using Outcome = std::variant<Refusal, Study>;

Outcome finish(Study study, const Effect& e) {
    // A measure's own refusal takes precedence over the generic message below.
    if (!e.refusal.empty()) return Refusal{std::string(e.refusal), {}};
    // This catches any infinite or NaN result, such as a division by zero from a small n, and any
    // variance that is not positive.
    if (!std::isfinite(e.yi) || !std::isfinite(e.vi) || !(e.vi > 0))
        return Refusal{"the effect size or its sampling variance cannot be computed", {}};
    study.yi = e.yi;
    study.vi = e.vi;
    return study;
}

template <typename In>
const In* inputs(const Read<In>& read, Refusal& refusal) {
    if (const auto* r = std::get_if<Refusal>(&read)) {
        refusal = *r;
        return nullptr;
    }
    return &std::get<In>(read);
}

Outcome readProportionsIndependent(const Measure& m, const StudyText& text, Entries entries,
                                   Study study) {
    namespace f = fields::proportions;
    // Proportions form: the calc reader checks the typed proportions and Ns as the page does.
    if (!text.counts) {
        Refusal refusal;
        const auto read = calc::readProportionsIndependent(entries);
        const auto* in = inputs(read, refusal);
        if (!in) return refusal;
        const auto [a, k1] = takenBack(in->p1, in->n1, in->p1Decimals);
        const auto [c, k2] = takenBack(in->p2, in->n2, in->p2Decimals);
        // The counts are left empty when a proportion did not map to a whole count.
        study.count1 = k1;
        study.count2 = k2;
        const Table t = correctedTable(a, count(in->n1), c, count(in->n2));
        study.corrected = t.corrected;
        return finish(std::move(study), proportionsIndependent(m, t));
    }
    // The counts form: the page's order with the events in the place of the
    // proportions.
    entries.set(kEvents1, text.events1);
    entries.set(kEvents2, text.events2);
    calc::Checks checks(entries);
    checks.filled(kEvents1, "Please enter the number of events of the 1st sample")
        .filled(kEvents2, "Please enter the number of events of the 2nd sample")
        .filled(f::n1, "Please enter the N of the 1st sample")
        .filled(f::n2, "Please enter the N of the 2nd sample");
    // It stops here because the counts below are parsed only after every field is known to be
    // filled.
    if (checks.failed()) return checks.refusal();
    const std::int64_t a = readCount(text.events1), c = readCount(text.events2);
    const std::int64_t n1 = readCount(entries.text(f::n1)), n2 = readCount(entries.text(f::n2));
    // The event range uses each sample's own parsed N, so both Ns are read before any range check.
    checks.withinN(n1, 2, 9999, "N for each sample must range from 2-9999", f::n1)
        .withinN(n2, 2, 9999, "N for each sample must range from 2-9999", f::n2)
        .within(a, 0, n1, "events for each sample must range from 0 to its N", kEvents1)
        .within(c, 0, n2, "events for each sample must range from 0 to its N", kEvents2);
    if (checks.failed()) return checks.refusal();
    study.count1 = count(a);
    study.count2 = count(c);
    // The same correction as the proportions form, applied to the exact typed counts.
    const Table t = correctedTable(count(a), count(n1), count(c), count(n2));
    study.corrected = t.corrected;
    return finish(std::move(study), proportionsIndependent(m, t));
}

Outcome readProportionsObserved(const Measure& m, const StudyText& text, Entries entries,
                                Study study) {
    namespace f = fields::proportions;
    // Both branches fill a, n and expected, so the correction and the effect code below are
    // shared.
    double a = 0, n = 0, expected = 0;
    if (!text.counts) {
        Refusal refusal;
        const auto read = calc::readProportionsObserved(entries);
        const auto* in = inputs(read, refusal);
        if (!in) return refusal;
        // given is empty when the observed proportion is not a whole count of n.
        const auto [k, given] = takenBack(in->observed, in->n, in->observedDecimals);
        study.count1 = given;
        a = k;
        n = count(in->n);
        expected = in->expected;
    } else {
        entries.set(kEvents, text.events1);
        calc::Checks checks(entries);
        checks.filled(kEvents, "Please enter the number of observed events")
            .filled(f::p2, "Please enter the Expected proportion")
            .filled(f::n1, "Please enter the total N of the observed proportion");
        if (checks.failed()) return checks.refusal();
        const std::int64_t events = readCount(text.events1);
        const std::int64_t total = readCount(entries.text(f::n1));
        expected = readNumber(entries.text(f::p2));
        // Keeping the expected proportion strictly inside (0, 1) keeps its log and logit finite.
        checks.withinN(total, 2, 9999, "N for observed proportion must range from 2-9999", f::n1)
            .within(events, 0, total, "observed events must range from 0 to N", kEvents)
            .within(expected, 0.0001, 0.9999, "expected proportion must range from .0001 to .9999",
                    f::p2);
        if (checks.failed()) return checks.refusal();
        study.count1 = count(events);
        a = count(events);
        n = count(total);
    }
    // A zero or full count adds 0.5 events and one case in both forms. Example: 0 of 20 becomes
    // 0.5 of 21.
    if (a == 0 || a == n) {
        a += 0.5;
        n += 1;
        study.corrected = true;
    }
    return finish(std::move(study), proportionsObserved(m, a, n, expected));
}

template <typename In, typename EffectFn>
Outcome readWith(Read<In> (*read)(const Entries&), const Entries& entries, Study study,
                 const Measure& m, EffectFn effect) {
    Refusal refusal;
    const auto r = read(entries);
    const auto* in = inputs(r, refusal);
    if (!in) return refusal;
    return finish(std::move(study), effect(m, *in));
}

// The measures and the study reading of each variant, keyed by the
// variant's own entry point.
struct PoolVariant {
    // Used only to identify the variant. The is function compares its detailed member.
    const calc::VariantFunctions* functions;
    // The first measure in this span is the default when a file asks for none.
    std::span<const Measure> measures;
    // Extra study-file columns, empty by default. Proportions variants pair each event column, by
    // index, with a proportion option name. The alphas variant sets only its items flag.
    StudyColumns columns = {};
};

// These are kept in the same order as kTwoProportions, because index i of one pairs with index i
// of the other.
constexpr std::string_view kTwoEvents[] = {kEvents1, kEvents2};
constexpr std::string_view kOneEvents[] = {kEvents};
constexpr std::string_view kTwoProportions[] = {"p1", "p2"};
constexpr std::string_view kObserved[] = {"observed"};

// clang-format off
const PoolVariant kPoolVariants[] = {
    {&calc::meansIndependent, kMeansIndependent},
    {&calc::meansRelated, kMeansRelated},
    {&calc::meansSamplePopulation, kMeansSample},
    {&calc::variancesIndependent, kVariancesIndependent},
    {&calc::variancesRelated, kVariancesRelated},
    {&calc::correlationsIndependent, kCorrelationsIndependent},
    {&calc::correlationsRelated, kCorrelationsRelated},
    {&calc::proportionsIndependent, kProportionsIndependent, {kTwoEvents, kTwoProportions}},
    {&calc::proportionsObservedExpected, kProportionsObserved, {kOneEvents, kObserved}},
    {&calc::alphasIndependent, kAlphasIndependent, {{}, {}, true}},
    {&calc::alphasRelated, kAlphasRelated},
    {&calc::aucsIndependent, kAucs},
    {&calc::aucsRelated, kAucs},
};
// clang-format on

bool is(const Variant& v, const calc::VariantFunctions& f) { return v.detailed == f.detailed; }

// A case-insensitive ASCII compare. Each char is cast to unsigned char because std::toupper is
// undefined for negative values.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Linear search. A variant not listed in kPoolVariants has no measures and gets an empty span.
std::span<const Measure> measuresOf(const Variant& variant) {
    for (const auto& p : kPoolVariants)
        if (is(variant, *p.functions)) return p.measures;
    return {};
}

StudyColumns studyColumns(const Variant& variant) {
    for (const auto& p : kPoolVariants)
        if (is(variant, *p.functions)) return p.columns;
    return {};
}

// The match ignores case, so "smd" finds SMD. It returns null when nothing matches, including for
// an unknown variant.
const Measure* findMeasure(const Variant& variant, std::string_view code) {
    for (const Measure& m : measuresOf(variant))
        if (sameWord(m.code, code)) return &m;
    return nullptr;
}

std::string measureList(const Variant& variant) {
    const auto all = measuresOf(variant);
    std::string list;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Every code but the first is preceded by a separator, and the last by " and ". For the
        // independent means measures this gives "SMD, MD and ROM".
        if (i > 0) list += i + 1 == all.size() ? " and " : ", ";
        list += all[i].code;
    }
    return list;
}

std::string_view methodName(Method method) {
    // The method's enum value is the index into this array, so the names must stay in the enum's
    // order.
    constexpr std::string_view names[] = {"FE", "DL", "REML", "PM", "HE", "SJ", "ML", "EB"};
    return names[static_cast<int>(method)];
}

std::optional<Method> findMethod(std::string_view text) {
    // EE and CE are accepted as other names for FE. The loop then tries every name up to EB,
    // ignoring case, so "reml" finds REML.
    if (sameWord(text, "EE") || sameWord(text, "CE")) return Method::FE;
    for (int i = 0; i <= static_cast<int>(Method::EB); ++i)
        if (sameWord(text, methodName(static_cast<Method>(i)))) return static_cast<Method>(i);
    return std::nullopt;
}

std::variant<Refusal, Study> readStudy(const Variant& variant, const Measure& m,
                                       const StudyText& text) {
    // A copy, so that widenN and the event entries added later leave the caller's text unchanged.
    Entries entries = text.entries;
    entries.widenN(kLargestN);
    Study study;
    study.label = text.label;
    using namespace calc;
    // The variants are tested in turn, and the first match reads the study.
    if (is(variant, calc::meansIndependent))
        return readWith(&readMeansIndependent, entries, std::move(study), m, meansIndependent);
    if (is(variant, calc::meansRelated))
        return readWith(&readMeansRelated, entries, std::move(study), m, pool::meansRelated);
    if (is(variant, calc::meansSamplePopulation))
        return readWith(&readMeansSample, entries, std::move(study), m, meansSample);
    if (is(variant, calc::variancesIndependent))
        return readWith(&readVariancesIndependent, entries, std::move(study), m,
                        pool::variancesIndependent);
    if (is(variant, calc::variancesRelated))
        return readWith(&readVariancesRelated, entries, std::move(study), m,
                        pool::variancesRelated);
    if (is(variant, calc::correlationsIndependent))
        return readWith(&readCorrelationsIndependent, entries, std::move(study), m,
                        pool::correlationsIndependent);
    if (is(variant, calc::correlationsRelated))
        return readWith(&readCorrelationsRelated, entries, std::move(study), m,
                        pool::correlationsRelated);
    // The proportions variants need the whole StudyText, because their counts form reads events
    // columns that are not entries.
    if (is(variant, calc::proportionsIndependent))
        return pool::readProportionsIndependent(m, text, entries, std::move(study));
    if (is(variant, calc::proportionsObservedExpected))
        return pool::readProportionsObserved(m, text, entries, std::move(study));
    if (is(variant, calc::alphasIndependent)) {
        Refusal refusal;
        const auto r = readAlphasIndependent(entries);
        const auto* in = inputs(r, refusal);
        if (!in) return refusal;
        // Item counts come from their own columns and are read even when alphas failed, because
        // the effect is computed with whatever k they give.
        const ItemsCount k1 = readItems(text.items1), k2 = readItems(text.items2);
        Effect e = pool::alphasIndependent(m, *in, k1.k, k2.k);
        // The measure's own refusal wins. Otherwise an invalid item count is refused, naming
        // items1 when it is the invalid one and items2 otherwise.
        if (e.refusal.empty() && (!k1.valid || !k2.valid))
            return Refusal{std::string(reason::items), std::string(k1.valid ? kItems2 : kItems1)};
        study.items1 = k1.k;
        study.items2 = k2.k;
        return finish(std::move(study), e);
    }
    if (is(variant, calc::alphasRelated))
        return readWith(&readAlphasRelated, entries, std::move(study), m, pool::alphasRelated);
    if (is(variant, calc::aucsRelated))
        return readWith(&readAucsRelated, entries, std::move(study), m, aucs);
    // Any variant not matched above is read as independent AUCs.
    return readWith(&readAucsIndependent, entries, std::move(study), m, aucs);
}

}  // namespace brevant::pool
