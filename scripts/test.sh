#!/usr/bin/env bash
# Installs what is missing, builds every module and runs every test: the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the thread suites under ThreadSanitizer, the
# fuzz targets briefly (all three built with clang, which checks the locking annotations as it
# compiles), and clang's checks of the modules' areas and layers and of the locking annotations of
# what those builds do not compile.
# Ends with each stage's wall and CPU time.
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

# In CI (.ci/run) a skipped case fails its test: CI runs as root with its own ports, so every case
# can run there; on a developer's machine a case may still skip.
fail_on_skip=OFF
if [[ ${TK_CI:-0} == 1 ]]; then fail_on_skip=ON; fi

configure() {
  stage "$1 configure" cmake --preset "$1" -DTK_FAIL_ON_SKIP="$fail_on_skip" >/dev/null
}
# run_preset PRESET STAGE TARGET [LIST...]: build TARGET and what it links in the configured
# PRESET, and test; then check that the test run ran every program of STAGE (the build's
# stage-STAGE.txt) and of each LIST.
run_preset() {
  local preset=$1 build_dir=build/$1 stage_name=$2 target=$3
  shift 3
  stage "$preset build" cmake --build --preset "$preset" -j "$jobs" --target "$target"
  stage "$preset test" ctest --preset "$preset" -j "$jobs" --output-junit "$PWD/$build_dir/ctest-junit.xml"
  python3 scripts/check-stage-ran.py "$build_dir/ctest-junit.xml" "$build_dir/stage-$stage_name.txt" "$@"
}

# The modules that declare areas or layers (areas.txt beside their CMake file) keep them: no two
# areas include each other and the shared one includes none, a layer includes only those before
# it, each class is written in one area or layer, and no product source includes a test header.
# Read by clang as the asan build compiles it, configured but not built yet, so it fails before
# anything builds (the check's self-test first); a line tells each compilation as it is read.
configure asan
stage "area check" python3 scripts/area-check.py --self-test -j "$jobs" --build build/asan \
  Source/Src/Order/TradeDesk Platform/Terminal/TradeCore Tools/PatchWarden2

# The thread suites are chosen by label; the repository's list catches a label that went missing.
configure tsan
run_preset tsan thread_suites thread_suites .ci/thread-suites.txt
configure fuzz
run_preset fuzz fuzz_targets fuzz_targets
# The asan build builds the test programs and what they link. The benchmarks and the programs no
# test runs are configured there but not built: the locking check below reads their sources, which
# keeps them compiling at the cost of a parse.
run_preset asan tests tests
# File-local names that two sources of one target both define: they fail to compile where a
# target's sources compile as one unit, as in the sanitizer builds (the check's self-test first).
stage "clash check" python3 scripts/unity-clash-check.py --self-test build/asan build/fuzz
# Every source compiled alone, and the locking contracts: the sanitizer and fuzz builds compile
# each target as one unit with clang and its locking warnings as errors, so each source but a
# unit's first is read alone with the same flags (clang -fsyntax-only), a line as each is done, and
# every source must be compiled by one of them (the check's self-test first).
stage "thread check" python3 scripts/thread-safety-check.py --self-test -j "$jobs" build/asan build/fuzz
print_stage_table
