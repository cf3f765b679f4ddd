#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails on any clang-format or clang-tidy finding.
#   scripts/check-style.sh [BUILD_DIR]   BUILD_DIR holds compile_commands.json
#                                        (default build/release, configured with Qt)
# clang-format checks every C++ file in the repository against .clang-format;
# clang-tidy checks every source file under src/ (src/qt included) with the
# checks of .clang-tidy and the build's own warning flags.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}

if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-style: no $build/compile_commands.json (configure that build first)" >&2
  exit 2
fi

echo "== clang-format"
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "== clang-tidy"
run-clang-tidy -p "$build" -quiet -j "$(nproc)" \
  "^$PWD/src/" > "$build/clang-tidy.log" 2>&1 || {
  sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E "(warning|error):" | sort -u
  echo "check-style: clang-tidy found the above (full log: $build/clang-tidy.log)" >&2
  exit 1
}
echo "check-style: clean"
