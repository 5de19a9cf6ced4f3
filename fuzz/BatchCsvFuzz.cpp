// The batch mode of brevant-calc, driven as a function: arbitrary bytes go
// into the batch runner in chunks whose size the first byte picks (its top
// bit turns the details on), the results go to a memory stream. Whatever the
// input, the runner must end without a crash, and a stop must have a reason.
// Whether it accepts the input or stops at a malformed record, what it wrote
// must read back as CSV with the header's columns plus the result columns on
// every row, and each row must carry either results in the documented forms
// or an error. With the details, a row with results has a details object
// whose fields are finite numbers or null, and a row with an error none.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "BatchRunner.h"
#include "CsvReader.h"
#include "FuzzChecks.h"

using fuzzcheck::require;

namespace {

constexpr std::string_view kResultColumns[] = {"df", "statistic", "value", "p_label",
                                               "p",  "error",     "field", "details"};

void checkDetails(const std::string& cell) {
    const auto details = nlohmann::json::parse(cell, nullptr, false);
    require(details.is_object(), "details not a JSON object", cell);
    require(details.contains("report"), "details without a report", cell);
    const auto& report = details["report"];
    require(report.is_string() || report.is_null(), "report neither text nor null", cell);
    for (const auto& [name, block] : details.items()) {
        if (name == "report") continue;
        require(block.is_object(), "a block that is not an object", cell);
        for (const auto& [field, value] : block.items()) {
            if (field == "reason") {
                require(value.is_string() && !value.get<std::string>().empty(),
                        "a reason that is not a text", cell);
                continue;
            }
            // The equivalence test's labels and decision, and its yes/no.
            if (value.is_string() || value.is_boolean()) {
                require(field == "test" || field == "scale" || field == "decision" ||
                            field == "prior" || field == "equivalent",
                        "a text or bool in a field of numbers", cell);
                continue;
            }
            require(value.is_null() || (value.is_number() && std::isfinite(value.get<double>())),
                    "a field neither a finite number nor null", cell);
        }
    }
}

void checkRow(const std::vector<std::string>& cells, std::size_t width, std::size_t results,
              std::string_view output) {
    require(cells.size() == width, "row width differs from the header", output);
    const std::size_t at = width - results;
    const std::string& df = cells[at];
    const std::string& label = cells[at + 1];
    const std::string& value = cells[at + 2];
    const std::string& pLabel = cells[at + 3];
    const std::string& p = cells[at + 4];
    const std::string& error = cells[at + 5];
    const std::string& field = cells[at + 6];
    const bool details = results == std::size(kResultColumns);
    if (error.empty()) {
        require(label == "t" || label == "z" || label == "F", "statistic label", label);
        require(fuzzcheck::isStatisticText(value), "statistic out of form", value);
        require(pLabel == "p" || pLabel == "p x 2", "probability label", pLabel);
        require(fuzzcheck::isShownProbability(p), "probability out of form", p);
        require(df.empty() || fuzzcheck::isDfText(df), "df out of form", df);
        require(field.empty(), "a field named without an error", field);
        if (details) checkDetails(cells[at + 7]);
    } else {
        require(df.empty() && label.empty() && value.empty() && pLabel.empty() && p.empty(),
                "results beside an error", output);
        require(error.find('\n') == std::string::npos, "error over several lines", error);
        if (details) require(cells[at + 7].empty(), "details beside an error", output);
    }
}

void checkOutput(std::string_view output, bool details) {
    const std::size_t results = std::size(kResultColumns) - (details ? 0 : 1);
    std::size_t width = 0;
    std::size_t rows = 0;
    std::vector<std::string> cells;
    brevant::csv::CsvReader reader(
        [&](std::size_t, std::string_view text) { cells.emplace_back(text); },
        [&](std::size_t, std::size_t) {
            ++rows;
            if (rows == 1) {
                width = cells.size();
                require(width >= results + 2, "header too narrow", output);
                for (std::size_t i = 0; i < results; ++i)
                    require(cells[width - results + i] == kResultColumns[i],
                            "result columns misnamed", cells[width - results + i]);
            } else {
                checkRow(cells, width, results, output);
            }
            cells.clear();
        });
    require(reader.feed(output.data(), output.size()) && reader.finish(),
            "output does not read back as CSV", output);
    require(rows >= 1, "accepted input without a header row written", output);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = 1 + data[0] % 97;
    const bool details = (data[0] & 0x80) != 0;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;

    char* buffer = nullptr;
    std::size_t bufferSize = 0;
    std::FILE* out = open_memstream(&buffer, &bufferSize);
    if (!out) std::abort();

    bool accepted;
    {
        brevant::cli::BatchRunner batch(out, details);
        bool going = true;
        for (std::size_t at = 0; going && at < length; at += chunk)
            going = batch.feed(text + at, std::min(chunk, length - at));
        accepted = batch.finish() && going;
        if (!accepted) require(!batch.error().empty(), "stopped without a reason", "");
    }
    std::fclose(out);
    const std::string output(buffer, bufferSize);
    std::free(buffer);

    if (accepted || !output.empty()) checkOutput(output, details);
    return 0;
}
