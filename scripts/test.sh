#!/usr/bin/env bash
# Installs what is missing, builds every module and runs every test: the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the thread suites under ThreadSanitizer, and
# the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# run_preset PRESET [TARGET]: configure, build (everything, or just TARGET) and test.
run_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs" ${2:+--target "$2"}
  ctest --preset "$1" -j "$jobs"
}

# The benchmarks are built, not run, so that they keep compiling.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

run_preset tsan thread_suites
run_preset fuzz
run_preset asan
