#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zil_thumbnailer killed at each system call it makes (file managers kill slow
# thumbnailers): OUTPUT is then the old file, none, or the new one whole,
# never part of one; and whatever the kill left beside it, the next run
# removes.
#   killed_test.sh THUMBNAILER FIXTURES
set -euo pipefail
thumbnailer=$1
input=$2/Haus.zil
command -v strace > /dev/null || { echo "strace is missing (scripts/install-deps.sh)"; exit 1; }
# The leak checker of a sanitizer build cannot run under ptrace: it would end
# every traced run with an error of its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$thumbnailer" -s 64 "$input" "$work/new.png"
echo "old" > "$work/old.png"
# Each system call of a run, with how often it is made.
strace -qq -o "$work/trace" "$thumbnailer" -s 64 "$input" "$work/probe.png"
calls=$(sed -n 's/^\([a-z_0-9]*\)(.*/\1/p' "$work/trace" | sort | uniq -c | awk '{print $2 ":" $1}')
[ -n "$calls" ] || fail "no system calls traced"
runs=0
for entry in $calls; do
  call=${entry%%:*}
  times=${entry##*:}
  for ((n = 1; n <= times; n++)); do
    for before in none old; do
      out="$work/out"
      rm -rf "$out"
      mkdir "$out"
      [ "$before" = old ] && cp "$work/old.png" "$out/bild.png"
      (strace -qq -o /dev/null -e trace="$call" -e inject="$call:signal=KILL:when=$n" \
        "$thumbnailer" -s 64 "$input" "$out/bild.png") > /dev/null 2>&1 || true
      runs=$((runs + 1))
      if [ -e "$out/bild.png" ]; then
        cmp -s "$out/bild.png" "$work/new.png" || cmp -s "$out/bild.png" "$work/old.png" \
          || fail "killed at $call #$n ($before): OUTPUT is neither the old nor the new file"
      else
        [ "$before" = none ] || fail "killed at $call #$n: the old OUTPUT is gone"
      fi
      # The next run cleans up after the killed one.
      "$thumbnailer" -s 64 "$input" "$out/bild.png" || fail "the run after $call #$n failed"
      cmp -s "$out/bild.png" "$work/new.png" || fail "the run after $call #$n wrote another file"
      left=$(find "$out" -mindepth 1 ! -name bild.png | wc -l)
      [ "$left" = 0 ] || fail "killed at $call #$n ($before): $left files left after the next run"
    done
  done
done
echo "$runs killed runs, each cleaned up by the next"
