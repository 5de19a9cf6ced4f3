// Planning from arbitrary option texts. The first byte picks the variant and
// the mode; the rest, split at line feeds, fills the options of that mode in
// order ("~" or a missing line: not given; for --tails and --direction the
// parity of the first byte picks the word, so both words are reached).
//
// Each outcome must be a refusal that names one of the mode's options, a
// usage error with a message, or a result in which every figure is a finite
// number or null, a null only with a reason, a power within [0, 1], sizes
// whole numbers from 2 to 1,000,000, and plain lines without "nan" or "inf".
// Hangs are caught by the fuzzer's -timeout.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzChecks.h"
#include "Plan.h"
#include "Variants.h"

using fuzzcheck::require;
using namespace brevant::plan;

namespace {

void checkFigure(const PlanFigure& f, const PlanResult& r, bool probability) {
    if (!f.value) {
        require(!r.reason.empty(), "a null figure has a reason", f.name);
        return;
    }
    require(std::isfinite(*f.value), "a figure is finite", f.name);
    if (probability) require(*f.value >= 0 && *f.value <= 1, "a power lies in [0, 1]", f.name);
    if (f.format == FigureFormat::Integer)
        require(*f.value == std::floor(*f.value) && *f.value >= 1 && *f.value <= 1000000,
                "a size is a whole number up to 1,000,000", f.name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto variants = brevant::allVariants();
    const brevant::Variant& variant = variants[data[0] % variants.size()];
    const Mode mode = static_cast<Mode>((data[0] / variants.size()) % 3);
    std::vector<std::string> lines;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    PlanQuery query{std::string(variant.test), std::string(variant.variant), mode, {}};
    const auto options = planOptions(variant, mode);
    for (std::size_t i = 0; i < options.size() && i < lines.size(); ++i) {
        std::string text = lines[i];
        if (text == "~") continue;
        if (options[i].name == "tails" && !text.empty()) text = (text[0] & 1) ? "one" : "two";
        if (options[i].name == "direction" && !text.empty())
            text = (text[0] & 1) ? "less" : "greater";
        query.options.emplace_back(std::string(options[i].name), text);
    }

    const PlanOutcome outcome = solve(query);
    if (const auto* refusal = std::get_if<PlanRefusal>(&outcome)) {
        require(!refusal->message.empty(), "a refusal has a message", refusal->option);
        bool known = false;
        for (const auto& o : options) known |= o.name == refusal->option;
        require(known, "a refusal names an option of the mode", refusal->option);
        return 0;
    }
    if (const auto* usage = std::get_if<PlanUsageError>(&outcome)) {
        require(!usage->message.empty(), "a usage error has a message", "");
        return 0;
    }
    const PlanResult& r = std::get<PlanResult>(outcome);
    for (const auto& s : r.sizes) checkFigure(s, r, false);
    checkFigure(r.power, r, true);
    if (r.powerBinomial) checkFigure(*r.powerBinomial, r, true);
    checkFigure(r.effect, r, false);
    for (const auto* v : {&r.df, &r.df1, &r.df2, &r.ncp})
        if (*v) require(std::isfinite(**v), "df and ncp are finite", r.method);
    require(!r.method.empty(), "a result names its method", variant.test);
    for (const auto& line : planLines(r)) {
        require(line.find("nan") == std::string::npos && line.find("inf") == std::string::npos,
                "a plain line holds no NaN or infinity", line);
    }
    return 0;
}
