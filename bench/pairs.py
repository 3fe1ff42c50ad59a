#!/usr/bin/env python3
"""Paired runs of a program and its floor: A B A B ..., the ratio taken pair by pair.

  pairs.py process RUNS -- PROGRAM... ::: FLOOR... [::: FLOOR...]
      Times whole processes. Prints three lines, "wall", "cpu" and "rss", each with the
      median of the program, the median of the floor and the median, first quartile and
      third quartile of the pair ratios (wall and CPU in milliseconds, peak resident
      memory in kB).
  pairs.py report RUNS -- PROGRAM... ::: FLOOR...
      Each process prints one line "<word> <first> <later>" on standard output (popup
      openings in microseconds); prints "first" and "later" lines in milliseconds as above.

With more than one floor, each round runs the program and every floor once, and every
line starts with the floor's number (1 for the first floor), so that one set of runs of
the program serves all its floors. Which one of a round runs first alternates too (the
program first, then the floors in reverse order first), so that neither always starts on
a warm or a cold machine. The quartiles give the spread of the middle half of the pairs: a lone
slow pair on a busy machine moves neither them nor the median.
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


def quartiles(values):
    """Median, first and third quartile of values (a single value is all three)."""
    if len(values) < 2:
        return values[0], values[0], values[0]
    q1, q2, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return q2, q1, q3


def main():
    mode, runs = sys.argv[1], int(sys.argv[2])
    rest = sys.argv[sys.argv.index("--") + 1:]
    commands = [[]]
    for word in rest:
        if word == ":::":
            commands.append([])
        else:
            commands[-1].append(word)
    program, floors = commands[0], commands[1:]
    measure = run_process if mode == "process" else run_report
    rounds = []
    for i in range(runs):
        results = {}
        order = [0] + list(range(1, len(commands)))
        for which in (order if i % 2 == 0 else reversed(order)):
            results[which] = measure(commands[which])
        rounds.append(results)
    for number in range(1, len(floors) + 1):
        pairs = [(r[0], r[number]) for r in rounds]
        for key in pairs[0][0]:
            ratios = [a[key] / b[key] for a, b in pairs if b[key] > 0]
            print(*([number] if len(floors) > 1 else []), key,
                  f"{statistics.median(a[key] for a, _ in pairs):.3f}",
                  f"{statistics.median(b[key] for _, b in pairs):.3f}",
                  *(f"{q:.3f}" for q in quartiles(ratios)))


if __name__ == "__main__":
    main()
