// brevant-calc --details with --equivalence, --equivalence-d, --bayes and
// --prior-scale: the two extra lines, their JSON members, the batch columns
// and the usage errors. The figures are the core's (tested there).
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunCli.h"
#include "../support/WorkedExamples.h"

namespace {

using Args = std::vector<std::string>;
using nlohmann::json;

// Two independent means used by the evidence tests. --details is already included because
// --equivalence and --bayes need it.
const Args kLakens{"means", "independent", "--m1",  "5.25", "--sd1", ".95", "--n1",     "95",
                   "--m2",  "5.22",        "--sd2", ".83",  "--n2",  "89",  "--details"};

// Copies args and appends extra in order, leaving the caller's vector as it was.
Args with(Args args, const Args& extra) {
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// The worked example (WorkedExamples.h).
const Args kVariances = with(worked::kVariancesIndependent.arguments(), {"--details"});

// Splits on newlines; any text after the last newline is dropped.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        out.push_back(text.substr(at, end - at));
    return out;
}

TEST(CliEvidence, PlainLinesComeBeforeTheReport) {
    const CliRun run = runCli(with(kLakens, {"--equivalence", "-.384,.384", "--bayes"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto l = lines(run.out);
    // There are twelve lines: the two extra lines sit at indices 9 and 10, and the report stays
    // last at 11.
    ASSERT_EQ(l.size(), 12u) << run.out;
    // The equivalence p is the larger of the two one-sided p values: max(.0009, .0038) = .0038.
    // Both lie below .05, which gives equivalent=yes.
    EXPECT_EQ(l[9],
              "equivalence test=welch scale=raw low=-0.3840 high=0.3840 statistic_lower=3.153 "
              "p_lower=.0009 statistic_upper=-2.696 p_upper=.0038 df=181.13 p=.0038 "
              "estimate=0.0300 ci_lower=-0.1871 ci_upper=0.2471 equivalent=yes");
    // bf01 is the reciprocal of bf10 and log_bf10 is its natural log: 1/0.1639 ≈ 6.10 and
    // ln(0.1639) ≈ -1.8085.
    EXPECT_EQ(l[10],
              "bayes_factor prior=cauchy scale=0.7071 bf10=0.1639 bf01=6.1010 log_bf10=-1.8085 "
              "bf_greater=0.1923 bf_less=0.1355");
    EXPECT_EQ(l[11],
              "report t(182) = 0.23, p = .820, d = 0.03, 95% CI [-0.26, 0.32]; equivalence "
              "(Welch) t(181.13) = -2.70, p = .004, 90% CI [-0.19, 0.25], equivalent within "
              "[-0.384, 0.384]; BF01 = 6.10");
    // Without the options, the output is what it was.
    const CliRun plain = runCli(kLakens);
    // Everything before the equivalence line must equal everything before the report line of the
    // run without the options. The options add lines without changing the ones before them.
    EXPECT_EQ(run.out.substr(0, run.out.find("equivalence ")),
              plain.out.substr(0, plain.out.find("report ")));
}

TEST(CliEvidence, JsonMembers) {
    const CliRun run = runCli(with(kVariances, {"--equivalence", "2", "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const json eq = json::parse(run.out).at("details").at("equivalence");
    EXPECT_EQ(eq.at("test"), "F");
    EXPECT_EQ(eq.at("scale"), "ratio");
    // A single bound of 2 on the ratio scale gives the interval [1/2, 2], so low is 0.5.
    EXPECT_EQ(eq.at("low"), 0.5);
    EXPECT_EQ(eq.at("df1"), 40);
    EXPECT_TRUE(eq.at("df1").is_number_integer());
    EXPECT_EQ(eq.at("equivalent"), false);
    EXPECT_EQ(eq.at("decision"), "not shown equivalent within [0.5, 2]");
    EXPECT_FALSE(eq.contains("reason"));

    // Unavailable: bounds kept, the rest null, a reason; the Bayes factor of
    // proportions without a whole count.
    const CliRun bad =
        runCli({"proportions", "observed-expected", "--observed", ".5", "--expected", ".3", "--n",
                "7", "--details", "--equivalence", ".1,-.1", "--bayes", "--json"});
    ASSERT_EQ(bad.status, 0) << bad.err;
    const json d = json::parse(bad.out).at("details");
    // The bounds .1,-.1 are kept as given, in their order, even though low is not below high.
    EXPECT_EQ(d.at("equivalence").at("low"), 0.1);
    EXPECT_TRUE(d.at("equivalence").at("test").is_null());
    EXPECT_TRUE(d.at("equivalence").at("equivalent").is_null());
    EXPECT_EQ(d.at("equivalence").at("reason"), "the lower bound is not below the upper bound");
    EXPECT_TRUE(d.at("bayes_factor").at("bf10").is_null());
    // .5 × 7 = 3.5 cases, not a whole number, so the Bayes factor is unavailable while the run
    // still succeeds.
    EXPECT_EQ(d.at("bayes_factor").at("reason"), "p x N is not a whole number of cases");
    // Neither block adds a clause; the report is the one without them.
    const CliRun without = runCli({"proportions", "observed-expected", "--observed", ".5",
                                   "--expected", ".3", "--n", "7", "--details", "--json"});
    // Unavailable blocks add no clause, so the report equals the one written without the options.
    EXPECT_EQ(d.at("report"), json::parse(without.out).at("details").at("report"));
}

TEST(CliEvidence, UsageErrors) {
    // Each case pairs the arguments with the expected first line of standard error, without the
    // program name prefix.
    struct Case {
        Args args;
        std::string message;
    };
    // The cases cover malformed bounds (a trailing comma, a semicolon, an exponent), options the
    // variant does not take, conflicts, repeats, and options given without the option they need.
    // Variances independent takes --equivalence but neither --bayes nor --equivalence-d. In the
    // cut-text case the quoted value stops after the 39 digits, and the two-byte character after
    // them is dropped whole.
    const std::vector<Case> cases = {
        {with(kLakens, {"--equivalence", "0.5,"}),
         "--equivalence takes LOW,HIGH or D (decimal numbers), not '0.5,'"},
        {with(kLakens, {"--equivalence", "-0.5;0.5"}),
         "--equivalence takes LOW,HIGH or D (decimal numbers), not '-0.5;0.5'"},
        {with(kLakens, {"--equivalence-d", "1e-1,2"}),
         "--equivalence-d takes LOW,HIGH or D (decimal numbers), not '1e-1,2'"},
        {with(kVariances, {"--bayes"}), "--bayes is not an option of variances independent"},
        {with(kVariances, {"--equivalence-d", ".5"}),
         "--equivalence-d is not an option of variances independent"},
        {with(kLakens, {"--equivalence", ".5", "--equivalence-d", ".5"}),
         "--equivalence and --equivalence-d cannot be given together"},
        {with(kLakens, {"--equivalence", ".5", "--equivalence", ".4"}),
         "--equivalence is given more than once"},
        {with(kLakens, {"--bayes", "--bayes"}), "--bayes is given more than once"},
        // A text cut for the message is cut between characters, not inside one.
        {with(kLakens, {"--equivalence", std::string(39, '1') + "\xC3\xA9"}),
         "--equivalence takes LOW,HIGH or D (decimal numbers), not '" + std::string(39, '1') +
             "...'"},
        {with(kLakens, {"--prior-scale", "wide"}), "--prior-scale needs --bayes"},
        {with(kLakens, {"--bayes", "--prior-scale", "-1"}),
         "--prior-scale takes a positive number or medium, wide or ultrawide, not '-1'"},
        {{"means", "sample-population", "--mean", "1", "--sd", "1", "--n", "5", "--pop-mean", "0",
          "--bayes"},
         "--bayes needs --details"},
        {{"means", "sample-population", "--mean", "1", "--sd", "1", "--n", "5", "--pop-mean", "0",
          "--equivalence", "1"},
         "--equivalence needs --details"},
        {{"--batch", "-", "--details", "--bayes"},
         "--batch takes no test, variant, options or --json"},
    };
    // Every case is a usage error: status 2, nothing on standard output, and the message on the
    // first line of standard error after "brevant-calc: ".
    for (const Case& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "brevant-calc: " + c.message);
    }
}

TEST(CliEvidence, BatchColumns) {
    // Here the options come from columns. bayes takes 1 or an empty cell, and a cell that holds
    // commas, such as an equivalence interval, must be quoted.
    const std::string input =
        "test,variant,m1,sd1,n1,m2,sd2,n2,var1,var2,equivalence,equivalence-d,prior-scale,bayes\n"
        "means,independent,5.25,.95,95,5.22,.83,89,,,\"-.384,.384\",,,1\n"
        "means,independent,5.25,.95,95,5.22,.83,89,,,,.43,wide,1\n"
        "variances,independent,,,41,,,31,126.81,35.27,2,,,\n"
        "variances,independent,,,41,,,31,126.81,35.27,,,,1\n"
        "means,independent,5.25,.95,95,5.22,.83,89,,,,,,yes\n"
        "means,independent,5.25,.95,95,5.22,.83,89,,,\"1,2,3\",,,\n"
        "means,independent,5.25,.95,95,5.22,.83,89,,,,,wide,\n";
    // Problems in single rows leave the status at 0; each row carries its own result or error.
    const CliRun run = runCli({"--batch", "-", "--details"}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto rows = lines(run.out);
    ASSERT_EQ(rows.size(), 8u) << run.out;
    // The details cell is quoted CSV, so the report's end is followed by doubled quotes, the
    // closing brace and the closing quote.
    EXPECT_NE(rows[1].find("equivalent within [-0.384, 0.384]; BF01 = 6.10\"\"}\""),
              std::string::npos)
        << rows[1];
    EXPECT_NE(rows[2].find("(noncentral t, d)"), std::string::npos) << rows[2];
    // The prior-scale cell wide shows up in the report as a Cauchy scale of 1.00.
    EXPECT_NE(rows[2].find("(Cauchy r = 1.00)"), std::string::npos) << rows[2];
    EXPECT_NE(rows[3].find("\"\"test\"\":\"\"F\"\""), std::string::npos) << rows[3];
    EXPECT_NE(rows[4].find(",column bayes is not used by variances independent,,"),
              std::string::npos)
        << rows[4];
    // This error text holds a comma, so its cell is quoted; the next column names its field,
    // bayes.
    EXPECT_NE(rows[5].find(",\"column bayes takes 1 or nothing, not 'yes'\",bayes,"),
              std::string::npos)
        << rows[5];
    EXPECT_NE(rows[6].find(",\"column equivalence takes LOW,HIGH or D (decimal numbers), not "
                           "'1,2,3'\",equivalence,"),
              std::string::npos)
        << rows[6];
    EXPECT_NE(rows[7].find(",column prior-scale needs 1 in column bayes,prior-scale,"),
              std::string::npos)
        << rows[7];

    // Without --details the columns are stray cells.
    const CliRun plain = runCli({"--batch", "-"}, input);
    // Without --details the evidence columns make the row an error instead of being read as
    // options.
    EXPECT_NE(lines(plain.out)[1].find(",column equivalence is read only with --details,"),
              std::string::npos)
        << plain.out;
}

TEST(CliEvidence, HelpNamesTheOptions) {
    // Only checks that each option's name appears somewhere in the help text.
    const CliRun run = runCli({"--help"});
    for (const char* option :
         {"--equivalence LOW,HIGH", "--equivalence-d", "--bayes", "--prior-scale"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace
