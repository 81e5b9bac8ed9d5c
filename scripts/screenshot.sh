#!/usr/bin/env bash
# Makes docs/screenshot.png: the main window under a virtual display with a
# folder of photos numbered on the "常规" page. Needs a build (scripts/build.sh).
#   xvfb-run -a -s "-screen 0 1024x768x24" scripts/screenshot.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${VELKARO_BUILD_DIR:-$root/build}/src/app/velkaro
# A fixed, readable folder name: it shows in the list's 路径 column.
work=${TMPDIR:-/tmp}/velkaro-示例
rm -rf "$work"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir -p "$work/照片" "$work/settings"
for i in $(seq 1 12); do touch "$work/照片/IMG_$((4000 + i * 7)).JPG"; done
# Automatic preview of every item, so each row shows its new name as it is typed.
printf '[预览选项]\n自动预览=开\n全部预览=开\n' | iconv -f UTF-8 -t GB18030 >"$work/settings/config.ini"

VELKARO_SETTINGS_DIR=$work/settings "$program" "$work/照片/" &
pid=$!
for _ in $(seq 50); do
  wid=$(xdotool search --name '^Velkaro$' 2>/dev/null | head -1) && [ -n "$wid" ] && break
  sleep 0.2
done
xdotool windowsize "$wid" 760 470
sleep 1

# Places in the window at 760 x 470: the boxes 主文件名, 位数 and 起始量 of "常规".
type_into() {
  xdotool mousemove --window "$wid" "$1" "$2" click --repeat 3 1
  xdotool key --window "$wid" ctrl+a BackSpace
  xdotool type --delay 60 "$3"
}
type_into 176 171 '假期_'
type_into 250 171 '3'
type_into 345 100 '1'
sleep 1

mkdir -p "$root/docs"
import -window "$wid" "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
