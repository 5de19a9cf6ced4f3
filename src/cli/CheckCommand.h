// brevant-calc check: recomputes the p of every test a text reports, and
// GRIM and GRIMMER for means, in plain lines or JSON Lines.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace brevant::cli {

// Whether the arguments (without argv[0]) ask for checking: the first is "check".
bool isCheckCommand(const std::vector<std::string>& args);

// The whole command: reads FILE, or the text on inFd for "-" or no FILE;
// writes to out and err and returns the exit status (0 nothing flagged, 1
// something flagged, 2 the check could not be done).
int runCheckCommand(const std::vector<std::string>& args, int inFd, std::FILE* out, std::FILE* err);

std::string checkUsage();
std::string checkHelp();

}  // namespace brevant::cli
