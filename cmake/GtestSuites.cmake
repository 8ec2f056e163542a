# Run at build time on a test program whose tests open windows: writes a ctest
# file with one test per test suite (the program run with a filter on that
# suite, through TEST_LAUNCHER, which gives it a virtual display of its own)
# instead of one per test case. Every such process starts the toolkit under
# the sanitizers, which costs seconds; one start per suite keeps the GUI run
# short, and a failing case is still named in the suite's output.
#
#   cmake -D TEST_EXECUTABLE=... -D TEST_NAME=... -D TEST_LABELS=... -D TEST_WORKING_DIRECTORY=...
#         -D TEST_LAUNCHER=... -D CTEST_FILE=... -P GtestSuites.cmake
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE listed
  TIMEOUT 60)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${TEST_EXECUTABLE}: ${listed}\n${listing}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends its name with a dot;
  # its cases follow, indented.
  if(line MATCHES "^([^ #]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    set(test "${TEST_NAME}:${suite}")
    string(APPEND content
      "add_test([==[${test}]==] [==[${TEST_LAUNCHER}]==] [==[${TEST_EXECUTABLE}]==]"
      " [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${test}]==] PROPERTIES LABELS [==[${TEST_LABELS}]==]"
      " WORKING_DIRECTORY [==[${TEST_WORKING_DIRECTORY}]==])\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
