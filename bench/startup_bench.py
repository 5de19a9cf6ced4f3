"""Start-up and resident memory of the desktop program beside a bare Qt window.

Run by startup_bench.sh under Xvfb. Both programs print their start-up steps
under BREVANT_STARTUP_TRACE=1 (CLOCK_MONOTONIC nanoseconds, the clock read here
just before each start); the runs of the two programs are interleaved, round
after round, so that both see the same machine. Prints the medians of each
step from exec, the ratios to the bare window, and VmRSS some seconds after a
start without the trace (the splash then gives way to the main window on its
own timer, as for a user who waits).
"""
import os
import statistics
import subprocess
import sys
import time

TIMEOUT_S = 30.0


def timed_run(program, env):
    """The steps of one start, in ms from exec: {step: ms}."""
    env = dict(env, BREVANT_STARTUP_TRACE="1")
    start = time.monotonic_ns()
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    steps = {}
    try:
        deadline = time.monotonic() + TIMEOUT_S
        for line in proc.stderr:
            fields = line.split()
            if len(fields) == 4 and fields[0] == "brevant-trace":
                steps[fields[1]] = (int(fields[2]) - start) / 1e6
                if fields[1] == "ready":
                    break
            if time.monotonic() > deadline:
                break
    finally:
        proc.terminate()
        proc.wait()
    if "ready" not in steps:
        sys.exit(f"startup_bench: {program} never reported ready: {steps}")
    return steps


def resident_kb(program, env, delay_s):
    """VmRSS in kB, delay_s after the start."""
    env = {k: v for k, v in env.items() if k != "BREVANT_STARTUP_TRACE"}
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        time.sleep(delay_s)
        if proc.poll() is not None:
            sys.exit(f"startup_bench: {program} ended before the memory was read")
        with open(f"/proc/{proc.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    finally:
        proc.terminate()
        proc.wait()
    sys.exit("startup_bench: no VmRSS")


def main():
    brevant, bare = sys.argv[1], sys.argv[2]
    rounds = int(os.environ.get("ROUNDS", "3"))
    runs = int(os.environ.get("RUNS", "7"))
    rss_runs = int(os.environ.get("RSS_RUNS", "1"))
    rss_delay = float(os.environ.get("RSS_DELAY", "8"))
    env = dict(os.environ)
    programs = {"bare": bare, "brevant": brevant}
    # Another build of the desktop program (BREVANT_BEFORE=path), timed in
    # the same rounds: a change measured before and after in one run.
    if os.environ.get("BREVANT_BEFORE"):
        programs["before"] = os.environ["BREVANT_BEFORE"]

    for program in programs.values():  # warm the caches: not counted
        timed_run(program, env)
    times = {name: [] for name in programs}
    for r in range(rounds):
        for i in range(runs):
            order = list(programs) if (r + i) % 2 == 0 else list(reversed(list(programs)))
            for name in order:
                times[name].append(timed_run(programs[name], env))
    rss = {name: [] for name in programs}
    if rss_runs > 0:
        for r in range(rounds):
            for i in range(rss_runs):
                for name in programs:
                    rss[name].append(resident_kb(programs[name], env, rss_delay))

    def median(name, step):
        return statistics.median(run[step] for run in times[name] if step in run)

    print(f"start-up, {rounds} interleaved rounds of {runs} starts each, "
          f"display {os.environ.get('DISPLAY', '?')} ({os.environ.get('QT_QPA_PLATFORM', 'xcb')})")
    for name in programs:
        print(f"{name} steps, median ms from exec:")
        for step in sorted(times[name][0], key=lambda s: times[name][0][s]):
            print(f"  {step:<20} {median(name, step):8.2f}")
    bare_map = median("bare", "first-expose")
    bare_ready = median("bare", "ready")
    for name in [n for n in programs if n != "bare"]:
        label = "brevant" if name == "brevant" else "brevant (" + name + ")"
        first_map = median(name, "first-expose")
        main_map = median(name, "main-expose")
        ready = median(name, "ready")
        print(f"{label}:")
        print(f"  exec to first window (the splash) mapped: {first_map:.2f} ms, "
              f"bare {bare_map:.2f} ms, ratio {first_map / bare_map:.2f}x")
        print(f"  exec to main window mapped (splash dismissed at its first expose): "
              f"{main_map:.2f} ms, ratio to the bare window mapped {main_map / bare_map:.2f}x")
        print(f"  exec to main window ready to type in: {ready:.2f} ms, "
              f"bare {bare_ready:.2f} ms, ratio {ready / bare_ready:.2f}x")
        if rss_runs > 0:
            b = statistics.median(rss[name])
            a = statistics.median(rss["bare"])
            print(f"  resident memory {rss_delay:g} s after start (median of {len(rss[name])}): "
                  f"{b / 1024:.1f} MB, bare {a / 1024:.1f} MB, ratio {b / a:.2f}x")


if __name__ == "__main__":
    main()
