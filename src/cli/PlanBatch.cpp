#include "PlanBatch.h"

#include <charconv>

#include "Plan.h"
#include "TestCatalog.h"

namespace brevant::cli {
namespace {

using namespace brevant::plan;

constexpr const char* kResultColumns[] = {"n1",     "n2",          "n",      "power",
                                          "power_binomial", "effect_name", "effect", "method",
                                          "approximate",    "reason",      "error",  "field"};

// The shortest text that reads back to the same double, as in the JSON.
std::string fullPrecision(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

PlanBatch::PlanBatch(std::FILE* out)
    : CsvBatch(out,
               "the input is empty; it needs a header row with the columns test, variant and solve") {}

void PlanBatch::onCell(std::size_t column, std::string_view text) {
    if (!headerRead()) {
        header_.emplace_back(text);
        writer().cell(text);
        return;
    }
    if (column >= header_.size()) {
        if (!text.empty() && firstBeyond_ == 0) firstBeyond_ = column + 1;
        return;
    }
    cells_[column] = std::string(text);
    writer().cell(text);
}

void PlanBatch::onRecord(std::size_t, std::size_t cells) {
    if (!headerRead()) {
        const auto find = [&](std::string_view name, std::size_t& at) {
            for (std::size_t i = 0; i < header_.size(); ++i)
                if (header_[i] == name) {
                    at = i;
                    return true;
                }
            return false;
        };
        if (!find("test", testColumn_) || !find("variant", variantColumn_) ||
            !find("solve", solveColumn_)) {
            stop("the header needs the columns test, variant and solve");
            return;
        }
        for (const char* c : kResultColumns) writer().cell(c);
        writer().endRecord();
        setHeaderRead();
        cells_.assign(header_.size(), std::string());
        return;
    }
    // Cells that the record lacks are empty.
    for (std::size_t c = cells; c < header_.size(); ++c) writer().cell("");
    endRow();
    cells_.assign(header_.size(), std::string());
    firstBeyond_ = 0;
}

void PlanBatch::endRow() {
    const auto writeError = [&](const std::string& message, const std::string& field) {
        for (int i = 0; i < 10; ++i) writer().cell("");
        writer().cell(message);
        writer().cell(field);
        writer().endRecord();
    };
    if (firstBeyond_)
        return writeError("cell " + std::to_string(firstBeyond_) + " lies beyond the header", "");

    const std::string& test = cells_[testColumn_];
    const std::string& variant = cells_[variantColumn_];
    const Resolution resolution = resolve(test, variant);
    if (const auto* error = std::get_if<std::string>(&resolution)) return writeError(*error, "");
    const auto mode = modeFromWord(cells_[solveColumn_]);
    if (!mode)
        return writeError("solve takes n, power or effect, not " + inQuotes(cells_[solveColumn_]),
                          "solve");

    PlanQuery query{test, variant, *mode, {}};
    for (std::size_t c = 0; c < header_.size(); ++c) {
        if (c == testColumn_ || c == variantColumn_ || c == solveColumn_ || cells_[c].empty())
            continue;
        bool repeated = false;
        for (const auto& [name, text] : query.options) repeated |= name == header_[c];
        if (repeated)
            return writeError("column " + inQuotes(header_[c]) + " appears more than once", "");
        query.options.emplace_back(header_[c], cells_[c]);
    }
    const PlanOutcome outcome = solve(query);
    if (const auto* u = std::get_if<PlanUsageError>(&outcome)) return writeError(u->message, "");
    if (const auto* refusal = std::get_if<PlanRefusal>(&outcome))
        return writeError(refusal->message, refusal->option);

    const PlanResult& r = std::get<PlanResult>(outcome);
    const auto number = [&](const std::optional<double>& v, bool integer) {
        if (!v) return std::string();
        return integer ? std::to_string(static_cast<std::int64_t>(*v)) : fullPrecision(*v);
    };
    // n1, n2 and n; the positives of the AUCs.
    std::string n1, n2, n;
    for (const auto& s : r.sizes) {
        if (s.name == "n1" || s.name == "pos1") n1 = number(s.value, true);
        if (s.name == "n2" || s.name == "pos2") n2 = number(s.value, true);
        if (s.name == "n" || s.name == "pos") n = number(s.value, true);
    }
    writer().cell(n1);
    writer().cell(n2);
    writer().cell(n);
    writer().cell(number(r.power.value, false));
    writer().cell(r.powerBinomial ? number(r.powerBinomial->value, false) : std::string());
    writer().cell(r.effect.name);
    writer().cell(number(r.effect.value, false));
    writer().cell(r.methodLine);
    writer().cell(r.approximate ? "true" : "false");
    writer().cell(r.reason);
    writer().cell("");
    writer().cell("");
    writer().endRecord();
}

int runPlanBatchFile(const std::string& path, std::FILE* out, std::FILE* err) {
    PlanBatch batch(out);
    return readBatchInput(path, batch, err);
}

}  // namespace brevant::cli
