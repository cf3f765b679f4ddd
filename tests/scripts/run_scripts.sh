#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every NAME.script in DIR with the driver, in a fresh folder holding a
# copy of DIR/fixtures, and compares what it prints with NAME.expected:
# standard output, then the exit status and standard error when it failed,
# then every file the folder holds afterwards that is not an unchanged
# fixture (hex for small files).
#   run_scripts.sh DRIVER DIR            compare
#   run_scripts.sh DRIVER DIR --update   rewrite the .expected files
set -u
driver=$1
dir=$2
update=${3:-}
failed=0
passed=0

render() {  # script -> the text compared with .expected
  local script=$1 work
  work=$(mktemp -d)
  if [ -d "$dir/fixtures" ]; then cp -R "$dir/fixtures/." "$work/"; fi
  (
    cd "$work" || exit 1
    "$driver" "$script" > stdout.txt 2> stderr.txt
    status=$?
    cat stdout.txt
    if [ $status -ne 0 ]; then
      echo "== exit $status"
      cat stderr.txt
    fi
    rm -f stdout.txt stderr.txt
    echo "== files"
    find . -type f | LC_ALL=C sort | while read -r f; do
      # Fixtures the script left as they were are not repeated.
      if [ -f "$dir/fixtures/$f" ] && cmp -s "$f" "$dir/fixtures/$f"; then continue; fi
      size=$(stat -c %s "$f")
      if [ "$size" -le 256 ]; then
        echo "$f $size: $(od -An -v -tx1 "$f" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
      else
        echo "$f $size: md5 $(md5sum < "$f" | cut -c1-32)"
      fi
    done
  )
  rm -rf "$work"
}

for script in "$dir"/*.script; do
  name=$(basename "$script" .script)
  expected="$dir/$name.expected"
  actual=$(render "$script")
  if [ "$update" = "--update" ]; then
    printf '%s\n' "$actual" > "$expected"
    continue
  fi
  if [ -f "$expected" ] && diff -u "$expected" <(printf '%s\n' "$actual") > /tmp/zil_script_diff.$$; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name"
    [ -f "$expected" ] && cat /tmp/zil_script_diff.$$ || echo "  (no $name.expected)"
  fi
  rm -f /tmp/zil_script_diff.$$
done
echo "scripts: $passed passed, $failed failed"
[ $failed -eq 0 ]
