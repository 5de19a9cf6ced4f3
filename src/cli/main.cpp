// brevant-calc: the tests of the Brevant desktop program on the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "BatchRunner.h"
#include "CommandLine.h"
#include "HelpText.h"
#include "PlanCommand.h"
#include "PoolCommand.h"
#include "CalculateCommand.h"
#include "CheckCommand.h"
#include "Version.h"

using namespace brevant::cli;

namespace {

// Writes the text and flushes it; 0, or the errno of the write that failed.
int writeAll(std::FILE* stream, std::string_view text) {
    errno = 0;
    // An empty view may hold no pointer at all, which fwrite must not get.
    if ((!text.empty() && std::fwrite(text.data(), 1, text.size(), stream) != text.size()) ||
        std::fflush(stream) != 0)
        return errno ? errno : EIO;
    return 0;
}

// Standard output, then standard error; a failed write of standard output
// ends the program with exit status 2 and says why.
int finish(int status, std::string_view out, std::string_view err = {}) {
    if (const int error = writeAll(stdout, out)) {
        std::fprintf(stderr, "brevant-calc: cannot write to standard output: %s\n",
                     std::strerror(error));
        return 2;
    }
    writeAll(stderr, err);
    return status;
}

int run(const std::vector<std::string>& args) {
    if (isPlanCommand(args)) return runPlanCommand(args, stdout, stderr);
    if (isCheckCommand(args)) return runCheckCommand(args, 0, stdout, stderr);
    if (isPoolCommand(args)) return runPoolCommand(args, stdout, stderr);
    const Command command = parseCommandLine(args);
    switch (command.kind) {
    case Command::Kind::ShowHelp:
        return finish(0, command.test.empty() ? generalHelp() : testHelp(command.test));
    case Command::Kind::ShowVersion:
        return finish(0, std::string("brevant-calc ") + brevant::version::kShort + "\n");
    case Command::Kind::RunBatch:
        return runBatchFile(command.batchFile, command.details, stdout, stderr);
    case Command::Kind::RunTest: {
        const CalculateOutput output = runCalculate(command);
        return finish(output.status, output.out, output.err);
    }
    case Command::Kind::UsageError: break;
    }
    return finish(2, {},
                  "brevant-calc: " + command.error + "\n" + usageText() + usageHint(command.test));
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const std::bad_alloc&) {
        std::fputs("brevant-calc: out of memory\n", stderr);
        return 2;
    }
}
