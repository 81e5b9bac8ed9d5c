#!/usr/bin/env bash
# Installs what is missing to build and run Velkaro (not what only tests and
# benchmarks need), builds the window, velkaro-cli and the help page, and
# starts the window with the given files and folders.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh" run
VELKARO_TARGETS="velkaro velkaro-cli velkaro_help" \
  "$root/scripts/build.sh" -DBUILD_TESTING=OFF -DVELKARO_FUZZ=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
Velkaro is built (build/src/app/velkaro, build/src/cli/velkaro-cli), but there
is no display to show its window on (DISPLAY is not set). Start it on a desktop,
or under a virtual display and take a screenshot (README: "Without a display"):
    xvfb-run -a ./run.sh
MSG
  exit 1
fi
exec "$root/build/src/app/velkaro" "$@"
