#!/usr/bin/env bash
# Installs what Velkaro needs on Debian 12, and nothing when it is all there.
#   scripts/install-deps.sh [run] [package] [test] [bench] [--print]
#     run    building and running the window and velkaro-cli (the default)
#     package  run, and what makes and checks the Debian packages
#            (debhelper, lintian, hardening-check from devscripts)
#     test   package, and what the tests use: GoogleTest, the peer taggers
#            the tag files are checked against, the virtual display, clang
#            for the fuzz targets, a Chinese font the window tests measure
#            their labels with, the GTK platform theme they run under once
#     bench  run, and the tools the benchmarks compare against (strace counts flushes)
#     --print  list the packages of the chosen sets and stop
# Each set is kept small: ./run.sh should not wait for what only tests need.
set -euo pipefail

run_set=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  zlib1g-dev libicu-dev libpcre2-dev
  libopencc-dev rime-data-pinyin-simp
)
test_set=(
  libgtest-dev libgmock-dev
  python3-mutagen kid3-cli eyed3 libimage-exiftool-perl strace
  xvfb xauth xdotool imagemagick qt6-gtk-platformtheme
  clang libclang-rt-14-dev
  fonts-noto-cjk
)
package_set=(
  dpkg-dev debhelper fakeroot file desktop-file-utils appstream
  lintian devscripts
)
bench_set=(
  libbenchmark-dev libtag1-dev
  python3-mutagen eyed3 libimage-exiftool-perl strace
  mmv rename
  xvfb xauth
)

packages=("${run_set[@]}")
print=false
for set in "$@"; do
  case $set in
    run) ;;
    package) packages+=("${package_set[@]}") ;;
    test) packages+=("${package_set[@]}" "${test_set[@]}") ;;
    bench) packages+=("${bench_set[@]}") ;;
    --print) print=true ;;
    *) echo "usage: scripts/install-deps.sh [run] [package] [test] [bench] [--print]" >&2; exit 2 ;;
  esac
done
if $print; then
  printf '%s\n' "${packages[@]}" | sort -u
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
