#pragma once
// Working dates counted from a calendar's rules over the date library's whole
// range, for questions that reach decades or centuries away: the answers cost
// time in the number of rules and of their scattered dates, not of the days
// between.
//
// Daily, weekly and weekday rules are progressions. Between the dates where
// one of them starts or ends, the progressions in force repeat with the least
// common multiple of their steps, so a run of them is counted by whole
// periods. Every other rule (and a progression of a few dates) is a list of
// scattered non-work dates taken off the working dates the progressions leave.

#include "gregorian.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace schedule {

class NonWork;

namespace detail {

class WorkingDayTally {
 public:
  using DayNumber = gregorian::DayNumber;
  using Rules = std::vector<std::shared_ptr<NonWork>>;

  // Nothing when the rules repeat over too long a period, or scatter too many
  // dates, to be tallied this way.
  static std::optional<WorkingDayTally> of(const Rules& rules);

  // Working dates from the first date of the range up to the day (excluded);
  // days outside the range count as its ends.
  std::int64_t before(DayNumber day) const;
  // The working date with `n` working dates before it; nothing when there is none.
  std::optional<DayNumber> nth(std::int64_t n) const;

 private:
  // Dates from `first` up to the next run's first date under one set of
  // progressions, whose non-work dates repeat every `period` dates.
  struct Run {
    DayNumber first = 0;
    std::int64_t workingBefore = 0;     // working dates before `first`, scattered ones aside
    std::vector<std::int32_t> working;  // working[i]: working dates among the period's first i
  };

  WorkingDayTally() = default;
  const Run& runOf(DayNumber day) const;
  // Working dates before the day, counting only the progressions.
  std::int64_t progressionsBefore(DayNumber day) const;

  std::vector<Run> runs;
  // Sorted dates that only scattered rules make non-work.
  std::vector<DayNumber> scattered;
};

}  // namespace detail
}  // namespace schedule
