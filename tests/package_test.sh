#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it as a Debian user
# would meet it: its files, its dependencies, stripped programs, a menu entry
# and metainfo the desktop tools accept, manual pages and shell completion.
set -euo pipefail
build=${1:?build dir}
source_dir=${2:?source dir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/install-deps.sh package)"; exit 77; }
done

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/velkaro_*.deb)
[ -f "${debs[0]}" ] || fail "no velkaro_*.deb made"
deb=${debs[0]}
echo "package: $(basename "$deb")"

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
echo "files:"; sed 's/^/  /' "$work/files"
for f in /usr/bin/velkaro /usr/bin/velkaro-cli \
         /usr/share/applications/velkaro.desktop \
         /usr/share/icons/hicolor/scalable/apps/velkaro.svg \
         /usr/share/metainfo/io.github.velkaro.velkaro.metainfo.xml \
         /usr/share/velkaro/help/index.html \
         /usr/share/man/man1/velkaro.1.gz /usr/share/man/man1/velkaro-cli.1.gz \
         /usr/share/bash-completion/completions/velkaro-cli \
         /usr/share/kio/servicemenus/velkaro-rename.desktop \
         /usr/share/nemo/actions/velkaro-rename.nemo_action \
         /usr/share/doc/velkaro/copyright; do
  grep -qxF "$f" "$work/files" || fail "$f is not in the package"
done
# Nothing that only tests, benchmarks or the build use.
if grep -E 'test|bench|fuzz|\.a$|/include/' "$work/files"; then fail "the package holds build or test files"; fi

control() { dpkg-deb -f "$deb" "$1"; }
[ "$(control Package)" = velkaro ] || fail "package name: $(control Package)"
depends=$(control Depends)
echo "Depends: $depends"
for lib in libc6 libqt6widgets6 libqt6svg6 zlib1g; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends names no $lib: $depends"
done
# ICU is loaded when first needed, not linked: the package names it itself.
grep -qE '\blibicu[0-9]+\b' <<<"$depends" || fail "Depends names no ICU: $depends"
grep -q qt6-translations-l10n <<<"$(control Recommends)" || fail "the Qt translations are not recommended"

dpkg-deb -x "$deb" "$work/root"
root=$work/root
for program in velkaro velkaro-cli; do
  file "$root/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped: $(file "$root/usr/bin/$program")"
done
version=$("$root/usr/bin/velkaro-cli" --version) || fail "the packaged velkaro-cli does not run"
[ "$version" = "velkaro-cli $(control Version)" ] || fail "velkaro-cli --version says '$version', the package $(control Version)"

desktop-file-validate "$root/usr/share/applications/velkaro.desktop" || fail "desktop-file-validate refuses the menu entry"
mime=$(grep '^MimeType=' "$root/usr/share/applications/velkaro.desktop")
for type in inode/directory audio/mpeg application/octet-stream; do
  grep -q "[=;]$type;" <<<"$mime" || fail "the menu entry does not offer Velkaro for $type"
done
metainfo=$root/usr/share/metainfo/io.github.velkaro.velkaro.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli refuses the metainfo"
grep -q "<release version=\"$(control Version)\"" "$metainfo" || fail "the metainfo names no release $(control Version)"
grep -q '<screenshot' "$metainfo" && fail "the metainfo holds a screenshot placeholder"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metainfo names another licence"
grep -q 'Name\[zh_CN\]=用 Velkaro 重命名' "$root/usr/share/kio/servicemenus/velkaro-rename.desktop" ||
  fail "the service menu does not offer 用 Velkaro 重命名"

for page in velkaro velkaro-cli; do
  gzip -t "$root/usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is damaged"
  if command -v man >/dev/null; then
    out=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/$page.1.gz" 2>&1) || fail "man cannot show $page.1"
    grep -q "^NAME" <<<"$out" || fail "$page.1 shows no NAME section"
  fi
done
completion=$root/usr/share/bash-completion/completions/velkaro-cli
bash -n "$completion" || fail "the completion is no valid bash"
# Completes commands and option values (bash-completion's helpers stubbed).
offered=$(bash -c '
  _init_completion() { words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; cur=${words[cword]}; prev=${words[cword-1]}; }
  _filedir() { :; }
  source "$1"
  COMP_WORDS=(velkaro-cli pre); COMP_CWORD=1; _velkaro_cli; echo "${COMPREPLY[*]}"
  COMP_WORDS=(velkaro-cli rename --rule ""); COMP_CWORD=3; _velkaro_cli; echo "${COMPREPLY[*]}"
  COMP_WORDS=(velkaro-cli preview --js); COMP_CWORD=2; _velkaro_cli; echo "${COMPREPLY[*]}"' _ "$completion")
[ "$offered" = $'preview\ngeneral replace insert case mp3\n--json' ] || fail "completion offers: $offered"
cmp -s "$root/usr/share/doc/velkaro/copyright" "$source_dir/data/copyright" || fail "copyright differs"
echo "package ok"
