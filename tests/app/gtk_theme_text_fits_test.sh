#!/usr/bin/env bash
# The large-font checks again on a virtual X display under the GTK platform
# theme, as GNOME and Xfce users run the window: its font and metrics, not
# the offscreen platform's. Fails when the theme did not load, so the run
# cannot pass on the default theme by accident.
#   gtk_theme_text_fits_test.sh APP_TEST
set -euo pipefail
app_test=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# Under the sanitizers: GTK and GLib keep what they allocate until exit, which
# the leak check would report as ours.
xvfb-run -a -s "-screen 0 1600x1000x24" \
  env QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 QT_DEBUG_PLUGINS=1 \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$app_test" --gtest_filter='DesktopFonts/TextFitsTest.*' 2>"$log" || status=$?
grep -v '^qt\.\|^ ' "$log" >&2 || true
if ! grep -q 'libqgtk3.so" loaded library' "$log"; then
  echo "the GTK platform theme did not load (qt6-gtk-platformtheme missing?)" >&2
  exit 1
fi
exit "$status"
