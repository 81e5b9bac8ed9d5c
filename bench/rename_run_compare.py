#!/usr/bin/env python3
"""Times the renaming of 10,000 files in one folder, f00000.dat -> g00000.dat
and so on, side by side: a bare renameat2(RENAME_NOREPLACE) loop (rename_loop),
velkaro-cli rename, Debian's mmv and the perl rename. Each round creates the
files afresh and runs every tool once, in turn, so that they share the
machine's moods; the median of the rounds is reported with its ratio to the
bare loop.

  bench/rename_run_compare.py [BUILD_DIR] [--files N] [--rounds R]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    args = sys.argv[1:]
    build = "build"
    files, rounds = 10000, 7
    i = 0
    while i < len(args):
        if args[i] == "--files":
            files = int(args[i + 1]); i += 2
        elif args[i] == "--rounds":
            rounds = int(args[i + 1]); i += 2
        else:
            build = args[i]; i += 1
    cli = os.path.abspath(os.path.join(build, "src/cli/velkaro-cli"))
    loop = os.path.abspath(os.path.join(build, "bench/rename_loop"))
    for program in (cli, loop):
        if not os.access(program, os.X_OK):
            sys.exit(f"missing {program}: build first")
    work = tempfile.mkdtemp(prefix="velkaro-rename-bench-", dir=os.environ.get("BENCH_DIR", "/tmp"))
    folder = os.path.join(work, "files")
    journal = os.path.join(work, "journal.txt")

    tools = {
        "bare renameat2 loop": [loop, folder, str(files)],
        "velkaro-cli rename": [cli, "rename", "--journal", journal, "--prefix", "g", "--digits", "5", folder],
        "mmv": ["mmv", "-r", "f*.dat", "g#1.dat"],
        "perl rename": None,  # needs the names: built per round
    }
    if not shutil.which("mmv") or not shutil.which("rename"):
        sys.exit("mmv and rename are needed: scripts/install-deps.sh installs them")

    times = {name: [] for name in tools}
    try:
        for r in range(rounds):
            order = list(tools)
            order = order[r % len(order):] + order[:r % len(order)]  # each tool leads in turn
            for name in order:
                shutil.rmtree(folder, ignore_errors=True)
                os.mkdir(folder)
                names = [f"f{i:05d}.dat" for i in range(files)]
                for n in names:
                    with open(os.path.join(folder, n), "wb"):
                        pass
                command = tools[name] or ["rename", "s/^f/g/", "--", *names]
                os.sync()
                start = time.perf_counter()
                done = subprocess.run(command, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                elapsed = time.perf_counter() - start
                renamed = sum(1 for n in os.listdir(folder) if n.startswith("g"))
                if done.returncode != 0 or renamed != files:
                    sys.exit(f"{name} failed (exit {done.returncode}, {renamed} renamed): {done.stderr.decode()[:300]}")
                times[name].append(elapsed)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    base = statistics.median(times["bare renameat2 loop"])
    print(f"{files} files in one folder, median of {rounds} interleaved rounds")
    for name, values in times.items():
        m = statistics.median(values)
        print(f"  {name:22s} {m * 1000:8.1f} ms  {m / files * 1e6:6.2f} us/file  {m / base:5.2f} x bare loop")
    cli_median = statistics.median(times["velkaro-cli rename"])
    for other in ("mmv", "perl rename"):
        print(f"  velkaro-cli / {other}: {cli_median / statistics.median(times[other]):.2f}")


if __name__ == "__main__":
    main()
