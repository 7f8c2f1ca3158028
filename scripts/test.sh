#!/usr/bin/env bash
# Installs what is missing, builds every module and runs every test: the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the thread suites under ThreadSanitizer, and
# the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

run_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

run_preset tsan
run_preset fuzz
run_preset asan
