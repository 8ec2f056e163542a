#pragma once
// A layout's scheduling options made and read in one line, for the tests of
// what edits them:
//
//   const schedule::ScheduleOptions master = scheduleoptionstest::optionsWith(0, 1, 1, 0, 1, 1);
//   EXPECT_EQ(scheduleoptionstest::describe(edited), scheduleoptionstest::describe(master));

#include "scheduleoptions.h"

#include <cstdint>
#include <string>

namespace scheduleoptionstest {

inline schedule::ScheduleOptions optionsWith(std::int32_t status, std::int32_t logic, std::uint8_t actuals,
                                             std::uint8_t dataDate, std::uint8_t constraints, std::int32_t duration,
                                             std::uint8_t graph = 0) {
  schedule::ScheduleOptions options;
  options.statusMode = status;
  options.outOfSequenceLogic = logic;
  options.useActuals = actuals;
  options.useDataDate = dataDate;
  options.useConstraints = constraints;
  options.durationMode = duration;
  options.useGraphScheduler = graph;
  return options;
}

// Every field by name, so that a failed comparison says which differs.
inline std::string describe(const schedule::ScheduleOptions& options) {
  return "status " + std::to_string(options.statusMode) + ", logic " + std::to_string(options.outOfSequenceLogic) +
         ", actuals " + std::to_string(options.useActuals) + ", data date " + std::to_string(options.useDataDate) +
         ", constraints " + std::to_string(options.useConstraints) + ", duration " +
         std::to_string(options.durationMode) + ", graph " + std::to_string(options.useGraphScheduler);
}

}  // namespace scheduleoptionstest
