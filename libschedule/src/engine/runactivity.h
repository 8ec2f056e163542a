#pragma once
// What one schedule run knows of an activity, packed for the passes.
//
// An Activity is a large object; reading its status or duration in the middle
// of a pass is a cache miss. A run therefore copies what the passes read into
// one RunActivity per activity (dates as tick counts, spans as counts with
// their units, the calendar as an index), lets the passes work on those, and
// writes the results back once at the end:
//
//   RunContext context(options, dataDate, projectStart, BaseUnit::Days);
//   RunActivity run = loadActivity(activity, context.addCalendar(calendar), context);
//   ... the passes ...
//   storeEarlyDates(activity, run);
//
// The rules of the passes are in earlydates.h and latedates.h; the order they
// visit activities in is in network.h.

#include "activity.h"
#include "scheduleoptions.h"
#include "ticks.h"
#include "timebase.h"

#include <cstdint>
#include <vector>

namespace schedule {
class Calendar;
}

namespace schedule::engine {

// The options of a run, the dates every rule refers to and the calendars the
// run's activities use (by index).
struct RunContext {
  RunContext(const ScheduleOptions& options, const Instant& runDataDate, const Instant& runProjectStart,
             BaseUnit runBaseUnit);

  // The index of a calendar in this run, adding it on first use.
  std::int32_t addCalendar(Calendar* calendar);
  Calendar& calendar(std::int32_t index) const { return *calendars[static_cast<std::size_t>(index)]; }
  // Where every activity's early start begins a run: the data date when the
  // run uses it, else the project start.
  Ticks runStart() const { return usesDataDate ? dataDate : projectStart; }
  // Whether every rule and date of the two runs is the same (the project
  // finish, an outcome of the run, aside).
  bool sameRulesAs(const RunContext& other) const;
  // The rules stamp of each calendar in use, by index.
  std::vector<std::uint64_t> calendarStamps() const;

  bool usesActuals;
  bool usesDataDate;
  bool usesConstraints;
  bool statusOnCurrent;
  bool retainedLogic;
  bool progressOverride;
  bool interruptible;
  Ticks dataDate;
  Ticks projectStart;
  // The latest early finish of the forward pass; set before the backward pass.
  Ticks projectFinish = notADateTimeTicks;
  BaseUnit baseUnit;
  std::vector<Calendar*> calendars;
};

// Packed small, so that the passes read as few cache lines as they can: the
// late start and the scratch dates follow from the floats and are worked out
// when they are written back (lateDatesOf).
struct RunActivity {
  // ---- read by the passes ----
  Ticks actualStart;
  Ticks actualFinish;
  Ticks constraintDate;
  // ---- written by the passes ----
  Ticks earlyStart;
  Ticks earlyFinish;
  Ticks lateFinish;

  std::int32_t calendar;
  std::int32_t totalFloat;  // counts in the activity's unit
  std::int32_t freeFloat;
  std::int32_t pathFloat;
  std::int32_t forwardHits;
  std::int32_t backwardHits;

 private:
  std::int32_t placingCount;
  std::int32_t remainingCount;
  std::int32_t atCompletionCount;
  // Units, types and constraints have a handful of values each: four bits
  // hold any of them, and with the flags below they share one word.
  std::uint32_t placingUnit : 4;
  std::uint32_t remainingUnit : 4;
  std::uint32_t atCompletionUnit : 4;
  std::uint32_t typeCode : 4;
  std::uint32_t unitCode : 4;
  std::uint32_t constraintCode : 4;

 public:
  bool started : 1;
  bool finished : 1;
  bool hasPredecessors : 1;
  bool pathFloatInvalid : 1;
  // Set when the passes leave a result other than the one the activity was
  // last given (or it was loaded afresh), cleared once written back: a run
  // after a small edit writes back only these.
  bool changed : 1;

  Activity::Type type() const { return static_cast<Activity::Type>(typeCode); }
  BaseUnit unit() const { return static_cast<BaseUnit>(unitCode); }
  ConstraintType constraint() const { return static_cast<ConstraintType>(constraintCode); }
  // The duration that places it: original on master, remaining on current.
  BaseSpan placing() const { return {placingCount, static_cast<BaseUnit>(placingUnit)}; }
  // As Activity::getRemainingDuration gives it.
  BaseSpan remaining() const { return {remainingCount, static_cast<BaseUnit>(remainingUnit)}; }
  // The last run's duration at completion.
  BaseSpan atCompletion() const { return {atCompletionCount, static_cast<BaseUnit>(atCompletionUnit)}; }

  void setType(Activity::Type type) { typeCode = static_cast<std::uint32_t>(type); }
  void setUnit(BaseUnit unit) { unitCode = static_cast<std::uint32_t>(unit); }
  void setConstraint(ConstraintType constraint) { constraintCode = static_cast<std::uint32_t>(constraint); }
  void setPlacing(const BaseSpan& span) {
    placingCount = span.count;
    placingUnit = static_cast<std::uint32_t>(span.unit);
  }
  void setRemaining(const BaseSpan& span) {
    remainingCount = span.count;
    remainingUnit = static_cast<std::uint32_t>(span.unit);
  }
  void setAtCompletion(const BaseSpan& span) {
    atCompletionCount = span.count;
    atCompletionUnit = static_cast<std::uint32_t>(span.unit);
  }

  bool complete() const { return started && finished; }
  bool isHammock() const { return type() == Activity::Hammock; }
  bool isStartPoint() const { return Activity::isStartPoint(type()); }
  bool isFinishPoint() const { return Activity::isFinishPoint(type()); }
  bool isMilestoneOrFlag() const { return Activity::isMilestoneOrFlag(type()); }
  // Whether the constraint date acts in this run.
  bool constrained(const RunContext& context) const {
    return context.usesConstraints && !isSpecialTicks(constraintDate);
  }
};
static_assert(sizeof(RunActivity) <= 88, "a run's activities are its largest array");

// Milestones and flags keep one date: setting either end of their early
// period sets both, as the Activity setters do.
inline void setEarlyStart(RunActivity& a, Ticks t) {
  a.earlyStart = t;
  if (a.isMilestoneOrFlag()) a.earlyFinish = t;
}
inline void setEarlyFinish(RunActivity& a, Ticks t) {
  a.earlyFinish = t;
  if (a.isMilestoneOrFlag()) a.earlyStart = t;
}

// The late start and the scratch period (the early dates shifted by the path
// float), which follow from the late data the backward pass placed.
struct DerivedLateDates {
  Ticks lateStart;
  Ticks scratchStart;
  Ticks scratchFinish;
};
DerivedLateDates lateDatesOf(const RunActivity& activity, const RunContext& context);
// The late start alone.
Ticks lateStartOf(const RunActivity& activity, const RunContext& context);

// The activity as it stands, its early start reset to the start of the run
// (the data date when the run uses it, else the project start) and its
// counters cleared, as every run begins.
RunActivity loadActivity(const Activity& activity, std::int32_t calendar, const RunContext& context);
// The activity exactly as it stands (counters and flags included), for the
// single-step operations that continue a run.
RunActivity loadActivityAsIs(const Activity& activity, std::int32_t calendar, const RunContext& context);

// Writes results back. Each takes only its own fields.
void storeEarlyDates(Activity& activity, const RunActivity& run);
void storeLateData(Activity& activity, const RunActivity& run, const RunContext& context);

// The working time an activity has done (its actual period when complete,
// nothing before it starts, and while in progress the time up to the data
// date, never negative, when the run uses the data date, else its duration at
// completion less its remaining duration), in its unit, measured in `calendar`.
BaseSpan doneWork(const RunActivity& activity, Calendar& calendar, const RunContext& context);

}  // namespace schedule::engine
