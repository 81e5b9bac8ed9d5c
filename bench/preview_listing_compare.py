#!/usr/bin/env python3
"""Times velkaro-cli preview of a folder of N files (numbering rule, every new
name checked against the disk) beside `ls -v` on the same folder, which lists
and sorts the names with numbers in them by value. Rounds alternate the two
and the median of each is reported, with the ratio and each one's peak
resident memory; then the medians of their CPU time (user + system), which a
busy machine disturbs less than the wall clock. The folder is made once; both
only read it.

  bench/preview_listing_compare.py [BUILD_DIR] [--files N] [--rounds R]
"""
import os
import shutil
import statistics
import sys
import tempfile

from compare_common import parse_args, timed_run


def run(command, peak_file):
    null = [(os.POSIX_SPAWN_OPEN, fd, "/dev/null", os.O_RDWR, 0) for fd in (0, 1, 2)]
    elapsed, code, peak, cpu = timed_run(command, peak_file, null)
    if code != 0:
        sys.exit(f"{command[0]} exited with {code}")
    return elapsed, peak, cpu


def main():
    build, files, rounds = parse_args(100000)
    cli = os.path.abspath(os.path.join(build, "src/cli/velkaro-cli"))
    if not os.access(cli, os.X_OK):
        sys.exit(f"missing {cli}: build first")
    digits = max(5, len(str(files - 1)))
    work = tempfile.mkdtemp(prefix="velkaro-preview-bench-", dir=os.environ.get("BENCH_DIR", "/tmp"))
    folder = os.path.join(work, "files")
    os.mkdir(folder)
    peak_file = os.path.join(work, "peak.txt")
    tools = {
        "velkaro-cli preview": [cli, "preview", "--prefix", "g", "--digits", str(digits), folder],
        "ls -v": ["ls", "-v", folder],
    }
    times = {name: [] for name in tools}
    cpus = {name: [] for name in tools}
    peaks = {name: 0 for name in tools}
    try:
        for n in range(files):
            with open(os.path.join(folder, f"IMG_{n}.JPG"), "wb"):
                pass
        for name in tools:
            run(tools[name], peak_file)  # warm the page cache and the dentries alike
        for r in range(rounds):
            order = list(tools) if r % 2 == 0 else list(reversed(tools))
            for name in order:
                elapsed, peak, cpu = run(tools[name], peak_file)
                times[name].append(elapsed)
                cpus[name].append(cpu)
                peaks[name] = max(peaks[name], peak)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print(f"{files} files in one folder, median of {rounds} alternating rounds")
    base = statistics.median(times["ls -v"])
    for name, values in times.items():
        m = statistics.median(values)
        print(f"  {name:22s} {m * 1000:8.1f} ms  {m / base:5.2f} x ls -v  peak {peaks[name] / 1024:7.1f} MB")
    # No " ms " on this line: bench/run-all.sh reads the lines above.
    base_cpu = statistics.median(cpus["ls -v"])
    print("  CPU, user + system: " + ", ".join(
        f"{name} {statistics.median(v):.3f} s ({statistics.median(v) / base_cpu:.2f} x)" for name, v in cpus.items()))


if __name__ == "__main__":
    main()
