// brevant-calc plan --batch: one planning query per CSV record, streamed.
// The header names the columns test, variant, solve and any option names
// without dashes; each record is echoed with its cells and the columns
// solved_n1, solved_n2, solved_n, achieved_power, power_binomial,
// effect_name, effect, method, approximate, reason, error and field. An
// empty cell is an option not given. As in the test batch, the header may
// name no result column, and of the cells of a name given twice one may hold
// text.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "CsvBatch.h"

namespace brevant::cli {

class PlanBatch final : public CsvBatch {
public:
    explicit PlanBatch(std::FILE* out);

private:
    void onCell(std::size_t column, std::string_view text) override;
    void onRecord(std::size_t number, std::size_t cells) override;
    void endRow();

    std::vector<std::string> header_;
    std::vector<std::string> cells_;  // the record being read, within the header
    std::size_t firstBeyond_ = 0;     // 1-based column of the first filled cell beyond the header
};

// Exit status 0 when every record was processed, 2 when the file cannot be
// read, lacks a test, variant or solve column, holds a malformed record or
// the results cannot be written.
int runPlanBatchFile(const std::string& path, std::FILE* out, std::FILE* err);

}  // namespace brevant::cli
