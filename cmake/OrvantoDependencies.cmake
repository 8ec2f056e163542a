# Every outside library comes from Debian's packages (scripts/install-deps.sh).
find_package(Boost 1.74 REQUIRED COMPONENTS date_time locale)
find_package(glog REQUIRED)
find_package(tinyxml2 REQUIRED)

if(ORVANTO_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ORVANTO_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
