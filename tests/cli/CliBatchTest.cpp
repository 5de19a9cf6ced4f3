// The batch mode: CSV in, CSV out, one output record per input record.
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "RunCli.h"
#include "../support/WorkedExamples.h"

namespace {

const std::string kResultHeader = "df,statistic,value,p_label,p,error,field\n";

// A worked example's row (WorkedExamples.h): test, variant and its entries,
// in the order of its options.
std::string rowOf(const worked::Example& example) {
    std::string row = std::string(example.test) + "," + std::string(example.variant);
    for (const worked::Entry& e : example.entries) row += "," + std::string(e.text);
    return row;
}
// The result cells of a worked example: df (quoted when it holds the comma
// of two df), statistic, value, p_label, p and an empty error and field.
std::string resultsOf(const worked::Example& example) {
    const worked::PageTexts& r = example.page;
    const std::string df = r.df.find(',') == std::string_view::npos
                               ? std::string(r.df)
                               : "\"" + std::string(r.df) + "\"";
    return df + "," + std::string(r.statisticLabel) + "," + std::string(r.statistic) + "," +
           std::string(r.pLabel) + "," + std::string(r.p) + ",,";
}
const std::string kMeansRow = rowOf(worked::kMeansIndependent);
const std::string kAucsRow = rowOf(worked::kAucsIndependent);
const std::string kAucsResults = resultsOf(worked::kAucsIndependent);

// Results, a refusal, an unknown test in a short row, an unknown variant, a
// stray cell of a known and of an unknown column, cells beyond the header
// (empty and filled), quoted cells, a quoted line break, an empty line and a
// record ending in CR LF.
const std::string kInput = "test,variant,m1,sd1,n1,m2,sd2,n2,r,id\n" + kMeansRow +
                           ",,\n"
                           "means,independent,1,1,1,2,1,5,,\n"
                           "means,related,1,1,,2,3,,-1,\n"
                           "ttest,independent,1\n"
                           "means,bogus,,,,,,,,\n"
                           "means,independent,1,1,5,2,1,5,.5,\n"
                           "means,independent,1,1,5,2,1,5,,A7\n"
                           "means,independent,1,1,5,2,1,5,,,,\n"
                           "means,independent,1,1,5,2,1,5,,,,9\n"
                           "\"means\",independent,\"1\",\"1,5\",5,2,1,5,,\n"
                           "\"quoted\nnewline\",independent\n"
                           "\n"
                           "means,independent,1,1,5,2,1,5\r\n";

const std::string kOutput =
    "test,variant,m1,sd1,n1,m2,sd2,n2,r,id," + kResultHeader + kMeansRow + ",,," +
    resultsOf(worked::kMeansIndependent) +
    "\n"
    "means,independent,1,1,1,2,1,5,,,,,,,,N for each sample must range from 2-9999,n1\n"
    "means,related,1,1,,2,3,,-1,,,,,,,Please enter the N of the related sample,n\n"
    "ttest,independent,1,,,,,,,,,,,,,\"unknown test 'ttest'; the tests are means, variances, "
    "correlations, proportions, alphas and aucs\",\n"
    "means,bogus,,,,,,,,,,,,,,\"unknown variant 'bogus' for means; its variants are "
    "independent, related or sample-population\",\n"
    "means,independent,1,1,5,2,1,5,.5,,,,,,,column r is not used by means independent,\n"
    "means,independent,1,1,5,2,1,5,,A7,,,,,,column 'id' is not an option of any test,\n"
    "means,independent,1,1,5,2,1,5,,,8,t,-1.581,p,.1525,,\n"
    "means,independent,1,1,5,2,1,5,,,,,,,,cell 12 of this row has no column in the header,\n"
    "means,independent,1,\"1,5\",5,2,1,5,,,,,,,,\"column sd1 takes only digits, '.' and '-', "
    "not '1,5'\",sd1\n"
    "\"quoted\nnewline\",independent,,,,,,,,,,,,,,\"unknown test 'quoted\\x0Anewline'; the "
    "tests are means, variances, correlations, proportions, alphas and aucs\",\n"
    "means,independent,1,1,5,2,1,5,,,8,t,-1.581,p,.1525,,\n";

TEST(CliBatch, FileAndStandardInput) {
    const std::string path = scratchPath("rows.csv");
    writeFile(path, kInput);
    const CliRun fromFile = runCli({"--batch", path});
    std::remove(path.c_str());
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, kOutput);
    EXPECT_EQ(fromFile.err, "");

    const CliRun fromStdin = runCli({"--batch", "-"}, kInput);
    EXPECT_EQ(fromStdin.status, 0);
    EXPECT_EQ(fromStdin.out, kOutput);
}

struct BatchCase {
    const char* what;
    std::string input;
    int status;
    std::string out;
    std::string errPart;  // a part of standard error; empty for none at all
};

// clang-format off
const BatchCase kCases[] = {
    {"header only", "test,variant\n", 0, "test,variant," + kResultHeader, ""},
    {"empty file", "", 2, "", "the input is empty"},
    {"only empty lines", "\n\r\n\n", 2, "", "the input is empty"},
    {"no variant column", "test,m1\nmeans,1\n", 2, "", "the header row has no variant column"},
    {"no test column", "variant\nrelated\n", 2, "", "the header row has no test column"},
    {"byte order mark and CR LF",
     "\xEF\xBB\xBFtest,variant,auc1,se1,auc2,se2\r\n" + kAucsRow + "\r\n", 0,
     "test,variant,auc1,se1,auc2,se2," + kResultHeader + kAucsRow + "," + kAucsResults + "\n",
     ""},
    {"byte order mark before a quoted first cell",
     "\xEF\xBB\xBF\"test\",\"variant\",\"auc1\",\"se1\",\"auc2\",\"se2\"\r\n"
     "\"aucs\",\"independent\",\".8945\",\".03\",\".9382\",\".026\"\r\n",
     0,
     "test,variant,auc1,se1,auc2,se2," + kResultHeader + kAucsRow + "," + kAucsResults + "\n",
     ""},
    {"only a byte order mark", "\xEF\xBB\xBF", 2, "", "the input is empty"},
    {"a part of a byte order mark is text", "\xEF\xBBtest,variant\n", 2, "",
     "the header row has no test column"},
    // A name repeated may hold text in either of its cells, not in both.
    {"repeated column",
     "test,variant,n,n\nvariances,related,5,\nvariances,related,,5\nvariances,related,5,5\n",
     0,
     "test,variant,n,n," + kResultHeader +
         "variances,related,5,,,,,,,Please enter the variance of the 1st sample,var1\n"
         "variances,related,,5,,,,,,Please enter the variance of the 1st sample,var1\n"
         "variances,related,5,5,,,,,,column 'n' appears more than once in the header,\n",
     ""},
    {"repeated test column, text in the second",
     "test,variant,sd1,test\n,independent,,means\nmeans,independent,,means\n", 0,
     "test,variant,sd1,test," + kResultHeader +
         ",independent,,means,,,,,,Please enter the mean of the 1st sample,m1\n"
         "means,independent,,means,,,,,,column 'test' appears more than once in the header,\n",
     ""},
    // The output names each column once: no input column takes a result's name.
    {"a result column's name in the header", "test,variant,m1,p\nmeans,bogus,1,\n", 2, "",
     "standard input: the header names a column 'p', which is the name of a result column (df, "
     "statistic, value, p_label, p, error, field, details); rename it\n"},
    {"the details column's name in the header", "details,test,variant\n", 2, "",
     "the header names a column 'details'"},
    {"error in the header", "test,variant,error\n", 2, "", "the header names a column 'error'"},
    {"df in the header", "df,test,variant\n", 2, "", "the header names a column 'df'"},
    // A malformed record stops the batch after the rows before it, and says
    // where it is and what is wrong with it.
    {"quote never closed", "test,variant,m1\nmeans,bogus,1\nmeans,independent,\"5\n1,2\n", 2,
     "test,variant,m1," + kResultHeader +
         "means,bogus,1,,,,,,\"unknown variant 'bogus' for means; its variants are "
         "independent, related or sample-population\",\n",
     "standard input: row 3, cell 3: a quote is never closed\n"},
    {"text after a closing quote",
     "test,variant,m1,sd1\nmeans,bogus,\"1\",2\nmeans,bogus,\"5\" ,1\nmeans,bogus,1,2\n", 2,
     "test,variant,m1,sd1," + kResultHeader +
         "means,bogus,1,2,,,,,,\"unknown variant 'bogus' for means; its variants are "
         "independent, related or sample-population\",\n",
     "standard input: row 3, cell 3 (line 3): text after the closing quote of a cell\n"},
    {"quote inside a cell, after a quoted line break",
     "test,variant\n\"a\nb\",x\n\nmeans,in\"dependent\n", 2,
     "test,variant," + kResultHeader +
         "\"a\nb\",x,,,,,,\"unknown test 'a\\x0Ab'; the tests are means, variances, "
         "correlations, proportions, alphas and aucs\",\n",
     "standard input: row 3, cell 2 (line 5): a quote inside a cell that does not begin with one"},
    {"malformed header", "test,\"variant\"x\n", 2, "", "row 1, cell 2 (line 1): text after"},
    // Lines may end in a lone CR (as some spreadsheets write them): they are
    // counted as lines.
    {"CR line ends",
     "test,variant,m1,sd1\rmeans,bogus,1,2\rmeans,bogus,\"5\" ,1\rmeans,bogus,1,2\r", 2,
     "test,variant,m1,sd1," + kResultHeader +
         "means,bogus,1,2,,,,,,\"unknown variant 'bogus' for means; its variants are "
         "independent, related or sample-population\",\n",
     "standard input: row 3, cell 3 (line 3): text after the closing quote of a cell\n"},
    {"CR, CR LF and a CR inside a quoted cell",
     "test,variant\r\n\"a\rb\",x\r\rmeans,in\"dependent\r", 2,
     "test,variant," + kResultHeader +
         "\"a\rb\",x,,,,,,\"unknown test 'a\\x0Db'; the tests are means, variances, "
         "correlations, proportions, alphas and aucs\",\n",
     "standard input: row 3, cell 2 (line 5): a quote inside a cell that does not begin with one"},
    {"quote open beyond any cell",
     "test,variant,m1\nmeans,bogus,1\nmeans,independent,\"" + std::string(1100000, '7') + "\n", 2,
     "test,variant,m1," + kResultHeader +
         "means,bogus,1,,,,,,\"unknown variant 'bogus' for means; its variants are "
         "independent, related or sample-population\",\n",
     "row 3, cell 3: a cell longer than"},
};
// clang-format on

TEST(CliBatch, OddFiles) {
    for (const auto& c : kCases) {
        const CliRun run = runCli({"--batch", "-"}, c.input);
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.out, c.out) << c.what;
        if (c.errPart.empty())
            EXPECT_EQ(run.err, "") << c.what;
        else
            EXPECT_NE(run.err.find(c.errPart), std::string::npos) << c.what << ": " << run.err;
    }
}

// No cell may hold more than 1 MiB, whether it is quoted or not.
TEST(CliBatch, CellLimit) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    for (const bool quoted : {false, true}) {
        for (const std::size_t size : {kMiB, kMiB + 1}) {
            const std::string text(size, '7');
            const std::string cell = quoted ? "\"" + text + "\"" : text;
            const CliRun run =
                runCli({"--batch", "-"}, "test,variant,m1\nmeans,bogus," + cell + "\n");
            const std::string what = (quoted ? "quoted, " : "bare, ") + std::to_string(size);
            if (size == kMiB) {
                EXPECT_EQ(run.status, 0) << what;
                EXPECT_EQ(run.err, "") << what;
                EXPECT_NE(run.out.find(",bogus," + text + ",,"), std::string::npos) << what;
            } else {
                EXPECT_EQ(run.status, 2) << what;
                EXPECT_TRUE(run.out == "test,variant,m1," + kResultHeader) << what;
                EXPECT_EQ(run.err,
                          "brevant-calc: standard input: row 2, cell 3: a cell longer than "
                          "1048576 bytes (is a quote left open?)\n")
                    << what;
            }
        }
    }
}

// A cell of only digits, "." and "-" is read as an entry field reads it;
// any other character refuses the row, naming the column and the text.
TEST(CliBatch, NumberTexts) {
    const std::string header = "test,variant,mean,sd,n,pop-mean\n";
    const auto row = [](const std::string& mean) {
        return "means,sample-population," + mean + ",3,10,0\n";
    };
    const auto results = [&](const std::string& mean) {
        const CliRun run = runCli({"--batch", "-"}, header + row(mean));
        EXPECT_EQ(run.status, 0) << mean;
        return run.out.substr(run.out.find('\n') + 1);
    };
    const struct {
        std::string text, number;
    } read[] = {{".", "0"}, {"-", "0"}, {"1-2", "1"}, {"-6.5.1", "-6.5"}, {"--5", "0"}};
    for (const auto& c : read) {
        const std::string out = results(c.text);
        const std::string same = results(c.number);
        EXPECT_EQ(out.substr(out.find(",3,10,0,")), same.substr(same.find(",3,10,0,"))) << c.text;
    }

    const struct {
        std::string cell, shown;
    } refused[] = {{"3e-2", "3e-2"},
                   {"1e3", "1e3"},
                   {"+5", "+5"},
                   {"inf", "inf"},
                   {"nan", "nan"},
                   {" 5", " 5"},
                   {"5 ", "5 "},
                   {"\"1,5\"", "1,5"},
                   {"0x10", "0x10"},
                   {"\t5", "\\x095"},
                   {"\xE2\x88\x92"
                    "5",
                    "\xE2\x88\x92"
                    "5"}};
    for (const auto& c : refused)
        EXPECT_EQ(results(c.cell), row(c.cell).substr(0, row(c.cell).size() - 1) +
                                       ",,,,,,\"column mean takes only digits, '.' and '-', not '" +
                                       c.shown + "'\",mean\n")
            << c.cell;
}

// The worked examples of all the variants in one batch: one header
// holds every option, each row fills its own.
TEST(CliBatch, EveryWorkedExample) {
    std::vector<std::string_view> columns;
    for (const worked::Example* w : worked::kAll)
        for (const worked::Entry& e : w->entries)
            if (std::find(columns.begin(), columns.end(), e.option) == columns.end())
                columns.push_back(e.option);
    std::string header = "test,variant", input, expected;
    for (std::string_view c : columns) header += "," + std::string(c);
    for (const worked::Example* w : worked::kAll) {
        std::string row = std::string(w->test) + "," + std::string(w->variant);
        for (std::string_view c : columns) row += "," + std::string(w->text(c));
        input += row + "\n";
        expected += row + "," + resultsOf(*w) + "\n";
    }
    const CliRun run = runCli({"--batch", "-"}, header + "\n" + input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, header + "," + kResultHeader + expected);
}

// Only the columns that tests read are remembered; cells in the others are
// named in messages by their header text, or by their number beyond the
// first BatchRunner::kNamedColumns of them.
TEST(CliBatch, WideHeader) {
    constexpr int kOthers = 5000;
    std::string header = "test,variant";
    for (int i = 1; i <= kOthers; ++i) header += ",c" + std::to_string(i);
    header += ",mean,sd,n,pop-mean";
    // The worked example's entries, in the order of its options.
    const std::string example =
        rowOf(worked::kMeansSample).substr(std::string_view("means,sample-population").size());
    const std::string empties(kOthers, ',');
    const auto with = [&](int filled) {  // a row with text in column c<filled>
        std::string cells;
        for (int i = 1; i <= kOthers; ++i) cells += i == filled ? ",x" : ",";
        return "means,sample-population" + cells + example;
    };
    const std::string input = header + "\n" + "means,sample-population" + empties + example + "\n" +
                              with(3) + "\n" + with(4500) + "\n";
    const CliRun run = runCli({"--batch", "-"}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string expected = header + "," + kResultHeader + "means,sample-population" +
                                 empties + example + "," + resultsOf(worked::kMeansSample) + "\n" +
                                 with(3) + ",,,,,,column 'c3' is not an option of any test,\n" +
                                 with(4500) +
                                 ",,,,,,column 4502 is not used by means sample-population,\n";
    EXPECT_TRUE(run.out == expected)
        << "output differs; its first 300 bytes: " << run.out.substr(0, 300);
}

// The results of each row come as soon as the row is complete, while the
// input stays open.
TEST(CliBatch, StandardInputStreams) {
    using namespace std::chrono_literals;
    CliPipe batch({"--batch", "-"});
    ASSERT_TRUE(batch.started());
    const std::string header = "test,variant,auc1,se1,auc2,se2\n";
    batch.write(header + kAucsRow + "\n");
    EXPECT_EQ(batch.waitForLines(2, 20s), "test,variant,auc1,se1,auc2,se2," + kResultHeader +
                                              kAucsRow + "," + kAucsResults + "\n");
    batch.write("aucs,independent,.8945,.03,1,.026\n");
    const std::string out = batch.waitForLines(3, 20s);
    const std::string second =
        "aucs,independent,.8945,.03,1,.026,,,,,,AUC for each sample must "
        "range from .0001 to .9999,auc2\n";
    EXPECT_TRUE(out.ends_with(second)) << out;
    EXPECT_EQ(batch.finish(20s), 0);
}

// Input that cannot be read on (here a socket whose other end went away)
// stops the batch: the rows read in full are written, the record cut short
// is not.
TEST(CliBatch, ReadErrorDropsTheRecordCutShort) {
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
    const std::string input = "test,variant,auc1,se1,auc2,se2\n" + kAucsRow + "\n" +
                              kAucsRow.substr(0, kAucsRow.size() - 1);  // cut short
    ASSERT_EQ(::write(sockets[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    // The other end closes with bytes it never read: the reader gets the
    // input, then ECONNRESET.
    ASSERT_EQ(::write(sockets[0], "x", 1), 1);
    ::close(sockets[1]);
    const CliRun run = runCli({"--batch", "-"}, {}, {}, sockets[0]);
    ::close(sockets[0]);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "test,variant,auc1,se1,auc2,se2," + kResultHeader + kAucsRow + "," +
                           kAucsResults + "\n");
    EXPECT_EQ(run.err, "brevant-calc: cannot read standard input: Connection reset by peer\n");
}

TEST(CliBatch, MissingFile) {
    const CliRun run = runCli({"--batch", scratchPath("no-such-file.csv")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot read"), std::string::npos);
}

TEST(CliBatch, AHundredThousandRows) {
    std::string input = "test,variant,p1,n1,p2,n2\n";
    for (int i = 0; i < 100000; ++i)
        input += "proportions,independent,." + std::to_string(10 + i % 80) + ",40,.50," +
                 std::to_string(i % 600) + "\n";
    const CliRun run = runCli({"--batch", "-"}, input);
    EXPECT_EQ(run.status, 0);
    std::size_t records = 0, refused = 0;
    for (std::size_t at = 0; (at = run.out.find('\n', at)) != std::string::npos; ++at) ++records;
    for (std::size_t at = 0; (at = run.out.find(",N for each sample", at)) != std::string::npos;
         ++at)
        ++refused;
    EXPECT_EQ(records, 100001u);
    EXPECT_EQ(refused, 2 * 167u);  // N2 of 0 and 1 in every 600 records
}

// The test batch and the plan batch end alike when their output cannot be
// written: the write that failed (the output outgrows its 64 KiB buffer long
// before the input's end) stops the reading, so a malformed record after it
// is never reached and the failed write is what the message names.
TEST(CliBatch, BothBatchesStopAtAFailedWrite) {
    std::string tests = "test,variant,m1,sd1,n1,m2,sd2,n2\n";
    std::string plans = "test,variant,solve,d,n1,n2\n";
    for (int i = 0; i < 2000; ++i) {
        tests += "means,independent,1,1,5,2,1,5\n";
        plans += "means,independent,power,.5,20,20\n";
    }
    const std::string malformed = "means,independent,\"1\"x\n";
    const struct {
        std::vector<std::string> args;
        std::string input;
    } cases[] = {{{"--batch", "-"}, tests + malformed},
                 {{"plan", "--batch", "-"}, plans + malformed}};
    for (const auto& c : cases) {
        const CliRun run = runCli(c.args, c.input, "/dev/full");
        EXPECT_EQ(run.status, 2) << c.args[0];
        EXPECT_EQ(run.err, "brevant-calc: cannot write the results: No space left on device\n")
            << c.args[0];
    }
}

}  // namespace
