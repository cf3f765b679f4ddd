#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zil_punktla's command line without a display: help and version print and
# exit 0, usage errors print the reason and the usage and exit 2 — none of it
# needs a window.
#   command_line_test.sh PROGRAM
set -uo pipefail
program=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
while IFS='|' read -r args status stream pattern; do
  # shellcheck disable=SC2086 # the table's words are the arguments
  "$program" $args > "$out" 2> "$err"
  got=$?
  file=$out
  [ "$stream" = err ] && file=$err
  if [ "$got" != "$status" ] || ! grep -q -- "$pattern" "$file"; then
    echo "FAIL: zil_punktla $args: exit $got (expected $status), std$stream:"
    cat "$file"
    failures=$((failures + 1))
  fi
done << 'TABLE'
--help|0|out|^Aufruf: zil_punktla \[DATEI\]$
-h|0|out|-v, --version
--version|0|out|^zil_punktla [0-9]\+\.[0-9]\+\.[0-9]\+$
-v|0|out|^zil_punktla [0-9]
--gibtsnicht|2|err|^zil_punktla: unbekannte Option "gibtsnicht"$
-x|2|err|^Aufruf: zil_punktla \[DATEI\]$
eins.zil zwei.zil|2|err|^zil_punktla: nur eine DATEI kann geladen werden$
--help=ja|2|err|^Aufruf:
TABLE
[ "$failures" -eq 0 ] || exit 1
echo "command line answers as it should"
