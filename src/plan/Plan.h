// Planning a study for each of the 13 test variants: the sample size that
// reaches a power (mode n), the power of given sizes (mode power) and the
// smallest effect that given sizes detect with a power (mode effect).
//
// A query holds option texts by option name, as typed; solve() reads them
// with the rules of the entry fields, checks them, and answers with a
// result, a refused input (message and option) or a usage error. The
// per-variant option lists let a window build its fields, planLines() gives
// the plain-text lines that every front end prints, and powerCurve() the
// points of a picture.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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

struct PlanOption {
    std::string_view name;     // "pop-mean": the option without dashes, the batch column
    std::string_view meaning;  // "mean of the population", for help texts and labels
    OptionRole role;
    bool required;             // false: optional, or one of two alternatives
    // 0, or the alternative it belongs to: 1 for "--d", 2 for "--m1 --m2 --sd".
    // Exactly one alternative must be given, complete.
    int alternative;
    std::string_view defaultText;  // "0.05", "two", ... ("" when none)
};

// One variant's planning: its words on the command line and its effect.
struct PlanVariant {
    std::string_view test;        // "means"
    std::string_view variant;     // "independent"
    std::string_view effectName;  // "d": the effect reported (and solved in mode effect)
    std::string_view effectNoun;  // "d", "variance ratio", "correlation": in messages
    bool twoGroups;               // takes --ratio in mode n
    bool approximate;             // the power is a normal-theory or plug-in figure
};

std::span<const PlanVariant> planVariants();
const PlanVariant* findPlanVariant(std::string_view test, std::string_view variant);

// The options of a variant in a mode, settings first, in help order.
std::vector<PlanOption> planOptions(const PlanVariant& variant, Mode mode);

// A sentence for the help text of a variant: the method and what it assumes.
std::string_view planNote(const PlanVariant& variant);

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
    const PlanVariant* variant = nullptr;
    Mode mode = Mode::N;
    double alpha = 0.05;
    std::optional<double> powerTarget;  // modes n and effect
    bool twoSided = true;
    std::optional<double> ratio;        // two-group variants: K, or n2/n1 as given
    std::vector<PlanFigure> sizes;      // "n1", "n2" / "n" / "pos1", "neg1", ...
    PlanFigure power;
    std::optional<PlanFigure> powerBinomial;  // Proportions
    PlanFigure effect;                        // named as the variant's effect
    // For the plain effect line, where it is not the effect itself: the
    // difference of two proportions in modes n and power.
    std::optional<PlanFigure> plainEffect;
    std::string method;      // "noncentral t"
    std::string methodLine;  // "noncentral t, df 126, ncp 2.8284"
    std::optional<double> df, df1, df2, ncp;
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

// Reads, checks and solves. Never throws for any texts.
PlanOutcome solve(const PlanQuery& query);

// The plain-text lines, without line ends: the solved quantity first, then
// the others, then "method ...".
std::vector<std::string> planLines(const PlanResult& result);

// "0.8015", "-0.2000", "64": a figure as planLines writes it ("null" when
// absent).
std::string formatFigure(const PlanFigure& figure);

// ---- A picture --------------------------------------------------------------

struct CurvePoint {
    double x = 0;      // n1 (modes n and power) or the effect (mode effect)
    double power = 0;
};

struct PowerCurve {
    std::string xName;                   // "n1", "n", "pos1", or the effect name
    std::vector<CurvePoint> points;      // increasing x, every power in [0, 1]
    std::optional<double> target;        // modes n and effect
    std::optional<CurvePoint> solved;    // the answer, when there is one
};

// The power against n1 (modes n and power) or against the effect (mode
// effect), around the answer, with about pointCount points; the outcome of
// the same query comes with it.
std::variant<PowerCurve, PlanRefusal, PlanUsageError> powerCurve(const PlanQuery& query,
                                                                  int pointCount = 60);

}  // namespace brevant::plan
