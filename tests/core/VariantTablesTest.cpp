// The tables of variants that tests and fuzzing keep beside the record,
// written by hand, against the record: one row a record and no other, so
// that a variant added to allVariants() cannot go unchecked.
#include <algorithm>
#include <set>
#include <string_view>

#include <gtest/gtest.h>

#include "../../fuzz/CalculateOracle.h"
#include "../support/WorkedExamples.h"

namespace {

TEST(FuzzOracle, OneRowForEachRecord) {
    const auto records = brevant::allVariants();
    EXPECT_EQ(fuzzcheck::oracleCases().size(), records.size());
    for (const brevant::Variant& v : records) {
        const auto& rows = fuzzcheck::oracleCases();
        const auto matches = std::count_if(rows.begin(), rows.end(), [&](const auto& c) {
            return c.test == v.page && c.variant == v.number;
        });
        EXPECT_EQ(matches, 1) << v.heading();
        const fuzzcheck::OracleCase* row = fuzzcheck::oracleCaseOf(v);
        if (!row) continue;
        std::set<std::string_view> fields;
        for (const brevant::Field& f : v.options) fields.insert(f.field);
        EXPECT_EQ(std::set<std::string_view>(row->fields.begin(), row->fields.end()), fields)
            << v.heading();
    }
}

// The worked examples that the CLI, batch, details and page tests run.
TEST(WorkedExamples, OneForEachRecord) {
    const auto records = brevant::allVariants();
    EXPECT_EQ(worked::kAll.size(), records.size());
    for (const brevant::Variant& v : records) {
        const auto matches = std::count_if(
            worked::kAll.begin(), worked::kAll.end(),
            [&](const worked::Example* w) { return w->test == v.test && w->variant == v.variant; });
        EXPECT_EQ(matches, 1) << v.heading();
    }
}

}  // namespace
