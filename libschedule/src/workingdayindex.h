#pragma once
// The calendar's answer cache for whole days: which dates are working, and the
// rank of every date among the working ones, over a contiguous run of dates
// that grows at either end as far as questions reach.
//
// rank(d) counts working dates from a fixed anchor: the number of working
// dates in [anchor, d) for d at or after the anchor, minus the number in
// [d, anchor) before it. A working date's rank is its working ordinal; a
// non-work date has the rank of the next working date. So
//   working days in [a, b)        = rank(b) - rank(a)
//   the n-th working day after d  = dayOfRank(rank(d) + n)
// are both two array reads once the dates are covered. Dates far from the
// covered ones are answered by a tally of the rules instead of being covered.
//
// No date outside the years the schedule works in (schedulingyears.h) is ever
// covered, whatever asks: such a question is logged at ERROR once (until the
// rules change) and answered as at the nearest end of the years, or refused
// with std::out_of_range where an answer would have to lie outside them.

#include "gregorian.h"
#include "workingdaytally.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace schedule {

class NonWork;

namespace detail {

class WorkingDayIndex {
 public:
  using DayNumber = gregorian::DayNumber;
  using Rules = std::vector<std::shared_ptr<NonWork>>;

  // Runs of non-work dates longer than this mean the calendar has no
  // working time in that direction: ten years, leap days included.
  static constexpr DayNumber maxNonWorkRun = 3660;
  // Dates further than this from the covered ones are tallied, not covered.
  static constexpr DayNumber farReach = 20 * 366;

  // The calendar's name is only for the log.
  explicit WorkingDayIndex(const Rules& calendarRules, const std::string& calendarName = unnamed)
      : rules(calendarRules), name(calendarName) {}

  // Forgets every answer (the rules changed).
  void reset();

  // rank as above; a date outside the years counts as the nearest end of them.
  std::int64_t rank(DayNumber day);
  // The working date of that rank; nothing when more than maxNonWorkRun
  // non-work dates lie between the covered dates and it. Throws
  // std::out_of_range when that date lies outside the years.
  std::optional<DayNumber> dayOfRank(std::int64_t rank);
  // Throws std::out_of_range, as dayOfRank does, for a date outside the years:
  // for questions that start from the date.
  void requireWithinYears(DayNumber day);

  bool isWorking(DayNumber day) { return rank(day + 1) != rank(day); }

  // The answers the covered dates already hold, for the calendar's fast
  // paths: false when they do not reach (rank and dayOfRank then extend the
  // cover).
  bool coveredRank(DayNumber day, std::int64_t& r) const {
    if (empty || day < lo || day > hi) return false;
    r = ranks[static_cast<std::size_t>(day - lo)];
    return true;
  }
  bool coveredDayOfRank(std::int64_t r, DayNumber& day) const {
    if (empty || r < ranks.front() || r >= ranks.back()) return false;
    day = working[static_cast<std::size_t>(r - ranks.front())];
    return true;
  }
  // Working dates in [first, end).
  std::int64_t countWorking(DayNumber first, DayNumber end) { return rank(end) - rank(first); }
  // Covers [first, end) in one go, as far as it lies within the years.
  void cover(DayNumber first, DayNumber end);

  // Covered dates, for tests and memory checks.
  DayNumber coveredFirst() const { return lo; }
  DayNumber coveredEnd() const { return hi; }

 private:
  // The rules' non-work dates in [first, end), one byte a date.
  std::vector<std::uint8_t> nonWorkFlags(DayNumber first, DayNumber end) const;
  void extendHigh(DayNumber newHi);
  void extendLow(DayNumber newLo);
  // The tally of the rules, made at its first use; null when they cannot be tallied.
  const WorkingDayTally* tally();
  // The working date of that rank when it lies far beyond the covered dates
  // with no long non-work run on the way; nothing leaves it to the cover.
  std::optional<DayNumber> farDayOfRank(std::int64_t rank);
  // Doubling growth keeps a walk that creeps outward linear overall.
  DayNumber growth() const { return std::max<DayNumber>(hi - lo, 366); }
  // Logs the first question outside the years since the last reset.
  void reportOutsideYears(DayNumber day);
  [[noreturn]] void refuseOutsideYears(DayNumber day);

  static const std::string unnamed;
  const Rules& rules;
  const std::string& name;
  bool outsideYearsReported = false;
  bool empty = true;
  DayNumber lo = 0;  // covered dates are [lo, hi)
  DayNumber hi = 0;
  DayNumber anchor = 0;  // the date of rank 0
  // ranks[d - lo] = rank(d) for d in [lo, hi]
  std::vector<std::int32_t> ranks;
  // working[r - ranks.front()] = the working date of rank r, in [lo, hi)
  std::vector<std::int32_t> working;
  std::optional<WorkingDayTally> rulesTally;
  bool tallyTried = false;
  std::int64_t anchorTally = 0;  // rulesTally->before(anchor)
};

}  // namespace detail
}  // namespace schedule
