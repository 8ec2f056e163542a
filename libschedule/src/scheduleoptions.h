#pragma once
// How a schedule run treats progress, constraints and durations. The layout owns
// one; the caller copies it before each run.
//
//   ScheduleOptions options;                     // status on current, retained logic
//   options.statusMode = ScheduleOptions::StatusOnMaster;
//   options.useActuals = false;
//   options.usesActuals();                       // false: honoured on master only

#include <cstdint>

namespace schedule {

struct ScheduleOptions {
  // Whether progress that contradicts the logic keeps the logic (retained logic)
  // or overrides it (progress override).
  enum OutOfSequenceLogic : std::int32_t {
    RetainedLogic = 0,
    ProgressOverride = 1,
  };
  enum StatusMode : std::int32_t {
    StatusOnMaster = 0,
    StatusOnCurrent = 1,
  };
  enum DurationMode : std::int32_t {
    Contiguous = 0,
    Interruptible = 1,
  };

  std::int32_t statusMode = StatusOnCurrent;
  std::int32_t outOfSequenceLogic = RetainedLogic;
  std::uint8_t useActuals = 1;
  std::uint8_t useDataDate = 0;
  std::uint8_t useConstraints = 1;
  std::int32_t durationMode = Contiguous;
  std::uint8_t useGraphScheduler = 0;

  // Statusing on the current schedule always honours actuals, the data date and
  // constraints; only a master schedule may switch them off.
  bool usesActuals() const { return statusMode != StatusOnMaster || useActuals != 0; }
  bool usesDataDate() const { return statusMode != StatusOnMaster || useDataDate != 0; }
  bool usesConstraints() const { return statusMode != StatusOnMaster || useConstraints != 0; }

  friend bool operator==(const ScheduleOptions&, const ScheduleOptions&) = default;
};

}  // namespace schedule
