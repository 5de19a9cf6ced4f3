// Running one test from the command line: the options become the entry
// fields, the core computes, and the outcome becomes the text for standard
// output or, when refused in plain form, for standard error.
#pragma once

#include <string>

#include "CommandLine.h"

namespace brevant::cli {

struct CalculateOutput {
    int status = 0;  // 0 with results, 1 for a refused input
    std::string out;
    std::string err;
};

CalculateOutput runCalculate(const Command& command);

}  // namespace brevant::cli
