#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The thumbnailer as the desktop runs it: a picture of each of the five kinds
# (made here, with black areas whose place the format fixes) gives a PNG of the
# fitted size, black where the picture is black and white elsewhere; inputs it
# cannot read and bad sizes fail without leaving a PNG.
#   thumbnail_check.sh THUMBNAILER WORKDIR
set -euo pipefail
thumbnailer=$1 work=$2
command -v identify > /dev/null || { echo "FAIL: identify is missing (scripts/install-deps.sh)"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

ones() { head -c "$1" /dev/zero | tr '\0' '\377'; }
zeros() { head -c "$1" /dev/zero; }
# header RB RC FORMAT: the 16-byte header record (octal byte values).
header() { printf "\\$1\\$2$3x%-9s\\044\\022\\006" test; }

# zil, portrait: rows 1-54 black over the whole width (21 bytes a row).
{ header 025 066 H; ones $((21 * 54)); zeros 16; } > "$work/oben.zil"
# mok, portrait: one record per row, rows 1-54, columns 1-128.
{ header 000 000 H; ones $((16 * 54)); } > "$work/links.mok"
# vup, landscape: one record per column, columns 1-54, rows 128 up to 1.
{ header 000 000 Q; ones $((16 * 54)); } > "$work/quer.vup"
# tib, portrait: rows 1-20, columns 1-128.
{ header 000 000 H; ones $((16 * 20)); } > "$work/streifen.tib"
# qel, portrait: 16 bytes x 108 rows, scale 1: rows 1-108, columns 1-128.
{ header 020 154 H; ones $((16 * 108)); } > "$work/block.qel"

pixel() {  # FILE X Y -> 0 (black) or 1 (white)
  identify -format "%[fx:p{$2,$3}.intensity > 0.5 ? 1 : 0]" "$1"
}
# file, thumbnail size, then black and white points (x,y) in it
while read -r file size blacks whites; do
  out=$work/$file.png
  "$thumbnailer" -s 256 "$work/$file" "$out" || { fail "$file: exit $?"; continue; }
  got=$(identify -format '%wx%h' "$out")
  [ "$got" = "$size" ] || fail "$file: thumbnail is $got, expected $size"
  for p in ${blacks//;/ }; do
    [ "$(pixel "$out" "${p%,*}" "${p#*,}")" = 0 ] || fail "$file: ($p) is not black"
  done
  for p in ${whites//;/ }; do
    [ "$(pixel "$out" "${p%,*}" "${p#*,}")" = 1 ] || fail "$file: ($p) is not white"
  done
done << 'TABLE'
oben.zil      256x254 0,0;128,60;255,124       128,130;128,200;0,253
links.mok     256x254 0,0;50,60;195,124        210,60;50,130;240,200
quer.vup      254x256 0,0;60,50;82,195         140,50;60,205;200,240
streifen.tib  256x254 0,0;100,40;195,45        100,50;210,20;128,200
block.qel     256x254 0,0;100,100;195,250      210,100;240,250;255,0
TABLE

# Failures: exit status, no PNG.
printf '\001\002' > "$work/kurz.zil"
: > "$work/leer.mok"
mkdir -p "$work/ordner.zil"
{ header 000 012 H; ones 16; } > "$work/kaputt.qel"  # no row bytes: the window fails too
as_user=()
user_work=$work
user_thumbnailer=$thumbnailer
if [ "$(id -u)" -eq 0 ]; then
  # root reads anything: the unreadable case runs as nobody, in a folder of
  # its own that nobody can reach (the checkout may lie in a private one)
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  user_work=$(mktemp -d "${TMPDIR:-/tmp}/zil-thumbnail-user-XXXXXX")
  trap 'rm -rf "$user_work"' EXIT
  chmod 0777 "$user_work"
  cp "$thumbnailer" "$user_work/zil_thumbnailer"
  chmod 0755 "$user_work/zil_thumbnailer"
  user_thumbnailer=$user_work/zil_thumbnailer
fi
cp "$work/oben.zil" "$user_work/lesbar.zil"
chmod 0644 "$user_work/lesbar.zil"
cp "$work/oben.zil" "$user_work/gesperrt.zil"
chmod 000 "$user_work/gesperrt.zil"
# That user can read a readable picture: the refusal below is the file's.
"${as_user[@]}" "$user_thumbnailer" -s 256 "$user_work/lesbar.zil" "$user_work/control.png" \
  || fail "the thumbnailer does not run for the unreadable case's user"
while read -r status input args; do
  out=$work/failed.png
  rm -f "$out"
  set +e
  if [ "$input" = gesperrt.zil ]; then
    out=$user_work/failed.png
    "${as_user[@]}" "$user_thumbnailer" $args "$user_work/$input" "$out" 2> "$work/stderr"
  else
    "$thumbnailer" $args "$work/$input" "$out" 2> "$work/stderr"
  fi
  got=$?
  set -e
  [ "$got" = "$status" ] || fail "$input $args: exit $got, expected $status"
  [ ! -e "$out" ] || fail "$input $args: a PNG was written"
  [ -s "$work/stderr" ] || fail "$input $args: no reason given"
done << 'TABLE'
1 kurz.zil -s 256
1 leer.mok -s 256
1 ordner.zil -s 256
1 kaputt.qel -s 256
1 gesperrt.zil -s 256
1 fehlt.zil -s 256
2 oben.zil -s 0
2 oben.zil -s -5
2 oben.zil -s 12x
2 oben.zil -s +7
2 oben.zil
TABLE
# A size with a blank before it is no number either (word splitting above would drop it).
set +e
"$thumbnailer" -s " 7" "$work/oben.zil" "$work/failed.png" 2> /dev/null
got=$?
set -e
[ "$got" = 2 ] || fail "-s ' 7': exit $got"

# An OUTPUT that cannot be written: exit 1.
set +e
"$thumbnailer" -s 64 "$work/oben.zil" "$work/fehlt/aus.png" 2> /dev/null
got=$?
set -e
[ "$got" = 1 ] || fail "output in a missing folder: exit $got"

# OUTPUT is never opened: the new file is renamed over it. A FIFO does not
# block, a link is replaced and its target kept, a device stays a device.
mkdir -p "$work/ziele"
mkfifo "$work/ziele/fifo.png"
timeout 10 "$thumbnailer" -s 64 "$work/oben.zil" "$work/ziele/fifo.png" \
  || fail "a FIFO as output: exit $?"
[ -f "$work/ziele/fifo.png" ] && [ ! -p "$work/ziele/fifo.png" ] || fail "the FIFO was not replaced"
echo "nicht anfassen" > "$work/ziele/opfer.txt"
ln -s opfer.txt "$work/ziele/link.png"
"$thumbnailer" -s 64 "$work/oben.zil" "$work/ziele/link.png" || fail "a link as output: exit $?"
[ "$(cat "$work/ziele/opfer.txt")" = "nicht anfassen" ] || fail "the link's target was written"
[ -f "$work/ziele/link.png" ] && [ ! -L "$work/ziele/link.png" ] || fail "the link was not replaced"
cp "$work/oben.zil" "$work/ziele/eingabe.zil"
ln -s eingabe.zil "$work/ziele/zur-eingabe.png"
"$thumbnailer" -s 64 "$work/ziele/eingabe.zil" "$work/ziele/zur-eingabe.png" \
  || fail "a link to the input as output: exit $?"
cmp -s "$work/oben.zil" "$work/ziele/eingabe.zil" || fail "the input was written through a link"
if [ -c /dev/full ]; then
  ln -s /dev/full "$work/ziele/voll.png"
  "$thumbnailer" -s 64 "$work/oben.zil" "$work/ziele/voll.png" || fail "a device link: exit $?"
  [ -c /dev/full ] || fail "the device was replaced"
fi
# OUTPUT that is INPUT (the same name, or a hard link) is refused.
ln "$work/ziele/eingabe.zil" "$work/ziele/hart.png"
for out in eingabe.zil hart.png; do
  set +e
  "$thumbnailer" -s 64 "$work/ziele/eingabe.zil" "$work/ziele/$out" 2> /dev/null
  got=$?
  set -e
  [ "$got" = 1 ] || fail "output $out is the input: exit $got"
  cmp -s "$work/oben.zil" "$work/ziele/eingabe.zil" || fail "output $out destroyed the input"
done
# A file-size limit fails the write (no signal); the old OUTPUT stays whole.
cp "$work/oben.zil.png" "$work/ziele/alt.png"
set +e
( ulimit -f 0; exec "$thumbnailer" -s 64 "$work/oben.zil" "$work/ziele/alt.png" 2> /dev/null )
got=$?
set -e
[ "$got" = 1 ] || fail "under ulimit -f 0: exit $got"
cmp -s "$work/oben.zil.png" "$work/ziele/alt.png" || fail "under ulimit -f 0 the old output changed"
leftovers=$(find "$work" -name '.zil_thumbnailer-*' -o -name '.zil_punktla-*' | wc -l)
[ "$leftovers" = 0 ] || fail "$leftovers temporary files left behind"

# The help and the version that cannot be written fail.
set +e
"$thumbnailer" --help > /dev/full 2> /dev/null
got_help=$?
"$thumbnailer" --version >&- 2> /dev/null
got_version=$?
set -e
[ "$got_help" = 1 ] || fail "--help into a full disk: exit $got_help"
[ "$got_version" = 1 ] || fail "--version without an output: exit $got_version"

# Its words follow the user's locale: English unless it is German.
set +e
english=$(LANGUAGE= LC_ALL=en_US.UTF-8 "$thumbnailer" -s 0 "$work/oben.zil" "$work/x.png" 2>&1)
german=$(LANGUAGE= LC_ALL=de_DE.UTF-8 "$thumbnailer" -s 64 "$work/fehlt.zil" "$work/x.png" 2>&1)
set -e
grep -q '^Usage: zil_thumbnailer' <<< "$english" || fail "no English usage: $english"
grep -q 'die Datei gibt es nicht' <<< "$german" || fail "no German reason: $german"

[ "$failures" -eq 0 ] || { echo "$failures thumbnail failure(s)"; exit 1; }
echo "thumbnails of $(basename "$thumbnailer") are right"
