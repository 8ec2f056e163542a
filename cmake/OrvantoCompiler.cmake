# Compiler launcher and language level shared by every target of the project.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_program(ORVANTO_CCACHE ccache)
if(ORVANTO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${ORVANTO_CCACHE}")
endif()

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The test build: every target with the address and undefined-behaviour
# sanitizers. Any undefined behaviour stops the program. -Og with line tables
# only (-g1) builds about 40 % faster than -O1 -g, which the two-core CI
# machine needs, and still gives reports with files and lines.
if(ORVANTO_SANITIZERS)
  set(orvanto_sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  # The instrumentation makes GCC 12 see uninitialised reads that are not
  # there (in libstdc++'s regex among others); the sanitizers check for real ones.
  add_compile_options(${orvanto_sanitizers} -Og -g1 -Wno-maybe-uninitialized)
  add_link_options(${orvanto_sanitizers})
endif()

# The fuzzing build: libFuzzer needs clang's coverage instrumentation in every
# library the inputs reach, and the sanitizers turn a quiet fault into a crash
# the fuzzer keeps. Only the fuzz programs link libFuzzer's own main.
if(ORVANTO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVANTO_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-14 (scripts/fuzz.sh)")
  endif()
  set(orvanto_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link ${orvanto_fuzz_sanitizers} -g1)
  add_link_options(${orvanto_fuzz_sanitizers})
endif()
