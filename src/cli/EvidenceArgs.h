// The options of the equivalence test and the Bayes factor on the command
// line (--equivalence, --equivalence-d, --prior-scale, --bayes) and as batch
// columns (equivalence, equivalence-d, prior-scale, bayes). The texts are
// read by the core's reading rule (EvidenceOptions.h); what this adds is
// their names and the batch wording.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Details.h"
#include "EvidenceOptions.h"
#include "TestCatalog.h"

namespace brevant::cli {

// The options that take a text, without dashes; --bayes is a flag.
inline constexpr std::string_view kEvidenceTextOptions[] = {"equivalence", "equivalence-d",
                                                            "prior-scale"};
inline constexpr std::string_view kBayesOption = "bayes";
bool isEvidenceTextOption(std::string_view name);

// "means independent"
std::string variantName(const VariantSpec& variant);

// The batch columns of a row, empty texts for empty cells.
struct EvidenceCells {
    std::string equivalence, equivalenceD, priorScale, bayes;
    bool empty() const {
        return equivalence.empty() && equivalenceD.empty() && priorScale.empty() && bayes.empty();
    }
};
// Whether a variant reads a column (with --details).
bool readsEvidenceColumn(std::string_view column, const VariantSpec& variant);
// Reads the cells of a row into the options; else the message and the column.
struct CellError {
    std::string message;
    std::string_view column;
};
std::optional<CellError> readEvidenceCells(const EvidenceCells& cells, const VariantSpec& variant,
                                           DetailOptions& options);

}  // namespace brevant::cli
