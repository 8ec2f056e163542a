#pragma once
// Non-work rules: recurrences of non-work days that a Calendar is built from.
//
// Every rule is in days and its occurrences are whole days. A rule marks a
// period non-work when one of its occurrences touches the period:
//
//   auto saturday = std::make_shared<InternalWeekly>(6);
//   auto holidays = std::make_shared<Yearly>(date(2024, Dec, 25), date(2035, Jan, 1), 1, 0, false, 0);
//   calendar.addNonWork(saturday);
//
// Rules announce their changes through `changed` (unless silent); a calendar
// listens and drops what it derived from them.

#include "gregorian.h"
#include "timebase.h"
#include "workmask.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace schedule {

// Occurrence days first, first + step, ... before end.
struct DayProgression {
  gregorian::DayNumber first = 0;
  gregorian::DayNumber step = 1;
  gregorian::DayNumber end = 0;
};

class NonWork {
 public:
  using ChangedSignal = boost::signals2::signal<void(NonWork&)>;
  using DayNumber = gregorian::DayNumber;
  // Receives occurrence days in date order; returning false stops the walk.
  using DayVisitor = std::function<bool(DayNumber)>;

  virtual ~NonWork() = default;
  NonWork& operator=(const NonWork&) = delete;

  // A new rule of the same class with equal fields and a signal of its own.
  virtual std::shared_ptr<NonWork> clone() const = 0;
  // Whether an occurrence of the rule touches the period.
  virtual bool isNonWork(const Period& period) const;
  // A mask (1 = non-work) from midnight of the period's begin date, one flag
  // for each date up to the date of the period's end.
  virtual WorkMask getNonWorkMask(const Period& period) const;
  // Same class, unit, silent flag, start, until, interval and count (and the
  // fields a subclass adds).
  virtual bool equals(const NonWork& other) const;

  // Walks the occurrence days within [first, end) in date order.
  virtual void forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const = 0;
  // The occurrence days within the date library's range as one progression,
  // for the rules that are one; nothing for the others.
  virtual std::optional<DayProgression> progression() const { return std::nullopt; }

  // The one-day periods, in date order, that the rule makes non-work from the
  // later of its start and the period's begin up to the earlier of the
  // period's end and its until; at most `count` of them when count is set.
  std::vector<Period> getNonWorkDays(const Period& period) const;

  // Stores a new start (raising until to start + 1 day when it is earlier)
  // and announces the change; false when the start is unchanged.
  bool setStart(const Instant& start);
  // Announces a change unless the rule is silent.
  void notifyChanged();
  void setSilent(std::int32_t silenced) { silent = silenced; }

  boost::signals2::connection connectChanged(const ChangedSignal::slot_type& slot) {
    return changed.connect(slot, boost::signals2::at_back);
  }

  BaseUnit getUnit() const { return unit; }
  std::int32_t getSilent() const { return silent; }
  const Instant& getStart() const { return start; }
  const Instant& getUntil() const { return until; }
  std::int32_t getInterval() const { return interval; }
  std::uint32_t getCount() const { return count; }

 protected:
  // An interval of 0 (or less) is stored as 1; an until earlier than
  // start + 1 day becomes start + 1 day.
  NonWork(const Instant& ruleStart, const Instant& ruleUntil, std::int32_t ruleInterval, std::uint32_t ruleCount);
  // Copies the fields, not the connections.
  NonWork(const NonWork& other);

  // The occurrences may not reach the date of until; an unset or infinite
  // until sets no limit.
  DayNumber untilDay() const;

  BaseUnit unit = BaseUnit::Days;
  std::int32_t silent = 0;
  Instant start;
  Instant until;
  std::int32_t interval = 1;
  std::uint32_t count = 0;

 private:
  ChangedSignal changed;
};

// Every interval-th day from the start.
class Daily : public NonWork {
 public:
  Daily(const boost::gregorian::date& ruleStart, const boost::gregorian::date& ruleUntil, std::int32_t ruleInterval,
        std::uint32_t ruleCount);
  std::shared_ptr<NonWork> clone() const override;
  bool equals(const NonWork& other) const override;
  void forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const override;
  std::optional<DayProgression> progression() const override;
};

// Every interval-th week from the start, on the start's weekday.
class Weekly : public NonWork {
 public:
  Weekly(const boost::gregorian::date& ruleStart, const boost::gregorian::date& ruleUntil, std::int32_t ruleInterval,
         std::uint32_t ruleCount);
  std::shared_ptr<NonWork> clone() const override;
  bool equals(const NonWork& other) const override;
  void forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const override;
  std::optional<DayProgression> progression() const override;
};

// One weekday of every week, for ever: the weekends of the standard calendars.
class InternalWeekly : public NonWork {
 public:
  // 0 Sunday ... 6 Saturday.
  explicit InternalWeekly(std::int16_t ruleWeekday);
  std::shared_ptr<NonWork> clone() const override;
  bool equals(const NonWork& other) const override;
  void forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const override;
  std::optional<DayProgression> progression() const override;
  std::int16_t getWeekday() const { return weekday; }

 private:
  std::int16_t weekday;
};

// What monthly and yearly rules share: month-end snapping and the "nth weekday
// of the month" mode (1-4, or 5 for the last one; 0 is off).
class MonthlyOptions : public NonWork {
 public:
  bool getSnapsToEom() const { return snapsToEom; }
  std::int32_t getNthDow() const { return nthDow; }
  bool equals(const NonWork& other) const override;

 protected:
  // An nth weekday of 6 or more (or below 0) is stored as 0.
  MonthlyOptions(const boost::gregorian::date& ruleStart, const boost::gregorian::date& ruleUntil,
                 std::int32_t ruleInterval, std::uint32_t ruleCount, bool ruleSnapsToEom, std::int32_t ruleNthDow);
  MonthlyOptions(const MonthlyOptions& other) = default;

  using StepVisitor = std::function<bool(std::int64_t step, const gregorian::Ymd& reached)>;
  // Steps a month iterator from the start every `stepMonths` months, from the
  // first step that can matter for dates from `first` on, until the visitor
  // returns false or the date library's years end.
  void forEachStep(DayNumber first, std::int64_t stepMonths, const StepVisitor& visit) const;
  // The day-of-month recurrence every `stepMonths` months: without snapping,
  // months that lack the start's day are skipped.
  void forEachDayOfMonth(DayNumber first, DayNumber end, std::int64_t stepMonths, bool yearly,
                         const DayVisitor& visit) const;

  bool snapsToEom;
  std::int32_t nthDow;
};

// Every interval-th month from the start.
class Monthly : public MonthlyOptions {
 public:
  Monthly(const boost::gregorian::date& ruleStart, const boost::gregorian::date& ruleUntil, std::int32_t ruleInterval,
          std::uint32_t ruleCount, bool ruleSnapsToEom, std::int32_t ruleNthDow);
  std::shared_ptr<NonWork> clone() const override;
  bool equals(const NonWork& other) const override;
  void forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const override;
};

// Every interval-th year from the start.
class Yearly : public MonthlyOptions {
 public:
  Yearly(const boost::gregorian::date& ruleStart, const boost::gregorian::date& ruleUntil, std::int32_t ruleInterval,
         std::uint32_t ruleCount, bool ruleSnapsToEom, std::int32_t ruleNthDow);
  std::shared_ptr<NonWork> clone() const override;
  bool equals(const NonWork& other) const override;
  void forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const override;
};

namespace detail {
// The dates a period touches as [first, end) day numbers, clipped to the date
// library's range; empty (first == end) for an unset period.
struct DayRange {
  gregorian::DayNumber first = 0;
  gregorian::DayNumber end = 0;
  bool empty() const { return end <= first; }
};
DayRange dayRangeOf(const Period& period);
}  // namespace detail

}  // namespace schedule
