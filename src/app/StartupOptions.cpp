/*
 * Parses the desktop program's own arguments and builds the one-line messages for a start that
 * cannot reach a display. handleArguments scans every argument before acting, so a bad argument
 * anywhere gives status 2 even beside --help or --version, and help wins over version.
 * platformFailure reads all of Qt's held messages, where a display failure in any message wins
 * over a plugin name. displayNamed only reads the environment and opens nothing.
 */
#include "StartupOptions.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "Version.h"

namespace startup {

namespace {

// Printed to out, after which handleArguments gives 0.
constexpr const char* kHelp =
    "Usage: brevant [OPTION]\n"
    "Brevant: two-group significance tests from summary statistics (desktop program).\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "The same calculations on the command line: brevant-calc --help\n";

// An empty value counts as unset, so "DISPLAY=" reads as no display.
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
            // A lone "-" is an unexpected argument, not an option. A "--" that is not last also
            // lands here, and the line names the word after it, which exists because i < argc - 1:
            // "brevant -- x" prints "unexpected argument 'x'".
            const bool option = arg.size() > 1 && arg.front() == '-' && arg != "--";
            std::fprintf(err, "brevant: %s '%s'. Try 'brevant --help'.\n",
                         option ? "unknown option" : "unexpected argument",
                         std::string(arg == "--" ? std::string_view(argv[i + 1]) : arg).c_str());
            // Status 2 for any usage error, at the first bad argument; later ones are not
            // reported.
            return 2;
        }
    }
    // Help is checked first, so "brevant --version -h" prints the help.
    if (help) {
        std::fputs(kHelp, out);
        return 0;
    }
    if (version) {
        std::fprintf(out, "brevant %s\n", brevant::version::kShort);
        return 0;
    }
    // No option asked for an answer: the caller goes on to start Qt.
    return std::nullopt;
}

std::string platformFailure(const std::vector<std::string>& qtMessages,
                            std::string_view platformVariable) {
    // Qt's platform plugins say so when they cannot reach the display
    // (xcb: "could not connect to display :1"; wayland: "Failed to create
    // wl_display"); the plugin loader names the plugin that it could not
    // find or load: 'Could not find the Qt platform plugin "bogus" in ""'.
    std::string plugin;
    // The display phrases are tried on each message first, so a display failure returns kNoDisplay
    // even after a plugin name was taken from an earlier message.
    for (const std::string& message : qtMessages) {
        for (const char* display : {"could not connect to display", "wl_display",
                                    "cannot open display", "Wayland display"})
            if (message.find(display) != std::string::npos) return kNoDisplay;
        constexpr std::string_view kNamed = "platform plugin \"";
        const std::size_t at = message.find(kNamed);
        // Only the first plugin name found is kept.
        if (plugin.empty() && at != std::string::npos) {
            const std::size_t start = at + kNamed.size();
            const std::size_t end = message.find('"', start);
            // A name with no closing quote is dropped, and a later message may still supply one.
            if (end != std::string::npos) plugin = message.substr(start, end - start);
        }
    }
    std::string line = "brevant: cannot load the Qt platform plugin";
    if (!plugin.empty()) line += " '" + plugin + "'";
    // Only whether the variable is set is said, not its value.
    if (!platformVariable.empty()) line += " (named by QT_QPA_PLATFORM)";
    return line + "\n";
}

bool displayNamed() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

}  // namespace startup
