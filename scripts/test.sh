#!/usr/bin/env bash
# Installs what is missing, builds every module and runs every test: the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the thread suites under ThreadSanitizer, the
# fuzz targets briefly, and clang's check of the locking annotations. Ends with each stage's wall
# and CPU time.
set -euo pipefail
cd "$(dirname "$0")/.."

# stage NAME COMMAND...: runs the command and records its wall time and the CPU time of all the
# processes it started (user + system, from this shell's reaped-children counters).
clock_ticks=$(getconf CLK_TCK)
stage_table=()
children_cpu_ticks() {
  local fields
  read -ra fields <"/proc/$$/stat"
  echo $((fields[15] + fields[16]))
}
stage() {
  local name=$1
  shift
  local wall_start=$EPOCHREALTIME cpu_start
  cpu_start=$(children_cpu_ticks)
  "$@"
  local wall_end=$EPOCHREALTIME cpu_end
  cpu_end=$(children_cpu_ticks)
  stage_table+=("$(awk -v n="$name" -v w0="$wall_start" -v w1="$wall_end" \
    -v c="$((cpu_end - cpu_start))" -v hz="$clock_ticks" \
    'BEGIN { printf "%-16s %9.1f %9.1f", n, w1 - w0, c / hz }')")
}
print_stage_table() {
  printf '\n%-16s %9s %9s   (%s cores)\n' stage wall-s cpu-s "$(nproc)"
  printf '%s\n' "${stage_table[@]}"
  awk -v w="$((${EPOCHREALTIME/./} - ${script_start/./}))" -v c="$(children_cpu_ticks)" \
    -v hz="$clock_ticks" 'BEGIN { printf "%-16s %9.1f %9.1f\n", "total", w / 1e6, c / hz }'
}
script_start=$EPOCHREALTIME

stage install bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
# The compiler cache hits across clones and worktrees: paths inside the checkout are hashed
# relative to it, and the build folder's own path is left out of the hash.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true

# run_preset PRESET [TARGET]: configure, build (everything, or just TARGET and what it links) and
# test.
run_preset() {
  stage "$1 configure" cmake --preset "$1" >/dev/null
  stage "$1 build" cmake --build --preset "$1" -j "$jobs" ${2:+--target "$2"}
  stage "$1 test" ctest --preset "$1" -j "$jobs"
}

run_preset tsan thread_suites
run_preset fuzz fuzz_targets
# The asan build also builds the benchmarks (not run), so that they keep compiling without a
# compilation of every library of their own.
run_preset asan
# The locking contracts, checked by clang over every source with the flags of the asan build (of
# the fuzz build for the fuzz targets).
stage "thread check" python3 scripts/thread-safety-check.py -j "$jobs" build/asan build/fuzz
print_stage_table
