#!/usr/bin/env bash
# Start-up of the program to its first shown main window, on a fresh Xvfb
# display: from the start of the process until xdotool finds the window
# mapped (polled every few milliseconds). Prints each run's time, then
# "median <seconds>".
#   bench/window_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-7}
program=$build/src/app/velkaro
[ -x "$program" ] || { echo "build the program first (./scripts/build.sh)" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool" >&2; exit 1; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
settings=$(mktemp -d /tmp/velkaro-startup-XXXXXX)
trap 'kill $xvfb 2>/dev/null; rm -rf "$settings"' EXIT
export DISPLAY=$display VELKARO_SETTINGS_DIR=$settings
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$program" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its window" >&2; exit 1; }
    sleep 0.002
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')")
  echo "run ${#times[@]}: ${times[-1]} s"
done
printf 'median %s\n' "$(printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')"
