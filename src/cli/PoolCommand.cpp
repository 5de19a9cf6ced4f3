#include "PoolCommand.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "BatchRunner.h"
#include "CsvBatch.h"
#include "Pool.h"
#include "StudyFile.h"
#include "TestCatalog.h"

namespace brevant::cli {
namespace {

using nlohmann::ordered_json;

constexpr std::string_view kNoFile = "pool needs a FILE (a CSV file, or - for standard input)";

struct PoolArgs {
    std::vector<std::string> files;
    std::optional<std::string> measure;
    pool::Options options;
    bool json = false, help = false;
    std::string error;
};

// A measure as typed, in capitals as measures are printed; any other text
// in quotes, fit for a one-line message.
std::string shownMeasure(std::string_view text) {
    const bool word = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
    if (!word) return inQuotes(text);
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

PoolArgs parse(const std::vector<std::string>& args) {
    PoolArgs p;
    std::set<std::string> seen;
    std::optional<std::string> method, ci;
    const auto once = [&](const std::string& name) {
        if (seen.insert(name).second) return true;
        p.error = "--" + name + " is given more than once";
        return false;
    };
    for (std::size_t i = 1; i < args.size() && p.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            p.files.insert(p.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           args.end());
            break;
        }
        if (!arg.starts_with("--")) {
            p.files.push_back(arg);
            continue;
        }
        const auto eq = arg.find('=');
        const std::string name =
            arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        if (name == "help" || name == "json" || name == "bias" || name == "leave-one-out") {
            if (eq != std::string::npos) {
                p.error = "--" + name + " takes no value";
            } else if (name == "help") {
                p.help = true;
            } else if (once(name)) {
                (name == "json"   ? p.json
                 : name == "bias" ? p.options.bias
                                  : p.options.leaveOneOut) = true;
            }
            continue;
        }
        if (name != "measure" && name != "method" && name != "ci") {
            p.error = "unknown option " + inQuotes(arg.substr(0, eq));
            continue;
        }
        std::string text;
        if (eq != std::string::npos) {
            text = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            text = args[++i];
        } else {
            p.error = arg + " needs a value";
            continue;
        }
        if (!once(name)) continue;
        (name == "measure" ? p.measure : name == "method" ? method : ci) = text;
    }
    if (!p.error.empty() || p.help) return p;
    if (method) {
        const auto m = pool::findMethod(*method);
        if (!m) {
            p.error = "--method takes FE, EE, CE, DL, REML, PM, HE, SJ, ML or EB, not " +
                      inQuotes(*method);
            return p;
        }
        p.options.method = *m;
    }
    if (ci) {
        const std::string lower = [&] {
            std::string s = *ci;
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return s;
        }();
        if (lower != "wald" && lower != "knha") {
            p.error = "--ci takes wald or knha, not " + inQuotes(*ci);
            return p;
        }
        p.options.knapp = lower == "knha";
    }
    if (p.options.knapp && p.options.method == pool::Method::FE) {
        p.error = "--ci knha goes with a random-effects method, not --method FE";
        return p;
    }
    if (p.files.empty())
        p.error = kNoFile;
    else if (p.files.size() > 1)
        p.error =
            "pool takes one FILE, not " + inQuotes(p.files[0]) + " and " + inQuotes(p.files[1]);
    return p;
}

PoolCommandOutput usage(const std::string& message) {
    return {2,
            {},
            "brevant-calc: " + message + "\n" + poolUsage() +
                "Run brevant-calc pool --help for the options and measures.\n"};
}

// The records of a CSV file, kept whole: a pool is read completely before
// anything is pooled.
class Records final : public CsvBatch {
public:
    // Writes nothing: the lines go out once the whole file is read.
    Records() : CsvBatch(stdout, std::string(pool::kNoHeader)) {}

    pool::RecordCollector collected;

protected:
    void onCell(std::size_t column, std::string_view text) override {
        collected.cell(column, text);
    }
    void onRecord(std::size_t, std::size_t cells) override {
        collected.endRecord(cells);
        setHeaderRead();
    }
};

// A refused study or pool.
PoolCommandOutput refused(const pool::FileRefusal& r, const std::string& shown, bool json) {
    PoolCommandOutput o;
    o.status = 1;
    if (json) {
        ordered_json j;
        j["error"] = r.message;
        j["row"] = r.row ? ordered_json(r.row) : ordered_json(nullptr);
        j["study"] = r.row && !r.label.empty() ? ordered_json(r.label) : ordered_json(nullptr);
        j["field"] = r.field.empty() ? ordered_json(nullptr) : ordered_json(r.field);
        o.out = j.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "\n";
        return o;
    }
    o.err = "brevant-calc: " + shown + ": " + pool::refusalText(r) + "\n";
    return o;
}

// ---- JSON ----

ordered_json figureJson(const pool::Figure& f) {
    using pool::Format;
    switch (f.format) {
    case Format::Text:
    case Format::Word: return f.text;
    default: break;
    }
    if (!f.value) return nullptr;
    if (f.format == Format::Integer) return static_cast<std::int64_t>(*f.value);
    if (f.format == Format::YesNo) return *f.value != 0;
    return *f.value;
}

// The members of a block that may be unavailable as a whole.
std::vector<std::string_view> membersOf(std::string_view block) {
    if (block == "random")
        return {"estimate", "se",       "statistic", "df",      "p",
                "ci_lower", "ci_upper", "pi_lower",  "pi_upper"};
    if (block == "egger")
        return {"statistic", "df", "p", "limit_estimate", "limit_ci_lower", "limit_ci_upper"};
    if (block == "rank") return {"tau", "p", "p_method"};
    if (block == "trimfill")
        return {"side", "k0", "se_k0",    "estimate", "se",   "statistic",
                "df",   "p",  "ci_lower", "ci_upper", "tau2", "filled"};
    return {};
}

ordered_json blockJson(const pool::Block& b) {
    ordered_json j = ordered_json::object();
    if (b.unavailable) {
        for (const auto name : membersOf(b.name)) j[std::string(name)] = nullptr;
    } else {
        for (const auto& f : b.figures)
            j[f.name == "label" ? std::string("study") : std::string(f.name)] = figureJson(f);
    }
    if (!b.reason.empty()) j["reason"] = b.reason;
    return j;
}

std::string poolJson(const pool::PoolResult& r) {
    ordered_json p = ordered_json::object();
    ordered_json studies = ordered_json::array(), loo = ordered_json::array();
    bool looUnavailable = false;
    std::string looReason;
    for (const pool::Block& b : pool::poolBlocks(r)) {
        if (b.name == "pool") {
            for (const auto& f : b.figures) p[std::string(f.name)] = figureJson(f);
        } else if (b.name == "study") {
            studies.push_back(blockJson(b));
            if (!r.random) studies.back().erase("weight_random");
        } else if (b.name == "correction") {
            // written below from the studies
        } else if (b.name == "leave_one_out") {
            if (b.unavailable) {
                looUnavailable = true;
                looReason = b.reason;
            } else {
                loo.push_back(blockJson(b));
            }
        } else {
            p[b.name] = blockJson(b);
        }
        if (b.name == "study" && studies.size() == r.studies.size()) {
            p["studies"] = studies;
            if (!pool::studyColumns(*r.variant).events.empty()) {
                ordered_json rows = ordered_json::array(), labels = ordered_json::array();
                for (std::size_t i = 0; i < r.studies.size(); ++i)
                    if (r.studies[i].corrected) {
                        rows.push_back(r.rows[i]);
                        labels.push_back(r.studies[i].label);
                    }
                p["correction"] = {{"add", 0.5}, {"rows", rows}, {"studies", labels}};
            }
        }
    }
    if (r.trimfill && !r.trimfill->unavailable) {
        ordered_json filled = ordered_json::array();
        for (const auto& f : r.filled)
            filled.push_back({{"estimate", f.estimate}, {"variance", f.variance}});
        p["trimfill"]["filled"] = filled;
    }
    if (r.options.leaveOneOut) {
        if (looUnavailable)
            p["leave_one_out"] = {{"studies", nullptr}, {"reason", looReason}};
        else
            p["leave_one_out"] = {{"studies", loo}};
    }
    p["report"] = r.report ? ordered_json(*r.report) : ordered_json(nullptr);
    ordered_json top;
    top["pool"] = p;
    return top.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

// ---- The rows ----

PoolCommandOutput runOnRecords(const PoolArgs& args, const pool::Records& records,
                               const std::string& shown) {
    using Kind = pool::FileRefusal::Kind;
    const auto measure =
        args.measure ? std::optional<std::string_view>(*args.measure) : std::nullopt;
    auto read = pool::readStudyFile(records, measure);
    if (const auto* r = std::get_if<pool::FileRefusal>(&read)) {
        switch (r->kind) {
        case Kind::Header: return {2, {}, "brevant-calc: " + shown + ": " + r->message + "\n"};
        case Kind::Measure:
            return usage("--measure " + shownMeasure(*args.measure) + " is not a measure of " +
                         std::string(r->variant->test) + " " + std::string(r->variant->variant) +
                         "; its measures are " + pool::measureList(*r->variant));
        case Kind::Study:
        case Kind::Pool: break;
        }
        return refused(*r, shown, args.json);
    }
    auto& file = std::get<pool::StudyFile>(read);
    const pool::PoolResult result = pool::pool(*file.variant, *file.measure, args.options,
                                               std::move(file.studies), std::move(file.rows));
    return {0, args.json ? poolJson(result) : pool::poolText(result), {}};
}

std::string shownName(const std::string& path) { return path == "-" ? "standard input" : path; }

}  // namespace

bool isPoolCommand(const std::vector<std::string>& args) {
    return !args.empty() && args.front() == "pool";
}

std::string poolUsage() {
    return "Usage: brevant-calc pool FILE|- [--measure M] [--method M] [--ci wald|knha] [--bias] "
           "[--leave-one-out] [--json]\n"
           "       brevant-calc pool --help\n";
}

std::string poolHelp() {
    std::string s = poolUsage();
    s += "\nPools several studies of one test variant: one study a row of a CSV file with the\n"
         "columns study (its label), test, variant and the variant's options without dashes\n"
         "(Alphas Independent also items1, items2; Proportions also events1, events2 or\n"
         "events, the counts form). N may go up to 10000000. Tables with a zero cell get 1/2\n"
         "added to each cell (metafor's escalc default), and the output names them.\n"
         "\nOptions:\n"
         "  --measure M      the effect measure (default: the variant's first below)\n"
         "  --method M       tau^2 estimator: REML (default), DL, PM, HE, SJ, ML, EB; FE (EE, CE)\n"
         "                   fits the common-effect model only\n"
         "  --ci wald|knha   Wald z (default) or Knapp-Hartung t tests and intervals\n"
         "  --bias           adds Egger's test, the rank correlation test and trim-and-fill\n"
         "  --leave-one-out  adds the pool without each study in turn\n"
         "  --json           one JSON object instead of the lines\n"
         "\nMeasures (default first) and their sources:\n";
    for (const auto& v : allVariants()) {
        s += "  " + std::string(v.test) + " " + std::string(v.variant) + "\n";
        for (const auto& m : pool::measuresOf(v))
            s += "    " + std::string(m.code) + ": " + std::string(m.source) + "\n";
    }
    s += "\nCautions: Sample/Population and Observed-Expected pool departures from each study's\n"
         "own reference value; Alphas Related uses an approximate variance; AUC differences of\n"
         "different pairs of tests are rarely exchangeable.\n"
         "\nParts that cannot be given are printed as unavailable with their reason:\n"
         "  Egger's test needs at least 3 studies\n"
         "  all studies have the same standard error\n"
         "  the rank test needs at least 3 studies\n"
         "  all studies have the same sampling variance\n"
         "  trim-and-fill needs at least 3 studies\n"
         "  the side cannot be chosen: all studies have the same standard error\n"
         "  the trim-and-fill iterations did not settle in 100 rounds\n"
         "  leave-one-out needs at least 3 studies\n"
         "  the estimates do not vary: the Knapp-Hartung standard error is 0\n"
         "  the Fisher scoring iterations did not converge in 1000 steps\n"
         "\nExit status: 0 results, 1 a refused study or pool, 2 a usage error or a file that\n"
         "cannot be read.\n";
    return s;
}

PoolCommandOutput runPoolOnText(const std::vector<std::string>& args, std::string_view csv) {
    const PoolArgs p = parse(args);
    if (p.help) return {0, poolHelp(), {}};
    if (!p.error.empty()) return usage(p.error);
    const std::string shown = shownName(p.files.front());
    Records records;
    records.feed(csv.data(), csv.size());
    if (!records.finish()) return {2, {}, "brevant-calc: " + shown + ": " + records.error() + "\n"};
    return runOnRecords(p, records.collected.records, shown);
}

int runPoolCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const PoolArgs p = parse(args);
    PoolCommandOutput o;
    if (p.help) {
        o = {0, poolHelp(), {}};
    } else if (!p.error.empty()) {
        o = usage(p.error);
    } else {
        Records records;
        if (const int status = readBatchInput(p.files.front(), records, err)) return status;
        o = runOnRecords(p, records.collected.records, shownName(p.files.front()));
    }
    std::fputs(o.out.c_str(), out);
    std::fputs(o.err.c_str(), err);
    if (std::fflush(out) != 0) {
        std::fputs("brevant-calc: cannot write to standard output\n", err);
        return 2;
    }
    return o.status;
}

}  // namespace brevant::cli
