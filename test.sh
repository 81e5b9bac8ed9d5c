#!/usr/bin/env bash
# Installs what is missing for the tests, builds everything they need, and runs every test.
#   ./test.sh             Release build in build/
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh" test

extra=(-DBUILD_TESTING=ON -DVELKARO_FUZZ=ON)
export VELKARO_BUILD_DIR=$root/build
if [ "${1:-}" = "--sanitize" ]; then
  export VELKARO_BUILD_DIR=$root/build-sanitize VELKARO_BUILD_TYPE=RelWithDebInfo
  extra+=(-DVELKARO_SANITIZE=ON)
  # Leak checks on, window tests included.
  export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
"$root/scripts/build.sh" "${extra[@]}"

export QT_QPA_PLATFORM=offscreen
cd "$VELKARO_BUILD_DIR"
ctest --output-on-failure -j "$(nproc)"
