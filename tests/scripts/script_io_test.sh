#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A script the driver cannot read whole, or output it cannot write, ends with
# exit 2 and a reason; so do a NUL byte in a line and a runaway token, whose
# message quotes at most about 80 characters of it.
set -u
driver=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir ordner
printf 'dump state\n' > ok.script
printf 'press 1 10 20\nclick Command\0Neu\n' > nul.script
{ printf 'click '; head -c 5000 /dev/zero | tr '\0' 'x'; printf '\n'; } > long.script

failed=0
passed=0
# name | command | expected standard error (a grep pattern, whole line)
check() {
  local name=$1 command=$2 pattern=$3 err status
  err=$(bash -c "$command" 2>&1 > /dev/null)
  status=$?
  if [ $status -eq 2 ] && grep -qx -- "$pattern" <<< "$err"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name: exit $status, standard error:"
    echo "$err"
  fi
}
check "script is a folder" "'$driver' ordner" "error: the script ordner is a folder"
check "standard input is a folder" "'$driver' - < ordner" "error: the script - is a folder"
check "script missing" "'$driver' fehlt.script" \
  "error: cannot open script fehlt.script (No such file or directory)"
check "output cannot be written" "'$driver' ok.script > /dev/full" \
  "error: the output cannot be written"
check "NUL byte in a line" "'$driver' nul.script" "error: line 2: NUL byte in the line"
check "runaway token" "'$driver' long.script" \
  "error: line 1: unknown control: x\{80\}\.\.\. (5000 bytes)"
echo "script input and output: $passed passed, $failed failed"
[ $failed -eq 0 ]
