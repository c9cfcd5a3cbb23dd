#!/usr/bin/env python3
"""Whole-process measurements of korrimo beside a bare Qt Widgets window with a
tray icon (bench/minimal_qt), and the same window with one line of text (what
drawing any text adds), in one private X session, in alternating rounds:

- start until mapped: from the start of the process until the window manager
  maps the frame of its window (MapNotify on the root window);
- peak resident memory (VmHWM) once started and settled, and of korrimo
  started again hidden in the tray;
- shared libraries mapped (distinct .so files in /proc/PID/maps);
- CPU time used while resident and hidden, beside a hidden Qt window with an
  empty one-second timer (bench/idle_timer_qt);
- the function key: from the press of F5 (once `xdotool keydown` has
  delivered it) until the hidden main window's frame is mapped, korrimo
  resident with F5 as its key; the release follows at once.

Timings are disturbed by anything else running on the machine: compare the
two programs of one run, not figures of different runs.

Usage: bench/process_bench.py BUILD_BIN_DIR [--runs N] [--keys N] [--idle SECONDS]
                              [--warm-up SECONDS] [--quick]
"""

import argparse
import os
import queue
import shutil
import statistics
import subprocess
import sys
import threading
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


def shared_libraries(pid):
    with open("/proc/%d/maps" % pid) as f:
        paths = {line.split()[-1] for line in f if len(line.split()) >= 6}
    return len({p for p in paths if ".so" in os.path.basename(p)})


class RootSpy:
    """The root window's map and unmap events, each with the monotonic time at
    which it was read."""

    def __init__(self, x):
        self.proc = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                     env=x.env, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.events = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.3)  # xev prints nothing until an event comes; give it time to listen

    def _read(self):
        for line in self.proc.stdout:
            if line.startswith(("MapNotify", "UnmapNotify")):
                self.events.put((line.split()[0], time.monotonic()))

    def drain(self):
        while not self.events.empty():
            self.events.get_nowait()

    def next(self, kind, timeout=60):
        end = time.monotonic() + timeout
        while True:
            name, when = self.events.get(timeout=max(0.0, end - time.monotonic()))
            if name == kind:
                return when

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def fresh_home(x):
    """A first start each time: a fresh home and data folder."""
    shutil.rmtree(x.home, ignore_errors=True)
    shutil.rmtree(x.common_folder, ignore_errors=True)
    os.makedirs(x.home)


def start_once(x, spy, argv):
    """Seconds until mapped, peak memory (KiB) and libraries of one start."""
    spy.drain()
    started = time.monotonic()
    proc = subprocess.Popen(argv, env=x.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = spy.next("MapNotify") - started
    time.sleep(0.5)  # let it settle before measuring memory
    row = (mapped, peak_rss_kib(proc.pid), shared_libraries(proc.pid))
    proc.terminate()
    proc.wait(10)
    return row


def measure_start(x, bin_dir, runs):
    spy = RootSpy(x)
    programs = {"korrimo": [os.path.join(x.prog, "korrimo")],
                "minimal_qt": [os.path.join(bin_dir, "minimal_qt")],
                "text": [os.path.join(bin_dir, "minimal_qt"), "--text"]}
    rows = {name: [] for name in programs}
    for _ in range(runs):
        for name, argv in programs.items():
            fresh_home(x)
            rows[name].append(start_once(x, spy, argv))
    spy.stop()
    return {name: [statistics.median(r[i] for r in rows[name]) for i in range(3)]
            for name in rows}


def measure_hidden(x, runs):
    """Peak memory (KiB) of korrimo started again with its settings in place:
    its icon in the tray, its window hidden, as it spends its days."""
    peaks = []
    for _ in range(runs):
        fresh_home(x)
        x.write_settings(HotKeyChoice=5)
        korrimo = x.korrimo()
        wait_for(lambda: x.tray_icon() is not None)
        time.sleep(0.5)  # let it settle before measuring memory
        peaks.append(peak_rss_kib(korrimo.pid))
        korrimo.terminate()
        korrimo.wait(10)
    return statistics.median(peaks)


def measure_key(x, presses):
    """Milliseconds from the key until the main window is mapped, one per
    press; the window is hidden again with the same key between presses."""
    fresh_home(x)
    x.write_settings(HotKeyChoice=5)  # resident, hidden, watching F5
    korrimo = x.korrimo()
    wait_for(lambda: x.tray_icon() is not None)
    time.sleep(1)
    spy = RootSpy(x)
    times = []
    for _ in range(presses):
        spy.drain()
        # From the moment the press has reached the server (xdotool returns
        # once it has), not from xdotool's own start; then a short tap.
        x.run(["xdotool", "keydown", "F5"])
        pressed = time.monotonic()
        x.run(["xdotool", "keyup", "F5"])
        times.append((spy.next("MapNotify") - pressed) * 1000)
        window = wait_for(lambda: x.main_window())
        wait_for(lambda: x.active_window() == window)
        time.sleep(0.3)
        x.run(["xdotool", "key", "F5"])
        spy.next("UnmapNotify")
        time.sleep(0.3)
    spy.stop()
    korrimo.terminate()
    korrimo.wait(10)
    return times


def measure_idle(x, bin_dir, seconds, warm_up):
    """CPU seconds per idle minute of korrimo resident and hidden, and of a
    hidden Qt window with an empty one-second timer, measured side by side
    after a warm-up (korrimo's first minute does more checks)."""
    fresh_home(x)
    x.write_settings(HotKeyChoice=5)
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


def report(start, hidden, keys, idle):
    k, m, t = start["korrimo"], start["minimal_qt"], start["text"]
    print("| Measure | Korrimo | Bare Qt window | Ratio | Bare window with a line of text |")
    print("|---|---|---|---|---|")
    print("| Start until mapped, median | %.0f ms | %.0f ms | %.2f | %.0f ms (%.2f) |"
          % (k[0] * 1000, m[0] * 1000, k[0] / m[0], t[0] * 1000, t[0] / m[0]))
    print("| Peak memory (VmHWM), median | %.1f MiB | %.1f MiB | %.2f | %.1f MiB (%.2f) |"
          % (k[1] / 1024, m[1] / 1024, k[1] / m[1], t[1] / 1024, t[1] / m[1]))
    print("| Peak memory hidden in the tray (a later start), median | %.1f MiB | %.1f MiB | %.2f | |"
          % (hidden / 1024, m[1] / 1024, hidden / m[1]))
    print("| Shared libraries mapped | %d | %d | | %d |" % (k[2], m[2], t[2]))
    print("| Idle CPU, hidden (floor: empty 1 s timer) | %.3f s/min | %.3f s/min | | |" % idle)
    print("| Function key to window mapped, median of %d | %.0f ms (%.0f-%.0f) | | | |"
          % (len(keys), statistics.median(keys), min(keys), max(keys)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin_dir")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--keys", type=int, default=10)
    parser.add_argument("--idle", type=int, default=60)
    parser.add_argument("--warm-up", type=int, default=62)
    parser.add_argument("--quick", action="store_true",
                        help="3 rounds, 5 keys, 10 s of idle after 5 s: a first look")
    args = parser.parse_args()
    if args.quick:
        args.runs, args.keys, args.idle, args.warm_up = 3, 5, 10, 5
    bin_dir = os.path.abspath(args.bin_dir)
    x = XSession(bin_dir).start()
    try:
        start = measure_start(x, bin_dir, args.runs)
        hidden = measure_hidden(x, args.runs)
        keys = measure_key(x, args.keys)
        idle = measure_idle(x, bin_dir, args.idle, args.warm_up)
    finally:
        x.stop()
    report(start, hidden, keys, idle)


if __name__ == "__main__":
    main()
