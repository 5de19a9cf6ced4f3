#include "PlanBatch.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "Plan.h"
#include "TestCatalog.h"

namespace brevant::cli {
namespace {

using namespace brevant::plan;

// Named apart from every option: n1, n2, n and power are inputs in one mode
// and results in another, and a row holds both.
constexpr std::string_view kResultColumns[] = {
    "solved_n1", "solved_n2", "solved_n",    "achieved_power", "power_binomial", "effect_name",
    "effect",    "method",    "approximate", "reason",         "error",          "field"};

// The columns that name the query rather than an option.
constexpr std::string_view kQueryColumns[] = {"test", "variant", "solve"};

// The shortest text that reads back to the same double, as in the JSON.
std::string fullPrecision(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

PlanBatch::PlanBatch(std::FILE* out)
    : CsvBatch(out,
               "the input is empty; it needs a header row with the columns test, variant "
               "and solve") {}

void PlanBatch::onCell(std::size_t column, std::string_view text) {
    if (!headerRead()) {
        for (const auto result : kResultColumns)
            if (text == result) return stop(resultColumnInHeader(text, kResultColumns));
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
        for (const auto name : kQueryColumns)
            if (std::find(header_.begin(), header_.end(), name) == header_.end())
                return stop("the header needs the columns test, variant and solve");
        for (const auto c : kResultColumns) writer().cell(c);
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
        for (std::size_t i = 2; i < std::size(kResultColumns); ++i) writer().cell("");  // to error
        writer().cell(message);
        writer().cell(field);
        writer().endRecord();
    };
    if (firstBeyond_)
        return writeError("cell " + std::to_string(firstBeyond_) + " lies beyond the header", "");

    // A name may appear more than once in the header, as in the test batch:
    // of its cells, one may hold text.
    std::string query[std::size(kQueryColumns)];
    std::vector<std::pair<std::string, std::string>> options;
    for (std::size_t c = 0; c < header_.size(); ++c) {
        if (cells_[c].empty()) continue;
        const std::string& name = header_[c];
        const auto* key = std::find(std::begin(kQueryColumns), std::end(kQueryColumns), name);
        bool repeated = false;
        if (key != std::end(kQueryColumns)) {
            std::string& text = query[key - std::begin(kQueryColumns)];
            repeated = !text.empty();
            if (!repeated) text = cells_[c];
        } else {
            for (const auto& option : options) repeated |= option.first == name;
            if (!repeated) options.emplace_back(name, cells_[c]);
        }
        if (repeated)
            return writeError("column " + inQuotes(name) + " appears more than once in the header",
                              "");
    }
    const std::string& test = query[0];
    const std::string& variant = query[1];
    const Resolution resolution = resolve(test, variant);
    if (const auto* error = std::get_if<std::string>(&resolution)) return writeError(*error, "");
    const auto mode = modeFromWord(query[2]);
    if (!mode)
        return writeError("solve takes n, power or effect, not " + inQuotes(query[2]), "solve");

    PlanQuery planQuery{test, variant, *mode, std::move(options)};
    const PlanOutcome outcome = solve(planQuery);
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
