// Solving a query: its usage, its reading, and one function a mode, each
// figure of a search through the one gate (checkedPower) that turns a
// failed power into the numerical-failure reason naming the step.
#include <algorithm>
#include <cmath>

#include "NumberText.h"
#include "PlanFailure.h"
#include "PlanRows.h"
#include "Variants.h"

namespace brevant::plan {
namespace {

// A query read and solved once: what answer() needs for the curve.
struct Solved {
    const Row* row = nullptr;
    PlanInputs inputs;
    PlanResult result;
};

using Reading = std::variant<PlanInputs, PlanRefusal>;

// Refusals: the settings first, then the effect, then the sizes.
Reading readQuery(const Row& row, const std::vector<const PlanOption*>& allowed, Mode mode,
                  const Texts& texts) {
    // in starts from the struct's defaults: target .8, ratio 1 and neg-per-pos 1. Each setting
    // below overwrites one of them only when its option was given.
    PlanInputs in;
    for (const auto& [name, text] : texts) {
        // solveOnce runs checkUsage first, and checkUsage admits only options of the mode, so
        // every given name is found among allowed.
        const auto option = std::find_if(allowed.begin(), allowed.end(),
                                         [&](const PlanOption* o) { return o->name == name; });
        const TextKind kind = (*option)->kind;
        // Choice and item texts are not numbers. Any other text that reads as non-finite, such as
        // an overflowing exponent, gets "too large" before any range check can name it.
        if (kind == TextKind::Choice || kind == TextKind::Items) continue;
        if (!std::isfinite(readNumber(text))) return PlanRefusal{name + " is too large", name};
    }
    if (given(texts, setting::alpha)) in.level.alpha = number(texts, setting::alpha);
    // The negated test also refuses NaN. The bounds are open, so an alpha of exactly 0 or .5 is
    // refused.
    if (!(in.level.alpha > 0 && in.level.alpha < .5))
        return PlanRefusal{"alpha must lie between 0 and .5", std::string(setting::alpha)};
    if (given(texts, setting::power)) {
        in.target = number(texts, setting::power);
        // The typed text is kept so that targetText can show it when four decimals would round the
        // target away.
        in.targetText = texts.find(setting::power)->second;
    }
    // In mode power the target is not an input and goes unchecked. Otherwise it must lie strictly
    // between alpha and 1; with alpha .05, a power of .04 is refused.
    if (mode != Mode::Power && !(in.target > in.level.alpha && in.target < 1))
        return PlanRefusal{"power must lie between alpha and 1", std::string(setting::power)};
    // Absent tails means two-sided, and any given text other than "two" means one-sided.
    in.level.twoSided =
        !given(texts, setting::tails) || texts.find(setting::tails)->second == "two";
    in.less = given(texts, setting::direction) && texts.find(setting::direction)->second == "less";
    if (given(texts, setting::ratio)) in.ratio = number(texts, setting::ratio);
    // The range is checked even when ratio was not given; the default 1 passes.
    if (!(in.ratio >= .01 && in.ratio <= 100))
        return PlanRefusal{"ratio must lie between .01 and 100", std::string(setting::ratio)};
    if (given(texts, setting::negPerPos)) in.negPerPos = number(texts, setting::negPerPos);
    if (!(in.negPerPos >= .01 && in.negPerPos <= 100))
        return PlanRefusal{"neg-per-pos must lie between .01 and 100",
                           std::string(setting::negPerPos)};
    // The row reads its own effect and fixed options. Its refusal comes after those of the
    // settings, keeping the refusal order of readQuery.
    if (auto refusal = row.readEffect(texts, mode, in)) return *refusal;
    // Mode effect solves for the effect, so in.effect is not an input there and is not checked.
    if (mode != Mode::Effect && !std::isfinite(in.effect))
        return PlanRefusal{"the effect is too large", in.effectOption};
    const auto names = sizeNames(row.shape);
    // In modes power and effect the sizes are inputs, read in sizeNames order into at most four
    // slots.
    if (mode != Mode::N) {
        std::array<std::int64_t, 4> sizes{};
        for (std::size_t i = 0; i < names.size(); ++i) {
            sizes[i] = readCount(texts.find(names[i])->second);
            // Both bounds are inclusive, from row.minSize to kMaxSize.
            if (sizes[i] < row.minSize || sizes[i] > kMaxSize)
                return PlanRefusal{std::string(names[i]) + " must range from " +
                                       std::to_string(row.minSize) + "-1000000",
                                   std::string(names[i])};
        }
        // Slots past the shape's names stay zero.
        in.sizes = {sizes[0], sizes[1], sizes[2], sizes[3]};
    }
    // Only an effect exactly equal to the null value is refused here, because no n can then reach
    // the target.
    if (mode == Mode::N && in.effect == row.nullValue(in))
        return PlanRefusal{"the effect is zero: no N reaches the power", in.effectOption};
    return in;
}

// The answer's frame: settings, names and no figures yet.
PlanResult resultFrame(const brevant::Variant& variant, const Row& row, Mode mode,
                       const PlanInputs& in) {
    // Every figure starts without a value, and the mode's solver fills in the values.
    PlanResult result;
    result.variant = &variant;
    result.plan = &row.info;
    result.mode = mode;
    result.alpha = in.level.alpha;
    // The target is reported only in modes where it was an input.
    if (mode != Mode::Power) {
        result.powerTarget = in.target;
        result.powerTargetText = in.targetText;
    }
    result.twoSided = in.level.twoSided;
    result.approximate = row.info.approximate;
    result.power = {"power", std::nullopt, FigureFormat::Power};
    result.effect = {std::string(row.info.effectName), std::nullopt, FigureFormat::Number};
    // The binomial figure exists only for rows with binomialPower; setBinomial and markFailure
    // rely on this before touching it.
    if (row.binomialPower)
        result.powerBinomial = PlanFigure{"power_binomial", std::nullopt, FigureFormat::Power};
    // The plain difference is shown only where the effect was an input, so not in mode effect.
    if (in.plainDifference && mode != Mode::Effect)
        result.plainEffect = PlanFigure{"difference", *in.plainDifference, FigureFormat::Number};
    // The sizes follow sizeNames order, which setSizes relies on when it copies asArray by index.
    for (const auto name : sizeNames(row.shape))
        result.sizes.push_back({std::string(name), std::nullopt, FigureFormat::Integer});
    return result;
}

// The power of the inputs at an effect and sizes, through the gate.
double powerAt(const Row& row, const PlanInputs& in, double e, const Sizes& s,
               std::string_view step) {
    // step names the computation, so a failed power is reported with the part of the search it
    // came from.
    return checkedPower(row.power(in, e, s), step);
}

// Without binomialPower the optional figure was never created by resultFrame, so nothing is set.
void setBinomial(const Row& row, const PlanInputs& in, double e, const Sizes& s,
                 PlanResult& result) {
    if (row.binomialPower)
        result.powerBinomial->value =
            checkedPower(row.binomialPower(in, e, s), "while computing power_binomial");
}

void setSizes(const Row& row, const PlanInputs& in, const Sizes& s, PlanResult& result) {
    const auto a = asArray(s);
    for (std::size_t i = 0; i < result.sizes.size(); ++i)
        result.sizes[i].value = static_cast<double>(a[i]);
    // In mode n the requested ratio is reported. Otherwise it comes from the sizes: n3/n1 for
    // independent AUCs and n2/n1 for the rest. For example, n1 = 40 and n2 = 60 give 1.5.
    if (row.info.twoGroups)
        result.ratio = result.mode == Mode::N ? in.ratio
                       : row.shape == Shape::AucsIndependent
                           ? static_cast<double>(s.n3) / static_cast<double>(s.n1)
                           : static_cast<double>(s.n2) / static_cast<double>(s.n1);
}

// "0.8000", or the target as typed where four decimals would not show it
// (".9999999", not "1.0000").
std::string targetText(const PlanInputs& in) {
    const std::string shown = fourDecimals(in.target);
    // With a target of .9999999, "1.0000" reads back as 1, so the typed text is returned. With the
    // default .8 and no typed text, "0.8000" is returned.
    if (in.targetText.empty() || readNumber(shown) == in.target) return shown;
    return in.targetText;
}

void solveForN(const Row& row, const PlanInputs& in, PlanResult& result) {
    result.effect.value = in.effect;
    if (row.info.twoGroups) result.ratio = in.ratio;
    // The search runs from the smallest n1 whose sizes all reach the row's minimum.
    const std::int64_t n1Min = smallestN1(row, in);
    const double widest = std::max({1.0, in.ratio, in.negPerPos, in.ratio * in.negPerPos});
    // The upper end divides kMaxSize by the largest size factor, plus 2. With ratio 4 this gives
    // 250002, and the loop below steps down until every size is at most kMaxSize.
    std::int64_t n1Max = std::min<std::int64_t>(
        kMaxSize, static_cast<std::int64_t>(static_cast<double>(kMaxSize) / widest) + 2);
    while (n1Max > n1Min && !sizesAtMost(row, sizesFor(row, in, n1Max), kMaxSize)) --n1Max;
    const std::string step = "while searching " + result.sizes.front().name;
    // The search returns no n1 when the target is not reached by n1Max. found.power is the power
    // at the n1 it chose.
    const SizeSearch found = smallestSize(
        [&](std::int64_t n1) { return powerAt(row, in, in.effect, sizesFor(row, in, n1), step); },
        n1Min, n1Max, in.target);
    // The method is still named, at the largest sizes. A scratch result keeps df and ncp off the
    // reported result.
    if (!found.n1) {
        result.unavailable = "n";
        result.reason = targetNotReachedReason(targetText(in));
        PlanResult probe;
        row.method(in, sizesFor(row, in, n1Max), in.effect, probe);
        result.method = result.methodLine = probe.method;
        return;
    }
    const Sizes s = sizesFor(row, in, *found.n1);
    setSizes(row, in, s, result);
    result.power.value = found.power;
    setBinomial(row, in, in.effect, s, result);
    // The method runs last so that it sees the final sizes and effect.
    row.method(in, s, in.effect, result);
}

void solveForPower(const Row& row, const PlanInputs& in, PlanResult& result) {
    setSizes(row, in, in.sizes, result);
    result.effect.value = in.effect;
    result.power.value = powerAt(row, in, in.effect, in.sizes, "while computing the power");
    setBinomial(row, in, in.effect, in.sizes, result);
    // All figures come straight from the inputs, and the method fills the method name, df and ncp.
    row.method(in, in.sizes, in.effect, result);
}

void solveForEffect(const Row& row, const PlanInputs& in, PlanResult& result) {
    setSizes(row, in, in.sizes, result);
    const double nearEnd = row.nullValue(in);
    double lower = row.lowerEnd, upper = row.upperEnd;
    // endsOf may replace the row's constant ends with ends that depend on the inputs.
    if (row.endsOf) row.endsOf(in, lower, upper);
    const double farEnd = in.less ? lower : upper;
    const std::string step = "while searching " + result.effect.name;
    std::optional<double> e;
    // The search only runs when the far end lies past the null value in the chosen direction.
    // Otherwise e stays empty and the effect is reported unavailable.
    if ((in.less && farEnd < nearEnd) || (!in.less && farEnd > nearEnd)) {
        e = solveEffect([&](double x) { return powerAt(row, in, x, in.sizes, step); }, nearEnd,
                        farEnd, in.target);
        // A non-finite solution counts as a numerical failure of this search.
        if (e && !std::isfinite(*e)) throw NumericalFailure{step};
    }
    // The method is named at the found effect, or at the null value when none was found.
    row.method(in, in.sizes, e.value_or(nearEnd), result);
    if (!e) {
        result.unavailable = "effect";
        result.reason = effectNotReachedReason(row.info.effectNoun, in.less,
                                               in.less ? row.lowerText : row.upperText);
        // At the null value the method may have set a noncentrality. It is dropped, and the line
        // is rebuilt from the method and df alone.
        if (result.ncp || !result.ncpReason.empty()) {  // no noncentrality without an effect
            result.ncp.reset();
            result.ncpReason.clear();
            result.methodLine = result.method + ", df " + integerText(*result.df);
        }
        return;
    }
    result.effect.value = *e;
    // The power is reported at the found effect itself, not at the target.
    result.power.value = powerAt(row, in, *e, in.sizes, step);
    setBinomial(row, in, *e, in.sizes, result);
}

// No figure of the solved quantity, the power or the noncentrality; the
// method named all the same, at the smallest sizes or at no effect where the
// failure came before it was named.
void markFailure(const Row& row, const PlanInputs& in, const NumericalFailure& failure,
                 PlanResult& result) {
    const Mode mode = result.mode;
    result.unavailable = std::string(modeWord(mode));
    result.reason = numericalFailureReason(failure.step);
    // Sizes are cleared only in mode n and the effect only in mode effect; in the other modes they
    // are inputs and stay shown.
    if (mode == Mode::N)
        for (auto& s : result.sizes) s.value.reset();
    if (mode == Mode::Effect) result.effect.value.reset();
    result.power.value.reset();
    if (result.powerBinomial) result.powerBinomial->value.reset();
    result.ncp.reset();
    result.ncpReason.clear();
    // The method is empty when the failure came before the solver reached row.method. A scratch
    // result then names it at the smallest sizes, or at the null effect in mode effect.
    if (result.method.empty()) {
        PlanResult probe;
        row.method(in, mode == Mode::N ? sizesFor(row, in, row.minSize) : in.sizes,
                   mode == Mode::Effect ? row.nullValue(in) : in.effect, probe);
        result.method = probe.method;
    }
    if (result.methodLine.empty()) result.methodLine = result.method;
}

std::variant<Solved, PlanRefusal, PlanUsageError> solveOnce(const PlanQuery& query) {
    // An unknown test and an unknown variant of a known test get different usage errors. The
    // latter lists the test's variants in allVariants order.
    const brevant::Variant* variant = findVariant(query.test, query.variant);
    if (!variant) {
        bool knownTest = false;
        for (const auto& v : allVariants()) knownTest |= v.test == query.test;
        if (!knownTest)
            return PlanUsageError{"unknown test " + inQuotes(query.test) +
                                  "; the tests are means, variances, correlations, proportions, "
                                  "alphas and aucs"};
        std::string list;
        for (const auto& v : allVariants())
            if (v.test == query.test) list += (list.empty() ? "" : ", ") + std::string(v.variant);
        return PlanUsageError{"unknown variant " + inQuotes(query.variant) + " for " + query.test +
                              "; its variants are " + list};
    }
    const Row& row = rowOf(*variant);
    Texts texts;
    // Usage errors come before any refusal, and checkUsage fills texts for readQuery.
    if (auto usage = checkUsage(*variant, row, query, texts)) return *usage;
    Reading reading = readQuery(row, optionsOf(row, query.mode), query.mode, texts);
    if (auto* refusal = std::get_if<PlanRefusal>(&reading)) return *refusal;

    // in refers to solved.inputs, so the inputs stay alive together with the result for answer and
    // curveOf.
    Solved solved{&row, std::get<PlanInputs>(std::move(reading)), {}};
    const PlanInputs& in = solved.inputs;
    solved.result = resultFrame(*variant, row, query.mode, in);
    // Only NumericalFailure is caught. The result is still returned, with the failed figures
    // cleared by markFailure.
    try {
        switch (query.mode) {
        case Mode::N: solveForN(row, in, solved.result); break;
        case Mode::Power: solveForPower(row, in, solved.result); break;
        case Mode::Effect: solveForEffect(row, in, solved.result); break;
        }
    } catch (const NumericalFailure& failure) { markFailure(row, in, failure, solved.result); }
    return solved;
}

}  // namespace

// Only the outcome is kept; the row and inputs needed for a curve are dropped.
PlanOutcome solve(const PlanQuery& query) {
    auto solved = solveOnce(query);
    if (auto* refusal = std::get_if<PlanRefusal>(&solved)) return std::move(*refusal);
    if (auto* usage = std::get_if<PlanUsageError>(&solved)) return std::move(*usage);
    return std::move(std::get<Solved>(solved).result);
}

// The curve is drawn for every solved query, including one whose figures were marked unavailable.
PlanAnswer answer(const PlanQuery& query, int pointCount) {
    auto solved = solveOnce(query);
    if (auto* refusal = std::get_if<PlanRefusal>(&solved)) return {std::move(*refusal), {}};
    if (auto* usage = std::get_if<PlanUsageError>(&solved)) return {std::move(*usage), {}};
    Solved& s = std::get<Solved>(solved);
    PowerCurve curve = curveOf(*s.row, s.inputs, s.result, pointCount);
    return {std::move(s.result), std::move(curve)};
}

std::variant<PowerCurve, PlanRefusal, PlanUsageError> powerCurve(const PlanQuery& query,
                                                                 int pointCount) {
    // The curve comes from answer, and a refusal or usage error is passed on unchanged.
    PlanAnswer a = answer(query, pointCount);
    if (auto* refusal = std::get_if<PlanRefusal>(&a.outcome)) return std::move(*refusal);
    if (auto* usage = std::get_if<PlanUsageError>(&a.outcome)) return std::move(*usage);
    return std::move(*a.curve);
}

}  // namespace brevant::plan
