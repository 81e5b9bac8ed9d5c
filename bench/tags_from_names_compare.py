#!/usr/bin/python3
"""velkaro-cli tags-from-names on a folder of 2,000 songs beside a mutagen
script that does the same work: for each "NN - Artist - Title.mp3", read the
track, artist and title out of the name and write them into the ID3v2.3 tag
(the tags have room, as taggers leave padding, so both write in place).

  bench/tags_from_names_compare.py [BUILD_DIR] [--files N] [--rounds R]
      times both, R rounds interleaved, and prints the medians, the ratio and
      how many flushes (fsync, fdatasync, syncfs) each made (counted with
      strace when it is installed)
  bench/tags_from_names_compare.py make FOLDER N     makes the songs
  bench/tags_from_names_compare.py mutagen FOLDER    the mutagen side alone
  (velkaro's side alone: velkaro-cli tags-from-names --pattern '#4 - #1 - #2' --v2 FOLDER)

mutagen never flushes: a kill or a crash can leave its files half written.
velkaro-cli writes each file so that a kill leaves it old or new, and flushes
once for the batch before it reports the totals."""
import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile

from compare_common import parse_args, timed_run

PATTERN = "#4 - #1 - #2"
AUDIO = bytes(range(256)) * 256  # 64 KB of "audio"


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def make(folder, count):
    os.makedirs(folder, exist_ok=True)
    frame = b"TIT2" + struct.pack(">IH", 10, 0) + b"\0Old title"
    body = frame + bytes(2048)  # padding, as taggers leave it
    head = b"ID3\3\0\0" + syncsafe(len(body)) + body
    for n in range(count):
        name = "%02d - Artist %d - Title %d.mp3" % (n % 99 + 1, n % 37, n)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(head + AUDIO)


def mutagen_side(folder):
    from mutagen.id3 import ID3, TIT2, TPE1, TRCK
    fits = re.compile(r"^(.+?) - (.+?) - (.+?)$")
    for name in sorted(os.listdir(folder)):
        main, ext = os.path.splitext(name)
        m = fits.match(main)
        if ext.lower() != ".mp3" or not m:
            continue
        path = os.path.join(folder, name)
        tag = ID3(path)
        tag.add(TRCK(encoding=0, text=m.group(1).strip()))
        tag.add(TPE1(encoding=0, text=m.group(2).strip()))
        tag.add(TIT2(encoding=0, text=m.group(3).strip()))
        tag.save(path, v2_version=3)


def flushes(command):
    """fsync + fdatasync + syncfs calls of command, or None without strace."""
    if not shutil.which("strace"):
        return None
    out = subprocess.run(["strace", "-f", "-c", "-e", "trace=fsync,fdatasync,syncfs", *command],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    total = 0
    for line in out.splitlines():
        cols = line.split()
        if cols and cols[-1] in ("fsync", "fdatasync", "syncfs"):
            total += int(cols[3])
    return total


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "make":
        make(sys.argv[2], int(sys.argv[3]))
        return
    if len(sys.argv) > 1 and sys.argv[1] == "mutagen":
        mutagen_side(sys.argv[2])
        return
    build, files, rounds = parse_args(2000)
    cli = os.path.join(build, "src/cli/velkaro-cli")
    work = tempfile.mkdtemp(prefix="velkaro-tfn-")
    try:
        folder = os.path.join(work, "songs")
        make(folder, files)
        peak = os.path.join(work, "peak")
        actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                   (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
        ours = [cli, "tags-from-names", "--pattern", PATTERN, "--v2", folder]
        theirs = ["/usr/bin/python3", os.path.abspath(__file__), "mutagen", folder]
        times = {"velkaro": [], "mutagen": []}
        for _ in range(rounds):
            for name, command in (("velkaro", ours), ("mutagen", theirs)):
                seconds, code, _, _ = timed_run(command, peak, actions)
                if code != 0:
                    sys.exit("%s exited with %d" % (name, code))
                times[name].append(seconds)
        a, b = statistics.median(times["velkaro"]), statistics.median(times["mutagen"])
        print("tags-from-names, %d files, %d rounds: velkaro %.3f s, mutagen %.3f s, ratio %.2f" %
              (files, rounds, a, b, a / b))
        print("flushes: velkaro %s, mutagen %s" % (flushes(ours), flushes(theirs)))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
