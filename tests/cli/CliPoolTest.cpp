// brevant-calc pool end to end: refusals and usage errors with their exact
// texts and exit statuses, the lines of a published pool, and its JSON.
#include <nlohmann/json.hpp>

#include "RunCli.h"

namespace {

const std::string kUsage =
    "Usage: brevant-calc pool FILE|- [--measure M] [--method M] [--ci wald|knha] [--bias] "
    "[--leave-one-out] [--json]\n";

const std::string kMeansHeader = "study,test,variant,n1,m1,sd1,n2,m2,sd2\n";
const std::string kNormand = kMeansHeader +
                             "Edinburgh,means,independent,155,55,47,156,75,64\n"
                             "Orpington-Mild,means,independent,31,27,7,32,29,4\n"
                             "Orpington-Moderate,means,independent,75,64,17,71,119,29\n"
                             "Orpington-Severe,means,independent,18,66,20,18,137,48\n"
                             "Montreal-Home,means,independent,8,14,8,13,18,11\n"
                             "Montreal-Transfer,means,independent,57,19,7,52,18,4\n"
                             "Newcastle,means,independent,34,52,45,33,41,34\n"
                             "Umea,means,independent,110,21,16,183,31,27\n"
                             "Uppsala,means,independent,60,30,27,52,23,20\n";

TEST(CliPool, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // clang-format off
    const Case cases[] = {
        {{"pool"}, "pool needs a FILE (a CSV file, or - for standard input)"},
        {{"pool", "a.csv", "b.csv"}, "pool takes one FILE, not 'a.csv' and 'b.csv'"},
        {{"pool", "-", "--level", "3"}, "unknown option '--level'"},
        {{"pool", "-", "--bias", "--bias"}, "--bias is given more than once"},
        {{"pool", "-", "--measure"}, "--measure needs a value"},
        {{"pool", "-", "--method=XYZ"},
         "--method takes FE, EE, CE, DL, REML, PM, HE, SJ, ML or EB, not 'XYZ'"},
        {{"pool", "-", "--ci", "hksj"}, "--ci takes wald or knha, not 'hksj'"},
        {{"pool", "-", "--ci", "knha", "--method", "ce"},
         "--ci knha goes with a random-effects method, not --method FE"},
        {{"pool", "-", "--measure", "or"},
         "--measure OR is not a measure of means independent; its measures are SMD, MD and ROM"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun r = runCli(c.args, kNormand);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "brevant-calc: " + c.message + "\n");
        EXPECT_NE(r.err.find(kUsage), std::string::npos);
    }
}

TEST(CliPool, FileErrorsPrintTheMessageAlone) {
    const std::string missing = scratchPath("missing.csv");
    const CliRun none = runCli({"pool", missing});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "brevant-calc: cannot read " + missing + ": No such file or directory\n");
    const CliRun header = runCli({"pool", "-"}, "test,variant,m1\n");
    EXPECT_EQ(header.status, 2);
    EXPECT_EQ(header.err, "brevant-calc: standard input: the header row has no study column\n");
    const CliRun malformed = runCli({"pool", "-"}, kMeansHeader + "a,means,\"x\"y\n");
    EXPECT_EQ(malformed.status, 2);
    EXPECT_EQ(malformed.err,
              "brevant-calc: standard input: row 2, cell 3 (line 2): text after "
              "the closing quote of a cell\n");
}

TEST(CliPool, Refusals) {
    struct Case {
        std::string csv;
        std::string err;   // the plain line after "brevant-calc: standard input: "
        std::string json;  // the --json object
    };
    const std::string row = "means,independent,3,1,1,3,2,1\n";
    const std::string props = "study,test,variant,p1,n1,p2,n2,events1,events2\n";
    // clang-format off
    const Case cases[] = {
        {kMeansHeader + "A," + row, "the pool needs at least 2 studies; the file has 1",
         R"({"error":"the pool needs at least 2 studies; the file has 1","row":null,"study":null,"field":null})"},
        {kMeansHeader + "A," + row + "B,means,independent,3,1,1,10000001,2,1\n",
         "row 3 (B), n2: N for each sample must range from 2-10000000",
         R"({"error":"N for each sample must range from 2-10000000","row":3,"study":"B","field":"n2"})"},
        {kMeansHeader + "A," + row + "A," + row, "row 3 (A): the study label is already used in row 2",
         R"({"error":"the study label is already used in row 2","row":3,"study":"A","field":null})"},
        {kMeansHeader + "A," + row + "," + row, "row 3: the study label is empty",
         R"({"error":"the study label is empty","row":3,"study":null,"field":null})"},
        {"study,test,variant,m1,sd1,n1,m2,sd2,n2,r\nA,means,independent,1,1,3,1,1,3,\n"
         "B,means,related,1,1,1,1,5,.5\n",
         "row 3 (B): means related differs from means independent in row 2; a pool holds one test "
         "variant",
         R"({"error":"means related differs from means independent in row 2; a pool holds one test variant","row":3,"study":"B","field":null})"},
        {kMeansHeader + "A,means,independent,3,1e3,1,3,1,1\n",
         "row 2 (A), m1: column m1 takes only digits, '.' and '-', not '1e3'",
         R"({"error":"column m1 takes only digits, '.' and '-', not '1e3'","row":2,"study":"A","field":"m1"})"},
        {props + "A,proportions,independent,.5,10,,10,,4\n",
         "row 2 (A): the row gives both proportions and counts (p1, events2); give p1 and p2, or "
         "events1 and events2",
         R"({"error":"the row gives both proportions and counts (p1, events2); give p1 and p2, or events1 and events2","row":2,"study":"A","field":null})"},
        {props + "A,proportions,independent,,10,,10,11,4\n",
         "row 2 (A), events1: events for each sample must range from 0 to its N",
         R"({"error":"events for each sample must range from 0 to its N","row":2,"study":"A","field":"events1"})"},
        {"study,test,variant,observed,expected,n,events\nA,proportions,observed-expected,.2,.5,10,2\n",
         "row 2 (A): the row gives both a proportion and a count (observed, events); give observed "
         "or events",
         R"({"error":"the row gives both a proportion and a count (observed, events); give observed or events","row":2,"study":"A","field":null})"},
        {kMeansHeader + "A,means,independent,3,1,-1,3,2,1\n", "row 2 (A): a standard deviation is negative",
         R"({"error":"a standard deviation is negative","row":2,"study":"A","field":null})"},
        {"study,test,variant,n1,m1,sd1,n2,m2,sd2,year\nA,means,independent,3,1,1,3,2,1,1999\n",
         "row 2 (A): column 'year' is not an option of any test",
         R"({"error":"column 'year' is not an option of any test","row":2,"study":"A","field":null})"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const std::string& csv = c.csv;
        const CliRun plain = runCli({"pool", "-"}, csv);
        EXPECT_EQ(plain.status, 1);
        EXPECT_EQ(plain.err, "brevant-calc: standard input: " + c.err + "\n");
        const CliRun json = runCli({"pool", "-", "--json"}, csv);
        EXPECT_EQ(json.status, 1);
        EXPECT_EQ(json.out, c.json + "\n");
    }
}

TEST(CliPool, LinesOfAPublishedPool) {
    const std::string path = scratchPath("normand.csv");
    writeFile(path, kNormand);
    const CliRun r = runCli({"pool", "--bias", path, "--leave-one-out"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The example of the design, figures equal metafor's.
    for (const char* line :
         {"pool test=means variant=independent measure=SMD method=REML ci=wald k=9\n",
          "study row=2 label=\"Edinburgh\" estimate=-0.3552 variance=0.0131 se=0.1143 "
          "ci_lower=-0.5792 ci_upper=-0.1311 weight_common=29.05 weight_random=11.85\n",
          "common estimate=-0.4106 se=0.0616 statistic=-6.665 p=<.0001 ci_lower=-0.5314 "
          "ci_upper=-0.2899\n",
          "random estimate=-0.5371 se=0.3087 statistic=-1.740 p=.0818 ci_lower=-1.1421 "
          "ci_upper=0.0679 pi_lower=-2.3821 pi_upper=1.3079\n",
          "heterogeneity q=123.7293 df=8 p=<.0001 tau2=0.7908 tau2_lower=0.3254 "
          "tau2_upper=3.1084 tau=0.8893 tau_lower=0.5704 tau_upper=1.7631 i2=95.49 "
          "i2_lower=89.71 i2_upper=98.81 h2=22.1972 h2_lower=9.7214 h2_upper=84.3157\n",
          "egger statistic=-0.766 p=.4439 limit_estimate=0.0041 limit_ci_lower=-1.5154 "
          "limit_ci_upper=1.5236\n",
          "rank tau=-0.2778 p=.3585 p_method=exact\n",
          "trimfill side=right k0=0 se_k0=1.5346 estimate=-0.5371 se=0.3087 statistic=-1.740 "
          "p=.0818 ci_lower=-1.1421 ci_upper=0.0679 tau2=0.7908\n",
          "leave_one_out row=2 label=\"Edinburgh\" estimate=-0.5636 se=0.3519 "
          "statistic=-1.602 p=.1092 ci_lower=-1.2533 ci_upper=0.1260 q=123.3977 q_p=<.0001 "
          "tau2=0.9162 i2=95.13 h2=20.5192\n",
          "report Random-effects model (REML, k = 9): g = -0.54, 95% CI [-1.14, 0.07], z = "
          "-1.74, p = .082; Q(8) = 123.73, p < .001, tau^2 = 0.7908, I^2 = 95.5%; 95% PI "
          "[-2.38, 1.31]\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

TEST(CliPool, JsonAndACorrectedStudy) {
    // dat.egger2001's Bertschat 1989 (0 of 22) beside two other trials.
    const std::string csv =
        "study,test,variant,events1,n1,events2,n2\n"
        "Morton 1984,proportions,independent,1,40,2,36\n"
        "Rasmussen 1986,proportions,independent,9,135,23,135\n"
        "Bertschat 1989,proportions,independent,0,22,1,21\n";
    const CliRun plain = runCli({"pool", "-"}, csv);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(
        plain.out.find("corrected=yes\ncorrection add=0.5 rows=4 labels=[\"Bertschat 1989\"]\n"),
        std::string::npos);
    const CliRun r = runCli({"pool", "-", "--json", "--method", "fe", "--bias"}, csv);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out)["pool"];
    EXPECT_EQ(j["method"], "FE");
    EXPECT_EQ(j["source"], "escalc OR");
    EXPECT_EQ(j["k"], 3);
    EXPECT_EQ(j["studies"][2]["study"], "Bertschat 1989");
    EXPECT_EQ(j["studies"][2]["corrected"], true);
    EXPECT_NEAR(j["studies"][2]["estimate"].get<double>(), -1.1917, 6e-5);
    EXPECT_FALSE(j["studies"][0].contains("weight_random"));
    EXPECT_EQ(j["correction"]["rows"], nlohmann::json::array({4}));
    EXPECT_FALSE(j.contains("random"));
    EXPECT_TRUE(j["heterogeneity"]["tau2"].is_null());
    EXPECT_EQ(j["heterogeneity"]["reason"], "a common-effect model has no tau^2");
    EXPECT_TRUE(j["egger"]["df"].is_null());
    EXPECT_TRUE(j["trimfill"]["filled"].is_array());
    EXPECT_EQ(j["back"]["scale"], "OR");
    EXPECT_TRUE(j["report"].get<std::string>().starts_with("Common-effect model (k = 3): OR = "));
}

TEST(CliPool, HelpListsTheMeasuresAndTheReasons) {
    const CliRun r = runCli({"pool", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with(kUsage));
    for (const char* text : {"SMCRH: escalc SMCRH (Bonett 2008)",
                             "AUCD: AUC1 - AUC2 with the page's SE (Hanley & McNeil 1983)",
                             "the Fisher scoring iterations did not converge in 1000 steps"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

}  // namespace
