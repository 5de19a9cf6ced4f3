#pragma once
// Tests, benchmarks and fuzz targets name a variant by its page and radio
// number (variant::Independent, ...), as the worked examples do; the program
// itself always holds the variant's record. These forward to the record's
// functions through variantOf, which throws std::invalid_argument for a
// number the page does not have.

#include <string>
#include <string_view>

#include "Figures.h"
#include "Variants.h"

namespace brevant {

inline Outcome calculate(Test page, int number, const Entries& entries) {
    return calculate(variantOf(page, number), entries);
}

inline DetailedOutcome calculateWithDetails(Test page, int number, const Entries& entries,
                                            const DetailOptions& options = {}) {
    return calculateWithDetails(variantOf(page, number), entries, options);
}

inline std::string blockTitle(Test page, int number, std::string_view block) {
    return variantOf(page, number).title(block);
}

inline IntervalsFigure intervalsFigure(Test page, int number, const Details& details) {
    return intervalsFigure(variantOf(page, number), details);
}

}  // namespace brevant
