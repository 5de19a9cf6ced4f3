#include "EvidenceArgs.h"

#include <variant>

namespace brevant::cli {

bool isEvidenceTextOption(std::string_view name) {
    for (const auto option : kEvidenceTextOptions)
        if (option == name) return true;
    return false;
}

std::string variantName(const VariantSpec& variant) {
    return std::string(variant.test) + " " + std::string(variant.variant);
}

bool readsEvidenceColumn(std::string_view column, const VariantSpec& variant) {
    if (column == "equivalence") return true;
    if (column == "equivalence-d") return variant.evidence.standardizedBounds;
    if (column == "bayes") return variant.evidence.bayesFactor;
    if (column == "prior-scale") return variant.evidence.priorScale;
    return false;
}

std::optional<CellError> readEvidenceCells(const EvidenceCells& cells, const VariantSpec& variant,
                                           DetailOptions& options) {
    if (!cells.bayes.empty() && cells.bayes != "1")
        return CellError{"column bayes takes 1 or nothing, not " + inQuotes(cells.bayes), "bayes"};
    if (!cells.equivalence.empty() && !cells.equivalenceD.empty())
        return CellError{"columns equivalence and equivalence-d cannot both be filled in one row",
                         "equivalence-d"};
    if (!cells.priorScale.empty() && cells.bayes.empty())
        return CellError{"column prior-scale needs 1 in column bayes", "prior-scale"};
    DetailOptions read = options;
    const bool d = !cells.equivalenceD.empty();
    if (d || !cells.equivalence.empty()) {
        const std::string_view column = d ? "equivalence-d" : "equivalence";
        auto bounds = readEquivalence(d ? cells.equivalenceD : cells.equivalence, d,
                                      "column " + std::string(column));
        if (auto* error = std::get_if<std::string>(&bounds)) return CellError{*error, column};
        read.equivalence = std::get<EquivalenceBounds>(bounds);
    }
    read.bayes = !cells.bayes.empty();
    if (!cells.priorScale.empty()) {
        auto r = readPriorScale(cells.priorScale, "column prior-scale");
        if (auto* error = std::get_if<std::string>(&r)) return CellError{*error, "prior-scale"};
        read.priorScale = std::get<double>(r);
    }
    (void)variant;
    options = read;
    return std::nullopt;
}

}  // namespace brevant::cli
