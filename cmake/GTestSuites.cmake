# Run by CTest before testing (through TEST_INCLUDE_FILES): lists the suites of one GoogleTest
# program and registers each suite as one test, named <Program>.<Suite>, that runs the program
# once with --gtest_filter=<Suite>.*. A suite runs in one process, so a case costs its own time
# and not a program start; GoogleTest's output still names every failing case, and for a crash
# the case that was running ("[ RUN      ] Suite.Case" without its end).
#
# Expects: program, name, working_dir, properties (text for set_tests_properties), tests_file
# (written here) and settings_file (the file that set these). The suites are listed again only
# when the program, this script or the settings are newer than the tests file.

if(NOT EXISTS "${tests_file}" OR NOT "${tests_file}" IS_NEWER_THAN "${program}"
   OR NOT "${tests_file}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}"
   OR NOT "${tests_file}" IS_NEWER_THAN "${settings_file}")
  execute_process(
    COMMAND "${program}" --gtest_list_tests
    WORKING_DIRECTORY "${working_dir}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listed
    TIMEOUT 60)
  set(script "")
  if(NOT listed EQUAL 0)
    # A program that cannot list its cases fails as one test that shows why.
    string(REPLACE "]==]" "" why "${listed}: ${listing}${listing_errors}")
    string(APPEND script
      "add_test([==[${name}.LIST_FAILED]==] \"${CMAKE_COMMAND}\" -E echo [==[${why}]==])\n"
      "set_tests_properties([==[${name}.LIST_FAILED]==] PROPERTIES FAIL_REGULAR_EXPRESSION .)\n")
  else()
    # Suite lines start in the first column ("Suite." or "Prefix/Suite/0."), cases are indented;
    # comments (the parameter's printed value) may hold any character, so they are cut first.
    string(REGEX REPLACE "#[^\n]*" "" listing "${listing}")
    string(REPLACE ";" "," listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.[ \t]*$")
        set(suite "${CMAKE_MATCH_1}")
        string(APPEND script
          "add_test([==[${name}.${suite}]==] \"${program}\" [==[--gtest_filter=${suite}.*]==])\n"
          "set_tests_properties([==[${name}.${suite}]==] PROPERTIES WORKING_DIRECTORY "
          "[==[${working_dir}]==] ${properties})\n")
      endif()
    endforeach()
  endif()
  file(WRITE "${tests_file}" "${script}")
endif()
include("${tests_file}")
