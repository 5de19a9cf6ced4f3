// brevant-calc pool: pooling several studies of one variant from a CSV file,
// one study a row with the page's columns and a label.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace brevant::cli {

// Whether the arguments (without argv[0]) ask for a pool: the first is "pool".
bool isPoolCommand(const std::vector<std::string>& args);

struct PoolCommandOutput {
    int status = 0;  // 0 results, 1 a refused study or pool, 2 a usage error or a bad file
    std::string out, err;
};

// The whole command on the CSV text given in place of FILE's content (FILE
// still names it in messages); for tests and the fuzz target.
PoolCommandOutput runPoolOnText(const std::vector<std::string>& args, std::string_view csv);

// The whole command, reading FILE (or standard input for "-"); writes to out
// and err and returns the exit status.
int runPoolCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

std::string poolUsage();
std::string poolHelp();

}  // namespace brevant::cli
