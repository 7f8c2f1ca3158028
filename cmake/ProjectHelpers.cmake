# Shared build rules: warnings, sanitizers, code pages, tests and benchmarks.

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# The stricter set for the libraries and programs; CI builds with it, as errors.
option(TK_STRICT_WARNINGS "Warn about shadowing, narrowing conversions and C casts too" OFF)
set(TK_STRICT_WARNING_NAMES shadow conversion old-style-cast non-virtual-dtor overloaded-virtual cast-qual
  double-promotion)
if(TK_STRICT_WARNINGS)
  list(TRANSFORM TK_STRICT_WARNING_NAMES PREPEND -W OUTPUT_VARIABLE strict_flags)
  add_compile_options(${strict_flags})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang's -Wconversion also takes in sign changes, which gcc's leaves out: the set means the
    # same under both compilers.
    add_compile_options(-Wno-sign-conversion)
  endif()
endif()
# Test, benchmark and fuzz programs keep -Wall -Wextra only: the test frameworks' macros expand
# into the test's own code, where the stricter set would flag the frameworks' casts.
function(tk_relax_strict_warnings target)
  if(TK_STRICT_WARNINGS)
    list(TRANSFORM TK_STRICT_WARNING_NAMES PREPEND -Wno- OUTPUT_VARIABLE relaxed)
    target_compile_options(${target} PRIVATE ${relaxed})
  endif()
endfunction()
option(TK_WERROR "Treat compiler warnings as errors" OFF)
if(TK_WERROR)
  add_compile_options(-Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Shown but not fatal: gcc, which builds the other presets, has no such warning.
    add_compile_options(-Wno-error=unused-private-field)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    # Shown but not fatal: gcc 12 takes std::string's insert, inlined at -O2, for an overlapping
    # copy (a known false positive of its -Wrestrict).
    add_compile_options(-Wno-error=restrict)
  endif()
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 19)
  # The locking contracts (Win32/ThreadAnnotations.h) are checked as the sources compile; the
  # locking check reads again only what the build did not compile (scripts/thread-safety-check.py).
  add_compile_options(-Wthread-safety -Werror=thread-safety)
  # libstdc++ 12's stable sort takes its buffer through its own deprecated get_temporary_buffer,
  # which clang 19 reports in the caller; gcc (the dev preset) still tells our own deprecated calls.
  add_compile_options(-Wno-deprecated-declarations)
endif()
if(TK_SANITIZE)
  add_compile_options(-fsanitize=${TK_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${TK_SANITIZE})
  if(TK_SANITIZE STREQUAL "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang links ThreadSanitizer's runtime whole into each program, its operator new and delete
    # with it, which the tests' live-record watch (TestSupport/LiveRecords) replaces: the runtime's
    # shared library lets the program's own take their place, as gcc's does.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.tsan-x86_64.so
      OUTPUT_VARIABLE tsan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(tsan_runtime_folder "${tsan_runtime}" DIRECTORY)
    add_link_options(-shared-libsan "-Wl,-rpath,${tsan_runtime_folder}")
  endif()
endif()

if(TK_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TK_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Narrow literals of a target are compiled into the given code page (936 or 950), so the
# system's texts are the bytes it always wrote. Source files stay UTF-8.
# 936 is compiled as GB18030, its superset: every character of 936 has the same bytes there, and
# the standard library's own literals (the "\u00b5s" of <chrono>) still have a form. Code page
# 950 has no such superset, so a 950 target must not include <chrono> itself.
# clang takes no execution character set but UTF-8: it reads, instead of each source or header
# whose narrow literals hold other text, a copy with that text written as escapes of the code page's
# bytes (scripts/codepage-overlay.py), mapped in under the source's own name, so its messages and
# debug lines name the source. The copies are brought up to date at configure time, for the checks
# that read the compile commands before anything builds, and before each build.
function(tk_use_codepage target codepage)
  if(TK_FUZZ)
    # The fuzz targets check bounds and structure, not texts: their literals stay UTF-8.
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    tk_codepage_overlay(${codepage} overlay)
    target_compile_options(${target} PRIVATE -ivfsoverlay ${overlay})
    add_dependencies(${target} tk_codepage_overlay_${codepage})
    return()
  endif()
  if(codepage STREQUAL "936")
    set(charset GB18030)
  else()
    set(charset CP${codepage})
  endif()
  target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=${charset})
endfunction()
set(TK_CODEPAGE_OVERLAY_SCRIPT "${PROJECT_SOURCE_DIR}/scripts/codepage-overlay.py")
set(TK_CODEPAGE_OVERLAY_FOLDERS Source Tools Platform Host)
function(tk_codepage_overlay codepage overlay_var)
  set(folder "${PROJECT_BINARY_DIR}/codepage-${codepage}")
  set(${overlay_var} "${folder}/overlay.yaml" PARENT_SCOPE)
  if(TARGET tk_codepage_overlay_${codepage})
    return()
  endif()
  set(arguments ${codepage} ${folder} ${PROJECT_SOURCE_DIR} ${TK_CODEPAGE_OVERLAY_FOLDERS})
  # The script's self-test runs once a configure, before its first copies.
  get_property(tested GLOBAL PROPERTY TK_CODEPAGE_OVERLAY_TESTED)
  set(self_test)
  if(NOT tested)
    set(self_test --self-test)
    set_property(GLOBAL PROPERTY TK_CODEPAGE_OVERLAY_TESTED TRUE)
  endif()
  execute_process(COMMAND python3 ${TK_CODEPAGE_OVERLAY_SCRIPT} ${self_test} ${arguments} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "scripts/codepage-overlay.py failed for code page ${codepage} (above)")
  endif()
  add_custom_target(tk_codepage_overlay_${codepage} COMMAND python3 ${TK_CODEPAGE_OVERLAY_SCRIPT} ${arguments}
    COMMENT "Narrow literals in code page ${codepage} for clang" VERBATIM)
endfunction()

# tk_add_test(NAME name SOURCES ... LIBS ... [CODEPAGE 936] [LABELS ...] [CUSTOM_MAIN])
# One GoogleTest program. With TK_TEST_BY_SUITE (the dev preset) CTest runs it once per suite, as
# the test <name>.<Suite>, so `ctest -R <name>` selects the program and `ctest -R <Suite>` one
# suite (see GTestSuites.cmake). Without it (the sanitizer presets, which CI runs) CTest runs the
# program once whole, as the test <name>: under the sanitizers a program takes 0.2 to 0.6 s to
# start, which per suite was two thirds of the test stage. GoogleTest's output names every
# failing case either way. It gets GoogleTest's main unless it brings its own (CUSTOM_MAIN).
option(TK_TEST_BY_SUITE "CTest runs each test program once per suite rather than once whole" ON)
# CI turns a skipped case into a failure: there every test can run (root, its own ports), so a
# skip means a case that tested nothing.
option(TK_FAIL_ON_SKIP "A test whose output reports a skipped case fails" OFF)
function(tk_add_test)
  cmake_parse_arguments(T "CUSTOM_MAIN" "NAME;CODEPAGE" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT TK_BUILD_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  tk_relax_strict_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} tk_testing GTest::gtest GTest::gmock)
  if(NOT T_CUSTOM_MAIN)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  if(T_CODEPAGE)
    tk_use_codepage(${T_NAME} ${T_CODEPAGE})
  endif()
  if(TK_SANITIZE)
    # The cases themselves are never optimised (the fuzz build optimises what it builds): under the
    # sanitizers that compiles them three to four times faster. The sanitizers check as much.
    target_compile_options(${T_NAME} PRIVATE -O0)
  endif()
  set(properties "ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen]==]")
  if(T_LABELS)
    string(APPEND properties " LABELS [==[${T_LABELS}]==]")
  endif()
  if(TK_FAIL_ON_SKIP)
    string(APPEND properties " FAIL_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  if("threads" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY TK_STAGE_thread_suites ${T_NAME})
  endif()
  set_property(GLOBAL APPEND PROPERTY TK_STAGE_tests ${T_NAME})
  if(NOT TK_TEST_BY_SUITE)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    if(T_LABELS)
      set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
    if(TK_FAIL_ON_SKIP)
      set_tests_properties(${T_NAME} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    endif()
    return()
  endif()
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(program [==[$<TARGET_FILE:${T_NAME}>]==])
set(name [==[${T_NAME}]==])
set(working_dir [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(tests_file [==[${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_suites.cmake]==])
set(properties [===[${properties}]===])
set(settings_file [==[${include_file}]==])
if(EXISTS \"\${program}\")
  include([==[${TK_GTEST_SUITES_SCRIPT}]==])
else()
  add_test([==[${T_NAME}.NOT_BUILT]==] [==[${T_NAME}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
set(TK_GTEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/GTestSuites.cmake")

# tk_add_bench(NAME name SOURCES ... LIBS ... [CODEPAGE 936])
function(tk_add_bench)
  cmake_parse_arguments(B "" "NAME;CODEPAGE" "SOURCES;LIBS" ${ARGN})
  if(NOT TK_BUILD_BENCH)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  tk_relax_strict_warnings(${B_NAME})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} tk_bench_support benchmark::benchmark benchmark::benchmark_main)
  if(TK_SANITIZE)
    # The asan build builds the benchmarks too (CI compiles them there, not run). Benchmarks that
    # count allocations replace operator new and delete with malloc and free; inlined into the
    # benchmark library's registration at -O1, gcc then takes the pair for a mismatch.
    target_compile_options(${B_NAME} PRIVATE -Wno-mismatched-new-delete)
  endif()
  if(B_CODEPAGE)
    tk_use_codepage(${B_NAME} ${B_CODEPAGE})
  endif()
endfunction()

# tk_add_fuzz(NAME name SOURCES ... LIBS ... [RUNS n] [DICT file] [SEEDS file...] [MAX_LEN bytes]):
# a libFuzzer target, built only in the fuzz configuration. CTest runs it briefly: RUNS inputs or
# TK_FUZZ_SECONDS, whichever ends first, from a fixed seed. The targets run side by side (ctest -j),
# one core each; a crash fails the test. A dictionary (the words of a text format) and seed inputs
# (well-formed examples, read only) let a short run reach deep. With MAX_LEN, inputs of up to that
# many bytes are tried from the first run on (libFuzzer would otherwise grow them slowly from a
# few bytes, up to 4096).
set(TK_FUZZ_SECONDS 10 CACHE STRING "Longest time CTest runs one fuzz target, in seconds")
function(tk_add_fuzz)
  cmake_parse_arguments(F "" "NAME;RUNS;DICT;MAX_LEN" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT TK_FUZZ)
    return()
  endif()
  if(NOT F_RUNS)
    set(F_RUNS 200000)
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  tk_relax_strict_warnings(${F_NAME})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  # The input folder and check the targets share (TestSupport/FuzzInput.h, header only).
  target_include_directories(${F_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/Platform/TestSupport/include)
  set(options -runs=${F_RUNS} -max_total_time=${TK_FUZZ_SECONDS} -seed=1)
  if(F_DICT)
    list(APPEND options -dict=${CMAKE_CURRENT_SOURCE_DIR}/${F_DICT})
  endif()
  if(F_SEEDS)
    list(TRANSFORM F_SEEDS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(JOIN F_SEEDS "," seeds)
    list(APPEND options -seed_inputs=${seeds})
  endif()
  if(F_MAX_LEN)
    list(APPEND options -max_len=${F_MAX_LEN} -len_control=0)
  endif()
  add_test(NAME ${F_NAME} COMMAND ${F_NAME} ${options})
  set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz)
  set_property(GLOBAL APPEND PROPERTY TK_STAGE_fuzz_targets ${F_NAME})
endfunction()

# Targets that build one CI stage and only what it links, so a stage compiles no more than it runs:
# `thread_suites` the test programs labelled `threads` (the ThreadSanitizer build), `fuzz_targets`
# the fuzz targets (the fuzz build), `tests` every test program. Each stage's programs are also
# listed, one a line, in `<build>/stage-<stage>.txt`, which CI checks its test run against. Call
# once, at the end of the top level.
function(tk_add_stage_targets)
  foreach(stage thread_suites fuzz_targets tests)
    get_property(members GLOBAL PROPERTY TK_STAGE_${stage})
    add_custom_target(${stage})
    if(members)
      add_dependencies(${stage} ${members})
    endif()
    list(JOIN members "\n" lines)
    file(WRITE "${CMAKE_BINARY_DIR}/stage-${stage}.txt" "${lines}\n")
  endforeach()
endfunction()
