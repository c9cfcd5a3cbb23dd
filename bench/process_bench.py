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
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import XSession, wait_for  # noqa: E402


def clock_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def time_to_map(x, argv, env):
    """Seconds from start until the window manager maps a frame for it, and the
    peak resident memory (KiB) of the process."""
    spy = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], env=x.env,
                           stdout=subprocess.PIPE, text=True, bufsize=1)
    time.sleep(0.3)  # xev prints nothing until an event comes; give it time to listen
    report = tempfile.NamedTemporaryFile(delete=False)
    started = time.monotonic()
    proc = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", report.name] + argv, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    for line in spy.stdout:
        if line.startswith("MapNotify"):
            mapped = time.monotonic() - started
            break
    time.sleep(0.5)  # let it settle before measuring memory
    proc.terminate()
    proc.wait(10)
    spy.terminate()
    spy.wait()
    with open(report.name) as f:
        rss = int(f.read().strip().splitlines()[-1])
    os.unlink(report.name)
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


def measure_idle(x, seconds):
    x.write_settings(HotKeyChoice=5)  # resident, hidden, watching a key
    proc = x.korrimo()
    wait_for(lambda: x.tray_icon() is not None)
    time.sleep(2)
    before = clock_ticks(proc.pid)
    time.sleep(seconds)
    used = (clock_ticks(proc.pid) - before) / os.sysconf("SC_CLK_TCK")
    proc.terminate()
    return used * 60 / seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin_dir")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--idle", type=int, default=60)
    args = parser.parse_args()
    x = XSession(os.path.abspath(args.bin_dir)).start()
    try:
        start = measure_start(x, os.path.abspath(args.bin_dir), args.runs)
        idle = measure_idle(x, args.idle)
    finally:
        x.stop()
    k, m = start["korrimo"], start["minimal_qt"]
    print("start until mapped: korrimo %.0f ms, minimal Qt %.0f ms, ratio %.2f"
          % (k[0] * 1000, m[0] * 1000, k[0] / m[0]))
    print("peak resident memory: korrimo %d KiB, minimal Qt %d KiB, ratio %.2f"
          % (k[1], m[1], k[1] / m[1]))
    print("CPU while hidden: %.3f s per idle minute" % idle)


if __name__ == "__main__":
    main()
