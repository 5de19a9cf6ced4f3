/*
 * Turns a power-planning query into a result. Each test variant is one row of a table that lists
 * its options and the shape of its sample sizes. The row also holds function pointers that read
 * its effect, compute its power, give its null value and search ends, and name its method. solve()
 * finds the row and checks the given option texts against the options of the chosen mode. It then
 * refuses out-of-range settings, effects and sizes, and by mode searches the smallest N that
 * reaches the target power, computes the power at given sizes, or searches the effect that reaches
 * it. planLines() renders a result as text lines, and powerCurve() runs solve() again and samples
 * power over the effect or the first size around the answer.
 */
#include "Plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>

#include "Details.h"
#include "DetailsCommon.h"
#include "NumberText.h"
#include "PlanPower.h"

namespace brevant::plan {
namespace {

// ---- Option lists ------------------------------------------------------------

constexpr unsigned kN = 1, kP = 2, kE = 4, kNP = kN | kP, kPE = kP | kE, kAll = kN | kP | kE;

// One option of a variant. modes is a set of the kN, kP and kE bits for the solve modes that
// accept it. alternative 0 puts it in no group, while 1 and 2 name two groups of which one must be
// given in full (d against m1, m2 and sd). required is only checked for options outside a group,
// and defaultText is only passed on by planOptions().
struct OptionSpec {
    std::string_view name;
    std::string_view meaning;
    OptionRole role;
    unsigned modes;
    bool required;
    int alternative;
    std::string_view defaultText;
};

using R = OptionRole;

// Settings shared by every variant, listed before the variant's own. power is not taken in mode
// power, where it is the answer. direction is taken only in mode effect, where it picks the side
// of the null value that is searched.
constexpr OptionSpec kShared[] = {
    {"alpha", "significance level, between 0 and .5", R::Setting, kAll, false, 0, "0.05"},
    {"power", "desired power, between alpha and 1", R::Setting, kN | kE, false, 0, "0.80"},
    {"tails", "two or one (one: in the direction of the effect)", R::Setting, kAll, false, 0, "two"},
    {"ratio", "n2/n1, the allocation ratio, .01 to 100", R::Setting, kN, false, 0, "1"},
    {"direction", "greater or less: the side of the null value the effect is solved on",
     R::Setting, kE, false, 0, "greater"},
};
// The one shared option that optionsOf() drops for variants that are not two-group, since a single
// sample has no allocation ratio.
constexpr std::string_view kTwoGroupOnly = "ratio";

// Effect options are taken in modes n and power only (kNP), because in mode effect the effect is
// the answer. Size options are taken in modes power and effect only (kPE), because in mode n the
// sizes are the answer.
constexpr OptionSpec kMeansIndependent[] = {
    {"d", "Cohen's d, (m1 - m2)/sd", R::Effect, kNP, false, 1, ""},
    {"m1", "mean of group 1", R::Effect, kNP, false, 2, ""},
    {"m2", "mean of group 2", R::Effect, kNP, false, 2, ""},
    {"sd", "common standard deviation", R::Effect, kNP, false, 2, ""},
    {"n1", "N of sample 1", R::Size, kPE, true, 0, ""},
    {"n2", "N of sample 2", R::Size, kPE, true, 0, ""},
};
constexpr OptionSpec kMeansRelated[] = {
    {"dz", "Cohen's dz, the mean difference over the SD of the differences", R::Effect, kNP,
     false, 1, ""},
    {"m1", "mean of measure 1", R::Effect, kNP, false, 2, ""},
    {"sd1", "standard deviation of measure 1", R::Effect, kNP, false, 2, ""},
    {"m2", "mean of measure 2", R::Effect, kNP, false, 2, ""},
    {"sd2", "standard deviation of measure 2", R::Effect, kNP, false, 2, ""},
    {"r", "correlation between the two measures", R::Effect, kNP, false, 2, ""},
    {"n", "N, the number of pairs", R::Size, kPE, true, 0, ""},
};
constexpr OptionSpec kMeansSamplePopulation[] = {
    {"d", "Cohen's d, (mean - pop-mean)/sd", R::Effect, kNP, false, 1, ""},
    {"mean", "mean of the sample", R::Effect, kNP, false, 2, ""},
    {"pop-mean", "mean of the population", R::Effect, kNP, false, 2, ""},
    {"sd", "standard deviation", R::Effect, kNP, false, 2, ""},
    {"n", "N of the sample", R::Size, kPE, true, 0, ""},
};
constexpr OptionSpec kVariancesIndependent[] = {
    {"var1", "variance of population 1", R::Effect, kNP, true, 0, ""},
    {"var2", "variance of population 2", R::Effect, kNP, true, 0, ""},
    {"n1", "N of sample 1", R::Size, kPE, true, 0, ""},
    {"n2", "N of sample 2", R::Size, kPE, true, 0, ""},
};
constexpr OptionSpec kVariancesRelated[] = {
    {"var1", "variance of the first measure", R::Effect, kNP, true, 0, ""},
    {"var2", "variance of the second measure", R::Effect, kNP, true, 0, ""},
    {"r", "correlation between the two measures", R::Effect, kAll, true, 0, ""},
    {"n", "N of the sample", R::Size, kPE, true, 0, ""},
};
// The second, fixed part of the effect (r2 here; p2, expected, a2, auc2 and rbc elsewhere) is
// taken in all modes. firstFixedNull makes it the null value that the first part is solved against
// in mode effect.
constexpr OptionSpec kCorrelationsIndependent[] = {
    {"r1", "correlation in population 1", R::Effect, kNP, true, 0, ""},
    {"r2", "correlation in population 2", R::Effect, kAll, true, 0, ""},
    {"n1", "N of sample 1", R::Size, kPE, true, 0, ""},
    {"n2", "N of sample 2", R::Size, kPE, true, 0, ""},
};
constexpr OptionSpec kCorrelationsRelated[] = {
    {"rab", "correlation of variables a and b", R::Effect, kNP, true, 0, ""},
    {"rbc", "correlation of variables b and c", R::Effect, kAll, true, 0, ""},
    {"rac", "correlation of variables a and c", R::Effect, kAll, true, 0, ""},
    {"n", "N of the sample", R::Size, kPE, true, 0, ""},
};
constexpr OptionSpec kProportionsIndependent[] = {
    {"p1", "proportion in population 1", R::Effect, kNP, true, 0, ""},
    {"p2", "proportion in population 2", R::Effect, kAll, true, 0, ""},
    {"n1", "N of sample 1", R::Size, kPE, true, 0, ""},
    {"n2", "N of sample 2", R::Size, kPE, true, 0, ""},
};
constexpr OptionSpec kProportionsObservedExpected[] = {
    {"observed", "true proportion", R::Effect, kNP, true, 0, ""},
    {"expected", "expected proportion (the null value)", R::Effect, kAll, true, 0, ""},
    {"n", "N of the sample", R::Size, kPE, true, 0, ""},
};
// items1 and items2 are read by readItems() and stay 0 when absent or when their text gives no
// count.
constexpr OptionSpec kAlphasIndependent[] = {
    {"a1", "coefficient alpha of test 1", R::Effect, kNP, true, 0, ""},
    {"a2", "coefficient alpha of test 2", R::Effect, kAll, true, 0, ""},
    {"items1", "number of items of test 1, 2-9999 (empty: many)", R::Setting, kAll, false, 0, ""},
    {"items2", "number of items of test 2, 2-9999 (empty: many)", R::Setting, kAll, false, 0, ""},
    {"n1", "N of sample 1", R::Size, kPE, true, 0, ""},
    {"n2", "N of sample 2", R::Size, kPE, true, 0, ""},
};
constexpr OptionSpec kAlphasRelated[] = {
    {"a1", "coefficient alpha of test 1", R::Effect, kNP, true, 0, ""},
    {"a2", "coefficient alpha of test 2", R::Effect, kAll, true, 0, ""},
    {"r", "correlation between the two total scores", R::Effect, kAll, true, 0, ""},
    {"n", "N of the sample", R::Size, kPE, true, 0, ""},
};
// In modes power and effect all four counts are given, so neg-per-pos, which derives the negative
// counts from the positive ones, applies in mode n only.
constexpr OptionSpec kAucsIndependent[] = {
    {"auc1", "area under the curve of study 1", R::Effect, kNP, true, 0, ""},
    {"auc2", "area under the curve of study 2", R::Effect, kAll, true, 0, ""},
    {"neg-per-pos", "negative cases per positive case, .01 to 100", R::Setting, kN, false, 0, "1"},
    {"pos1", "positive cases of study 1", R::Size, kPE, true, 0, ""},
    {"neg1", "negative cases of study 1", R::Size, kPE, true, 0, ""},
    {"pos2", "positive cases of study 2", R::Size, kPE, true, 0, ""},
    {"neg2", "negative cases of study 2", R::Size, kPE, true, 0, ""},
};
constexpr OptionSpec kAucsRelated[] = {
    {"auc1", "area under the curve of rating 1", R::Effect, kNP, true, 0, ""},
    {"auc2", "area under the curve of rating 2", R::Effect, kAll, true, 0, ""},
    {"r", "correlation between the two AUC estimates", R::Effect, kAll, true, 0, ""},
    {"neg-per-pos", "negative cases per positive case, .01 to 100", R::Setting, kN, false, 0, "1"},
    {"pos", "positive cases", R::Size, kPE, true, 0, ""},
    {"neg", "negative cases", R::Size, kPE, true, 0, ""},
};

// ---- The inputs once read ----------------------------------------------------

struct Inputs {
    // alpha keeps Level's own default unless --alpha is given; twoSided is set from --tails in
    // solve().
    Level level;
    // The power to reach in modes n and effect; 0.8 matches the default text of --power.
    double target = 0.8;
    double ratio = 1;      // K, mode n
    double negPerPos = 1;  // Q, mode n (AUCs)
    bool less = false;     // mode effect
    double effect = 0;     // the variant's effect (modes n and power)
    // fixed[0] is what firstFixedNull returns, so in those rows the first fixed part is also the
    // null value of the effect.
    std::array<double, 2> fixed{};  // fixed parts: r2, rbc and rac, p2, ...
    std::int64_t items1 = 0, items2 = 0;
    Sizes sizes;           // modes power and effect
    std::string effectOption;  // the option a zero effect is blamed on
    // Set only by the two proportions readers outside mode effect; planLines() then shows it in
    // place of the effect.
    std::optional<double> plainDifference;  // Proportions: p1 - p2
};

// How a variant's sizes follow from n1 in mode n and which size options it takes: two groups n1
// and n2, one group n, or positive and negative cases for one or two AUC studies.
enum class Shape { TwoGroups, OneGroup, AucsIndependent, AucsRelated };

using Texts = std::map<std::string, std::string, std::less<>>;

// The reading of a text already known to be a field text.
double number(const Texts& t, std::string_view name) {
    // A missing option reads as 0, so callers check given() first wherever 0 would not be a
    // fitting value.
    const auto it = t.find(name);
    return it == t.end() ? 0.0 : readNumber(it->second);
}
bool given(const Texts& t, std::string_view name) { return t.find(name) != t.end(); }

using Check = std::optional<PlanRefusal>;
Check refuse(std::string_view message, std::string_view option) {
    return PlanRefusal{std::string(message), std::string(option)};
}
Check within(double v, double lo, double hi, std::string_view message, std::string_view option) {
    // The test is written negated so that NaN, for which every comparison is false, is refused as
    // well.
    if (!(v >= lo && v <= hi)) return refuse(message, option);
    return std::nullopt;
}

constexpr std::string_view kRFullRange = "Correlation must range from -1.00 thru +1.00";
constexpr std::string_view kRSample = "r for each sample must range from -.9999 to +.9999";
constexpr std::string_view kRPlan = "the correlation must range from -.9999 to +.9999";
constexpr std::string_view kAuc = "an AUC must lie between .5 and 1";
constexpr std::string_view kAlphaRange =
    "Coefficient alpha for each test must range from .0001 to .9999";
constexpr std::string_view kPropRange = "proportion for each sample must range from .0001 to .9999";

// ---- The table: one row a variant -------------------------------------------

struct Row {
    // The public description of the variant, copied into kVariantInfos.
    PlanVariant info;
    std::span<const OptionSpec> options;
    Shape shape;
    // The smallest count accepted for each size, and the n1 where the search begins in mode n.
    std::int64_t minSize;
    // Reads and checks the effect options of modes n and power (effect) and
    // the fixed ones of every mode; Inputs::fixed and effectOption.
    Check (*readEffect)(const Texts&, Mode, Inputs&);
    // The power at effect e with the fixed parts of the inputs.
    double (*power)(const Inputs&, double e, const Sizes&);
    // The null value of the effect and the far ends of the effect search.
    double (*nullValue)(const Inputs&);
    double upperEnd, lowerEnd;              // constant ends, unless endsOf is set
    void (*endsOf)(const Inputs&, double& lower, double& upper);
    std::string_view upperText, lowerText;  // as named in the message
    // The method: JSON name, plain line, df and ncp.
    void (*method)(const Inputs&, const Sizes&, double e, PlanResult&);
    // Plain text handed out by planNote().
    std::string_view note;
};

// Truncates toward zero, so df and sizes print without decimals.
std::string integerText(double v) { return std::to_string(static_cast<std::int64_t>(v)); }
std::string fourDecimals(double v) {
    // Formats through the details' number format with an empty label, so plan figures print like
    // detail values.
    return formatDetailValue(DetailField{"", ValueFormat::Number, v});
}

// Keeps df and ncp as figures as well as in the plain line, which reads like noncentral t, df 38,
// ncp followed by the ncp in fourDecimals form.
void tMethod(PlanResult& r, std::string_view name, double df, double ncp) {
    r.method = std::string(name);
    r.df = df;
    r.ncp = ncp;
    r.methodLine = r.method + ", df " + integerText(df) + ", ncp " + fourDecimals(ncp);
}

void fMethod(PlanResult& r, std::string_view name, double df1, double df2, std::string_view how) {
    r.method = std::string(name);
    r.df1 = df1;
    r.df2 = df2;
    // The line starts with the name and adds ", F" unless the name is F itself. So F gives F(df1,
    // df2), exact, while Feldt's W gives Feldt's W, F(df1, df2), followed by how. No ncp is
    // stored.
    r.methodLine = (name == "F" ? std::string("F") : std::string(name) + ", F") + "(" +
                   integerText(df1) + ", " + integerText(df2) + "), " + std::string(how);
}

// Null values used by the effect search and by the zero-effect refusal in mode n: 0 for d-like
// effects, 1 for variance ratios, and the first fixed part for the rest.
double zeroNull(const Inputs&) { return 0.0; }
double oneNull(const Inputs&) { return 1.0; }
double firstFixedNull(const Inputs& in) { return in.fixed[0]; }

// Reads a d-like effect given either directly or from its parts.
Check readMeansIndependent(const Texts& t, Mode mode, Inputs& in) {
    // In mode effect the effect is the answer, so nothing is read; d and its parts are not among
    // that mode's options.
    if (mode == Mode::Effect) return std::nullopt;
    if (given(t, "d")) {
        in.effect = number(t, "d");
        in.effectOption = "d";
        return std::nullopt;
    }
    // Reached only when --d is absent; solve() has already made sure that m1, m2 and sd are then
    // all given.
    const double sd = number(t, "sd");
    if (sd < 0) return refuse(calc::reason::negativeSd, "sd");
    if (sd == 0) return refuse(calc::reason::sdZero, "sd");
    in.effect = (number(t, "m1") - number(t, "m2")) / sd;
    in.effectOption = "m1";
    return std::nullopt;
}

Check readMeansSamplePopulation(const Texts& t, Mode mode, Inputs& in) {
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

Check readMeansRelated(const Texts& t, Mode mode, Inputs& in) {
    if (mode == Mode::Effect) return std::nullopt;
    if (given(t, "dz")) {
        in.effect = number(t, "dz");
        in.effectOption = "dz";
        return std::nullopt;
    }
    const double sd1 = number(t, "sd1"), sd2 = number(t, "sd2"), r = number(t, "r");
    if (sd1 < 0) return refuse(calc::reason::negativeSd, "sd1");
    if (sd2 < 0) return refuse(calc::reason::negativeSd, "sd2");
    if (auto c = within(r, -1, 1, kRFullRange, "r")) return c;
    // The SD of the differences comes from the two SDs and r. For example, sd1 = sd2 = 1 and r =
    // .5 give var 1 + 1 - 1 = 1, so m1 - m2 = .5 gives dz .5.
    const double var = sd1 * sd1 + sd2 * sd2 - 2 * r * sd1 * sd2;
    // A variance of 0 or NaN gives no finite dz and is refused on sd1; sd1 = sd2 with r = 1 gives
    // 0.
    if (!(var > 0)) return refuse(calc::reason::differenceSdZero, "sd1");
    in.effect = (number(t, "m1") - number(t, "m2")) / std::sqrt(var);
    in.effectOption = "m1";
    return std::nullopt;
}

Check readVariancesIndependent(const Texts& t, Mode mode, Inputs& in) {
    if (mode == Mode::Effect) return std::nullopt;
    const double v1 = number(t, "var1"), v2 = number(t, "var2");
    if (!(v1 > 0)) return refuse(calc::reason::variancesPositive, "var1");
    if (!(v2 > 0)) return refuse(calc::reason::variancesPositive, "var2");
    // The effect is the ratio var1/var2; var1 = 4 and var2 = 2 give 2, against the null value 1.
    in.effect = v1 / v2;
    in.effectOption = "var1";
    return std::nullopt;
}

Check readVariancesRelated(const Texts& t, Mode mode, Inputs& in) {
    // Reuses the independent reader for the ratio, then reads r in every mode, since the power
    // needs r even when the ratio is solved.
    if (auto c = readVariancesIndependent(t, mode, in)) return c;
    const double r = number(t, "r");
    if (auto c = within(r, -1, 1, kRFullRange, "r")) return c;
    // A perfect correlation passes the range check but is refused on its own.
    if (std::fabs(r) == 1) return refuse(calc::reason::perfectR, "r");
    in.fixed[0] = r;
    return std::nullopt;
}

Check readCorrelationsIndependent(const Texts& t, Mode mode, Inputs& in) {
    // r1 is the effect and is read only outside mode effect. r2 is fixed and read in all modes.
    // Both must lie within ±.9999.
    if (mode != Mode::Effect) {
        in.effect = number(t, "r1");
        in.effectOption = "r1";
        if (auto c = within(in.effect, -.9999, .9999, kRSample, "r1")) return c;
    }
    in.fixed[0] = number(t, "r2");
    return within(in.fixed[0], -.9999, .9999, kRSample, "r2");
}

// The determinant of the 3x3 correlation matrix of a, b and c; it is positive only where the three
// correlations fit together.
double determinant(double rab, double rbc, double rac) {
    return 1 - rab * rab - rbc * rbc - rac * rac + 2 * rab * rbc * rac;
}

Check readCorrelationsRelated(const Texts& t, Mode mode, Inputs& in) {
    if (mode != Mode::Effect) {
        in.effect = number(t, "rab");
        in.effectOption = "rab";
        if (auto c = within(in.effect, -.9999, .9999, kRSample, "rab")) return c;
    }
    const double rbc = number(t, "rbc"), rac = number(t, "rac");
    if (auto c = within(rbc, -.9999, .9999, kRSample, "rbc")) return c;
    if (auto c = within(rac, -1, 1, kRFullRange, "rac")) return c;
    in.fixed = {rbc, rac};
    // In mode effect the null point rab = rbc must itself be possible.
    const double rab = mode == Mode::Effect ? rbc : in.effect;
    // A determinant of 0 or less, or NaN, is refused and put on rac.
    if (!(determinant(rab, rbc, rac) > 0)) return refuse(calc::reason::determinant, "rac");
    // Steiger's covariance must stay below 1 both at the pooled r and at the given pair; for
    // example, rab = .3 and rbc = .5 pool to .4.
    const double pooled = (rab + rbc) / 2;
    if (!(steigerCovariance(pooled, pooled, rac) < 1) || !(steigerCovariance(rab, rbc, rac) < 1))
        return refuse(calc::reason::covariance, "rac");
    return std::nullopt;
}

void correlationsRelatedEnds(const Inputs& in, double& lower, double& upper) {
    // rab keeps the determinant positive between these (Steiger 1980).
    const double rbc = in.fixed[0], rac = in.fixed[1];
    // As a quadratic in rab, the determinant is positive exactly when (rab - rbc rac)^2 < (1 -
    // rbc^2)(1 - rac^2), so the ends are rbc rac ± half. For example, rbc = rac = .5 give half .75
    // and ends -.5 and 1.0, the latter cut to .9999.
    const double half = std::sqrt((1 - rbc * rbc) * (1 - rac * rac));
    // Moves each end a hair inside, so the search never evaluates a determinant of exactly 0.
    const double inside = 1e-9;
    lower = std::max(-.9999, rbc * rac - half + inside);
    upper = std::min(.9999, rbc * rac + half - inside);
}

Check readProportionsIndependent(const Texts& t, Mode mode, Inputs& in) {
    if (mode != Mode::Effect) {
        in.effect = number(t, "p1");
        in.effectOption = "p1";
        if (auto c = within(in.effect, .0001, .9999, kPropRange, "p1")) return c;
    }
    in.fixed[0] = number(t, "p2");
    if (auto c = within(in.fixed[0], .0001, .9999, kPropRange, "p2")) return c;
    // The plain difference is only known when p1 is read, so mode effect leaves it unset; p1 = .6
    // and p2 = .4 give .2.
    if (mode != Mode::Effect) in.plainDifference = in.effect - in.fixed[0];
    return std::nullopt;
}

Check readProportionsObservedExpected(const Texts& t, Mode mode, Inputs& in) {
    if (mode != Mode::Effect) {
        in.effect = number(t, "observed");
        in.effectOption = "observed";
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
    if (it == t.end()) return std::nullopt;
    const ItemsCount count = brevant::readItems(it->second);
    // A text that gives no count is accepted as well and leaves items at 0.
    if (!count.k) return std::nullopt;
    items = *count.k;
    // Only a count read from the text is range-checked, against kItemsMin and kItemsMax; the count
    // is stored in items before the check.
    return within(static_cast<double>(items), kItemsMin, kItemsMax, calc::reason::items, name);
}

Check readAlphasIndependent(const Texts& t, Mode mode, Inputs& in) {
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

Check readAlphasRelated(const Texts& t, Mode mode, Inputs& in) {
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

Check readAucs(const Texts& t, Mode mode, Inputs& in, bool related) {
    // Both bounds are exclusive, unlike within(): .5 and 1 themselves are refused, and so is NaN.
    const auto aucOk = [](double a) { return a > .5 && a < 1; };
    if (mode != Mode::Effect) {
        in.effect = number(t, "auc1");
        in.effectOption = "auc1";
        if (!aucOk(in.effect)) return refuse(kAuc, "auc1");
    }
    in.fixed[0] = number(t, "auc2");
    if (!aucOk(in.fixed[0])) return refuse(kAuc, "auc2");
    // Only the related variant has r, kept in fixed[1] next to auc2.
    if (related) {
        in.fixed[1] = number(t, "r");
        return within(in.fixed[1], -.9999, .9999, kRPlan, "r");
    }
    return std::nullopt;
}
Check readAucsIndependent(const Texts& t, Mode mode, Inputs& in) {
    return readAucs(t, mode, in, false);
}
Check readAucsRelated(const Texts& t, Mode mode, Inputs& in) { return readAucs(t, mode, in, true); }

// Power functions on the inputs.
double powerMI(const Inputs& in, double e, const Sizes& s) {
    return meansIndependentPower(e, s, in.level);
}
double powerMR(const Inputs& in, double e, const Sizes& s) {
    return meansRelatedPower(e, s, in.level);
}
double powerMS(const Inputs& in, double e, const Sizes& s) {
    return meansSamplePopulationPower(e, s, in.level);
}
double powerVI(const Inputs& in, double e, const Sizes& s) {
    return variancesIndependentPower(e, s, in.level);
}
// Variants with fixed parts pass them from Inputs::fixed in the order their readers stored them:
// r; r2; rbc then rac; p2 or expected; a2 then r; auc2 then r.
double powerVR(const Inputs& in, double e, const Sizes& s) {
    return variancesRelatedPower(e, in.fixed[0], s, in.level);
}
double powerCI(const Inputs& in, double e, const Sizes& s) {
    return correlationsIndependentPower(e, in.fixed[0], s, in.level);
}
double powerCR(const Inputs& in, double e, const Sizes& s) {
    return correlationsRelatedPower(e, in.fixed[0], in.fixed[1], s, in.level);
}
double powerPI(const Inputs& in, double e, const Sizes& s) {
    return proportionsIndependentPower(e, in.fixed[0], s, in.level);
}
double powerPO(const Inputs& in, double e, const Sizes& s) {
    return proportionsObservedExpectedPower(e, in.fixed[0], s, in.level);
}
// Items counts of 0 are passed as they are; methodAI prints them as many.
double powerAI(const Inputs& in, double e, const Sizes& s) {
    return alphasIndependentPower(e, in.fixed[0], in.items1, in.items2, s, in.level);
}
double powerAR(const Inputs& in, double e, const Sizes& s) {
    return alphasRelatedPower(e, in.fixed[0], in.fixed[1], s, in.level);
}
double powerAUI(const Inputs& in, double e, const Sizes& s) {
    return aucsIndependentPower(e, in.fixed[0], s, in.level);
}
double powerAUR(const Inputs& in, double e, const Sizes& s) {
    return aucsRelatedPower(e, in.fixed[0], in.fixed[1], s, in.level);
}

// Methods.
void methodMI(const Inputs&, const Sizes& s, double d, PlanResult& r) {
    const auto n1 = static_cast<double>(s.n1), n2 = static_cast<double>(s.n2);
    // Uses df n1 + n2 - 2 and ncp |d| sqrt(n1 n2 / (n1 + n2)). For example, n1 = n2 = 20 and d =
    // .5 give df 38 and ncp .5 sqrt(10), about 1.5811.
    tMethod(r, "noncentral t", n1 + n2 - 2, std::fabs(d) * std::sqrt(n1 * n2 / (n1 + n2)));
}
void methodMR(const Inputs&, const Sizes& s, double d, PlanResult& r) {
    // Also serves sample-population: one group of n, df n - 1, ncp |d| sqrt(n). For example, n =
    // 25 and dz = .4 give df 24 and ncp 2.
    const auto n = static_cast<double>(s.n1);
    tMethod(r, "noncentral t", n - 1, std::fabs(d) * std::sqrt(n));
}
void methodVI(const Inputs&, const Sizes& s, double, PlanResult& r) {
    // F with df n1 - 1 and n2 - 1; the effect plays no part in the line.
    fMethod(r, "F", static_cast<double>(s.n1 - 1), static_cast<double>(s.n2 - 1), "exact");
}
void methodVR(const Inputs&, const Sizes& s, double, PlanResult& r) {
    // Sets df n - 2 and stores no ncp.
    r.method = "Pitman-Morgan t";
    r.df = static_cast<double>(s.n1 - 2);
    r.methodLine = "Pitman-Morgan t, df " + integerText(*r.df) +
                   ", exact (correlation of sums and differences)";
}
void methodCI(const Inputs&, const Sizes&, double, PlanResult& r) {
    r.method = r.methodLine = "Fisher z, normal approximation";
}
void methodCR(const Inputs&, const Sizes&, double, PlanResult& r) {
    r.method = r.methodLine = "Steiger's Z (pooled r), normal approximation";
}
void methodPI(const Inputs&, const Sizes&, double, PlanResult& r) {
    r.method = r.methodLine = "normal approximation (pooled null SE, unpooled alternative SE)";
}
void methodPO(const Inputs&, const Sizes&, double, PlanResult& r) {
    r.method = r.methodLine =
        "normal approximation (null SE at expected, alternative SE at observed)";
}
void methodAI(const Inputs& in, const Sizes& s, double, PlanResult& r) {
    // 0 items print as many; when both counts are 0 the line just says exact.
    const auto itemsText = [](std::int64_t k) { return k ? std::to_string(k) : std::string("many"); };
    fMethod(r, "Feldt's W", static_cast<double>(s.n1 - 1), static_cast<double>(s.n2 - 1),
            in.items1 || in.items2 ? "exact by quadrature (items " + itemsText(in.items1) +
                                         " and " + itemsText(in.items2) + ")"
                                   : std::string("exact"));
}
void methodAR(const Inputs& in, const Sizes& s, double a1, PlanResult& r) {
    const auto n = static_cast<double>(s.n1);
    const double a2 = in.fixed[0], rr = in.fixed[1];
    // The ncp is |a1 - a2| sqrt(n - 2) / sqrt(4 (1 - a1)(1 - a2)(1 - r^2)). For example, a1 = .8,
    // a2 = .7, r = 0 and n = 102 give 1 / sqrt(.24), about 2.0412.
    tMethod(r, "Feldt's t, plug-in noncentral t", n - 2,
            std::fabs(a1 - a2) * std::sqrt(n - 2) / std::sqrt(4 * (1 - a1) * (1 - a2) * (1 - rr * rr)));
}
void methodAU(const Inputs&, const Sizes&, double, PlanResult& r) {
    r.method = r.methodLine = "Hanley-McNeil SE, Wald z";
}

// One row per variant, in the order planVariants() reports. Fields follow Row: info, options,
// shape, minSize, reader, power, null value, upper and lower ends, endsOf, the end texts, method
// and note. endsOf is set only for related correlations, whose ends depend on rbc and rac.
const Row kRows[] = {
    {{"means", "independent", "d", "d", true, false}, kMeansIndependent, Shape::TwoGroups, 2,
     readMeansIndependent, powerMI, zeroNull, 1000, -1000, nullptr, "1000", "-1000", methodMI,
     "Power of the pooled t test: noncentral t, exact under normality with one common SD."},
    {{"means", "related", "dz", "dz", false, false}, kMeansRelated, Shape::OneGroup, 2,
     readMeansRelated, powerMR, zeroNull, 1000, -1000, nullptr, "1000", "-1000", methodMR,
     "Power of the paired t test: noncentral t, exact under normality."},
    {{"means", "sample-population", "d", "d", false, false}, kMeansSamplePopulation,
     Shape::OneGroup, 2, readMeansSamplePopulation, powerMS, zeroNull, 1000, -1000, nullptr,
     "1000", "-1000", methodMR,
     "Power of the one-sample t test: noncentral t, exact under normality."},
    {{"variances", "independent", "ratio", "variance ratio", true, false}, kVariancesIndependent,
     Shape::TwoGroups, 2, readVariancesIndependent, powerVI, oneNull, 1e6, 1e-6, nullptr,
     "1000000", ".000001", methodVI,
     "Power of the F test of var1/var2 under normality, exact; the effect is var1/var2."},
    {{"variances", "related", "ratio", "variance ratio", false, false}, kVariancesRelated,
     Shape::OneGroup, 3, readVariancesRelated, powerVR, oneNull, 1e6, 1e-6, nullptr, "1000000",
     ".000001", methodVR,
     "Power of the Pitman-Morgan t test (the t test of the correlation of sums and differences, "
     "on 1 - r^2), exact by quadrature; the page's t, on 1 - |r|, differs. Mode effect solves "
     "var1/var2 with r fixed."},
    {{"correlations", "independent", "r1", "correlation", true, true}, kCorrelationsIndependent,
     Shape::TwoGroups, 4, readCorrelationsIndependent, powerCI, firstFixedNull, .9999, -.9999,
     nullptr, ".9999", "-.9999", methodCI,
     "Power of the Fisher z test, normal approximation (about 0.01 off a simulation of the "
     "test)."},
    {{"correlations", "related", "rab", "correlation", false, true}, kCorrelationsRelated,
     Shape::OneGroup, 4, readCorrelationsRelated, powerCR, firstFixedNull, .9999, -.9999,
     correlationsRelatedEnds, "its largest possible value", "its smallest possible value",
     methodCR,
     "Power of Steiger's Z (Dunn & Clark, pooled r), normal approximation for Williams's t "
     "(a simulation of the test gives 0.003 to 0.011 more)."},
    {{"proportions", "independent", "p1", "proportion", true, true}, kProportionsIndependent,
     Shape::TwoGroups, 2, readProportionsIndependent, powerPI, firstFixedNull, .9999, .0001,
     nullptr, ".9999", ".0001", methodPI,
     "Power of the pooled z test, normal approximation; power_binomial is the exact power of "
     "the same z under binomial sampling."},
    {{"proportions", "observed-expected", "observed", "proportion", false, true},
     kProportionsObservedExpected, Shape::OneGroup, 2, readProportionsObservedExpected, powerPO,
     firstFixedNull, .9999, .0001, nullptr, ".9999", ".0001", methodPO,
     "Power of the score z test, normal approximation; power_binomial is its exact power under "
     "binomial sampling."},
    {{"alphas", "independent", "a1", "alpha", true, false}, kAlphasIndependent, Shape::TwoGroups,
     2, readAlphasIndependent, powerAI, firstFixedNull, .9999, .0001, nullptr, ".9999", ".0001",
     methodAI,
     "Power of Feldt's W test under Feldt's sampling model of alpha with the numbers of items "
     "(many when not given), exact by quadrature."},
    {{"alphas", "related", "a1", "alpha", false, true}, kAlphasRelated, Shape::OneGroup, 3,
     readAlphasRelated, powerAR, firstFixedNull, .9999, .0001, nullptr, ".9999", ".0001",
     methodAR,
     "Power of Feldt's t, plug-in noncentral t, approximate: the real power may be about 0.02 "
     "lower."},
    {{"aucs", "independent", "auc1", "AUC", true, true}, kAucsIndependent,
     Shape::AucsIndependent, 2, readAucsIndependent, powerAUI, firstFixedNull, .9999, .5001,
     nullptr, ".9999", ".5001", methodAU,
     "Power of the z test with Hanley & McNeil's SE, approximate; mode n solves positive cases "
     "(neg = neg-per-pos x pos)."},
    {{"aucs", "related", "auc1", "AUC", false, true}, kAucsRelated, Shape::AucsRelated, 2,
     readAucsRelated, powerAUR, firstFixedNull, .9999, .5001, nullptr, ".9999", ".5001", methodAU,
     "Power of the z test with Hanley & McNeil's SE and r, the correlation of the two AUC "
     "estimates, approximate."},
};

// Built once from kRows so planVariants() can hand out a span of PlanVariant, and so the pointers
// returned by findPlanVariant() stay valid for the program's run.
const std::array<PlanVariant, std::size(kRows)> kVariantInfos = [] {
    std::array<PlanVariant, std::size(kRows)> infos{};
    for (std::size_t i = 0; i < std::size(kRows); ++i) infos[i] = kRows[i].info;
    return infos;
}();

// Matches by test and variant text, so it also finds the row for a PlanVariant that is not an
// element of kVariantInfos; gives nullptr when none matches.
const Row* rowOf(const PlanVariant& v) {
    for (const auto& r : kRows)
        if (r.info.test == v.test && r.info.variant == v.variant) return &r;
    return nullptr;
}

std::vector<const OptionSpec*> optionsOf(const Row& row, Mode mode) {
    // Maps the mode to its bit in OptionSpec::modes.
    const unsigned bit = mode == Mode::N ? kN : mode == Mode::Power ? kP : kE;
    std::vector<const OptionSpec*> list;
    // Shared options come first, then the variant's own, each in table order; messages list
    // options in this order, and the required-option check runs in it.
    for (const auto& o : kShared)
        if ((o.modes & bit) && (o.name != kTwoGroupOnly || row.info.twoGroups)) list.push_back(&o);
    for (const auto& o : row.options)
        if (o.modes & bit) list.push_back(&o);
    return list;
}

// ---- Sizes -------------------------------------------------------------------

constexpr std::int64_t kMaxSize = 1000000;

std::int64_t allocated(double factor, std::int64_t n) {
    // Computes ceil(factor n), less a small margin so that a product a rounding error above a
    // whole number is not pushed to the next one. For example, factor 1.5 and n 7 give 11, and
    // factor 1 and n 10 give 10.
    return static_cast<std::int64_t>(std::ceil(factor * static_cast<double>(n) - 1e-9));
}

Sizes sizesFor(const Row& row, const Inputs& in, std::int64_t n1) {
    switch (row.shape) {
    // In mode n every size follows from n1; for example, ratio 2 and n1 10 give n1 10 and n2 20.
    case Shape::TwoGroups: return {n1, allocated(in.ratio, n1)};
    case Shape::OneGroup: return {n1};
    case Shape::AucsIndependent: {
        // pos2 follows n1 by the ratio, and each negative count follows its positive count by
        // neg-per-pos. For example, n1 10, ratio 1.5 and neg-per-pos 2 give 10, 20, 15 and 30.
        const std::int64_t pos2 = allocated(in.ratio, n1);
        return {n1, allocated(in.negPerPos, n1), pos2, allocated(in.negPerPos, pos2)};
    }
    case Shape::AucsRelated: return {n1, allocated(in.negPerPos, n1)};
    }
    return {n1};
}

// Names come in the order of the Sizes fields n1 to n4, so a name's index in this list and in
// asArray() refers to the same count.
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
    // Only the first entries are checked, as many as sizeNames gives for the shape, since the
    // remaining Sizes fields are unused for it.
    const std::size_t count = sizeNames(row.shape).size();
    return std::all_of(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count),
                       [&](std::int64_t v) { return v >= least; });
}
bool sizesAtMost(const Row& row, const Sizes& s, std::int64_t most) {
    const auto a = asArray(s);
    const std::size_t count = sizeNames(row.shape).size();
    return std::all_of(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count),
                       [&](std::int64_t v) { return v <= most; });
}

// ---- Messages ----------------------------------------------------------------

std::string joinOptions(const std::vector<const OptionSpec*>& list) {
    std::string s;
    // Space-separated names, each prefixed with --, as in --alpha --power --tails.
    for (const auto* o : list) s += (s.empty() ? "--" : " --") + std::string(o->name);
    return s;
}

std::string spoken(const std::vector<std::string_view>& names) {
    std::string s;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Joins with commas and an and before the last: {m1, m2, sd} gives --m1, --m2 and --sd,
        // and a single name stands alone.
        if (i > 0) s += i + 1 == names.size() ? " and " : ", ";
        s += "--" + std::string(names[i]);
    }
    return s;
}

// Thrown by checkedPower() and caught by the catch-all in solve().
struct NumericalFailure {};

// A power that is a probability, or a failure.
double checkedPower(double p) {
    // Infinities and NaN become a failure; finite values outside [0, 1] are clamped, so 1.0000001
    // reports as 1.
    if (!std::isfinite(p)) throw NumericalFailure{};
    return std::clamp(p, 0.0, 1.0);
}

}  // namespace

// ---- Public functions ----------------------------------------------------------

std::optional<Mode> modeFromWord(std::string_view word) {
    // Only the exact lowercase words are accepted.
    if (word == "n") return Mode::N;
    if (word == "power") return Mode::Power;
    if (word == "effect") return Mode::Effect;
    return std::nullopt;
}

std::string_view modeWord(Mode mode) {
    switch (mode) {
    case Mode::N: return "n";
    case Mode::Power: return "power";
    case Mode::Effect: return "effect";
    }
    // Not reached for a listed Mode; any other value gives n.
    return "n";
}

std::span<const PlanVariant> planVariants() { return kVariantInfos; }

const PlanVariant* findPlanVariant(std::string_view test, std::string_view variant) {
    // Returns a pointer into kVariantInfos, so callers may keep it; gives nullptr for an unknown
    // pair.
    for (const auto& v : kVariantInfos)
        if (v.test == test && v.variant == variant) return &v;
    return nullptr;
}

std::vector<PlanOption> planOptions(const PlanVariant& variant, Mode mode) {
    std::vector<PlanOption> list;
    // The result is empty when the variant has no row; otherwise the fields are copied from the
    // table for the given mode.
    if (const Row* row = rowOf(variant))
        for (const auto* o : optionsOf(*row, mode))
            list.push_back({o->name, o->meaning, o->role, o->required, o->alternative,
                            o->defaultText});
    return list;
}

std::string_view planNote(const PlanVariant& variant) {
    const Row* row = rowOf(variant);
    // Gives an empty view for a variant with no row.
    return row ? row->note : std::string_view();
}

// Checks run in a fixed order and the first failure is returned. Usage errors come first: unknown
// variant or option, repeats, bad words or texts, missing options or groups. Refusals follow:
// numbers too large, settings, effect, sizes, and a null effect in mode n. Only then is anything
// computed.
PlanOutcome solve(const PlanQuery& query) {
    const PlanVariant* variant = findPlanVariant(query.test, query.variant);
    if (!variant) {
        bool knownTest = false;
        // Tells an unknown test apart from a known test with an unknown variant, whose message
        // then lists that test's variants in table order.
        for (const auto& v : kVariantInfos) knownTest |= v.test == query.test;
        if (!knownTest)
            return PlanUsageError{"unknown test " + inQuotes(query.test) +
                                  "; the tests are means, variances, correlations, proportions, "
                                  "alphas and aucs"};
        std::string list;
        for (const auto& v : kVariantInfos)
            if (v.test == query.test) list += (list.empty() ? "" : ", ") + std::string(v.variant);
        return PlanUsageError{"unknown variant " + inQuotes(query.variant) + " for " + query.test +
                              "; its variants are " + list};
    }
    // rowOf cannot miss here, since variant came from kVariantInfos, which is built from kRows.
    const Row& row = *rowOf(*variant);
    const Mode mode = query.mode;
    // Only this mode's options are accepted, so an option of another mode, such as --n1 with
    // --solve n, is a usage error too.
    const auto allowed = optionsOf(row, mode);
    const std::string what = std::string(variant->test) + " " + std::string(variant->variant) +
                             " --solve " + std::string(modeWord(mode));

    // Usage: options the mode takes, their texts, words, alternatives.
    Texts texts;
    for (const auto& option : query.options) {
        const std::string& name = option.first;
        const std::string& text = option.second;
        const auto known = std::find_if(allowed.begin(), allowed.end(),
                                        [&](const OptionSpec* o) { return o->name == name; });
        // The unknown name is cut to 40 characters in the message.
        if (known == allowed.end())
            return PlanUsageError{"--" + std::string(name).substr(0, 40) +
                                  " is not an option of plan " + what + " (its options: " +
                                  joinOptions(allowed) + ")"};
        // A repeated name is an error rather than an override of the first text.
        if (texts.count(name))
            return PlanUsageError{"--" + name + " is given more than once"};
        if (name == "tails") {
            if (text != "two" && text != "one")
                return PlanUsageError{"--tails takes two or one, not " + inQuotes(text)};
        } else if (name == "direction") {
            if (text != "greater" && text != "less")
                return PlanUsageError{"--direction takes greater or less, not " + inQuotes(text)};
        } else if (!isFieldText(text)) {
            return PlanUsageError{"--" + name + " takes only digits, '.' and '-', not " +
                                  inQuotes(text)};
        }
        texts.emplace(name, text);
    }
    // Indexed by the alternative number; slot 0 stays unused, since options with alternative 0
    // belong to no group.
    std::vector<std::string_view> alternatives[3];
    bool alternativeGiven[3] = {false, false, false};
    for (const auto* o : allowed) {
        if (o->alternative) {
            alternatives[o->alternative].push_back(o->name);
            alternativeGiven[o->alternative] |= given(texts, o->name);
        } else if (o->required && !given(texts, o->name)) {
            std::vector<std::string_view> missing;
            for (const auto* m : allowed)
                if (!m->alternative && m->required && !given(texts, m->name))
                    missing.push_back(m->name);
            return PlanUsageError{"plan " + what + " needs " + spoken(missing)};
        }
    }
    // Runs only for variants with groups; exactly one group must then be given, and in full.
    if (!alternatives[1].empty()) {
        if (alternativeGiven[1] && alternativeGiven[2])
            return PlanUsageError{spoken(alternatives[1]) + " and " + spoken(alternatives[2]) +
                                  " cannot be given together"};
        // d alone, or m1, m2 and sd together, pass. Nothing given, or m1 and sd without m2, gives:
        // plan means independent --solve n needs --d, or --m1, --m2 and --sd.
        const int chosen = alternativeGiven[1] ? 1 : alternativeGiven[2] ? 2 : 0;
        bool complete = chosen != 0;
        if (chosen)
            for (const auto name : alternatives[chosen]) complete &= given(texts, name);
        if (!complete)
            return PlanUsageError{"plan " + what + " needs " + spoken(alternatives[1]) + ", or " +
                                  spoken(alternatives[2])};
    }

    // Refusals: the settings first, then the effect, then the sizes.
    Inputs in;
    for (const auto& [name, text] : texts) {
        // Word options are skipped, and items texts may read as many, which readItems() handles;
        // any other text whose reading is not finite is refused by name before the range checks.
        if (name == "tails" || name == "direction" || name.starts_with("items")) continue;
        if (!std::isfinite(readNumber(text)))
            return PlanRefusal{name + " is too large", name};
    }
    if (given(texts, "alpha")) in.level.alpha = number(texts, "alpha");
    // Checked even when --alpha is absent, so the default must pass too.
    if (!(in.level.alpha > 0 && in.level.alpha < .5))
        return PlanRefusal{"alpha must lie between 0 and .5", "alpha"};
    if (given(texts, "power")) in.target = number(texts, "power");
    // In mode power the target plays no part; elsewhere it must exceed alpha, so alpha .05 refuses
    // power .05 but accepts .06.
    if (mode != Mode::Power && !(in.target > in.level.alpha && in.target < 1))
        return PlanRefusal{"power must lie between alpha and 1", "power"};
    // Two-sided unless --tails one; the text is already known to be two or one.
    in.level.twoSided = !given(texts, "tails") || texts.at("tails") == "two";
    in.less = given(texts, "direction") && texts.at("direction") == "less";
    // ratio and neg-per-pos keep 1 when absent, also for variants that do not take them, which
    // passes these checks.
    if (given(texts, "ratio")) in.ratio = number(texts, "ratio");
    if (!(in.ratio >= .01 && in.ratio <= 100))
        return PlanRefusal{"ratio must lie between .01 and 100", "ratio"};
    if (given(texts, "neg-per-pos")) in.negPerPos = number(texts, "neg-per-pos");
    if (!(in.negPerPos >= .01 && in.negPerPos <= 100))
        return PlanRefusal{"neg-per-pos must lie between .01 and 100", "neg-per-pos"};
    // The variant's reader fills the effect, effectOption and the fixed parts, and refuses
    // out-of-range inputs itself.
    if (auto refusal = row.readEffect(texts, mode, in)) return *refusal;
    // In mode effect the effect is not read and stays 0, so this check concerns the other modes
    // only.
    if (mode != Mode::Effect && !std::isfinite(in.effect))
        return PlanRefusal{"the effect is too large", in.effectOption};
    const auto names = sizeNames(row.shape);
    if (mode != Mode::N) {
        std::array<std::int64_t, 4> sizes{};
        for (std::size_t i = 0; i < names.size(); ++i) {
            // texts.at cannot throw here: in modes power and effect every size option is required
            // and was checked above.
            sizes[i] = readCount(texts.at(std::string(names[i])));
            // A count outside minSize to 1000000 is refused, e.g. n 1 for means related.
            if (sizes[i] < row.minSize || sizes[i] > kMaxSize)
                return PlanRefusal{std::string(names[i]) + " must range from " +
                                       std::to_string(row.minSize) + "-1000000",
                                   std::string(names[i])};
        }
        in.sizes = {sizes[0], sizes[1], sizes[2], sizes[3]};
    }
    // Equality is exact: d = 0, var1 = var2 or p1 = p2 is refused, while an effect a hair off the
    // null value goes to the search.
    if (mode == Mode::N && in.effect == row.nullValue(in))
        return PlanRefusal{"the effect is zero: no N reaches the power", in.effectOption};

    // The answer.
    PlanResult result;
    result.variant = variant;
    result.mode = mode;
    result.alpha = in.level.alpha;
    // The target has no meaning in mode power, so it is left unset there.
    if (mode != Mode::Power) result.powerTarget = in.target;
    result.twoSided = in.level.twoSided;
    result.approximate = variant->approximate;
    // Figures start empty; each mode fills only those it computes, and planLines() prints only the
    // filled ones.
    result.power = {"power", std::nullopt, FigureFormat::Power};
    result.effect = {std::string(variant->effectName), std::nullopt, FigureFormat::Number};
    const bool proportions = variant->test == "proportions";
    // Only proportions get the binomial power figure.
    if (proportions) result.powerBinomial = PlanFigure{"power_binomial", std::nullopt, FigureFormat::Power};
    // The plain difference is shown next to the effect only outside mode effect.
    if (in.plainDifference && mode != Mode::Effect)
        result.plainEffect = PlanFigure{"difference", *in.plainDifference, FigureFormat::Number};
    for (const auto name : names)
        result.sizes.push_back({std::string(name), std::nullopt, FigureFormat::Integer});

    // Every power goes through checkedPower(), so a non-finite power throws into the catch-all
    // below.
    const auto power = [&](double e, const Sizes& s) { return checkedPower(row.power(in, e, s)); };
    // Called only when proportions is true; independent picks the two-sample binomial power, and
    // any other variant the observed-expected one.
    const auto binomial = [&](double e, const Sizes& s) {
        return checkedPower(variant->variant == "independent"
                                ? proportionsIndependentBinomialPower(e, in.fixed[0], s, in.level)
                                : proportionsObservedExpectedBinomialPower(e, in.fixed[0], s,
                                                                           in.level));
    };
    const auto setSizes = [&](const Sizes& s) {
        const auto a = asArray(s);
        for (std::size_t i = 0; i < result.sizes.size(); ++i)
            result.sizes[i].value = static_cast<double>(a[i]);
        // In mode n the reported ratio is the one asked for. In the other modes it is the given
        // second group over the first, pos2/pos1 for two AUC studies; for example, n1 20 and n2 30
        // give 1.5.
        if (variant->twoGroups)
            result.ratio = mode == Mode::N ? in.ratio
                           : row.shape == Shape::AucsIndependent
                               ? static_cast<double>(s.n3) / static_cast<double>(s.n1)
                               : static_cast<double>(s.n2) / static_cast<double>(s.n1);
    };

    try {
        switch (mode) {
        case Mode::N: {
            result.effect.value = in.effect;
            if (variant->twoGroups) result.ratio = in.ratio;
            // Raises the start until every derived size reaches minSize. For example, with ratio
            // .5 and minSize 2, n1 2 (n2 1) fails, so the search starts at 3 (n2 2).
            std::int64_t n1Min = row.minSize;
            while (!sizesAtLeast(row, sizesFor(row, in, n1Min), row.minSize)) ++n1Min;
            // The largest factor between n1 and any derived size; kMaxSize over it, plus 2 for
            // truncation, gives a first bound that the loop below lowers until no size exceeds
            // kMaxSize. For example, ratio 4 starts at 250002 and ends at 250000, where n2 is
            // 1000000.
            double widest = std::max({1.0, in.ratio, in.negPerPos, in.ratio * in.negPerPos});
            std::int64_t n1Max = std::min<std::int64_t>(
                kMaxSize, static_cast<std::int64_t>(static_cast<double>(kMaxSize) / widest) + 2);
            while (n1Max > n1Min && !sizesAtMost(row, sizesFor(row, in, n1Max), kMaxSize)) --n1Max;
            // Each trial builds the sizes for its n1 and gets their power; an empty n1 in the
            // answer means no n1 up to n1Max reaches the target.
            const SizeSearch found = smallestSize(
                [&](std::int64_t n1) { return power(in.effect, sizesFor(row, in, n1)); }, n1Min,
                n1Max, in.target);
            if (!found.n1) {
                result.unavailable = "n";
                result.reason = "power " + fourDecimals(in.target) +
                                " is not reached below N 1,000,000";
                // Names the method at the largest sizes tried, keeping only its name, without df
                // or ncp, since no N was found.
                PlanResult probe;
                row.method(in, sizesFor(row, in, n1Max), in.effect, probe);
                result.method = result.methodLine = probe.method;
                break;
            }
            const Sizes s = sizesFor(row, in, *found.n1);
            setSizes(s);
            result.power.value = found.power;
            if (proportions) result.powerBinomial->value = binomial(in.effect, s);
            // The method is named last, at the sizes and effect found, so its df and ncp match the
            // answer.
            row.method(in, s, in.effect, result);
            break;
        }
        case Mode::Power: {
            // The sizes and the effect are as given, and the method is named at them.
            setSizes(in.sizes);
            result.effect.value = in.effect;
            result.power.value = power(in.effect, in.sizes);
            if (proportions) result.powerBinomial->value = binomial(in.effect, in.sizes);
            row.method(in, in.sizes, in.effect, result);
            break;
        }
        case Mode::Effect: {
            setSizes(in.sizes);
            // The search runs from the null value outward to the end on the side that direction
            // picks.
            const double nearEnd = row.nullValue(in);
            double lower = row.lowerEnd, upper = row.upperEnd;
            if (row.endsOf) row.endsOf(in, lower, upper);
            const double farEnd = in.less ? lower : upper;
            // Solves only when the far end lies strictly beyond the null value on the chosen side.
            // For example, p2 = .9999 with direction greater leaves no room below the upper end
            // .9999, so no effect is sought.
            const std::optional<double> e =
                ((in.less && farEnd < nearEnd) || (!in.less && farEnd > nearEnd))
                    ? solveEffect([&](double x) { return power(x, in.sizes); }, nearEnd, farEnd,
                                  in.target)
                    : std::nullopt;
            // Named before the check so that an unavailable effect still has a method, taken at
            // the null value.
            row.method(in, in.sizes, e.value_or(nearEnd), result);
            if (!e) {
                result.unavailable = "effect";
                // The message names the end searched to, as in no d up to 1000 reaches the power.
                result.reason = "no " + std::string(variant->effectNoun) +
                                (in.less ? " down to " : " up to ") +
                                std::string(in.less ? row.lowerText : row.upperText) +
                                " reaches the power";
                if (result.ncp) {  // no noncentrality without an effect
                    result.ncp.reset();
                    result.methodLine = result.method + ", df " + integerText(*result.df);
                }
                break;
            }
            result.effect.value = *e;
            // The power is computed again at the solved effect rather than taken from the search.
            result.power.value = power(*e, in.sizes);
            if (proportions) result.powerBinomial->value = binomial(*e, in.sizes);
            break;
        }
        }
    } catch (...) {
        // A Boost failure or a power that is not a number: no figure.
        result.unavailable = std::string(modeWord(mode));
        result.reason = "numerical failure";
        if (mode == Mode::N)
            for (auto& s : result.sizes) s.value.reset();
        if (mode == Mode::Effect) result.effect.value.reset();
        result.power.value.reset();
        if (result.powerBinomial) result.powerBinomial->value.reset();
        result.ncp.reset();
        if (result.method.empty()) {
            // The failure came before the method was named (in the search
            // for N or for the effect): name it at the smallest sizes or at
            // no effect, which needs no search.
            try {
                // A throw from this probe is swallowed as well, leaving the method empty.
                PlanResult probe;
                row.method(in, mode == Mode::N ? sizesFor(row, in, row.minSize) : in.sizes,
                           mode == Mode::Effect ? row.nullValue(in) : in.effect, probe);
                result.method = probe.method;
            } catch (...) {
            }
        }
        // With no line from the method, the line repeats the method's name, or stays empty if none
        // was named.
        if (result.methodLine.empty()) result.methodLine = result.method;
    }
    return result;
}

std::string formatFigure(const PlanFigure& figure) {
    // An empty figure prints as null; Integer figures print truncated, and all others with
    // fourDecimals().
    if (!figure.value) return "null";
    if (figure.format == FigureFormat::Integer) return integerText(*figure.value);
    return fourDecimals(*figure.value);
}

std::vector<std::string> planLines(const PlanResult& r) {
    // One line per filled figure, led by the mode's answer: sizes for n, power for power, the
    // effect for effect. An unavailable answer is reported before them.
    std::vector<std::string> lines;
    const auto line = [&](const PlanFigure& f) {
        if (f.value) lines.push_back(f.name + " " + formatFigure(f));
    };
    const auto unavailableLine = [&] {
        lines.push_back(r.unavailable + " unavailable: " + r.reason);
    };
    const PlanFigure& effectShown =
        r.plainEffect && r.effect.value ? *r.plainEffect : r.effect;
    switch (r.mode) {
    case Mode::N:
        if (r.unavailable == "n") unavailableLine();
        for (const auto& s : r.sizes) line(s);
        line(r.power);
        if (r.powerBinomial) line(*r.powerBinomial);
        line(effectShown);
        break;
    case Mode::Power:
        if (r.unavailable == "power") unavailableLine();
        line(r.power);
        if (r.powerBinomial) line(*r.powerBinomial);
        line(effectShown);
        break;
    case Mode::Effect:
        if (r.unavailable == "effect") unavailableLine();
        line(r.effect);
        line(r.power);
        if (r.powerBinomial) line(*r.powerBinomial);
        break;
    }
    // The method line comes last whenever there is one, also beside an unavailable answer.
    if (!r.methodLine.empty()) lines.push_back("method " + r.methodLine);
    return lines;
}

std::variant<PowerCurve, PlanRefusal, PlanUsageError> powerCurve(const PlanQuery& query,
                                                                  int pointCount) {
    // The curve runs over the effect in mode effect and over the first size otherwise, and marks
    // the solved point when there is one.
    const PlanOutcome outcome = solve(query);
    // Errors of the query pass through unchanged; a result with an unavailable figure still yields
    // a curve.
    if (const auto* refusal = std::get_if<PlanRefusal>(&outcome)) return *refusal;
    if (const auto* usage = std::get_if<PlanUsageError>(&outcome)) return *usage;
    const PlanResult& result = std::get<PlanResult>(outcome);
    // Read once more for the fixed parts; solve() accepted these inputs.
    const Row& row = *rowOf(*result.variant);
    // Only what the power function needs is read into Inputs; the direction is read from texts
    // further down.
    Texts texts(query.options.begin(), query.options.end());
    Inputs in;
    if (given(texts, "alpha")) in.level.alpha = number(texts, "alpha");
    in.level.twoSided = result.twoSided;
    if (given(texts, "ratio")) in.ratio = number(texts, "ratio");
    if (given(texts, "neg-per-pos")) in.negPerPos = number(texts, "neg-per-pos");
    // Its refusal is ignored, since solve() already passed the same texts through it.
    row.readEffect(texts, query.mode, in);
    if (given(texts, "items1")) in.items1 = brevant::readItems(texts.at("items1")).k.value_or(0);
    if (given(texts, "items2")) in.items2 = brevant::readItems(texts.at("items2")).k.value_or(0);

    PowerCurve curve;
    curve.target = result.powerTarget;
    // At least 2 points, so the divisions by pointCount - 1 below never divide by 0.
    pointCount = std::clamp(pointCount, 2, 1000);
    // Any std::exception or non-finite power drops the point instead of failing the whole curve.
    const auto safePower = [&](double e, const Sizes& s) -> std::optional<double> {
        try {
            const double p = row.power(in, e, s);
            if (std::isfinite(p)) return std::clamp(p, 0.0, 1.0);
        } catch (const std::exception&) {
        }
        return std::nullopt;
    };
    if (query.mode == Mode::Effect) {
        curve.xName = std::string(result.variant->effectName);
        Sizes s;
        // The given sizes come back out of the result, in sizeNames order.
        std::array<std::int64_t, 4> given4{};
        for (std::size_t i = 0; i < result.sizes.size(); ++i)
            given4[i] = static_cast<std::int64_t>(result.sizes[i].value.value_or(0));
        s = {given4[0], given4[1], given4[2], given4[3]};
        const double nullValue = row.nullValue(in);
        double lower = row.lowerEnd, upper = row.upperEnd;
        if (row.endsOf) row.endsOf(in, lower, upper);
        const bool less = given(texts, "direction") && texts.at("direction") == "less";
        double far = less ? lower : upper;
        // When solved, the far end is pulled in to twice the distance of the solution if that is
        // nearer, which puts the solution at the middle. For example, null 0 and d .5 give a curve
        // from 0 to 1 instead of to 1000.
        if (result.effect.value) {
            const double span = 2 * (*result.effect.value - nullValue);
            if (std::fabs(span) < std::fabs(far - nullValue)) far = nullValue + span;
            curve.solved = CurvePoint{*result.effect.value, result.power.value.value_or(0)};
        }
        for (int i = 0; i < pointCount; ++i) {
            // Evenly spaced from the null value to far, both included.
            const double x = nullValue + (far - nullValue) * i / (pointCount - 1);
            if (const auto p = safePower(x, s)) curve.points.push_back({x, *p});
        }
        // With less, far lies below the null value, so the points are reversed to run in rising x.
        if (less) std::reverse(curve.points.begin(), curve.points.end());
        return curve;
    }
    // In modes n and power the x axis is the first size: n1, n, pos1 or pos.
    curve.xName = result.sizes.front().name;
    std::int64_t n1Min = row.minSize;
    while (!sizesAtLeast(row, sizesFor(row, in, n1Min), row.minSize)) ++n1Min;
    std::int64_t n1 = static_cast<std::int64_t>(result.sizes.front().value.value_or(0));
    // When no N was found, the curve spans up to kMaxSize, as half of it doubled.
    if (n1 == 0) n1 = kMaxSize / 2;
    // Twice the answer, capped at kMaxSize, and at least pointCount past the start; for example,
    // n1Min 2, n1 64 and 50 points give 2 to 128.
    const std::int64_t n1End = std::max(n1Min + pointCount, std::min(kMaxSize, 2 * n1));
    std::int64_t last = -1;
    for (int i = 0; i < pointCount; ++i) {
        // Integer division can give the same x twice when the span is short; such repeats are
        // skipped.
        const std::int64_t x = n1Min + (n1End - n1Min) * i / (pointCount - 1);
        if (x == last) continue;
        last = x;
        // Mode n derives the other sizes from x as the search did; mode power scales the given
        // sizes by x/n1 instead.
        Sizes s = query.mode == Mode::N ? sizesFor(row, in, x) : Sizes{};
        if (query.mode == Mode::Power) {
            // The given sizes scaled with n1.
            const double scale = static_cast<double>(x) / static_cast<double>(n1);
            std::array<std::int64_t, 4> v{};
            for (std::size_t k = 0; k < result.sizes.size(); ++k)
                v[k] = std::max<std::int64_t>(
                    row.minSize, static_cast<std::int64_t>(std::llround(
                                     result.sizes[k].value.value_or(0) * scale)));
            s = {v[0], v[1], v[2], v[3]};
        }
        if (const auto p = safePower(in.effect, s)) curve.points.push_back({static_cast<double>(x), *p});
    }
    // The solved point needs both an answer size and its power.
    if (result.sizes.front().value && result.power.value)
        curve.solved = CurvePoint{*result.sizes.front().value, *result.power.value};
    return curve;
}

}  // namespace brevant::plan
