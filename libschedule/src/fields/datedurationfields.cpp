/*
 * Computes the date, duration and ordinal fields of an activity from its stored dates, a calendar
 * and a project start. Plain fields pass straight through to the activity; optional dates go
 * through one helper that turns an unset date into an empty result. Remaining and completed dates
 * branch on the activity's progress and ask the calendar only for work in progress. Ordinals are
 * built in layers: a calendar ordinal is a period from the project start to the date, a working
 * ordinal is the calendar's measure of that same period, and the tested forms add checks that
 * yield an empty result instead of a zero. No state is kept between calls.
 */
#include "fields/datedurationfields.h"

#include "activity.h"
#include "calendar.h"
#include "storepoint.h"

namespace schedule::data::activity {

namespace {

// An unset date is "no value"; the infinities are values a planner can see.
std::optional<Instant> unlessUnset(const Instant& t) {
  // Only not-a-date-time is dropped here. Code that must also exclude the infinities, such as the
  // ordinals, tests with isProperDate instead.
  if (t.is_not_a_date_time()) return std::nullopt;
  return t;
}

// The start of the unfinished work, counted back from `end` by the remaining
// duration in working time. A calendar that cannot answer (none given, no
// working time) leaves the field without a value.
std::optional<Instant> remainingStartBefore(const Activity& activity, const Instant& end,
                                            const std::shared_ptr<Calendar>& calendar) {
  // This is the only guard against a null calendar on the remaining-start path; the callers pass
  // theirs on unchecked.
  if (!calendar) return std::nullopt;
  const BaseSpan remaining = activity.getRemainingDuration();
  // Only the count changes sign and the unit is carried along, so 3 remaining days become a span
  // of -3 days and the calendar walks backwards from the end. The result is still checked, because
  // the calendar may hand back an unset instant.
  return unlessUnset(calendar->addWorkingTime(end, BaseSpan(-remaining.count, remaining.unit)));
}

// The remaining start on the early or late dates: only while that period has a
// proper end, and the period's own start while nothing is done.
std::optional<Instant> remainingStartOf(const Activity& activity, const Period& period,
                                        const std::shared_ptr<Calendar>& calendar) {
  // The end is tested before the progress, so even an activity that has not started gives an empty
  // result while its period has no proper end, although its begin would not need the end.
  if (!isProperDate(period.end())) return std::nullopt;
  // Returned without a further test, so the optional holds whatever begin the period has.
  if (activity.isNotStarted()) return period.begin();
  // With not started and complete both handled, only work in progress reaches the calendar.
  if (activity.isComplete()) return std::nullopt;
  return remainingStartBefore(activity, period.end(), calendar);
}

// Without a proper project start the period begins unset, so that it counts 0.
RealBasePeriod calendarOrdinalOf(const Activity& activity, const Storepoint* storepoint, const Instant& date) {
  // The unit comes from the activity, so ordinals of two activities with different base units are
  // not directly comparable. The fallback serves the current ordinals, which must return
  // something; the tested ones make sure a project start exists before they get here.
  return RealBasePeriod(projectStartOf(storepoint).value_or(Instant()), date, activity.getBaseUnit());
}

// Ordinals of the tested dates need something to count from.
std::optional<RealBasePeriod> testedCalendarOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                    bool dateHolds, const Instant& date) {
  // Without the project start test the fallback above would turn a missing start into an ordinal
  // of 0, which reads like a real position. The caller decides what makes the date hold, since the
  // rule differs from field to field.
  if (!dateHolds || !projectStartOf(storepoint)) return std::nullopt;
  return calendarOrdinalOf(activity, storepoint, date);
}

// Measures the very period the calendar ordinal uses, so both kinds of ordinal share their
// starting point and differ only in what they count. With a Monday to Friday calendar, a project
// start on a Monday and a date one week later span 7 calendar days but 5 working days.
BaseSpan workingOrdinalOf(const Activity& activity, const Storepoint* storepoint,
                          const std::shared_ptr<Calendar>& calendar, const Instant& date) {
  // The zero still carries the activity's base unit, so a caller can read or format it like any
  // other span.
  if (!calendar) return BaseSpan(0, activity.getBaseUnit());
  return calendar->getWorkingSpan(calendarOrdinalOf(activity, storepoint, date));
}

// The working counterpart of testedCalendarOrdinal, with the calendar as one more precondition.
std::optional<BaseSpan> testedWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                             const std::shared_ptr<Calendar>& calendar, bool dateHolds,
                                             const Instant& date) {
  // The calendar is tested here although workingOrdinalOf copes with null: there it would give 0
  // units, and an optional field has to be empty instead.
  if (!dateHolds || !calendar || !projectStartOf(storepoint)) return std::nullopt;
  return workingOrdinalOf(activity, storepoint, calendar, date);
}

}  // namespace

// These fields return the activity's value untouched and not as an optional, so a caller that
// needs a real date has to test for an unset one itself.
Instant getConstraintDate(const Activity& activity) { return activity.getConstraintDate(); }
BaseSpan getOriginalDuration(const Activity& activity) { return activity.getOriginalDuration(); }
BaseSpan getDurationAtCompletion(const Activity& activity) { return activity.getDurationAtCompletion(); }
BaseSpan getActualDuration(const Activity& activity) { return activity.getActualDuration(); }
BaseSpan getRemainingDuration(const Activity& activity) { return activity.getRemainingDuration(); }
BaseSpan getFreeFloat(const Activity& activity) { return activity.getFreeFloat(); }
BaseSpan getTotalFloat(const Activity& activity) { return activity.getTotalFloat(); }
BaseSpan getPathFloat(const Activity& activity) { return activity.getPathFloat(); }
Instant getCurrentStart(const Activity& activity) { return activity.getCurrentStart(); }
// The names shift between the layers: the field's Finish is the activity's Last, and the field's
// FinishEnd is the activity's Finish. For a period ending at 17:00, this gives 16:59:59.999999 and
// the next function gives 17:00. Swapping the two calls compiles without complaint but moves the
// result by a microsecond.
Instant getCurrentFinish(const Activity& activity) { return activity.getCurrentLast(); }
Instant getCurrentFinishEnd(const Activity& activity) { return activity.getCurrentFinish(); }

std::optional<Instant> getActualStart(const Activity& activity) { return unlessUnset(activity.getActualStart()); }
// The same shift of names holds for the actual, early and late pairs below: Finish reads the last
// instant, FinishEnd the end.
std::optional<Instant> getActualFinish(const Activity& activity) { return unlessUnset(activity.getActualLast()); }
std::optional<Instant> getActualFinishEnd(const Activity& activity) { return unlessUnset(activity.getActualFinish()); }
std::optional<Instant> getEarlyStart(const Activity& activity) { return unlessUnset(activity.getEarlyStart()); }
std::optional<Instant> getEarlyFinish(const Activity& activity) { return unlessUnset(activity.getEarlyLast()); }
std::optional<Instant> getEarlyFinishEnd(const Activity& activity) { return unlessUnset(activity.getEarlyFinish()); }
std::optional<Instant> getLateStart(const Activity& activity) { return unlessUnset(activity.getLateStart()); }
std::optional<Instant> getLateFinish(const Activity& activity) { return unlessUnset(activity.getLateLast()); }
std::optional<Instant> getLateFinishEnd(const Activity& activity) { return unlessUnset(activity.getLateFinish()); }

// Unlike the early and late forms, this one does not require a proper end first; an unset outcome
// for work in progress is caught only after the calendar has answered.
std::optional<Instant> getRemainingCurrentStart(const Activity& activity, const std::shared_ptr<Calendar>& calendar) {
  if (activity.isNotStarted()) return activity.getCurrentStart();
  if (activity.isComplete()) return std::nullopt;
  // Counts back from the end and not from the last instant, so that the whole remaining duration
  // fits before it without losing a microsecond.
  return remainingStartBefore(activity, activity.getCurrentFinish(), calendar);
}

// Shares its rules with the late form through remainingStartOf; only the period differs, so a
// change there affects both.
std::optional<Instant> getRemainingEarlyStart(const Activity& activity, const std::shared_ptr<Calendar>& calendar) {
  return remainingStartOf(activity, activity.getEarlyPeriod(), calendar);
}

std::optional<Instant> getRemainingLateStart(const Activity& activity, const std::shared_ptr<Calendar>& calendar) {
  return remainingStartOf(activity, activity.getLatePeriod(), calendar);
}

// The progress tests come before the calendar test, so a complete activity gets its answer even
// without a calendar.
std::optional<Instant> getCompletedFinish(const Activity& activity, const std::shared_ptr<Calendar>& calendar) {
  if (activity.isNotStarted()) return std::nullopt;
  // The stored date is returned as it is, without the check for an unset date that the calculated
  // branch below applies.
  if (activity.isComplete()) return activity.getActualLast();
  if (!calendar) return std::nullopt;
  // Work in progress has no actual finish to read, so the point is projected from the actual start
  // over the actual duration, in the calendar's working time.
  return unlessUnset(calendar->getLastFromStart(activity.getActualStart(), activity.getActualDuration()));
}

// Follows the same three branches as getCompletedFinish but takes the end in each, so the two need
// to be changed together.
std::optional<Instant> getCompletedFinishEnd(const Activity& activity, const std::shared_ptr<Calendar>& calendar) {
  if (activity.isNotStarted()) return std::nullopt;
  if (activity.isComplete()) return activity.getActualFinish();
  if (!calendar) return std::nullopt;
  return unlessUnset(calendar->getFinishFromStart(activity.getActualStart(), activity.getActualDuration()));
}

// The current ordinals skip the tested helper because their return type has no empty state; a
// missing project start shows up as a count of 0.
RealBasePeriod getCurrentStartCalendarOrdinal(const Activity& activity, const Storepoint* storepoint) {
  return calendarOrdinalOf(activity, storepoint, activity.getCurrentStart());
}
RealBasePeriod getCurrentFinishCalendarOrdinal(const Activity& activity, const Storepoint* storepoint) {
  return calendarOrdinalOf(activity, storepoint, activity.getCurrentLast());
}
RealBasePeriod getCurrentFinishEndCalendarOrdinal(const Activity& activity, const Storepoint* storepoint) {
  return calendarOrdinalOf(activity, storepoint, activity.getCurrentFinish());
}
// Presence is decided by the activity's progress and not by the date, whereas the working form of
// this field tests the date. A change to one condition does not carry over to the other.
std::optional<RealBasePeriod> getActualStartCalendarOrdinal(const Activity& activity, const Storepoint* storepoint) {
  return testedCalendarOrdinal(activity, storepoint, activity.isStarted(), activity.getActualStart());
}
std::optional<RealBasePeriod> getActualFinishCalendarOrdinal(const Activity& activity, const Storepoint* storepoint) {
  return testedCalendarOrdinal(activity, storepoint, activity.isFinished(), activity.getActualLast());
}
std::optional<RealBasePeriod> getActualFinishEndCalendarOrdinal(const Activity& activity,
                                                                const Storepoint* storepoint) {
  return testedCalendarOrdinal(activity, storepoint, activity.isFinished(), activity.getActualFinish());
}
std::optional<RealBasePeriod> getEarlyStartCalendarOrdinal(const Activity& activity, const Storepoint* storepoint) {
  const Instant start = activity.getEarlyStart();
  return testedCalendarOrdinal(activity, storepoint, isProperDate(start), start);
}
// The test looks at the end while the measured date is the last instant, so this field and its
// FinishEnd partner are present or empty together. The late pair works the same way.
std::optional<RealBasePeriod> getEarlyFinishCalendarOrdinal(const Activity& activity, const Storepoint* storepoint) {
  return testedCalendarOrdinal(activity, storepoint, isProperDate(activity.getEarlyFinish()), activity.getEarlyLast());
}
std::optional<RealBasePeriod> getEarlyFinishEndCalendarOrdinal(const Activity& activity, const Storepoint* storepoint) {
  const Instant end = activity.getEarlyFinish();
  return testedCalendarOrdinal(activity, storepoint, isProperDate(end), end);
}
std::optional<RealBasePeriod> getLateStartCalendarOrdinal(const Activity& activity, const Storepoint* storepoint) {
  const Instant start = activity.getLateStart();
  return testedCalendarOrdinal(activity, storepoint, isProperDate(start), start);
}
std::optional<RealBasePeriod> getLateFinishCalendarOrdinal(const Activity& activity, const Storepoint* storepoint) {
  return testedCalendarOrdinal(activity, storepoint, isProperDate(activity.getLateFinish()), activity.getLateLast());
}
std::optional<RealBasePeriod> getLateFinishEndCalendarOrdinal(const Activity& activity, const Storepoint* storepoint) {
  const Instant end = activity.getLateFinish();
  return testedCalendarOrdinal(activity, storepoint, isProperDate(end), end);
}

// A result of 0 units can mean that the activity starts at the project start or that there was no
// calendar to count with; the return type cannot tell these apart.
BaseSpan getCurrentStartWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                       const std::shared_ptr<Calendar>& calendar) {
  return workingOrdinalOf(activity, storepoint, calendar, activity.getCurrentStart());
}
BaseSpan getCurrentFinishWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                        const std::shared_ptr<Calendar>& calendar) {
  return workingOrdinalOf(activity, storepoint, calendar, activity.getCurrentLast());
}
BaseSpan getCurrentFinishEndWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                           const std::shared_ptr<Calendar>& calendar) {
  return workingOrdinalOf(activity, storepoint, calendar, activity.getCurrentFinish());
}
// From here on each field supplies its own date and test, and testedWorkingOrdinal adds the common
// conditions of a calendar and a project start.
std::optional<BaseSpan> getActualStartWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                     const std::shared_ptr<Calendar>& calendar) {
  const Instant start = activity.getActualStart();
  return testedWorkingOrdinal(activity, storepoint, calendar, isProperDate(start), start);
}
// As with the calendar ordinals, properness is judged on the end but the span runs to the last
// instant.
std::optional<BaseSpan> getActualFinishWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                      const std::shared_ptr<Calendar>& calendar) {
  return testedWorkingOrdinal(activity, storepoint, calendar, isProperDate(activity.getActualFinish()),
                              activity.getActualLast());
}
std::optional<BaseSpan> getActualFinishEndWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                         const std::shared_ptr<Calendar>& calendar) {
  const Instant end = activity.getActualFinish();
  return testedWorkingOrdinal(activity, storepoint, calendar, isProperDate(end), end);
}
std::optional<BaseSpan> getEarlyStartWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                    const std::shared_ptr<Calendar>& calendar) {
  const Instant start = activity.getEarlyStart();
  return testedWorkingOrdinal(activity, storepoint, calendar, isProperDate(start), start);
}
std::optional<BaseSpan> getEarlyFinishWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                     const std::shared_ptr<Calendar>& calendar) {
  return testedWorkingOrdinal(activity, storepoint, calendar, isProperDate(activity.getEarlyFinish()),
                              activity.getEarlyLast());
}
std::optional<BaseSpan> getEarlyFinishEndWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                        const std::shared_ptr<Calendar>& calendar) {
  const Instant end = activity.getEarlyFinish();
  return testedWorkingOrdinal(activity, storepoint, calendar, isProperDate(end), end);
}
std::optional<BaseSpan> getLateStartWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                   const std::shared_ptr<Calendar>& calendar) {
  const Instant start = activity.getLateStart();
  return testedWorkingOrdinal(activity, storepoint, calendar, isProperDate(start), start);
}
std::optional<BaseSpan> getLateFinishWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                    const std::shared_ptr<Calendar>& calendar) {
  return testedWorkingOrdinal(activity, storepoint, calendar, isProperDate(activity.getLateFinish()),
                              activity.getLateLast());
}
// Here the tested and the measured date are the same, so it is read once into a local, as in the
// other FinishEnd and Start forms.
std::optional<BaseSpan> getLateFinishEndWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                       const std::shared_ptr<Calendar>& calendar) {
  const Instant end = activity.getLateFinish();
  return testedWorkingOrdinal(activity, storepoint, calendar, isProperDate(end), end);
}

}  // namespace schedule::data::activity
