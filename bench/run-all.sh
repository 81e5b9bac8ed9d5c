#!/usr/bin/env bash
# Every speed figure side by side, against the tools users would otherwise
# pick. Installs what is missing (scripts/install-deps.sh), builds, then runs
# each benchmark program of bench/ once per round, the rounds one after the
# other, so that a busy moment of the machine hits every tool alike. Prints
# the median of the rounds for each timing and the ratio to Velkaro's.
#   bench/run-all.sh [--rounds N] [--build DIR] [--million]
# --million adds 1,000,000 files to the rename and preview comparisons (many
# minutes a round). Not run by ./test.sh: it takes several minutes and wants a
# quiet machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=5
build=$root/build
sizes="10000 100000"
preview_sizes="100000"
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --million) sizes="$sizes 1000000"; preview_sizes="$preview_sizes 1000000"; shift ;;
    *) echo "usage: bench/run-all.sh [--rounds N] [--build DIR] [--million]" >&2; exit 2 ;;
  esac
done

"$root/scripts/install-deps.sh" bench
VELKARO_BUILD_DIR=$build "$root/scripts/build.sh" -DBUILD_TESTING=OFF -DVELKARO_FUZZ=OFF

work=$(mktemp -d /tmp/velkaro-run-all-XXXXXX)
trap 'rm -rf "$work"' EXIT
results=$work/results.tsv
: >"$results"
record() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$results"; }  # measure, tool, value

# Google Benchmark programs: one repetition per round, the benchmarks of the
# program in random order. Records real time (ms) and the named counters.
gbench() {  # program filter measure-prefix
  local program=$build/bench/$1
  [ -x "$program" ] || { echo "  ($1 not built: skipped)"; return 0; }
  rm -f "$work/gb.json"
  "$program" --benchmark_filter="$2" --benchmark_enable_random_interleaving=true \
    --benchmark_out="$work/gb.json" --benchmark_out_format=json >/dev/null 2>&1 || echo "  ($1 exited with an error)"
  [ -s "$work/gb.json" ] || { echo "  ($1 gave no results)"; return 0; }
  /usr/bin/python3 - "$work/gb.json" "$3" >>"$results" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
for b in data['benchmarks']:
    # One figure per benchmark: the run itself, or the median of a benchmark that repeats itself.
    aggregate = b.get('run_type') == 'aggregate'
    if b.get('error_occurred') or (aggregate and b.get('aggregate_name') != 'median'):
        continue
    scale = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}[b.get('time_unit', 'ns')]
    name = b.get('run_name', b['name'])
    print('%s\t%s\t%.4f' % (sys.argv[2], name, b['real_time'] * scale))
    for counter in ('rss_MB',):
        if counter in b:
            print('%s\t%s:%s\t%.1f' % (sys.argv[2], name, counter, b[counter]))
PY
}

# The rename comparison (velkaro-cli rename against a bare renameat2 loop, that
# loop listing and checking as a run must, mmv and perl rename) is
# bench/rename_run_compare.py's; one round of it per round
# here. It prints "  tool  <ms> ms ..." lines.
rename_round() {
  local script=$root/bench/rename_run_compare.py
  [ -f "$script" ] || { echo "  (bench/rename_run_compare.py not there: rename figures skipped)"; return 0; }
  for count in $sizes; do
    /usr/bin/python3 "$script" "$build" --files "$count" --rounds 1 2>/dev/null |
      sed -nE 's/^  (.*[^ ]) +([0-9.]+) ms .* peak +([0-9.]+) MB$/\1\t\2\t\3/p' |
      awk -F'\t' -v c="$count" '{ printf "rename %d files\t%s\t%s\n", c, $1, $2
                                 printf "rename %d files, peak memory (MB)\t%s\t%s\n", c, $1, $3 }' >>"$results" ||
      echo "  (rename_run_compare.py failed for $count files)"
  done
}

# velkaro-cli preview of a folder beside ls -v (bench/preview_listing_compare.py).
preview_listing_round() {
  local script=$root/bench/preview_listing_compare.py
  for count in $preview_sizes; do
    /usr/bin/python3 "$script" "$build" --files "$count" --rounds 1 2>/dev/null |
      sed -nE 's/^  (.*[^ ]) +([0-9.]+) ms .*$/\1\t\2/p' |
      awk -F'\t' -v c="$count" '{ printf "preview of a folder of %d files\t%s\t%s\n", c, $1, $2 }' >>"$results" ||
      echo "  (preview_listing_compare.py failed for $count files)"
  done
}

# bench/tag_read_tools.sh prints "name  seconds s  ratio" lines.
tag_tools_round() {
  [ -x "$root/bench/tag_read_tools.sh" ] || { echo "  (bench/tag_read_tools.sh not there: skipped)"; return 0; }
  "$root/bench/tag_read_tools.sh" "$build" 2>/dev/null |
    sed -E 's/^(.*[^ ]) +([0-9.]+) s .*$/\1\t\2/' |
    awk -F'\t' 'NF == 2 { printf "read both tags, 2,000 files (whole programs)\t%s\t%.1f\n", $1, $2 * 1000 }' >>"$results"
}

mutagen_round() {
  /usr/bin/python3 "$root/bench/mutagen_save.py" 10 5 |
    awk '{ printf "save a title, 10 MB file, %s\tmutagen\t%s\n", $1 == "room" ? "tag has room" : "tag has no room", $2 }' >>"$results"
}

# bench/tags_from_names_compare.py: tags-from-names on 2,000 files beside a
# mutagen script doing the same; one round of it per round.
tags_from_names_round() {
  /usr/bin/python3 "$root/bench/tags_from_names_compare.py" "$build" --rounds 1 2>/dev/null |
    sed -nE 's/^tags-from-names.*velkaro ([0-9.]+) s, mutagen ([0-9.]+) s.*$/\1 \2/p' |
    awk '{ printf "tags from names, 2,000 files (whole programs)\tVelkaro\t%.1f\n", $1 * 1000;
           printf "tags from names, 2,000 files (whole programs)\tmutagen script\t%.1f\n", $2 * 1000 }' >>"$results"
}

startup_round() {
  local line
  line=$("$root/bench/window_startup.sh" "$build" 3 2>/dev/null | tail -1) || { echo "  (window start-up failed)"; return 0; }
  awk -v l="$line" 'BEGIN { split(l, a, " "); printf "window start-up to first shown\tvelkaro\t%.1f\n", a[2] * 1000 }' >>"$results"
}

for round in $(seq "$rounds"); do
  echo "round $round of $rounds"
  rename_round
  preview_listing_round
  gbench folder_scan_bench 'BM_ScanFolder/|BM_FindSort/' "folder scan, 100,000 files"
  gbench tag_read_bench 'BothTags' "read both tags, 2,000 files (in process)"
  gbench tag_save_bench '/10/' "save a title, 10 MB file"
  mutagen_round
  tags_from_names_round
  tag_tools_round
  gbench rename_window_bench 'BM_WindowRun|BM_CliRun' "rename 10,000 files: the window's run"
  gbench preview_bench 'BM_RunPreview' "preview of 100,000 items (RunPreview)"
  gbench mp3_preview_bench 'BM_Mp3FirstPreview|BM_Mp3SecondPreview' "MP3 page, preview of 2,000 tagged files"
  gbench keystroke_window_bench 'BM_KeystrokeToView' "window, 100,000 items"
  startup_round
done

/usr/bin/python3 "$root/bench/summarize.py" "$results"
