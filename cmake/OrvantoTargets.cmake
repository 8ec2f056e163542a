# One helper per kind of target: libraries, test programs and benchmarks get
# their language level, warnings and test labels here and nowhere else.

# What ctest puts before the command of every test that opens windows: a
# virtual display of its own for each process (the script says why).
get_filename_component(ORVANTO_DISPLAY_LAUNCHER "${CMAKE_CURRENT_LIST_DIR}/../scripts/on-virtual-display.sh" ABSOLUTE)

function(orvanto_apply_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  # GCC 12 reports impossible overlaps inside std::string's operator+ once it is
  # inlined at -O3 (GCC bug 105329); the warning is noise there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ORVANTO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# orvanto_library(<name> SOURCES ... [PUBLIC_DIRS ...] [DEPENDS ...] [PRIVATE_DEPENDS ...])
# A static library whose public headers are found by their bare file names.
function(orvanto_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DIRS;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  orvanto_apply_settings(${name})
  if(NOT ARG_PUBLIC_DIRS)
    set(ARG_PUBLIC_DIRS "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  target_include_directories(${name} PUBLIC ${ARG_PUBLIC_DIRS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
endfunction()

# orvanto_floor(<name> FOLDERS ... SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# One floor of the program (src/CMakeLists.txt): a library whose headers are
# found as "<folder>/<file>.h" through an include root of its own in the build
# tree, which holds links to its own FOLDERS of src/ and nothing else. A floor
# sees the roots of the floors it links, and no other: an include of a folder
# above it is not found. The root's path is left in <name>_ROOT.
function(orvanto_floor name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  set(root "${PROJECT_BINARY_DIR}/floors/${name}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder IN LISTS ARG_FOLDERS)
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
  orvanto_library(${name} SOURCES ${ARG_SOURCES} PUBLIC_DIRS "${root}" DEPENDS ${ARG_DEPENDS}
                  PRIVATE_DEPENDS ${ARG_PRIVATE_DEPENDS})
  set(${name}_ROOT "${root}" PARENT_SCOPE)
endfunction()

# orvanto_test(<name> SOURCES ... DEPENDS ... [LABELS ...])
# One GoogleTest program per library; every test case becomes a ctest test,
# every suite of a windowed (gui) program one.
function(orvanto_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  orvanto_apply_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} orvanto_testsupport)
  if("gui" IN_LIST ARG_LABELS)
    # Windowed tests: one ctest test per suite (GtestSuites.cmake says why).
    set(suites "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND "${CMAKE_COMMAND}" -D "TEST_EXECUTABLE=$<TARGET_FILE:${name}>" -D "TEST_NAME=${name}"
              -D "TEST_LABELS=${ARG_LABELS}" -D "TEST_WORKING_DIRECTORY=${CMAKE_CURRENT_SOURCE_DIR}"
              -D "TEST_LAUNCHER=${ORVANTO_DISPLAY_LAUNCHER}"
              -D "CTEST_FILE=${suites}" -P "${PROJECT_SOURCE_DIR}/cmake/GtestSuites.cmake"
      BYPRODUCTS "${suites}"
      VERBATIM)
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
    file(WRITE "${include_file}"
      "if(EXISTS [==[${suites}]==])\n"
      "  include([==[${suites}]==])\n"
      "else()\n"
      "  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
  else()
    include(GoogleTest)
    gtest_discover_tests(${name}
      WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
      PROPERTIES LABELS "${ARG_LABELS}"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# orvanto_benchmark(<name> [WINDOWED] SOURCES ... DEPENDS ...)
# A Google Benchmark program. The tests run each of its benchmarks once at its
# smallest size (BenchmarkSmoke.cmake), labelled bench; a WINDOWED program
# gets a main that starts the toolkit, so brings none of its own, and runs as
# the windowed tests do.
function(orvanto_benchmark name)
  cmake_parse_arguments(ARG "WINDOWED" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  orvanto_apply_settings(${name})
  # benchsupport (bench/CMakeLists.txt): the programs' main, sizes and cold caches.
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchsupport benchmark::benchmark glog::glog)
  if(ARG_WINDOWED)
    # windowedbenchmarkmain (bench/CMakeLists.txt): the main that starts the toolkit.
    target_link_libraries(${name} PRIVATE windowedbenchmarkmain)
  endif()
  if(ORVANTO_BUILD_TESTS)
    set(command "${CMAKE_COMMAND}" -D "BENCHMARK=$<TARGET_FILE:${name}>" -P
                "${PROJECT_SOURCE_DIR}/cmake/BenchmarkSmoke.cmake")
    set(labels bench)
    if(ARG_WINDOWED)
      list(PREPEND command "${ORVANTO_DISPLAY_LAUNCHER}")
      list(APPEND labels gui)
    endif()
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
endfunction()
