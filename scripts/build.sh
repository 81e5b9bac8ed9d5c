#!/usr/bin/env bash
# Configures and builds into build/ (or $VELKARO_BUILD_DIR), Release by default.
#   scripts/build.sh [CMAKE OPTION...]
# VELKARO_TARGETS="a b" builds only those targets (./run.sh: the two programs
# and the help page), otherwise everything the configuration holds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELKARO_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${VELKARO_BUILD_TYPE:-Release} "$@" >/dev/null
targets=()
for t in ${VELKARO_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
