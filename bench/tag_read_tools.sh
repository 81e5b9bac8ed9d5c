#!/usr/bin/env bash
# Times reading both tags of 2,000 MP3 files (every tenth with a 30 KB picture)
# with velkaro-cli and with the command-line readers users have: mutagen
# (Debian's, under /usr/bin/python3), eyeD3 and exiftool. Three runs each,
# the median reported, and each tool's time as a multiple of velkaro-cli's.
#   bench/tag_read_tools.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cli=$build/src/cli/velkaro-cli
[ -x "$cli" ] || { echo "build velkaro-cli first (./scripts/build.sh)" >&2; exit 1; }
work=$(mktemp -d /tmp/velkaro-tools-XXXXXX)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$work" <<'PY'
import os, struct, sys
folder = sys.argv[1]
def ss(n): return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])
def frame(i, c): return i.encode() + struct.pack('>IH', len(c), 0) + c
def text(s, utf16): return b'\1\xff\xfe' + s.encode('utf-16-le') if utf16 else b'\0' + s.encode()
audio = bytes((0xFF if k % 4 == 0 else 0xE3 + k % 9) for k in range(16 * 1024))
for i in range(2000):
    u = i % 3 == 0
    f = (frame('TIT2', text('Title number %d' % i, u)) + frame('TPE1', text('Artist %d' % i, u)) +
         frame('TALB', text('Album %d' % (i // 12), u)) + frame('TRCK', text('%d/12' % (i % 12 + 1), False)) +
         frame('TYER', text('2004', False)) + frame('TCON', text('(17)Rock', False)) +
         frame('COMM', (b'\1eng\xff\xfe\0\0' + 'A comment'.encode('utf-16-le')) if u else b'\0eng\0A comment') +
         frame('TENC', text('LAME 3.100', False)))
    if i % 10 == 0: f += frame('APIC', b'\0image/jpeg\0\3\0' + b'\xab' * 30720)
    body = f + bytes(1024)
    v1 = bytearray(128); v1[0:3] = b'TAG'; t = ('Title number %d' % i).encode(); v1[3:3 + len(t)] = t
    v1[126] = i % 12 + 1; v1[127] = 17
    open(os.path.join(folder, 'song%d.mp3' % i), 'wb').write(b'ID3\3\0\0' + ss(len(body)) + body + audio + bytes(v1))
PY

cat > "$work/mutagen_read.py" <<'PY'
import glob, sys
from mutagen.id3 import ID3
for path in sorted(glob.glob(sys.argv[1] + '/*.mp3')):
    t = ID3(path)  # reads the ID3v1 tag too
    fields = [str(t.get(k, '')) for k in ('TIT2', 'TPE1', 'TALB', 'TRCK', 'TDRC', 'TCON', 'TCOM', 'TOPE', 'TCOP', 'TENC')]
    fields += [str(c) for c in t.getall('COMM')[:1]] + [w.url for w in t.getall('WXXX')[:1]]
PY

median_of_three() {  # command... ; prints the median wall time in seconds
  local times=()
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | sed -n 2p
}

files=("$work"/*.mp3)
base=$(median_of_three "$cli" tags --tsv "${files[@]}")
printf '%-28s %8.3f s  %6s\n' "velkaro-cli tags --tsv" "$base" "1.0x"
run() {
  local name=$1; shift
  local t
  t=$(median_of_three "$@")
  printf '%-28s %8.3f s  %5.1fx\n' "$name" "$t" "$(awk -v a="$t" -v b="$base" 'BEGIN { print a / b }')"
}
/usr/bin/python3 -c 'import mutagen' 2>/dev/null && run "mutagen (python3)" /usr/bin/python3 "$work/mutagen_read.py" "$work"
command -v eyeD3 >/dev/null && run "eyeD3" eyeD3 --no-color "$work"
command -v exiftool >/dev/null && run "exiftool -fast" exiftool -fast -q -ID3:all "$work"
