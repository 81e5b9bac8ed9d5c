#!/usr/bin/env bash
# Where each kind of copy keeps its settings and its rename journal, for the
# programs as they run: an installed copy (prefix/bin) under the XDG folders,
# shared by the window and velkaro-cli; a build tree or an unpacked portable
# copy beside itself; nothing in a folder shared by all users.
set -euo pipefail
build=${1:?build dir}
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset VELKARO_SETTINGS_DIR
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state TMPDIR=$work/tmp
mkdir -p "$HOME" "$TMPDIR"

files() { mkdir -p "$work/files" && rm -f "$work/files"/* && touch "$work/files/a.txt" "$work/files/b.txt"; }

# An installed copy.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
files
"$work/prefix/bin/velkaro-cli" rename --prefix n "$work/files" >/dev/null 2>&1 || fail "the installed velkaro-cli could not rename"
[ -f "$XDG_STATE_HOME/velkaro/rename-journal.txt" ] || fail "no journal in \$XDG_STATE_HOME/velkaro/"
[ -e "$work/prefix/bin/rename-journal.txt" ] && fail "the installed copy wrote its journal into its bin/"
[ "$(stat -c %a "$XDG_STATE_HOME/velkaro")" = 700 ] || fail "the journal's folder is open to others"
"$work/prefix/bin/velkaro-cli" undo >/dev/null 2>&1 || fail "undo did not find the installed copy's journal"
[ -f "$work/files/a.txt" ] || fail "undo did not bring the files back"

# Without XDG variables: the defaults under the home folder.
files
env -u XDG_STATE_HOME -u XDG_CONFIG_HOME "$work/prefix/bin/velkaro-cli" rename --prefix n "$work/files" >/dev/null 2>&1
[ -f "$HOME/.local/state/velkaro/rename-journal.txt" ] || fail "no journal in ~/.local/state/velkaro/"

# The window of the same install reads its settings from $XDG_CONFIG_HOME/velkaro/
# (the saved settings of a window closed by the test are not reachable here;
# the window's start shows where it looks: it makes that folder).
if [ -x "$work/prefix/bin/velkaro" ]; then
  QT_QPA_PLATFORM=offscreen timeout 3 "$work/prefix/bin/velkaro" >/dev/null 2>&1 || true
  [ -d "$XDG_CONFIG_HOME/velkaro" ] || fail "the installed window did not use \$XDG_CONFIG_HOME/velkaro/"
  [ -e "$work/prefix/bin/config.ini" ] && fail "the installed window wrote config.ini into its bin/"
fi

# A build tree's or a portable copy's velkaro-cli keeps the journal beside itself.
mkdir -p "$work/portable"
cp "$build/src/cli/velkaro-cli" "$work/portable/"
files
"$work/portable/velkaro-cli" rename --prefix p "$work/files" >/dev/null 2>&1 || fail "the portable copy could not rename"
[ -f "$work/portable/rename-journal.txt" ] || fail "the portable copy did not keep its journal beside itself"

# A copy in a folder it may not write (a system folder for a user) is installed too.
if [ "$(id -u)" -ne 0 ]; then
  mkdir -p "$work/locked" && cp "$build/src/cli/velkaro-cli" "$work/locked/" && chmod 555 "$work/locked"
  rm -rf "$XDG_STATE_HOME"
  files
  "$work/locked/velkaro-cli" rename --prefix l "$work/files" >/dev/null 2>&1 || fail "the locked copy could not rename"
  [ -f "$XDG_STATE_HOME/velkaro/rename-journal.txt" ] || fail "the locked copy did not use \$XDG_STATE_HOME"
fi

# Nothing of ours went to a folder shared by all users (Qt makes its own
# runtime folder there when XDG_RUNTIME_DIR is unset).
left=$(ls -A "$TMPDIR" | grep -v '^runtime-' || true)
[ -z "$left" ] || fail "files were left in the temporary folder: $left"
echo "places ok"
