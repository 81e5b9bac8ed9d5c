#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velkaro with the given files and folders.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
Velkaro is built, but there is no display to show its window on (DISPLAY is not set).
Start it on a desktop, or under a virtual display:
    xvfb-run -a ./run.sh
MSG
  exit 1
fi
exec "$root/build/src/app/velkaro" "$@"
