// The start-up's own timing, for the start-up benchmark (bench/startup_bench.sh).
// Off unless BREVANT_STARTUP_TRACE=1 is set; then each step of the start-up
// prints one line on stderr as it ends:
//
//   brevant-trace STEP MONOTONIC_NS ELAPSED_MS
//
// MONOTONIC_NS reads CLOCK_MONOTONIC, the clock the launcher reads before it
// starts the program, so the launcher can time from exec; ELAPSED_MS is the
// QElapsedTimer figure since main() began. Besides the steps that mark()
// names, the trace prints "first-expose" when the first window (the splash) is
// first exposed, "main-expose" when the main window is, and "ready" when the
// main window has a widget with the keyboard focus (the tab bar: the program
// opens with the focus there) and the event loop is about to wait for input. With the trace on, a key press reaches the splash as soon
// as it is exposed, as if the user dismissed it at once: the main window's
// start is then timed without the splash's four seconds.
#pragma once

class QApplication;

namespace startuptrace {

// Whether BREVANT_STARTUP_TRACE=1 is set (read once).
bool enabled();

// Starts the clock: the first thing main() does.
void begin();

// Prints the step's line when the trace is on.
void mark(const char* step);

// Watches the application's windows for the exposes, the dismissal of the
// splash and the main window's readiness. Call once the application exists.
void watch(QApplication& app);

}  // namespace startuptrace
