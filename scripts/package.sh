#!/usr/bin/env bash
# Builds the programs and makes the Debian package: build/velkaro_<version>_<arch>.deb.
#   scripts/package.sh && sudo apt-get install ./build/velkaro_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELKARO_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" package
VELKARO_BUILD_DIR=$build "$root/scripts/build.sh" -DBUILD_TESTING=OFF -DVELKARO_FUZZ=OFF
cd "$build"
cpack -G DEB -B "$build"
ls "$build"/velkaro_*.deb
