"""What the whole-program comparisons share: their arguments and a timed run."""
import os
import sys
import time


def parse_args(default_files, default_rounds=7):
    """[BUILD_DIR] [--files N] [--rounds R] -> (build, files, rounds)."""
    args = sys.argv[1:]
    build, files, rounds = "build", default_files, default_rounds
    i = 0
    while i < len(args):
        if args[i] == "--files":
            files = int(args[i + 1]); i += 2
        elif args[i] == "--rounds":
            rounds = int(args[i + 1]); i += 2
        else:
            build = args[i]; i += 1
    return build, files, rounds


def timed_run(command, peak_path, file_actions):
    """Runs command under /usr/bin/time; returns (seconds, exit code, peak KiB, CPU seconds).

    The peak comes from /usr/bin/time: a child started from this script would
    count the script's own pages in its peak. The CPU (user + system) is what
    wait4 reports for /usr/bin/time, the tool's included (time's own is little)."""
    timed = ["/usr/bin/time", "-f", "%M", "-o", peak_path, *command]
    start = time.perf_counter()
    pid = os.posix_spawnp(timed[0], timed, os.environ, file_actions=file_actions)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    with open(peak_path) as f:
        peak = int(f.read().split()[-1])
    return elapsed, os.waitstatus_to_exitcode(status), peak, usage.ru_utime + usage.ru_stime
