# Run by CTest (through a test executable's include file) when the executable
# is newer than its list of tests: asks the executable for its tests
# (--gtest_list_tests) and declares one CTest test per GoogleTest suite, all
# the suite's tests in one process (--gtest_filter=Suite.*), named after the
# suite. A test named in ALONE (the long ones, which carry a COST), every test
# of a suite in ALONE_SUITES and every test of an executable built with
# EACH_TEST_ALONE keep a process of their own, named Suite.Test as before.
# Disabled tests are declared disabled, as one test each; the suites leave
# them out as GoogleTest does.

function(vdt_suite_tests_add script_var command)
  set(line "${command}(")
  foreach(arg IN LISTS ARGN)
    string(APPEND line " [==[${arg}]==]")
  endforeach()
  string(APPEND ${script_var} "${line})\n")
  set(${script_var} "${${script_var}}" PARENT_SCOPE)
endfunction()

function(vdt_suite_tests)
  cmake_parse_arguments(A "EACH_TEST_ALONE" "EXECUTABLE;WORKING_DIR;CTEST_FILE;TIMEOUT;SUITE_TIMEOUT"
                        "ALONE;ALONE_SUITES" ${ARGN})
  execute_process(
    COMMAND "${A_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${A_WORKING_DIR}"
    TIMEOUT 60
    OUTPUT_VARIABLE output
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Cannot list the tests of ${A_EXECUTABLE} (${result}):\n${output}")
  endif()
  # Brackets and semicolons would break the list below; test names have none
  # but a parameter's printed value may.
  string(REPLACE "[" "(" output "${output}")
  string(REPLACE "]" ")" output "${output}")
  string(REPLACE ";" "," output "${output}")
  string(REPLACE "\n" ";" lines "${output}")

  set(common ENVIRONMENT "QT_QPA_PLATFORM=offscreen" WORKING_DIRECTORY "${A_WORKING_DIR}")
  set(script "")
  set(suite "")
  set(suites "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^Running main")
      continue()
    endif()
    if(NOT line MATCHES "^  ")
      # A suite: "Suite." or "Prefix/Suite/0.  # TypeParam = T".
      string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
      set(pretty_suite "${suite}")
      set(type_parameter "")
      if(line MATCHES "#")
        string(REGEX REPLACE "/.*" "" pretty_suite "${line}")
        string(REGEX REPLACE ".*/[0-9]+[ .#]+TypeParam = (.*)" "<\\1>" type_parameter "${line}")
      endif()
      string(REGEX REPLACE "^DISABLED_" "" pretty_suite "${pretty_suite}")
      string(MAKE_C_IDENTIFIER "${suite}" id)
      set(alone_${id} "")
      set(grouped_${id} 0)
      list(APPEND suites "${suite}")
      continue()
    endif()
    # A test: "  Test", "  Test/0  # GetParam() = value"; the CTest name is
    # the one GoogleTest's own discovery gives it.
    string(STRIP "${line}" test)
    if(test MATCHES "#")
      string(REGEX REPLACE "/[0-9]+[ #]+GetParam\\(\\) = " "/" pretty_test "${test}")
    else()
      set(pretty_test "${test}")
    endif()
    string(REGEX REPLACE " +#.*" "" test "${test}")
    string(REGEX REPLACE "^DISABLED_" "" pretty_test "${pretty_test}")
    set(name "${pretty_suite}.${pretty_test}${type_parameter}")
    set(disabled OFF)
    if(suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_")
      set(disabled ON)
    endif()
    list(FIND A_ALONE "${name}" in_alone)
    list(FIND A_ALONE_SUITES "${suite}" in_alone_suites)
    if(disabled OR A_EACH_TEST_ALONE OR NOT in_alone EQUAL -1 OR NOT in_alone_suites EQUAL -1)
      vdt_suite_tests_add(script add_test "${name}" "${A_EXECUTABLE}"
                          "--gtest_filter=${suite}.${test}" --gtest_also_run_disabled_tests)
      vdt_suite_tests_add(script set_tests_properties "${name}" PROPERTIES ${common}
                          SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" TIMEOUT ${A_TIMEOUT})
      if(disabled)
        vdt_suite_tests_add(script set_tests_properties "${name}" PROPERTIES DISABLED TRUE)
      endif()
      if(NOT disabled)
        list(APPEND alone_${id} "${suite}.${test}")
      endif()
    else()
      set(grouped_${id} 1)
    endif()
  endforeach()

  foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" id)
    if(NOT grouped_${id})
      continue()
    endif()
    # The suite's tests but those run alone. A skipped test does not make the
    # suite skipped (its other tests ran); it is named in the output.
    set(filter "${suite}.*")
    if(alone_${id})
      list(JOIN alone_${id} ":" others)
      string(APPEND filter "-${others}")
    endif()
    vdt_suite_tests_add(script add_test "${suite}" "${A_EXECUTABLE}" "--gtest_filter=${filter}")
    vdt_suite_tests_add(script set_tests_properties "${suite}" PROPERTIES ${common} TIMEOUT ${A_SUITE_TIMEOUT})
  endforeach()
  file(WRITE "${A_CTEST_FILE}" "${script}")
endfunction()
