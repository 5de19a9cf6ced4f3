// One test from the command line: results and refusals in plain and JSON
// form, usage errors, help and version.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunCli.h"
#include "../support/WorkedExamples.h"

namespace {

using Args = std::vector<std::string>;

Args with(Args args, const std::string& extra) {
    args.push_back(extra);
    return args;
}

struct Success {
    Args args;
    std::string plain;
    std::string json;
};

// Besides the worked examples: values that begin with "-", and the Alphas
// help text's first related example.
// clang-format off
const Success kSuccesses[] = {
    {{"means", "related", "--m1", "1", "--sd1", "1", "--m2", "2", "--sd2", "3", "--n", "5", "--r",
      "-1"},
     "df 4\nt -.559\np .6060\n",
     R"({"df": "4", "statistic": "t", "value": "-.559", "p_label": "p", "p": ".6060"})"},
    {{"variances", "related", "--var1", "65.27", "--var2", "243.61", "--n", "36", "--r", "-.64"},
     "df 34\nt +5.366\np .0001\n",
     R"({"df": "34", "statistic": "t", "value": "+5.366", "p_label": "p", "p": ".0001"})"},
    {{"alphas", "related", "--a1", ".80", "--a2", ".72", "--n", "100", "--r", ".50"},
     "df 98\nt +1.932\np .0562\n",
     R"({"df": "98", "statistic": "t", "value": "+1.932", "p_label": "p", "p": ".0562"})"},
    {{"aucs", "related", "--auc1", ".8945", "--se1", ".03", "--auc2", ".9382", "--se2", ".026",
      "--r=-.40"},
     "z -.932\np .3515\n",
     R"({"df": null, "statistic": "z", "value": "-.932", "p_label": "p", "p": ".3515"})"},
};
// clang-format on

// The page's result as brevant-calc's JSON gives it.
std::string jsonOf(const worked::PageTexts& page) {
    const std::string df = page.df.empty() ? "null" : "\"" + std::string(page.df) + "\"";
    return R"({"df": )" + df + R"(, "statistic": ")" + std::string(page.statisticLabel) +
           R"(", "value": ")" + std::string(page.statistic) + R"(", "p_label": ")" +
           std::string(page.pLabel) + R"(", "p": ")" + std::string(page.p) + R"("})";
}

// The worked example of each variant (WorkedExamples.h).
TEST(CliRun, WorkedExamplesPlainAndJson) {
    for (const worked::Example* w : worked::kAll) {
        const CliRun plain = runCli(w->arguments());
        EXPECT_EQ(plain.status, 0) << w->name();
        EXPECT_EQ(plain.out, w->plainResult()) << w->name();
        EXPECT_EQ(plain.err, "");

        const CliRun json = runCli(with(w->arguments(), "--json"));
        EXPECT_EQ(json.status, 0) << w->name();
        EXPECT_EQ(json.out, jsonOf(w->page) + "\n") << w->name();
        EXPECT_EQ(json.err, "");
    }
}

TEST(CliRun, ResultsPlainAndJson) {
    for (const auto& c : kSuccesses) {
        const CliRun plain = runCli(c.args);
        EXPECT_EQ(plain.status, 0) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(plain.out, c.plain) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(plain.err, "");

        const CliRun json = runCli(with(c.args, "--json"));
        EXPECT_EQ(json.status, 0) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(json.out, c.json + "\n") << c.args[0] << " " << c.args[1];
        EXPECT_EQ(json.err, "");
    }
}

struct Refused {
    Args args;
    std::string message;
    std::string field;  // the option that stands for the field with the focus
};

// clang-format off
const Refused kRefusals[] = {
    {{"means", "independent"}, "Please enter the mean of the 1st sample", "m1"},
    {{"means", "related", "--m1", "1", "--sd1", "1", "--m2", "2", "--sd2", "1", "--n", "5", "--r",
      "1.01"},
     "Correlation must range from -1.00 thru +1.00",
     "r"},
    {{"means", "sample-population", "--mean", "12", "--sd", "3", "--n", "1", "--pop-mean", "10"},
     "N of the sample must range from 2-9999",
     "n"},
    {{"variances", "independent", "--var1", "2", "--n1", "1", "--var2", "3", "--n2", "5"},
     "N for each sample must range from 2-9999",
     "n1"},
    {{"variances", "related", "--var1", "2", "--var2", "3", "--n", "5"},
     "Please enter the correlation between the two samples",
     "r"},
    {{"correlations", "related", "--rab", ".5", "--rbc", ".2", "--rac", "-1.5", "--n", "50"},
     "Correlation must range from -1.00 thru +1.00",
     "rac"},
    {{"proportions", "observed-expected", "--observed", ".6", "--expected", "1", "--n", "15"},
     "expected proportion must range from .0001 to .9999",
     "expected"},
    {{"alphas", "related", "--a1", ".8", "--a2", ".7", "--n", "100", "--r", "0"},
     "Absolute value of correlation must range from .0001 to .9999",
     "r"},
    {{"aucs", "related", "--auc1", ".8", "--se1", ".03", "--auc2", ".9", "--se2", ".02"},
     "Please enter the correlation between AUCs",
     "r"},
    // An empty text is an empty field, given or left out.
    {{"aucs", "independent", "--auc1=", "--se1", ".03", "--auc2", ".9", "--se2", ".02"},
     "Please enter the AUC of the 1st sample",
     "auc1"},
};
// clang-format on

TEST(CliRun, RefusalsPlainAndJson) {
    for (const auto& c : kRefusals) {
        const CliRun plain = runCli(c.args);
        EXPECT_EQ(plain.status, 1) << c.message;
        EXPECT_EQ(plain.out, "");
        EXPECT_EQ(plain.err, c.message + "\n");

        const CliRun json = runCli(with(c.args, "--json"));
        EXPECT_EQ(json.status, 1) << c.message;
        EXPECT_EQ(json.out, R"({"error": ")" + c.message + R"(", "field": ")" + c.field + "\"}\n");
        EXPECT_EQ(json.err, "");
    }
}

TEST(CliRun, FieldTexts) {
    // A text of digits, "." and "-" is read as a desktop field reads it: its
    // leading number counts, and a text with no number in front reads as 0.
    // Any other character could never reach a field past its key filter, so
    // it is refused instead of being read as something the script did not
    // mean ("1e3" as 1, " 6" as 0).
    const Args base{"means", "sample-population", "--sd", "3", "--n", "10", "--pop-mean", "0"};
    const struct {
        std::string text, number;
    } read[] = {{"-", "0"},   {".", "0"},  {"--x", ""}, {"-6.5.1", "-6.5"},
                {"1-2", "1"}, {"6.", "6"}, {"--6", "0"}};
    for (const auto& c : read) {
        if (c.number.empty()) continue;
        const CliRun text = runCli(with(with(base, "--mean"), c.text));
        const CliRun number = runCli(with(with(base, "--mean"), c.number));
        EXPECT_EQ(text.status, 0) << c.text;
        EXPECT_EQ(text.out, number.out) << c.text;
        EXPECT_FALSE(number.out.empty());
    }
    const struct {
        std::string text, shown;
    } refused[] = {{"abc", "abc"},      {"1e3", "1e3"},           {"3e-2", "3e-2"}, {"+5", "+5"},
                   {"inf", "inf"},      {"nan", "nan"},           {" 6", " 6"},     {"6 ", "6 "},
                   {"6\n7", "6\\x0A7"}, {"\xff\xfe", "\xff\xfe"}, {"--x", "--x"},   {"1,5", "1,5"}};
    for (const auto& c : refused) {
        const CliRun run = runCli(with(with(base, "--mean"), c.text));
        EXPECT_EQ(run.status, 2) << c.text;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(firstLine(run.err),
                  "brevant-calc: --mean takes only digits, '.' and '-', not '" + c.shown + "'")
            << c.text;
    }
}

TEST(CliRun, DoubleDashEndsTheOptions) {
    const Args all = worked::kMeansIndependent.arguments();
    const Args options(all.begin() + 2, all.end());
    Args first{"means", "independent"}, last = options, middle{"means"};
    first.insert(first.end(), options.begin(), options.end());
    last.insert(last.end(), {"--", "means", "independent"});
    middle.insert(middle.end(), options.begin(), options.end());
    middle.insert(middle.end(), {"--", "independent"});
    for (const Args& args : {first, last, middle}) {
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, worked::kMeansIndependent.plainResult());
    }
}

// A failed write says which error it met, and the exit status is 2.
TEST(CliRun, FailedWrite) {
    const struct {
        Args args;
        std::string input, err;
    } cases[] = {
        {{"means", "sample-population", "--mean", "1", "--sd", "1", "--n", "5", "--pop-mean", "0"},
         "",
         "brevant-calc: cannot write to standard output: No space left on device\n"},
        {{"--help"},
         "",
         "brevant-calc: cannot write to standard output: No space left on device\n"},
        {{"--batch", "-"},
         "test,variant,r1,n1,r2,n2\ncorrelations,independent,.68,38,.36,73\n",
         "brevant-calc: cannot write the results: No space left on device\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(c.args, c.input, "/dev/full");
        EXPECT_EQ(run.status, 2) << c.args[0];
        EXPECT_EQ(run.err, c.err);
    }
}

struct UsageError {
    Args args;
    std::string explanation;  // the first line on standard error
};

// clang-format off
const UsageError kUsageErrors[] = {
    {{}, "no test given"},
    {{"ttest", "independent"},
     "unknown test 'ttest'; the tests are means, variances, correlations, proportions, alphas and "
     "aucs"},
    {{"means"}, "no variant given for means: independent, related or sample-population"},
    {{"means", "paired"},
     "unknown variant 'paired' for means; its variants are independent, related or "
     "sample-population"},
    {{"proportions", "related"},
     "unknown variant 'related' for proportions; its variants are independent or "
     "observed-expected"},
    {{"means", "independent", "--mean1", "3"}, "unknown option '--mean1'"},
    {{"means", "sample-population", "--sd2", "3"},
     "--sd2 is not an option of means sample-population (its options: --mean --sd --n --pop-mean)"},
    {{"aucs", "independent", "--r", ".4"},
     "--r is not an option of aucs independent (its options: --auc1 --se1 --auc2 --se2)"},
    {{"means", "independent", "--m1"}, "--m1 needs a value"},
    {{"means", "independent", "--m1", "1", "--m1", "2"}, "--m1 is given more than once"},
    {{"means", "independent", "extra"}, "unexpected argument 'extra'"},
    {{"means", "independent", "--json=yes"}, "--json takes no value"},
    {{"means", "independent", "--json", "--json"}, "--json is given more than once"},
    {{"--details", "means", "independent", "--details"}, "--details is given more than once"},
    {{"means", "independent", "--", "--m1", "1"}, "unexpected argument '--m1'"},
    {{"--", "--help"}, "unknown test '--help'; the tests are means, variances, correlations, "
                       "proportions, alphas and aucs"},
    {{"--batch", "rows.csv", "means", "independent"},
     "--batch takes no test, variant, options or --json"},
    {{"--batch", "rows.csv", "--details", "--items1", "3"},
     "--batch takes no test, variant, options or --json"},
    {{"alphas", "independent", "--items1", "5"}, "--items1 needs --details"},
    {{"alphas", "related", "--items2=5"}, "--items2 needs --details"},
    {{"means", "independent", "--details", "--items1", "5"},
     "--items1 is not an option of means independent (its options: --m1 --sd1 --n1 --m2 --sd2 "
     "--n2)"},
    {{"alphas", "independent", "--details", "--items2", "2", "--items2", "3"},
     "--items2 is given more than once"},
    {{"alphas", "independent", "--details", "--items1", "1e2"},
     "--items1 takes only digits, '.' and '-', not '1e2'"},
};
// clang-format on

TEST(CliRun, UsageErrors) {
    for (const auto& c : kUsageErrors) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.status, 2) << c.explanation;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(firstLine(run.err), "brevant-calc: " + c.explanation);
        EXPECT_NE(run.err.find("\nUsage: brevant-calc TEST VARIANT"), std::string::npos)
            << c.explanation;
    }
}

TEST(CliRun, VersionAndHelp) {
    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "brevant-calc 3.0\n");

    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"means", "variances", "correlations", "proportions", "alphas", "aucs",
                             "observed-expected", "--pop-mean", "--rac", "--batch", "--json",
                             "--details", "--items1", "--items2", "--version"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;

    const struct {
        Args args;
        std::vector<std::string> shown, notShown;
    } tests[] = {
        {{"means", "--help"},
         {"sample-population", "--pop-mean", "--sd2"},
         {"--var1", "--auc1", "--items1"}},
        {{"alphas", "--help"}, {"--items1 K", "--items2 K"}, {"--m1"}},
        {{"aucs", "-h"}, {"aucs related", "--se2", "--r TEXT"}, {"--m1", "--rab"}},
        {{"proportions", "related", "--help"}, {"--observed", "--p2"}, {"--a1"}},
    };
    for (const auto& t : tests) {
        const CliRun run = runCli(t.args);
        EXPECT_EQ(run.status, 0) << t.args[0];
        EXPECT_EQ(run.out.rfind("Usage: brevant-calc", 0), 0u) << t.args[0];
        for (const auto& s : t.shown) EXPECT_NE(run.out.find(s), std::string::npos) << s;
        for (const auto& s : t.notShown) EXPECT_EQ(run.out.find(s), std::string::npos) << s;
    }
}

}  // namespace
