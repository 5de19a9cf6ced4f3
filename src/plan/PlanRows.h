// Inside planning: the inputs once read, and one row a variant of the
// record, in the record's order (rowOf finds a variant's row by its
// position), with its options, its reading, its power and its method.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Plan.h"
#include "PlanPower.h"

namespace brevant::plan {

// The option names that the solver itself reads, each named once here.
namespace setting {
inline constexpr std::string_view alpha = "alpha";
inline constexpr std::string_view power = "power";
inline constexpr std::string_view tails = "tails";
inline constexpr std::string_view ratio = "ratio";
inline constexpr std::string_view direction = "direction";
inline constexpr std::string_view negPerPos = "neg-per-pos";
inline constexpr std::string_view items1 = "items1";
inline constexpr std::string_view items2 = "items2";
}  // namespace setting

// The modes an option belongs to, as bits.
inline constexpr unsigned kModeN = 1, kModePower = 2, kModeEffect = 4;
unsigned modeBit(Mode mode);

// An option and the modes that take it.
struct ModedOption {
    PlanOption option;
    unsigned modes;
};

// The inputs of a query once read and checked.
struct PlanInputs {
    Level level;
    double target = 0.8;
    std::string targetText;         // the target as typed
    double ratio = 1;               // K, mode n
    double negPerPos = 1;           // Q, mode n (AUCs)
    bool less = false;              // mode effect
    double effect = 0;              // the variant's effect (modes n and power)
    std::array<double, 2> fixed{};  // fixed parts: r2, rbc and rac, p2, ...
    std::int64_t items1 = 0, items2 = 0;
    Sizes sizes;                            // modes power and effect
    std::string effectOption;               // the option a zero effect is blamed on
    std::optional<double> plainDifference;  // Proportions: p1 - p2
};

enum class Shape { TwoGroups, OneGroup, AucsIndependent, AucsRelated };

using Texts = std::map<std::string, std::string, std::less<>>;
using Check = std::optional<PlanRefusal>;

struct Row {
    PlanVariant info;
    std::span<const ModedOption> options;
    Shape shape;
    std::int64_t minSize;
    // Reads and checks the effect options of modes n and power (effect) and
    // the fixed ones of every mode; PlanInputs::fixed and effectOption.
    Check (*readEffect)(const Texts&, Mode, PlanInputs&);
    // The power at effect e with the fixed parts of the inputs.
    double (*power)(const PlanInputs&, double e, const Sizes&);
    // The exact power under binomial sampling, or nullptr.
    double (*binomialPower)(const PlanInputs&, double e, const Sizes&);
    // The null value of the effect and the far ends of the effect search.
    double (*nullValue)(const PlanInputs&);
    double upperEnd, lowerEnd;  // constant ends, unless endsOf is set
    void (*endsOf)(const PlanInputs&, double& lower, double& upper);
    std::string_view upperText, lowerText;  // as named in the message
    // The method: JSON name, plain line, df and ncp.
    void (*method)(const PlanInputs&, const Sizes&, double e, PlanResult&);
};

// The row of a variant of the record; std::logic_error for none.
const Row& rowOf(const brevant::Variant& variant);

// The options of a row in a mode: the settings every variant takes first.
std::vector<const PlanOption*> optionsOf(const Row& row, Mode mode);

// The usage of a query's options (PlanOptions.cpp): each an option of the
// mode, given once, its text of its kind, the required ones and one
// alternative complete. Fills texts with the options as given.
std::optional<PlanUsageError> checkUsage(const brevant::Variant& variant, const Row& row,
                                         const PlanQuery& query, Texts& texts);

// The power curve of a solved query (PlanCurve.cpp).
PowerCurve curveOf(const Row& row, const PlanInputs& in, const PlanResult& result, int pointCount);

// ---- Sizes ----------------------------------------------------------------------

inline constexpr std::int64_t kMaxSize = 1000000;

Sizes sizesFor(const Row& row, const PlanInputs& in, std::int64_t n1);
std::vector<std::string_view> sizeNames(Shape shape);
std::array<std::int64_t, 4> asArray(const Sizes& s);
bool sizesAtLeast(const Row& row, const Sizes& s, std::int64_t least);
bool sizesAtMost(const Row& row, const Sizes& s, std::int64_t most);
// The smallest n1 whose sizes all reach the row's least size.
std::int64_t smallestN1(const Row& row, const PlanInputs& in);

// ---- Texts ----------------------------------------------------------------------

std::string integerText(double v);
std::string fourDecimals(double v);

// The reading of a text already known to be a field text (0 when absent).
double number(const Texts& t, std::string_view name);
bool given(const Texts& t, std::string_view name);

}  // namespace brevant::plan
