// Planning a study for each test variant of the record (Variants.h): the
// sample size that reaches a power (mode n), the power of given sizes (mode
// power) and the smallest effect that given sizes detect with a power (mode
// effect).
//
// A query holds option texts by option name, as typed; answer() reads them
// once with the rules of the entry fields, checks them, and answers with a
// result and its power curve, a refused input (message and option) or a
// usage error. Each variant's planning is found by its record, by position
// (PlanRows.cpp); the options of a variant in a mode say what text each
// takes, so a window builds its fields from them; planLines() gives the
// plain-text lines that every front end prints.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace brevant {
struct Variant;
}

namespace brevant::plan {

enum class Mode { N, Power, Effect };

// "n", "power", "effect"; absent for any other word.
std::optional<Mode> modeFromWord(std::string_view word);
std::string_view modeWord(Mode mode);

// ---- What each variant takes ------------------------------------------------

enum class OptionRole {
    Setting,  // alpha, power, tails, ratio, direction, neg-per-pos, items
    Effect,   // a figure of the planned effect (or its fixed part in mode effect)
    Size,     // a sample size
};

// The text an option takes.
enum class TextKind {
    Decimal,  // a number as the entry fields read it: digits, "." and "-"
    Count,    // a whole number (digits)
    Items,    // a number of items, 2-9999; empty for many
    Choice,   // one of its words
};

// A word of a choice and what a person reads for it: "two", "two-sided".
struct Choice {
    std::string_view word;
    std::string_view words;
};

// Where a window's field of the option takes its first text from the page.
enum class FromPage {
    Nothing,   // a setting: never from a page
    SameName,  // the page's option of the same name, as typed
    PooledSd,  // the pooled SD of the page's sd1 and sd2 (pooledSdText)
};

struct PlanOption {
    std::string_view name;     // "pop-mean": the option without dashes, the batch column
    std::string_view meaning;  // "mean of the population", for help texts and tool tips
    OptionRole role;
    bool required;  // false: optional, or one of two alternatives
    // 0, or the alternative it belongs to: 1 for "--d", 2 for "--m1 --m2 --sd".
    // Exactly one alternative must be given, complete.
    int alternative;
    std::string_view defaultText;  // "0.05", "two", ... ("" when none)
    TextKind kind = TextKind::Decimal;
    std::span<const Choice> choices = {};  // TextKind::Choice: its words, the default first
    std::string_view label = {};  // a setting's short name for a field: "Alpha" ("" for others)
    bool everyVariant = false;    // alpha, power, tails, ratio, direction: described once
    FromPage fromPage = FromPage::Nothing;
};

// What planning says of one variant beside its options.
struct PlanVariant {
    std::string_view effectName;  // "d": the effect reported (and solved in mode effect)
    std::string_view effectNoun;  // "d", "variance ratio", "correlation": in messages
    bool twoGroups;               // takes --ratio in mode n
    bool approximate;             // the power is a normal-theory or plug-in figure
    bool binomialPower;           // also gives power_binomial (Proportions)
    // A sentence for the help text: the method and what it assumes.
    std::string_view note;
};

// The planning of a variant of the record. Throws std::logic_error for a
// variant that has no planning (which a test of every record rules out).
const PlanVariant& planVariant(const brevant::Variant& variant);

// The options of a variant in a mode, settings first, in help order.
std::vector<PlanOption> planOptions(const brevant::Variant& variant, Mode mode);

// ---- A query and its answer -------------------------------------------------

struct PlanQuery {
    std::string test, variant;
    Mode mode = Mode::N;
    // Option names without dashes and their texts as typed, each name once.
    std::vector<std::pair<std::string, std::string>> options;
};

enum class FigureFormat { Power, Number, Integer };

struct PlanFigure {
    std::string name;             // "n1", "power", "d"
    std::optional<double> value;  // absent: unavailable (PlanResult::reason says why)
    FigureFormat format = FigureFormat::Number;
};

struct PlanResult {
    const brevant::Variant* variant = nullptr;
    const PlanVariant* plan = nullptr;  // planVariant(*variant)
    Mode mode = Mode::N;
    double alpha = 0.05;
    std::optional<double> powerTarget;  // modes n and effect
    std::string powerTargetText;        // the target as typed ("0.80" when not given)
    bool twoSided = true;
    std::optional<double> ratio;    // two-group variants: K, or n2/n1 as given
    std::vector<PlanFigure> sizes;  // "n1", "n2" / "n" / "pos1", "neg1", ...
    PlanFigure power;
    // Proportions: the probability that the page's z test rejects under
    // binomial sampling, counting every outcome the z is defined for.
    std::optional<PlanFigure> powerBinomial;
    PlanFigure effect;  // named as the variant's effect
    // For the plain effect line, where it is not the effect itself: the
    // difference of two proportions in modes n and power.
    std::optional<PlanFigure> plainEffect;
    std::string method;      // "noncentral t"
    std::string methodLine;  // "noncentral t, df 126, ncp 2.8284"
    std::optional<double> df, df1, df2, ncp;
    // Why a method that has a noncentrality gives none (an effect so large
    // that it is beyond the doubles); empty where ncp is given or the method
    // has none.
    std::string ncpReason;
    bool approximate = false;
    std::string unavailable;  // "n", "power" or "effect" when figures are null
    std::string reason;       // why they are
};

struct PlanRefusal {
    std::string message;  // "alpha must lie between 0 and .5"
    std::string option;   // "alpha": the option that holds the refused input
};

struct PlanUsageError {
    std::string message;  // "--power is not an option of ..."
};

using PlanOutcome = std::variant<PlanResult, PlanRefusal, PlanUsageError>;

// Reads, checks and solves. Throws nothing for any texts (but std::bad_alloc).
PlanOutcome solve(const PlanQuery& query);

// The plain-text lines, without line ends: the solved quantity first, then
// the others, then "method ...".
std::vector<std::string> planLines(const PlanResult& result);

// "0.8015", "-0.2000", "64": a figure as planLines writes it ("null" when
// absent).
std::string formatFigure(const PlanFigure& figure);

// ---- A picture --------------------------------------------------------------

// The power at one x of a curve; absent where it could not be computed.
struct PowerAt {
    double x = 0;  // n1 (modes n and power) or the effect (mode effect)
    std::optional<double> power;
};

struct PowerCurve {
    std::string xName;              // "n1", "n", "pos1", or the effect name
    std::vector<PowerAt> points;    // increasing x, every power in [0, 1]
    std::optional<double> target;   // modes n and effect
    std::optional<PowerAt> solved;  // the answer, when there is one
};

// The outcome of a query and, for a result, the power against n1 (modes n
// and power) or against the effect (mode effect) around the answer, with
// about pointCount points: one reading, one solving.
struct PlanAnswer {
    PlanOutcome outcome;
    std::optional<PowerCurve> curve;  // with a result only
};
PlanAnswer answer(const PlanQuery& query, int pointCount = 60);

// The curve of answer(), or the refusal or usage error in its place.
std::variant<PowerCurve, PlanRefusal, PlanUsageError> powerCurve(const PlanQuery& query,
                                                                 int pointCount = 60);

}  // namespace brevant::plan
