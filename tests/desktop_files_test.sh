#!/usr/bin/env bash
# Checks the files the desktop reads about the program, from the source tree:
# the menu entry claims no file type (or it could become the program that
# opens such files), one id names the menu entry, the metainfo and the
# window, and the help page writes menu names as the window shows them.
set -euo pipefail
source_dir=${1:?source dir}
fail() { echo "FAIL: $*" >&2; exit 1; }

id=io.github.velkaro.velkaro
desktop=$source_dir/data/$id.desktop
metainfo=$source_dir/data/$id.metainfo.xml
[ -f "$desktop" ] || fail "no menu entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"

# Exactly one MimeType line, naming folders only.
mapfile -t mime < <(grep '^MimeType' "$desktop")
[ ${#mime[@]} -eq 1 ] || fail "the menu entry has ${#mime[@]} MimeType lines"
[ "${mime[0]}" = 'MimeType=inode/directory;' ] || fail "the menu entry offers file types: ${mime[0]}"

grep -qx "  <id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo launches another menu entry"
grep -qF "setDesktopFileName(\"$id\")" "$source_dir/src/app/main.cpp" ||
  fail "the window names another menu entry (its Wayland app id)"
grep -qF "$id.desktop" "$source_dir/data/CMakeLists.txt" || fail "the menu entry is not installed"

# "(&H)" marks a menu's key on Windows; the window does not show it.
help=$source_dir/data/help/index.html
if grep -nE '\((&amp;|&)[A-Za-z]\)' "$help"; then fail "the help page shows key marks in menu names"; fi
echo "desktop files ok"
