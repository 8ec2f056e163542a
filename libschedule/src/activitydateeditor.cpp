/*
 * Turns each requested change of a date, duration or percent into a consistent set of dates and
 * durations for one activity. The public setters check their arguments, then pass a lambda to
 * edit, which runs it on a copy and stores the copy only if the lambda answers true. Inside the
 * lambda the order matters: the requested value is stored first, dates and durations that depend
 * on it follow, a finish before the start is refused, and settleDurationAtCompletion comes last
 * because it measures the resulting dates.
 */
#include "activitydateeditor.h"

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace schedule {

namespace {

BaseSpan zeroOf(const Activity& a) { return BaseSpan(0, a.getBaseUnit()); }

// Differences of 32-bit counts can leave the 32-bit range; such a duration
// cannot be stored, and the edit that asked for it is refused.
BaseSpan checkedSpan(std::int64_t count, BaseUnit unit) {
  // The comparison is made in 64 bits, so 2147483648 is caught here and the cast below cannot
  // change the value. The exception ends in edit, which logs it and answers false.
  if (count < std::numeric_limits<std::int32_t>::min() || count > std::numeric_limits<std::int32_t>::max())
    throw std::range_error("duration beyond the range of a span");
  return BaseSpan(static_cast<std::int32_t>(count), unit);
}

// The part p of a span, dropping the fraction of a unit. 0.29 * 100 is
// 28.999999999999996 in binary floating point, so the plain product would make
// 29 % of 100 days only 28 days: a product within rounding noise of a whole
// unit counts as that unit.
BaseSpan partOf(const BaseSpan& span, double p) {
  const double exact = static_cast<double>(span.count) * p;
  const double nearest = std::round(exact);
  // The tolerance grows with the count: for 100 days it is 1e-10, so 28.999999999999996 becomes
  // 29, while 28.5 falls through to the product below. Callers keep p within 0 to 1, so the
  // rounded value is never larger than the count and fits 32 bits.
  if (std::abs(exact - nearest) <= 1e-12 * std::max(1.0, std::abs(static_cast<double>(span.count))))
    return BaseSpan(static_cast<std::int32_t>(nearest), span.unit);
  return span * p;
}

// Nothing can be measured from an unset or infinite date; an empty answer keeps
// such a span from passing for zero working time, which would turn a task into
// a finished one.
std::optional<BaseSpan> workingSpanOfCurrentDates(const Activity& a, Calendar& calendar) {
  if (!isProperDate(a.getCurrentStart()) || !isProperDate(a.getCurrentFinish())) return std::nullopt;
  return calendar.getWorkingSpan(RealBasePeriod(a.getCurrentStart(), a.getCurrentFinish(), a.getBaseUnit()));
}

// An unset date gives no span and therefore answers false, so an activity with only one date can
// still be edited. A span of zero passes too.
bool finishPrecedesStart(const Activity& a, Calendar& calendar) {
  const auto span = workingSpanOfCurrentDates(a, calendar);
  return span && span->count < 0;
}

// Answers false so that a step can log and refuse in one return statement, which makes edit drop
// the copy.
bool refuseFinishBeforeStart(const Activity& a, const char* operation) {
  LOG(ERROR) << "Activity " << a.getId() << ": " << operation
             << " refused: the current finish would come before the current start.";
  return false;
}

// Call this after the last date change of an edit; a date moved later would leave a duration
// measured from the old dates.
void settleDurationAtCompletion(Activity& a, Calendar& calendar) {
  if (a.isNotStarted()) {
    a.setDurationAtCompletion(a.getOriginalDuration());
    return;
  }
  if (const auto span = workingSpanOfCurrentDates(a, calendar)) a.setDurationAtCompletion(*span);
}

// Expects a duration that is not negative.
void applyOriginalDuration(Activity& a, Calendar& calendar, const BaseSpan& d, int anchor) {
  a.setOriginalDuration(d);
  // Without a duration the activity ends up with zero whatever d was. The steps below therefore
  // read the stored duration back instead of using d.
  if (!a.hasDuration()) a.setOriginalDuration(zeroOf(a));
  // ReplanFromFinish passes both this test and the next one, so the finish is then computed from
  // the start placed here. KeepFinish stops after this step, and KeepStart skips it.
  if (anchor != ActivityDateEditor::KeepStart && !a.isStarted())
    a.setCurrentStart(calendar.addWorkingTime(a.getCurrentFinish(), negated(a.getOriginalDuration())));
  if (anchor != ActivityDateEditor::KeepFinish && !a.isFinished())
    a.setCurrentFinish(calendar.getFinishFromStart(a.getCurrentStart(), a.getOriginalDuration()));
  // This comes last because a remaining duration of zero can finish an unstarted task, and a
  // finished activity would no longer get its finish moved above.
  if (a.isNotStarted()) a.setRemainingDuration(a.getOriginalDuration());
}

// One check serves both the anchors and the modes, since each set runs from 0 to 2. A further
// constant in either set needs a wider range here.
bool isKnownChoice(int value) { return value >= 0 && value <= 2; }

bool refuseUnknownChoice(const Activity& a, const char* operation, const char* what, int value) {
  LOG(ERROR) << "Activity " << a.getId() << ": " << operation << " refused: unknown " << what << " " << value << ".";
  return false;
}

bool refuseImproperDate(const Activity& a, const char* operation, const Instant& t) {
  LOG(ERROR) << "Activity " << a.getId() << ": " << operation << " refused: " << t << " is not a date.";
  return false;
}

}  // namespace

ActivityDateEditor::ActivityDateEditor(Activity* editedActivity, std::shared_ptr<Calendar> activityCalendar)
    : activity(editedActivity), calendar(std::move(activityCalendar)) {}

// Each setter calls this before anything else, because the later refusals and steps dereference
// the activity and the calendar without testing them again.
bool ActivityDateEditor::ready(const char* operation) const {
  if (activity == nullptr) {
    LOG(ERROR) << operation << " refused: no activity to edit.";
    return false;
  }
  if (!calendar) {
    LOG(ERROR) << "Activity " << activity->getId() << ": " << operation << " refused: no calendar.";
    return false;
  }
  return true;
}

// Boost's date errors, such as a year out of range, derive from std::out_of_range, and checkedSpan
// throws std::range_error; both become refusals. Any other exception passes through to the caller,
// still before the assignment, so the activity is unchanged then as well.
template <typename Steps>
bool ActivityDateEditor::edit(const char* operation, Steps steps) {
  Activity edited(*activity);
  try {
    if (!steps(edited)) return false;
  } catch (const std::out_of_range& e) {
    LOG(ERROR) << "Activity " << activity->getId() << ": " << operation << " refused: " << e.what();
    return false;
  } catch (const std::range_error& e) {
    LOG(ERROR) << "Activity " << activity->getId() << ": " << operation << " refused: " << e.what();
    return false;
  }
  *activity = edited;  // keeps the stored relationship lists
  return true;
}

bool ActivityDateEditor::setOriginalDuration(const BaseSpan& d, int anchor) {
  constexpr const char* operation = "Original duration edit";
  if (!ready(operation)) return false;
  if (!isKnownChoice(anchor)) return refuseUnknownChoice(*activity, operation, "anchor", anchor);
  // A negative duration would put the finish before the start.
  if (d.count < 0) {
    LOG(ERROR) << "Attempt to set a negative original duration.";
    return false;
  }
  // The negative test above establishes what applyOriginalDuration expects of d.
  return edit(operation, [&](Activity& a) {
    applyOriginalDuration(a, *calendar, d, anchor);
    settleDurationAtCompletion(a, *calendar);
    return true;
  });
}

bool ActivityDateEditor::setRemainingDuration(const BaseSpan& d) {
  constexpr const char* operation = "Remaining duration edit";
  if (!ready(operation)) return false;
  return edit(operation, [&](Activity& a) {
    a.setRemainingDuration(d);
    // Tested before the sign of d, so a finished activity answers true even for a negative
    // duration and stores zero.
    if (a.isFinished()) {
      a.setRemainingDuration(zeroOf(a));
      settleDurationAtCompletion(a, *calendar);
      return true;
    }
    // The negative value has already been stored, but only in the copy that edit now discards.
    if (d.count < 0) {
      LOG(ERROR) << "Attempt to set a negative remaining duration.";
      return false;
    }
    if (a.getRemainingDuration().count == 0 && !a.isFinished() && a.hasDuration()) a.markFinished(a.getCurrentFinish());
    if (!a.isBilledExplicit()) a.setBilled(a.getTotalCost() * a.getAtCompletionPercentComplete(), false);
    settleDurationAtCompletion(a, *calendar);
    return true;
  });
}

bool ActivityDateEditor::setAtCompletionPercentComplete(percent_t p) { return setPercentComplete(p, false); }

bool ActivityDateEditor::setOriginalDurationPercentComplete(percent_t p) { return setPercentComplete(p, true); }

// With an original duration of 10 days and p at 0.25, the part done is 2.5 days cut to 2, and 8
// days remain.
bool ActivityDateEditor::setPercentComplete(percent_t p, bool againstOriginal) {
  const char* operation =
      againstOriginal ? "Original duration percent complete edit" : "At completion percent complete edit";
  if (!ready(operation)) return false;
  return edit(operation, [&](Activity& a) {
    if (a.isFinished()) {
      a.setRemainingDuration(zeroOf(a));
      settleDurationAtCompletion(a, *calendar);
      return true;
    }
    // Written as a negated range test because every comparison with a NaN is false, so a NaN is
    // refused here too.
    if (!(p.fraction >= 0.0 && p.fraction <= 1.0)) {
      LOG(WARNING) << (againstOriginal ? "Out of range Original Duration Percent Complete: "
                                       : "Out of range At Completion Percent Complete: ")
                   << p;
      return false;
    }
    // The part is taken of measured and subtracted from whole; the two differ only for the
    // at-completion percent. With a duration at completion of 10 days, dates spanning 12 and p at
    // 0.5, 6 are done and 4 remain; p at 1 would leave -2 and is refused. The counts are
    // subtracted without conversion, so both must be in the same unit.
    BaseSpan whole = a.getOriginalDuration();
    BaseSpan measured = whole;
    if (!againstOriginal) {
      whole = a.getDurationAtCompletion();
      const auto span = workingSpanOfCurrentDates(a, *calendar);
      if (!span) {
        LOG(ERROR) << "Activity " << a.getId() << ": " << operation
                   << " refused: the current dates are unset, so there is no working time to take a part of.";
        return false;
      }
      measured = *span;
    }
    const BaseSpan done = partOf(measured, p.fraction);
    // The activity refuses a negative remaining duration (logged); so does the edit.
    if (!a.setRemainingDuration(checkedSpan(std::int64_t(whole.count) - done.count, whole.unit))) return false;
    settleDurationAtCompletion(a, *calendar);
    return true;
  });
}

bool ActivityDateEditor::setCurrentStart(const Instant& t, int mode) {
  constexpr const char* operation = "Current start edit";
  if (!ready(operation)) return false;
  if (!isKnownChoice(mode)) return refuseUnknownChoice(*activity, operation, "mode", mode);
  if (!isProperDate(t)) return refuseImproperDate(*activity, operation, t);
  return edit(operation, [&](Activity& a) {
    a.setCurrentStart(t);
    // Copies the start as the activity stored it, not t, so the two starts agree.
    if (a.isStarted()) a.setActualStart(a.getCurrentStart());
    if (mode != KeepDuration && a.isNotStarted()) {
      if (const auto span = workingSpanOfCurrentDates(a, *calendar)) {
        // Must precede applyOriginalDuration, which expects no negative duration. KeepDuration
        // skips this test, so an unfinished activity can start after its old finish, which then
        // moves along.
        if (span->count < 0) return refuseFinishBeforeStart(a, operation);
        applyOriginalDuration(a, *calendar, *span, KeepStart);
      }
    }
    if (mode != DurationOnly && !a.isFinished())
      a.setCurrentFinish(calendar->getFinishFromStart(a.getCurrentStart(), a.getOriginalDuration()));
    // Catches what the span test above does not reach, such as a finished activity, whose finish
    // stays put, or a started one under DurationOnly.
    if (finishPrecedesStart(a, *calendar)) return refuseFinishBeforeStart(a, operation);
    settleDurationAtCompletion(a, *calendar);
    return true;
  });
}

bool ActivityDateEditor::setCurrentFinish(const Instant& t, int mode) {
  constexpr const char* operation = "Current finish edit";
  if (!ready(operation)) return false;
  if (!isKnownChoice(mode)) return refuseUnknownChoice(*activity, operation, "mode", mode);
  if (!isProperDate(t)) return refuseImproperDate(*activity, operation, t);
  return edit(operation, [&](Activity& a) {
    a.setCurrentFinish(t);
    if (a.isFinished()) a.setActualFinish(a.getCurrentFinish());
    if (mode != KeepDuration) {
      const auto span = workingSpanOfCurrentDates(a, *calendar);
      // Checked before the branches, so both work from a span of zero or more.
      if (span && span->count < 0) return refuseFinishBeforeStart(a, operation);
      if (span && a.isStarted() && !a.isFinished()) {
        // Dates that leave no room beyond the work done still leave a unit to do.
        const std::int64_t left = std::int64_t(span->count) - a.getActualDuration().count;
        // With dates spanning 10 days and 4 days of actual duration, 6 remain; with dates spanning
        // 3 days the difference is -1 and 1 day is stored.
        a.setRemainingDuration(left > 0 ? checkedSpan(left, a.getBaseUnit()) : BaseSpan(1, a.getBaseUnit()));
      } else if (span && a.isNotStarted()) {
        applyOriginalDuration(a, *calendar, *span, KeepFinish);
      }
    }
    // Under DurationThenOtherDate, applyOriginalDuration has already placed the start of an
    // unstarted activity if the span could be measured.
    if (mode != DurationThenOtherDate && !a.isStarted())
      a.setCurrentStart(calendar->addWorkingTime(a.getCurrentFinish(), negated(a.getOriginalDuration())));
    // Needed for a started activity under KeepDuration, where the start is fixed and no span was
    // tested above.
    if (finishPrecedesStart(a, *calendar)) return refuseFinishBeforeStart(a, operation);
    settleDurationAtCompletion(a, *calendar);
    return true;
  });
}

}  // namespace schedule
