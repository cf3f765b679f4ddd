#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zil_convert's speed goals, measured in one run on generated files:
#   .mok -> .zil of 10 000 files      vs cp -r of the same folder   goal <= 2x
#   one-bit BMP -> PBM of 500 files   vs mogrify -format pbm         goal >= 20x faster
#                                     vs a bmptopnm loop             goal >= 5x faster
#   --jobs 2 vs --jobs 1 on the .mok batch                           goal >= 1.6x
# Every run writes into a fresh folder of the same file system and is
# followed by one syncfs of it (cp's and the others' too, so that all pay
# for the data reaching the disk as zil_convert does).
#   bench/convert_bench.sh [BUILD_DIR] [MOK_COUNT] [BMP_COUNT]
set -euo pipefail
build=${1:-build/release}
mok_count=${2:-10000}
bmp_count=${3:-500}
convert=$(realpath "$build/src/convert/zil_convert")
for tool in mogrify bmptopnm python3; do
  command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/install-deps.sh)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zil-convert-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - "$mok_count" "$bmp_count" <<'PY'
import os, random, struct, sys
mok_count, bmp_count = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(10)
os.makedirs("mok")
for i in range(mok_count):
    # A header and 20 to 150 line records of a sparse drawing.
    lines = rng.randint(20, 150)
    header = bytes([16, lines]) + rng.choice([b"H", b"Q"]) + b"x" + b"bild%05d" % (i % 100000) + b"\x24\x12\x06"
    body = bytes(rng.choice((0, 0, 0, 0x18, 0xFF, 0x81)) for _ in range(16 * lines))
    with open(f"mok/b{i:05}.mok", "wb") as f:
        f.write(header[:16] + body)
os.makedirs("bmp")
width, height = 1600, 1200
stride = (width + 31) // 32 * 4
for i in range(bmp_count):
    # White with black strokes: rows of set bits broken by random runs.
    row_kinds = [os.urandom(stride) if r % 7 == 0 else b"\xff" * stride for r in range(8)]
    pixels = b"".join(row_kinds[rng.randrange(8)] for _ in range(height))
    head = struct.pack("<2sIHHIIiiHHIIiiII", b"BM", 62 + len(pixels), 0, 0, 62, 40, width,
                       height, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    with open(f"bmp/p{i:03}.bmp", "wb") as f:
        f.write(head + bytes([0, 0, 0, 0, 255, 255, 255, 0]) + pixels)
PY
sync -f .

# seconds NAME COMMAND...: runs it, syncs the file system, prints and keeps the time.
declare -A took
seconds() {
  local name=$1
  shift
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null
  sync -f .
  end=$(date +%s.%N)
  took[$name]=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
  printf '%-34s %8.3f s\n' "$name" "${took[$name]}"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

bmptopnm_loop() {
  mkdir -p netpbm
  for f in bmp/*.bmp; do
    b=${f##*/}
    bmptopnm "$f" > "netpbm/${b%.bmp}.pbm" 2> /dev/null
  done
}

echo "files: $mok_count .mok, $bmp_count one-bit BMP 1600x1200; cores: $(nproc)"
seconds "cp -r (mok)" cp -r mok copy
seconds "zil_convert mok->zil (default jobs)" "$convert" --quiet --output zil mok
seconds "zil_convert mok->zil --jobs 1" "$convert" --quiet --jobs 1 --output zil1 mok
seconds "zil_convert mok->zil --jobs 2" "$convert" --quiet --jobs 2 --output zil2 mok
seconds "zil_convert bmp->pbm (default jobs)" "$convert" --quiet --to pbm --output pbm bmp
mkdir -p magick
seconds "mogrify -format pbm" mogrify -path magick -format pbm bmp/*.bmp
seconds "bmptopnm loop" bmptopnm_loop

echo
echo "mok->zil / cp -r:               $(ratio "${took[zil_convert mok->zil (default jobs)]}" "${took[cp -r (mok)]}")x   (goal <= 2)"
echo "mogrify / zil_convert bmp->pbm: $(ratio "${took[mogrify -format pbm]}" "${took[zil_convert bmp->pbm (default jobs)]}")x   (goal >= 20)"
echo "bmptopnm / zil_convert bmp->pbm: $(ratio "${took[bmptopnm loop]}" "${took[zil_convert bmp->pbm (default jobs)]}")x   (goal >= 5)"
echo "--jobs 1 / --jobs 2:            $(ratio "${took[zil_convert mok->zil --jobs 1]}" "${took[zil_convert mok->zil --jobs 2]}")x   (goal >= 1.6)"
