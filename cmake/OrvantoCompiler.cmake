# Compiler launcher and language level shared by every target of the project.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_program(ORVANTO_CCACHE ccache)
if(ORVANTO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${ORVANTO_CCACHE}")
endif()

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
