#!/usr/bin/env python3
"""Whole-process measurements of korrimo beside a minimal Qt Widgets program,
in the same private X session: time from start until the main window is mapped,
peak resident memory, and CPU time used while resident and hidden.

Usage: bench/process_bench.py BUILD_BIN_DIR [--runs N] [--idle SECONDS]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import XSession, wait_for  # noqa: E402


def cpu_seconds(pid):
    """CPU time of all the process's threads, from the scheduler's exact count
    (the tick-sampled utime/stime over-count short, regular wake-ups)."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
            total += int(f.read().split()[0])
    return total / 1e9


def peak_rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def time_to_map(x, argv, env):
    """Seconds from start until the window manager maps a frame for it, and the
    peak resident memory (KiB) of the process."""
    spy = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], env=x.env,
                           stdout=subprocess.PIPE, text=True, bufsize=1)
    time.sleep(0.3)  # xev prints nothing until an event comes; give it time to listen
    started = time.monotonic()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    for line in spy.stdout:
        if line.startswith("MapNotify"):
            mapped = time.monotonic() - started
            break
    time.sleep(0.5)  # let it settle before measuring memory
    rss = peak_rss_kib(proc.pid)
    proc.terminate()
    proc.wait(10)
    spy.terminate()
    spy.wait()
    return mapped, rss


def measure_start(x, bin_dir, runs):
    rows = {"korrimo": [], "minimal_qt": []}
    for _ in range(runs):
        for name in rows:
            # A first start each time: a fresh home and data folder.
            shutil.rmtree(x.home, ignore_errors=True)
            shutil.rmtree(x.common_folder, ignore_errors=True)
            os.makedirs(x.home)
            prog = os.path.join(x.prog if name == "korrimo" else bin_dir, name)
            rows[name].append(time_to_map(x, [prog], x.env))
    return {name: (statistics.median(r[0] for r in rows[name]),
                   statistics.median(r[1] for r in rows[name])) for name in rows}


def measure_idle(x, bin_dir, seconds, warm_up):
    """CPU seconds per idle minute of korrimo resident and hidden, and of a
    hidden Qt window with an empty one-second timer, measured side by side
    after a warm-up (korrimo's first minute does more checks)."""
    x.write_settings(HotKeyChoice=5)  # resident, hidden, watching a key
    korrimo = x.korrimo()
    floor = x.spawn([os.path.join(bin_dir, "idle_timer_qt")])
    wait_for(lambda: x.tray_icon() is not None)
    time.sleep(warm_up)
    before = {p: cpu_seconds(p.pid) for p in (korrimo, floor)}
    time.sleep(seconds)
    used = {p: (cpu_seconds(p.pid) - before[p]) * 60 / seconds for p in (korrimo, floor)}
    korrimo.terminate()
    floor.terminate()
    return used[korrimo], used[floor]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin_dir")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--idle", type=int, default=60)
    parser.add_argument("--warm-up", type=int, default=62)
    args = parser.parse_args()
    x = XSession(os.path.abspath(args.bin_dir)).start()
    try:
        start = measure_start(x, os.path.abspath(args.bin_dir), args.runs)
        idle = measure_idle(x, os.path.abspath(args.bin_dir), args.idle, args.warm_up)
    finally:
        x.stop()
    k, m = start["korrimo"], start["minimal_qt"]
    print("start until mapped: korrimo %.0f ms, minimal Qt %.0f ms, ratio %.2f"
          % (k[0] * 1000, m[0] * 1000, k[0] / m[0]))
    print("peak resident memory: korrimo %d KiB, minimal Qt %d KiB, ratio %.2f"
          % (k[1], m[1], k[1] / m[1]))
    print("CPU while hidden: korrimo %.3f s per idle minute, empty 1-second Qt timer %.3f s"
          % idle)


if __name__ == "__main__":
    main()
