#!/usr/bin/env python3
"""Paired runs of a program and its floor: A B A B ..., the ratio taken pair by pair.

  pairs.py process RUNS -- PROGRAM... ::: FLOOR...
      Times whole processes. Prints three lines, "wall", "cpu" and "rss", each with the
      median of the program, the median of the floor and the median, minimum and maximum
      of the pair ratios (wall and CPU in milliseconds, peak resident memory in kB).
  pairs.py report RUNS -- PROGRAM... ::: FLOOR...
      Each process prints one line "<word> <first> <later>" on standard output (popup
      openings in microseconds); prints "first" and "later" lines in milliseconds as above.

Which one of a pair runs first alternates too, so that neither always starts on a warm or
a cold machine.
"""
import os
import statistics
import subprocess
import sys
import time


def run_process(argv):
    """Wall and CPU time in ms and peak resident memory in kB of one run of argv."""
    start = time.perf_counter_ns()
    pid = os.posix_spawnp(argv[0], argv, os.environ,
                          file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                                        (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter_ns() - start) / 1e6
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed with status {os.waitstatus_to_exitcode(status)}")
    cpu = (usage.ru_utime + usage.ru_stime) * 1e3
    return {"wall": wall, "cpu": cpu, "rss": float(usage.ru_maxrss)}


def run_report(argv):
    """The two figures one process reports, in ms."""
    out = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if out.returncode != 0:
        sys.exit(f"{argv[0]} failed with status {out.returncode}")
    fields = out.stdout.split()
    if len(fields) < 3:
        sys.exit(f"{argv[0]} printed no figures")
    return {"first": float(fields[1]) / 1000, "later": float(fields[2]) / 1000}


def main():
    mode, runs = sys.argv[1], int(sys.argv[2])
    rest = sys.argv[sys.argv.index("--") + 1:]
    split = rest.index(":::")
    program, floor = rest[:split], rest[split + 1:]
    measure = run_process if mode == "process" else run_report
    pairs = []
    for i in range(runs):
        if i % 2 == 0:
            a = measure(program)
            b = measure(floor)
        else:
            b = measure(floor)
            a = measure(program)
        pairs.append((a, b))
    for key in pairs[0][0]:
        ratios = [a[key] / b[key] for a, b in pairs if b[key] > 0]
        print(key,
              f"{statistics.median(a[key] for a, _ in pairs):.3f}",
              f"{statistics.median(b[key] for _, b in pairs):.3f}",
              f"{statistics.median(ratios):.3f}", f"{min(ratios):.3f}", f"{max(ratios):.3f}")


if __name__ == "__main__":
    main()
