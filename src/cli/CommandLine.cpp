/*
 * Turns the arguments into a Command in three passes. settleEdgeCases rewrites what CLI11 would
 * read wrongly and splits off everything after "--". parseWithCli11 collects positionals, flags
 * and every given value of each option, keeping repeats. parseCommandLine then reports extras,
 * surplus positionals and repeats in its own words and checks the rest against the catalogue. The
 * result is help, the version, a batch run, one test run, or a usage error that carries the test
 * when the first positional names one.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>

#include "EvidenceArgs.h"
#include "Version.h"

namespace brevant::cli {
namespace {

constexpr std::string_view kBatch = "--batch";
// Flags take no text, so a form such as "--json=x" is refused here before CLI11 sees it.
constexpr std::string_view kFlags[] = {"--json", "--details", "--bayes", "--help", "--version"};

// Whether an argument takes the next one as its text: --batch, or any --NAME where NAME is a test
// option, a detail option or an evidence text option.
bool takesText(std::string_view arg) {
    if (arg == kBatch) return true;
    if (!arg.starts_with("--")) return false;
    arg.remove_prefix(2);
    return isOption(arg) || isDetailOption(arg) || isEvidenceTextOption(arg);
}

// The test is kept only when isTest accepts it; otherwise the command names no test.
Command usageError(std::string error, std::string test = {}) {
    Command c;
    c.kind = Command::Kind::UsageError;
    c.error = std::move(error);
    if (isTest(test)) c.test = std::move(test);
    return c;
}

struct Settled {
    std::vector<std::string> args;         // for CLI11
    std::vector<std::string> positionals;  // those after "--"
};

// CLI11 takes the argument after an option as its text whatever it looks
// like, so "--r -.5" and "--m1 --x" work as they should. The cases it gets
// wrong for us are settled here, walking the arguments by the same rule:
// "--m1=" would take the next argument as the text instead of the empty one,
// a text-taking option at the very end and "--json=x" would be reported in
// the library's wording, and "--" must end the options. Returns the
// arguments to hand on, or the error.
std::variant<Settled, std::string> settleEdgeCases(const std::vector<std::string>& args) {
    Settled settled;
    auto& out = settled.args;
    out.reserve(args.size() + 1);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {  // everything after it is a test or variant name
            settled.positionals.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                       args.end());
            break;
        }
        if (takesText(arg)) {
            // A text-taking option as the last argument is refused in the program's own wording.
            // Otherwise the next argument is passed on as its text verbatim, even if it starts
            // with dashes.
            if (i + 1 == args.size()) return arg + " needs a value";
            out.push_back(arg);
            out.push_back(args[++i]);
            continue;
        }
        const auto eq = arg.find('=');
        // For --NAME=TEXT, a flag name is refused. For a text-taking name with nothing after "=",
        // such as "--m1=", the argument becomes "--m1" followed by an empty argument.
        if (arg.starts_with("--") && eq != std::string::npos) {
            const std::string_view name(arg.data(), eq);
            if (std::find(std::begin(kFlags), std::end(kFlags), name) != std::end(kFlags))
                return std::string(name) + " takes no value";
            if (takesText(name) && eq + 1 == arg.size()) {
                out.emplace_back(name);
                out.emplace_back();
                continue;
            }
        }
        // Everything else, including "--m1=0.5", goes to CLI11 unchanged.
        out.push_back(arg);
    }
    return settled;
}

// What CLI11 made of the arguments, before it is checked against the
// catalogue.
struct Parsed {
    std::vector<std::string> positionals;          // test and variant, and any more
    std::vector<std::string> batch;                // every --batch given
    std::size_t json = 0, details = 0, bayes = 0;  // how often each was given
    std::vector<std::pair<std::string_view, std::vector<std::string>>> options;  // those given
    std::vector<std::string> extras;  // unknown options and surplus arguments, in order
    // --equivalence, --equivalence-d, --prior-scale as given
    std::vector<std::pair<std::string_view, std::vector<std::string>>> evidence;

    std::string test() const { return positionals.empty() ? std::string() : positionals[0]; }
};

// Parses with CLI11; returns the finished Command for help, the version and
// the library's own errors.
std::variant<Parsed, Command> parseWithCli11(Settled settled) {
    CLI::App app{"", "brevant-calc"};
    // allow_extras keeps unknown options and surplus arguments in app.remaining() instead of
    // throwing.
    app.allow_extras();  // reported by the caller in our own words
    std::string test, variant;
    CLI::Option* testOption = app.add_option("test", test);
    CLI::Option* variantOption = app.add_option("variant", variant);
    // Repeats are taken in and reported by the caller.
    const auto takeAll = CLI::MultiOptionPolicy::TakeAll;
    // Every --batch and every option text is kept, so parseCommandLine can count repeats.
    CLI::Option* batch = app.add_option(std::string(kBatch))->multi_option_policy(takeAll);
    CLI::Option* json = app.add_flag("--json")->disable_flag_override();
    CLI::Option* details = app.add_flag("--details")->disable_flag_override();
    CLI::Option* bayes = app.add_flag("--bayes")->disable_flag_override();
    app.set_version_flag("--version", std::string(version::kShort));
    std::vector<std::pair<std::string_view, CLI::Option*>> options;
    const auto addTextOption = [&](std::string_view name) {
        options.emplace_back(
            name,
            app.add_option("--" + std::string(name))->expected(1)->multi_option_policy(takeAll));
    };
    for (const auto name : allOptionNames()) addTextOption(name);
    for (const auto& o : detailOptions()) addTextOption(o.name);
    std::vector<std::pair<std::string_view, CLI::Option*>> evidence;
    for (const auto name : kEvidenceTextOptions)
        evidence.emplace_back(
            name,
            app.add_option("--" + std::string(name))->expected(1)->multi_option_policy(takeAll));

    // The test named in help and error messages: the first positional CLI11 took or, failing that,
    // the first one after "--".
    const auto positionalTest = [&] {
        return testOption->count()           ? test
               : settled.positionals.empty() ? std::string()
                                             : settled.positionals[0];
    };
    Command done;
    std::vector<std::string> args = std::move(settled.args);
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    try {
        app.parse(args);
    } catch (const CLI::CallForHelp&) {
        done.kind = Command::Kind::ShowHelp;
        if (isTest(positionalTest())) done.test = positionalTest();
        return done;
    } catch (const CLI::CallForAllHelp&) {
        done.kind = Command::Kind::ShowHelp;
        return done;
    } catch (const CLI::CallForVersion&) {
        done.kind = Command::Kind::ShowVersion;
        return done;
    } catch (const CLI::ParseError& e) { return usageError(e.what(), positionalTest()); }

    Parsed parsed;
    // Positionals are rebuilt in order as test, variant, then everything after "--". For example,
    // "-- t v" gives [t, v], so a third entry is always surplus.
    if (testOption->count()) parsed.positionals.push_back(test);
    if (variantOption->count()) parsed.positionals.push_back(variant);
    parsed.positionals.insert(parsed.positionals.end(), settled.positionals.begin(),
                              settled.positionals.end());
    parsed.batch = batch->results();
    parsed.json = json->count();
    parsed.details = details->count();
    parsed.bayes = bayes->count();
    for (const auto& [name, opt] : evidence)
        if (opt->count() > 0) parsed.evidence.emplace_back(name, opt->results());
    for (const auto& [name, opt] : options)
        if (opt->count() > 0) parsed.options.emplace_back(name, opt->results());
    parsed.extras = app.remaining();
    return parsed;
}

// The variant's options as "--a --b", used in the message about an option the variant lacks.
std::string optionList(const VariantSpec& variant) {
    std::string list;
    for (const auto& o : variant.options)
        list += (list.empty() ? "--" : " --") + std::string(o.name);
    return list;
}

}  // namespace

Command parseCommandLine(const std::vector<std::string>& rawArgs) {
    auto settled = settleEdgeCases(rawArgs);
    if (auto* error = std::get_if<std::string>(&settled)) return usageError(*error);
    auto outcome = parseWithCli11(std::move(std::get<Settled>(settled)));
    if (auto* done = std::get_if<Command>(&outcome)) return *done;
    const Parsed& p = std::get<Parsed>(outcome);
    const std::string test = p.test();

    // Only the first extra is reported. It counts as an option when it starts with "--", or with a
    // dash and a letter: "-5" is an unexpected argument, and "-x=1" is the unknown option "-x".
    if (!p.extras.empty()) {
        const std::string& first = p.extras.front();
        const bool optionLike =
            first.starts_with("--") || (first.size() > 1 && first[0] == '-' &&
                                        std::isalpha(static_cast<unsigned char>(first[1])));
        if (optionLike)
            return usageError("unknown option " + inQuotes(first.substr(0, first.find('='))), test);
        return usageError("unexpected argument " + inQuotes(first), test);
    }
    if (p.positionals.size() > 2)
        return usageError("unexpected argument " + inQuotes(p.positionals[2]), test);
    // Repeats are checked only after extras and surplus positionals, so those errors win. The
    // --batch repeat names no test because batch runs take none.
    if (p.batch.size() > 1) return usageError("--batch is given more than once");
    if (p.json > 1) return usageError("--json is given more than once", test);
    if (p.details > 1) return usageError("--details is given more than once", test);
    for (const auto& [name, texts] : p.options)
        if (texts.size() > 1)
            return usageError("--" + std::string(name) + " is given more than once", test);
    if (p.bayes > 1) return usageError("--bayes is given more than once", test);
    for (const auto& [name, texts] : p.evidence)
        if (texts.size() > 1)
            return usageError("--" + std::string(name) + " is given more than once", test);

    if (!p.batch.empty()) {
        // Batch mode allows no positionals, test or detail options, --json, --bayes or evidence
        // options; only --details may come with it.
        if (!p.positionals.empty() || !p.options.empty() || p.json || p.bayes ||
            !p.evidence.empty())
            return usageError("--batch takes no test, variant, options or --json", test);
        Command c;
        c.kind = Command::Kind::RunBatch;
        c.batchFile = p.batch.front();
        c.details = p.details > 0;
        return c;
    }

    // resolve gets an empty variant name when only the test is given, and its error text becomes
    // the usage error.
    const Resolution resolution =
        resolve(test, p.positionals.size() > 1 ? std::string_view(p.positionals[1]) : "");
    if (const auto* error = std::get_if<std::string>(&resolution)) return usageError(*error, test);
    const VariantSpec& variant = *std::get<const VariantSpec*>(resolution);

    Command c;
    c.kind = Command::Kind::RunTest;
    c.variant = &variant;
    c.json = p.json > 0;
    c.details = p.details > 0;
    const std::string variantName = std::string(variant.test) + " " + std::string(variant.variant);
    for (const auto& [name, texts] : p.options) {
        const std::string option = "--" + std::string(name);
        const bool detail = isDetailOption(name);
        // A detail option needs a variant that takes detail options, and any other option must be
        // one the variant uses. Both checks come before the --details check, so a wrong option is
        // reported first.
        if (detail ? !takesDetailOptions(variant) : !variant.uses(name))
            return usageError(option + " is not an option of " + variantName +
                                  " (its options: " + optionList(variant) + ")",
                              test);
        if (detail && !c.details) return usageError(option + " needs --details", test);
        const std::string& text = texts.front();
        // The text must pass isFieldText; notFieldText supplies the reason that follows the option
        // name.
        if (!isFieldText(text)) return usageError(option + " " + notFieldText(text), test);
        if (detail)
            (name == detailOptions()[0].name ? c.items1 : c.items2) = text;
        else
            c.options.emplace_back(name, text);
    }
    if (p.bayes || !p.evidence.empty()) {
        EvidenceTexts texts;
        texts.bayes = p.bayes > 0;
        for (const auto& [name, given] : p.evidence)
            (name == "equivalence"     ? texts.equivalence
             : name == "equivalence-d" ? texts.equivalenceD
                                       : texts.priorScale) = given.front();
        // The evidence options are read against the variant before --details is required, so an
        // option the variant cannot take is reported first.
        if (const auto error = readEvidenceOptions(texts, variant, variantName, c.evidence))
            return usageError(*error, test);
        // The message names the first evidence option given, or --bayes when it came alone.
        if (!c.details)
            return usageError(
                "--" + std::string(p.evidence.empty() ? kBayesOption : p.evidence.front().first) +
                    " needs --details",
                test);
    }
    return c;
}

}  // namespace brevant::cli
