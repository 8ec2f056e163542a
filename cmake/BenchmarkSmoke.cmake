# Run by ctest on a benchmark program: runs each of its benchmarks once at its
# smallest size, so that a program that no longer builds, crashes or trips the
# sanitizers is seen by the tests, while the timings stay the Release build's.
#
#   cmake -D BENCHMARK=<program> -P BenchmarkSmoke.cmake
#
# The benchmarks are read from the program's own list, so a new one is run
# without a word here. A benchmark's instances differ by their arguments; the
# largest argument of an instance is taken as its size, and every instance of
# the smallest size runs (a 1,000-activity schedule with and without the loop
# check), none of the larger ones. A benchmark without arguments runs as it is.
# The minimum time is kept to one short repetition; a benchmark that fixes its
# own iterations keeps them.

cmake_minimum_required(VERSION 3.25)

if(NOT BENCHMARK)
  message(FATAL_ERROR "BENCHMARK names no program")
endif()
# The benchmarks that take their sizes and fixed iteration counts from
# bench/benchsizes.h list only these.
set(ENV{ORVANTO_BENCH_SIZES} 1000)
set(ENV{ORVANTO_BENCH_ITERATIONS} 1)

execute_process(
  COMMAND "${BENCHMARK}" --benchmark_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "Could not list the benchmarks of ${BENCHMARK}: ${listed}\n${listing}")
endif()

# Segments the library appends to a name that are not arguments of the benchmark.
set(settings iterations repeats threads min_time min_warmup_time)

string(REPLACE "\n" ";" names "${listing}")
set(families "")
foreach(name IN LISTS names)
  if(name STREQUAL "")
    continue()
  endif()
  string(REPLACE "/" ";" segments "${name}")
  set(family "")
  set(size "")
  foreach(segment IN LISTS segments)
    set(argument "")
    if(segment MATCHES "^([A-Za-z_][A-Za-z0-9_]*):(-?[0-9]+)$")
      if(NOT CMAKE_MATCH_1 IN_LIST settings)
        set(argument "${CMAKE_MATCH_2}")
      endif()
    elseif(segment MATCHES "^-?[0-9]+$")
      set(argument "${segment}")
    endif()
    if(argument STREQUAL "")
      string(APPEND family "/${segment}")
    elseif(size STREQUAL "" OR argument GREATER size)
      set(size "${argument}")
    endif()
  endforeach()
  string(MAKE_C_IDENTIFIER "${family}" key)
  if(NOT key IN_LIST families)
    list(APPEND families "${key}")
    set("smallest_${key}" "${size}")
    set("names_${key}" "")
  elseif(NOT size STREQUAL "" AND size LESS smallest_${key})
    set("smallest_${key}" "${size}")
  endif()
  # A list of names holds no semicolons of its own: names are kept with their size.
  list(APPEND "names_${key}" "${size}=${name}")
endforeach()

if(NOT families)
  message(FATAL_ERROR "${BENCHMARK} lists no benchmark")
endif()

set(filter "")
foreach(key IN LISTS families)
  foreach(entry IN LISTS names_${key})
    string(FIND "${entry}" "=" mark)
    string(SUBSTRING "${entry}" 0 ${mark} size)
    math(EXPR start "${mark} + 1")
    string(SUBSTRING "${entry}" ${start} -1 name)
    if(size STREQUAL smallest_${key})
      # Every character a regular expression could read as an operator is escaped.
      string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" name "${name}")
      if(filter STREQUAL "")
        set(filter "^(${name}")
      else()
        string(APPEND filter "|${name}")
      endif()
    endif()
  endforeach()
endforeach()
string(APPEND filter ")$")

message(STATUS "${BENCHMARK} --benchmark_filter=${filter}")
execute_process(
  COMMAND "${BENCHMARK}" "--benchmark_filter=${filter}" --benchmark_min_time=0.001
  RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "${BENCHMARK} failed: ${ran}")
endif()
