/*
 * Copies activities into the packed form the passes work on and turns the results back into what
 * an Activity holds. A RunContext comes first: it fixes the options and dates and collects the
 * calendars, whose indexes the packed activities carry. Loading flattens dates to ticks; storing
 * converts them back and works out the late start and scratch dates, which have no packed field.
 * These derive from the early dates and floats, so late data is stored once both are final.
 */
#include "engine/runactivity.h"

#include "calendar.h"

#include <algorithm>

namespace schedule::engine {

namespace {

Period periodOf(Ticks begin, Ticks end) { return Period(toInstant(begin), toInstant(end)); }

}  // namespace

RunContext::RunContext(const ScheduleOptions& options, const Instant& runDataDate, const Instant& runProjectStart,
                       BaseUnit runBaseUnit)
    : usesActuals(options.usesActuals()),
      usesDataDate(options.usesDataDate()),
      usesConstraints(options.usesConstraints()),
      statusOnCurrent(options.statusMode != ScheduleOptions::StatusOnMaster),
      retainedLogic(options.outOfSequenceLogic == ScheduleOptions::RetainedLogic),
      progressOverride(options.outOfSequenceLogic == ScheduleOptions::ProgressOverride),
      interruptible(options.durationMode == ScheduleOptions::Interruptible),
      dataDate(toTicks(runDataDate)),
      projectStart(toTicks(runProjectStart)),
      baseUnit(runBaseUnit) {}

// Calendars are not compared here, so two equal contexts may still work with different calendar
// rules; calendarStamps() gives the values to tell that by.
bool RunContext::sameRulesAs(const RunContext& other) const {
  return usesActuals == other.usesActuals && usesDataDate == other.usesDataDate &&
         usesConstraints == other.usesConstraints && statusOnCurrent == other.statusOnCurrent &&
         retainedLogic == other.retainedLogic && progressOverride == other.progressOverride &&
         interruptible == other.interruptible && dataDate == other.dataDate && projectStart == other.projectStart &&
         baseUnit == other.baseUnit;
}

std::vector<std::uint64_t> RunContext::calendarStamps() const {
  std::vector<std::uint64_t> stamps;
  stamps.reserve(calendars.size());
  for (const Calendar* calendar : calendars) stamps.push_back(calendar->rulesStamp());
  return stamps;
}

// Searches by pointer and appends only when it is new, so indexes already handed out stay valid:
// adding A, B, A answers 0, 1, 0. The context does not own the calendar.
std::int32_t RunContext::addCalendar(Calendar* calendar) {
  const auto found = std::find(calendars.begin(), calendars.end(), calendar);
  if (found != calendars.end()) return static_cast<std::int32_t>(found - calendars.begin());
  calendars.push_back(calendar);
  return static_cast<std::int32_t>(calendars.size() - 1);
}

// RunActivity has no member initialisers, so each field must be assigned here; one left out would
// hold an indeterminate value.
RunActivity loadActivityAsIs(const Activity& activity, std::int32_t calendar, const RunContext& context) {
  RunActivity run;
  run.actualStart = toTicks(activity.getActualStart());
  run.actualFinish = toTicks(activity.getActualFinish());
  run.constraintDate = toTicks(activity.getConstraintDate());
  run.setRemaining(activity.getRemainingDuration());
  run.setPlacing(context.statusOnCurrent ? activity.getRemainingDuration() : activity.getOriginalDuration());
  run.setAtCompletion(activity.getDurationAtCompletion());
  run.calendar = calendar;
  run.setType(activity.getType());
  run.setUnit(activity.getBaseUnit());
  run.setConstraint(activity.getConstraintType());
  run.started = activity.isStarted();
  run.finished = activity.isFinished();
  run.hasPredecessors = activity.hasPredecessors();
  run.earlyStart = toTicks(activity.getEarlyStart());
  run.earlyFinish = toTicks(activity.getEarlyFinish());
  run.lateFinish = toTicks(activity.getLateFinish());
  // Only the counts of the floats are kept, to be read in the activity's unit, whereas the
  // durations above carry units of their own.
  run.totalFloat = activity.getTotalFloat().count;
  run.freeFloat = activity.getFreeFloat().count;
  run.pathFloat = activity.getPathFloat().count;
  run.forwardHits = activity.getForwardHits();
  run.backwardHits = activity.getBackwardHits();
  run.pathFloatInvalid = activity.isPathFloatInvalid();
  run.changed = true;
  return run;
}

RunActivity loadActivity(const Activity& activity, std::int32_t calendar, const RunContext& context) {
  RunActivity run = loadActivityAsIs(activity, calendar, context);
  // Needs the type loaded above, because a milestone's early finish moves along; other types keep
  // their previous early finish until a pass sets it.
  setEarlyStart(run, context.runStart());
  run.forwardHits = 0;
  run.backwardHits = 0;
  run.pathFloatInvalid = false;
  return run;
}

void storeEarlyDates(Activity& activity, const RunActivity& run) {
  activity.setEarlyPeriod(periodOf(run.earlyStart, run.earlyFinish));
  activity.setForwardHits(run.forwardHits);
}

Ticks lateStartOf(const RunActivity& a, const RunContext& context) {
  if (a.complete() && context.usesActuals) return a.isMilestoneOrFlag() ? a.lateFinish : a.actualStart;
  if (a.isMilestoneOrFlag()) return a.lateFinish;
  // With an early start on a Monday and a total float of 3 days, a Monday to Friday calendar gives
  // the Thursday.
  return context.calendar(a.calendar).addWorkingTime(a.earlyStart, BaseSpan(a.totalFloat, a.unit()));
}

DerivedLateDates lateDatesOf(const RunActivity& a, const RunContext& context) {
  Calendar& calendar = context.calendar(a.calendar);
  DerivedLateDates dates;
  dates.lateStart = lateStartOf(a, context);
  const BaseSpan pathFloat(a.pathFloat, a.unit());
  // The minus infinity is a placeholder for finish points: their one date comes from the finish
  // side and is copied over the start below, once it is known.
  dates.scratchStart = a.isFinishPoint() ? minusInfinityTicks : calendar.addWorkingTime(a.earlyStart, pathFloat);
  dates.scratchFinish = a.isStartPoint() ? dates.scratchStart : calendar.getFinishFromStart(a.earlyFinish, pathFloat);
  if (a.isFinishPoint()) dates.scratchStart = dates.scratchFinish;
  return dates;
}

void storeLateData(Activity& activity, const RunActivity& run, const RunContext& context) {
  const DerivedLateDates dates = lateDatesOf(run, context);
  activity.setLatePeriod(periodOf(dates.lateStart, run.lateFinish));
  activity.setScratchStart(toInstant(dates.scratchStart));
  activity.setScratchFinish(toInstant(dates.scratchFinish));
  activity.setTotalFloat(BaseSpan(run.totalFloat, run.unit()));
  activity.setFreeFloat(BaseSpan(run.freeFloat, run.unit()));
  activity.setPathFloat(BaseSpan(run.pathFloat, run.unit()), run.pathFloatInvalid);
  activity.setBackwardHits(run.backwardHits);
}

BaseSpan doneWork(const RunActivity& activity, Calendar& calendar, const RunContext& context) {
  const BaseUnit unit = activity.unit();
  if (activity.complete()) return calendar.getWorkingSpan(activity.actualStart, activity.actualFinish, unit);
  if (!activity.started) return BaseSpan(0, unit);
  if (context.usesDataDate) {
    const BaseSpan done = calendar.getWorkingSpan(activity.actualStart, context.dataDate, unit);
    // An actual start later than the data date would count backwards, so it is taken as no work
    // done.
    return done.count < 0 ? BaseSpan(0, unit) : done;
  }
  // For 10 at completion and 4 remaining this gives 6; the counts are subtracted without
  // conversion, so both must be in the activity's unit.
  return BaseSpan(activity.atCompletion().count - activity.remaining().count, unit);
}

}  // namespace schedule::engine
