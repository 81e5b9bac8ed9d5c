#!/usr/bin/env bash
# Installs what building, running and testing Velkaro needs on Debian 12,
# and nothing when it is all there already.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev desktop-file-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libtag1-dev libpcre2-dev
  python3-mutagen kid3-cli eyed3 libimage-exiftool-perl
  fonts-noto-cjk
  xvfb xauth xdotool imagemagick
  mmv rename
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
