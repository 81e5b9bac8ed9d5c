#!/usr/bin/env bash
# Builds the Debian packages from this checkout with dpkg-buildpackage (see
# debian/) and puts them in build/ (or $VELKARO_BUILD_DIR):
#   build/velkaro_<version>_<arch>.deb      the window
#   build/velkaro-cli_<version>_<arch>.deb  the command-line program
#   scripts/package.sh && sudo apt-get install ./build/velkaro_*.deb ./build/velkaro-cli_*.deb
# The sources are copied into the build folder first, so the checkout stays
# clean and dpkg-buildpackage's files (which it writes beside the source
# folder) land there too. Extra arguments go to dpkg-buildpackage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELKARO_BUILD_DIR:-$root/build}
# The package test has checked its tools already and installs nothing.
[ -n "${VELKARO_NO_INSTALL:-}" ] || "$root/scripts/install-deps.sh" package
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
work=$build/debian-package
src=$work/velkaro-${version%%-*}
rm -rf "$src"
mkdir -p "$src"
# Every file of the source tree but build folders and version control.
tar -C "$root" --exclude=./.git --exclude='./build*' --exclude=./debian/.debhelper -cf - . | tar -C "$src" -xf -
rm -f "$work"/*.deb "$work"/*.ddeb "$work"/*.changes "$work"/*.buildinfo
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b "$@")
arch=$(dpkg --print-architecture)
for package in velkaro velkaro-cli; do
  cp "$work/${package}_${version}_${arch}.deb" "$build/"
  ls "$build/${package}_${version}_${arch}.deb"
done
