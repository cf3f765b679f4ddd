# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the real-window tests: an Xvfb of their own, the program on it
# and screenshot checks. The sourcing script sets program, checker and work.

for tool in Xvfb xdotool import; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh)"; exit 1; }
done

xvfb_pid=""
app_pid=""
stop_program() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2> /dev/null || true; wait "$app_pid" 2> /dev/null || true; fi
  app_pid=""
}
stop_all() {
  stop_program
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2> /dev/null || true; wait "$xvfb_pid" 2> /dev/null || true; fi
  xvfb_pid=""
}
trap stop_all EXIT
trap 'exit 1' INT TERM

# An X server with one screen of SIZE (WIDTHxHEIGHT). Xvfb takes the first
# free display number and writes it to fd 3 once it accepts clients.
start_xvfb() {  # SIZE
  rm -f "$work/display"
  # -noreset: a program that starts right after another has ended must not
  # meet the server in the middle of its reset (it then cannot connect).
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2> /dev/null || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "FAIL: Xvfb gave no display number"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
}

# Starts the program with ARGS and waits for its window with a caption that
# matches TITLE; X, Y, WIDTH and HEIGHT are then the form's screen rectangle
# (without a window manager it starts where X or the program puts the window),
# TOOLS the width of the tool bar left of it and MENU the height of the menu
# bar above it.
start_program() {  # TITLE ARGS...
  local title=$1
  shift
  "$program" "$@" > "$work/program.log" 2>&1 &
  app_pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "$title" 2> /dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2> /dev/null || { echo "FAIL: zil_punktla $* ended"; cat "$work/program.log"; exit 1; }
    sleep 0.1
  done
  [ -n "$window" ] || { echo "FAIL: no window named $title"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The form fills the window's lower right: the tool bar is left of it, the
  # menu bar above. Its left edge is found on the screen once it is painted.
  TOOLS=""
  for _ in $(seq 40); do
    import -window root -depth 8 "$work/shot.ppm"
    TOOLS=$("$checker" --form-left "$work/shot.ppm" "$X" "$Y" "$WIDTH" "$HEIGHT") && break
    sleep 0.25
  done
  [ -n "$TOOLS" ] || { echo "FAIL: the window's bottom row shows no form"; exit 1; }
  WIDTH=$((WIDTH - TOOLS))
  X=$((X + TOOLS))
  # The form is 788 x 673 at 100 %, its width the window's less the tool bar.
  local zoom=$(((WIDTH * 100 + 787) / 788))
  local form_height=$(((673 * zoom + 99) / 100))
  MENU=$((HEIGHT - form_height))
  Y=$((Y + MENU))
  HEIGHT=$form_height
}

# Takes screenshots until CHECKS hold for the window drawn at ZOOM percent
# (100 when left out): the program paints after it has taken the events.
screenshot_shows() {  # CHECKS [ZOOM]
  for attempt in $(seq 20); do
    import -window root -depth 8 "$work/shot.ppm"
    if "$checker" "$work/shot.ppm" "$X" "$Y" "${2:-100}" < "$1" > "$work/check.log"; then
      echo "PASS: $(wc -l < "$1") checks at ${2:-100} % on attempt $attempt"
      return 0
    fi
    sleep 0.25
  done
  cat "$work/check.log"
  echo "FAIL: the screenshot ($work/shot.ppm) does not show the expected window"
  return 1
}
