#!/usr/bin/env python3
"""Times the renaming of 10,000 files in one folder, f00000.dat -> g00000.dat
and so on, side by side: a bare renameat2(RENAME_NOREPLACE) loop (rename_loop),
the same loop that first reads and sorts the folder and asks each name for
its inode before moving it (the least a run that checks its files can do),
velkaro-cli rename, Debian's mmv and the perl rename. Each round creates the
files afresh and runs every tool once, in turn, so that they share the
machine's moods; the median of the rounds is reported with its ratio to the
bare loop, and each tool's peak resident memory (the largest of the rounds).
The CPU time (user + system) is reported beside the wall time: on a shared
machine it moves far less from run to run. Against each other tool,
velkaro-cli's ratios are taken round by round, and their median is given
with the number of rounds in which it used less CPU.

  bench/rename_run_compare.py [BUILD_DIR] [--files N] [--rounds R] [--against OLD_BUILD_DIR]

--against adds the velkaro-cli of another build to every round, to time a
change side by side with the code before it.

--files 1000000 works too (names get as many digits as the count needs; the
perl rename then reads the names from standard input, as a million names do
not fit on one command line); it takes minutes a round.
"""
import os
import shutil
import statistics
import sys
import tempfile

from compare_common import parse_args, timed_run


def main():
    against = None
    if "--against" in sys.argv:
        at = sys.argv.index("--against")
        against = os.path.abspath(os.path.join(sys.argv[at + 1], "src/cli/velkaro-cli"))
        del sys.argv[at:at + 2]
    build, files, rounds = parse_args(10000)
    cli = os.path.abspath(os.path.join(build, "src/cli/velkaro-cli"))
    loop = os.path.abspath(os.path.join(build, "bench/rename_loop"))
    for program in (cli, loop):
        if not os.access(program, os.X_OK):
            sys.exit(f"missing {program}: build first")
    digits = max(5, len(str(files - 1)))
    names_on_stdin = files > 100000
    work = tempfile.mkdtemp(prefix="velkaro-rename-bench-", dir=os.environ.get("BENCH_DIR", "/tmp"))
    folder = os.path.join(work, "files")
    journal = os.path.join(work, "journal.txt")

    tools = {
        "bare renameat2 loop": [loop, folder, str(files)],
        "loop, listed + checked": [loop, folder, str(files), "--listed-checked"],
        "velkaro-cli rename": [cli, "rename", "--journal", journal, "--prefix", "g", "--digits", str(digits), folder],
        "mmv": ["mmv", "-r", "f*.dat", "g#1.dat"],
        "perl rename": None,  # needs the names: built per round
    }
    if against:
        if not os.access(against, os.X_OK):
            sys.exit(f"missing {against}: build first")
        tools["velkaro-cli, old build"] = [against, *tools["velkaro-cli rename"][1:]]
    if not shutil.which("mmv") or not shutil.which("rename"):
        sys.exit("mmv and rename are needed: scripts/install-deps.sh installs them")

    times = {name: [] for name in tools}
    cpu = {name: [] for name in tools}
    peaks = {name: 0 for name in tools}
    try:
        for r in range(rounds):
            order = list(tools)
            order = order[r % len(order):] + order[:r % len(order)]  # each tool leads in turn
            for name in order:
                shutil.rmtree(folder, ignore_errors=True)
                os.mkdir(folder)
                names = [f"f{i:0{digits}d}.dat" for i in range(files)]
                for n in names:
                    with open(os.path.join(folder, n), "wb"):
                        pass
                stdin_path = "/dev/null"
                command = tools[name]
                if command is None:
                    command = ["rename", "s/^f/g/"]
                    if names_on_stdin:
                        stdin_path = os.path.join(work, "names.txt")
                        with open(stdin_path, "w") as listing:
                            listing.writelines(n + "\n" for n in names)
                    else:
                        command += ["--", *names]
                os.sync()
                errors_path = os.path.join(work, "errors.txt")
                redirect = [(os.POSIX_SPAWN_OPEN, 0, stdin_path, os.O_RDONLY, 0),
                            (os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0),
                            (os.POSIX_SPAWN_OPEN, 2, errors_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)]
                os.chdir(folder)
                elapsed, code, peak, cpu_seconds = timed_run(command, os.path.join(work, "peak.txt"), redirect)
                os.chdir(work)
                renamed = sum(1 for n in os.listdir(folder) if n.startswith("g"))
                if code != 0 or renamed != files:
                    with open(errors_path) as errors:
                        sys.exit(f"{name} failed (exit {code}, {renamed} renamed): {errors.read()[:300]}")
                times[name].append(elapsed)
                cpu[name].append(cpu_seconds)
                peaks[name] = max(peaks[name], peak)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    base = statistics.median(times["bare renameat2 loop"])
    cpu_base = statistics.median(cpu["bare renameat2 loop"])
    print(f"{files} files in one folder, median of {rounds} interleaved rounds")
    for name, values in times.items():
        m = statistics.median(values)
        c = statistics.median(cpu[name])
        print(f"  {name:24s} {m * 1000:8.1f} ms  {m / files * 1e6:6.2f} us/file  {m / base:5.2f} x bare loop"
              f"  CPU {c:7.3f} s {c / cpu_base:5.2f} x  peak {peaks[name] / 1024:7.1f} MB")
    # Ratios of the same round, where both tools met the same machine: their
    # median moves less than the ratio of two medians.
    cli = "velkaro-cli rename"
    for other in [t for t in tools if t not in (cli, "bare renameat2 loop")]:
        wall = [a / b for a, b in zip(times[cli], times[other])]
        used = [a / b for a, b in zip(cpu[cli], cpu[other])]
        ahead = sum(1 for r in used if r < 1)
        print(f"  velkaro-cli / {other}, round by round: median {statistics.median(wall):.2f}"
              f" (CPU {statistics.median(used):.2f}, {min(used):.2f}-{max(used):.2f});"
              f" less CPU in {ahead} of {len(used)} rounds")


if __name__ == "__main__":
    main()
