// One line for an outcome, so that tables of cases compare one string:
//   "df 24 | t -.425 | p .6747"   (no df part where the page shows none)
//   "refused n1fld: N for each sample must range from 2-9999"
#pragma once

#include <string>
#include <variant>

#include "Variants.h"

inline std::string outcomeText(const brevant::Outcome& outcome) {
    if (const auto* r = std::get_if<brevant::Refusal>(&outcome))
        return "refused " + r->field + ": " + r->message;
    const auto& res = std::get<brevant::Results>(outcome);
    std::string s;
    if (res.df) s = "df " + *res.df + " | ";
    return s + res.statisticLabel + " " + res.statistic + " | " + res.pLabel + " " + res.p;
}

struct CalcCase {
    int variant;
    brevant::Entries entries;
    std::string expected;
};
