#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The selection in the real zil_punktla in its own Xvfb: the Auswahl tool's
# key, a box dragged out, a second drag that lifts and moves it (the block
# drawn where it floats), then Strg+Z, which puts it down and takes the
# whole move back.
#   selection_window_test.sh PROGRAM CHECKER WORKDIR
set -euo pipefail
program=$1 checker=$2 work=$3

mkdir -p "$work"
rm -f "$work"/display "$work"/shot.ppm "$work"/checks.*
. "$(dirname "$0")/x_session.sh"
start_xvfb 1024x768

# Rows 1 to 10 black, as the program writes them, named "auswahl".
{
  printf '\025\012Hx%-9s\044\022\006' auswahl
  head -c $((21 * 10)) /dev/zero | tr '\0' '\377'
  head -c 16 /dev/zero
} > "$work/auswahl.zil"
start_program '^zil_punktla : auswahl' "$work/auswahl.zil"

at() { xdotool mousemove --sync $((X + $1)) $((Y + $2)); sleep 0.05; }
# The middle of cell (row, column) in the portrait format.
cell() { at $((4 * $2 - 2)) $((6 * $1 - 3)); }

# A click on a black cell with the black pen changes no cell and gives the
# canvas the keys; A chooses the Auswahl tool.
cell 8 80 && xdotool click 1
xdotool key a
sleep 0.2

# The box: cells (2, 2) to (6, 20).
cell 2 2 && xdotool mousedown 1
cell 4 10
cell 6 20 && xdotool mouseup 1
# Lift at (4, 10) and drag 30 rows down and 40 columns right.
cell 4 10 && xdotool mousedown 1
for step in 1 2 3 4 5; do cell $((4 + 6 * step)) $((10 + 8 * step)); done
xdotool mouseup 1
at 700 600

cat > "$work/checks.moved" << 'CHECKS'
black H 33 50
black H 34 55
white H 4 10
white H 3 15
black H 8 80
black H 4 40
CHECKS
screenshot_shows "$work/checks.moved"

xdotool key ctrl+z
cat > "$work/checks.undone" << 'CHECKS'
black H 4 10
black H 3 15
white H 33 50
white H 34 55
black H 8 80
CHECKS
screenshot_shows "$work/checks.undone"
echo "PASS: select, drag and Strg+Z"
