#include "StartupOptions.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "Version.h"

namespace startup {

namespace {

constexpr const char* kHelp =
    "Usage: brevant [OPTION]\n"
    "Brevant: two-group significance tests from summary statistics (desktop program).\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "The same calculations on the command line: brevant-calc --help\n";

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

std::optional<int> handleArguments(int argc, const char* const* argv, std::FILE* out,
                                   std::FILE* err) {
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--" && i == argc - 1) {
            // the end of the options, with nothing after it
        } else {
            const bool option = arg.size() > 1 && arg.front() == '-' && arg != "--";
            std::fprintf(err, "brevant: %s '%s'. Try 'brevant --help'.\n",
                         option ? "unknown option" : "unexpected argument",
                         std::string(arg == "--" ? std::string_view(argv[i + 1]) : arg).c_str());
            return 2;
        }
    }
    if (help) {
        std::fputs(kHelp, out);
        return 0;
    }
    if (version) {
        std::fprintf(out, "brevant %s\n", brevant::version::kShort);
        return 0;
    }
    return std::nullopt;
}

bool displayNamed() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

}  // namespace startup
