// The command line of the desktop program, handled before Qt starts, so that
// "brevant --help" and "brevant --version" answer without a display, and a
// start without one ends with a line that says so instead of Qt's abort.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace startup {

// Handles the arguments: --help (-h) and --version print to out and give 0;
// anything else, an unknown option or an argument, is a usage error: one
// line on err and 2. Nothing (no argument, or a lone "--") means: start.
std::optional<int> handleArguments(int argc, const char* const* argv, std::FILE* out,
                                   std::FILE* err);

// Whether a display is named: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM
// (which may name a platform that needs none, such as offscreen) is set.
bool displayNamed();

// The one line printed when no display can be opened; exit status 1.
inline constexpr const char* kNoDisplay = "brevant: cannot open a display (is DISPLAY set?)\n";
inline constexpr int kNoDisplayStatus = 1;

// The one line printed when Qt cannot start its platform, from what Qt said
// while it tried (qtMessages): kNoDisplay where the display could not be
// opened, otherwise the platform plugin that Qt could not load, by name,
// and whether QT_QPA_PLATFORM (platformVariable, empty when not set) chose it.
std::string platformFailure(const std::vector<std::string>& qtMessages,
                            std::string_view platformVariable);

}  // namespace startup
