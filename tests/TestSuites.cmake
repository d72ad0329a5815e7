# One ctest entry per test suite of a test program (and one per
# parameterized test): its tests run in one process, one after another, so
# that the generated assets are decoded once per entry rather than once per
# test. Each entry is named after its suite (`ctest -R HUDTest`), or
# Suite.Test for a parameterized test, and each run writes the name and result
# of every test it ran to test-reports/<program>/<entry>.xml in the build
# folder; a failing entry prints the names of its failing tests.
#
#   vantorel_test_suites(<target> [LABELS ...] [ENVIRONMENT ...] [TEST_TIMEOUT seconds])
#
# The suites are listed from the built program after each build, as
# gtest_discover_tests does. TEST_TIMEOUT is per test; an entry gets it once
# per test it runs.
#
# Run as a script (cmake -D ARGS_FILE=... -P TestSuites.cmake), it writes the
# entries of one program.

if(CMAKE_SCRIPT_MODE_FILE)
  include(${ARGS_FILE})
  execute_process(COMMAND ${PROGRAM} --gtest_list_tests
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TARGET}: listing its tests failed (${status}):\n${listing}${errors}")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  # An entry per suite; a parameterized test (Name/Param) gets an entry of
  # its own, Suite.Name, so that a long table of cases runs beside the rest.
  set(entries "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ #]+)" AND NOT suite STREQUAL "")
      set(test "${CMAKE_MATCH_1}")
      if(test MATCHES "^([^/]+)/")
        set(entry "${suite}.${CMAKE_MATCH_1}")
        set(filter "${suite}.${CMAKE_MATCH_1}/*")
      else()
        set(entry "${suite}")
        set(filter "${suite}.*")
      endif()
      if(NOT DEFINED count_${entry})
        list(APPEND entries "${entry}")
        set(count_${entry} 0)
        set(filter_${entry} "${filter}")
      endif()
      math(EXPR count_${entry} "${count_${entry}} + 1")
    endif()
  endforeach()
  set(out "# Written by TestSuites.cmake from ${TARGET} --gtest_list_tests.\n")
  foreach(entry IN LISTS entries)
    string(REPLACE "/" "_" report "${entry}")
    string(APPEND out "add_test([=[${entry}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${filter_${entry}}]=] "
      "[=[--gtest_output=xml:${REPORTS}/${report}.xml]=])\n")
    string(APPEND out "set_tests_properties([=[${entry}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKDIR}]=]")
    if(LABELS)
      string(APPEND out " LABELS [=[${LABELS}]=]")
    endif()
    if(ENVIRONMENT)
      string(APPEND out " ENVIRONMENT [=[${ENVIRONMENT}]=]")
    endif()
    if(TEST_TIMEOUT)
      math(EXPR timeout "${TEST_TIMEOUT} * ${count_${entry}}")
      string(APPEND out " TIMEOUT ${timeout}")
    endif()
    string(APPEND out ")\n")
  endforeach()
  file(WRITE ${OUT} "${out}")
  return()
endif()

set(VANTOREL_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(vantorel_test_suites target)
  cmake_parse_arguments(S "" "TEST_TIMEOUT" "LABELS;ENVIRONMENT" ${ARGN})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(GENERATE OUTPUT ${base}_suite_args.cmake CONTENT
"set(TARGET [=[${target}]=])
set(PROGRAM [=[$<TARGET_FILE:${target}>]=])
set(WORKDIR [=[${CMAKE_CURRENT_BINARY_DIR}]=])
set(REPORTS [=[${CMAKE_BINARY_DIR}/test-reports/${target}]=])
set(OUT [=[${base}_suites.cmake]=])
set(LABELS [=[${S_LABELS}]=])
set(ENVIRONMENT [=[${S_ENVIRONMENT}]=])
set(TEST_TIMEOUT [=[${S_TEST_TIMEOUT}]=])
")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D ARGS_FILE=${base}_suite_args.cmake -P ${VANTOREL_TEST_SUITES_SCRIPT}
    BYPRODUCTS ${base}_suites.cmake
    COMMENT "Listing the test suites of ${target}"
    VERBATIM)
  file(WRITE ${base}_include.cmake
"if(EXISTS [=[${base}_suites.cmake]=])
  include([=[${base}_suites.cmake]=])
else()
  add_test([=[${target}_NOT_BUILT]=] [=[${target}_NOT_BUILT]=])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
