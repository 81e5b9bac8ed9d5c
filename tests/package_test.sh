#!/usr/bin/env bash
# Builds the Debian packages as scripts/package.sh does (dpkg-buildpackage on
# a copy of the sources) and checks them as Debian would: lintian finds no
# error or warning, both programs are hardened and stripped, velkaro-cli
# needs no Qt, the dependencies come from the libraries the programs use, and
# each package holds its files: menu entry and metainfo the desktop tools
# accept, icons, manual pages, shell completion, copyright.
#   tests/package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=${1:?build dir}
source_dir=${2:?source dir}
out=$build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dpkg-buildpackage dh dpkg-deb readelf file lintian hardening-check desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/install-deps.sh package)"; exit 77; }
done

# The packages land where scripts/package.sh puts them, and are built in the
# same folder: the compiler cache finds the same paths on the next run.
VELKARO_NO_INSTALL=1 VELKARO_BUILD_DIR=$out DEB_BUILD_OPTIONS="noddebs ${DEB_BUILD_OPTIONS:-}" \
  nice "$source_dir/scripts/package.sh" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log" >&2; fail "scripts/package.sh failed"; }
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
gui=$out/velkaro_${version}_${arch}.deb
cli=$out/velkaro-cli_${version}_${arch}.deb
[ -f "$gui" ] && [ -f "$cli" ] || fail "scripts/package.sh made no $(basename "$gui") and $(basename "$cli")"
ls -l "$gui" "$cli"

echo "lintian:"
lintian --fail-on error,warning --display-level '>=info' "$gui" "$cli" || fail "lintian reports errors or warnings"

files() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./|/|'; }
files "$gui" >"$work/gui-files"
files "$cli" >"$work/cli-files"
# Each package's own files; the other package holds none of them.
gui_only=(/usr/bin/velkaro
          /usr/share/applications/io.github.velkaro.velkaro.desktop
          /usr/share/icons/hicolor/scalable/apps/velkaro.svg
          /usr/share/icons/hicolor/48x48/apps/velkaro.png
          /usr/share/metainfo/io.github.velkaro.velkaro.metainfo.xml
          /usr/share/velkaro/help/index.html
          /usr/share/man/man1/velkaro.1.gz
          /usr/share/kio/servicemenus/velkaro-rename.desktop
          /usr/share/nemo/actions/velkaro-rename.nemo_action
          /usr/share/doc/velkaro/copyright
          /usr/share/doc/velkaro/changelog.Debian.gz)
cli_only=(/usr/bin/velkaro-cli
          /usr/share/man/man1/velkaro-cli.1.gz
          /usr/share/bash-completion/completions/velkaro-cli
          /usr/share/doc/velkaro-cli/copyright
          /usr/share/doc/velkaro-cli/changelog.Debian.gz)
for f in "${gui_only[@]}"; do
  grep -qxF "$f" "$work/gui-files" || fail "$f is not in velkaro"
  if grep -qxF "$f" "$work/cli-files"; then fail "$f is in velkaro-cli too"; fi
done
for f in "${cli_only[@]}"; do
  grep -qxF "$f" "$work/cli-files" || fail "$f is not in velkaro-cli"
  if grep -qxF "$f" "$work/gui-files"; then fail "$f is in velkaro too"; fi
done
# Nothing that only tests, benchmarks or the build use.
if grep -hE 'test|bench|fuzz|screenshot|\.a$|/include/' "$work/gui-files" "$work/cli-files"; then
  fail "a package holds build or test files"
fi

control() { dpkg-deb -f "$1" "$2"; }
[ "$(control "$gui" Package)" = velkaro ] && [ "$(control "$cli" Package)" = velkaro-cli ] || fail "package names"
gui_depends=$(control "$gui" Depends)
cli_depends=$(control "$cli" Depends)
echo "velkaro Depends: $gui_depends"
echo "velkaro Recommends: $(control "$gui" Recommends)"
echo "velkaro-cli Depends: $cli_depends"
# The libraries each program uses, whether linked or opened at run time (ICU, OpenCC).
for lib in libc6 'libstdc\+\+6' libqt6core6 libqt6widgets6 libqt6svg6 zlib1g libpcre2-8-0 'libicu[0-9]+' 'libopencc[0-9.]+'; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$gui_depends" || fail "velkaro's Depends names no $lib: $gui_depends"
done
for lib in libc6 'libstdc\+\+6' zlib1g libpcre2-8-0 'libicu[0-9]+' 'libopencc[0-9.]+'; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$cli_depends" || fail "velkaro-cli's Depends names no $lib: $cli_depends"
done
if grep -qiE 'qt|libgl|libx' <<<"$cli_depends"; then fail "velkaro-cli depends on graphical libraries: $cli_depends"; fi
# The window does not run velkaro-cli, so it does not need it.
if grep -q velkaro-cli <<<"$gui_depends"; then fail "velkaro depends on velkaro-cli"; fi
for recommended in qt6-wayland fonts-noto-cjk qt6-translations-l10n; do
  grep -q "$recommended" <<<"$(control "$gui" Recommends)" || fail "velkaro does not recommend $recommended"
done

dpkg-deb -x "$gui" "$work/root"
dpkg-deb -x "$cli" "$work/root"
root=$work/root
if readelf -d "$root/usr/bin/velkaro-cli" | grep -E 'NEEDED.*(Qt|libGL|libX)'; then
  fail "velkaro-cli links graphical libraries"
fi
echo "hardening-check:"
for program in velkaro velkaro-cli; do
  file "$root/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped: $(file "$root/usr/bin/$program")"
  # Control-flow protection is compiled in, but Debian 12's C start files
  # (crt1.o, crti.o) carry no IBT/SHSTK note, so the linker leaves it off
  # every program there (dpkg's own too); the other checks must all pass.
  hardening-check --nocfprotection "$root/usr/bin/$program" || fail "$program is not hardened"
done

# The packaged programs run and tell the package's version.
upstream=${version%-*}
[ "$("$root/usr/bin/velkaro-cli" --version)" = "velkaro-cli $upstream" ] || fail "velkaro-cli --version: $("$root/usr/bin/velkaro-cli" --version)"
help=$("$root/usr/bin/velkaro" --help) || fail "velkaro --help failed"
grep -qF "$root/usr/share/velkaro/help/index.html" <<<"$help" || fail "the packaged window finds no help page: $help"
mkdir "$work/photos" && touch "$work/photos/b.jpg" "$work/photos/a.jpg"
preview=$("$root/usr/bin/velkaro-cli" preview --text img_ --digits 2 "$work/photos") || fail "velkaro-cli preview failed"
[ "$preview" = $'a.jpg\timg_00.jpg\nb.jpg\timg_01.jpg' ] || fail "velkaro-cli preview: $preview"

desktop=$root/usr/share/applications/io.github.velkaro.velkaro.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the menu entry"
[ "$(grep '^MimeType=' "$desktop")" = 'MimeType=inode/directory;' ] || fail "the menu entry offers file types: $(grep '^MimeType=' "$desktop")"
metainfo=$root/usr/share/metainfo/io.github.velkaro.velkaro.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli refuses the metainfo"
grep -q "<release version=\"$upstream\"" "$metainfo" || fail "the metainfo names no release $upstream"
if grep -q '<screenshot' "$metainfo"; then fail "the metainfo holds a screenshot placeholder"; fi
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metainfo names another licence"
file "$root/usr/share/icons/hicolor/48x48/apps/velkaro.png" | grep -q 'PNG image data, 48 x 48' ||
  fail "the 48 px icon is not a 48x48 PNG: $(file "$root/usr/share/icons/hicolor/48x48/apps/velkaro.png")"
grep -q 'Name\[zh_CN\]=用 Velkaro 重命名' "$root/usr/share/kio/servicemenus/velkaro-rename.desktop" ||
  fail "the service menu does not offer 用 Velkaro 重命名"

for page in velkaro velkaro-cli; do
  gzip -t "$root/usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is damaged"
  if command -v man >/dev/null; then
    shown=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/$page.1.gz" 2>&1) || fail "man cannot show $page.1"
    grep -q "^NAME" <<<"$shown" || fail "$page.1 shows no NAME section"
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
[ "$offered" = $'preview\ngeneral replace insert case mp3 encoding chinese pinyin\n--json' ] || fail "completion offers: $offered"
for package in velkaro velkaro-cli; do
  cmp -s "$root/usr/share/doc/$package/copyright" "$source_dir/data/copyright" || fail "$package's copyright differs from data/copyright"
done
echo "packages ok"
