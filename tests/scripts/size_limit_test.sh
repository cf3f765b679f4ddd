#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A save past the file-size limit is reported like any other failed write:
# the program goes on, the old file stays, no temporary file is left.
set -u
driver=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
head -c 36 /dev/zero > Bild.zil
cat > save.script <<'SCRIPT'
set 150 150 1
press 1 10 20
date 12-25-2016
file Bild.zil
answer yes
click Command5
dump state
SCRIPT
# 1 block of 512 bytes: the picture needs about 3.3 kB.
output=$( (ulimit -f 1; "$driver" save.script) 2>&1)
status=$?
fail() { echo "FAIL: $1"; echo "$output"; exit 1; }
[ $status -eq 0 ] || fail "driver ended with status $status"
grep -q '^message "Speichern fehlgeschlagen" ".*Bild.zil (File too large)"$' <<< "$output" || fail "no message"
grep -q '^isModified=1$' <<< "$output" || fail "picture no longer marked as changed"
[ "$(od -An -tx1 Bild.zil | tr -d ' \n')" = "$(head -c 36 /dev/zero | od -An -tx1 | tr -d ' \n')" ] || fail "old file changed"
[ -z "$(find . -name '.zil_punktla-*')" ] || fail "temporary file left behind"
echo "size limit: 1 passed, 0 failed"
