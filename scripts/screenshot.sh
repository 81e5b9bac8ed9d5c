#!/usr/bin/env bash
# Makes the pictures in docs/: the main window with a folder of photos and
# Chinese names numbered on the "常规" page, in the desktop's light palette,
# in a dark Fusion palette and at scale factor 2, and the MP3 tag window
# beside each, at a 12 point desktop font (a common large setting, where
# clipped texts show). Needs a build (scripts/build.sh) with its window_screenshot tool.
#   scripts/screenshot.sh          (starts its own virtual display)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${VELKARO_BUILD_DIR:-$root/build}/tools/window_screenshot
docs=$root/docs
mkdir -p "$docs"
shoot() {
  xvfb-run -a -s "-screen 0 1280x900x24" "$tool" "$@" --point-size 12
}
shoot "$docs/screenshot.png" --tag-window "$docs/tag-window.png"
shoot "$docs/screenshot-dark.png" --dark --tag-window "$docs/tag-window-dark.png"
QT_SCALE_FACTOR=2 shoot "$docs/screenshot-scale2.png" --tag-window "$docs/tag-window-scale2.png"
