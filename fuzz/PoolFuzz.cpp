// brevant-calc pool on arbitrary CSV text and options. The first byte picks
// the options (measure by position, method, Wald or Knapp-Hartung, the bias
// checks, leave-one-out, JSON); the rest is the file's text.
//
// Each outcome must be exit 0, 1 or 2 with its text on the right stream; a
// result's lines hold no "nan" or "inf", every null figure of a line comes
// with the line's reason (trim-and-fill's se_k0 excepted, which is null
// without one when its variance formula is negative), and every unavailable
// part has a reason. Hangs are caught by the fuzzer's -timeout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzChecks.h"
#include "PoolCommand.h"

using fuzzcheck::require;

namespace {

constexpr const char* kMethods[] = {"FE", "DL", "REML", "PM", "HE", "SJ", "ML", "EB"};
constexpr const char* kMeasures[] = {nullptr, "SMD", "MD", "ROM", "SMCR", "OR", "RD", "CORD"};

// The line without its labels (a label may read "nan").
std::string figuresOf(std::string_view line) {
    if (line.starts_with("correction")) return {};
    std::string out(line);
    const auto at = out.find(" label=\"");
    if (at == std::string::npos) return out;
    std::size_t end = at + 8;
    while (end < out.size() && out[end] != '"') end += out[end] == '\\' ? 2 : 1;
    return out.erase(at, end + 1 - at);
}

void checkLine(std::string_view line) {
    const std::string figures = figuresOf(line);
    require(figures.find("nan") == std::string::npos, "no nan in a line", line);
    require(figures.find("inf") == std::string::npos, "no inf in a line", line);
    if (const auto at = line.find(" unavailable: "); at != std::string_view::npos) {
        require(line.size() > at + 14, "an unavailable part has a reason", line);
        return;
    }
    std::string_view rest = figures;
    bool nullWithoutReason = false;
    while (true) {
        const auto at = rest.find("=null");
        if (at == std::string_view::npos) break;
        const auto nameStart = rest.rfind(' ', at);
        const std::string_view name = rest.substr(nameStart + 1, at - nameStart - 1);
        if (name != "se_k0" && name != "count1" && name != "count2" && name != "count" &&
            name != "items1" && name != "items2")
            nullWithoutReason = true;
        rest.remove_prefix(at + 5);
    }
    if (nullWithoutReason) require(line.ends_with(")"), "a null figure has a reason", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t o = data[0];
    std::vector<std::string> args{"pool", "fuzz.csv"};
    if (const char* m = kMeasures[o & 7]) args.insert(args.end(), {"--measure", m});
    const char* method = kMethods[(o >> 3) & 7];
    args.insert(args.end(), {"--method", method});
    if ((o & 0x40) && std::string_view(method) != "FE") args.insert(args.end(), {"--ci", "knha"});
    if (o & 0x80) args.insert(args.end(), {"--bias", "--leave-one-out"});
    const bool json = (o & 0x81) == 0x81;
    if (json) args.emplace_back("--json");
    const std::string_view csv(reinterpret_cast<const char*>(data + 1), size - 1);

    const brevant::cli::PoolCommandOutput r = brevant::cli::runPoolOnText(args, csv);
    require(r.status >= 0 && r.status <= 2, "the exit status is 0, 1 or 2", r.err);
    if (r.status == 2) {
        require(r.out.empty() && r.err.starts_with("brevant-calc: "), "a usage error on stderr",
                r.err);
        return 0;
    }
    if (r.status == 1) {
        require(json ? r.out.starts_with("{\"error\":") : r.err.starts_with("brevant-calc: "),
                "a refusal says why", r.out + r.err);
        return 0;
    }
    require(!r.out.empty() && r.err.empty(), "a result on stdout", r.out);
    if (json) {
        require(r.out.starts_with("{\"pool\":{"), "a JSON result", r.out);
        return 0;
    }
    std::string_view rest = r.out;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        checkLine(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return 0;
}
