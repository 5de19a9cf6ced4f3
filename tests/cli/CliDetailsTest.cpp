// brevant-calc --details: the lines after the page's result, the details
// member of the JSON object and the details column of a batch. The figures
// themselves are the core's (and tested there); these tests hold the forms.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunCli.h"
#include "../support/WorkedExamples.h"

namespace {

using Args = std::vector<std::string>;
using nlohmann::json;

// Takes args by value, so the caller's vector (often a shared constant such as kMeans) is left
// unchanged; the copy gains extra at its end and is returned.
Args with(Args args, const std::string& extra) {
    args.push_back(extra);
    return args;
}
// Does the same for several arguments at once, keeping them in their order.
Args with(Args args, const Args& extra) {
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

const Args kMeans = with(worked::kMeansIndependent.arguments(), "--details");
// Items 1 lies below the range 2-9999 on purpose. The JSON test can then see the a1 and difference
// blocks turn null with a reason, while a2, with 20 items, keeps its figures.
const Args kAlphas = with(worked::kAlphasIndependent.arguments(),
                          Args{"--details", "--items1", "1", "--items2", "20"});
// With --n 2 the related alphas leave N - 2 = 0 degrees of freedom. The exact block and the report
// are unavailable, while the page's own lines are still printed.
const Args kAlphasN2{"alphas", "related", "--a1", ".82", "--a2",     ".89",
                     "--n",    "2",       "--r",  ".74", "--details"};

TEST(CliDetails, Plain) {
    const CliRun run = runCli(kMeans);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              worked::kMeansIndependent.plainResult() +
                  "\n"
                  "exact statistic=-0.425 df=24 p=.6747 p_greater=.6627 p_less=.3373\n"
                  "mean_difference estimate=-2.3300 se=5.4835 ci_lower=-13.6473 ci_upper=8.9873\n"
                  "welch statistic=-0.425 df=23.46 p=.6746 p_greater=.6627 p_less=.3373 se=5.4796 "
                  "ci_lower=-13.6532 ci_upper=8.9932\n"
                  "cohens_d estimate=-0.1672 ci_lower=-0.9379 ci_upper=0.6070\n"
                  "hedges_g estimate=-0.1619 ci_lower=-0.9082 ci_upper=0.5878\n"
                  "report " +
                  std::string(worked::kMeansIndependent.report) + "\n");

    // Blocks without any value, and no report.
    const CliRun n2 = runCli(kAlphasN2);
    EXPECT_EQ(n2.status, 0);
    // rfind(text, 0) can only match at position 0, so comparing it to 0 checks that the output
    // starts with the text. Here the page's lines come first, then a blank line, then the details.
    EXPECT_EQ(n2.out.rfind("df 0\nt +.000\np .9999\n\nexact unavailable: N - 2 = 0 leaves no "
                           "degrees of freedom\n",
                           0),
              0u)
        << n2.out;
    EXPECT_TRUE(n2.out.ends_with("\nreport unavailable: N - 2 = 0 leaves no degrees of freedom\n"))
        << n2.out;
}

// Every worked example: the page's result, the details, and their report
// last.
TEST(CliDetails, ReportOfEveryWorkedExample) {
    // Each example must succeed, start with its page result and end with its report line. The
    // details between them are not checked here.
    for (const worked::Example* w : worked::kAll) {
        const CliRun run = runCli(with(w->arguments(), "--details"));
        EXPECT_EQ(run.status, 0) << w->name();
        EXPECT_EQ(run.out.rfind(w->plainResult() + "\n", 0), 0u) << w->name() << "\n" << run.out;
        EXPECT_TRUE(run.out.ends_with("\nreport " + std::string(w->report) + "\n"))
            << w->name() << "\n"
            << run.out;
    }
}

TEST(CliDetails, Json) {
    const CliRun run = runCli(with(kAlphas, "--json"));
    EXPECT_EQ(run.status, 0);
    // The page's object keeps its form; the details come last.
    const worked::PageTexts& page = worked::kAlphasIndependent.page;
    const std::string legacy = R"({"df": ")" + std::string(page.df) + R"(", "statistic": ")" +
                               std::string(page.statisticLabel) + R"(", "value": ")" +
                               std::string(page.statistic) + R"(", "p_label": ")" +
                               std::string(page.pLabel) + R"(", "p": ")" + std::string(page.p) +
                               R"(", "details": {"exact": {)";
    // The prefix is compared byte for byte, spacing included. A change to how the page's members
    // are written fails here even if the JSON would still parse to the same value.
    EXPECT_EQ(run.out.substr(0, legacy.size()), legacy);
    ASSERT_TRUE(run.out.ends_with("}\n"));
    // Parsing the whole output also checks that it is one well-formed JSON object.
    const json details = json::parse(run.out).at("details");

    const json& exact = details.at("exact");
    // is_number_integer tells 40 apart from 40.0, so the form of the number is held, not only its
    // value.
    EXPECT_TRUE(exact.at("df1").is_number_integer());
    EXPECT_EQ(exact.at("df1"), 40);
    EXPECT_EQ(exact.at("df2"), 150);
    EXPECT_TRUE(exact.at("statistic").is_number_float());
    EXPECT_NEAR(exact.at("statistic").get<double>(), 1.3181818181818186, 1e-12);
    EXPECT_FALSE(exact.contains("reason"));

    // Items 1 is out of range: a1 and the difference are null with a reason;
    // a2 names its items as an integer.
    for (const char* name : {"a1", "difference"}) {
        const json& block = details.at(name);
        // Every member of the block other than reason must be null; a figure left in an
        // unavailable block would fail here.
        for (const auto& [field, value] : block.items()) {
            if (field != "reason") { EXPECT_TRUE(value.is_null()) << name << " " << field; }
        }
        EXPECT_EQ(block.at("reason"), "the number of items must range from 2-9999") << name;
    }
    EXPECT_TRUE(details.at("a2").at("items").is_number_integer());
    EXPECT_EQ(details.at("a2").at("items"), 20);
    EXPECT_FALSE(details.at("a2").contains("reason"));
    // The report is still given, with the F figures of the exact block, even though a1 and the
    // difference are unavailable.
    EXPECT_EQ(details.at("report"), "F(40, 150) = 1.32, p = .241");

    // Welch's df is a number, the t test's an integer.
    const json means = json::parse(runCli(with(kMeans, "--json")).out).at("details");
    EXPECT_TRUE(means.at("exact").at("df").is_number_integer());
    EXPECT_TRUE(means.at("welch").at("df").is_number_float());
    EXPECT_NEAR(means.at("welch").at("df").get<double>(), 23.457998460702296, 1e-9);

    // With N - 2 = 0 the report member is present as null rather than left out.
    const json n2 = json::parse(runCli(with(kAlphasN2, "--json")).out).at("details");
    EXPECT_TRUE(n2.at("report").is_null());
    EXPECT_TRUE(n2.at("exact").at("df").is_null());
    EXPECT_EQ(n2.at("exact").at("reason"), "N - 2 = 0 leaves no degrees of freedom");
}

TEST(CliDetails, RefusalHasNoDetails) {
    // The index assumes arguments() yields the value of --n1 as its eighth entry. A reordered
    // argument list would change another option instead.
    Args refused = kMeans;
    refused[7] = "1";  // --n1 1
    const CliRun plain = runCli(refused);
    // A value out of range is a refusal with status 1, not a usage error, and no details are
    // written in either form.
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.out, "");
    EXPECT_EQ(plain.err, "N for each sample must range from 2-9999\n");
    const CliRun json = runCli(with(refused, "--json"));
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out, R"({"error": "N for each sample must range from 2-9999", "field": "n1"})"
                        "\n");
}

// The details cell of a batch row, its quotes undone.
std::string detailsCell(const std::string& row) {
    // Finds the cell's opening (a comma, a quote, then a brace) and requires the row to end with
    // the brace and the closing quote. Otherwise it returns an empty string, which json::parse
    // then rejects.
    const std::size_t at = row.find(",\"{");
    if (at == std::string::npos || !row.ends_with("}\"")) return {};
    std::string cell;
    // Starts at the brace, at + 2, and stops before the closing quote. Each doubled quote is
    // copied once and its second half skipped, so the cell text ,"{""a"":1}" gives {"a":1}.
    for (std::size_t i = at + 2; i + 1 < row.size(); ++i) {
        cell += row[i];
        if (row[i] == '"') ++i;  // a doubled quote
    }
    return cell;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    // Splits on newlines and drops any text after the last one, so an unterminated final line is
    // not counted as a row.
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        out.push_back(text.substr(at, end - at));
    return out;
}

TEST(CliDetails, BatchColumn) {
    const std::string input =
        "test,variant,a1,n1,a2,n2,items1,items2,r1,r2\n"
        "alphas,independent,.78,41,.71,151,1,20,,\n"
        "alphas,independent,.78,1,.71,151,,,,\n"
        "alphas,bogus,,,,,,,,\n"
        "correlations,independent,,38,,73,5,,.68,.36\n"
        "correlations,independent,,38,,73,,,.68,.36\n";
    // "-" makes the batch read standard input, which is given here as input.
    const CliRun run = runCli({"--batch", "-", "--details"}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const auto rows = lines(run.out);
    // There is a header and five rows: rows that fail keep their place with an error instead of
    // being dropped.
    ASSERT_EQ(rows.size(), 6u) << run.out;
    EXPECT_EQ(rows[0],
              "test,variant,a1,n1,a2,n2,items1,items2,r1,r2,df,statistic,value,p_label,"
              "p,error,field,details");
    // An error row leaves the figure columns empty, gives the message and its field, and ends with
    // an empty details cell.
    EXPECT_EQ(rows[2],
              "alphas,independent,.78,1,.71,151,,,,,,,,,,N for each sample must range "
              "from 2-9999,n1,");
    EXPECT_EQ(rows[3],
              "alphas,bogus,,,,,,,,,,,,,,unknown variant 'bogus' for alphas; its "
              "variants are independent or related,,");
    // A column the test does not use makes that row an error rather than being ignored.
    EXPECT_EQ(rows[4],
              "correlations,independent,,38,,73,5,,.68,.36,,,,,,column items1 is not "
              "used by correlations independent,,");

    // The cell holds the same details as the single test's JSON, compact.
    const CliRun alphas = runCli(with(kAlphas, "--json"));
    const std::string cell = detailsCell(rows[1]);
    // In the batch the details are compact JSON, without the spaces of the single test's output,
    // yet they parse to the same value.
    EXPECT_EQ(cell.rfind(R"({"exact":{"statistic":1.3181818181818186,"df1":40,"df2":150,)", 0), 0u)
        << cell;
    EXPECT_EQ(json::parse(cell), json::parse(alphas.out).at("details"));
    // The df cell "40,150" is quoted because it holds a comma.
    EXPECT_EQ(rows[1].rfind("alphas,independent,.78,41,.71,151,1,20,,,\"40,150\",F,+1.318,p x 2,"
                            ".2414,,,\"{",
                            0),
              0u)
        << rows[1];
    const CliRun correlations =
        runCli(with(worked::kCorrelationsIndependent.arguments(), Args{"--details", "--json"}));
    EXPECT_EQ(json::parse(detailsCell(rows[5])), json::parse(correlations.out).at("details"));

    // Without --details there is no details column, and items are stray.
    const CliRun plain = runCli({"--batch", "-"}, input);
    const auto plainRows = lines(plain.out);
    ASSERT_EQ(plainRows.size(), 6u);
    // Without --details a filled items column makes the row an error. rows[5] leaves the items
    // empty, so it gets its result, and no details column is added.
    EXPECT_EQ(plainRows[1],
              "alphas,independent,.78,41,.71,151,1,20,,,,,,,,column items1 is read "
              "only with --details,");
    EXPECT_EQ(plainRows[5], "correlations,independent,,38,,73,,,.68,.36,,z,+2.184,p,.0289,,");
}

}  // namespace
