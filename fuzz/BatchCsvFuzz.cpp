// The batch mode of brevant-calc, driven as a function: arbitrary bytes go
// into the batch runner in chunks whose size the first byte picks, the
// results go to a memory stream. Whatever the input, the runner must end
// without a crash; when it accepts the input, its output must read back as
// CSV with the header's columns plus the seven result columns on every row,
// and each row must carry either results in the documented forms or an error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "BatchRunner.h"
#include "CsvReader.h"
#include "FuzzChecks.h"

using fuzzcheck::require;

namespace {

constexpr std::size_t kResultColumns = 7;

void checkRow(const std::vector<std::string>& cells, std::size_t width, std::string_view output) {
    require(cells.size() == width, "row width differs from the header", output);
    const std::size_t at = width - kResultColumns;
    const std::string& df = cells[at];
    const std::string& label = cells[at + 1];
    const std::string& value = cells[at + 2];
    const std::string& pLabel = cells[at + 3];
    const std::string& p = cells[at + 4];
    const std::string& error = cells[at + 5];
    const std::string& field = cells[at + 6];
    if (error.empty()) {
        require(label == "t" || label == "z" || label == "F", "statistic label", label);
        require(fuzzcheck::isStatisticText(value), "statistic out of form", value);
        require(pLabel == "p" || pLabel == "p x 2", "probability label", pLabel);
        require(fuzzcheck::isShownProbability(p), "probability out of form", p);
        require(df.empty() || fuzzcheck::isDfText(df), "df out of form", df);
        require(field.empty(), "a field named without an error", field);
    } else {
        require(df.empty() && label.empty() && value.empty() && pLabel.empty() && p.empty(),
                "results beside an error", output);
        require(error.find('\n') == std::string::npos, "error over several lines", error);
    }
}

void checkOutput(std::string_view output) {
    std::size_t width = 0;
    std::size_t rows = 0;
    std::vector<std::string> cells;
    brevant::cli::CsvReader reader(
        [&](std::size_t, std::string_view text) { cells.emplace_back(text); },
        [&](std::size_t, std::size_t) {
            ++rows;
            if (rows == 1) {
                width = cells.size();
                require(width >= kResultColumns + 2, "header too narrow", output);
                const std::string_view tail[] = {"df", "statistic", "value", "p_label",
                                                 "p",  "error",     "field"};
                for (std::size_t i = 0; i < kResultColumns; ++i)
                    require(cells[width - kResultColumns + i] == tail[i],
                            "result columns misnamed", cells[width - kResultColumns + i]);
            } else {
                checkRow(cells, width, output);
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
    const char* text = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;

    char* buffer = nullptr;
    std::size_t bufferSize = 0;
    std::FILE* out = open_memstream(&buffer, &bufferSize);
    if (!out) std::abort();

    bool accepted;
    {
        brevant::cli::BatchRunner batch(out);
        bool going = true;
        for (std::size_t at = 0; going && at < length; at += chunk)
            going = batch.feed(text + at, std::min(chunk, length - at));
        accepted = batch.finish() && going;
        if (!accepted) require(!batch.error().empty(), "stopped without a reason", "");
    }
    std::fclose(out);
    const std::string output(buffer, bufferSize);
    std::free(buffer);

    if (accepted || !output.empty()) checkOutput(output);
    return 0;
}
