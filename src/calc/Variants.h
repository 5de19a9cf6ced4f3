// The test variants, one record each: everything that belongs to a variant
// and that the pages, their key filters, the Details window, brevant-calc, its
// help, the completion checks and the fuzz targets need, in one table. Nothing
// outside the tests keys a variant by hand: a page holds its variants'
// records, brevant-calc finds a record by its words, planning finds its row
// by the record's position, and all calculate through the record's functions.
//
// Adding a variant:
//  1. its record in table() (Variants.cpp), in its page's tab order and radio
//     order: its words, fields, functions, directions, block titles and the
//     evidence it takes;
//  2. its inputs (Inputs.h) and its read, result and details functions
//     (VariantFunctions.h, the page's Calc and Details files);
//  3. its planning row at the same position in src/plan/PlanRows.cpp: its
//     options, reading, power, method and note (planVariant() refuses a
//     record count that differs from the rows; PlanRecordTest names each
//     row's effect and first option);
//  4. its radio button on its page (src/tabs) and its help text in
//     brevant-calc's help and manual page;
//  5. the oracle of the fuzz targets and both shell completions
//     (packaging/completion), which list the variants' words.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Calculations.h"
#include "Details.h"

namespace brevant {

// The characters that a page's entry field takes, by the key filters of the
// pages, while a variant that reads the field is chosen.
enum class Characters : unsigned char {
    Digits,         // a whole number
    Decimal,        // digits and "."
    SignedDecimal,  // digits, "." and "-"
};

// One entry field of a variant, in the order of brevant-calc's options.
struct Field {
    std::string_view name;     // the option and batch column: "pop-mean"
    std::string_view field;    // the entry field it stands for (Fields.h): "m2fld"
    std::string_view meaning;  // brevant-calc's help: "mean of the population"
    std::string_view words;    // what a person reads: "Mean, population"
    bool count = false;        // an N, read as a whole number
    // The characters of the field where they are not the plain ones of
    // what it holds (digits for a count, digits and "." for any other
    // number): a correlation takes "-" as well, and so do the proportions;
    // the second N of Proportions takes a point.
    std::optional<Characters> typed = std::nullopt;

    constexpr Characters characters() const {
        return typed ? *typed : count ? Characters::Digits : Characters::Decimal;
    }
};

// The options of the details beyond the equivalence bounds that a variant
// takes (EvidenceOptions.h); the equivalence bounds every variant takes.
struct EvidenceTaken {
    bool standardizedBounds = false;  // bounds on the standardized difference
    bool bayesFactor = false;         // the Bayes factor
    bool priorScale = false;          // the Bayes factor's prior scale
    // The scale of the bounds that are not standardized, as a person reads
    // it (the equivalence block's `scale`): "raw" (the measurements' units),
    // "ratio", "Fisher z" or "difference".
    std::string_view boundsScale = "raw";
};

// The title of a details block that a researcher knows: "Cohen's d".
struct BlockTitle {
    std::string_view block;
    std::string_view title;
};

struct Variant {
    using CalculateFn = Outcome (*)(const Entries&);
    using DetailedFn = DetailedOutcome (*)(const Entries&, const DetailOptions&);

    std::string_view test;      // brevant-calc's word for the page: "means"
    std::string_view variant;   // brevant-calc's word for the variant: "sample-population"
    Test page;                  // the page that offers it
    int number;                 // its radio button on the page: 1, 2 or 3
    std::string_view pageName;  // the page's tab: "Means"
    std::string_view words;     // the variant as the page names it: "Independent samples"
    std::span<const Field> options;

    CalculateFn calculate;  // the page's result alone
    DetailedFn detailed;    // the result and its details, from one reading

    // What the one-sided directions mean: "mean 1 > mean 2".
    std::string_view greater;
    std::string_view less;

    std::span<const BlockTitle> titles;

    // Whether the page's caption says "p x 2" when the p is doubled (the
    // Alphas page shows its doubled p under a plain "p").
    bool marksDoubledP;
    // Whether the details take the numbers of items of the two tests.
    bool takesItems;
    // The options of the equivalence test and the Bayes factor it takes.
    EvidenceTaken evidence;

    const Field* option(std::string_view name) const;
    const Field* optionForField(std::string_view field) const;
    bool uses(std::string_view optionName) const { return option(optionName) != nullptr; }
    // The option that stands for an entry field; the field name itself for a
    // field that no option of this variant fills.
    std::string_view optionNameFor(std::string_view field) const;

    // "Means, Independent samples"
    std::string heading() const;
    // The title of a block, or the block's own name when it has none.
    std::string title(std::string_view block) const;
};

// All thirteen, grouped by page in tab order, each page's in radio order.
std::span<const Variant> allVariants();
// The variants of one page, in radio order.
std::span<const Variant> variantsOf(Test page);
// The variant of a page's radio button; throws std::invalid_argument for a
// number the page does not have.
const Variant& variantOf(Test page, int number);
// By brevant-calc's words; nullptr when there is none.
const Variant* findVariant(std::string_view test, std::string_view variant);

// brevant-calc's words of the six pages, in tab order.
std::span<const std::string_view> testWords();

// The variant that a test word and a variant word select (a batch row, a
// pool's study row, the command line), or why there is none in one line:
// "no test given", "unknown test 'mean'; the tests are ...", "no variant
// given for means: ...", "unknown variant 'indep' for means; its variants
// are ...". Both texts come from the user and may hold anything.
std::variant<const Variant*, std::string> resolveVariant(std::string_view test,
                                                         std::string_view variant);
// The variant words of a test: "independent, related or sample-population".
std::string variantWords(std::string_view test);

// Each field of the variant as its calculation reads it: an N as a whole
// number, every other field as a number (NumberText.h).
std::vector<ReadInput> readInputs(const Variant& variant, const Entries& entries);

// The page's calculation of a variant, and the details beside it.
Outcome calculate(const Variant& variant, const Entries& entries);
DetailedOutcome calculateWithDetails(const Variant& variant, const Entries& entries,
                                     const DetailOptions& options = {});

}  // namespace brevant
