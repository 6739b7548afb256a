"""Runs two programs pair by pair (A, B, A, B, ...) and prints the medians of a time and of the
peak memory of each, and their ratios. Each program prints "<label> <monotonic seconds>" lines;
a time is the difference of two of them, or of one of them and the moment the program was started.
A program that ends at the moment measured prints "peak-kib <VmHWM>" then, its peak resident
memory at that moment; otherwise the peak of its whole run is taken.

usage: paired.py RUNS NAME_A "COMMAND A" FROM_A TO_A NAME_B "COMMAND B" FROM_B TO_B
FROM is a label or "start"; TO is a label."""
import os
import shlex
import statistics
import subprocess
import sys
import time


def run(command, start_label, end_label):
    started = time.clock_gettime(time.CLOCK_MONOTONIC)
    p = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = p.stdout.read().decode()
    _, status, usage = os.wait4(p.pid, 0)
    marks = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2:
            marks[parts[0]] = float(parts[1])
    if status != 0 or end_label not in marks:
        sys.exit(f"{command} failed (status {status}): {out!r}")
    begin = started if start_label == "start" else marks[start_label]
    peak_kib = marks.get("peak-kib") or usage.ru_maxrss
    return marks[end_label] - begin, peak_kib / 1024


def main():
    runs = int(sys.argv[1])
    programs = [sys.argv[2:6], sys.argv[6:10]]
    results = [([], []) for _ in programs]
    for _ in range(2):  # warm the file cache
        for _, command, begin, end in programs:
            run(shlex.split(command), begin, end)
    for _ in range(runs):
        for (_, command, begin, end), (times, peaks) in zip(programs, results):
            t, m = run(shlex.split(command), begin, end)
            times.append(t)
            peaks.append(m)
    medians = [(statistics.median(t), statistics.median(m)) for t, m in results]
    width = max(len(p[0]) for p in programs)
    for (name, *_), (t, m) in zip(programs, medians):
        print(f"{name:<{width}} : {t * 1000:8.1f} ms, peak {m:6.1f} MiB")
    (ta, ma), (tb, mb) = medians
    print(f"{'ratio':<{width}} : time {ta / tb:.2f}x, memory {ma / mb:.2f}x  (median of {runs} pairs)")


if __name__ == "__main__":
    main()
