/*
 * Builds the planning table: one row per variant, joining the variant's option list, the shape of
 * its sample sizes, its least size, a reader that checks the page's texts into PlanInputs, a power
 * adapter, an exact binomial power where there is one, the effect under no effect, the ends of the
 * effect search and a writer of the method line. rowOf finds a row by the variant's position in
 * allVariants(), so kRows must keep the record's order and count. sizesFor turns the one searched
 * size n1 into every size of a shape, and smallestN1 gives the first n1 whose derived sizes all
 * reach the row's least size.
 */
#include "PlanRows.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "DetailsCommon.h"
#include "NumberText.h"
#include "Variants.h"

namespace brevant::plan {
namespace {

// ---- Option lists ------------------------------------------------------------

constexpr unsigned kNP = kModeN | kModePower, kPE = kModePower | kModeEffect,
                   kAll = kModeN | kModePower | kModeEffect;

// A figure of the effect, prefilled from the page's option of its name.
constexpr ModedOption effectOption(std::string_view name, std::string_view meaning, unsigned modes,
                                   bool required = true, int alternative = 0,
                                   FromPage from = FromPage::SameName) {
    // The braces fill the option's fields by position: name, meaning, role Effect, whether it is
    // required, its alternative group, an empty default text, the Decimal text kind, then the
    // remaining fields and the page source. The order here must match the field order of the
    // option type.
    return {{name,
             meaning,
             OptionRole::Effect,
             required,
             alternative,
             "",
             TextKind::Decimal,
             {},
             "",
             false,
             from},
            modes};
}
// An alternative of the effect (one of two ways of giving it), modes n and power.
constexpr ModedOption alternativeOption(std::string_view name, std::string_view meaning,
                                        int alternative, FromPage from = FromPage::SameName) {
    // Never required. Alternative 1 is the direct effect and alternative 2 is its parts, so either
    // set alone is enough. Like the other alternatives, it is asked only in modes n and power.
    return effectOption(name, meaning, kNP, false, alternative, from);
}
// A sample size, given in modes power and effect.
constexpr ModedOption sizeOption(std::string_view name, std::string_view meaning) {
    // Required and read as a Count. It is present in modes power and effect only, because in mode
    // n the size is the result.
    return {{name,
             meaning,
             OptionRole::Size,
             true,
             0,
             "",
             TextKind::Count,
             {},
             "",
             false,
             FromPage::SameName},
            kPE};
}
// An optional setting with default text "1", offered in mode n only. There sizesFor derives each
// negative count from the searched positive count, for example pos 40 with negPerPos 2.5 gives neg
// 100.
constexpr ModedOption negPerPosOption{{setting::negPerPos,
                                       "negative cases per positive case, .01 to 100",
                                       OptionRole::Setting,
                                       false,
                                       0,
                                       "1",
                                       TextKind::Decimal,
                                       {},
                                       "Negatives per positive"},
                                      kModeN};

// clang-format off
constexpr ModedOption kMeansIndependent[] = {
    alternativeOption("d", "Cohen's d, (m1 - m2)/sd", 1),
    alternativeOption("m1", "mean of group 1", 2),
    alternativeOption("m2", "mean of group 2", 2),
    alternativeOption("sd", "common standard deviation", 2, FromPage::PooledSd),
    sizeOption("n1", "N of sample 1"),
    sizeOption("n2", "N of sample 2"),
};
// clang-format on
// clang-format off
constexpr ModedOption kMeansRelated[] = {
    alternativeOption("dz", "Cohen's dz, the mean difference over the SD of the differences", 1),
    alternativeOption("m1", "mean of measure 1", 2),
    alternativeOption("sd1", "standard deviation of measure 1", 2),
    alternativeOption("m2", "mean of measure 2", 2),
    alternativeOption("sd2", "standard deviation of measure 2", 2),
    alternativeOption("r", "correlation between the two measures", 2),
    sizeOption("n", "N, the number of pairs"),
};
// clang-format on
// clang-format off
constexpr ModedOption kMeansSamplePopulation[] = {
    alternativeOption("d", "Cohen's d, (mean - pop-mean)/sd", 1),
    alternativeOption("mean", "mean of the sample", 2),
    alternativeOption("pop-mean", "mean of the population", 2),
    alternativeOption("sd", "standard deviation", 2),
    sizeOption("n", "N of the sample"),
};
// clang-format on
// clang-format off
constexpr ModedOption kVariancesIndependent[] = {
    effectOption("var1", "variance of population 1", kNP),
    effectOption("var2", "variance of population 2", kNP),
    sizeOption("n1", "N of sample 1"),
    sizeOption("n2", "N of sample 2"),
};
// clang-format on
// clang-format off
constexpr ModedOption kVariancesRelated[] = {
    effectOption("var1", "variance of the first measure", kNP),
    effectOption("var2", "variance of the second measure", kNP),
    effectOption("r", "correlation between the two measures", kAll),
    sizeOption("n", "N of the sample"),
};
// clang-format on
// clang-format off
constexpr ModedOption kCorrelationsIndependent[] = {
    effectOption("r1", "correlation in population 1", kNP),
    effectOption("r2", "correlation in population 2", kAll),
    sizeOption("n1", "N of sample 1"),
    sizeOption("n2", "N of sample 2"),
};
// clang-format on
// clang-format off
constexpr ModedOption kCorrelationsRelated[] = {
    effectOption("rab", "correlation of variables a and b", kNP),
    effectOption("rbc", "correlation of variables b and c", kAll),
    effectOption("rac", "correlation of variables a and c", kAll),
    sizeOption("n", "N of the sample"),
};
// clang-format on
// clang-format off
constexpr ModedOption kProportionsIndependent[] = {
    effectOption("p1", "proportion in population 1", kNP),
    effectOption("p2", "proportion in population 2", kAll),
    sizeOption("n1", "N of sample 1"),
    sizeOption("n2", "N of sample 2"),
};
// clang-format on
// clang-format off
constexpr ModedOption kProportionsObservedExpected[] = {
    effectOption("observed", "true proportion", kNP),
    effectOption("expected", "expected proportion (the null value)", kAll),
    sizeOption("n", "N of the sample"),
};
// clang-format on
// clang-format off
constexpr ModedOption kAlphasIndependent[] = {
    effectOption("a1", "coefficient alpha of test 1", kNP),
    effectOption("a2", "coefficient alpha of test 2", kAll),
    {{setting::items1, "number of items of test 1, 2-9999 (empty: many)", OptionRole::Setting,
      false, 0, "", TextKind::Items, {}, "Items of test 1"},
     kAll},
    {{setting::items2, "number of items of test 2, 2-9999 (empty: many)", OptionRole::Setting,
      false, 0, "", TextKind::Items, {}, "Items of test 2"},
     kAll},
    sizeOption("n1", "N of sample 1"),
    sizeOption("n2", "N of sample 2"),
};
// clang-format on
// clang-format off
constexpr ModedOption kAlphasRelated[] = {
    effectOption("a1", "coefficient alpha of test 1", kNP),
    effectOption("a2", "coefficient alpha of test 2", kAll),
    effectOption("r", "correlation between the two total scores", kAll),
    sizeOption("n", "N of the sample"),
};
// clang-format on
// clang-format off
constexpr ModedOption kAucsIndependent[] = {
    effectOption("auc1", "area under the curve of study 1", kNP),
    effectOption("auc2", "area under the curve of study 2", kAll),
    negPerPosOption,
    sizeOption("pos1", "positive cases of study 1"),
    sizeOption("neg1", "negative cases of study 1"),
    sizeOption("pos2", "positive cases of study 2"),
    sizeOption("neg2", "negative cases of study 2"),
};
// clang-format on
// clang-format off
constexpr ModedOption kAucsRelated[] = {
    effectOption("auc1", "area under the curve of rating 1", kNP),
    effectOption("auc2", "area under the curve of rating 2", kAll),
    effectOption("r", "correlation between the two AUC estimates", kAll),
    negPerPosOption,
    sizeOption("pos", "positive cases"),
    sizeOption("neg", "negative cases"),
};
// clang-format on

// ---- Reading -------------------------------------------------------------------

Check refuse(std::string_view message, std::string_view option) {
    // Check is either empty (the text passed) or a refusal. The refusal carries the option's name
    // so the caller can point at the field that failed.
    return PlanRefusal{std::string(message), std::string(option)};
}
Check within(double v, double lo, double hi, std::string_view message, std::string_view option) {
    // Written as a negated conjunction so that a NaN, which fails every comparison, is refused
    // too. Both bounds are inclusive, so exactly .9999 passes.
    if (!(v >= lo && v <= hi)) return refuse(message, option);
    return std::nullopt;
}

// The full range that the plain r of two measures may take. A reader that cannot use ±1 refuses
// that case separately with its own reason.
constexpr std::string_view kRFullRange = "Correlation must range from -1.00 thru +1.00";
// Used for the searched and fixed correlations of the correlation variants, whose limits keep |r|
// below 1.
constexpr std::string_view kRSample = "r for each sample must range from -.9999 to +.9999";
constexpr std::string_view kRPlan = "the correlation must range from -.9999 to +.9999";
// readAucs checks this strictly: .5 and 1 themselves are refused, which matches the .5001 lower
// end of the AUC searches.
constexpr std::string_view kAuc = "an AUC must lie between .5 and 1";
constexpr std::string_view kAlphaRange =
    "Coefficient alpha for each test must range from .0001 to .9999";
constexpr std::string_view kPropRange = "proportion for each sample must range from .0001 to .9999";

// ---- Methods -------------------------------------------------------------------

constexpr std::string_view kNcpBeyondDoubles = "the noncentrality is beyond the largest double";

// Fills the method, df and a line of the form "name, df N, ncp X". A non-finite ncp (for example a
// huge d times sqrt(n) overflowing) leaves r.ncp unset and stores a reason instead, which the line
// then quotes. For instance d .5 with n1 = n2 = 64 gives df 126 and ncp .5 × sqrt(32), about 2.83.
void tMethod(PlanResult& r, std::string_view name, double df, double ncp) {
    r.method = std::string(name);
    r.df = df;
    // integerText truncates toward zero, so the df is expected to be whole already, as every
    // caller's df is.
    r.methodLine = r.method + ", df " + integerText(df) + ", ncp ";
    if (std::isfinite(ncp)) {
        r.ncp = ncp;
        r.methodLine += fourDecimals(ncp);
    } else {
        r.ncpReason = std::string(kNcpBeyondDoubles);
        r.methodLine += "unavailable (" + r.ncpReason + ")";
    }
}

// The plain F test reads "F(df1, df2), how". Any other name is prefixed, as in "Feldt's W, F(20,
// 30), exact", so the F reference is always visible.
void fMethod(PlanResult& r, std::string_view name, double df1, double df2, std::string_view how) {
    r.method = std::string(name);
    r.df1 = df1;
    r.df2 = df2;
    r.methodLine = (name == "F" ? std::string("F") : std::string(name) + ", F") + "(" +
                   integerText(df1) + ", " + integerText(df2) + "), " + std::string(how);
}

// Null values are the effect under no difference: 0 for d and dz, 1 for a variance ratio, and
// otherwise the fixed second figure that the reader put in fixed[0] (r2, rbc, p2, expected, a2 or
// auc2).
double zeroNull(const PlanInputs&) { return 0.0; }
double oneNull(const PlanInputs&) { return 1.0; }
double firstFixedNull(const PlanInputs& in) { return in.fixed[0]; }

// Reads a d-like effect given either directly or from its parts.
Check readMeansIndependent(const Texts& t, Mode mode, PlanInputs& in) {
    // In mode effect d is what gets solved, so nothing is read here.
    if (mode == Mode::Effect) return std::nullopt;
    // A given d wins even when m1, m2 and sd are given as well.
    if (given(t, "d")) {
        in.effect = number(t, "d");
        in.effectOption = "d";
        return std::nullopt;
    }
    // number gives 0 for a missing text, so an absent sd ends as the sdZero refusal rather than a
    // division by zero.
    const double sd = number(t, "sd");
    if (sd < 0) return refuse(calc::reason::negativeSd, "sd");
    if (sd == 0) return refuse(calc::reason::sdZero, "sd");
    // The sign is kept: m1 below m2 gives a negative d. For example m1 105, m2 100 and sd 10 give
    // .5.
    in.effect = (number(t, "m1") - number(t, "m2")) / sd;
    in.effectOption = "m1";
    return std::nullopt;
}

Check readMeansSamplePopulation(const Texts& t, Mode mode, PlanInputs& in) {
    // Same scheme as the independent reader: a given d wins, otherwise (mean - pop-mean)/sd with a
    // positive sd.
    if (mode == Mode::Effect) return std::nullopt;
    if (given(t, "d")) {
        in.effect = number(t, "d");
        in.effectOption = "d";
        return std::nullopt;
    }
    const double sd = number(t, "sd");
    if (sd < 0) return refuse(calc::reason::negativeSd, "sd");
    if (sd == 0) return refuse(calc::reason::sdZero, "sd");
    in.effect = (number(t, "mean") - number(t, "pop-mean")) / sd;
    in.effectOption = "mean";
    return std::nullopt;
}

Check readMeansRelated(const Texts& t, Mode mode, PlanInputs& in) {
    if (mode == Mode::Effect) return std::nullopt;
    if (given(t, "dz")) {
        in.effect = number(t, "dz");
        in.effectOption = "dz";
        return std::nullopt;
    }
    // Missing SDs or r read as 0. An r of 0 is simply taken as uncorrelated measures.
    const double sd1 = number(t, "sd1"), sd2 = number(t, "sd2"), r = number(t, "r");
    if (sd1 < 0) return refuse(calc::reason::negativeSd, "sd1");
    if (sd2 < 0) return refuse(calc::reason::negativeSd, "sd2");
    if (auto c = within(r, -1, 1, kRFullRange, "r")) return c;
    // The variance of the differences. For example sd1 = sd2 = 10 with r .5 gives 100 + 100 - 100
    // = 100, so dz = (m1 - m2)/10.
    const double var = sd1 * sd1 + sd2 * sd2 - 2 * r * sd1 * sd2;
    // Zero when r is 1 and the SDs are equal, or when both SDs are 0. Negative round-off and NaN
    // are refused the same way. The refusal points at sd1.
    if (!(var > 0)) return refuse(calc::reason::differenceSdZero, "sd1");
    in.effect = (number(t, "m1") - number(t, "m2")) / std::sqrt(var);
    in.effectOption = "m1";
    return std::nullopt;
}

Check readVariancesIndependent(const Texts& t, Mode mode, PlanInputs& in) {
    if (mode == Mode::Effect) return std::nullopt;
    const double v1 = number(t, "var1"), v2 = number(t, "var2");
    // The negated test also refuses NaN and missing texts, which read as 0.
    if (!(v1 > 0)) return refuse(calc::reason::variancesPositive, "var1");
    if (!(v2 > 0)) return refuse(calc::reason::variancesPositive, "var2");
    // The effect is the ratio, so var1 4 and var2 2 give 2, and the null is 1 (oneNull).
    in.effect = v1 / v2;
    in.effectOption = "var1";
    return std::nullopt;
}

Check readVariancesRelated(const Texts& t, Mode mode, PlanInputs& in) {
    // Reuses the independent reader for the ratio. In mode effect that reader returns at once, and
    // r is still read because r stays fixed in every mode.
    if (auto c = readVariancesIndependent(t, mode, in)) return c;
    const double r = number(t, "r");
    if (auto c = within(r, -1, 1, kRFullRange, "r")) return c;
    // r = ±1 passes the range check but is refused with its own reason, so the message can tell
    // "out of range" from "perfect".
    if (std::fabs(r) == 1) return refuse(calc::reason::perfectR, "r");
    in.fixed[0] = r;
    return std::nullopt;
}

Check readCorrelationsIndependent(const Texts& t, Mode mode, PlanInputs& in) {
    // r1 is the searched effect, so it is read only outside mode effect. r2 is fixed and read in
    // every mode.
    if (mode != Mode::Effect) {
        in.effect = number(t, "r1");
        in.effectOption = "r1";
        if (auto c = within(in.effect, -.9999, .9999, kRSample, "r1")) return c;
    }
    in.fixed[0] = number(t, "r2");
    return within(in.fixed[0], -.9999, .9999, kRSample, "r2");
}

// The determinant of the 3 × 3 correlation matrix. With |rab| < 1 the leading minors 1 and 1 -
// rab² are positive, so a positive determinant means the three correlations can occur together.
double determinant(double rab, double rbc, double rac) {
    return 1 - rab * rab - rbc * rbc - rac * rac + 2 * rab * rbc * rac;
}

Check readCorrelationsRelated(const Texts& t, Mode mode, PlanInputs& in) {
    if (mode != Mode::Effect) {
        in.effect = number(t, "rab");
        in.effectOption = "rab";
        if (auto c = within(in.effect, -.9999, .9999, kRSample, "rab")) return c;
    }
    const double rbc = number(t, "rbc"), rac = number(t, "rac");
    if (auto c = within(rbc, -.9999, .9999, kRSample, "rbc")) return c;
    // rac may take the full ±1 here. The determinant test below then rules out values that cannot
    // occur with rab and rbc.
    if (auto c = within(rac, -1, 1, kRFullRange, "rac")) return c;
    in.fixed = {rbc, rac};
    // In mode effect the null point rab = rbc must itself be possible.
    const double rab = mode == Mode::Effect ? rbc : in.effect;
    // The negated test also refuses a zero determinant and NaN. For example rab = rbc = .5 gives
    // half = .75, so rac must lie strictly between -.5 and 1. At rac -.5 the determinant is
    // exactly 0.
    if (!(determinant(rab, rbc, rac) > 0)) {
        // Which two cannot occur with what: rac is possible strictly between
        // rab rbc -+ sqrt((1 - rab^2)(1 - rbc^2)).
        const double half = std::sqrt((1 - rab * rab) * (1 - rbc * rbc));
        // Quotes the texts as the user typed them. In mode effect both rab and rbc are taken as
        // rbc, the point of no effect.
        const std::string given =
            mode == Mode::Effect
                ? "rab = rbc = " + t.find("rbc")->second + " (no effect)"
                : "rab " + t.find("rab")->second + " and rbc " + t.find("rbc")->second;
        return refuse("the three correlations cannot occur together: with " + given +
                          ", rac must lie between " +
                          fourDecimals(std::max(-1.0, rab * rbc - half)) + " and " +
                          fourDecimals(std::min(1.0, rab * rbc + half)),
                      "rac");
    }
    // Steiger's covariance must be below 1 both with rab and rbc replaced by their mean (the
    // pooled form) and in the unpooled form. A value of 1 or more, or NaN, is refused against rac.
    const double pooled = (rab + rbc) / 2;
    if (!(steigerCovariance(pooled, pooled, rac) < 1) || !(steigerCovariance(rab, rbc, rac) < 1))
        return refuse(calc::reason::covariance, "rac");
    return std::nullopt;
}

// Gives the effect search its ends in place of the row's ±.9999. The bounds come from the same
// interval as the refusal message, with rab in the place of rac.
void correlationsRelatedEnds(const PlanInputs& in, double& lower, double& upper) {
    // rab keeps the determinant positive between these (Steiger 1980).
    const double rbc = in.fixed[0], rac = in.fixed[1];
    const double half = std::sqrt((1 - rbc * rbc) * (1 - rac * rac));
    // Stepping 1e-9 inside keeps the determinant strictly positive at the ends themselves, so the
    // power there is computed on possible correlations.
    const double inside = 1e-9;
    // Clamped to ±.9999. For example rbc = rac = .5 gives -.5 + 1e-9 and min(.9999, 1 - 1e-9) =
    // .9999.
    lower = std::max(-.9999, rbc * rac - half + inside);
    upper = std::min(.9999, rbc * rac + half - inside);
}

Check readProportionsIndependent(const Texts& t, Mode mode, PlanInputs& in) {
    if (mode != Mode::Effect) {
        in.effect = number(t, "p1");
        in.effectOption = "p1";
        if (auto c = within(in.effect, .0001, .9999, kPropRange, "p1")) return c;
    }
    in.fixed[0] = number(t, "p2");
    if (auto c = within(in.fixed[0], .0001, .9999, kPropRange, "p2")) return c;
    // The raw difference p1 - p2, for example .6 - .4 = .2. It is set only when p1 was read, that
    // is, outside mode effect.
    if (mode != Mode::Effect) in.plainDifference = in.effect - in.fixed[0];
    return std::nullopt;
}

Check readProportionsObservedExpected(const Texts& t, Mode mode, PlanInputs& in) {
    if (mode != Mode::Effect) {
        in.effect = number(t, "observed");
        in.effectOption = "observed";
        // Same scheme as the independent proportions: observed is the searched figure, expected
        // the fixed one. Each has its own message.
        if (auto c = within(in.effect, .0001, .9999,
                            "observed proportion must range from .0001 to .9999", "observed"))
            return c;
    }
    in.fixed[0] = number(t, "expected");
    if (auto c = within(in.fixed[0], .0001, .9999,
                        "expected proportion must range from .0001 to .9999", "expected"))
        return c;
    if (mode != Mode::Effect) in.plainDifference = in.effect - in.fixed[0];
    return std::nullopt;
}

// The items of one test as the details read them: none given is no
// failure, and leaves 0 (many items).
Check readItems(const Texts& t, std::string_view name, std::int64_t& items) {
    const auto it = t.find(name);
    // No text means no failure and leaves items at whatever value it already held.
    if (it == t.end()) return std::nullopt;
    const ItemsCount count = brevant::readItems(it->second);
    // A text that gives no count, such as an empty one, is also taken as "many" and not refused.
    if (!count.k) return std::nullopt;
    items = *count.k;
    // The count is converted to double only to reuse within. Its limits are kItemsMin and
    // kItemsMax inclusive.
    return within(static_cast<double>(items), kItemsMin, kItemsMax, calc::reason::items, name);
}

Check readAlphasIndependent(const Texts& t, Mode mode, PlanInputs& in) {
    // a1 is the searched figure and is read only outside mode effect. a2 and both item counts are
    // fixed and read in every mode.
    if (mode != Mode::Effect) {
        in.effect = number(t, "a1");
        in.effectOption = "a1";
        if (auto c = within(in.effect, .0001, .9999, kAlphaRange, "a1")) return c;
    }
    in.fixed[0] = number(t, "a2");
    if (auto c = within(in.fixed[0], .0001, .9999, kAlphaRange, "a2")) return c;
    if (auto c = readItems(t, "items1", in.items1)) return c;
    return readItems(t, "items2", in.items2);
}

// Same as the independent alphas, except that the correlation of the two total scores takes the
// place of the item counts, in the open ±.9999 range.
Check readAlphasRelated(const Texts& t, Mode mode, PlanInputs& in) {
    if (mode != Mode::Effect) {
        in.effect = number(t, "a1");
        in.effectOption = "a1";
        if (auto c = within(in.effect, .0001, .9999, kAlphaRange, "a1")) return c;
    }
    in.fixed[0] = number(t, "a2");
    if (auto c = within(in.fixed[0], .0001, .9999, kAlphaRange, "a2")) return c;
    in.fixed[1] = number(t, "r");
    return within(in.fixed[1], -.9999, .9999, kRPlan, "r");
}

Check readAucs(const Texts& t, Mode mode, PlanInputs& in, bool related) {
    // Strict on both sides. NaN fails both comparisons and is refused as well.
    const auto aucOk = [](double a) { return a > .5 && a < 1; };
    if (mode != Mode::Effect) {
        in.effect = number(t, "auc1");
        in.effectOption = "auc1";
        if (!aucOk(in.effect)) return refuse(kAuc, "auc1");
    }
    in.fixed[0] = number(t, "auc2");
    if (!aucOk(in.fixed[0])) return refuse(kAuc, "auc2");
    // Only the related variant has the correlation of the two AUC estimates, stored in fixed[1].
    // The independent variant leaves fixed[1] untouched.
    if (related) {
        in.fixed[1] = number(t, "r");
        return within(in.fixed[1], -.9999, .9999, kRPlan, "r");
    }
    return std::nullopt;
}
Check readAucsIndependent(const Texts& t, Mode mode, PlanInputs& in) {
    return readAucs(t, mode, in, false);
}
Check readAucsRelated(const Texts& t, Mode mode, PlanInputs& in) {
    return readAucs(t, mode, in, true);
}

// ---- Power functions on the inputs ---------------------------------------------

double powerMI(const PlanInputs& in, double e, const Sizes& s) {
    // The adapters give every variant the same signature (inputs, effect, sizes). Each passes the
    // searched effect e first and then the fixed parts in the order its reader stored them.
    return meansIndependentPower(e, s, in.level);
}
double powerMR(const PlanInputs& in, double e, const Sizes& s) {
    return meansRelatedPower(e, s, in.level);
}
double powerMS(const PlanInputs& in, double e, const Sizes& s) {
    return meansSamplePopulationPower(e, s, in.level);
}
double powerVI(const PlanInputs& in, double e, const Sizes& s) {
    return variancesIndependentPower(e, s, in.level);
}
double powerVR(const PlanInputs& in, double e, const Sizes& s) {
    return variancesRelatedPower(e, in.fixed[0], s, in.level);
}
double powerCI(const PlanInputs& in, double e, const Sizes& s) {
    return correlationsIndependentPower(e, in.fixed[0], s, in.level);
}
double powerCR(const PlanInputs& in, double e, const Sizes& s) {
    // fixed[0] is rbc and fixed[1] is rac, as readCorrelationsRelated stores them in {rbc, rac}.
    return correlationsRelatedPower(e, in.fixed[0], in.fixed[1], s, in.level);
}
double powerPI(const PlanInputs& in, double e, const Sizes& s) {
    return proportionsIndependentPower(e, in.fixed[0], s, in.level);
}
double powerPO(const PlanInputs& in, double e, const Sizes& s) {
    return proportionsObservedExpectedPower(e, in.fixed[0], s, in.level);
}
double powerAI(const PlanInputs& in, double e, const Sizes& s) {
    // Items of 0 stand for many items, the default when none were given.
    return alphasIndependentPower(e, in.fixed[0], in.items1, in.items2, s, in.level);
}
double powerAR(const PlanInputs& in, double e, const Sizes& s) {
    return alphasRelatedPower(e, in.fixed[0], in.fixed[1], s, in.level);
}
double powerAUI(const PlanInputs& in, double e, const Sizes& s) {
    return aucsIndependentPower(e, in.fixed[0], s, in.level);
}
double powerAUR(const PlanInputs& in, double e, const Sizes& s) {
    return aucsRelatedPower(e, in.fixed[0], in.fixed[1], s, in.level);
}

// ---- Methods of each variant ----------------------------------------------------

void methodMI(const PlanInputs&, const Sizes& s, double d, PlanResult& r) {
    // Uses |d| because the reported noncentrality does not depend on the direction. For example d
    // .5 with n1 = n2 = 64 gives ncp .5 × sqrt(64·64/128) = .5 × sqrt(32), with df 126.
    const auto n1 = static_cast<double>(s.n1), n2 = static_cast<double>(s.n2);
    tMethod(r, "noncentral t", n1 + n2 - 2, std::fabs(d) * std::sqrt(n1 * n2 / (n1 + n2)));
}
void methodMR(const PlanInputs&, const Sizes& s, double d, PlanResult& r) {
    // Shared by the paired and one-sample rows: df n - 1, ncp |d|·sqrt(n). For example dz .5 with
    // n 34 gives about 2.92, with df 33.
    const auto n = static_cast<double>(s.n1);
    tMethod(r, "noncentral t", n - 1, std::fabs(d) * std::sqrt(n));
}
void methodVI(const PlanInputs&, const Sizes& s, double, PlanResult& r) {
    // One df per sample, n - 1 each. For example n1 = n2 = 21 gives "F(20, 20), exact".
    fMethod(r, "F", static_cast<double>(s.n1 - 1), static_cast<double>(s.n2 - 1), "exact");
}
void methodVR(const PlanInputs&, const Sizes& s, double, PlanResult& r) {
    r.method = "Pitman-Morgan t";
    // The Pitman-Morgan test has df n - 2 because it tests a correlation.
    r.df = static_cast<double>(s.n1 - 2);
    r.methodLine = "Pitman-Morgan t, df " + integerText(*r.df) +
                   ", exact (correlation of sums and differences)";
}
void methodCI(const PlanInputs&, const Sizes&, double, PlanResult& r) {
    // The normal approximations have neither df nor ncp, so only the method text is set, once for
    // both fields.
    r.method = r.methodLine = "Fisher z, normal approximation";
}
void methodCR(const PlanInputs&, const Sizes&, double, PlanResult& r) {
    r.method = r.methodLine = "Steiger's Z (pooled r), normal approximation";
}
void methodPI(const PlanInputs&, const Sizes&, double, PlanResult& r) {
    r.method = r.methodLine = "normal approximation (pooled null SE, unpooled alternative SE)";
}
void methodPO(const PlanInputs&, const Sizes&, double, PlanResult& r) {
    r.method = r.methodLine =
        "normal approximation (null SE at expected, alternative SE at observed)";
}
void methodAI(const PlanInputs& in, const Sizes& s, double, PlanResult& r) {
    const auto itemsText = [](std::int64_t k) {
        return k ? std::to_string(k) : std::string("many");
    };
    // "exact" when neither test gives a number of items. Otherwise it reads, for example, "exact
    // by quadrature (items 10 and many)".
    fMethod(r, "Feldt's W", static_cast<double>(s.n1 - 1), static_cast<double>(s.n2 - 1),
            in.items1 || in.items2 ? "exact by quadrature (items " + itemsText(in.items1) +
                                         " and " + itemsText(in.items2) + ")"
                                   : std::string("exact"));
}
void methodAR(const PlanInputs& in, const Sizes& s, double a1, PlanResult& r) {
    const auto n = static_cast<double>(s.n1);
    const double a2 = in.fixed[0], rr = in.fixed[1];
    // Plug-in ncp |a1 - a2|·sqrt(n - 2)/sqrt(4(1 - a1)(1 - a2)(1 - r²)). For example a1 .9, a2 .8,
    // r .5 and n 102 give 1/sqrt(.06), about 4.08, with df 100.
    tMethod(
        r, "Feldt's t, plug-in noncentral t", n - 2,
        std::fabs(a1 - a2) * std::sqrt(n - 2) / std::sqrt(4 * (1 - a1) * (1 - a2) * (1 - rr * rr)));
}
void methodAU(const PlanInputs&, const Sizes&, double, PlanResult& r) {
    r.method = r.methodLine = "Hanley-McNeil SE, Wald z";
}
double binomialPI(const PlanInputs& in, double e, const Sizes& s) {
    // Only the two proportions rows carry a binomial power. Every other row has nullptr in that
    // place.
    return proportionsIndependentBinomialPower(e, in.fixed[0], s, in.level);
}
double binomialPO(const PlanInputs& in, double e, const Sizes& s) {
    return proportionsObservedExpectedBinomialPower(e, in.fixed[0], s, in.level);
}

// ---- The rows: one a variant, in the record's order -----------------------------

// {effect name, noun, two groups, approximate, power_binomial, note}, options,
// shape, least size, reading, power, binomial power, null value, ends of the
// effect search and their words, method.
// clang-format off
const Row kRows[] = {
    // Means, Independent samples
    {{"d", "d", true, false, false,
      "Power of the pooled t test: noncentral t, exact under normality with one common SD."},
     kMeansIndependent, Shape::TwoGroups, 2, readMeansIndependent, powerMI, nullptr, zeroNull,
     1000, -1000, nullptr, "1000", "-1000", methodMI},
    // Means, Related samples
    {{"dz", "dz", false, false, false,
      "Power of the paired t test: noncentral t, exact under normality."},
     kMeansRelated, Shape::OneGroup, 2, readMeansRelated, powerMR, nullptr, zeroNull, 1000, -1000,
     nullptr, "1000", "-1000", methodMR},
    // Means, Sample/Population
    {{"d", "d", false, false, false,
      "Power of the one-sample t test: noncentral t, exact under normality."},
     kMeansSamplePopulation, Shape::OneGroup, 2, readMeansSamplePopulation, powerMS, nullptr,
     zeroNull, 1000, -1000, nullptr, "1000", "-1000", methodMR},
    // Variances, Independent samples
    {{"ratio", "variance ratio", true, false, false,
      "Power of the F test of var1/var2 under normality, exact; the effect is var1/var2."},
     kVariancesIndependent, Shape::TwoGroups, 2, readVariancesIndependent, powerVI, nullptr,
     oneNull, 1e6, 1e-6, nullptr, "1000000", ".000001", methodVI},
    // Variances, Related samples
    {{"ratio", "variance ratio", false, false, false,
      "Power of the Pitman-Morgan t test (the t test of the correlation of sums and differences, "
      "on 1 - r^2), exact by quadrature; the page's t, on 1 - |r|, differs. Mode effect solves "
      "var1/var2 with r fixed."},
     kVariancesRelated, Shape::OneGroup, 3, readVariancesRelated, powerVR, nullptr, oneNull, 1e6,
     1e-6, nullptr, "1000000", ".000001", methodVR},
    // Correlations, Independent correlations
    {{"r1", "correlation", true, true, false,
      "Power of the Fisher z test, normal approximation. Simulated over n 20-500 a group (up "
      "to 4:1), r from -.2 to .9, alpha .05 (one- or two-sided) or .01 and this figure .20-.95, "
      "the test's power was 0.030 below to 0.024 above it."},
     kCorrelationsIndependent, Shape::TwoGroups, 4, readCorrelationsIndependent, powerCI, nullptr,
     firstFixedNull, .9999, -.9999, nullptr, ".9999", "-.9999", methodCI},
    // Correlations, Related correlations
    {{"rab", "correlation", false, true, false,
      "Power of Steiger's Z (Dunn & Clark, pooled r), normal approximation for Williams's t. "
      "Simulated over n 20-500, alpha .05 (one- or two-sided) or .01 and this figure .20-.95, "
      "Williams's t rejected 0.001 less to 0.014 more often with rac up to .5, and 0.004 to "
      "0.186 more with rac .6 to .9 (0.03 or more only at n 60 or less with rac .7 or "
      "more)."},
     kCorrelationsRelated, Shape::OneGroup, 4, readCorrelationsRelated, powerCR, nullptr,
     firstFixedNull, .9999, -.9999, correlationsRelatedEnds, "its largest possible value",
     "its smallest possible value", methodCR},
    // Proportions, Independent samples
    {{"p1", "proportion", true, true, true,
      "Power of the pooled z test, normal approximation; power_binomial is the exact power of "
      "the same z under binomial sampling, over every pair of counts for which the z is "
      "defined (counts of 0 or N included, whose proportions the page does not take). "
      "Simulated over n 20-500 a group (up to 2:1), p from .05 to .9, alpha .05 (one- or "
      "two-sided) or .01 and this figure .20-.95, that power was 0.023 below to 0.034 above "
      "the normal figure."},
     kProportionsIndependent, Shape::TwoGroups, 2, readProportionsIndependent, powerPI,
     binomialPI, firstFixedNull, .9999, .0001, nullptr, ".9999", ".0001", methodPI},
    // Proportions, Observed-Expected
    {{"observed", "proportion", false, true, true,
      "Power of the score z test, normal approximation; power_binomial is its exact power under "
      "binomial sampling, over every count (0 and N included, whose proportions the page does "
      "not take). Simulated over n 20-500, proportions from .05 to .95, alpha .05 (one- or "
      "two-sided) or .01 and this figure .20-.95, that power was 0.080 below to 0.099 above "
      "the normal figure, the most with a proportion near 0 or 1."},
     kProportionsObservedExpected, Shape::OneGroup, 2, readProportionsObservedExpected, powerPO,
     binomialPO, firstFixedNull, .9999, .0001, nullptr, ".9999", ".0001", methodPO},
    // Alphas, Independent samples
    {{"a1", "alpha", true, false, false,
      "Power of Feldt's W test under Feldt's sampling model of alpha with the numbers of items "
      "(many when not given), exact by quadrature."},
     kAlphasIndependent, Shape::TwoGroups, 2, readAlphasIndependent, powerAI, nullptr,
     firstFixedNull, .9999, .0001, nullptr, ".9999", ".0001", methodAI},
    // Alphas, Related samples
    {{"a1", "alpha", false, true, false,
      "Power of Feldt's t, plug-in noncentral t, approximate. Simulated with two tests of "
      "parallel items over n 20-500, alphas .6 to .9, r .3 to .8, alpha .05 (one- or "
      "two-sided) or .01 and this figure .20-.95, the test's power was 0.065 below to 0.063 "
      "above it with 5 items a test, 0.032 below to 0.036 above with 10 and 0.021 either way "
      "with 20: mostly above at n under 100, below at n 100 and more."},
     kAlphasRelated, Shape::OneGroup, 3, readAlphasRelated, powerAR, nullptr, firstFixedNull,
     .9999, .0001, nullptr, ".9999", ".0001", methodAR},
    // AUCs, Independent samples
    {{"auc1", "AUC", true, true, false,
      "Power of the z test with Hanley & McNeil's SE, approximate; mode n solves positive cases "
      "(neg = neg-per-pos x pos). Simulated with binormal ratings over 30-200 positive and "
      "30-200 negative cases a study, AUCs .6 to .95, alpha .05 (one- or two-sided) or .01 and "
      "this figure .20-.95, the test's power was 0.069 below to 0.030 above it, the most at "
      "AUCs of .9 and more."},
     kAucsIndependent, Shape::AucsIndependent, 2, readAucsIndependent, powerAUI, nullptr,
     firstFixedNull, .9999, .5001, nullptr, ".9999", ".5001", methodAU},
    // AUCs, Related samples
    {{"auc1", "AUC", false, true, false,
      "Power of the z test with Hanley & McNeil's SE and r, the correlation of the two AUC "
      "estimates, approximate. Simulated with correlated binormal ratings over 30-200 positive "
      "and 30-200 negative cases, AUCs .6 to .95, r .3 to .7, alpha .05 (one- or two-sided) or "
      ".01 and this figure .20-.95, the test's power was 0.063 below to 0.046 above it, the "
      "most at AUCs of .9 and more."},
     kAucsRelated, Shape::AucsRelated, 2, readAucsRelated, powerAUR, nullptr, firstFixedNull,
     .9999, .5001, nullptr, ".9999", ".5001", methodAU},
};
// clang-format on

std::int64_t allocated(double factor, std::int64_t n) {
    // Rounds an allocated size up. The 1e-9 keeps a product that is meant to be whole but comes
    // out a rounding step above it from gaining one. For example 2.5 × 7 = 17.5 gives 18, and 1 ×
    // 40 gives 40.
    return static_cast<std::int64_t>(std::ceil(factor * static_cast<double>(n) - 1e-9));
}

}  // namespace

const Row& rowOf(const brevant::Variant& variant) {
    // A row count that differs from the record's variant count is a programming error. It throws
    // instead of returning a wrong row.
    const auto all = allVariants();
    if (all.size() != std::size(kRows))
        throw std::logic_error("planning has " + std::to_string(std::size(kRows)) + " rows for " +
                               std::to_string(all.size()) + " variants");
    // Matches by address, so the variant has to be an element of the record itself; an equal copy
    // throws.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (&all[i] == &variant) return kRows[i];
    throw std::logic_error("a variant that is not in the record");
}

// The descriptive part of the row, the first member of each kRows entry.
const PlanVariant& planVariant(const brevant::Variant& variant) { return rowOf(variant).info; }

// ---- Sizes -----------------------------------------------------------------------

Sizes sizesFor(const Row& row, const PlanInputs& in, std::int64_t n1) {
    // n1 is always the searched size. TwoGroups gives n2 = ratio × n1. AucsIndependent also
    // derives pos2 = ratio × pos1 and each neg = negPerPos × its pos, so ratio 1, negPerPos 2 and
    // n1 50 give {50, 100, 50, 100}.
    switch (row.shape) {
    case Shape::TwoGroups: return {n1, allocated(in.ratio, n1)};
    case Shape::OneGroup: return {n1};
    case Shape::AucsIndependent: {
        const std::int64_t pos2 = allocated(in.ratio, n1);
        return {n1, allocated(in.negPerPos, n1), pos2, allocated(in.negPerPos, pos2)};
    }
    case Shape::AucsRelated: return {n1, allocated(in.negPerPos, n1)};
    }
    // Reached only for a shape value outside the cases. It gives one size.
    return {n1};
}

// The names follow the fields n1..n4 of Sizes in order, and sizesAtLeast and sizesAtMost rely on
// their count.
std::vector<std::string_view> sizeNames(Shape shape) {
    switch (shape) {
    case Shape::TwoGroups: return {"n1", "n2"};
    case Shape::OneGroup: return {"n"};
    case Shape::AucsIndependent: return {"pos1", "neg1", "pos2", "neg2"};
    case Shape::AucsRelated: return {"pos", "neg"};
    }
    return {};
}

std::array<std::int64_t, 4> asArray(const Sizes& s) { return {s.n1, s.n2, s.n3, s.n4}; }

bool sizesAtLeast(const Row& row, const Sizes& s, std::int64_t least) {
    const auto a = asArray(s);
    const std::size_t count = sizeNames(row.shape).size();
    // Only the sizes the shape names are checked. Unused fields hold 0 and would otherwise always
    // fail a least-size test.
    return std::all_of(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count),
                       [&](std::int64_t v) { return v >= least; });
}
bool sizesAtMost(const Row& row, const Sizes& s, std::int64_t most) {
    const auto a = asArray(s);
    const std::size_t count = sizeNames(row.shape).size();
    return std::all_of(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count),
                       [&](std::int64_t v) { return v <= most; });
}

std::int64_t smallestN1(const Row& row, const PlanInputs& in) {
    // Starts at the least size and steps until the derived sizes reach it too. For example ratio
    // .5 with least size 2 rejects n1 2 (n2 = 1) and returns 3 (n2 = ceil(1.5) = 2).
    std::int64_t n1 = row.minSize;
    while (!sizesAtLeast(row, sizesFor(row, in, n1), row.minSize)) ++n1;
    return n1;
}

// ---- Texts -----------------------------------------------------------------------

std::string integerText(double v) { return std::to_string(static_cast<std::int64_t>(v)); }
// Formats through the details formatter as a Number, so plan texts match the figures shown in
// details.
std::string fourDecimals(double v) {
    return formatDetailValue(DetailField{"", ValueFormat::Number, v});
}

double number(const Texts& t, std::string_view name) {
    const auto it = t.find(name);
    // A missing text reads as 0, so readers either check given first or refuse the 0 through their
    // own range test.
    return it == t.end() ? 0.0 : readNumber(it->second);
}
// True for any present text, even an empty one. That is why a given d overrides its parts in the
// means readers.
bool given(const Texts& t, std::string_view name) { return t.find(name) != t.end(); }

}  // namespace brevant::plan
