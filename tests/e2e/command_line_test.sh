#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zil_punktla's command line without a display: help and version print and
# exit 0, usage errors print the reason and the usage and exit 2 — none of it
# needs a window. It speaks the language the environment asks for, as the
# window and the other programs do.
#   command_line_test.sh PROGRAM
set -uo pipefail
program=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LANGUAGE LC_ALL LC_MESSAGES
failures=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
while IFS='|' read -r lang args status stream pattern; do
  # shellcheck disable=SC2086 # the table's words are the arguments
  LANG=$lang "$program" $args > "$out" 2> "$err"
  got=$?
  file=$out
  [ "$stream" = err ] && file=$err
  if [ "$got" != "$status" ] || ! grep -q -- "$pattern" "$file"; then
    echo "FAIL: LANG=$lang zil_punktla $args: exit $got (expected $status), std$stream:"
    cat "$file"
    failures=$((failures + 1))
  fi
done << 'TABLE'
de_DE.UTF-8|--help|0|out|^Aufruf: zil_punktla \[DATEI\]$
de_DE.UTF-8|-h|0|out|-v, --version
de_DE.UTF-8|--version|0|out|^zil_punktla [0-9]\+\.[0-9]\+\.[0-9]\+$
de_DE.UTF-8|-v|0|out|^zil_punktla [0-9]
de_DE.UTF-8|--gibtsnicht|2|err|^zil_punktla: unbekannte Option "gibtsnicht"$
de_DE.UTF-8|-x|2|err|^Aufruf: zil_punktla \[DATEI\]$
de_DE.UTF-8|eins.zil zwei.zil|2|err|^zil_punktla: nur eine DATEI kann geladen werden$
de_DE.UTF-8|--help=ja|2|err|^Aufruf:
C|--help|0|out|^Usage: zil_punktla \[FILE\]$
C|--help|0|out|^  -v, --version  shows the version$
C|--version|0|out|^zil_punktla [0-9]
C|--gibtsnicht|2|err|^zil_punktla: unknown option "gibtsnicht"$
en_US.UTF-8|eins.zil zwei.zil|2|err|^zil_punktla: only one FILE can be loaded$
TABLE
[ "$failures" -eq 0 ] || exit 1
echo "command line answers as it should"
