#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One thumbnail as a file manager asks for it: zil_thumbnailer -s 256 on a
# full .zil picture, against starting and ending /bin/true, in the same run.
# Goal: at most 3 times the time of /bin/true (ratio of the medians).
#   bench/thumbnailer_start.sh [THUMBNAILER] [RUNS]
set -euo pipefail
thumbnailer=${1:-build/release/src/thumbnailer/zil_thumbnailer}
runs=${2:-1000}
command -v hyperfine > /dev/null || { echo "hyperfine is missing (scripts/install-deps.sh)"; exit 1; }
[ -x "$thumbnailer" ] || { echo "no thumbnailer at $thumbnailer (build first)"; exit 1; }
thumbnailer=$(realpath "$thumbnailer")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A portrait picture as the program writes it, every cell black: 21 bytes of
# 163 rows behind the header, then the 16-byte trailer.
{
  printf '\025\243Hx%-9s\044\022\006' bench
  head -c $((21 * 163)) /dev/zero | tr '\0' '\377'
  head -c 16 /dev/zero
} > "$work/full.zil"

# The output goes each time into a fresh file, as the thumbnail cache does;
# removing it is not timed.
hyperfine -N --style basic --warmup 50 --runs "$runs" --prepare "rm -f $work/out.png" \
  --export-csv "$work/times.csv" \
  -n true /bin/true \
  -n thumbnail "$thumbnailer -s 256 $work/full.zil $work/out.png" > "$work/hyperfine.log" 2>&1 \
  || { cat "$work/hyperfine.log"; exit 1; }
median() { awk -F, -v name="$1" '$1 == name { print $4 }' "$work/times.csv"; }
t_true=$(median true)
t_thumb=$(median thumbnail)
ratio=$(awk -v a="$t_thumb" -v b="$t_true" 'BEGIN { printf "%.2f", a / b }')
printf 'median /bin/true %.3f ms, thumbnail %.3f ms: ratio %s (goal <= 3)\n' \
  "$(awk -v t="$t_true" 'BEGIN { print t * 1000 }')" \
  "$(awk -v t="$t_thumb" 'BEGIN { print t * 1000 }')" "$ratio"
awk -v r="$ratio" 'BEGIN { exit !(r <= 3) }'
