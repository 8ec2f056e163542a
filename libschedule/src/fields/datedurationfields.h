#pragma once
// The activity fields that are instants, durations, floats and ordinals, one
// free function per field, named after it. The columns call them with what they
// hold; the field getters with the members of an ActivityDataContext.
//
//   using namespace schedule::data::activity;
//   getEarlyStart(activity);                                  // empty until scheduled
//   getRemainingCurrentStart(activity, calendar);             // where unfinished work starts
//   getCurrentStartWorkingOrdinal(activity, &storepoint, calendar).count;
//
// Words used below: an instant is "unset" when it is not-a-date-time and
// "proper" when it is neither unset nor an infinity. "Finish" is the last
// instant of a period, "FinishEnd" its end (last instant + 1 microsecond).
// Ordinals count from the project start date of the storepoint's schedule, in
// the activity's base unit. The functions read the model and never change it;
// `storepoint` is the one whose schedule owns the activity and `calendar` the
// activity's calendar. Without them (or without a proper project start date)
// there is nothing to count from: the optional results are empty, the current
// calendar ordinals count 0 from the unset start and the current working
// ordinals are 0 units.

#include "timebase.h"

#include <memory>
#include <optional>

namespace schedule {
class Activity;
class Calendar;
class Storepoint;
}  // namespace schedule

namespace schedule::data::activity {

// Never empty. The constraint date is unset when there is no constraint.
Instant getConstraintDate(const Activity& activity);
BaseSpan getOriginalDuration(const Activity& activity);
BaseSpan getDurationAtCompletion(const Activity& activity);
BaseSpan getActualDuration(const Activity& activity);
BaseSpan getRemainingDuration(const Activity& activity);
BaseSpan getFreeFloat(const Activity& activity);
BaseSpan getTotalFloat(const Activity& activity);
BaseSpan getPathFloat(const Activity& activity);
Instant getCurrentStart(const Activity& activity);
Instant getCurrentFinish(const Activity& activity);
Instant getCurrentFinishEnd(const Activity& activity);

// Empty only when the date is unset; infinities are values.
std::optional<Instant> getActualStart(const Activity& activity);
std::optional<Instant> getActualFinish(const Activity& activity);
std::optional<Instant> getActualFinishEnd(const Activity& activity);
std::optional<Instant> getEarlyStart(const Activity& activity);
std::optional<Instant> getEarlyFinish(const Activity& activity);
std::optional<Instant> getEarlyFinishEnd(const Activity& activity);
std::optional<Instant> getLateStart(const Activity& activity);
std::optional<Instant> getLateFinish(const Activity& activity);
std::optional<Instant> getLateFinishEnd(const Activity& activity);

// Where the unfinished work starts: the start while not started (as stored,
// even unset), the finish moved back by the remaining duration in working time
// while in progress, empty once complete. The early and late forms are also
// empty while that period's end is not proper.
std::optional<Instant> getRemainingCurrentStart(const Activity& activity, const std::shared_ptr<Calendar>& calendar);
std::optional<Instant> getRemainingEarlyStart(const Activity& activity, const std::shared_ptr<Calendar>& calendar);
std::optional<Instant> getRemainingLateStart(const Activity& activity, const std::shared_ptr<Calendar>& calendar);
// How far the finished work reaches: empty while not started, the actual dates
// once complete, the actual duration worked from the actual start in between.
std::optional<Instant> getCompletedFinish(const Activity& activity, const std::shared_ptr<Calendar>& calendar);
std::optional<Instant> getCompletedFinishEnd(const Activity& activity, const std::shared_ptr<Calendar>& calendar);

// Calendar ordinals: the period from the project start date to the date. The
// current ones are never empty; Actual Start needs the activity started, Actual
// Finish(End) finished, Early/Late Start a proper start, Early/Late Finish(End)
// a proper end of that period.
RealBasePeriod getCurrentStartCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);
RealBasePeriod getCurrentFinishCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);
RealBasePeriod getCurrentFinishEndCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);
std::optional<RealBasePeriod> getActualStartCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);
std::optional<RealBasePeriod> getActualFinishCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);
std::optional<RealBasePeriod> getActualFinishEndCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);
std::optional<RealBasePeriod> getEarlyStartCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);
std::optional<RealBasePeriod> getEarlyFinishCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);
std::optional<RealBasePeriod> getEarlyFinishEndCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);
std::optional<RealBasePeriod> getLateStartCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);
std::optional<RealBasePeriod> getLateFinishCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);
std::optional<RealBasePeriod> getLateFinishEndCalendarOrdinal(const Activity& activity, const Storepoint* storepoint);

// Working ordinals: the working time of the activity's calendar over the same
// period, negative before the project start date. The actual ones test the date
// itself (a proper actual start, a proper end of the actual dates).
BaseSpan getCurrentStartWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                       const std::shared_ptr<Calendar>& calendar);
BaseSpan getCurrentFinishWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                        const std::shared_ptr<Calendar>& calendar);
BaseSpan getCurrentFinishEndWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                           const std::shared_ptr<Calendar>& calendar);
std::optional<BaseSpan> getActualStartWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                     const std::shared_ptr<Calendar>& calendar);
std::optional<BaseSpan> getActualFinishWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                      const std::shared_ptr<Calendar>& calendar);
std::optional<BaseSpan> getActualFinishEndWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                         const std::shared_ptr<Calendar>& calendar);
std::optional<BaseSpan> getEarlyStartWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                    const std::shared_ptr<Calendar>& calendar);
std::optional<BaseSpan> getEarlyFinishWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                     const std::shared_ptr<Calendar>& calendar);
std::optional<BaseSpan> getEarlyFinishEndWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                        const std::shared_ptr<Calendar>& calendar);
std::optional<BaseSpan> getLateStartWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                   const std::shared_ptr<Calendar>& calendar);
std::optional<BaseSpan> getLateFinishWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                    const std::shared_ptr<Calendar>& calendar);
std::optional<BaseSpan> getLateFinishEndWorkingOrdinal(const Activity& activity, const Storepoint* storepoint,
                                                       const std::shared_ptr<Calendar>& calendar);

}  // namespace schedule::data::activity
