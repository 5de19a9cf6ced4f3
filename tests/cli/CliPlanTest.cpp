// brevant-calc plan on the built program: the three modes in plain text and
// JSON, exit statuses, help and the batch.
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunCli.h"

namespace {

// Puts "plan" in front of the arguments, taking rest by value and returning the extended copy.
std::vector<std::string> plan(std::vector<std::string> rest) {
    rest.insert(rest.begin(), "plan");
    return rest;
}

// One command line with its expected exit status, its whole standard output and the first line of
// its standard error.
struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* errStart;  // the first line of standard error
};

// Status 0 covers results, even one marked unavailable such as n for d .003. Status 1 is a refusal
// of values, as for n 3 or d 0, with nothing on standard output. Status 2 is a usage error whose
// message begins "brevant-calc: ".
TEST(CliPlan, OutputsAndStatuses) {
    // clang-format off
    const Case cases[] = {
        {plan({"means", "independent", "--solve", "n", "--d", ".5"}), 0,
         "n1 64\nn2 64\npower 0.8015\nd 0.5000\nmethod noncentral t, df 126, ncp 2.8284\n", ""},
        {plan({"proportions", "observed-expected", "--solve", "n", "--observed", ".6", "--expected", ".8"}), 0,
         "n 36\npower 0.8021\npower_binomial 0.8380\ndifference -0.2000\n"
         "method normal approximation (null SE at expected, alternative SE at observed)\n", ""},
        {plan({"variances", "independent", "--solve", "effect", "--n1", "50", "--n2", "50"}), 0,
         "ratio 2.2446\npower 0.8000\nmethod F(49, 49), exact\n", ""},
        // pwr.t2n.test(n1=12, n2=14, d=-2.33/13.94) 0.069291
        {plan({"means", "independent", "--solve", "power", "--m1", "99.67", "--m2=102.0", "--sd", "13.94", "--n1", "12", "--n2", "14"}), 0,
         "power 0.0693\nd -0.1671\nmethod noncentral t, df 24, ncp 0.4249\n", ""},
        {plan({"means", "independent", "--solve", "n", "--d", ".003"}), 0,
         "n unavailable: power 0.8000 is not reached below N 1,000,000\nd 0.0030\nmethod noncentral t\n", ""},
        {plan({"correlations", "related", "--solve", "power", "--rab", "-.5", "--rbc", ".2", "--rac", ".3", "--n", "3"}), 1, "",
         "n must range from 4-1000000"},
        {plan({"means", "independent", "--solve", "n", "--d", "0"}), 1, "", "the effect is zero: no N reaches the power"},
        {plan({"means", "independent", "--solve", "n", "--d", "1e3"}), 2, "",
         "brevant-calc: --d takes only digits, '.' and '-', not '1e3'"},
        {plan({"means", "independent", "--solve", "sizes", "--d", ".5"}), 2, "",
         "brevant-calc: --solve takes n, power or effect, not 'sizes'"},
        {plan({"means", "independent", "--d", ".5"}), 2, "", "brevant-calc: plan needs --solve n, power or effect"},
        {plan({"means", "independent", "--solve", "n", "--d", ".5", "--d", ".4"}), 2, "",
         "brevant-calc: --d is given more than once"},
        {plan({"means", "independent", "--solve", "n", "--se1", ".5"}), 2, "", "brevant-calc: unknown option '--se1'"},
        {plan({"means", "independent", "--solve", "power", "--d", ".5", "--n1", "9", "--n2", "9", "--ratio", "2"}), 2, "",
         "brevant-calc: --ratio is not an option of plan means independent --solve power (its options: --alpha --tails --d --m1 --m2 --sd --n1 --n2)"},
        {plan({"medians", "independent", "--solve", "n"}), 2, "",
         "brevant-calc: unknown test 'medians'; the tests are means, variances, correlations, proportions, alphas and aucs"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const CliRun run = runCli(c.args);
        // args[0] is always plan, so the trace names the test and variant in any failure message
        // from this case.
        SCOPED_TRACE(c.args[1] + " " + (c.args.size() > 2 ? c.args[2] : ""));
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        // find returns npos when there is no newline, and then the whole of standard error is
        // compared. An expected empty start therefore requires standard error to be empty.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.errStart);
    }
}

TEST(CliPlan, JsonMembersInOrder) {
    const CliRun run =
        runCli(plan({"means", "independent", "--solve", "n", "--d", ".5", "--json"}));
    ASSERT_EQ(run.status, 0);
    // ordered_json keeps the members in the order written. Plain nlohmann::json sorts its keys,
    // which would hide the order this test checks.
    const auto j = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.at("plan").items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"test", "variant", "solve", "alpha", "power_target",
                                              "tails", "ratio", "n1", "n2", "power", "effect",
                                              "method", "df", "ncp", "approximate"}));
    // n1 is 64 for d .5, as in the plain-text case, whose power 0.8015 is the rounded form of the
    // figure checked next.
    EXPECT_EQ(j["plan"]["n1"], 64);
    EXPECT_NEAR(j["plan"]["power"].get<double>(), 0.801460, 5e-7);  // pwr.t.test(d=.5, n=64)
    EXPECT_EQ(j["plan"]["effect"]["name"], "d");
    EXPECT_EQ(j["plan"]["df"], 126);

    // With AUC 2 at .9999 and 10 positives and 10 negatives, the solved effect and its power are
    // null and the reason says why. Inputs such as pos stay integers.
    const CliRun none = runCli(plan({"aucs", "related", "--solve", "effect", "--auc2", ".9999",
                                     "--r", ".5", "--pos", "10", "--neg", "10", "--json"}));
    ASSERT_EQ(none.status, 0);
    const auto n = nlohmann::json::parse(none.out)["plan"];
    EXPECT_TRUE(n["effect"]["value"].is_null());
    EXPECT_TRUE(n["power"].is_null());
    EXPECT_EQ(n["reason"], "no AUC up to .9999 reaches the power");
    EXPECT_EQ(n["pos"], 10);

    // A null ncp names its reason: d = 1e308 puts it beyond the doubles.
    const CliRun huge =
        runCli(plan({"means", "independent", "--solve", "power", "--d", "1" + std::string(308, '0'),
                     "--n1", "10", "--n2", "10", "--json"}));
    // d is written as 1 followed by 308 zeros because --d refuses exponents such as 1e3. The run
    // still succeeds, and only the ncp is null, with its own ncp_reason.
    ASSERT_EQ(huge.status, 0);
    const auto h = nlohmann::json::parse(huge.out)["plan"];
    EXPECT_TRUE(h["ncp"].is_null());
    EXPECT_EQ(h["ncp_reason"], "the noncentrality is beyond the largest double");

    // alpha .6 lies outside 0 to .5, so the run is refused with status 1. In JSON mode the error
    // and its field go to standard output as one compact object.
    const CliRun refused = runCli(plan({"alphas", "related", "--solve", "n", "--a1", ".8", "--a2",
                                        ".7", "--r", ".5", "--alpha", ".6", "--json"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "{\"error\":\"alpha must lie between 0 and .5\",\"field\":\"alpha\"}\n");
}

TEST(CliPlan, Help) {
    const CliRun all = runCli(plan({"--help"}));
    EXPECT_EQ(all.status, 0);
    // The general help lists every test and variant with their options, including options that
    // take text and words.
    for (const char* v : {"means independent", "aucs related", "--neg-per-pos TEXT",
                          "--items1 TEXT", "--direction WORD"})
        EXPECT_NE(all.out.find(v), std::string::npos) << v;
    // Help for one test lists only that test's variants, so "means independent" must be absent.
    const CliRun one = runCli(plan({"alphas", "--help"}));
    EXPECT_EQ(one.status, 0);
    EXPECT_NE(one.out.find("alphas related"), std::string::npos);
    EXPECT_EQ(one.out.find("means independent"), std::string::npos);
}

TEST(CliPlan, Batch) {
    // The header ends with \r\n while the rows end with \n, and the output header is written with
    // \n alone. The aucs row has fewer cells than the header, so its missing inputs are empty; the
    // last row has one cell more than the header.
    const std::string input =
        "test,variant,solve,d,n1,n2,p1,p2,extra\r\n"
        "means,independent,n,.5,,,,,\n"
        "proportions,independent,power,,100,200,.3,.15,\n"
        "means,independent,n,0,,,,,\n"
        "means,independent,power,.5,20,20,,,x\n"
        "aucs,independent,n\n"
        "means,independent,n,.5,,,,,,stray\n";
    const CliRun run = runCli(plan({"--batch", "-"}), input);
    EXPECT_EQ(run.status, 0) << run.err;
    // The figures of the power rows at full precision, then the text with
    // them as P: row 1 pwr.t.test(d=.5, n=64) 0.801460; row 2 statsmodels
    // power_proportions_2indep 0.848904 and the enumeration 0.852700.
    std::string out = run.out;
    // Takes the leftmost figure that follows a comma and starts with 0.8, checks it to within 5e-7
    // and replaces it with P, so the next call finds the next figure. The three calls must
    // therefore follow the order in which the figures appear in the output.
    const auto takeFigure = [&](double expected) {
        const std::size_t start = out.find(",0.8");  // each of the three lies above .8
        if (start == std::string::npos) return ADD_FAILURE() << "no figure left";
        const std::size_t end = out.find(',', start + 1);
        EXPECT_NEAR(std::stod(out.substr(start + 1, end - start - 1)), expected, 5e-7);
        out.replace(start + 1, end - start - 1, "P");
    };
    takeFigure(0.801460);
    takeFigure(0.848904);
    takeFigure(0.852700);
    // Each input row is echoed unchanged and followed by the result columns; rows that fail keep
    // their place with error and field filled. The column extra is not an option of the test, so
    // its cell becomes an error naming --extra.
    EXPECT_EQ(
        out,
        "test,variant,solve,d,n1,n2,p1,p2,extra,solved_n1,solved_n2,solved_n,achieved_power,"
        "power_binomial,effect_name,effect,method,approximate,reason,error,field\n"
        "means,independent,n,.5,,,,,,64,64,,P,,d,0.5,\"noncentral t, df 126, ncp 2.8284\",false,,,\n"
        "proportions,independent,power,,100,200,.3,.15,,100,200,,P,P,p1,0.3,"
        "\"normal approximation (pooled null SE, unpooled alternative SE)\",true,,,\n"
        "means,independent,n,0,,,,,,,,,,,,,,,,the effect is zero: no N reaches the power,d\n"
        "means,independent,power,.5,20,20,,,x,,,,,,,,,,,--extra is not an option of plan means independent --solve power "
        "(its options: --alpha --tails --d --m1 --m2 --sd --n1 --n2),\n"
        "aucs,independent,n,,,,,,,,,,,,,,,,,plan aucs independent --solve n needs --auc1 and --auc2,\n"
        "means,independent,n,.5,,,,,,,,,,,,,,,,cell 10 lies beyond the header,\n");

    // Without a solve column the whole batch is refused with status 2, unlike errors that belong
    // to one row.
    const CliRun noSolve = runCli(plan({"--batch", "-"}), "test,variant\nmeans,independent\n");
    EXPECT_EQ(noSolve.status, 2);
    EXPECT_NE(noSolve.err.find("the columns test, variant and solve"), std::string::npos);
    // A quoted cell followed by more text breaks the CSV, which also stops the whole batch with
    // status 2.
    const CliRun broken =
        runCli(plan({"--batch", "-"}), "test,variant,solve,d\nmeans,independent,n,\".5\"x\n");
    EXPECT_EQ(broken.status, 2);
}

// The header rules of the test batch hold for the plan batch: no result
// column may be named (each input keeps its name beside the solved figure),
// and of a name given twice, one cell may hold text.
TEST(CliPlan, BatchHeaderRules) {
    // Each of five result column names is tried alone in the header. Each is refused before any
    // row is read, with nothing written to standard output.
    for (const char* name : {"solved_n", "achieved_power", "error", "effect", "method"}) {
        const CliRun run =
            runCli(plan({"--batch", "-"}), "test,variant,solve,d," + std::string(name) + "\n");
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "brevant-calc: standard input: the header names a column '" +
                               std::string(name) +
                               "', which is the name of a result column (solved_n1, solved_n2, "
                               "solved_n, achieved_power, power_binomial, effect_name, effect, "
                               "method, approximate, reason, error, field); rename it\n");
    }

    // n1, n2 and power given and solved in one row: the power given is that
    // sought, the one achieved with 86 a group lies above it (pwr.t.test(d = .5,
    // n = 86) 0.9032).
    const CliRun both = runCli(plan({"--batch", "-"}),
                               "test,variant,solve,d,n1,n2,power\nmeans,independent,n,.5,,,.9\n");
    // The power column is read as the target .9. The power achieved with 86 a group, 0.9032, goes
    // in its own column beside it.
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(both.out.substr(0, both.out.find('\n')),
              "test,variant,solve,d,n1,n2,power,solved_n1,solved_n2,solved_n,achieved_power,"
              "power_binomial,effect_name,effect,method,approximate,reason,error,field");
    EXPECT_NE(both.out.find("\nmeans,independent,n,.5,,,.9,86,86,,0.9032"), std::string::npos)
        << both.out;

    // The header names test, solve and d twice each. A row is accepted when at most one cell of
    // each pair holds text. Rows 2 and 3 succeed, while rows 1, 4 and 5 fill both cells of a pair
    // and fail; row 4 fails even though both of its test cells say means.
    const CliRun twice = runCli(plan({"--batch", "-"}),
                                "test,solve,variant,solve,test,d,d\n"
                                "means,n,independent,power,,.5,\n"
                                "means,,independent,n,,.5,\n"
                                ",n,independent,,means,,.5\n"
                                "means,n,independent,,means,.5,\n"
                                "means,n,independent,,,.5,.4\n");
    EXPECT_EQ(twice.status, 0) << twice.err;
    // Ten empty cells, solved_n1 through reason, lie between the input cells and the error column.
    const std::string noFigures = ",,,,,,,,,,";
    EXPECT_EQ(twice.out.substr(twice.out.find('\n') + 1),
              "means,n,independent,power,,.5,," + noFigures +
                  "column 'solve' appears more than once in the header,\n"
                  "means,,independent,n,,.5,,64,64,,0.8014595579222542,,d,0.5,"
                  "\"noncentral t, df 126, ncp 2.8284\",false,,,\n"
                  ",n,independent,,means,,.5,64,64,,0.8014595579222542,,d,0.5,"
                  "\"noncentral t, df 126, ncp 2.8284\",false,,,\n"
                  "means,n,independent,,means,.5,," +
                  noFigures +
                  "column 'test' appears more than once in the header,\n"
                  "means,n,independent,,,.5,.4," +
                  noFigures + "column 'd' appears more than once in the header,\n");
}

// The plan batch reads its input as the test batch does: input that cannot
// be read on (a socket whose other end went away) stops it, the rows read in
// full are written and the record cut short is not; a failed write is named.
TEST(CliPlan, BatchReadErrorAndFailedWrite) {
    int sockets[2];
    // sockets[0] becomes the program's standard input; whatever is written into sockets[1] arrives
    // there.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
    const std::string input =
        "test,variant,solve,d\n"
        "means,independent,n,.5\n"
        "means,independent,n,.4";
    // The last record has no newline, so it is cut short and must not be written.
    ASSERT_EQ(::write(sockets[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    // The byte written to sockets[0] waits unread at sockets[1]. Closing sockets[1] with that byte
    // unread makes reading sockets[0] end in a connection reset, as the expected error shows,
    // rather than in an end of file.
    ASSERT_EQ(::write(sockets[0], "x", 1), 1);
    ::close(sockets[1]);
    const CliRun run = runCli(plan({"--batch", "-"}), {}, {}, sockets[0]);
    ::close(sockets[0]);
    EXPECT_EQ(run.status, 2);
    // The complete row is written with its result before the read error stops the batch.
    EXPECT_NE(run.out.find("\nmeans,independent,n,.5,64,64,"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("means,independent,n,.4"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "brevant-calc: cannot read standard input: Connection reset by peer\n");

    // /dev/full, passed as the third argument, fails every write with "No space left on device".
    // The batch must then name the failed write and exit with status 2.
    const CliRun full = runCli(plan({"--batch", "-"}),
                               "test,variant,solve,d\nmeans,independent,n,.5\n", "/dev/full");
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "brevant-calc: cannot write the results: No space left on device\n");
}

}  // namespace
