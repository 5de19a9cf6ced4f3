// The details of a result: beside the page's own df, statistic and p, the
// exact p (two-sided and one-sided in each direction), effect sizes with 95%
// confidence intervals, the well-known alternative methods and a one-line
// report. They are computed from the very inputs that the page's calculation
// read and checked; a refused input has no details. The page's result texts
// are never changed by them.
//
// Standard C++ only. The exact distributions come from Boost.Math, used by
// the details alone; the page's probabilities stay those of ProbModule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Calculations.h"

namespace brevant {

// The names of the blocks and of their fields: the keys of the JSON details,
// the words of the plain lines, and what the windows and figures look up.
namespace blockKey {
inline constexpr std::string_view exact = "exact";
inline constexpr std::string_view meanDifference = "mean_difference";
inline constexpr std::string_view welch = "welch";
inline constexpr std::string_view cohensD = "cohens_d";
inline constexpr std::string_view hedgesG = "hedges_g";
inline constexpr std::string_view cohensDz = "cohens_dz";
inline constexpr std::string_view cohensDav = "cohens_dav";
inline constexpr std::string_view mean = "mean";
inline constexpr std::string_view varianceRatio = "variance_ratio";
inline constexpr std::string_view r1 = "r1";
inline constexpr std::string_view r2 = "r2";
inline constexpr std::string_view cohensQ = "cohens_q";
inline constexpr std::string_view difference = "difference";
inline constexpr std::string_view steiger = "steiger";
inline constexpr std::string_view hittner = "hittner";
inline constexpr std::string_view meng = "meng";
inline constexpr std::string_view rab = "rab";
inline constexpr std::string_view rbc = "rbc";
inline constexpr std::string_view p1 = "p1";
inline constexpr std::string_view p2 = "p2";
inline constexpr std::string_view cohensH = "cohens_h";
inline constexpr std::string_view observed = "observed";
inline constexpr std::string_view binomial = "binomial";
inline constexpr std::string_view a1 = "a1";
inline constexpr std::string_view a2 = "a2";
inline constexpr std::string_view ratio = "ratio";
inline constexpr std::string_view equivalence = "equivalence";
inline constexpr std::string_view bayesFactor = "bayes_factor";
}  // namespace blockKey

namespace fieldKey {
inline constexpr std::string_view statistic = "statistic";
inline constexpr std::string_view df = "df";
inline constexpr std::string_view df1 = "df1";
inline constexpr std::string_view df2 = "df2";
inline constexpr std::string_view p = "p";
inline constexpr std::string_view pGreater = "p_greater";
inline constexpr std::string_view pLess = "p_less";
inline constexpr std::string_view se = "se";
inline constexpr std::string_view estimate = "estimate";
inline constexpr std::string_view ciLower = "ci_lower";
inline constexpr std::string_view ciUpper = "ci_upper";
inline constexpr std::string_view zDifference = "z_difference";
inline constexpr std::string_view items = "items";
inline constexpr std::string_view count = "count";
inline constexpr std::string_view test = "test";
inline constexpr std::string_view scale = "scale";
inline constexpr std::string_view low = "low";
inline constexpr std::string_view high = "high";
inline constexpr std::string_view statisticLower = "statistic_lower";
inline constexpr std::string_view pLower = "p_lower";
inline constexpr std::string_view statisticUpper = "statistic_upper";
inline constexpr std::string_view pUpper = "p_upper";
inline constexpr std::string_view equivalent = "equivalent";
inline constexpr std::string_view decision = "decision";
inline constexpr std::string_view prior = "prior";
inline constexpr std::string_view bf10 = "bf10";
inline constexpr std::string_view bf01 = "bf01";
inline constexpr std::string_view logBf10 = "log_bf10";
inline constexpr std::string_view bfGreater = "bf_greater";
inline constexpr std::string_view bfLess = "bf_less";
inline constexpr std::string_view count1 = "count1";
inline constexpr std::string_view count2 = "count2";
}  // namespace fieldKey

// How a field's value is written in plain text.
enum class ValueFormat {
    Probability,  // ".6747", "<.0001", "1.0000"
    Statistic,    // "%.3f": "-0.425"
    Integer,      // "24" (df of a t test, df1, df2, items, count)
    WelchDf,      // "%.2f": "23.46"
    Number,       // "%.4f": "-0.1672" (estimates, se, limits)
    BayesFactor,  // "%.4f" from 0.0001 up to 1e6, else "%.3e": "6.1010", "5.506e+45"
    YesNo,        // 1 or 0: "yes" or "no" (a JSON bool)
    Label,        // the field's text: "welch" (a JSON string)
    Sentence,     // the field's text, in JSON only: "equivalent within [-0.5, 0.5]"
};

struct DetailField {
    std::string_view name;  // "ci_lower"
    ValueFormat format;
    std::optional<double> value;  // absent: null (the block's reason says why)
    std::string text = {};        // Label and Sentence fields: empty is null
    // Null when the user left it out (an alpha's items): the block is still
    // complete, and no reason is needed for it.
    bool optional = false;
};

// The kinds of block, each with its fields in a fixed order.
enum class BlockKind {
    TestT,     // statistic, df, p, p_greater, p_less
    TestZ,     // statistic, p, p_greater, p_less
    TestF,     // statistic, df1, df2, p, p_greater, p_less
    Welch,     // statistic, df, p, p_greater, p_less, se, ci_lower, ci_upper
    Meng,      // statistic, p, p_greater, p_less, z_difference, ci_lower, ci_upper
    EstSeCi,   // estimate, se, ci_lower, ci_upper
    EstCi,     // estimate, ci_lower, ci_upper
    AlphaCi,   // estimate, items, ci_lower, ci_upper
    Binomial,  // count, p, p_greater, p_less, ci_lower, ci_upper
    // The equivalence test (two one-sided tests): test, scale, low, high,
    // statistic_lower, p_lower, statistic_upper, p_upper, df (TostT, TostNct)
    // or df1, df2 (TostF), p, estimate, ci_lower, ci_upper, equivalent, decision.
    TostT,
    TostNct,
    TostZ,
    TostF,
    // prior, scale, bf10, bf01, log_bf10, bf_greater, bf_less, and the
    // counts for proportions (count1, count2 or count).
    BayesFactor,
};

struct DetailBlock {
    std::string_view name;  // "cohens_d"
    BlockKind kind;
    std::vector<DetailField> fields;
    std::string reason;  // why some or all fields are null; empty when complete

    bool complete() const;     // no null field, but for optional ones
    bool unavailable() const;  // every field null
    const DetailField* field(std::string_view name) const;
    std::optional<double> value(std::string_view name) const;
};

// One input as the page's calculation read it: "m1" and 99.67, "n1" and 12.
struct ReadInput {
    std::string_view name;  // the option name of brevant-calc
    double value;
    bool count;              // an N (written as a whole number)
    std::string_view words;  // as a person reads it: "Mean, sample 1"
};

struct Details {
    std::vector<ReadInput> inputs;
    std::vector<DetailBlock> blocks;    // in the order of the variant
    std::optional<std::string> report;  // absent when the exact block is unavailable
    std::string reportReason;           // then: the exact block's reason

    const DetailBlock* block(std::string_view name) const;
};

// Bounds of an equivalence test, on the variant's own scale (raw) or on the
// standardized mean difference (Means only), as read by readEquivalence()
// (EvidenceOptions.h).
struct EquivalenceBounds {
    bool standardized = false;  // d bounds
    bool single = false;        // one number D: (-D, D), or (1/D, D) on a ratio scale
    double low = 0, high = 0;   // as typed; for a single D both are D
};

// The Cauchy prior scale of the Bayes factor of means: "medium".
inline constexpr double kMediumPriorScale = 0.70710678118654752440;

// The number of items of a test (Alphas), as typed in its field: an empty
// text is "not given", which is no failure (Feldt's interval then takes its
// limit for many items); any other text is read as an N field reads it, and
// is usable from kItemsMin to kItemsMax.
inline constexpr std::int64_t kItemsMin = 2;
inline constexpr std::int64_t kItemsMax = 9999;
struct ItemsCount {
    std::optional<std::int64_t> k;  // absent: not given
    bool valid = true;              // within kItemsMin..kItemsMax, or not given
};
ItemsCount readItems(std::string_view text);

// What the details compute beyond their fixed blocks. The numbers of items
// of the two tests (Alphas only) are texts as typed, an empty text being
// "not given", read like an N field; the equivalence bounds and the Bayes
// factor are read beforehand by EvidenceOptions.h.
struct DetailOptions {
    std::string items1;
    std::string items2;
    std::optional<EquivalenceBounds> equivalence = std::nullopt;  // the equivalence block
    bool bayes = false;                                           // the bayes_factor block
    double priorScale = kMediumPriorScale;                        // r of the Cauchy prior (Means)
};

// The page's result and its details.
struct DetailedResults {
    Results results;
    Details details;
};

using DetailedOutcome = std::variant<Refusal, DetailedResults>;

// Plain-text forms.
// A field's value: "-0.1672", ".6747", "<.0001", "24", "23.46", "null".
std::string formatDetailValue(const DetailField& field);
// "cohens_d estimate=-0.1672 ci_lower=-0.9379 ci_upper=0.6070", a block with
// some null fields ending in " (<reason>)", or "<name> unavailable: <reason>".
std::string detailLine(const DetailBlock& block);
// "report <sentence>" or "report unavailable: <reason>".
std::string reportLine(const Details& details);

}  // namespace brevant
