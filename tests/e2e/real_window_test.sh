#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real zil_punktla in its own Xvfb: click the shift toggle and the black
# pen, drag the left button over the canvas, take a screenshot and check that
# the painted cells are black where the box geometry puts them and that the
# panel shows its colours. Then start it with a file to load, and magnify
# with Strg+wheel and click.
#   real_window_test.sh PROGRAM CHECKER WORKDIR
set -euo pipefail
program=$1 checker=$2 work=$3

mkdir -p "$work"
rm -f "$work"/display "$work"/shot.ppm "$work"/checks
. "$(dirname "$0")/x_session.sh"
start_xvfb 1024x768

start_program '^zil_punktla$'
echo "window $window: form at $X,$Y size ${WIDTH}x$HEIGHT right of a ${TOOLS}-pixel tool bar on $DISPLAY"
[ "$WIDTH" = 788 ] && [ "$HEIGHT" = 673 ] || { echo "FAIL: the form is not 788 x 673"; exit 1; }
[ "$TOOLS" -gt 0 ] || { echo "FAIL: no tool bar left of the form"; exit 1; }

# Events a little apart, so that the X connection never merges two moves.
at() { xdotool mousemove --sync $((X + $1)) $((Y + $2)); sleep 0.05; }
# " Zeichnung verschieben" shows the shift group; "setzen" keeps the black pen.
at 720 104 && xdotool click 1
at 728 56 && xdotool click 1

# A stroke: press at (100, 100), then right in steps of one cell, then down.
checks=$work/checks
at 100 100 && xdotool mousedown 1
echo "black H $((100 / 6 + 1)) $((100 / 4 + 1))" >> "$checks"
for x in $(seq 104 4 140); do
  at "$x" 100
  echo "black H $((100 / 6 + 1)) $((x / 4 + 1))" >> "$checks"
done
for y in $(seq 106 6 136); do
  at 140 "$y"
  echo "black H $((y / 6 + 1)) $((140 / 4 + 1))" >> "$checks"
done
xdotool mouseup 1
# The press gave the canvas the keys and its cell cursor frames a cell over
# its neighbours' pixels; Tab takes the keys on to the panel.
xdotool key Tab
# A move without the button paints nothing.
at 300 300
cat >> "$checks" << 'CHECKS'
white H 30 30
white H 18 26
white H 51 76
pixel 782 300 128 255 255
pixel 773 40 255 255 192
pixel 680 335 192 255 192
pixel 680 136 0 0 160
pixel 300 300 255 255 255
CHECKS
# (680, 136) is the middle of the left arrow "links" that the toggle showed.

screenshot_shows "$checks" || exit 1

# Started with a file: the window loads it (rows 1 to 10 black, as written by
# the program, named "e2e").
stop_program
{
  printf '\025\012Hx%-9s\044\022\006' e2e
  head -c $((21 * 10)) /dev/zero | tr '\0' '\377'
  head -c 16 /dev/zero
} > "$work/e2e.zil"
start_program '^zil_punktla : e2e' "$work/e2e.zil"
cat > "$work/checks.file" << 'CHECKS'
black H 1 1
black H 10 163
black H 5 80
white H 11 1
white H 50 80
CHECKS
screenshot_shows "$work/checks.file"

# The desktop's ways in: F1 opens the quick guide, Strg+P the print dialog.
opens_window() {  # KEY TITLE-PATTERN
  xdotool windowfocus --sync "$window" 2> /dev/null || true
  xdotool key "$1"
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$2" > /dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "FAIL: $1 opened no window named $2"
  return 1
}
opens_window F1 'Kurzanleitung|Quick guide'
echo "PASS: F1 opens the quick guide"
opens_window ctrl+p '^(Drucken|Print)'
echo "PASS: Strg+P opens the print dialog"

# The magnifier: Strg+wheel over a cell twice (x3 about the pointer), then a
# click there paints that very cell; Strg+0 shows the whole page again.
stop_program
start_program '^zil_punktla$'
at 301 203
xdotool keydown ctrl click 4 keyup ctrl
sleep 0.1
xdotool keydown ctrl click 4 keyup ctrl
sleep 0.1
xdotool click 1
# At x3 the cell's box (window pixels 300..303 x 195..200 at x1, half a cell
# above and left of the pointer's band) covers screen pixels 296..307 x
# 177..194: black where x1 shows row 32's white box.
printf 'pixel 302 186 0 0 0\npixel 302 172 255 255 255\n' > "$work/checks.x3"
screenshot_shows "$work/checks.x3"
xdotool key ctrl+0 Tab
cat > "$work/checks.magnified" << CHECKS
black H $((203 / 6 + 1)) $((301 / 4 + 1))
white H $((203 / 6 + 1)) $((301 / 4))
white H $((203 / 6 + 1)) $((301 / 4 + 2))
white H $((203 / 6)) $((301 / 4 + 1))
white H $((203 / 6 + 2)) $((301 / 4 + 1))
CHECKS
screenshot_shows "$work/checks.magnified"
echo "PASS: Strg+wheel magnifies about the pointer; a click paints the cell under it"
