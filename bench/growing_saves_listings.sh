#!/bin/sh
# Tags from names over N files whose tags have no room for the new title, so
# that every save writes a new file beside the old one: how many times the
# folder is listed (getdents64 calls, under strace) and the CPU time of an
# untraced run over a fresh copy of the folder.
# Usage: bench/growing_saves_listings.sh [velkaro-cli] [N]
set -eu
cli=${1:-build/src/cli/velkaro-cli}
n=${2:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_folder() {
  mkdir "$1"
  python3 - "$1" "$n" <<'PY'
import sys
folder, n = sys.argv[1], int(sys.argv[2])
body = b"TIT2" + (4).to_bytes(4, "big") + b"\0\0" + b"\0old"  # no padding after the frame
size = bytes([(len(body) >> s) & 0x7F for s in (21, 14, 7, 0)])
tag = b"ID3\3\0\0" + size + body
for i in range(n):
    with open(f"{folder}/Artist {i:05d}-{'A long title ' * 8}{i}.mp3", "wb") as f:
        f.write(tag + b"\xff\xfb" * 20000)
PY
}

make_folder "$work/traced"
strace -f -c -e trace=getdents64 -o "$work/strace.txt" \
  "$cli" tags-from-names --pattern '#1-#2' --v2 "$work/traced" >/dev/null
echo "files: $n"
awk '$NF == "getdents64" {printf "getdents64 calls: %s\n", $4}' "$work/strace.txt"
make_folder "$work/timed"
/usr/bin/time -f "untraced run: user %U s, system %S s, elapsed %e s" \
  "$cli" tags-from-names --pattern '#1-#2' --v2 "$work/timed" >/dev/null
