// brevant-calc check end to end: the plain lines and JSON Lines, the exit
// status, the inputs that are not text, and the usage errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunCli.h"

namespace {

using Json = nlohmann::json;

std::vector<std::string> check(std::vector<std::string> args) {
    args.insert(args.begin(), "check");
    return args;
}

std::vector<Json> jsonLines(const std::string& out) {
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

const char* kExample =
    "The effect was significant, t(28) = 2.20, p = .03, and so was\nF(1, 30) = 4.50, MSE = 2.14, "
    "p = .042. One r(28) = .38, p = .04 was not, z = 1.20, p = .03.\n";

TEST(CliCheck, PlainLinesAndExitStatus) {
    const CliRun run = runCli(check({}), kExample);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.out,
        "-:1:29: inconsistent: t(28) = 2.20, p = .03 (p = .0362, .0358 to .0366)\n"
        "-:2:1: consistent: F(1, 30) = 4.50, MSE = 2.14, p = .042 (p = .0423, .0422 to .0424)\n"
        "-:2:44: consistent: r(28) = .38, p = .04 (p = .0383, .0357 to .0412)\n"
        "-:2:74: decision-inconsistent: z = 1.20, p = .03 (p = .2301, .2282 to .2321)\n"
        "summary: 4 results: 2 consistent, 1 inconsistent, 1 decision-inconsistent\n");
    EXPECT_EQ(run.err, "");

    // Here p = .036 falls inside the recomputed range .0358 to .0366, so the one result is
    // consistent and the status is 0. The summary keeps the plural "results" even for a count of
    // 1.
    const std::string path = scratchPath("paper.txt");
    writeFile(path, "Clean: t(28) = 2.20, p = .036.");
    const CliRun clean = runCli(check({path}));
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, path +
                             ":1:8: consistent: t(28) = 2.20, p = .036 (p = .0362, .0358 to "
                             ".0366)\nsummary: 1 results: 1 consistent, 0 inconsistent, 0 "
                             "decision-inconsistent\n");
    std::remove(path.c_str());

    // An explicit "-" reads standard input and names it "-", just as no FILE does, and a text with
    // no results still gets a summary line.
    const CliRun none = runCli(check({"-"}), "No results here.");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out,
              "summary: 0 results: 0 consistent, 0 inconsistent, 0 decision-inconsistent\n");
}

// The stray \xFF at the end of the input matches no record but is counted as not_utf8_bytes in the
// summary. So the output is three lines: one record per result, then the summary.
TEST(CliCheck, JsonLines) {
    const CliRun run = runCli(check({"--json"}), std::string("t(28) = 2.20, p = .03\n") +
                                                     "χ²(1, N = 120) = 4.50, p = .034\n\xFF");
    EXPECT_EQ(run.status, 1);
    const auto lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    const Json& t = lines[0];
    EXPECT_EQ(t["kind"], "test");
    EXPECT_EQ(t["line"], 1);
    EXPECT_EQ(t["column"], 1);
    EXPECT_EQ(t["end_line"], 1);
    // end_column is the column of the last character, inclusive: "t(28) = 2.20, p = .03" is 21
    // characters starting at column 1.
    EXPECT_EQ(t["end_column"], 21);
    EXPECT_EQ(t["text"], "t(28) = 2.20, p = .03");
    EXPECT_EQ(t["family"], "t");
    EXPECT_EQ(t["df"], Json::array({28}));
    EXPECT_TRUE(t["n"].is_null());
    EXPECT_EQ(t["statistic"]["comparison"], "=");
    EXPECT_EQ(t["statistic"]["value"], 2.2);
    EXPECT_EQ(t["statistic"]["decimals"], 2);
    EXPECT_EQ(t["p"]["value"], 0.03);
    EXPECT_NEAR(t["recomputed"]["p"].get<double>(), .0362255, 6e-8);
    EXPECT_NEAR(t["recomputed"]["p_min"].get<double>(), .0358357, 6e-8);
    EXPECT_NEAR(t["recomputed"]["p_max"].get<double>(), .0366191, 6e-8);
    EXPECT_EQ(t["recomputed"]["tail"], "two");
    EXPECT_EQ(t["one_sided_marker"], false);
    EXPECT_EQ(t["verdict"], "inconsistent");
    EXPECT_EQ(t["notes"], Json::array());
    EXPECT_EQ(t["report"], "t(28) = 2.20, p = .036");
    // p_greater is the one-sided p, half the two-sided one: .0181127 × 2 ≈ .0362255.
    EXPECT_NEAR(t["also"]["p_greater"].get<double>(), .0181127, 1e-7);
    // The members in the order of the record's table (the parsed object sorts them).
    EXPECT_EQ(run.out.rfind("{\"kind\": \"test\", \"line\": 1, \"column\": 1, \"end_line\": 1, "
                            "\"end_column\": 21, \"text\": ",
                            0),
              0u);

    const Json& chi = lines[1];
    EXPECT_EQ(chi["family"], "chi2");
    EXPECT_EQ(chi["label"], "χ²");
    EXPECT_EQ(chi["n"], 120);
    EXPECT_EQ(chi["recomputed"]["tail"], "upper");
    // w is sqrt(statistic / N) = sqrt(4.50 / 120) = sqrt(.0375) ≈ .1936492.
    EXPECT_NEAR(chi["also"]["w"].get<double>(), 0.1936492, 1e-7);

    EXPECT_EQ(lines[2], Json::parse(R"({"kind": "summary", "source": "-", "results": 2,
        "consistent": 1, "inconsistent": 1, "decision_inconsistent": 0, "means": 0,
        "possible": 0, "impossible": 0, "not_utf8_bytes": 1})"));
}

TEST(CliCheck, MeansFromOptionsAndText) {
    const CliRun run =
        runCli(check({"--grim", "5.19,28", "--grim", "3.86,27", "--grimmer", "7.3,2.51,12"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "--grim 5.19,28: impossible: 5.19, N = 28 (GRIM: nearest possible 5.18 and 5.21)\n"
              "--grim 3.86,27: impossible: 3.86, N = 27 (GRIM: nearest possible 3.85 and 3.89)\n"
              "--grimmer 7.3,2.51,12: impossible: 7.3, SD 2.51, N = 12 (GRIMMER: every sum of "
              "squares that fits has the wrong parity)\n"
              "summary: 0 results: 0 consistent, 0 inconsistent, 0 decision-inconsistent; 3 "
              "means: 0 possible, 3 impossible\n");

    // 5.00 × 28 = 140 is a whole sum, so the witness is 140 and the status is 0. Option-given
    // means have null positions, and the summary's source is null because no text was read.
    const CliRun json = runCli(check({"--grim", "5.00,28", "--json"}));
    EXPECT_EQ(json.status, 0);
    const auto lines = jsonLines(json.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Json::parse(R"({"kind": "grim", "line": null, "column": null,
        "end_line": null, "end_column": null, "option": "--grim 5.00,28", "text": "5.00, N = 28",
        "mean": {"text": "5.00", "decimals": 2}, "n": 28, "items": 1, "verdict": "possible",
        "testable": true, "reason": null, "nearest": null,
        "witness": {"sum": 140, "sum_of_squares": null}})"));
    EXPECT_TRUE(lines[1]["source"].is_null());

    // Brown & Heathers (2017): the means of their opening example, and its t.
    const CliRun text = runCli(check({"--means"}),
                               "Group 1 (M = 5.19, SD = 1.34, N = 28) and group 2 (M = 3.86, SD = "
                               "1.41, N = 27) differ, t(53) = 3.59, p < .001.");
    // The t here is consistent, but the two impossible means alone set the status to 1.
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out,
              "-:1:10: impossible: M = 5.19, SD = 1.34, N = 28 (GRIM: nearest possible 5.18 and "
              "5.21)\n"
              "-:1:52: impossible: M = 3.86, SD = 1.41, N = 27 (GRIM: nearest possible 3.85 and "
              "3.89)\n"
              "-:1:89: consistent: t(53) = 3.59, p < .001 (p = .0007, .0007 to .0007)\n"
              "summary: 1 results: 1 consistent, 0 inconsistent, 0 decision-inconsistent; 2 "
              "means: 0 possible, 2 impossible\n");
    // With --items 2, N = 10 gives 20 item answers, and 3.45 × 20 = 69 is whole, so the witness
    // shows 69/20.
    const CliRun items = runCli(check({"--means", "--items", "2"}), "M = 3.45, N = 10.");
    EXPECT_EQ(items.status, 0);
    EXPECT_EQ(firstLine(items.out), "-:1:1: possible: M = 3.45, N = 10 (GRIM: 69/20)");
}

// "ns" claims non-significance, while the recomputed p ≈ .0362 is below the default .05, a
// decision inconsistency that gives status 1. Below .01 it is not, so the claim holds. Both
// "--alpha .01" and "--alpha=.01" are accepted.
TEST(CliCheck, AlphaSetsTheDecision) {
    EXPECT_EQ(runCli(check({"--alpha", ".01"}), "t(28) = 2.20, ns").status, 0);
    EXPECT_EQ(runCli(check({"--alpha=.01"}), "t(28) = 2.20, ns").status, 0);
    EXPECT_EQ(runCli(check({}), "t(28) = 2.20, ns").status, 1);
}

// The message is what follows "brevant-calc: <path>: " on standard error.
struct Refused {
    std::string input;
    std::string message;
};

// Each case is refused by its leading bytes before any text is checked, with status 2 and nothing
// on standard output. The PNG header is 8 bytes, so its first NUL sits at 0-based offset 8, which
// the message counts from 1 as byte 9.
TEST(CliCheck, InputThatIsNotText) {
    const std::string path = scratchPath("input.bin");
    // clang-format off
    const Refused cases[] = {
        {"%PDF-1.7\n...", "this is a PDF file, not text: convert it first, e.g. pdftotext " +
                              path + " -"},
        {std::string("PK\x03\x04", 4) + "zip",
         "this is a ZIP archive (such as DOCX or ODT), not text: save it as plain text first"},
        {"\xFF\xFEt\0(\0", "this is UTF-16 text: convert it to UTF-8 first, e.g. iconv -f UTF-16 "
                           "-t UTF-8 " + path},
        {std::string("\x89PNG\r\n\x1A\n\0\0", 10), "binary data, not text (a NUL byte at byte 9)"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // SCOPED_TRACE tags every failure inside the loop with the case's message, since the cases
        // share one set of expectations.
        SCOPED_TRACE(c.message);
        writeFile(path, c.input);
        const CliRun run = runCli(check({path}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "brevant-calc: " + path + ": " + c.message + "\n");
    }
    std::remove(path.c_str());

    // A NUL late in a text: what came before is checked, then no summary.
    const CliRun late =
        runCli(check({}), std::string("t(28) = 2.20, p = .036.\nMore ") + '\0' + "t(28) = 1, ns");
    EXPECT_EQ(late.status, 2);
    EXPECT_EQ(late.out, "-:1:1: consistent: t(28) = 2.20, p = .036 (p = .0362, .0358 to .0366)\n");
    EXPECT_EQ(late.err, "brevant-calc: -: binary data, not text (a NUL byte at byte 30)\n");

    // A file that cannot be opened, or a directory, reports the system's error text after the
    // path, and nothing goes to standard output.
    const CliRun missing = runCli(check({"/nonexistent/paper.txt"}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "brevant-calc: /nonexistent/paper.txt: No such file or directory\n");
    const CliRun directory = runCli(check({"/"}));
    EXPECT_EQ(directory.status, 2);
    EXPECT_EQ(directory.err, "brevant-calc: /: Is a directory\n");
    EXPECT_EQ(directory.out, "");

    // Legacy encodings are read, their bytes counted.
    const CliRun latin1 = runCli(check({}),
                                 "Caf\xE9: t(28) = \x96"
                                 "2.20, p = .036");
    EXPECT_EQ(latin1.status, 0);
    EXPECT_EQ(latin1.out,
              "-:1:7: consistent: t(28) = \xEF\xBF\xBD"
              "2.20, p = .036 (p = .0362, .0358 to "
              ".0366) [sign read from '\xEF\xBF\xBD']\n"
              "summary: 1 results: 1 consistent, 0 inconsistent, 0 decision-inconsistent; 2 "
              "bytes not UTF-8\n");
}

// Writes to /dev/full fail with ENOSPC, which turns into status 2 and a message naming standard
// output.
TEST(CliCheck, OutputThatCannotBeWritten) {
    const CliRun run = runCli(check({}), kExample, "/dev/full");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "brevant-calc: cannot write to standard output: No space left on device\n");
}

// A program that feeds paragraphs reads each answer before the next.
TEST(CliCheck, AnswersEachParagraphAsItComes) {
    // CliPipe keeps standard input open, so each answer must arrive before the input ends.
    // waitForLines blocks until that many lines of output have come, or its timeout passes.
    CliPipe pipe(check({}));
    ASSERT_TRUE(pipe.started());
    pipe.write("First t(28) = 2.20, p = .03.\n");
    EXPECT_EQ(pipe.waitForLines(1, std::chrono::seconds(10)),
              "-:1:7: inconsistent: t(28) = 2.20, p = .03 (p = .0362, .0358 to .0366)\n");
    // z = 2.20 gives a two-sided p ≈ .0278, which matches .028. finish still returns 1 because the
    // first paragraph was inconsistent.
    pipe.write("Then z = 2.20, p = .028.\n");
    EXPECT_EQ(std::count(pipe.waitForLines(2, std::chrono::seconds(10)).begin(),
                         pipe.waitForLines(2, std::chrono::seconds(10)).end(), '\n'),
              2);
    EXPECT_EQ(pipe.finish(std::chrono::seconds(10)), 1);
}

// message is the expected first line of standard error after the "brevant-calc: " prefix.
struct Usage {
    std::vector<std::string> args;
    std::string message;
};

// Every usage error exits 2 with empty standard output and puts the usage text after the message.
// The cases pin the bounds: --alpha excludes both 0 and .5, --items runs from 1 to 1000, and
// exponent forms and spaces after commas are refused.
TEST(CliCheck, UsageErrors) {
    // clang-format off
    const Usage cases[] = {
        {{"a.txt", "b.txt"}, "check takes one FILE (or - for standard input), not 2"},
        {{"a.txt", "-", "c"}, "check takes one FILE (or - for standard input), not 3"},
        {{"--foo"}, "unknown option '--foo' for check"},
        {{"-x"}, "unknown option '-x' for check"},
        {{"--alpha"}, "--alpha needs a value"},
        {{"--grim"}, "--grim needs a value"},
        {{"--json", "--json"}, "--json is given twice"},
        {{"--alpha", ".01", "--alpha", ".02"}, "--alpha is given twice"},
        {{"--alpha", "0.7"}, "--alpha takes a number between 0 and .5, not '0.7'"},
        {{"--alpha", "0"}, "--alpha takes a number between 0 and .5, not '0'"},
        {{"--alpha", ".5"}, "--alpha takes a number between 0 and .5, not '.5'"},
        {{"--alpha", "5e-2"}, "--alpha takes a number between 0 and .5, not '5e-2'"},
        {{"--items", "2"}, "--items goes only with --means"},
        {{"--means", "--items", "0"}, "--items takes a whole number from 1 to 1000, not '0'"},
        {{"--means", "--items", "1001"},
         "--items takes a whole number from 1 to 1000, not '1001'"},
        {{"--grim", "5.19"}, "--grim takes MEAN,N or MEAN,N,ITEMS, not '5.19'"},
        {{"--grim", "5.19,0"}, "--grim takes MEAN,N or MEAN,N,ITEMS, not '5.19,0'"},
        {{"--grim", "5.19, 28"}, "--grim takes MEAN,N or MEAN,N,ITEMS, not '5.19, 28'"},
        {{"--grim", "5e1,28"}, "--grim takes MEAN,N or MEAN,N,ITEMS, not '5e1,28'"},
        {{"--grim", "5.19,28,3,1"}, "--grim takes MEAN,N or MEAN,N,ITEMS, not '5.19,28,3,1'"},
        {{"--grim", "5.19,1000,1001"},
         "--grim takes MEAN,N or MEAN,N,ITEMS, not '5.19,1000,1001'"},
        {{"--grim", "5.1234567891,28"},
         "--grim takes MEAN,N or MEAN,N,ITEMS, not '5.1234567891,28'"},
        {{"--grimmer", "5.19,28"}, "--grimmer takes MEAN,SD,N or MEAN,SD,N,ITEMS, not '5.19,28'"},
        {{"--grimmer", "5.19,1.2,1"},
         "--grimmer takes MEAN,SD,N or MEAN,SD,N,ITEMS, not '5.19,1.2,1'"},
        {{"--grimmer", "5.19,-1.2,12"},
         "--grimmer takes MEAN,SD,N or MEAN,SD,N,ITEMS, not '5.19,-1.2,12'"},
        {{"--grim", "5.19,28", "a.txt"},
         "--grim and --grimmer check the numbers given and read no text"},
        {{"--grimmer", "5.19,1.2,28", "--means"},
         "--grim and --grimmer check the numbers given and read no text"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun run = runCli(check(c.args));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(firstLine(run.err), "brevant-calc: " + c.message);
        EXPECT_NE(run.err.find("\nUsage: brevant-calc check [FILE | -]"), std::string::npos);
    }
}

// Help goes to standard output with status 0, its first line the usage, and it names every option
// check accepts.
TEST(CliCheck, Help) {
    const CliRun run = runCli(check({"--help"}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(firstLine(run.out),
              "Usage: brevant-calc check [FILE | -] [--json] [--alpha A] [--means [--items K]]");
    for (const char* option : {"--json", "--alpha", "--means", "--items", "--grim", "--grimmer"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace
