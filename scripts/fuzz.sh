#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each of them.
#   scripts/fuzz.sh [SECONDS [TARGET...]]   per target; 60 by default (the test run), more
#                                           for a long run; all targets unless some are named
# Each target starts from the seeds the build generates (make_fuzz_seeds), the
# decompression bombs fuzz/make_bombs.py writes, the seeds kept in
# fuzz/seeds/TARGET and what earlier runs found, which stays in
# ZIL_FUZZ_CORPUS/TARGET (default: ~/.cache/zil_punktla/fuzz-corpus), outside
# the repository. Findings go to build/fuzz/TARGET-crash-... . An input that
# takes longer than 5 s or more than 1 GiB (the sanitizers' share included)
# is a finding too (TARGET-timeout-..., TARGET-oom-...).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
only=" $* "
corpus_root=${ZIL_FUZZ_CORPUS:-${XDG_CACHE_HOME:-$HOME/.cache}/zil_punktla/fuzz-corpus}
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz
seeds=build/fuzz/seeds
rm -rf "$seeds"
build/fuzz/fuzz/make_fuzz_seeds "$seeds"
python3 fuzz/make_bombs.py "$seeds/fuzz_image"
python3 fuzz/make_bombs.py "$seeds/fuzz_load_command" --load-command
status=0
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  [ "$only" = "  " ] || [[ "$only" == *" $name "* ]] || continue
  corpus="$corpus_root/$name"
  mkdir -p "$corpus"
  dirs=("$corpus")
  [ -d "$seeds/$name" ] && dirs+=("$seeds/$name")
  [ -d "fuzz/seeds/$name" ] && dirs+=("fuzz/seeds/$name")
  options=(-timeout=5 -rss_limit_mb=1024)
  # The fuzz build reads BMPs in chunks of 4 KiB and parts of 16 KiB
  # (kBmpChunkBytes): 64 KiB inputs cross both and hold every bomb seed.
  [ "$name" = fuzz_image ] && options+=(-max_len=65536)
  echo "== $name for ${seconds}s (corpus $corpus)"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 \
        "${options[@]}" -artifact_prefix="build/fuzz/$name-" "${dirs[@]}" \
        > "build/fuzz/$name.log" 2>&1; then
    echo "FAIL: $name (see build/fuzz/$name.log)"
    tail -40 "build/fuzz/$name.log"
    status=1
  else
    grep -E '^#[0-9]+.*DONE' "build/fuzz/$name.log" | tail -1 || true
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' \
      "build/fuzz/$name.log" || true
  fi
done
exit $status
