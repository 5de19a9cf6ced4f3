// brevant-calc plan: power, sample size and the smallest detectable effect
// of each variant, on the command line, in JSON and in batch.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Plan.h"

namespace brevant::cli {

// Whether the arguments (without argv[0]) ask for planning: the first is "plan".
bool isPlanCommand(const std::vector<std::string>& args);

struct PlanCommandOutput {
    int status = 0;  // 0 result, 1 refused input, 2 usage error
    std::string out, err;
};

// Runs "plan ..." except --batch, which runPlanCommand hands to the batch.
PlanCommandOutput runPlan(const std::vector<std::string>& args);

// The whole command, batch included; writes to out and err and returns the
// exit status.
int runPlanCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// The one-line JSON object of a result: {"plan": {...}} with the members in
// their fixed order.
std::string planJson(const plan::PlanResult& result);

// The help texts: all variants and modes, or those of one test.
std::string planHelp();
std::string planTestHelp(const std::string& test);
std::string planUsage();

}  // namespace brevant::cli
