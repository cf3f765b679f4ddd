#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real zil_punktla zoomed, in its own Xvfb:
#  1. remembered at 200 %, the window is twice its size and a drag paints the
#     cells under the pointer (screenshot); Strg+Alt+Minus steps to 175 % and the
#     step is remembered;
#  2. on a 1280 x 1024 screen under QT_SCALE_FACTOR=2 and without a
#     remembered zoom, the whole window, "Ende" included, lies on the screen;
#  3. remembered at 125 % on a screen too narrow for that beside the tool bar,
#     the window starts smaller and lies on the screen.
#   zoom_window_test.sh PROGRAM CHECKER WORKDIR
set -euo pipefail
program=$1 checker=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
. "$(dirname "$0")/x_session.sh"

# The program with its settings in CONFIG on a screen of SIZE.
start() {  # SIZE CONFIG
  start_xvfb "$1"
  export XDG_CONFIG_HOME=$2
  start_program '^zil_punktla$'
  echo "window at $X,$Y size ${WIDTH}x$HEIGHT on a $1 screen"
}

# 1. Remembered at 200 %.
mkdir -p "$work/config/zil_punktla"
printf '[window]\nzoom=200\n' > "$work/config/zil_punktla/zil_punktla.conf"
start 1700x1450 "$work/config"
[ "$WIDTH" = 1576 ] && [ "$HEIGHT" = 1346 ] || { echo "FAIL: form is not 1576 x 1346"; exit 1; }

# Window pixels at 100 % (X0, Y0) become screen pixels (2 X0 + DX, 2 Y0 + DY):
# both screen pixels of a window pixel mean it.
at() {  # X0 Y0 [DX DY]
  xdotool mousemove --sync $((X + 2 * $1 + ${3:-0})) $((Y + 2 * $2 + ${4:-0}))
  sleep 0.05
}
at 720 104 && xdotool click 1  # " Zeichnung verschieben" shows the shift group
at 728 56 && xdotool click 1   # "setzen": the black pen
checks=$work/checks
: > "$checks"
at 100 100 1 1 && xdotool mousedown 1
echo "black H $((100 / 6 + 1)) $((100 / 4 + 1))" >> "$checks"
for x in $(seq 104 4 140); do
  at "$x" 100 $((x / 4 % 2)) 0
  echo "black H $((100 / 6 + 1)) $((x / 4 + 1))" >> "$checks"
done
for y in $(seq 106 6 136); do
  at 140 "$y" 1 1
  echo "black H $((y / 6 + 1)) $((140 / 4 + 1))" >> "$checks"
done
# The last screen pixel of a cell's last window pixel still means that cell.
at 203 143 1 1
echo "black H $((143 / 6 + 1)) $((203 / 4 + 1))" >> "$checks"
xdotool mouseup 1
# The press gave the canvas the keys and its cell cursor frames a cell over
# its neighbours' pixels; Tab takes the keys on to the panel.
xdotool key Tab
at 300 300
cat >> "$checks" << 'CHECKS'
white H 30 30
white H 18 26
white H 24 52
white H 25 50
pixel 782 300 128 255 255
pixel 773 40 255 255 192
pixel 680 335 192 255 192
pixel 680 136 0 0 160
pixel 300 300 255 255 255
CHECKS
screenshot_shows "$checks" 200

# Strg+Alt+Minus: one window-size step smaller, and that step is what the next run starts at.
xdotool windowfocus --sync "$window"
xdotool key ctrl+alt+minus
for _ in $(seq 50); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ $((WIDTH - TOOLS)) = 1379 ] && break
  sleep 0.1
done
# The form below the menu bar and right of the tool bar.
[ $((WIDTH - TOOLS)) = 1379 ] && [ "$((HEIGHT - MENU))" = 1178 ] ||
  { echo "FAIL: Strg+Alt+Minus left ${WIDTH}x$((HEIGHT - MENU)) beside a ${TOOLS}-pixel tool bar"; exit 1; }
grep -q '^zoom=175$' "$work/config/zil_punktla/zil_punktla.conf" ||
  { echo "FAIL: 175 % is not remembered"; cat "$work/config/zil_punktla/zil_punktla.conf"; exit 1; }
echo "PASS: Strg+Alt+Minus steps to 175 % and it is remembered"
stop_all

# 2. Scale factor 2 on 1280 x 1024, nothing remembered: the window (sizes here
# are the screen's pixels) lies on the screen, and "Ende" shows its red face
# where the window's proportions put it.
export QT_SCALE_FACTOR=2
start 1280x1024 "$work/fresh"
if [ $((X - TOOLS)) -lt 0 ] || [ $((Y - MENU)) -lt 0 ] || [ $((X + WIDTH)) -gt 1280 ] || [ $((Y + HEIGHT)) -gt 1024 ]; then
  echo "FAIL: the window runs off the 1280 x 1024 screen"
  exit 1
fi
zoom=$((WIDTH * 100 / 788))
echo "pixel 668 652 255 0 0" > "$work/checks.ende"
screenshot_shows "$work/checks.ende" "$zoom"
echo "PASS: the whole window, Ende included, lies on the screen at scale factor 2"
stop_all
unset QT_SCALE_FACTOR

# 3. Remembered at 125 % on a screen that holds the form at 125 % but not
# the tool bar beside it: the window starts smaller and lies on the screen.
mkdir -p "$work/narrow/zil_punktla"
printf '[window]\nzoom=125\n' > "$work/narrow/zil_punktla/zil_punktla.conf"
start 1010x1000 "$work/narrow"
if [ $((X - TOOLS)) -lt 0 ] || [ $((X + WIDTH)) -gt 1010 ] || [ $((Y + HEIGHT)) -gt 1000 ]; then
  echo "FAIL: the window remembered at 125 % runs off the 1010 x 1000 screen"
  exit 1
fi
echo "PASS: a remembered zoom that does not fit beside the tool bar steps down"
