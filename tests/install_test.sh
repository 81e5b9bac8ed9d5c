#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that the desktop program
# is complete there: programs, help page, menu entry, icon; and that the
# installed program starts (offscreen) and finds its help page.
set -euo pipefail
build=${1:?build dir}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/velkaro bin/velkaro-cli share/velkaro/help/index.html share/applications/io.github.velkaro.velkaro.desktop \
         share/icons/hicolor/scalable/apps/velkaro.svg; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/velkaro" ] && [ -x "$prefix/bin/velkaro-cli" ] || fail "programs are not executable"

desktop=$prefix/share/applications/io.github.velkaro.velkaro.desktop
grep -qx 'Exec=velkaro %F' "$desktop" || fail "the menu entry does not pass the chosen files (%F)"
grep -qx 'Icon=velkaro' "$desktop" || fail "the menu entry names no icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the menu entry"
fi

export QT_QPA_PLATFORM=offscreen VELKARO_SETTINGS_DIR=$prefix/settings

# The installed program, not the build tree's, names the installed page.
help=$("$prefix/bin/velkaro" --help) || fail "velkaro --help failed"
grep -qF "$prefix/share/velkaro/help/index.html" <<<"$help" || fail "the help page is not found: $help"

# Starts and keeps running until stopped.
status=0
timeout 3 "$prefix/bin/velkaro" >"$prefix/out.txt" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$prefix/out.txt" >&2; fail "velkaro ended by itself with status $status"; }
echo "install ok"
