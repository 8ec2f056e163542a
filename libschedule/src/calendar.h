#pragma once
// A named working-time calendar built from non-work rules.
//
// Every working-time question of the scheduler goes through a calendar:
//
//   auto cal = std::make_shared<Calendar>("5 Day");
//   cal->addNonWork(std::make_shared<InternalWeekly>(0));  // Sunday
//   cal->addNonWork(std::make_shared<InternalWeekly>(6));  // Saturday
//   cal->addWorkingTime(friday, BaseSpan(1, BaseUnit::Days));       // Monday
//   cal->getFinishFromStart(friday, BaseSpan(2, BaseUnit::Days));   // Tuesday (exclusive)
//   cal->getWorkingSpan(RealBasePeriod(monday, nextMonday, BaseUnit::Days));  // 5 days
//
// Finishes are exclusive ends. Results of working-unit arithmetic lie on unit
// boundaries counted from the calendar's origin: midnight of the first date it
// was asked about. Rules are in days, so weeks, months and years are never
// non-work; they still count from the origin.
//
// A calendar fills caches while answering and takes no locks: never share one
// between threads. A calendar with no working time (every day non-work for
// ten years in the direction asked) logs "Calendar '<name>' has no working
// time" once and answers not-a-date-time.
//
// Working time is known only within the years the schedule works in
// (schedulingyears.h): a question about a date outside them is logged at ERROR
// and counts working time only within them, and working-unit arithmetic that
// starts or ends outside them throws std::out_of_range, as it does at the ends
// of the date library.

#include "nonwork.h"
#include "realcache.h"
#include "ticks.h"
#include "timebase.h"
#include "workingdayindex.h"
#include "workmask.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/trackable.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace schedule {

class Calendar : public boost::signals2::trackable, public std::enable_shared_from_this<Calendar> {
 public:
  using Rules = std::vector<std::shared_ptr<NonWork>>;

  explicit Calendar(const std::string& calendarName);
  // An uninitialised calendar with the other's name and copies of its rules;
  // it sets its own origin at its own first use.
  Calendar(const Calendar& other);
  // Takes the name and clones of the rules (equal clones collapse); keeps its
  // own origin.
  Calendar& operator=(const Calendar& other);
  virtual ~Calendar();

  // Equal names and rules (every rule equals one of the other's).
  bool operator==(const Calendar& other) const;

  const std::string& getName() const { return name; }
  void setName(const std::string& newName) { name = newName; }
  const Rules& getRules() const { return rules; }
  // Unset until the first working-time or mask question.
  const Instant& getOrigin() const { return origin; }

  // Whether a rule whose unit is at least `unit` makes any part of the period
  // non-work.
  bool isNonWork(const Period& period, BaseUnit unit);
  bool isWorking(const Period& period, BaseUnit unit) { return !isNonWork(period, unit); }

  // The start of the working unit `count` working units after the first
  // working unit at or after t (before it for a negative count). The unit
  // containing t decides whether t is working. Special instants come back
  // unchanged; no working time gives not-a-date-time.
  Instant addWorkingUnits(const Instant& t, std::int64_t count, BaseUnit unit);
  Instant addWorkingTime(const Instant& t, const BaseSpan& span) { return addWorkingUnits(t, span.count, span.unit); }
  // The start of the first working unit reached from t.
  Instant nextWorkingStart(const Instant& t, BaseUnit unit) { return addWorkingUnits(t, 0, unit); }
  // The end of the working unit `span` working units on.
  Instant nextWorkingInstant(const Instant& t, const BaseSpan& span);
  // The end of the first working unit reached from t.
  Instant nextWorkingEnd(const Instant& t, BaseUnit unit) { return nextWorkingInstant(t, BaseSpan(0, unit)); }
  // The exclusive finish of a duration starting at `start`; a duration of 0
  // gives the end of the previous working unit.
  Instant getFinishFromStart(const Instant& start, const BaseSpan& duration);
  // getFinishFromStart minus one microsecond.
  Instant getLastFromStart(const Instant& start, const BaseSpan& duration);

  // The working units between the period's two instants, negative when its
  // end is before its begin. An unset or infinite instant gives 0.
  BaseSpan getWorkingSpan(const RealBasePeriod& period);

  // The same answers on tick counts (ticks.h), for the scheduling engine's
  // inner loops: the Instant forms above are these, so both always agree.
  // Whole days already covered by the caches are answered inline.
  Ticks addWorkingUnits(Ticks t, std::int64_t count, BaseUnit unit) {
    std::int64_t rank = 0;
    DayNumber first = 0;
    DayNumber target = 0;
    if (unit == BaseUnit::Days && originSet && !isSpecialTicks(t) && days.coveredRank(dayOf(t), rank) &&
        days.coveredDayOfRank(rank, first) && days.coveredDayOfRank(rank + count, target))
      return midnightTicks(target);
    return addWorkingUnitsAnyhow(t, count, unit);
  }
  Ticks addWorkingTime(Ticks t, const BaseSpan& span) { return addWorkingUnits(t, span.count, span.unit); }
  Ticks nextWorkingStart(Ticks t, BaseUnit unit) { return addWorkingUnits(t, 0, unit); }
  Ticks nextWorkingEnd(Ticks t, BaseUnit unit) { return addCalendarUnits(addWorkingUnits(t, 0, unit), 1, unit); }
  Ticks getFinishFromStart(Ticks start, const BaseSpan& duration) {
    return addCalendarUnits(addWorkingUnits(start, std::int64_t(duration.count) - 1, duration.unit), 1, duration.unit);
  }
  // getWorkingSpan of the period from `from` to `to` in `unit`.
  BaseSpan getWorkingSpan(Ticks from, Ticks to, BaseUnit unit) {
    std::int64_t fromRank = 0;
    std::int64_t toRank = 0;
    if (unit == BaseUnit::Days && originSet && !isSpecialTicks(from) && !isSpecialTicks(to) &&
        days.coveredRank(dayOf(from), fromRank) && days.coveredRank(dayOf(to), toRank))
      return BaseSpan(static_cast<std::int32_t>(toRank - fromRank), unit);
    return getWorkingSpanAnyhow(from, to, unit);
  }
  // Working flags (1 = working) of the units from the earlier to the later
  // instant of the period, in its unit, the first flag for the unit containing
  // the earlier instant.
  WorkMask getWorkMask(const RealBasePeriod& period);
  // Makes sure the answers for the period are at hand.
  void ensureWorkMask(const RealBasePeriod& period);
  // A mask from the period's begin, one flag per unit period begin + i units,
  // 1 when that unit period is working.
  WorkMask buildWorkMask(const RealBasePeriod& period);

  // False (and nothing changes) for a null rule, a rule already present or a
  // rule equal to a present one.
  bool addNonWork(const std::shared_ptr<NonWork>& rule);
  // False when the rule object is not present.
  bool removeNonWork(const std::shared_ptr<NonWork>& rule);
  // Removes every rule that makes the period non-work; true when any went.
  bool removeNonWorkCovering(const Period& period);
  // Drops every answer derived from the rules; the origin stays.
  void invalidate();
  // Changes with every change of the rules, to a number no other change of
  // any calendar has had: a run that kept its results can tell whether the
  // working time under them moved.
  std::uint64_t rulesStamp() const { return stamp; }

  // Start and last instants of a calendar ordinal; not-a-date-time (and an
  // ERROR line) before the calendar's first use.
  Instant calendarOrdinalStart(std::int64_t ordinal, BaseUnit unit);
  Instant calendarOrdinalLast(std::int64_t ordinal, BaseUnit unit);
  // The calendar ordinal of a working ordinal (working ordinal 0 is the first
  // working unit at or after the origin); nothing before the first use or
  // when the calendar has no working time.
  std::optional<std::int64_t> workingToCalendarOrdinal(std::int64_t workingOrdinal, BaseUnit unit);
  // The start of that working unit; not-a-date-time when there is none.
  Instant workingOrdinalToTime(std::int64_t workingOrdinal, BaseUnit unit);

 private:
  using DayNumber = gregorian::DayNumber;

  Ticks addWorkingUnitsAnyhow(Ticks t, std::int64_t count, BaseUnit unit);
  BaseSpan getWorkingSpanAnyhow(Ticks from, Ticks to, BaseUnit unit);
  void initialise(const Instant& t);
  // Sets the origin, when unset, to the midnight that starts t's day.
  void initialise(Ticks t);
  bool checkInitialised(const char* operation) const;
  std::optional<DayNumber> workingDayOfRank(std::int64_t rank);
  void reportNoWorkingTime();

  std::string name;
  Instant origin;
  bool originSet = false;
  Rules rules;
  std::vector<boost::signals2::scoped_connection> ruleConnections;
  detail::WorkingDayIndex days{rules, name};
  std::array<std::unique_ptr<RealStartCache>, 7> startCaches;
  std::array<std::unique_ptr<RealLastCache>, 7> lastCaches;
  bool noWorkingTimeReported = false;
  std::uint64_t stamp = 0;
};

}  // namespace schedule
