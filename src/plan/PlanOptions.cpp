// The options of planning: the settings every variant takes, named and
// defaulted once here, a variant's options in a mode, and the checks of a
// query's usage before anything is read.
#include <algorithm>

#include "NumberText.h"
#include "PlanRows.h"
#include "Variants.h"

namespace brevant::plan {
namespace {

// checkUsage accepts only these words; the defaults "two" and "greater" are set in kSettings.
constexpr Choice kTails[] = {{"two", "two-sided"}, {"one", "one-sided"}};
constexpr Choice kDirections[] = {{"greater", "greater than the null value"},
                                  {"less", "less than the null value"}};

// The mask of every mode, for the settings that all three modes take.
constexpr unsigned kAll = kModeN | kModePower | kModeEffect;

// clang-format off
constexpr ModedOption kSettings[] = {
    {{setting::alpha, "significance level, between 0 and .5", OptionRole::Setting, false, 0,
      "0.05", TextKind::Decimal, {}, "Alpha", true},
     kAll},
    {{setting::power, "desired power, between alpha and 1", OptionRole::Setting, false, 0, "0.80",
      TextKind::Decimal, {}, "Power", true},
     kModeN | kModeEffect},
    {{setting::tails, "two or one (one: in the direction of the effect)", OptionRole::Setting,
      false, 0, "two", TextKind::Choice, kTails, "Tails", true},
     kAll},
    // Two-group variants only.
    {{setting::ratio, "n2/n1, the allocation ratio, .01 to 100", OptionRole::Setting, false, 0,
      "1", TextKind::Decimal, {}, "Ratio n2/n1", true},
     kModeN},
    {{setting::direction, "greater or less: the side of the null value the effect is solved on",
      OptionRole::Setting, false, 0, "greater", TextKind::Choice, kDirections, "Direction", true},
     kModeEffect},
};
// clang-format on

std::string joinOptions(const std::vector<const PlanOption*>& list) {
    std::string s;
    // Lists the options as "--alpha --power ...", in optionsOf order.
    for (const auto* o : list) s += (s.empty() ? "--" : " --") + std::string(o->name);
    return s;
}

std::string spoken(const std::vector<std::string_view>& names) {
    std::string s;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // One name stays "--a", two become "--a and --b", and three become "--a, --b and --c".
        if (i > 0) s += i + 1 == names.size() ? " and " : ", ";
        s += "--" + std::string(names[i]);
    }
    return s;
}

// "two or one", "greater or less"
std::string choiceWords(const PlanOption& o) {
    // Joins the choice words like spoken, but without dashes: "two or one".
    std::string s;
    for (std::size_t i = 0; i < o.choices.size(); ++i)
        s += (i == 0                      ? ""
              : i + 1 == o.choices.size() ? " or "
                                          : ", ") +
             std::string(o.choices[i].word);
    return s;
}

}  // namespace

unsigned modeBit(Mode mode) {
    // Any mode other than N or Power maps to the effect bit.
    return mode == Mode::N ? kModeN : mode == Mode::Power ? kModePower : kModeEffect;
}

std::optional<Mode> modeFromWord(std::string_view word) {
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
    // Reached only by a value outside the three named modes.
    return "n";
}

// Settings come first, in table order and filtered by mode; ratio is kept only for two-group rows.
// The row's own options follow. This order is the order of the option lists and of the
// missing-option messages.
std::vector<const PlanOption*> optionsOf(const Row& row, Mode mode) {
    const unsigned bit = modeBit(mode);
    std::vector<const PlanOption*> list;
    for (const auto& o : kSettings)
        if ((o.modes & bit) && (o.option.name != setting::ratio || row.info.twoGroups))
            list.push_back(&o.option);
    for (const auto& o : row.options)
        if (o.modes & bit) list.push_back(&o.option);
    return list;
}

std::vector<PlanOption> planOptions(const brevant::Variant& variant, Mode mode) {
    std::vector<PlanOption> list;
    for (const auto* o : optionsOf(rowOf(variant), mode)) list.push_back(*o);
    return list;
}

// Stops at the first problem. Each given option must be allowed, given once, and a valid word or
// field text; it is then stored in texts. Then the required options and the alternative groups are
// checked. On an error, texts may already hold the options accepted before it.
std::optional<PlanUsageError> checkUsage(const brevant::Variant& variant, const Row& row,
                                         const PlanQuery& query, Texts& texts) {
    const Mode mode = query.mode;
    const auto allowed = optionsOf(row, mode);
    const std::string what = std::string(variant.test) + " " + std::string(variant.variant) +
                             " --solve " + std::string(modeWord(mode));
    for (const auto& [name, text] : query.options) {
        const auto known = std::find_if(allowed.begin(), allowed.end(),
                                        [&](const PlanOption* o) { return o->name == name; });
        if (known == allowed.end())
            return PlanUsageError{"--" + std::string(name).substr(0, 40) +
                                  " is not an option of plan " + what +
                                  " (its options: " + joinOptions(allowed) + ")"};
        // A name already in texts, from an earlier copy in the query, counts as repeated.
        if (texts.count(name)) return PlanUsageError{"--" + name + " is given more than once"};
        const PlanOption& option = **known;
        // A choice must match one of its words exactly; any other option must pass isFieldText.
        if (option.kind == TextKind::Choice) {
            const bool chosen = std::any_of(option.choices.begin(), option.choices.end(),
                                            [&](const Choice& c) { return c.word == text; });
            if (!chosen)
                return PlanUsageError{"--" + name + " takes " + choiceWords(option) + ", not " +
                                      inQuotes(text)};
        } else if (!isFieldText(text)) {
            return PlanUsageError{"--" + name + " takes only digits, '.' and '-', not " +
                                  inQuotes(text)};
        }
        texts.emplace(name, text);
    }
    // Alternative groups are numbered 1 and 2, and index 0 stands for no group; a group counts as
    // given once any of its options is.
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
    // The groups are checked only when the row has options in group 1.
    if (!alternatives[1].empty()) {
        if (alternativeGiven[1] && alternativeGiven[2])
            return PlanUsageError{spoken(alternatives[1]) + " and " + spoken(alternatives[2]) +
                                  " cannot be given together"};
        // The group that was given must be complete: with group 1 {m1, m2} and group 2 {d}, giving
        // m1 alone fails with "needs --m1 and --m2, or --d".
        const int chosen = alternativeGiven[1] ? 1 : alternativeGiven[2] ? 2 : 0;
        bool complete = chosen != 0;
        if (chosen)
            for (const auto name : alternatives[chosen]) complete &= given(texts, name);
        if (!complete)
            return PlanUsageError{"plan " + what + " needs " + spoken(alternatives[1]) + ", or " +
                                  spoken(alternatives[2])};
    }
    return std::nullopt;
}

}  // namespace brevant::plan
