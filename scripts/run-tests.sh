#!/usr/bin/env bash
# Builds everything and runs every test: unit, golden driver scripts, Qt
# widget tests, the real-window test, the core under ASan + UBSan, and a
# short fuzz run of every reader.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release
cmake --build --preset release

cmake --preset asan -DZIL_WITH_QT=OFF > /dev/null
cmake --build --preset asan
ctest --test-dir build/asan --output-on-failure

scripts/fuzz.sh "${ZIL_FUZZ_SECONDS:-60}"

# Last, so that its summary closes the run.
ctest --test-dir build/release --output-on-failure
