#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with warnings as errors and runs every check: the style
# check (clang-format, clang-tidy), unit, golden driver scripts, Qt widget
# tests, the real-window test, all of them again under ASan + UBSan, and a
# short fuzz run of every reader (ZIL_FUZZ_SECONDS per target, 60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release -DZIL_WERROR=ON
cmake --build --preset release

scripts/check-style.sh build/release

cmake --preset asan -DZIL_WERROR=ON > /dev/null
cmake --build --preset asan
ctest --preset asan

cmake --preset fuzz -DZIL_WERROR=ON > /dev/null
scripts/fuzz.sh "${ZIL_FUZZ_SECONDS:-60}"

# Last, so that its summary closes the run.
ctest --preset release
