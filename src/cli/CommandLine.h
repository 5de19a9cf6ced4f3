// Reading the command line of brevant-calc into one of its five requests:
// run one test, run a batch file, show help, show the version, or a usage
// error with its one-line explanation.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Details.h"
#include "TestCatalog.h"

namespace brevant::cli {

struct Command {
    enum class Kind { RunTest, RunBatch, ShowHelp, ShowVersion, UsageError };
    Kind kind = Kind::UsageError;

    // RunTest: the chosen variant and the given options (names without
    // dashes, each with its text).
    const VariantSpec* variant = nullptr;
    std::vector<std::pair<std::string, std::string>> options;
    bool json = false;
    bool details = false;  // RunTest and RunBatch
    // RunTest with --details on Alphas: --items1 and --items2 as given
    // (empty when left out).
    std::string items1, items2;
    // RunTest with --details: the equivalence bounds and the Bayes factor,
    // read (--equivalence, --equivalence-d, --bayes, --prior-scale).
    DetailOptions evidence;

    std::string batchFile;  // RunBatch: a path, or "-" for standard input

    // ShowHelp and UsageError: the test named on the command line when it is
    // one of ours (its options go with the text), else empty.
    std::string test;

    std::string error;  // UsageError: what is wrong, one line
};

Command parseCommandLine(const std::vector<std::string>& args);  // args without argv[0]

}  // namespace brevant::cli
