#include "PlanCommand.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "PlanBatch.h"
#include "TestCatalog.h"
#include "Variants.h"

namespace brevant::cli {
namespace {

using namespace brevant::plan;

// Every option name that some variant takes in some mode.
const std::set<std::string, std::less<>>& planOptionNames() {
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> all;
        for (const auto& v : allVariants())
            for (const Mode m : {Mode::N, Mode::Power, Mode::Effect})
                for (const auto& o : planOptions(v, m)) all.emplace(o.name);
        return all;
    }();
    return names;
}

PlanCommandOutput usage(const std::string& message, const std::string& test = {}) {
    PlanCommandOutput o;
    o.status = 2;
    o.err = "brevant-calc: " + message + "\n" + planUsage() +
            (isTest(test) ? "Run brevant-calc plan " + test + " --help for its options.\n"
                          : std::string("Run brevant-calc plan --help for the options.\n"));
    return o;
}

struct PlanArgs {
    std::vector<std::string> positionals;
    std::vector<std::pair<std::string, std::string>> options;
    std::string solve, batch;
    bool haveSolve = false, haveBatch = false, json = false, help = false;
    std::string error;
};

PlanArgs parse(const std::vector<std::string>& args) {
    PlanArgs p;
    std::set<std::string> seen;
    const auto take = [&](const std::string& name, const std::string& text) {
        if (!seen.insert(name).second) {
            p.error = "--" + name + " is given more than once";
            return;
        }
        if (name == "solve") {
            p.solve = text;
            p.haveSolve = true;
        } else if (name == "batch") {
            p.batch = text;
            p.haveBatch = true;
        } else {
            p.options.emplace_back(name, text);
        }
    };
    for (std::size_t i = 1; i < args.size() && p.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            p.positionals.insert(p.positionals.end(),
                                 args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (!arg.starts_with("--") || arg.size() == 2) {
            p.positionals.push_back(arg);
            continue;
        }
        const auto eq = arg.find('=');
        const std::string name =
            arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        if (name == "help" || name == "json") {
            if (eq != std::string::npos) {
                p.error = "--" + name + " takes no value";
            } else if (name == "help") {
                p.help = true;
            } else {
                if (p.json) p.error = "--json is given more than once";
                p.json = true;
            }
            continue;
        }
        if (name != "solve" && name != "batch" && !planOptionNames().count(name)) {
            p.error = "unknown option " + inQuotes(arg.substr(0, eq));
            continue;
        }
        if (eq != std::string::npos) {
            take(name, arg.substr(eq + 1));
        } else if (i + 1 < args.size()) {
            take(name, args[++i]);
        } else {
            p.error = arg + " needs a value";
        }
    }
    return p;
}

nlohmann::ordered_json figureJson(const std::optional<double>& v, bool integer) {
    if (!v) return nullptr;
    if (integer) return static_cast<std::int64_t>(*v);
    return *v;
}

}  // namespace

bool isPlanCommand(const std::vector<std::string>& args) {
    return !args.empty() && args.front() == "plan";
}

std::string planUsage() {
    return "Usage: brevant-calc plan TEST VARIANT --solve n|power|effect [--OPTION TEXT ...] [--json]\n"
           "       brevant-calc plan --batch FILE\n"
           "       brevant-calc plan [TEST] --help\n";
}

namespace {

std::string optionLines(const Variant& v, Mode mode) {
    std::string text;
    for (const auto& o : planOptions(v, mode)) {
        if (o.everyVariant) continue;  // described once, in the rules
        std::string flag = "--" + std::string(o.name) + " TEXT";
        if (flag.size() < 22) flag.resize(22, ' ');
        std::string need = o.alternative ? (o.alternative == 1 ? " (or the next ones)" : "")
                           : o.required  ? ""
                                         : " (optional)";
        text += "        " + flag + std::string(o.meaning) + need + "\n";
    }
    return text;
}

std::string variantHelp(const Variant& v) {
    const PlanVariant& plan = planVariant(v);
    std::string text = "  " + std::string(v.test) + " " + std::string(v.variant) +
                       "  (effect: " + std::string(plan.effectName) + ")\n";
    text += "    " + std::string(plan.note) + "\n";
    for (const Mode m : {Mode::N, Mode::Power, Mode::Effect}) {
        text += "    --solve " + std::string(modeWord(m)) + ":\n";
        text += optionLines(v, m);
    }
    return text;
}

const char* kPlanRules =
    "\n"
    "Planning for the test whose p the details call exact: --solve n gives the\n"
    "smallest sample size(s) that reach the power, --solve power the power of given\n"
    "sizes, --solve effect the smallest effect the sizes detect with the power.\n"
    "\n"
    "Options of every variant:\n"
    "  --alpha TEXT      significance level, between 0 and .5 (default .05)\n"
    "  --power TEXT      desired power, between alpha and 1 (default .80; --solve n, effect)\n"
    "  --tails WORD      two (default) or one: one-sided in the direction of the effect\n"
    "  --ratio TEXT      n2/n1 in --solve n of two-group variants, .01 to 100 (default 1);\n"
    "                    n2 is K x n1 rounded up\n"
    "  --direction WORD  greater (default) or less: the side of the null value on which\n"
    "                    --solve effect looks for the effect\n"
    "  --json            one JSON object instead of the lines\n"
    "\n"
    "TEXTs are read as the entry fields read them (digits, \".\" and \"-\" only; sizes\n"
    "truncated to whole numbers). Sizes range up to 1,000,000 per group; a power not\n"
    "reached below that is an answer (\"n unavailable: ...\", exit 0). Exit status 1 is a\n"
    "refused input, 2 a usage error.\n"
    "\n";

}  // namespace

std::string planHelp() {
    std::string text = planUsage();
    text += kPlanRules;
    text += "Variants and their options in each mode:\n";
    for (const auto& v : allVariants()) text += variantHelp(v);
    text +=
        "\nplan --batch FILE reads a CSV file with the columns test, variant, solve and any\n"
        "option names without dashes (empty cells are options not given) and writes each\n"
        "record with the columns solved_n1, solved_n2, solved_n, achieved_power,\n"
        "power_binomial, effect_name, effect, method, approximate, reason, error and field\n"
        "(AUCs: the solved sizes are the positives); the header may name none of them.\n";
    return text;
}

std::string planTestHelp(const std::string& test) {
    std::string text = planUsage();
    text += kPlanRules;
    text += "Variants of " + test + " and their options in each mode:\n";
    for (const auto& v : allVariants())
        if (v.test == test) text += variantHelp(v);
    return text;
}

std::string planJson(const PlanResult& r) {
    nlohmann::ordered_json plan;
    plan["test"] = std::string(r.variant->test);
    plan["variant"] = std::string(r.variant->variant);
    plan["solve"] = std::string(modeWord(r.mode));
    plan["alpha"] = r.alpha;
    if (r.powerTarget) plan["power_target"] = *r.powerTarget;
    plan["tails"] = r.twoSided ? "two" : "one";
    if (r.plan->twoGroups) {
        if (r.ratio)
            plan["ratio"] = *r.ratio;
        else
            plan["ratio"] = nullptr;
    }
    for (const auto& s : r.sizes) plan[s.name] = figureJson(s.value, true);
    plan["power"] = figureJson(r.power.value, false);
    if (r.powerBinomial) plan["power_binomial"] = figureJson(r.powerBinomial->value, false);
    plan["effect"] = {{"name", r.effect.name}, {"value", figureJson(r.effect.value, false)}};
    plan["method"] = r.method;
    if (r.df) plan["df"] = static_cast<std::int64_t>(*r.df);
    if (r.df1) plan["df1"] = static_cast<std::int64_t>(*r.df1);
    if (r.df2) plan["df2"] = static_cast<std::int64_t>(*r.df2);
    if (r.ncp) {
        plan["ncp"] = *r.ncp;
    } else if (!r.ncpReason.empty()) {
        plan["ncp"] = nullptr;
        plan["ncp_reason"] = r.ncpReason;
    }
    plan["approximate"] = r.approximate;
    if (!r.reason.empty()) plan["reason"] = r.reason;
    nlohmann::ordered_json root;
    root["plan"] = std::move(plan);
    return root.dump() + "\n";
}

PlanCommandOutput runPlan(const std::vector<std::string>& args) {
    const PlanArgs p = parse(args);
    const std::string test = p.positionals.empty() ? std::string() : p.positionals.front();
    if (!p.error.empty()) return usage(p.error, test);
    if (p.help) {
        PlanCommandOutput o;
        o.out = isTest(test) ? planTestHelp(test) : planHelp();
        return o;
    }
    if (p.haveBatch) return usage("--batch takes no test, variant, options or --json");
    if (p.positionals.size() > 2)
        return usage("unexpected argument " + inQuotes(p.positionals[2]), test);
    const Resolution resolution =
        resolve(test, p.positionals.size() > 1 ? std::string_view(p.positionals[1]) : "");
    if (const auto* error = std::get_if<std::string>(&resolution)) return usage(*error, test);
    if (!p.haveSolve) return usage("plan needs --solve n, power or effect", test);
    const auto mode = modeFromWord(p.solve);
    if (!mode) return usage("--solve takes n, power or effect, not " + inQuotes(p.solve), test);

    PlanQuery query{test, p.positionals[1], *mode, p.options};
    const PlanOutcome outcome = solve(query);
    PlanCommandOutput o;
    if (const auto* u = std::get_if<PlanUsageError>(&outcome)) return usage(u->message, test);
    if (const auto* refusal = std::get_if<PlanRefusal>(&outcome)) {
        o.status = 1;
        if (p.json)
            o.out = nlohmann::ordered_json{{"error", refusal->message}, {"field", refusal->option}}
                        .dump() +
                    "\n";
        else
            o.err = refusal->message + "\n";
        return o;
    }
    const PlanResult& result = std::get<PlanResult>(outcome);
    if (p.json) {
        o.out = planJson(result);
    } else {
        for (const auto& line : planLines(result)) o.out += line + "\n";
    }
    return o;
}

int runPlanCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const PlanArgs p = parse(args);
    if (p.error.empty() && p.haveBatch && !p.help) {
        if (!p.positionals.empty() || !p.options.empty() || p.json || p.haveSolve) {
            const PlanCommandOutput o = usage("--batch takes no test, variant, options or --json");
            std::fputs(o.err.c_str(), err);
            return o.status;
        }
        return runPlanBatchFile(p.batch, out, err);
    }
    const PlanCommandOutput o = runPlan(args);
    if (!o.out.empty() && (std::fwrite(o.out.data(), 1, o.out.size(), out) != o.out.size() ||
                           std::fflush(out) != 0)) {
        std::fputs("brevant-calc: cannot write to standard output\n", err);
        return 2;
    }
    if (!o.err.empty()) std::fputs(o.err.c_str(), err);
    return o.status;
}

}  // namespace brevant::cli
