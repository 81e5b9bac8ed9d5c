#!/usr/bin/env python3
"""Runs the Google Benchmark programs of two builds in turn, old then new, a
round at a time, so that a busy moment of the machine hits both alike, and
prints each benchmark's median real and CPU time with the ratio new / old
(below 1: the new build is faster).

  bench/compare_builds.py OLD_BUILD NEW_BUILD [--rounds R] [--programs a,b,...]

The window benchmarks run under QT_QPA_PLATFORM=offscreen. A benchmark that
only one build has is reported without a ratio.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

PROGRAMS = ["preview_bench", "folder_scan_bench", "mp3_preview_bench", "tag_read_bench", "tag_save_bench",
            "keystroke_window_bench", "rename_window_bench"]


def run_once(program, out_path):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([program, f"--benchmark_out={out_path}", "--benchmark_out_format=json"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    if result.returncode != 0 or not os.path.getsize(out_path):
        return {}
    times = {}
    for b in json.load(open(out_path))["benchmarks"]:
        if b.get("error_occurred") or (b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median"):
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        name = b.get("run_name", b["name"])
        times[name] = (b["real_time"] * scale, b["cpu_time"] * scale)
    return times


def main():
    args = sys.argv[1:]
    rounds, programs, builds = 3, PROGRAMS, []
    i = 0
    while i < len(args):
        if args[i] == "--rounds":
            rounds = int(args[i + 1]); i += 2
        elif args[i] == "--programs":
            programs = args[i + 1].split(","); i += 2
        else:
            builds.append(args[i]); i += 1
    if len(builds) != 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "out.json")
        for program in programs:
            paths = [os.path.join(b, "bench", program) for b in builds]
            if not all(os.access(p, os.X_OK) for p in paths):
                print(f"{program}: not built in both builds, skipped")
                continue
            samples = [{}, {}]  # per build: benchmark -> [(real, cpu)]
            for _ in range(rounds):
                for side in (0, 1):
                    for name, value in run_once(paths[side], out).items():
                        samples[side].setdefault(name, []).append(value)
            print(f"{program} (median of {rounds} rounds, ms: real / CPU)")
            for name in sorted(set(samples[0]) | set(samples[1])):
                cells = []
                medians = []
                for side in (0, 1):
                    values = samples[side].get(name)
                    if not values:
                        cells.append("-")
                        medians.append(None)
                        continue
                    real = statistics.median(v[0] for v in values)
                    cpu = statistics.median(v[1] for v in values)
                    medians.append((real, cpu))
                    cells.append(f"{real:9.2f} / {cpu:9.2f}")
                ratio = ""
                if all(medians) and medians[0][0] > 0 and medians[0][1] > 0:
                    ratio = f"{medians[1][0] / medians[0][0]:5.2f} / {medians[1][1] / medians[0][1]:5.2f}"
                print(f"  {name:60s} old {cells[0]:>21s}  new {cells[1]:>21s}  new/old {ratio}")


if __name__ == "__main__":
    main()
